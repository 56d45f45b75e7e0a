// A meter background with a bottom of its own and no top: only a non-zero range end is replaced.
import QtQuick

Item {
    property real meterMinDb: -40
    property real meterMaxDb: 0
}
