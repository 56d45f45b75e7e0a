// The DCA and mute-group page of the selected channel: the bank of DCAs over the bank of mute groups.
import QtQuick
import VODaz

Item {
    id: root

    // qmllint disable unqualified
    readonly property var panel: typeof routingTopPanel !== "undefined" ? routingTopPanel : null
    readonly property var selectedChannel: typeof channel !== "undefined" ? channel : null
    // qmllint enable unqualified
    readonly property real bankHeight: (height - 3 * verticalGap) / 2

    VectorImage {
        anchors.fill: parent
        imageWidth: 2869
        imageHeight: 1559
        fillMode: Image.Stretch
        source: "qrc:/FolderBackground"
    }
    RoutingDcaMuteBank {
        objectName: "dcaBank"
        x: 2 * horizontalGap
        y: verticalGap
        width: root.width - 4 * horizontalGap
        height: root.bankHeight
        title: "DCAs"
        isDca: true
        selectedChannel: root.selectedChannel
        routingPanel: root.panel
    }
    RoutingDcaMuteBank {
        objectName: "muteBank"
        x: 2 * horizontalGap
        y: 2 * verticalGap + root.bankHeight
        width: root.width - 4 * horizontalGap
        height: root.bankHeight
        title: "Mute Groups"
        isDca: false
        selectedChannel: root.selectedChannel
        routingPanel: root.panel
    }
}
