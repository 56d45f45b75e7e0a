// The session menu under the title bar's logout button: show sync, help and logout, with the entries of
// an offline session or of a live one.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton

Item {
    id: root

    property bool pushState: false
    property bool syncQuickConnect: false
    // The sync connection pages, made by address when first opened so that the start-up builds none of them.
    property Component syncConnectionPagesComponent: null
    property int syncPagesId: -1
    readonly property var connectionManager: ConnectionInterface.connectionManager
    readonly property var permissionManager: ConnectionInterface.userPermissionManager
    readonly property alias dropDown: dropDown
    readonly property var offlineEntries: [{
            "buttonText": "Push Show...",
            "action": () => root.startOfflineSync(true)
        }, {
            "buttonText": "Pull Show...",
            "action": () => root.startOfflineSync(false)
        }, {
            "buttonText": "Help",
            "action": () => mainWindow.helpPage.openHelp()
        }, {
            "buttonText": "Logout",
            "action": () => mainPage.confirmLogout()
        }]
    readonly property var onlineEntries: [{
            "buttonText": "Pull Show",
            "action": () => root.startLivePull()
        }, {
            "buttonText": "Help",
            "action": () => mainWindow.helpPage.openHelp()
        }, {
            "buttonText": "Logout",
            "action": () => mainPage.confirmLogout()
        }]

    function openSyncPages(nonPersistent) {
        if (!syncConnectionPagesComponent)
            syncConnectionPagesComponent = Qt.createComponent("qrc:/SyncConnectionPages.qml");
        if (syncConnectionPagesComponent.status !== Component.Ready) {
            console.warn("Sync connection pages:", syncConnectionPagesComponent.errorString());
            return;
        }
        const descriptor = {
            "kind": "syncPages",
            "persistent": !nonPersistent,
            "quickConnect": syncQuickConnect,
            "heightScalingFactor": mainWindow.heightScalingFactor,
            "widthScalingFactor": mainWindow.widthScalingFactor,
            "horizontalGap": Math.round(10 * mainWindow.widthScalingFactor),
            "verticalGap": Math.round(10 * mainWindow.heightScalingFactor),
            "buttonWidth": 220 * mainWindow.widthScalingFactor,
            "buttonHeight": 100 * mainWindow.heightScalingFactor,
            "cornerRadius": mainWindow.theme.common.buttonRadius
        };
        syncPagesId = popupMgr.createPopup(syncConnectionPagesComponent, descriptor);
        const pages = descriptor.object ? descriptor.object.object : null;
        if (!pages)
            return;
        pages.syncOptions.isPush = Qt.binding(() => root.pushState);
        pages.quit.connect(isAuthenticated => {
                root.syncPagesQuit(isAuthenticated);
                root.closeSyncPages();
            });
        pages.quitAndQuickConnectAsVelloq.connect(() => {
                root.syncQuickConnectAsLive();
                root.closeSyncPages();
            });
    }
    function closeSyncPages() {
        popupMgr.destroyPopupById(syncPagesId);
        syncPagesId = -1;
    }
    // The sync starts from the show as it is now, archived first. When that archive fails, nothing starts
    // until the person has read what was not saved and chosen to try again or to go on without it.
    function startOfflineSync(push) {
        const shows = ConnectionInterface.showManager;
        const failure = shows ? shows.archiveCurrentShowBeforeSync() : "";
        if (failure !== "") {
            mainWindow.showQuestion({
                    "kind": "session"
                }, "Current Show Not Saved", failure, goOn => {
                    if (goOn)
                        root.openOfflineSync(push);
                    else
                        root.startOfflineSync(push);
                }, ["Retry", push ? "Push Anyway" : "Pull Anyway"], null);
            return;
        }
        openOfflineSync(push);
    }
    function openOfflineSync(push) {
        syncQuickConnect = false;
        pushState = push;
        openSyncPages(false);
    }
    // Whether the current user may pull now; the refusal is told when not.
    function demandPull() {
        const pull = QtUserPermissionManager.USER_PERMISSION_DATASYNC_PULL;
        if (permissionManager.isAllowedForCurrentUser([pull]))
            return true;
        mainPage.userPermissionBlocked(permissionManager.permissionStrings[pull]);
        return false;
    }
    // The right is tested when the entry is chosen and again at the answer: the console may withdraw it
    // while the question is open.
    function startLivePull() {
        if (!demandPull())
            return;
        pushState = false;
        mainWindow.showQuestion({
                "kind": "session"
            }, "Start Sync Session?", "Remote control of KX+ will be temporarily disabled", right => {
                if (!right || !root.demandPull())
                    return;
                root.syncQuickConnect = true;
                root.openSyncPages(true);
            });
    }
    // When the sync connection pages quit: back to the session the user came from, or on to the other.
    function syncPagesQuit(authenticated) {
        const sync = connectionManager.syncConnection;
        const normal = connectionManager.normalConnection;
        const host = sync.hostIPAddress;
        sync.disconnectFromHost();
        if (!authenticated)
            return;
        if (connectionManager.offlineMode) {
            if (!permissionManager.isAllowedForCurrentUser([QtUserPermissionManager.USER_PERMISSION_APP_VELLOQ])) {
                normal.endSyncAndGoToEditor();
                return;
            }
            mainWindow.showQuestion({
                    "kind": "session"
                }, "Resume Offline session?", "", right => {
                    if (right)
                        normal.endSyncAndGoToEditor();
                    else
                        normal.quickConnect(host);
                }, ["Go live", "Resume"], true);
        } else {
            mainWindow.showQuestion({
                    "kind": "session"
                }, "Resume Live Session?", "", right => {
                    if (right)
                        normal.quickConnect(host);
                    else
                        normal.endSyncAndGoToEditor();
                }, ["Go offline", "Resume"], true);
        }
    }
    function syncQuickConnectAsLive() {
        connectionManager.normalConnection.quickConnect(connectionManager.syncConnection.hostIPAddress);
    }

    anchors.fill: parent
    state: "hidden"
    onStateChanged: dropDown.state = state

    ShowRecallObserver {
        onRecallStart: root.state = "hidden"
    }
    MouseArea {
        objectName: "sessionMenuBlocker"
        anchors.fill: parent
        visible: root.state === "visible"
        acceptedButtons: Qt.AllButtons
        onReleased: mouse => {
            if (containsMouse)
                root.state = "hidden";
        }
    }
    DropDownMenu {
        id: dropDown
        objectName: "sessionDropDown"
        activeModel: root.connectionManager.offlineMode ? root.offlineEntries : root.onlineEntries
        onStateChanged: root.state = state
    }
}
