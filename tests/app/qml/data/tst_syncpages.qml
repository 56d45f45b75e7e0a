// The show sync dialog in the real main window of an offline session, opened through the session menu:
// its connection pages over a stand-in sync connection, the sync page over the real sync manager and show
// sync driver (driven as the console drives them), the reactions to the transfer, the quit button, the
// store view, a press outside the panel and Escape by connection state, Escape on the questions, and the
// progress bar's bound.
import QtQuick
import QtTest
import VODaz
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"
import ".."

KXTestCase {
    id: testCase
    name: "SyncPages"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var manager: ConnectionInterface.connectionManager
    readonly property var normal: manager.normalConnection
    readonly property var fs: ConnectionInterface.workingFSManager
    readonly property var syncManager: ConnectionInterface.showManager.syncManager
    property var window: null
    property int folderCount: 0
    // The current show's folder is blocked by a test: lifted after it.
    property bool blocked: false

    // The sync connection as the pages' state machine reads it; counts what the pages ask of it.
    Component {
        id: statusComponent
        QtObject {
            property int currentState: ConnectionStatus.DisconnectedState
            property bool isOffline: false
            property string hostIPAddress: "127.0.0.1"
            property var unitFinderModel: null
            property int cancels: 0
            property int disconnects: 0

            signal startingConnectionSignal
            signal startingEditorSignal
            signal connectionProcceedSignal
            signal logoutSignal

            function disconnectFromHost() {
                ++disconnects;
            }
            function cancelConnectionAttempt() {
                ++cancels;
            }
            function isHostRemebered(host) {
                return false;
            }
        }
    }
    Component {
        id: progressBarComponent
        ProgressBar {
        }
    }
    SignalSpy {
        id: logoutSpy
        target: testCase.manager.syncConnection
        signalName: "logoutSignal"
    }

    function initTestCase() {
        WarningCheck.failOnWarnings();
        PersistentLocalSettings.eulaAccepted.value = true;
        PersistentLocalSettings.otaHideMessage.value = true;
        compare(windowComponent.status, Component.Ready, windowComponent.errorString());
        window = windowComponent.createObject(null);
        verify(window);
        Frame.drawn(window.contentItem);
        window.requestActivate();
        tryVerify(() => window.active);
        normal.isOffline = true;
        normal.startingEditorSignal();
        tryVerify(() => window.mainPage.visible, 5000, "the main page once the offline session is up");
    }
    function cleanupTestCase() {
        normal.logoutSignal();
        tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
        window.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
        logoutSpy.clear();
    }
    function cleanup() {
        if (blocked)
            verify(ShowFeed.blockCurrentShow(false));
        blocked = false;
        for (const popup of popupManager().popups())
            popup.destroy();
        tryVerify(() => popupManager().popups().length === 0);
        SyncFeed.setState(0);
        tryVerify(() => !syncManager.isSyncing && !syncManager.isPushComplete && !syncManager.isPullComplete);
        SyncFeed.progress(0);
        SyncFeed.file("");
    }

    // ---- the way there ----
    function child(parent, name) {
        const found = findChild(parent, name);
        verify(found, name);
        return found;
    }
    function popupManager() {
        return child(window.contentItem, "popupManager");
    }
    function topPopup() {
        const popups = popupManager().popups();
        return popups.length > 0 ? popups[popups.length - 1].object : null;
    }
    // "Push Show..." or "Pull Show..." from the title bar's logout button; the pages then run over a
    // stand-in sync connection, still disconnected.
    function openPages(push) {
        const sessionMenu = window.mainPage.sessionMenu;
        mouseClick(child(window.contentItem, "logoutButton"));
        compare(sessionMenu.state, "visible");
        tryVerify(() => Math.abs(sessionMenu.dropDown.height - sessionMenu.dropDown.fullHeight) < 0.5);
        mouseClick(child(sessionMenu, "dropDownRow_" + (push ? "Push Show..." : "Pull Show...")));
        const pages = topPopup();
        verify(pages && pages.syncOptions, "the sync connection pages");
        const status = createTemporaryObject(statusComponent, testCase);
        pages.syncConnection = status;
        tryVerify(() => pages.stateMachine.disconnectedState.active);
        return pages;
    }
    // The sync connection comes up: the sync page shows and starts the operation.
    function connectedPages(push) {
        const pages = openPages(push);
        pages.syncConnection.startingEditorSignal();
        tryVerify(() => pages.syncOptions.visible, 5000, "the sync page once connected");
        verify(SyncFeed.operation().active);
        return pages;
    }

    // The button of a dialog that shows this text.
    function dialogButton(dialog, text) {
        const items = [dialog];
        while (items.length > 0) {
            const item = items.pop();
            if (item.text === text && item.parent)
                return item.parent;
            for (let i = 0; i < item.children.length; ++i)
                items.push(item.children[i]);
        }
        verify(false, "no button " + text);
        return null;
    }
    // "Push Show..." or "Pull Show..." from the session menu, with no wait for the pages.
    function chooseSync(push) {
        const sessionMenu = window.mainPage.sessionMenu;
        mouseClick(child(window.contentItem, "logoutButton"));
        tryVerify(() => Math.abs(sessionMenu.dropDown.height - sessionMenu.dropDown.fullHeight) < 0.5);
        mouseClick(child(sessionMenu, "dropDownRow_" + (push ? "Push Show..." : "Pull Show...")));
    }

    // ---- opening ----
    function test_openFromSessionMenu_data() {
        return [{
                "tag": "push",
                "push": true,
                "title": "Show Push"
            }, {
                "tag": "pull",
                "push": false,
                "title": "Show Pull"
            }];
    }
    function test_openFromSessionMenu(data) {
        const pages = openPages(data.push);
        compare(pages.syncOptions.isPush, data.push);
        compare(pages.connectionPages.modalText, data.title);
        compare(pages.connectionPages.isPrimaryConnection, false);
        verify(pages.persistent, "offline, the pages outlive the session's popups");
        const panel = pages.panel;
        fuzzyCompare(panel.width, pages.width * 0.75, 1);
        fuzzyCompare(panel.height, pages.height * 0.9, 1);
        compare(panel.radius, pages.theme.common.popup_radius);
        verify(!pages.syncOptions.visible, "no sync page before the sync connection is up");
        verify(!SyncFeed.operation().active, "no operation before the sync page shows");
        pages.syncConnection.startingEditorSignal();
        tryVerify(() => pages.syncOptions.visible);
        const operation = SyncFeed.operation();
        compare(operation, {
                "active": true,
                "push": data.push,
                "nv": true,
                "scenes": true,
                "libs": true,
                "start": 0,
                "length": ConnectionInterface.sceneManager.maxNumberOfScenes
            });
        compare(child(pages, "syncTitle").text, data.title);
        compare(pages.syncOptions.quitButton.text, "Close");
        verify(pages.syncOptions.activeFocus, "the sync page takes the keyboard");
        verify(pages.syncOptions.infoView.visible);
        compare(child(pages, "syncInstruction").text, "Enable Sync Mode on the KX+ in the Utility > Data > Sync screen");
    }

    // When the current show cannot be archived first, nothing starts: the person reads what was not saved
    // and chooses. A retry on a disk still full asks again; one that succeeds, or going on without it,
    // opens the pages.
    function test_failedArchiveWaitsForTheChoice_data() {
        return [{
                "tag": "push, retried",
                "push": true,
                "goOn": false
            }, {
                "tag": "push, gone on",
                "push": true,
                "goOn": true
            }, {
                "tag": "pull, retried",
                "push": false,
                "goOn": false
            }, {
                "tag": "pull, gone on",
                "push": false,
                "goOn": true
            }];
    }
    function test_failedArchiveWaitsForTheChoice(data) {
        verify(ShowFeed.blockCurrentShow(true));
        blocked = true;
        chooseSync(data.push);
        let question = topPopup();
        verify(question && !question.syncOptions, "a question, not the sync pages");
        compare(question.line1Text, "Current Show Not Saved");
        compare(question.line2Text, "The current show was not saved (mixer state, scenes and libraries): a file could not be written. The current show saved before is kept whole; changes made since then are not in it.");
        compare(popupManager().popups().length, 1);
        verify(!SyncFeed.operation().active);
        if (data.goOn) {
            mouseClick(dialogButton(question, data.push ? "Push Anyway" : "Pull Anyway"));
        } else {
            mouseClick(dialogButton(question, "Retry"));
            tryVerify(() => topPopup() !== question && topPopup() && topPopup().line1Text === "Current Show Not Saved", 5000, "asked again while the show still cannot be saved");
            tryVerify(() => popupManager().popups().length === 1, 5000, "the question answered is gone");
            verify(ShowFeed.blockCurrentShow(false));
            blocked = false;
            mouseClick(dialogButton(topPopup(), "Retry"));
        }
        tryVerify(() => topPopup() && topPopup().syncOptions, 5000, "the sync pages once chosen");
        compare(topPopup().syncOptions.isPush, data.push);
        tryVerify(() => popupManager().popups().length === 1, 5000, "the question answered is gone");
    }

    // A lost sync connection hides the sync page, and that always ends the operation; the bar keeps
    // nothing from the aborted run.
    function test_lostConnectionEndsTheOperation() {
        const pages = connectedPages(true);
        SyncFeed.setState(9);
        tryVerify(() => syncManager.isSyncing);
        pages.syncConnection.currentState = ConnectionStatus.DisconnectedState;
        pages.syncConnection.currentStateChanged();
        tryVerify(() => !pages.syncOptions.visible);
        verify(!SyncFeed.operation().active, "hiding the page resets the operation");
    }

    // ---- reactions to the transfer ----
    function test_reactions_data() {
        const white = "#ffffff";
        return [{
                "tag": "file in transfer",
                "push": true,
                "feed": () => SyncFeed.file("SCENE0003.scn"),
                "status": "",
                "file": "SCENE0003.scn",
                "fill": white,
                "border": white,
                "link": false,
                "store": false
            }, {
                "tag": "syncing",
                "push": false,
                "feed": () => SyncFeed.setState(9),
                "status": "Sync in progress",
                "file": "",
                "fill": white,
                "border": white,
                "link": false,
                "store": false
            }, {
                "tag": "time-out",
                "push": true,
                "feed": () => {
                    SyncFeed.setState(9);
                    SyncFeed.setState(2);
                },
                "status": "Transfer timed out!",
                "file": "",
                "fill": "#ff0000",
                "border": "#ffa500",
                "link": false,
                "store": false
            }, {
                "tag": "failure",
                "push": false,
                "feed": () => SyncFeed.fail("Scene 12 rejected by the console"),
                "status": "Scene 12 rejected by the console",
                "file": "",
                "fill": "#ff0000",
                "border": "#ffa500",
                "link": false,
                "store": false
            }, {
                "tag": "push complete",
                "push": true,
                "feed": () => {
                    SyncFeed.file("LIB0001.lib");
                    SyncFeed.setState(5);
                },
                "status": "Push Complete",
                "file": "",
                "fill": "#008000",
                "border": white,
                "link": false,
                "store": false
            }, {
                "tag": "pull complete",
                "push": false,
                "feed": () => SyncFeed.setState(5),
                "status": "Pull Complete",
                "file": "",
                "fill": "#008000",
                "border": white,
                "link": false,
                "store": true
            }, {
                "tag": "pull complete with failed files",
                "push": false,
                "feed": () => {
                    SyncFeed.rejectScene("Scene 4 corrupt");
                    SyncFeed.rejectScene("Scene 9 corrupt");
                    SyncFeed.setState(5);
                },
                "status": "Pull Complete - Some: scene files failed to sync.",
                "file": "",
                "fill": "#ffa500",
                "border": white,
                "link": true,
                "store": true
            }];
    }
    function test_reactions(data) {
        const pages = connectedPages(data.push);
        const options = pages.syncOptions;
        SyncFeed.progress(0.4);
        data.feed();
        tryCompare(options, "statusText", data.status);
        tryCompare(options, "fileText", data.file);
        compare(String(options.progressBar.fillColor), data.fill);
        compare(String(options.progressBar.border.color), data.border);
        compare(options.detailsLink.visible, data.link);
        compare(options.storeView.visible, data.store);
        compare(options.progressBar.progress, 0.4, "the bar keeps its last progress");
        compare(child(pages, "syncTitle").text, data.store ? "Store Show" : data.push ? "Show Push" : "Show Pull");
    }

    // A refusal that tells what the console holds runs long: it wraps inside the panel, below the bar and
    // as wide as it, in a font no smaller than the small one.
    function test_longStatusFitsThePanel_data() {
        return [{
                "tag": "push refused mid-way",
                "push": true,
                "status": "Refused: the user lacks the right \"Sync Push\". Show transfer incomplete: the console's scenes were deleted and 10 of the show's 10 sent; the console's state was replaced; the console's user libraries were deleted and 2 of the show's 4 sent."
            }, {
                "tag": "pull refused",
                "push": false,
                "status": "Refused: the user lacks the right \"Sync Pull\". 3 of 10 scenes received; the show on disk was not changed."
            }];
    }
    function test_longStatusFitsThePanel(data) {
        const pages = connectedPages(data.push);
        const options = pages.syncOptions;
        SyncFeed.fail(data.status);
        tryCompare(options, "statusText", data.status);
        const line = child(options, "syncStatusText");
        const panel = child(pages, "syncPanel");
        tryVerify(() => line.contentWidth > 0);
        const bar = options.progressBar.mapToItem(panel, 0, 0);
        const top = line.mapToItem(panel, 0, 0);
        const inside = line.mapToItem(panel, (line.width - line.contentWidth) / 2, (line.height - line.contentHeight) / 2);
        verify(inside.x >= bar.x - 0.5 && inside.x + line.contentWidth <= bar.x + options.progressBar.width + 0.5, "within the bar's width: " + inside.x + " + " + line.contentWidth);
        verify(inside.y >= bar.y + options.progressBar.height - 0.5, "below the bar");
        verify(inside.y + line.contentHeight <= panel.height - panel.border.width + 0.5, "inside the panel: " + (inside.y + line.contentHeight) + " of " + panel.height);
        verify(line.fontInfo.pixelSize >= GuiSettings.fontSettings.smallPixelSize, "a readable font: " + line.fontInfo.pixelSize);
        verify(top.y >= 0);
    }

    // The failed files of a pull: one line each; the link swaps the list and the store view.
    function test_failedFileDetails() {
        const pages = connectedPages(false);
        const options = pages.syncOptions;
        SyncFeed.rejectScene("Scene 4 corrupt");
        SyncFeed.rejectScene("Scene 9 corrupt");
        SyncFeed.setState(5);
        tryVerify(() => options.detailsLink.visible);
        compare(options.detailsLink.text, "Show details");
        mouseClick(options.detailsLink);
        verify(options.errorDetails.visible);
        verify(!options.storeView.visible && !options.infoView.visible);
        verify(!child(pages, "syncFileText").visible);
        compare(options.detailsLink.text, "Hide details");
        compare(options.errorDetails.count, 2);
        options.errorDetails.forceLayout();
        compare(options.errorDetails.itemAtIndex(0).text, "1. Scene 4 corrupt");
        compare(options.errorDetails.itemAtIndex(1).text, "2. Scene 9 corrupt");
        mouseClick(options.detailsLink);
        verify(!options.errorDetails.visible);
        verify(options.storeView.visible);
        compare(options.detailsLink.text, "Show details");
        verify(child(pages, "syncShowFileManager").saveOnlyMode);
    }

    // The working folder chooser after a completed push or pull: only while no valid working folder is set
    // (the desktop is the only platform, so desktop mode always holds).
    function test_workingFolderChooser_data() {
        return [{
                "tag": "push, no folder",
                "push": true,
                "valid": false
            }, {
                "tag": "push, valid folder",
                "push": true,
                "valid": true
            }, {
                "tag": "pull, no folder",
                "push": false,
                "valid": false
            }, {
                "tag": "pull, valid folder",
                "push": false,
                "valid": true
            }];
    }
    function test_workingFolderChooser(data) {
        verify(GuiSettings.desktopMode);
        const path = Disk.freshFolder("sync_" + (++folderCount));
        if (data.valid)
            verify(fs.createValidWorkingDirectory("file://" + path));
        fs.workingDirUrl = "file://" + path;
        compare(fs.workingDirIsValid, data.valid);
        const pages = connectedPages(data.push);
        const browser = child(pages, "syncWorkingDirectoryBrowser");
        compare(browser.titleText, "Set working directory to save show to your computer");
        verify(!browser.visible);
        SyncFeed.setState(5);
        tryCompare(pages.syncOptions, "statusText", data.push ? "Push Complete" : "Pull Complete");
        compare(browser.visible, !data.valid);
        compare(browser.height > 0, !data.valid);
    }

    // ---- leaving ----
    // "Abort" while syncing asks first. Declined, the transfer goes on; confirmed, the sync connection is
    // logged out, the dialog quits as authenticated (offline: the resume question) and the operation ends.
    function test_abort_data() {
        return [{
                "tag": "declined",
                "confirm": false
            }, {
                "tag": "confirmed",
                "confirm": true
            }];
    }
    function test_abort(data) {
        const pages = connectedPages(true);
        const options = pages.syncOptions;
        SyncFeed.setState(9);
        tryCompare(options.quitButton, "text", "Abort");
        mouseClick(options.quitButton);
        const question = topPopup();
        compare(question.line1Text, "Show transfer incomplete.");
        compare(question.line2Text, "Scenes may have been deleted. Are you sure you want to abort?");
        question.closed(data.confirm);
        compare(logoutSpy.count, data.confirm ? 1 : 0);
        if (!data.confirm) {
            tryVerify(() => topPopup() === pages, 5000, "the dialog stays");
            verify(SyncFeed.operation().active, "the transfer goes on");
            verify(options.visible);
            return;
        }
        tryVerify(() => !SyncFeed.operation().active, 5000, "the operation ends with the dialog");
        expectResumeQuestion(pages);
    }
    // Offline, a user with the application's permission is asked how to go on; any other returns to the
    // editor at once.
    function expectResumeQuestion(pages) {
        tryVerify(() => !popupManager().popups().some(popup => popup.object === pages), 5000, "the dialog closed");
        const permissions = ConnectionInterface.userPermissionManager;
        const asked = permissions.isAllowedForCurrentUser([QtUserPermissionManager.USER_PERMISSION_APP_VELLOQ]);
        const question = topPopup();
        compare(question ? question.line1Text : "", asked ? "Resume Offline session?" : "");
        if (asked)
            compare(question.escapeAnswer, true, "Escape resumes the session, as its right-hand button does");
    }

    // "Close" once a push is complete logs out at once, without a question.
    function test_closeAfterPush() {
        const pages = connectedPages(true);
        const options = pages.syncOptions;
        SyncFeed.setState(5);
        tryCompare(options, "statusText", "Push Complete");
        SyncFeed.setState(0);
        tryCompare(options.quitButton, "text", "Close");
        mouseClick(options.quitButton);
        compare(logoutSpy.count, 1);
        tryVerify(() => !SyncFeed.operation().active);
        expectResumeQuestion(pages);
    }

    // A press outside the panel, and Escape alike: closes the dialog while disconnected, cancels and closes
    // while the user is being authenticated, and is ignored once connected.
    function test_pressOutsidePanel_data() {
        const rows = [];
        for (const escape of [false, true]) {
            const how = escape ? ", Escape" : ", press outside";
            rows.push({
                    "tag": "disconnected" + how,
                    "escape": escape,
                    "steps": [],
                    "closes": true,
                    "cancels": 0
                }, {
                    "tag": "authenticating" + how,
                    "escape": escape,
                    "steps": ["startingConnectionSignal", "connectionProcceedSignal"],
                    "closes": true,
                    "cancels": 1
                }, {
                    "tag": "connected" + how,
                    "escape": escape,
                    "steps": ["startingEditorSignal"],
                    "closes": false,
                    "cancels": 0
                });
        }
        return rows;
    }
    function test_pressOutsidePanel(data) {
        const pages = openPages(true);
        const status = pages.syncConnection;
        for (const step of data.steps)
            status[step]();
        if (data.steps.length > 0)
            tryVerify(() => data.steps[0] === "startingEditorSignal" ? pages.syncOptions.visible : pages.stateMachine.authenticationState.active);
        if (data.escape)
            keyClick(Qt.Key_Escape);
        else
            mouseClick(pages, 4, 4);
        compare(status.cancels, data.cancels);
        if (data.closes)
            tryVerify(() => !popupManager().popups().some(popup => popup.object === pages), 5000, "the dialog closed");
        else
            verify(topPopup() === pages, "the dialog stays");
    }

    // The unit chooser of a push or pull has its way back: Cancel, and Escape, which first closes the
    // address dialog of "Other..." when that is open.
    function test_chooserWayBack_data() {
        return [{
                "tag": "Cancel, push",
                "push": true,
                "steps": ["cancel"]
            }, {
                "tag": "Cancel, pull",
                "push": false,
                "steps": ["cancel"]
            }, {
                "tag": "Escape",
                "push": true,
                "steps": ["escape"]
            }, {
                "tag": "Escape from the address dialog, then again",
                "push": true,
                "steps": ["other", "escape", "escape"]
            }];
    }
    function test_chooserWayBack(data) {
        const pages = openPages(data.push);
        const status = pages.syncConnection;
        const chooser = child(pages, "loginPage");
        const other = child(chooser, "otherConnectionPage");
        tryVerify(() => chooser.visible && chooser.activeFocus, 5000, "the chooser takes the keys");
        for (const step of data.steps) {
            verify(topPopup() === pages, "the dialog is open before " + step);
            if (step === "cancel") {
                const cancel = child(chooser, "cancelButton");
                verify(cancel.visible);
                mouseClick(cancel);
            } else if (step === "other") {
                // What Connect on "Other..." opens; the stand-in connection has no list of units.
                other.visible = true;
                tryVerify(() => child(other, "hostInput").activeFocus);
            } else if (other.visible) {
                keyClick(Qt.Key_Escape);
                verify(!other.visible, "the address dialog closed");
                verify(topPopup() === pages, "the chooser stays");
                tryVerify(() => chooser.activeFocus, 5000, "the chooser takes the keys again");
            } else {
                keyClick(Qt.Key_Escape);
            }
        }
        tryVerify(() => !popupManager().popups().some(popup => popup.object === pages), 5000, "the dialog closed");
        compare(status.cancels, 0, "nothing was under way to cancel");
    }

    // ---- the progress bar ----
    function test_progressBarNeverOverfills_data() {
        return [{
                "tag": "empty",
                "progress": 0,
                "fill": 0
            }, {
                "tag": "half",
                "progress": 0.5,
                "fill": 49
            }, {
                "tag": "full",
                "progress": 1,
                "fill": 98
            }, {
                "tag": "over",
                "progress": 1.3,
                "fill": 98
            }];
    }
    function test_progressBarNeverOverfills(data) {
        const bar = createTemporaryObject(progressBarComponent, testCase, {
                "progress": data.progress
            });
        compare(bar.width, 100);
        compare(child(bar, "progressFill").width, data.fill);
    }

    // The sync page clamps the manager's progress as well.
    function test_syncPageBarClampsProgress() {
        const pages = connectedPages(true);
        SyncFeed.progress(1.3);
        compare(pages.syncOptions.progressBar.progress, 1);
        const fill = child(pages.syncOptions.progressBar, "progressFill");
        compare(fill.width, pages.syncOptions.progressBar.width - 2);
    }

    PopupEscapeWalker {
        id: escapeWalker
        test: testCase
        window: testCase.window
    }
    // Escape answers the abort's question as its No does (the transfer goes on), and leaves the question
    // of a show that could not be saved unanswered, as neither of its answers is a way back: nothing starts.
    function test_escapeLeavesTheSyncQuestions_data() {
        return [{
                "tag": "Show transfer incomplete.",
                "transfer": true
            }, {
                "tag": "Current Show Not Saved",
                "transfer": false
            }];
    }
    function test_escapeLeavesTheSyncQuestions(data) {
        if (data.transfer) {
            const pages = connectedPages(true);
            SyncFeed.setState(9);
            tryCompare(pages.syncOptions.quitButton, "text", "Abort");
            escapeWalker.check("", () => mouseClick(pages.syncOptions.quitButton), () => logoutSpy.count === 0 && SyncFeed.operation().active && topPopup() === pages);
            return;
        }
        verify(ShowFeed.blockCurrentShow(true));
        blocked = true;
        escapeWalker.check("", () => chooseSync(true), () => popupManager().popups().length === 0 && !SyncFeed.operation().active);
    }
}
