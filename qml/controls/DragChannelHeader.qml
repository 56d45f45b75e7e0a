// The coloured face of a channel strip that is dragged between lists: a band with the short designator
// over a body in the channel's colour, and a line of text below.
import QtQuick
import VODaz
import GuiSettingsSingleton

Rectangle {
    id: root

    property var channel: null
    property string mainText: ""
    property bool isDragChannel: false
    property real innerBorderWidth: 0
    property bool isChannelTextVertical: false
    property color bottomTextColor: "black"
    property real mainTextSize: theme.font.smallerThanNormalPixelSize
    // A strip that takes no presses shows no designator.
    property bool showDesignatorAtTop: true
    readonly property int colourId: channel ? channel.channelColorId : 0
    readonly property bool draggedSpacer: isDragChannel && !!channel && channel.uiChannelType === Channel.SPACER
    readonly property string designator: channel ? channel.shortDesignator : ""

    color: appColours.uiGrey600
    radius: theme.common.buttonRadius
    border.width: 1
    border.color: draggedSpacer ? "white" : appColours.uiGrey800

    Rectangle {
        id: body
        objectName: "body"
        anchors.fill: parent
        anchors.margins: root.innerBorderWidth
        radius: root.radius
        color: root.draggedSpacer ? "white" : appColours.kxColor(root.colourId)

        Rectangle {
            id: band
            objectName: "designatorBand"
            readonly property real margin: Math.round(0.05 * width)
            width: parent.width
            height: parent.height / 2
            radius: root.radius
            color: root.colourId < 8 ? "black" : "transparent"

            TextMetrics {
                id: designatorMetrics
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: root.mainTextSize
                text: root.designator
            }
            Text {
                id: designatorText
                objectName: "designatorText"
                readonly property real room: (root.isChannelTextVertical ? band.height : band.width) - 2 * band.margin
                anchors.centerIn: parent
                width: room
                rotation: root.isChannelTextVertical ? -90 : 0
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideMiddle
                visible: root.showDesignatorAtTop
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: Math.max(1, designatorMetrics.width > room ? Math.min(root.mainTextSize, root.mainTextSize * room / designatorMetrics.width) : root.mainTextSize)
                text: root.designator
            }
        }

        Text {
            objectName: "mainText"
            anchors.top: band.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            visible: text !== ""
            color: root.bottomTextColor
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: theme.font.smallerThanNormalPixelSize
            text: root.mainText
        }
    }
}
