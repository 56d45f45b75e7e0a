// The routing rights walk over the sends, the DCA and mute-group bank and the assignment from a DCA or
// mute-group strip.
import QtQuick
import QtTest

RoutingRightsWalkCase {
    name: "RoutingRightsWalkAssign"
    rows: [["sends", "input"], ["sends", "group"], ["sends", "fxReturn"], ["dcaMuteBank", "input"], ["dcaMuteBank", "aux"], ["assignFromStrip", "dca"], ["assignFromStrip", "muteGroup"]]
}
