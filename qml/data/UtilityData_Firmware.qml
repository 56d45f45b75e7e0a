// The firmware page of an online session: the unit's firmware and the one the App carries, and the remote
// update, asked for as the firmware offer at connection asks for it.
import QtQuick
import VODaz
import GuiSettingsSingleton
import ConnectionInterfaceSingleton

Rectangle {
    id: root

    readonly property bool updateAvailable: ConnectionInterface.bundledVersionNewer

    function askUpdate() {
        mainWindow.showQuestion({
                "kind": "firmwareUpdate"
            }, "Update Firmware", "The App contains a newer firmware bundle<br>Would you like to install this remotely?", right => {
                if (right)
                    ConnectionInterface.connectionManager.normalConnection.triggerOTAUpdate();
            });
    }

    color: theme.colors.titled_panel_color

    Text {
        id: versions
        objectName: "versionText"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 0.2 * root.height
        width: 0.9 * root.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.RichText
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.largePixelSize
        text: "Current Unit Firmware Version: V" + ConnectionInterface.boxVersionAndRevision + "<br>" + "App Bundled Firmware Version:" + ConnectionInterface.bundleVersionString
    }
    Text {
        objectName: "statusText"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: versions.bottom
        anchors.topMargin: 4 * verticalGap
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        text: root.updateAvailable ? "A newer firmware can be installed on the unit." : "The App holds no newer firmware for this unit."
    }
    StandardButton {
        objectName: "updateButton"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 0.65 * root.height
        width: buttonWidth
        height: buttonHeight
        enabled: root.updateAvailable
        opacity: enabled ? 1 : 0.5
        text: "Update"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.largePixelSize
        onPressedSignal: root.askUpdate()
    }
}
