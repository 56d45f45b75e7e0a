// Shown while a connection is being made; it offers no way to cancel the attempt.
import QtQuick
import GuiSettingsSingleton

Item {
    id: root

    property real stateTransitionTime: 0.25

    Text {
        anchors.centerIn: parent
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.veryLargePixelSize
        text: "Connecting..."
    }
}
