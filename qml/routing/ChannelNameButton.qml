// A channel as a button of a membership grid: its number in a black box and its name, lit in its colour
// while it is "on" for the host; a release inside asks the host to turn it the other way.
import QtQuick
import VODaz.KXApps.Externals.HostGUI
import GuiSettingsSingleton

Item {
    id: root

    property var channel: null
    property int channelTypeFirstIndex: 0
    // qmllint disable unqualified
    readonly property bool isOn: !!channel && typeof getChannelState === "function" && !!getChannelState(channel)
    // qmllint enable unqualified
    property bool forceButtonVisibility: false
    readonly property bool shown: forceButtonVisibility || (!!channel && channel.isValid)
    readonly property int colourId: channel ? channel.channelColorId : 0

    signal setChannelState(var channel, bool state)
    // Hidden for a channel the model lacks, the cell kept.
    Rectangle {
        id: face
        objectName: "buttonFace"
        anchors.fill: parent
        visible: root.shown
        radius: cornerRadius
        color: SharedAppColours.kxColor(root.colourId)
        gradient: root.isOn ? null : theme.colors.buttonGradient
        border.color: "black"
        border.width: 1

        Rectangle {
            id: indexBox
            x: 3
            y: 3
            width: Math.min(parent.width * 0.4, parent.height * 0.5)
            height: parent.height * 0.4
            radius: parent.radius / 2
            color: "black"

            Text {
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.Fit
                minimumPixelSize: 4
                text: root.channel ? String(root.channel.channelIndex - root.channelTypeFirstIndex + 1) : ""
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.smallPixelSize
            }
        }
        Text {
            objectName: "buttonName"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: indexBox.bottom
            anchors.bottom: parent.bottom
            anchors.margins: 3
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: root.channel ? (root.channel.channelName !== "" ? root.channel.channelName : root.channel.shortDesignator) : ""
            color: root.isOn ? SharedAppColours.kxTextColor(root.colourId) : theme.common.latchingButtonSkin.textColor
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.smallPixelSize
        }
        MouseArea {
            anchors.fill: parent
            onReleased: {
                if (containsMouse)
                    root.setChannelState(root.channel, !root.isOn);
            }
        }
    }
}
