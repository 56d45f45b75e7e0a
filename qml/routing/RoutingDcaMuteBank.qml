// A bank of eight DCAs or mute groups under its title, one tile each for the selected channel.
pragma ComponentBehavior: Bound
import QtQuick
import GuiSettingsSingleton

Item {
    id: root

    property string title: ""
    property bool isDca: true
    property var selectedChannel: null
    property var routingPanel: null
    readonly property int gap: horizontalGap
    readonly property real tileWidth: (width - 7 * gap) / 8
    readonly property real titleHeight: 1.6 * GuiSettings.fontSettings.normalPixelSize

    SabreTitle {
        width: root.width / 3
        height: root.titleHeight
        text: root.title
        handleSide: SabreTitle.Side.Left
    }
    Row {
        y: root.titleHeight + verticalGap
        spacing: root.gap

        Repeater {
            model: 8

            RoutingDcaMuteBankItem {
                required property int modelData

                objectName: (root.isDca ? "dcaTile" : "muteTile") + modelData
                width: root.tileWidth
                height: Math.min(2 * root.tileWidth, root.height - root.titleHeight - verticalGap)
                index: modelData
                isDca: root.isDca
                selectedChannel: root.selectedChannel
                routingPanel: root.routingPanel
            }
        }
    }
}
