// A title plate that runs from its handle to a blade on the other side; its text sits at the handle.
import QtQuick
import QtQuick.Shapes
import GuiSettingsSingleton

Item {
    id: root

    enum Side {
        Left,
        Right
    }

    property string text: ""
    property int handleSide: SabreTitle.Side.Left
    property color color: theme.colors.titled_panel_bordercolor
    property color textColor: "white"
    property real fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    readonly property bool handleLeft: handleSide === SabreTitle.Side.Left
    // The blade's slant across the plate's height.
    readonly property real bladeWidth: Math.min(width / 3, height)

    Shape {
        anchors.fill: parent

        ShapePath {
            fillColor: root.color
            strokeColor: "transparent"
            strokeWidth: 0
            startX: root.handleLeft ? 0 : root.width
            startY: 0

            PathLine {
                x: root.handleLeft ? root.width - root.bladeWidth : root.bladeWidth
                y: 0
            }
            PathLine {
                x: root.handleLeft ? root.width : 0
                y: root.height
            }
            PathLine {
                x: root.handleLeft ? 0 : root.width
                y: root.height
            }
        }
    }
    Text {
        objectName: "sabreText"
        anchors.fill: parent
        anchors.leftMargin: root.handleLeft ? root.fontPixelSize / 2 : root.bladeWidth
        anchors.rightMargin: root.handleLeft ? root.bladeWidth : root.fontPixelSize / 2
        horizontalAlignment: root.handleLeft ? Text.AlignLeft : Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        visible: root.height >= 1.2 * root.fontPixelSize
        text: root.text
        color: root.textColor
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: root.fontPixelSize
        font.bold: true
    }
}
