// The playback-mode key of a drive transport: shows the chosen mode's picture and name (the mode the
// console has not reported yet shows nothing) and opens the "Playback Mode" list, whose choice is kept
// and sent to the console.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

StandardButton {
    id: root

    property var usbConfigManager: ConnectionInterface.usbConfigManager
    // The stereo or the multitrack driver.
    property var driver: null
    // A user-permission item guarding the key, or null.
    property var permission: null
    readonly property var modes: usbConfigManager ? usbConfigManager.playbackMode : null
    readonly property var modeItem: modes && driver ? modes.items.get(driver.playbackMode) : null

    function openModes() {
        popupMgr.createPopup(modePopup, {
                "kind": "usbPlaybackMode"
            });
    }

    width: buttonWidth
    height: Math.round(1.2 * buttonHeight)
    text: ""
    onPressedSignal: openModes()

    Row {
        anchors.centerIn: parent
        spacing: horizontalGap
        visible: root.modeItem !== null

        VectorImage {
            anchors.verticalCenter: parent.verticalCenter
            width: 0.4 * root.height
            height: width
            imageWidth: 48
            imageHeight: 48
            source: root.modeItem ? root.modeItem.imageSource : ""
        }
        Text {
            objectName: "modeText"
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            lineHeight: 0.9
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.smallPixelSize
            text: root.modeItem ? root.modeItem.buttonText.replace(/ /g, "\n") : ""
        }
    }

    UserPermissionBlocker {
        objectName: "modeBlocker"
        anchors.fill: parent
        enabled: root.permission !== null && !root.permission.hasPermission
        text: root.permission ? root.permission.noPermissionText : ""
    }

    // The holder closes through its parent, the popup host's loader, and the linter follows no ids into
    // the component without a component-bound pragma, which the formatter of this Qt cuts.
    // qmllint disable
    Component {
        id: modePopup
        Item {
            function closePopup() {
                parent.closePopup();
            }

            CommonPopup {
                objectName: "playbackModePopup"
                popupTitle: "Playback Mode"
                routingModel: root.modes ? root.modes.items : null
                cachedIndex: root.driver ? root.driver.playbackMode : 0
                permission: root.permission
                onApply: (type, index) => {
                    root.driver.playbackMode = index;
                    root.driver.sendPlaybackMode(index);
                }
            }
        }
    }
    // qmllint enable
}
