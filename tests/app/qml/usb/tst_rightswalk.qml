// The rights walk over the USB drive page in the real main window of an online session: the stereo tab
// with a track ready, playing and recording, and the multitrack tab with a project ready, playing and
// recording, with their track choosers and playback-mode lists. With the drive's rights withdrawn by a
// users sync while the page is open, no press, right-click or drag on any control sends a command or
// writes anything; with the rights held, the walk sends one.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import PersistentLocalSettingsSingleton
import KXTest
import "qrc:/"
import ".."

KXTestCase {
    id: testCase
    name: "UsbDriveRightsWalk"
    when: windowShown

    // The transport states as the console reports them.
    readonly property int stopped: 1
    readonly property int armed: 2
    readonly property int active: 3
    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var normal: ConnectionInterface.connectionManager.normalConnection
    readonly property var menu: ConnectionInterface.menu
    readonly property var rights: QtUserPermissionManager
    property var window: null
    property var page: null

    function initTestCase() {
        PersistentLocalSettings.eulaAccepted.value = true;
        PersistentLocalSettings.otaHideMessage.value = true;
        PersistentLocalSettings.doubleClickMenu.value = false;
        TestConsole.installResponders();
        compare(windowComponent.status, Component.Ready, windowComponent.errorString());
        window = windowComponent.createObject(null, {
                "width": 2048,
                "height": 1426
            });
        verify(window);
        Frame.drawn(window.contentItem);
        normal.isOffline = true;
        normal.startingEditorSignal();
        tryVerify(() => window.mainPage.visible, 10000, "the main page of the offline session");
        mouseClick(findChild(window.mainPage.titleBar, "pageButton_Utility"));
        tryVerify(() => {
                page = findChild(window.contentItem, "utilityPage");
                return !!page && page.visible;
            }, 5000, "the utility page");
    }
    function cleanupTestCase() {
        normal.logoutSignal();
        tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
        window.destroy();
        window = null;
    }
    function init() {
        WarningCheck.failOnWarnings();
        menu.selectedPage = MenuManager.Utility;
    }
    function cleanup() {
        for (const transport of ["stereoPlay", "stereoRecord", "multiPlay", "multiRecord"])
            DriveFeed.transport(transport, stopped, {});
        DriveFeed.setKey(false);
    }

    RightsWalker {
        id: walker
        test: testCase
        window: testCase.window
    }

    // The drive as the console reports it: a key with its three lists, one transport in the row's state.
    function feedDrive(data) {
        DriveFeed.setKey(true);
        DriveFeed.stereoPlaylist(["p0", "p1", "p2"]);
        DriveFeed.stereoRecordings(["r0", "r1"]);
        DriveFeed.projects(["m0", "m1"]);
        for (const transport of ["stereoPlay", "stereoRecord", "multiPlay", "multiRecord"])
            DriveFeed.transport(transport, transport === data.transport ? data.state : stopped, transport === data.transport ? {
                    "total": 150000,
                    "current": 60000,
                    "name": data.transport.indexOf("multi") === 0 ? "m0" : "p0",
                    "fileNumber": 0
                } : {});
    }
    // The drive page shown on the row's tab, once online (the page is offered only there).
    function show(data) {
        menu.selectedPage = MenuManager.Utility;
        page.currentSubPage = UtilityPage.KXDrive;
        tryVerify(() => !!page.kxDrivePage, 5000, "the drive page");
        const drive = page.kxDrivePage;
        drive.selectTab(data.tab);
        const screen = data.tab === 1 ? drive.multitrackPage : drive.stereoPage;
        tryVerify(() => {
                for (let node = screen; node; node = node.parent) {
                    if (!node.visible || isPolishScheduled(node))
                        return false;
                }
                return screen.width > 0;
            }, 5000, "the tab is laid out");
        Frame.drawn(screen);
        return screen;
    }

    function test_walk_data() {
        const denied = [rights.USER_PERMISSION_KXDRIVE_PLAY, rights.USER_PERMISSION_KXDRIVE_REC_STEREO, rights.USER_PERMISSION_KXDRIVE_REC_MULTITRACK];
        return [["stereo, a track ready", 0, "stereoPlay", armed], ["stereo, playing", 0, "stereoPlay", active], ["stereo, recording", 0, "stereoRecord", active], ["multitrack, a project ready", 1, "multiPlay", armed], ["multitrack, playing", 1, "multiPlay", active], ["multitrack, recording", 1, "multiRecord", active]].map(row => ({
                        "tag": row[0],
                        "tab": row[1],
                        "transport": row[2],
                        "state": row[3],
                        "denied": denied
                    }));
    }
    function test_walk(data) {
        walker.setUsers([]);
        let screen = null;
        walker.check(() => screen, data.denied, {
                "prepare": () => {
                    feedDrive(data);
                    screen = show(data);
                },
                "reopen": () => {
                    screen = show(data);
                }
            });
    }
}
