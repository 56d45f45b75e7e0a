// A dark layer with a centred notice that swallows all mouse input while the connection is in doubt.
import QtQuick
import GuiSettingsSingleton

Rectangle {
    id: root

    property string text: "Warning - connection problem...please wait"

    anchors.fill: parent
    color: Qt.rgba(0, 0, 0, 0.8)

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        preventStealing: true
        onWheel: wheel => wheel.accepted = true
    }
    Text {
        anchors.centerIn: parent
        width: parent.width * 0.9
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.largePixelSize
        text: root.text
    }
}
