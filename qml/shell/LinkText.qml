// An underlined text that acts on a click, like a web link.
import QtQuick
import GuiSettingsSingleton

Text {
    id: root

    signal clicked

    color: "white"
    font.family: GuiSettings.fontSettings.normalFamily
    font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    font.underline: true

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
