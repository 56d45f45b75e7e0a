// A channel's plate in its colour: the short designator in a box on the left, the name (or the
// designator when it has none) on the right; both shrink to fit and hide while the window is resized.
import QtQuick
import VODaz.KXApps.Externals.HostGUI
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Rectangle {
    id: root

    property var channel: null
    readonly property int colourId: channel ? channel.channelColorId : 0
    readonly property bool hasColour: colourId >= 1 && colourId <= 7
    readonly property bool textsShown: !ConnectionInterface.guiResizing

    color: SharedAppColours.kxColor(colourId)
    radius: cornerRadius
    // Only shows: the strip under it takes the press, and the hit test passes over the plate.
    enabled: false

    Rectangle {
        id: designatorBox
        x: 0
        width: root.width * 47 / 121
        height: root.height
        radius: root.radius
        color: root.hasColour ? "black" : "white"

        Text {
            anchors.fill: parent
            anchors.margins: 2
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.Fit
            minimumPixelSize: 4
            visible: root.textsShown
            text: root.channel ? root.channel.shortDesignator : ""
            color: root.hasColour ? "white" : "black"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        }
    }
    Text {
        anchors.left: designatorBox.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: 2
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.Fit
        minimumPixelSize: 4
        visible: root.textsShown
        text: root.channel ? (root.channel.channelName !== "" ? root.channel.channelName : root.channel.shortDesignator) : ""
        color: SharedAppColours.kxTextColor(root.colourId)
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }
}
