// The show sync page of the sync connection: starts the transfer as soon as it is shown, follows its
// progress and result, lists the files a pull rejected, and after a pull offers to store the received show.
// Hiding it always ends the operation, so a lost connection or a closed dialog leaves no transfer running.
import QtQuick
import VODaz
import GuiSettingsSingleton
import ConnectionInterfaceSingleton

Item {
    id: root

    property int horizontalGap: 10
    property int verticalGap: 10
    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int buttonWidth: GuiSettings.buttonWidth
    property int buttonHeight: GuiSettings.buttonHeight
    property bool isPush: true
    property bool syncStarted: false
    property var syncManager: ConnectionInterface.showManager.syncManager
    property bool pullComplete: false
    property int headerFooterHeight: height / 7
    property bool validWorkingPathIsSet: ConnectionInterface.workingFSManager.workingDirIsValid
    // The working folder chooser is offered after a push as well, so it lies below the store view rather
    // than in it, which shows only after a pull.
    property bool chooserShown: false
    readonly property alias progressBar: progressBar
    readonly property alias statusText: statusLine.text
    readonly property alias fileText: fileLine.text
    readonly property alias quitButton: quitButton
    readonly property alias detailsLink: detailsLink
    readonly property alias errorDetails: errorDetails
    readonly property alias workingDirectoryBrowser: browser
    readonly property alias storeView: storeView
    readonly property alias infoView: infoView

    signal logoutClicked

    function setupDriver() {
        syncStarted = true;
        pullComplete = false;
        syncManager.setSyncOperation(true, true, true, isPush, 0, ConnectionInterface.sceneManager.maxNumberOfScenes);
    }
    function syncLogout() {
        ConnectionInterface.connectionManager.syncConnection.logoutSignal();
        logoutClicked();
    }
    function markFailed(status) {
        statusLine.text = status;
        progressBar.fillColor = "red";
        progressBar.border.color = "orange";
    }
    function offerWorkingFolder() {
        chooserShown = !validWorkingPathIsSet && GuiSettings.desktopMode;
    }
    function quitPressed() {
        if (!syncManager.isSyncing) {
            syncLogout();
            return;
        }
        mainWindow.showQuestion({
                "kind": "syncAbort"
            }, "Show transfer incomplete.", "Scenes may have been deleted. Are you sure you want to abort?", right => {
                if (right)
                    root.syncLogout();
            });
    }

    // A dialog closed while its page is still shown (the popup goes at once) ends the operation as well.
    Component.onDestruction: {
        if (syncStarted && syncManager)
            syncManager.resetSyncOperation();
    }
    onVisibleChanged: {
        syncStarted = false;
        if (visible) {
            pullComplete = false;
            progressBar.fillColor = "white";
            progressBar.border.color = "white";
            statusLine.text = "";
            errorDetails.visible = false;
            detailsLink.visible = false;
            chooserShown = false;
            setupDriver();
        } else {
            syncManager.resetSyncOperation();
        }
    }

    Connections {
        target: ConnectionInterface.showManager.syncManager
        function onCurrentFileChanged() {
            fileLine.text = root.syncManager.currentFile;
        }
        function onSyncTimeOutSignal() {
            root.markFailed("Transfer timed out!");
        }
        function onSyncFailSignal(reason) {
            root.markFailed(reason);
        }
        function onIsPushCompleteChanged() {
            if (!root.isPush)
                return;
            fileLine.text = "";
            if (!root.syncManager.isPushComplete)
                return;
            root.pullComplete = false;
            statusLine.text = "Push Complete";
            progressBar.fillColor = "green";
            root.offerWorkingFolder();
        }
        function onIsPullCompleteChanged() {
            if (root.isPush || !root.syncManager.isPullComplete)
                return;
            const summary = root.syncManager.failedFileSummary;
            if (summary !== "") {
                statusLine.text = "Pull Complete - " + summary;
                progressBar.fillColor = "orange";
                errorDetails.model = root.syncManager.failedFileDetails;
                detailsLink.visible = true;
            } else {
                statusLine.text = "Pull Complete";
                progressBar.fillColor = "green";
                detailsLink.visible = false;
            }
            root.offerWorkingFolder();
            fileLine.text = "";
            root.pullComplete = true;
        }
        function onIsSyncingChanged() {
            if (!root.syncManager.isSyncing)
                return;
            root.pullComplete = false;
            detailsLink.visible = false;
            errorDetails.visible = false;
            statusLine.text = "Sync in progress";
        }
    }

    Item {
        id: content
        anchors.fill: parent
        anchors.leftMargin: root.horizontalGap
        anchors.rightMargin: root.horizontalGap
        anchors.topMargin: root.verticalGap
        anchors.bottomMargin: root.verticalGap

        Item {
            id: header
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: root.headerFooterHeight

            Text {
                objectName: "syncTitle"
                anchors.centerIn: parent
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.veryLargePixelSize
                text: !root.isPush && root.pullComplete ? "Store Show" : root.isPush ? "Show Push" : "Show Pull"
            }
            StandardButton {
                id: quitButton
                objectName: "syncQuitButton"
                anchors.right: parent.right
                anchors.rightMargin: root.horizontalGap
                anchors.verticalCenter: parent.verticalCenter
                width: root.buttonWidth
                height: root.buttonHeight
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                text: root.syncManager.isSyncing ? "Abort" : "Close"
                onPressedSignal: root.quitPressed()
            }
        }

        Item {
            id: information
            anchors.top: header.bottom
            anchors.bottom: progressArea.top
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width * 0.85

            Item {
                id: infoView
                objectName: "syncInfoView"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: browser.top
                visible: !storeView.visible && !errorDetails.visible

                Image {
                    id: infoGraphic
                    anchors.top: parent.top
                    anchors.topMargin: 10 * root.heightScalingFactor
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width
                    height: parent.height * 0.9
                    fillMode: Image.PreserveAspectFit
                    sourceSize.height: height
                    source: "qrc:/SyncPageInfoGraphic"
                }
                Text {
                    objectName: "syncInstruction"
                    anchors.top: infoGraphic.bottom
                    anchors.bottom: parent.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.Wrap
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.largePixelSize
                    text: "Enable Sync Mode on the KX+ in the Utility > Data > Sync screen"
                }
            }

            Item {
                id: storeView
                objectName: "syncStoreView"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: browser.top
                visible: root.pullComplete && !errorDetails.visible

                ShowFileManager {
                    id: showFileManager
                    objectName: "syncShowFileManager"
                    anchors.fill: parent
                    saveOnlyMode: true
                    heightScalingFactor: root.heightScalingFactor
                    widthScalingFactor: root.widthScalingFactor
                    cornerRadius: root.cornerRadius
                    horizontalGap: root.horizontalGap
                    verticalGap: root.verticalGap
                }
            }
            WorkingDirectoryBrowser {
                id: browser
                objectName: "syncWorkingDirectoryBrowser"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: visible ? 1.5 * showFileManager.buttonHeight : 0
                visible: root.chooserShown && !errorDetails.visible
                cornerRadius: root.cornerRadius
                titleText: "Set working directory to save show to your computer"
            }

            ListView {
                id: errorDetails
                objectName: "syncErrorDetails"
                // The view's own highlight draws nothing here, so it jumps to the current entry: gliding there, it
                // would redraw the window on every step of the way (seconds, across a long list).
                highlightMoveDuration: 0
                highlightResizeDuration: 0
                anchors.fill: parent
                anchors.margins: root.verticalGap
                visible: false
                clip: true
                // The linter does not follow ids into a delegate.
                // qmllint disable unqualified
                delegate: Text {
                    required property string modelData
                    x: root.horizontalGap
                    height: GuiSettings.fontSettings.normalPixelSize + 2
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                    text: modelData
                }
                // qmllint enable unqualified
            }
        }

        Item {
            id: progressArea
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: root.headerFooterHeight

            Text {
                id: fileLine
                objectName: "syncFileText"
                anchors.bottom: progressBar.top
                anchors.horizontalCenter: parent.horizontalCenter
                visible: !errorDetails.visible
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.largePixelSize
            }
            Text {
                id: detailsLink
                objectName: "syncDetailsLink"
                anchors.bottom: progressBar.top
                anchors.horizontalCenter: parent.horizontalCenter
                visible: false
                color: "white"
                font.underline: true
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.largePixelSize
                text: errorDetails.visible ? "Hide details" : "Show details"

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: errorDetails.visible = !errorDetails.visible
                }
            }
            ProgressBar {
                id: progressBar
                objectName: "syncProgressBar"
                anchors.centerIn: parent
                width: parent.width * 0.85
                height: root.buttonHeight / 2
                progress: root.syncStarted ? Math.min(1, root.syncManager.currentProgress) : 0
            }
            // A refusal tells what the console holds now, in a few lines: they wrap within the bar's width
            // and shrink to the room below it, so that nothing runs past the dialog's edges.
            Text {
                id: statusLine
                objectName: "syncStatusText"
                anchors.top: progressBar.bottom
                anchors.bottom: parent.bottom
                anchors.left: progressBar.left
                anchors.right: progressBar.right
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                fontSizeMode: Text.Fit
                minimumPixelSize: GuiSettings.fontSettings.smallPixelSize
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.largePixelSize
            }
        }
    }
}
