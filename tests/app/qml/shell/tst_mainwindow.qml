// The main window as the application loads it ("qrc:/main.qml"): its children and typefaces, the meters
// switch, the resize flag, the licence page, the session's data cache, the unit chooser and the offline
// session end to end (frame, title bar, session menu, page buttons, logout), and Escape on the shell's
// alerts, questions and session menu.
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
    name: "MainWindow"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var manager: ConnectionInterface.connectionManager
    readonly property var normal: manager.normalConnection
    property var window: null

    FontLoader {
        id: digitalFont
        source: "qrc:/mvLCD"
    }
    FontLoader {
        id: normalFont
        source: "qrc:/daVezav"
    }
    SignalSpy {
        id: spy
    }

    function init() {
        WarningCheck.failOnWarnings();
        PersistentLocalSettings.eulaAccepted.value = true;
        PersistentLocalSettings.offlineMetering.value = false;
        compare(windowComponent.status, Component.Ready, windowComponent.errorString());
        window = windowComponent.createObject(null);
        verify(window);
        Frame.drawn(window.contentItem);
    }
    function cleanup() {
        if (!window)
            return;
        if (normal.currentState !== ConnectionStatus.DisconnectedState) {
            normal.logoutSignal();
            tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
        }
        normal.isOffline = true;
        FirmwareFeed.reset();
        window.destroy();
        window = null;
        wait(0);
        // The window switches the meters off offline; later test cases start with them on.
        GuiSettings.metersEnabled = true;
    }
    function child(name) {
        const found = findChild(window.contentItem, name);
        verify(found, name);
        return found;
    }
    function machine() {
        return window.connectionPages.uiConnectionStateMachine;
    }

    function test_rootDocument() {
        compare(window.title, "KX+ Velloq");
        compare(window.stateTransitionTime, 0.25);
        compare(window.selectedThemeIndex, 0);
        verify(child("loginPage").visible, "the unit chooser while disconnected");
        verify(!window.mainPage.visible);
        verify(!child("eula").visible);
        verify(!child("otaModePage").visible);
        verify(!child("connectionWarningPage").visible);
        verify(window.helpPage && !window.helpPage.visible);
        tryCompare(digitalFont, "status", FontLoader.Ready);
        compare(GuiSettings.fontSettings.normalFamily, normalFont.name);
        compare(GuiSettings.fontSettings.digitalFamily, digitalFont.name);
        verify(digitalFont.name !== normalFont.name);
        // Later pages fill these places; until then they stay empty.
        for (const place of ["processingPagePlace", "meterPagePlace", "scenesPagePlace", "setupPagePlace", "utilityPagePlace", "ioPatchPagePlace"])
            verify(child(place));
    }

    function test_metersSwitch_data() {
        return [
            {
                "tag": "online",
                "offline": false,
                "metering": false,
                "enabled": true
            },
            {
                "tag": "offline without offline metering",
                "offline": true,
                "metering": false,
                "enabled": false
            },
            {
                "tag": "offline metering turned on",
                "offline": true,
                "metering": true,
                "enabled": true
            },
            {
                "tag": "online with offline metering",
                "offline": false,
                "metering": true,
                "enabled": true
            }
        ];
    }
    function test_metersSwitch(data) {
        normal.isOffline = !data.offline;
        PersistentLocalSettings.offlineMetering.value = !data.metering;
        normal.isOffline = data.offline;
        PersistentLocalSettings.offlineMetering.value = data.metering;
        compare(GuiSettings.metersEnabled, data.enabled);
        // Back again: the switch follows either change.
        normal.isOffline = !data.offline;
        compare(GuiSettings.metersEnabled, data.offline || data.metering);
    }

    // The flag rises with the first change the platform reports and falls once 40 ms pass without one.
    function test_resizeBurstSetsTheFlagUntilItEnds() {
        tryCompare(window, "isResizing", false);
        spy.target = null;
        spy.signalName = "isResizingChanged";
        spy.target = window;
        spy.clear();
        window.width = window.width + 10;
        window.height = window.height + 10;
        tryCompare(spy, "count", 2);
        compare(window.isResizing, false);
    }

    function test_cleanupResetsTheDataCacheButTheVozOruvarView() {
        DataCache.compOpto_InputOutput = 0;
        DataCache.comp16VU_InputOutputGain = 1;
        DataCache.comp16T_InputOutput = 0;
        DataCache.compAMP76_GrOutOut8 = 1;
        DataCache.compVozOruvar_GainReduction = 1;
        DataCache.selectedSceneFilterTab = 2;
        DataCache.leftHorizontalSelectionList = 4;
        DataCache.rightHorizontalSelectionList = 5;
        manager.cleanupSignal();
        compare([DataCache.compOpto_InputOutput, DataCache.comp16VU_InputOutputGain, DataCache.comp16T_InputOutput, DataCache.compAMP76_GrOutOut8, DataCache.selectedSceneFilterTab, DataCache.leftHorizontalSelectionList, DataCache.rightHorizontalSelectionList], [1, 0, 1, 0, 0, 1, 0]);
        compare(DataCache.compVozOruvar_GainReduction, 1);
        DataCache.compVozOruvar_GainReduction = 0;
    }

    function test_licenceLiesOverEverythingUntilAccepted() {
        PersistentLocalSettings.eulaAccepted.value = false;
        const eula = child("eula");
        verify(eula.visible);
        const children = Array.from(window.contentItem.children);
        verify(children.indexOf(eula) > children.indexOf(child("popupManager")), "above the popups");
        mouseClick(child("acceptButton"));
        verify(!eula.visible);
        verify(PersistentLocalSettings.eulaAccepted.value);
    }

    function test_otherConnectionStartsWithTheLastHost() {
        PersistentLocalSettings.lastConnectedHost.value = "192.168.1.77";
        const chooser = child("loginPage");
        const finder = normal.unitFinderModel;
        chooser.unitIndex = finder.otherIndex;
        compare(chooser.selectedIPAddress, "192.168.1.77");
        mouseClick(child("connectButton"));
        const other = child("otherConnectionPage");
        verify(other.visible);
        compare(child("hostInput").text, "192.168.1.77");
        // Typed text takes the place of the last host; the last host stays editable.
        keyClick(Qt.Key_1);
        compare(child("hostInput").text, "1");
        mouseClick(findChild(other, "cancelButton"));
        verify(!other.visible);
        compare(normal.currentState, ConnectionStatus.DisconnectedState);
        mouseClick(child("connectButton"));
        verify(other.visible);
        compare(child("hostInput").text, "192.168.1.77");
        keyClick(Qt.Key_End);
        keyClick(Qt.Key_8);
        compare(child("hostInput").text, "192.168.1.778");
        keyClick(Qt.Key_Escape);
        verify(!other.visible);
    }

    function test_privacyOpensTheBrowser() {
        UrlCatcher.clear();
        mouseClick(child("privacyLink"));
        compare(UrlCatcher.urls().length, 1);
        verify(UrlCatcher.urls()[0].startsWith("https://"));
    }

    function test_previousSettingsLoadNeedsASelection() {
        mouseClick(child("importSettingsLink"));
        const page = child("previousSettings");
        verify(page.visible);
        verify(!child("loadButton").enabled);
        mouseClick(findChild(page, "backButton"));
        verify(!page.visible);
    }

    function test_permissionBlockShowsTheAlert() {
        window.mainPage.userPermissionBlocked("Scene Store");
        const popups = child("popupManager").popups();
        compare(popups.length, 1);
        compare(popups[0].object.line1Text, "<b>User Permissions</b><br><br>Current user does not have<br>permission to modify this setting:");
        compare(popups[0].object.line2Text, "Scene Store");
        verify(popups[0].object.visible, "the alert shows");
    }

    // The application's own errors (a help page no browser could show, say) open an alert a person sees:
    // one line when there is no second one.
    function test_applicationErrorShowsTheAlert() {
        ConnectionInterface.application.errorMessage("The help could not be opened: no web browser could be started.", "");
        const popups = child("popupManager").popups();
        compare(popups.length, 1);
        const alert = popups[0].object;
        compare(alert.line1Text, "The help could not be opened: no web browser could be started.");
        compare(alert.line2Text, "");
        verify(alert.visible, "the alert shows");
        compare(alert.opacity, 1);
        mouseClick(alert.dialogRect, alert.dialogRect.width / 2, alert.dialogRect.height - 5);
        tryVerify(() => child("popupManager").popups().length === 0, 5000, "closed by its button");
    }

    // A refusal's notice shows in the frame and box the last closed one left (a walk of refused presses
    // opens thousands), and a person sees it as the first: its texts, place and look, on top of a popup
    // open below it, the keys taken and given back, closed by its OK and by Escape. A notice with an
    // answer to follow, or with other entries, still gets its own.
    function test_noticeShowsInTheFrameTheLastOneLeft_data() {
        return [{
                "tag": "closed by OK",
                "close": alert => mouseClick(alert.dialogRect, alert.dialogRect.width / 2, alert.dialogRect.height - 5)
            }, {
                "tag": "closed by Escape",
                "close": () => keyClick(Qt.Key_Escape)
            }];
    }
    function test_noticeShowsInTheFrameTheLastOneLeft(data) {
        window.requestActivate();
        tryVerify(() => window.active);
        const manager = child("popupManager");
        const keys = window.activeFocusItem;
        const refuse = text => {
            window.mainPage.userPermissionBlocked(text);
            const popups = manager.popups();
            return popups[popups.length - 1];
        };
        const first = refuse("Scene Store");
        const firstId = first.globalId;
        const alert = first.object;
        verify(Frame.drawn(window.contentItem));
        const look = grabImage(window.contentItem);
        data.close(alert);
        tryVerify(() => manager.popups().length === 0, 5000, "closed");
        compare(window.activeFocusItem, keys, "the keys given back");

        const again = refuse("Scene Store");
        verify(again === first, "shown in the frame the first left");
        verify(again.object === alert, "and in its box");
        verify(again.globalId > firstId, "numbered as a new popup");
        verify(Frame.drawn(window.contentItem));
        verify(grabImage(window.contentItem).equals(look), "looks as the first did");
        data.close(alert);
        tryVerify(() => manager.popups().length === 0, 5000, "closed again");
        compare(window.activeFocusItem, keys, "the keys given back again");

        // Over another popup: on top, with the text of this refusal, and the one below left as it was.
        ConnectionInterface.application.errorMessage("The help could not be opened.", "");
        const below = manager.popups()[0];
        verify(below !== first, "other entries get a box of their own");
        const over = refuse("Scene Recall");
        verify(over === first, "shown in the frame the first left");
        compare(manager.popups().length, 2);
        verify(manager.popups()[1] === over, "on top");
        compare(alert.line2Text, "Scene Recall");
        data.close(alert);
        tryVerify(() => manager.popups().length === 1, 5000, "the one below still open");
        verify(manager.popups()[0] === below);
        below.object.closed(false);
        tryVerify(() => manager.popups().length === 0, 5000, "the one below closed");

        let answered = 0;
        const followed = window.showAlert("Sucessfully Reset Settings", "", () => ++answered);
        verify(followed !== alert, "a notice with an answer to follow gets a box of its own");
        data.close(followed);
        tryVerify(() => manager.popups().length === 0, 5000, "closed");
        compare(answered, 1, "answered once");
    }

    // An older console is offered the update once, when the main page first shows online, whatever the
    // answer; offline it never is. Without an image for the console's model nothing is offered at all: the
    // update could only fail.
    function test_firmwareOffer_data() {
        return [
            {
                "tag": "an image for the console's model",
                "images": true,
                "offered": true
            },
            {
                "tag": "no image",
                "images": false,
                "offered": false
            }
        ];
    }
    function test_firmwareOffer(data) {
        FirmwareFeed.setConsole(11, 1234, data.images);
        compare(ConnectionInterface.bundledVersionNewer, data.offered);
        PersistentLocalSettings.otaHideMessage.value = false;
        const popups = () => child("popupManager").popups();
        normal.isOffline = true;
        normal.startingEditorSignal();
        tryVerify(() => window.mainPage.visible);
        compare(popups().length, 0, "not offline");
        normal.logoutSignal();
        tryVerify(() => !window.mainPage.visible);

        normal.isOffline = false;
        for (let session = 0; session < 2; ++session) {
            normal.startingEditorSignal();
            tryVerify(() => window.mainPage.visible);
            const shown = data.offered && session === 0;
            compare(popups().length, shown ? 1 : 0, "session " + session);
            if (shown) {
                compare(popups()[0].object.line1Text, "New Firmware Available");
                popups()[0].object.closed(false);
            }
            compare(PersistentLocalSettings.otaHideMessage.value, data.offered, "hidden from now on once shown");
            normal.logoutSignal();
            tryVerify(() => !window.mainPage.visible && popups().length === 0);
        }
        normal.isOffline = true;
    }

    // The logout question takes the keyboard focus from the main page: Escape closes it there, the session
    // goes on, and the page has the keys again (Back asks once more).
    function test_escapeClosesTheLogoutConfirmation() {
        normal.isOffline = true;
        normal.startingEditorSignal();
        tryVerify(() => window.mainPage.visible, 5000);
        window.requestActivate();
        tryVerify(() => window.active);
        const popups = () => child("popupManager").popups();
        for (let round = 0; round < 2; ++round) {
            keyClick(Qt.Key_Back);
            compare(popups().length, 1, "round " + round);
            compare(popups()[0].object.line1Text, "Confirm Logout");
            keyClick(Qt.Key_Escape);
            tryCompare(window.mainPage, "logoutDialog", null);
            tryVerify(() => popups().length === 0, 5000, "closed in round " + round);
            verify(window.mainPage.visible);
            verify(machine().connectedState.active);
        }
    }

    PopupEscapeWalker {
        id: escapeWalker
        test: testCase
        window: testCase.window
    }
    // Escape closes the shell's alerts as their OK does, and answers its questions as their No does: the
    // firmware update not started, the settings not reset.
    function test_escapeLeavesTheShellsAlertsAndQuestions_data() {
        return [{
                "tag": "User Permissions",
                "open": () => window.mainPage.userPermissionBlocked("Scene Store"),
                "unchanged": () => true
            }, {
                "tag": "the application's error",
                "open": () => ConnectionInterface.application.errorMessage("The help could not be opened: no web browser could be started.", ""),
                "unchanged": () => true
            }, {
                "tag": "Reset Settings",
                "open": () => {
                    mouseClick(child("importSettingsLink"));
                    mouseClick(child("resetButton"));
                },
                "unchanged": () => child("previousSettings").visible
            }, {
                "tag": "New Firmware Available",
                "open": () => {
                    FirmwareFeed.setConsole(11, 1234, true);
                    PersistentLocalSettings.otaHideMessage.value = false;
                    normal.isOffline = false;
                    normal.startingEditorSignal();
                },
                "unchanged": () => !machine().otaModeState.active
            }];
    }
    function test_escapeLeavesTheShellsAlertsAndQuestions(data) {
        escapeWalker.check("", data.open, data.unchanged);
    }
    // The session menu drops down over the page: Escape hides it as a press beside it does, and the
    // session goes on.
    function test_escapeHidesTheSessionMenu() {
        normal.isOffline = true;
        normal.startingEditorSignal();
        tryVerify(() => window.mainPage.visible, 5000);
        window.requestActivate();
        tryVerify(() => window.active);
        const sessionMenu = window.mainPage.sessionMenu;
        mouseClick(child("logoutButton"));
        compare(sessionMenu.state, "visible");
        keyClick(Qt.Key_Escape);
        compare(sessionMenu.state, "hidden");
        compare(child("popupManager").popups().length, 0, "nothing asked");
        verify(machine().connectedState.active);
    }

    // The offline session as the status starts it (the real one runs in the application, see
    // LicenceTest): the frame, title bar and session menu; going online swaps the menu; logout returns to
    // the chooser.
    function test_offlineSession() {
        const chooser = child("loginPage");
        normal.isOffline = true;
        normal.startingEditorSignal();
        tryVerify(() => window.mainPage.visible, 5000, "the main page once the offline session is up");
        verify(machine().connectedState.active);
        verify(manager.offlineMode);
        verify(child("offlineFrame").visible);
        verify(child("offlineText").visible);
        compare(child("unitText").text, ConnectionInterface.menu.editorSettings.offlineUnitString);
        verify(child("unitText").text !== "");

        const titleBar = window.mainPage.titleBar;
        const names = ["Processing", "Routing", "Meters", "Scenes", "Setup", "Utility", "IO Patch"];
        for (const name of names)
            verify(findChild(titleBar, "pageButton_" + name), name);

        // The page buttons: another page selects it, the selected one asks to go back.
        spy.target = null;
        spy.signalName = "titleMenuBackClickedSignal";
        spy.target = titleBar;
        spy.clear();
        const metersButton = findChild(titleBar, "pageButton_Meters");
        mouseClick(metersButton);
        // The pressed button lights as its page is chosen, both in the click itself, so no frame shows the
        // one without the other.
        verify(metersButton.selected, "the pressed button answers at once");
        compare(ConnectionInterface.menu.selectedPage, MenuManager.Meters, "the page is chosen in the click");
        verify(child("meterPagePlace").visible);
        verify(!child("processingPagePlace").visible);
        mouseClick(findChild(titleBar, "pageButton_Meters"));
        compare(ConnectionInterface.menu.selectedPage, MenuManager.Meters);
        compare(spy.count, 1);
        mouseClick(findChild(titleBar, "pageButton_Processing"));

        // The session menu: four offline entries, three online.
        const sessionMenu = window.mainPage.sessionMenu;
        mouseClick(child("logoutButton"));
        compare(sessionMenu.state, "visible");
        compare(sessionMenu.dropDown.activeModel.map(entry => entry.buttonText), ["Push Show...", "Pull Show...", "Help", "Logout"]);
        normal.isOffline = false;
        compare(sessionMenu.dropDown.activeModel.map(entry => entry.buttonText), ["Pull Show", "Help", "Logout"]);
        verify(!child("offlineFrame").visible);
        normal.isOffline = true;

        // Logout asks first, then the session ends and the chooser returns.
        tryVerify(() => Math.abs(sessionMenu.dropDown.height - sessionMenu.dropDown.fullHeight) < 0.5);
        mouseClick(findChild(sessionMenu, "dropDownRow_Logout"));
        compare(sessionMenu.state, "hidden");
        const popups = child("popupManager").popups();
        compare(popups.length, 1);
        compare(popups[0].object.line1Text, "Confirm Logout");
        popups[0].object.closed(true);
        tryVerify(() => chooser.visible, 20000, "back at the chooser");
        verify(!window.mainPage.visible);
        verify(!child("offlineFrame").visible);
    }

    // The library button follows the page, the processing block, the patch page's library and the
    // selected channel.
    function test_libraryButtonFollowsTheSelection() {
        const menu = ConnectionInterface.menu;
        const selection = ConnectionInterface.channelManager.selected;
        const patch = ConnectionInterface.ioPatchManager;
        normal.isOffline = true;
        normal.startingEditorSignal();
        tryVerify(() => window.mainPage.visible, 5000, "the main page once the offline session is up");
        const button = child("libraryButton");
        const mainLR = selection.channel;
        const input = ConnectionInterface.channelManager.configuredChannelsForUIChannelType(Channel.INPUT).get(0);
        menu.selectedPage = MenuManager.Processing;
        menu.selectedProcessingIndex = menu.getProcessingTypeIndex(ProcessingType.CHANNEL);
        verify(mainLR.uiChannelType === Channel.MAIN_LR);
        verify(button.enabled, "main LR on the processing page");
        menu.selectedPage = MenuManager.Meters;
        verify(!button.enabled, "on the meters page");
        menu.selectedPage = MenuManager.Processing;
        selection.channel = input;
        menu.selectedProcessingIndex = menu.getProcessingTypeIndex(ProcessingType.HPF);
        verify(!button.enabled, "an input's HPF");
        menu.selectedProcessingIndex = menu.getProcessingTypeIndex(ProcessingType.GATE);
        verify(button.enabled, "an input's gate");
        selection.channel = null;
        verify(!button.enabled, "no channel");
        selection.channel = mainLR;
        menu.selectedPage = MenuManager.IOPatch;
        patch.hasLib = false;
        verify(!button.enabled, "a patch page without a library");
        patch.hasLib = true;
        verify(button.enabled, "a patch page with a library");
        patch.hasLib = false;
        menu.selectedPage = MenuManager.Processing;
    }
}
