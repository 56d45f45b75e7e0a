// The routing rights walk over the overview bank and the settings page of each channel kind that has one.
import QtQuick
import QtTest

RoutingRightsWalkCase {
    name: "RoutingRightsWalkSettings"
    rows: [["overview", "input"], ["settings", "input"], ["settings", "aux"], ["settings", "group"], ["settings", "mainLR"], ["matrixSources", "matrix"]]
}
