// The face of one AMM slot: on grey, a square in the colour of the input the slot holds, its upper half a
// black box with the short designator, its lower half the name; an empty slot shows only the grey.
import QtQuick
import GuiSettingsSingleton

Rectangle {
    id: root

    property var channel: null
    property real mainTextSize: theme.font.smallerThanNormalPixelSize
    readonly property string designator: channel ? channel.shortDesignator : ""

    color: appColours.uiGrey900
    radius: theme.common.buttonRadius

    Rectangle {
        id: square
        objectName: "colourSquare"
        readonly property real side: Math.min(root.width, root.height)
        width: side
        height: side
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.designator !== ""
        radius: root.radius
        color: appColours.kxColor(root.channel ? root.channel.channelColorId : 0)
        border.color: "black"
        border.width: 0.2 * root.mainTextSize

        Rectangle {
            x: square.border.width
            y: square.border.width
            width: square.width - 2 * square.border.width
            height: square.height / 2 - square.border.width
            color: "black"

            Text {
                objectName: "designatorText"
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 6
                elide: Text.ElideMiddle
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: root.mainTextSize
                text: root.designator
            }
        }
        Text {
            objectName: "nameText"
            x: square.border.width
            y: square.height / 2
            width: square.width - 2 * square.border.width
            height: square.height / 2 - square.border.width
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 6
            elide: Text.ElideRight
            color: "black"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: root.mainTextSize
            text: root.channel ? root.channel.displayName : ""
        }
    }
}
