// A centred message over an "Ok" button, laid out for the design size 2048 by 1416 and scaled with the
// page: the body of the two connection failure pages.
import QtQuick
import VODaz
import GuiSettingsSingleton

Item {
    id: root

    property string text: ""

    signal okSignal

    Text {
        id: message
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.verticalCenter
        width: parent.width * 0.8
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.largePixelSize
        text: root.text
    }
    StandardButton {
        objectName: "okButton"
        anchors.top: message.bottom
        anchors.topMargin: Math.round(10 * root.height / 1416)
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.round(200 * root.width / 2048)
        height: Math.round(70 * root.height / 1416)
        text: "Ok"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.largePixelSize
        onPressedSignal: root.okSignal()
    }
}
