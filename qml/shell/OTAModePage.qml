// The remote firmware update of a console: the offer with both versions, then the progress of sending
// and checking the image, the console's confirmation popup and the failure alert.
import QtQuick
import VODaz
import VODaz.KXApps
import GuiSettingsSingleton
import ConnectionInterfaceSingleton

Rectangle {
    id: root

    readonly property var otaDriver: ConnectionInterface.otaUpdateDriver ? ConnectionInterface.otaUpdateDriver : null
    readonly property int otaState: otaDriver ? otaDriver.otaState : 0
    readonly property int progress: otaDriver ? otaDriver.progress : 0
    readonly property var normalConnection: ConnectionInterface.connectionManager.normalConnection
    property int confirmPopupId: -1

    function progressText() {
        switch (otaState) {
        case 2:
            return "Updating Firmware : " + progress + "%";
        case 3:
            return "The unit is checking the data...";
        case 4:
            return "The firmware update has completed.";
        default:
            return "Unknown Issue";
        }
    }
    function followOtaState() {
        console.log("otaState:", otaState);
        if (otaState !== 1 && confirmPopupId !== -1) {
            popupMgr.destroyPopupById(confirmPopupId);
            confirmPopupId = -1;
        }
        if (otaState === 1) {
            confirmPopupId = popupMgr.createPopup(confirmComponent, {
                    "kind": "otaConfirm",
                    "persistent": true
                });
        } else if (otaState === 5) {
            mainWindow.showAlert("Firmware Update Failed", "There was an Issue updating the unit firmware\n Restart the unit and App and try again.", () => root.normalConnection.logoutSignal());
        }
    }

    color: "black"
    onOtaStateChanged: followOtaState()
    // The page's face is made when it first shows: most sessions never update a console.
    onVisibleChanged: {
        if (visible)
            face.active = true;
    }
    Component.onCompleted: {
        if (visible)
            face.active = true;
    }

    Component {
        id: confirmComponent
        PopupWindow {
            id: confirm

            property bool persistent: true

            title: "Update"
            backgroundBlocking: true
            contentHeight: mainWindow.height / 4
            // The linter does not follow ids into the delegate (see TwoButtonPopupDialog).
            // qmllint disable unqualified
            delegate: Item {
                Text {
                    anchors.top: parent.top
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width * 0.9
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.largePixelSize
                    text: "Please confirm the update procedure on the unit touchscreen"
                }
                StandardButton {
                    objectName: "otaConfirmCancelButton"
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: mainWindow.verticalGap
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: mainWindow.buttonWidth
                    height: mainWindow.buttonHeight
                    text: "Cancel"
                    fontFamily: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.largePixelSize
                    onPressedSignal: {
                        root.normalConnection.logoutSignal();
                        root.confirmPopupId = -1;
                        confirm.closePopup();
                    }
                }
            }
        }
    }

    Loader {
        id: face
        anchors.fill: parent
        active: false

        // The linter does not follow ids into the loaded component (see TwoButtonPopupDialog).
        // qmllint disable unqualified
        sourceComponent: Item {
            BlockingItem {
                acceptedButtons: Qt.AllButtons
            }
            Text {
                objectName: "otaText"
                anchors.top: parent.top
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width * 0.9
                height: parent.height * 0.75
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                textFormat: Text.RichText
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: 24
                text: "<br>" + "Would you like to update the unit firmware from the App?<br>" + "<br>" + "Current Unit Firmware Version: V" + ConnectionInterface.boxVersionAndRevision + "<br>" + "App Bundled Firmware Version:" + ConnectionInterface.bundleVersionString + "<br>" + "<br>" + "Press 'Update' to begin the firmware update procedure, <br>" + "You will need to confirm this on the unit touch screen when prompted"
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height * 0.75 + (parent.height * 0.25 - height) / 2
                spacing: mainWindow.horizontalGap * 6

                StandardButton {
                    objectName: "otaCancelButton"
                    width: mainWindow.buttonWidth
                    height: mainWindow.buttonHeight
                    enabled: root.otaState === 0 || root.otaState === 0xFF
                    opacity: enabled ? 1 : 0.5
                    text: "CANCEL"
                    fontFamily: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.largePixelSize
                    onPressedSignal: root.normalConnection.logoutSignal()
                }
                StandardButton {
                    objectName: "otaUpdateButton"
                    width: mainWindow.buttonWidth
                    height: mainWindow.buttonHeight
                    enabled: root.otaState === 0 && root.otaDriver !== null
                    opacity: enabled ? 1 : 0.5
                    text: "UPDATE"
                    fontFamily: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.largePixelSize
                    onPressedSignal: root.otaDriver.startOTA()
                }
            }
            Rectangle {
                objectName: "otaProgressPanel"
                anchors.centerIn: parent
                width: parent.width * 0.75
                height: parent.height * 0.75
                visible: root.otaState >= 2 && root.otaState <= 4
                color: theme.colors.titled_panel_color
                border.color: "black"
                border.width: 2

                Text {
                    id: progressLabel
                    anchors.bottom: progressBar.top
                    anchors.bottomMargin: mainWindow.verticalGap * 2
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.largePixelSize
                    text: root.progressText()
                }
                Rectangle {
                    id: progressBar
                    anchors.centerIn: parent
                    width: parent.width * 0.8
                    height: parent.height * 0.08
                    color: "#202020"
                    border.color: "white"
                    border.width: 1

                    Rectangle {
                        objectName: "progressFill"
                        width: parent.width * Math.max(0, Math.min(100, root.progress)) / 100
                        height: parent.height
                        color: appColours.kxGreen
                    }
                }
                StandardButton {
                    objectName: "restartButton"
                    anchors.top: progressBar.bottom
                    anchors.topMargin: mainWindow.verticalGap * 3
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: mainWindow.buttonWidth
                    height: mainWindow.buttonHeight
                    enabled: root.otaState === 4
                    opacity: enabled ? 1 : 0.5
                    text: "Restart"
                    fontFamily: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.largePixelSize
                    onPressedSignal: root.otaDriver.sendResetSignal()
                }
            }
        }
        // qmllint enable unqualified
    }
}
