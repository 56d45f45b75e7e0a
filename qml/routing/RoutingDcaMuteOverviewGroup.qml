// The DCA and mute-group element of a routing strip: the channel's DCA memberships beside its mute-group
// memberships.
import QtQuick

Item {
    id: root

    property var channel: null
    property bool selected: false
    property bool showBackground: true
    readonly property int gap: Math.max(1, Math.round(4 * widthScalingFactor))

    signal dcaMuteGroupClickedSignal

    RoutingOverviewElement {
        id: dcaHalf
        objectName: "dcaAssignOverview"
        width: (root.width - root.gap) / 2
        height: root.height
        titleText: "DCA Assign"
        selected: root.selected
        showBackground: root.showBackground
        // The linter does not follow ids into a component handed to another document.
        // qmllint disable unqualified
        content: Component {
            RoutingDcaMuteOverview {
                assignBitfield: root.channel && root.channel.dcaBfAssignDriver ? root.channel.dcaBfAssignDriver.value : 0
            }
        }
        // qmllint enable unqualified
        onClicked: root.dcaMuteGroupClickedSignal()
    }
    RoutingOverviewElement {
        objectName: "muteAssignOverview"
        x: dcaHalf.width + root.gap
        width: dcaHalf.width
        height: root.height
        titleText: "Mute Assign"
        selected: root.selected
        showBackground: root.showBackground
        // The linter does not follow ids into a component handed to another document.
        // qmllint disable unqualified
        content: Component {
            RoutingDcaMuteOverview {
                assignBitfield: root.channel && root.channel.muteGroupBfAssignDriver ? root.channel.muteGroupBfAssignDriver.value : 0
            }
        }
        // qmllint enable unqualified
        onClicked: root.dcaMuteGroupClickedSignal()
    }
}
