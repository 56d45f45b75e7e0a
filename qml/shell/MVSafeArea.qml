// A transparent area inside the platform's safe margins (none on the desktop); `clientRectangle` is the
// part left for content.
import QtQuick
import GuiSettingsSingleton

Rectangle {
    id: root

    property rect clientRectangle: Qt.rect(anchors.leftMargin, anchors.topMargin, width - anchors.rightMargin, height - anchors.bottomMargin)

    function readMargins() {
        const margins = GuiSettings.safeAreaMargins(mainWindow);
        anchors.leftMargin = margins.left;
        anchors.topMargin = margins.top;
        anchors.rightMargin = margins.right;
        anchors.bottomMargin = margins.bottom;
    }

    anchors.fill: parent
    color: "transparent"
    Component.onCompleted: readMargins()

    Connections {
        target: GuiSettings
        function onIsPortraitChanged() {
            root.readMargins();
        }
    }
}
