// Eight DCAs or mute groups as a grid of two rows of four: a group the channel belongs to is lit and
// shows its number.
pragma ComponentBehavior: Bound
import QtQuick
import GuiSettingsSingleton

Grid {
    id: root

    property int assignBitfield: 0
    readonly property var skin: theme.velloq.routingStripItemSkin

    rows: 2
    columns: 4
    spacing: 1
    // Only shows: the element under it takes the press, and the hit test passes over its cells.
    enabled: false

    Repeater {
        model: 8

        Rectangle {
            id: cell

            required property int index
            readonly property bool assigned: (root.assignBitfield & (1 << index)) !== 0

            objectName: "dcaMuteCell" + index
            width: (root.width - 3 * root.spacing) / 4
            height: (root.height - root.spacing) / 2
            color: root.skin.dcaMuteCellColor(assigned)

            Text {
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.Fit
                minimumPixelSize: 4
                text: cell.assigned ? String(cell.index + 1) : ""
                color: "black"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.verySmallPixelSize
                font.bold: true
            }
        }
    }
}
