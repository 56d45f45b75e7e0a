// The setup page in the real main window of an offline session: reached from the title bar's "Setup", its
// five tabs offline and online, its sizes at half the design size, the audio tabs made afresh when chosen,
// the preferences written at once with the bank-width list and the offline model question, the bus split
// sent only after its confirmation, the stereo grids, the signal generator's tiles, the USB rate's cache,
// the gang switch that asks about unapplied changes, and every guarded screen refusing a user without
// its right.
import QtQuick
import QtTest
import VODaz
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"
import ".."

KXTestCase {
    id: testCase
    name: "SetupPage"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var connection: ConnectionInterface.connectionManager
    readonly property var normal: connection.normalConnection
    readonly property var mixerConfig: ConnectionInterface.mixerConfigManager
    readonly property var gangs: ConnectionInterface.gangManager
    readonly property int destMixerConfig: 1
    readonly property int paramGroupCount: 12
    property var window: null
    property int initialGroups: 0
    readonly property Item theme: window ? window.theme : null
    // The window's scope names, for the page made apart from it.
    readonly property var mainWindow: window
    readonly property var appColours: window ? window.appColours : null
    readonly property bool isDesktopPlatform: false

    // The strip assignment as content made in turns, out of the window, as the page makes it ahead.
    Component {
        id: stripAssignInTurns
        Loader {
            width: 1600
            height: 1100
            asynchronous: true
            active: false
            sourceComponent: SetupStripAssignContent {}
        }
    }
    Component {
        id: halfPage
        SetupPage {
            width: 1024
            height: 708
        }
    }
    SignalSpy {
        id: refusalSpy
        signalName: "userPermissionBlocked"
    }

    function initTestCase() {
        PersistentLocalSettings.eulaAccepted.value = true;
        PersistentLocalSettings.otaHideMessage.value = true;
        compare(windowComponent.status, Component.Ready, windowComponent.errorString());
        window = windowComponent.createObject(null, {
                "width": 2048,
                "height": 1426
            });
        verify(window);
        Frame.drawn(window.contentItem);
        normal.isOffline = true;
        normal.startingEditorSignal();
        tryVerify(() => window.mainPage.visible, 10000, "the offline session is up");
        initialGroups = mixerConfig.mixerConfigDriver.value;
    }
    function cleanupTestCase() {
        normal.logoutSignal();
        tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
        window.destroy();
        window = null;
    }
    function init() {
        WarningCheck.failOnWarnings();
    }
    function cleanup() {
        closePopups();
        goOnline(false);
        // The console's bus split as the session began.
        if (mixerConfig.mixerConfigDriver.value !== initialGroups) {
            MixerFeed.setMixCounts(12 - initialGroups, initialGroups);
            tryCompare(mixerConfig.mixerConfigDriver, "value", initialGroups);
        }
        gangs.cancel();
    }

    // As a session comes up online: the permission items evaluate the current user's rights.
    // Online, user 0 holds every right unless a case withdraws one.
    function goOnline(online) {
        if (online) {
            normal.isOffline = false;
            connection.primaryConnectionComplete = true;
            UsersFeed.setUsers([{
                        "id": 0,
                        "name": "Admin",
                        "password": ""
                    }]);
        } else {
            connection.primaryConnectionComplete = false;
            normal.isOffline = true;
        }
    }
    function popups() {
        return findChild(window.contentItem, "popupManager").popups();
    }
    function closePopups() {
        for (const popup of popups())
            popup.destroy();
        wait(0);
    }
    function openPopup(name) {
        let found = null;
        tryVerify(() => {
                for (const popup of popups()) {
                    found = popup.object ? (popup.object.objectName === name ? popup.object : findChild(popup.object, name)) : null;
                    if (found)
                        return true;
                }
                return false;
            }, 5000, name + " opens");
        return found;
    }
    // Under a loaded machine a just-made page may still have a layout pass pending: a click then lands
    // where the control will be, not where it is. Wait for the control and its ancestors to settle.
    function click(item, x, y) {
        verify(item, "the control to click exists");
        tryVerify(() => {
                if (!item.visible || item.width <= 0 || item.height <= 0)
                    return false;
                for (let it = item; it; it = it.parent) {
                    if (isPolishScheduled(it))
                        return false;
                }
                return true;
            }, 5000, "the control is laid out");
        if (x === undefined)
            mouseClick(item);
        else
            mouseClick(item, x, y);
    }
    function setupPage() {
        click(findChild(window.mainPage.titleBar, "pageButton_Setup"));
        // A page's first visit is chosen once the frame with its pressed button is drawn.
        tryCompare(ConnectionInterface.menu, "selectedPage", MenuManager.Setup);
        let page = null;
        tryVerify(() => {
                page = findChild(window.contentItem, "setupPage");
                return !!page && page.visible;
            }, 5000, "the setup page in its place");
        return page;
    }
    function showTab(page, subPage) {
        click(findChild(page, "setupTab" + subPage));
        compare(page.currentSubPage, subPage);
    }
    // The dialog's answer, by its button: the right one of two is "Yes".
    function answer(dialog, yes) {
        const count = popups().length;
        dialog.closed(yes);
        tryVerify(() => popups().length < count, 5000, "the dialog closes on its answer");
    }

    function test_reachedFromTheTitleBar() {
        const page = setupPage();
        verify(findChild(window.contentItem, "setupPagePlace").visible);
        verify(findChild(page, "setupTab" + page.currentSubPage).isSelected);
    }

    // Each case: the session, the tab, its text and the sub-page it shows alone.
    function test_tabs_data() {
        const rows = [];
        const names = ["setupStripAssign", "setupAudio", "setupMixerConfig", "setupGanging", "setupVelloq"];
        for (const offline of [true, false]) {
            const texts = [offline ? "Strip\nAssign" : "Custom\nStrip", "Audio", "Mixer\nConfig", "Ganging", "Velloq"];
            for (let tab = 0; tab < 5; ++tab) {
                rows.push({
                        "tag": (offline ? "offline, " : "online, ") + texts[tab].replace("\n", " "),
                        "offline": offline,
                        "tab": tab,
                        "text": texts[tab],
                        "content": names[tab],
                        "others": names.filter(name => name !== names[tab])
                    });
            }
        }
        return rows;
    }
    function test_tabs(data) {
        const page = setupPage();
        goOnline(!data.offline);
        const tab = findChild(page, "setupTab" + data.tab);
        compare(tab.titleText, data.text);
        showTab(page, data.tab);
        verify(tab.isSelected);
        verify(findChild(page, data.content).visible, data.content);
        for (const other of data.others) {
            // A tab not chosen yet has nothing made.
            const content = findChild(page, other);
            verify(!content || !content.visible, other);
        }
    }

    // A new page makes only the tab in view; each other tab is made when first chosen and kept after (the
    // real window's test above shows each chosen tab alone).
    function test_tabsMadeWhenFirstChosenAndKept() {
        const names = ["setupStripAssign", "setupAudio", "setupMixerConfig", "setupGanging", "setupVelloq"];
        const page = createTemporaryObject(halfPage, testCase);
        verify(page);
        verify(findChild(page, names[SetupPage.CustomStrip]), "the first tab is made with the page");
        for (let tab = 1; tab < names.length; ++tab)
            compare(findChild(page, names[tab]), null, names[tab] + " waits until chosen");
        const made = [];
        for (let tab = 0; tab < names.length; ++tab) {
            page.selectSubPage(tab);
            made.push(findChild(page, names[tab]));
            verify(made[tab], names[tab] + " is made when chosen");
        }
        for (let tab = 0; tab < names.length; ++tab) {
            page.selectSubPage(tab);
            verify(findChild(page, names[tab]) === made[tab], names[tab] + " is the one made before");
        }
    }

    // At 1024 by 708 every derived size is half its design value.
    function test_halfSize_data() {
        return [{
                "tag": "height factor",
                "name": "heightScalingFactor",
                "value": 0.5
            }, {
                "tag": "width factor",
                "name": "widthScalingFactor",
                "value": 0.5
            }, {
                "tag": "panel height",
                "name": "panelHeight",
                "value": 708
            }, {
                "tag": "corner radius",
                "name": "cornerRadius",
                "value": 5
            }, {
                "tag": "horizontal gap",
                "name": "horizontalGap",
                "value": 5
            }, {
                "tag": "vertical gap",
                "name": "verticalGap",
                "value": 5
            }, {
                "tag": "button height",
                "name": "buttonHeight",
                "value": 35
            }, {
                "tag": "button width",
                "name": "buttonWidth",
                "value": 100
            }];
    }
    function test_halfSize(data) {
        const page = createTemporaryObject(halfPage, testCase);
        verify(page);
        compare(page.currentSubPage, SetupPage.CustomStrip, "a new page opens on its first tab");
        compare(page[data.name], data.value);
        page.selectSubPage(SetupPage.MixerConfig);
        const mixer = findChild(page, "setupMixerConfig");
        compare(mixer.buttonHeight, Math.round(1.5 * 35));
        compare(mixer.buttonWidth, 80);
        page.selectSubPage(SetupPage.Audio);
        compare(findChild(page, "setupAudio").buttonWidth, 100);
    }

    function test_audioTabsAreMadeWhenChosen() {
        const page = setupPage();
        showTab(page, SetupPage.Audio);
        const audio = findChild(page, "setupAudio");
        compare(audio.selectedTab, SetupAudio.PAFL);
        tryVerify(() => !!audio.currentScreen);
        const pafl = audio.currentScreen;
        compare(pafl.objectName, "paflSetup");
        const tabs = findChild(audio, "audioTabs");
        click(tabs, tabs.width / 2, tabs.height / 2);
        compare(audio.selectedTab, SetupAudio.SigGen);
        tryVerify(() => audio.currentScreen && audio.currentScreen.objectName === "sigGenSetup");
        compare(findChild(audio, "paflLoader").item, null, "the PAFL screen is gone");
        // Another sub-page and back: the chosen audio tab stays.
        showTab(page, SetupPage.Velloq);
        showTab(page, SetupPage.Audio);
        compare(audio.selectedTab, SetupAudio.SigGen);
        click(tabs, tabs.width - 5, tabs.height / 2);
        tryVerify(() => audio.currentScreen && audio.currentScreen.objectName === "usbSetup");
        audio.selectTab(SetupAudio.PAFL);
        tryVerify(() => audio.currentScreen && audio.currentScreen.objectName === "paflSetup");
        verify(audio.currentScreen !== pafl, "made afresh");
    }

    // Each switch shows its setting and stores a change at once.
    function test_preferenceSwitches_data() {
        return ["lockBankScrolling", "followDeskLayers", "followSelectMix", "followSelectChannel", "displayMixName", "offlineMetering", "doubleClickMenu", "ioPatchButton"].map(name => ({
                        "tag": name,
                        "name": name
                    }));
    }
    function test_preferenceSwitches(data) {
        const page = setupPage();
        showTab(page, SetupPage.Velloq);
        const setting = PersistentLocalSettings[data.name];
        const before = setting.value;
        try {
            const cycle = findChild(page, data.name + "Switch");
            compare(cycle.selectedIndex, before ? 1 : 0);
            click(cycle);
            compare(!!setting.value, !before);
            compare(cycle.selectedIndex, before ? 0 : 1);
        } finally {
            setting.value = before;
        }
    }

    // Every two-way switch of the preferences has its two texts under it apart, however long they are: a
    // walk over each switch shown, which must include the menu switch with the longest pair.
    function test_switchTextsApart() {
        const page = setupPage();
        showTab(page, SetupPage.Velloq);
        const entries = [];
        const walk = item => {
            if (item.visible && item.leftText !== undefined && item.rightText !== undefined && item.setting !== undefined)
                entries.push(item);
            for (const child of Array.from(item.children))
                walk(child);
        };
        tryVerify(() => {
                entries.length = 0;
                walk(page);
                return entries.some(entry => entry.objectName === "doubleClickMenu");
            }, 5000, "the switches are shown");
        const overlaps = [];
        for (const entry of entries) {
            const texts = Array.from(entry.children);
            const left = texts.find(child => child.text === entry.leftText && child.font !== undefined);
            const right = texts.find(child => child.text === entry.rightText && child.font !== undefined);
            verify(left && right, entry.objectName + " shows its two texts");
            const leftEnd = left.mapToItem(page, left.width, 0).x;
            const rightStart = right.mapToItem(page, 0, 0).x;
            if (leftEnd >= rightStart)
                overlaps.push(entry.objectName + ": \"" + entry.leftText + "\" ends at " + leftEnd + ", \"" + entry.rightText + "\" starts at " + rightStart);
        }
        compare(overlaps, [], "no switch's texts run into each other");
    }

    // Each case: the stored width, the row the list opens on, the row chosen and the width stored.
    function test_bankWidth_data() {
        return [{
                "tag": "a stored 10 opens on no row",
                "stored": 10,
                "cached": 3,
                "row": 2,
                "result": 16
            }, {
                "tag": "a stored 12 opens on its row",
                "stored": 12,
                "cached": 1,
                "row": 0,
                "result": 8
            }];
    }
    function test_bankWidth(data) {
        const page = setupPage();
        showTab(page, SetupPage.Velloq);
        const setting = PersistentLocalSettings.numberOfChannelsInTray;
        const before = setting.value;
        try {
            setting.value = data.stored;
            click(findChild(page, "bankWidthButton"));
            const popup = openPopup("bankWidthPopup");
            compare(popup.popupTitle, "Channels in Bank");
            compare(popup.cachedIndex, data.cached);
            compare(popup.routingModel.count, 3);
            popup.cachedIndex = data.row;
            popup.confirm();
            compare(setting.value, data.result);
        } finally {
            setting.value = before;
        }
    }

    PopupEscapeWalker {
        id: escapeWalker
        test: testCase
        window: testCase.window
    }
    // Escape leaves each list popup of the setup page as its close tab does, applying nothing, each name
    // dialog as a press beside it does, and answers each question as its No does.
    function test_escapeClosesPopups_data() {
        // What each case finds before it opens its popup, to find again after Escape.
        let kept = null;
        return [{
                "tag": "Channels in Bank",
                "name": "bankWidthPopup",
                "online": false,
                "open": () => {
                    const page = setupPage();
                    showTab(page, SetupPage.Velloq);
                    click(findChild(page, "bankWidthButton"));
                }
            }, {
                "tag": "Input to PAFL Source",
                "name": "paflSourcePopup",
                "online": false,
                "open": () => click(findChild(audioScreen(SetupAudio.PAFL, "paflSetup"), "paflSourceButton"))
            }, {
                "tag": "USB Sample Rate",
                "name": "sampleRatePopup",
                "online": false,
                "open": () => click(findChild(audioScreen(SetupAudio.DigitalIO, "usbSetup"), "sampleRateButton"))
            }, {
                "tag": "Copy Desk Layer",
                "name": "copyDeskLayerPopup",
                "online": true,
                "open": () => click(findChild(stripAssign(), "copyDeskLayerButton"))
            }, {
                "tag": "Clear current layer?",
                "name": "clearLayerDialog",
                "online": false,
                "open": () => {
                    const screen = stripAssign();
                    kept = snapshot(screen);
                    fillLayout(screen, 3);
                    click(findChild(screen, "clearButton"));
                },
                "unchanged": () => stripAssign().currentLayerChannels.count === 3,
                "tidy": () => restore(stripAssign(), kept)
            }, {
                "tag": "Enter Custom Strip name:",
                "name": "renameStripDialog",
                "online": true,
                "open": () => {
                    const screen = stripAssign();
                    kept = ConnectionInterface.layerManager.customStripTypeList.get(screen.currentLayerIndex).buttonText;
                    click(findChild(screen, "renameButton"));
                },
                "unchanged": () => ConnectionInterface.layerManager.customStripTypeList.get(stripAssign().currentLayerIndex).buttonText === kept
            }, {
                "tag": "Change offline KX+ Model",
                "name": "offlineModelDialog",
                "online": false,
                "open": () => {
                    const page = setupPage();
                    showTab(page, SetupPage.Velloq);
                    const settings = ConnectionInterface.menu.editorSettings;
                    kept = settings.offlineBoxIdMenuModel.currentIndex;
                    findChild(page, "offlineModelPicker").pick(kept === 0 ? 1 : 0);
                    click(findChild(findChild(page, "offlineModelApplyCancel"), "applyButton"));
                },
                "unchanged": () => ConnectionInterface.menu.editorSettings.changeIsPendingOfflineBoxId,
                "tidy": () => click(findChild(findChild(setupPage(), "offlineModelApplyCancel"), "cancelButton"))
            }, {
                "tag": "Mixer Config",
                "name": "busConfigDialog",
                "online": false,
                "open": () => {
                    const bus = busConfig(setupPage());
                    kept = bus.mixerConfigDriver.value;
                    bus.setGroupCount(kept === 5 ? 7 : 5);
                    click(findChild(bus.applyCancel, "applyButton"));
                },
                "unchanged": () => mixerConfig.mixerConfigDriver.value === kept,
                "tidy": () => click(findChild(busConfig(setupPage()).applyCancel, "cancelButton"))
            }, {
                "tag": "Unsaved Changes",
                "name": "unsavedGangDialog",
                "online": false,
                "open": () => {
                    const page = setupPage();
                    showTab(page, SetupPage.Ganging);
                    gangs.gangIndex = 0;
                    gangs.setGangSetting(0, !gangs.gangSettingsModel.items.get(0).value);
                    findChild(page, "setupGanging").selectTab(2);
                },
                "unchanged": () => gangs.gangIndex === 0 && gangs.isDirty
            }];
    }
    function test_escapeClosesPopups(data) {
        goOnline(data.online);
        try {
            escapeWalker.check(data.name, data.open, data.unchanged);
        } finally {
            if (data.tidy)
                data.tidy();
        }
    }

    function test_offlineModelAsksFirst() {
        const page = setupPage();
        showTab(page, SetupPage.Velloq);
        const settings = ConnectionInterface.menu.editorSettings;
        const model = findChild(page, "offlineModel");
        verify(model.visible);
        const picker = findChild(page, "offlineModelPicker");
        const before = settings.offlineBoxIdMenuModel.currentIndex;
        const other = before === 0 ? 1 : 0;
        picker.pick(other);
        verify(settings.changeIsPendingOfflineBoxId);
        click(findChild(findChild(page, "offlineModelApplyCancel"), "applyButton"));
        const dialog = openPopup("offlineModelDialog");
        compare(dialog.line1Text, "Change offline KX+ Model");
        compare(dialog.line2Text, "Patching will be lost for sockets that don't exist on the selected model.Continue?");
        answer(dialog, false);
        verify(settings.changeIsPendingOfflineBoxId, "refused: still pending");
        click(findChild(findChild(page, "offlineModelApplyCancel"), "cancelButton"));
        verify(!settings.changeIsPendingOfflineBoxId);
        compare(settings.offlineBoxIdMenuModel.currentIndex, before);
        goOnline(true);
        verify(!model.visible, "hidden online");
    }

    function busConfig(page) {
        showTab(page, SetupPage.MixerConfig);
        const mixer = findChild(page, "setupMixerConfig");
        mixer.selectTab(SetupMixerConfig.BusConfig);
        const bus = findChild(mixer, "busConfig");
        verify(bus.visible);
        return bus;
    }
    // Each case: the control moved, its value, and the counts of auxes and groups.
    function test_busCounts_data() {
        return [{
                "tag": "4 auxes make 8 groups",
                "control": "auxCountControlRange",
                "value": 4,
                "auxes": 4,
                "groups": 8
            }, {
                "tag": "12 auxes make no groups",
                "control": "auxCountControlRange",
                "value": 12,
                "auxes": 12,
                "groups": 0
            }, {
                "tag": "3 groups make 9 auxes",
                "control": "groupCountControlRange",
                "value": 3,
                "auxes": 9,
                "groups": 3
            }];
    }
    function test_busCounts(data) {
        const bus = busConfig(setupPage());
        findChild(bus, data.control).setDriverValue(data.value);
        compare(bus.auxCount, data.auxes);
        compare(bus.groupCount, data.groups);
        compare(findChild(bus, "auxCountControlRange").text, String(data.auxes));
        compare(findChild(bus, "groupCountControlRange").text, String(data.groups));
        compare(bus.applyCancel.en, data.groups !== bus.mixerConfigDriver.value);
    }

    function test_aConsoleChangeDiscardsTheLocalCounts() {
        const bus = busConfig(setupPage());
        bus.setAuxCount(10);
        compare(bus.groupCount, 2);
        MixerFeed.setMixCounts(6, 6);
        tryCompare(bus, "groupCount", 6);
        compare(bus.auxCount, 6);
        verify(!bus.applyCancel.en);
    }

    function test_busApplySendsOnlyAfterConfirmation() {
        const bus = busConfig(setupPage());
        const driver = bus.mixerConfigDriver;
        const before = driver.value;
        bus.setGroupCount(before === 5 ? 7 : 5);
        const wanted = bus.groupCount;
        click(findChild(bus.applyCancel, "applyButton"));
        let dialog = openPopup("busConfigDialog");
        compare(dialog.line1Text, "Mixer Config");
        compare(dialog.line2Text, "The mix configuration will be changed.\nAre you sure you want to proceed?");
        answer(dialog, false);
        compare(driver.value, before, "refused: nothing written");
        compare(bus.groupCount, wanted, "refused: the local counts stay");
        verify(bus.applyCancel.en);
        click(findChild(bus.applyCancel, "applyButton"));
        dialog = openPopup("busConfigDialog");
        answer(dialog, true);
        compare(driver.value, wanted);
        TestConsole.runTicks();
        tryVerify(() => TestConsole.mirrorValueOf(destMixerConfig, paramGroupCount, 0) === wanted, 5000, "the group count in the mirror");
    }

    // Each case: the grid and its column count.
    function test_stereoGrids_data() {
        return [{
                "tag": "inputs",
                "tab": SetupMixerConfig.InputStereo,
                "name": "inputStereoConfig",
                "columns": 8,
                "diff": "ipStConfigDiff"
            }, {
                "tag": "mixes",
                "tab": SetupMixerConfig.MixStereo,
                "name": "mixStereoConfig",
                "columns": 6,
                "diff": "mixStConfigDiff"
            }];
    }
    function test_stereoGrids(data) {
        const page = setupPage();
        showTab(page, SetupPage.MixerConfig);
        const mixer = findChild(page, "setupMixerConfig");
        mixer.selectTab(data.tab);
        const grid = findChild(mixer, data.name);
        verify(grid.visible);
        compare(findChild(grid, "stereoGrid").columns, data.columns);
        const items = grid.model;
        let enabledRow = -1;
        let disabledRow = -1;
        for (let row = 0; row < items.count; ++row) {
            if (items.get(row).type === -1 && disabledRow < 0)
                disabledRow = row;
            if (items.get(row).type !== -1 && enabledRow < 0)
                enabledRow = row;
        }
        verify(enabledRow >= 0);
        const button = findChild(grid, "stereoButton" + enabledRow);
        const wasStereo = !!items.get(enabledRow).value;
        compare(button.text, wasStereo ? "Stereo" : "Mono");
        verify(!grid.applyCancel.en);
        click(button);
        compare(!!items.get(enabledRow).value, !wasStereo);
        compare(button.text, wasStereo ? "Mono" : "Stereo");
        verify(mixerConfig[data.diff]);
        verify(grid.applyCancel.en);
        click(findChild(grid.applyCancel, "cancelButton"));
        compare(!!items.get(enabledRow).value, wasStereo);
        verify(!grid.applyCancel.en);
        if (disabledRow >= 0) {
            const disabled = findChild(grid, "stereoButton" + disabledRow);
            verify(!disabled.enabled);
            compare(disabled.opacity, 0.5);
        }
    }

    function audioScreen(tab, name) {
        const page = setupPage();
        showTab(page, SetupPage.Audio);
        const audio = findChild(page, "setupAudio");
        audio.selectTab(tab);
        let screen = null;
        tryVerify(() => (screen = audio.currentScreen) && screen.objectName === name);
        return screen;
    }

    // Latched means the external input is heard: the button shows the mute driver's 0 and a press flips it.
    function test_extInToPaflFollowsItsMute() {
        const screen = audioScreen(SetupAudio.PAFL, "paflSetup");
        const mute = ConnectionInterface.setupDriverModels.pafl.extInMuteDriver;
        const before = mute.value;
        try {
            mute.value = 0;
            const button = findChild(screen, "extInToPaflButton");
            verify(button.on);
            click(button);
            compare(mute.value, 1);
            verify(!button.on);
            click(button);
            compare(mute.value, 0);
            verify(button.on);
        } finally {
            mute.value = before;
        }
    }

    // A release on a destination routes the generator into that mix, and out again on the next.
    function test_sigGenDestinations() {
        const screen = audioScreen(SetupAudio.SigGen, "sigGenSetup");
        const main = ConnectionInterface.channelManager.mainLRChannel;
        verify(main);
        const driver = main.sigGenInDriver;
        verify(driver, "the main mix takes the generator");
        const before = driver.value;
        try {
            driver.value = 0;
            const button = findChild(screen, "mainDestination");
            verify(!button.isOn);
            click(button);
            compare(driver.value, 1);
            verify(button.isOn);
            click(button);
            compare(driver.value, 0);
            verify(!button.isOn);
        } finally {
            driver.value = before;
        }
    }

    // Each case: the signal type and whether "Freq" shows.
    function test_signalTypes_data() {
        return [0, 1, 2, 3].map(type => ({
                        "tag": "type " + type,
                        "type": type,
                        "freq": type === 0 || type === 3
                    }));
    }
    function test_signalTypes(data) {
        const page = setupPage();
        showTab(page, SetupPage.Audio);
        const audio = findChild(page, "setupAudio");
        audio.selectTab(SetupAudio.SigGen);
        let screen = null;
        tryVerify(() => (screen = audio.currentScreen) && screen.objectName === "sigGenSetup");
        const sigGen = ConnectionInterface.setupDriverModels.sigGen;
        click(findChild(screen, "signalTile" + data.type));
        compare(sigGen.signalTypeDriver.value, data.type);
        compare(sigGen.signalTypeMenuModel.currentIndex, data.type);
        compare(findChild(screen, "freqControl").visible, data.freq);
        // The tile of the current type writes the same index again.
        sigGen.signalTypeDriver.value = (data.type + 1) % 4;
        sigGen.signalTypeDriver.value = data.type;
        click(findChild(screen, "signalTile" + data.type));
        compare(sigGen.signalTypeDriver.value, data.type);
    }

    function test_usbApplyFollowsTheCache() {
        const page = setupPage();
        showTab(page, SetupPage.Audio);
        const audio = findChild(page, "setupAudio");
        audio.selectTab(SetupAudio.DigitalIO);
        let screen = null;
        tryVerify(() => (screen = audio.currentScreen) && screen.objectName === "usbSetup");
        const usb = ConnectionInterface.usbConfigManager;
        const apply = findChild(screen, "applyButton");
        const cancel = findChild(screen, "cancelButton");
        verify(!usb.cacheModified);
        verify(!apply.enabled);
        verify(!cancel.enabled);
        compare(apply.opacity, 0.5);
        click(findChild(screen, "sampleRateButton"));
        const popup = openPopup("sampleRatePopup");
        compare(popup.popupTitle, "USB Sample Rate");
        const row = usb.sampleRateModel.currentIndex === 0 ? 1 : 0;
        popup.selected(undefined, row);
        tryVerify(() => popups().length === 0, 5000, "the list closes on a choice");
        verify(usb.cacheModified);
        verify(apply.enabled);
        verify(cancel.enabled);
        compare(screen.rememberedRow, row);
        click(cancel);
        verify(!usb.cacheModified);
        verify(!apply.enabled);
    }

    function test_unappliedGangChangesAsk() {
        const page = setupPage();
        showTab(page, SetupPage.Ganging);
        const ganging = findChild(page, "setupGanging");
        gangs.gangIndex = 0;
        compare(ganging.selectedTab, 0);
        gangs.setGangSetting(0, !gangs.gangSettingsModel.items.get(0).value);
        verify(gangs.isDirty);
        verify(findChild(ganging, "gangApply").enabled);
        ganging.selectTab(2);
        compare(ganging.selectedTab, 0, "the tab stays until the answer");
        let dialog = openPopup("unsavedGangDialog");
        compare(dialog.line1Text, "Unsaved Changes");
        compare(dialog.line2Text, "Settings for this gang have not been applied\nContinue?");
        answer(dialog, false);
        compare(gangs.gangIndex, 0);
        compare(ganging.selectedTab, 0);
        verify(gangs.isDirty);
        ganging.selectTab(2);
        dialog = openPopup("unsavedGangDialog");
        answer(dialog, true);
        compare(gangs.gangIndex, 2);
        compare(ganging.selectedTab, 2);
        verify(!gangs.isDirty);
        // Without changes the switch is immediate.
        tryVerify(() => popups().length === 0, 5000, "the dialog has gone: " + popups().map(popup => popup.object ? popup.object.objectName : String(popup)).join(", "));
        ganging.selectTab(5);
        compare(gangs.gangIndex, 5);
        compare(popups().length, 0, "no question");
    }

    function stripAssign() {
        const page = setupPage();
        showTab(page, SetupPage.CustomStrip);
        return findChild(page, "setupStripAssign");
    }
    // The layout's channels, to put back after a case that changes them.
    function snapshot(screen) {
        const list = screen.currentLayerChannels;
        const saved = [];
        for (let i = 0; i < list.count; ++i)
            saved.push(list.get(i));
        return saved;
    }
    function restore(screen, saved) {
        const layers = ConnectionInterface.layerManager;
        layers.clearLayer(screen.currentLayerIndex, screen.isCustomStrip);
        for (let i = 0; i < saved.length; ++i)
            layers.insertChannelIntoLayer(screen.currentLayerIndex, i, saved[i], screen.isCustomStrip);
    }

    // Each case: the session, the families and action buttons shown, and the layout buttons' list.
    function test_stripAssignButtons_data() {
        return [{
                "tag": "offline: the desk layers",
                "offline": true,
                "families": 5,
                "custom": false
            }, {
                "tag": "online: the custom strips",
                "offline": false,
                "families": 7,
                "custom": true
            }];
    }
    function test_stripAssignButtons(data) {
        goOnline(!data.offline);
        const screen = stripAssign();
        compare(screen.isCustomStrip, data.custom);
        let shown = 0;
        for (let family = 0; family < 7; ++family) {
            if (findChild(screen, "family" + family).parent.visible)
                ++shown;
        }
        compare(shown, data.families);
        compare(findChild(screen, "copyDeskLayerButton").visible, data.custom);
        compare(findChild(screen, "renameButton").visible, data.custom);
        verify(findChild(screen, "clearButton").visible);
        const layers = ConnectionInterface.layerManager;
        const list = data.custom ? layers.customStripTypeList : layers.layerStripTypeList;
        for (let i = 0; i < 6; ++i)
            compare(findChild(screen, "layout" + i).text, list.get(i).buttonText);
    }

    function test_aClickAddsUntilTheLayoutIsFull() {
        const screen = stripAssign();
        const layers = ConnectionInterface.layerManager;
        const saved = snapshot(screen);
        try {
            const source = findChild(screen, "stripSource" + ConnectionInterface.channelManager.configuredInputChannels.get(1).channelIndex);
            const before = screen.currentLayerChannels.count;
            click(source);
            compare(screen.currentLayerChannels.count, before + 1);
            compare(screen.currentLayerChannels.get(before), source.channel);
            // Filled up: a click adds nothing, and a press on a source tints the row.
            for (let guard = 0; guard < 1000 && !layers.layerIsFull(screen.currentLayerIndex, screen.isCustomStrip); ++guard)
                layers.insertChannelIntoLayer(screen.currentLayerIndex, screen.currentLayerChannels.count, source.channel, screen.isCustomStrip);
            verify(layers.layerIsFull(screen.currentLayerIndex, screen.isCustomStrip));
            const full = screen.currentLayerChannels.count;
            click(source);
            compare(screen.currentLayerChannels.count, full);
            const refusal = findChild(screen, "layoutRefusal");
            mousePress(source, source.width / 2, source.height / 2);
            verify(refusal.visible);
            compare(String(refusal.color), "#80aa0000");
            mouseRelease(source, source.width / 2, source.height / 2);
            verify(!refusal.visible);
            compare(screen.currentLayerChannels.count, full);
        } finally {
            restore(screen, saved);
        }
    }

    // The current layout holding the first n inputs.
    function fillLayout(screen, n) {
        const layers = ConnectionInterface.layerManager;
        const inputs = ConnectionInterface.channelManager.configuredInputChannels;
        layers.clearLayer(screen.currentLayerIndex, screen.isCustomStrip);
        for (let i = 0; i < n; ++i)
            layers.insertChannelIntoLayer(screen.currentLayerIndex, i, inputs.get(i % inputs.count), screen.isCustomStrip);
        compare(screen.currentLayerChannels.count, n);
    }
    // Whether layout strip i lies wholly inside the row's view.
    function stripShown(row, screen, i) {
        const item = row.itemAtIndex(i);
        return !!item && item.x >= row.contentX - 0.5 && item.x + screen.stripWidth <= row.contentX + row.width + 0.5;
    }
    // A press on the source strip, a drag in steps to (x, y) of the window, and the release there once the
    // drop area under it (the one named, or none) has heard of the drag, which reaches it a frame later.
    function dragTo(source, x, y, target) {
        const from = source.mapToItem(window.contentItem, source.width / 2, source.height / 2);
        mousePress(window.contentItem, from.x, from.y);
        for (let step = 1; step <= 12; ++step)
            mouseMove(window.contentItem, from.x + (x - from.x) * step / 12, from.y + (y - from.y) * step / 12, -1, Qt.LeftButton);
        wait(0);
        tryVerify(() => source.Drag.target === target, 5000, "the drag reaches " + (target ? target.objectName : "no drop area"));
        mouseRelease(window.contentItem, x, y);
    }
    // The scroll bar's thumb dragged by dx, in steps, from its middle.
    function dragThumb(thumb, dx) {
        const from = thumb.mapToItem(window.contentItem, thumb.width / 2, thumb.height / 2);
        mousePress(window.contentItem, from.x, from.y);
        for (let step = 1; step <= 10; ++step)
            mouseMove(window.contentItem, from.x + dx * step / 10, from.y, -1, Qt.LeftButton);
        mouseRelease(window.contentItem, from.x + dx, from.y);
    }

    // The first visit of a fresh session: the layout row opens at its first strip, and its scroll bar
    // reaches every strip the layer holds, the last at its end and the first back at its start; so it does
    // after the strips have shrunk with the window while the row was scrolled along.
    function test_theLayoutOpensAtItsFirstStrip() {
        let screen = stripAssign();
        const saved = snapshot(screen);
        try {
            fillLayout(screen, 20);
            ConnectionInterface.menu.selectedPage = MenuManager.Processing;
            findChild(window.contentItem, "setupPageLoader").active = false;
            screen = stripAssign();
            compare(screen.currentLayerIndex, 0);
            const row = findChild(screen, "stripLayoutRow");
            tryVerify(() => row.count === 20 && !isPolishScheduled(row), 5000, "the row has its strips");
            compare(row.indexAt(row.contentX + 1, row.height / 2), 0, "the first strip at the row's start");
            compare(row.contentX, row.originX);
            verify(stripShown(row, screen, 0));
            verify(stripShown(row, screen, 11));
            const thumb = findChild(screen, "layoutScrollThumb");
            const track = findChild(screen, "layoutScrollTrack");
            compare(thumb.x, 0);
            dragThumb(thumb, track.width);
            verify(stripShown(row, screen, 19), "the last strip at the scroll bar's end");
            dragThumb(thumb, -track.width);
            verify(stripShown(row, screen, 0), "the first strip at the scroll bar's start");
            // Scrolled along, the window made smaller: the strips shrink, and the scroll bar still
            // reaches both ends.
            row.positionViewAtIndex(8, ListView.Beginning);
            window.width = 1600;
            tryVerify(() => !isPolishScheduled(row) && screen.width < 1600, 5000);
            dragThumb(thumb, -track.width);
            verify(stripShown(row, screen, 0), "the first strip at the scroll bar's start");
            dragThumb(thumb, track.width);
            verify(stripShown(row, screen, 19), "the last strip at the scroll bar's end");
        } finally {
            window.width = 2048;
            restore(screen, saved);
        }
    }

    // The layout row turns a strip for each whole notch of a wheel (120 eighths of a degree, a fine wheel's
    // small steps added up) and for each strip's width of a touch-pad's pixels, towards the end when turned
    // down, and a turn the other way starts afresh; it always starts at a strip and the scroll bar's thumb
    // follows. It turns from strip 8, where a drop puts it, and from between two strips; it stops at either
    // end.
    function test_theWheelTurnsTheLayout_data() {
        return [{
                "tag": "whole notches",
                "angle": 120
            }, {
                "tag": "thirds of a notch",
                "angle": 40
            }, {
                "tag": "eighths of a notch",
                "angle": 15
            }, {
                "tag": "a touch-pad's pixels",
                "pixels": 10
            }];
    }
    function test_theWheelTurnsTheLayout(data) {
        const screen = stripAssign();
        const saved = snapshot(screen);
        try {
            fillLayout(screen, 30);
            const row = findChild(screen, "stripLayoutRow");
            tryVerify(() => row.count === 30 && !isPolishScheduled(row), 5000, "the row has its strips");
            row.positionViewAtIndex(8, ListView.Beginning);
            const thumb = findChild(screen, "layoutScrollThumb");
            // What turns the row a strip, and what one event turns.
            const strip = data.pixels ? screen.stripWidth + screen.gridSpacing : 120;
            const step = data.pixels || data.angle;
            // The strip the row starts at, -1 between strips.
            const startsAt = () => {
                for (let i = 0; i < row.count; ++i) {
                    const item = row.itemAtIndex(i);
                    if (item && Math.abs(item.x - row.contentX) < 0.5)
                        return i;
                }
                return -1;
            };
            // One event down (towards the end) or up; a touch-pad's also carries a whole notch's angle,
            // which its pixels stand for.
            const turn = down => {
                const sign = down ? -1 : 1;
                if (data.pixels)
                    verify(WheelFeed.pixels(row, row.width / 2, row.height / 2, sign * data.pixels, sign * 120), "the row takes the turn");
                else
                    mouseWheel(row, row.width / 2, row.height / 2, 0, sign * data.angle);
            };
            compare(startsAt(), 8);
            const thumbX = thumb.x;
            const down = Math.ceil(2 * strip / step);
            for (let k = 1; k <= down; ++k) {
                turn(true);
                compare(startsAt(), 8 + Math.trunc(k * step / strip), k + " turns down");
            }
            verify(thumb.x > thumbX, "the thumb follows the row");
            const up = Math.ceil(4 * strip / step);
            for (let k = 1; k <= up; ++k) {
                turn(false);
                compare(startsAt(), 10 - Math.trunc(k * step / strip), k + " turns up");
            }
            // Left between two strips, as the scroll bar's thumb can leave it (the view finds no strip at
            // its start there): a strip's worth of turns down starts it at the strip after the one shown.
            row.contentX = row.itemAtIndex(8).x - screen.gridSpacing / 2;
            compare(startsAt(), -1, "between strips 7 and 8");
            for (let k = 0; k < Math.ceil(strip / step); ++k)
                turn(true);
            compare(startsAt(), 9, "a strip down from strip 8, not from the row's start");
            if (data.angle !== 120)
                return;
            for (let notch = 0; notch < 30; ++notch)
                turn(true);
            verify(stripShown(row, screen, 29), "the last strip at the row's end");
            compare(row.contentX, row.originX + row.contentWidth - row.width, "and not past it");
            turn(false);
            verify(!stripShown(row, screen, 29), "turned up, the row goes back a strip");
            for (let notch = 0; notch < 30; ++notch)
                turn(false);
            compare(row.contentX, row.originX, "the first strip at the row's start, and not before it");
        } finally {
            restore(screen, saved);
        }
    }

    // Each case: how a source strip goes to a layout of 20 strips (12 shown), whether the layout is full,
    // where the strip goes and whether the row must scroll to show it. A click adds at the end and shows the
    // last strip; on a row scrolled to its fourth strip, a drop on position 3 adds there, in view, and a
    // drop on the end position adds after the rightmost index (3 + 12) and scrolls to it; a full layout
    // takes nothing and stays where it is.
    function test_aSourceStripScrollsTheLayout_data() {
        return [{
                "tag": "click",
                "drop": "",
                "full": false,
                "at": 20,
                "scrolls": true
            }, {
                "tag": "drop on position 3",
                "drop": "position",
                "full": false,
                "at": 3,
                "scrolls": false
            }, {
                "tag": "drop on the end position",
                "drop": "end",
                "full": false,
                "at": 16,
                "scrolls": true
            }, {
                "tag": "click, full layout",
                "drop": "",
                "full": true
            }, {
                "tag": "drop on position 3, full layout",
                "drop": "position",
                "full": true
            }, {
                "tag": "drop on the end position, full layout",
                "drop": "end",
                "full": true
            }];
    }
    function test_aSourceStripScrollsTheLayout(data) {
        const screen = stripAssign();
        const layers = ConnectionInterface.layerManager;
        const saved = snapshot(screen);
        try {
            fillLayout(screen, 20);
            if (data.full) {
                const inputs = ConnectionInterface.channelManager.configuredInputChannels;
                for (let guard = 0; guard < 1000 && !layers.layerIsFull(screen.currentLayerIndex, screen.isCustomStrip); ++guard)
                    layers.insertChannelIntoLayer(screen.currentLayerIndex, screen.currentLayerChannels.count, inputs.get(0), screen.isCustomStrip);
            }
            const count = screen.currentLayerChannels.count;
            const row = findChild(screen, "stripLayoutRow");
            tryVerify(() => row.count === count && !isPolishScheduled(row), 5000, "the row has its strips");
            row.positionViewAtBeginning();
            if (data.drop !== "")
                row.positionViewAtIndex(3, ListView.Beginning);
            compare(row.indexAt(row.contentX + 1, row.height / 2), data.drop !== "" ? 3 : 0);
            const contentX = row.contentX;
            const source = findChild(screen, "stripSource" + ConnectionInterface.channelManager.configuredInputChannels.get(5).channelIndex);
            if (data.drop === "position") {
                const target = row.mapToItem(window.contentItem, screen.stripWidth / 4, row.height / 2);
                dragTo(source, target.x, target.y, data.full ? null : findChild(row.itemAtIndex(3), "dropPosition3"));
            } else if (data.drop === "end") {
                const target = row.mapToItem(window.contentItem, row.width - screen.stripWidth / 4, row.height / 2);
                const end = Array.from(row.parent.children).find(child => child.objectName === "dropPosition16");
                verify(end, "the end position takes index 16");
                dragTo(source, target.x, target.y, data.full ? null : end);
            } else {
                click(source);
            }
            if (data.full) {
                compare(screen.currentLayerChannels.count, count, "a full layout takes nothing");
                compare(row.contentX, contentX, "and does not scroll");
                return;
            }
            compare(screen.currentLayerChannels.count, count + 1);
            compare(screen.currentLayerChannels.get(data.at), source.channel);
            verify(stripShown(row, screen, data.at), "the added strip is shown");
            compare(row.contentX !== contentX, data.scrolls, "the row scrolled");
        } finally {
            restore(screen, saved);
        }
    }

    // A drop that scrolls the row, the layout cleared at once, then the session changes (the row takes
    // the custom strips): nothing the row was still making for the old list is asked of the new one.
    function test_aScrolledLayoutClearedThenTheSessionChanges() {
        const screen = stripAssign();
        const layers = ConnectionInterface.layerManager;
        const saved = snapshot(screen);
        try {
            fillLayout(screen, 20);
            const row = findChild(screen, "stripLayoutRow");
            tryVerify(() => row.count === 20 && !isPolishScheduled(row), 5000, "the row has its strips");
            row.positionViewAtIndex(3, ListView.Beginning);
            const source = findChild(screen, "stripSource" + ConnectionInterface.channelManager.configuredInputChannels.get(5).channelIndex);
            const target = row.mapToItem(window.contentItem, row.width - screen.stripWidth / 4, row.height / 2);
            dragTo(source, target.x, target.y, Array.from(row.parent.children).find(child => child.objectName === "dropPosition16"));
            compare(screen.currentLayerChannels.count, 21);
            layers.clearLayer(screen.currentLayerIndex, screen.isCustomStrip);
            goOnline(true);
            compare(screen.isCustomStrip, true);
        } finally {
            goOnline(false);
            restore(screen, saved);
        }
    }

    // The session changes (the layouts become the custom strips) while a layout button is still being
    // made: that button is dropped with the list it stood for, and the layouts end with exactly the buttons
    // of the custom strips, each announced once, none of the desk layers', and no warning.
    function test_theLayoutsChangeWhileAButtonIsMade() {
        tryVerify(() => TestConsole.incubating(window.contentItem) === 0, 20000, "the window has made its content");
        const loader = createTemporaryObject(stripAssignInTurns, testCase);
        verify(loader);
        loader.active = true;
        // The engine makes one piece at a time, and the loop does not run meanwhile: nothing else makes
        // anything until the session has changed.
        let rows = null;
        let steps = 0;
        for (; steps < 100000 && TestConsole.incubateStep(loader) > 0; ++steps) {
            rows = loader.children.length > 0 ? findChild(loader.children[0], "layoutRows") : null;
            if (rows && rows.itemAt(0))
                break;
        }
        verify(rows && rows.itemAt(0), "a layout button taking its place after " + steps + " steps");
        verify(!findChild(rows.itemAt(0), "layout0"), "the button is still being made");
        const announced = [];
        rows.itemAdded.connect((index, item) => announced.push(item));
        goOnline(true);
        tryCompare(loader, "status", Loader.Ready, 10000);
        tryVerify(() => TestConsole.incubating(loader) === 0, 10000);
        wait(0);
        const custom = ConnectionInterface.layerManager.customStripTypeList;
        compare(rows.count, custom.count);
        for (let i = 0; i < custom.count; ++i) {
            const button = findChild(rows.itemAt(i), "layout" + i);
            verify(button, "layout button " + i);
            compare(button.text, custom.get(i).buttonText);
        }
        verify(announced.every(item => item !== null), "no button announced that is not there");
        compare(new Set(announced).size, announced.length, "no button announced twice");
    }

    function test_anEmptyCustomStripNameIsTheDefault() {
        goOnline(true);
        const screen = stripAssign();
        const layers = ConnectionInterface.layerManager;
        const type = layers.customStripTypeList.get(2);
        const before = type.buttonText;
        try {
            click(findChild(screen, "layout2"));
            compare(screen.currentLayerIndex, 2);
            click(findChild(screen, "renameButton"));
            const dialog = openPopup("renameStripDialog");
            compare(dialog.dialogText, "Enter Custom Strip name:");
            compare(dialog.maximumLength, 8);
            dialog.text = "";
            dialog.accept();
            tryCompare(type, "buttonText", "Custom 3");
            tryVerify(() => popups().length === 0, 5000, "the dialog closes");
        } finally {
            layers.renameCustomStrip(2, before);
            screen.currentLayerIndex = 0;
        }
    }

    // Each case: the sub-page, its screen, the area pressed and the right withdrawn.
    function test_userRights_data() {
        const rights = QtUserPermissionManager;
        return [{
                "tag": "input stereo",
                "subPage": SetupPage.MixerConfig,
                "prepare": page => findChild(page, "setupMixerConfig").selectTab(SetupMixerConfig.InputStereo),
                "area": "inputStereoBlocker",
                "right": rights.USER_PERMISSION_MIXER_CONFIG_INPUT_STEREOS
            }, {
                "tag": "mix stereo",
                "subPage": SetupPage.MixerConfig,
                "prepare": page => findChild(page, "setupMixerConfig").selectTab(SetupMixerConfig.MixStereo),
                "area": "mixStereoBlocker",
                "right": rights.USER_PERMISSION_MIXER_CONFIG_MIX_STEREOS
            }, {
                "tag": "bus config",
                "subPage": SetupPage.MixerConfig,
                "prepare": page => findChild(page, "setupMixerConfig").selectTab(SetupMixerConfig.BusConfig),
                "area": "busConfigBlocker",
                "right": rights.USER_PERMISSION_MIXER_CONFIG_BUS_CONFIG
            }, {
                "tag": "PAFL",
                "subPage": SetupPage.Audio,
                "prepare": page => findChild(page, "setupAudio").selectTab(SetupAudio.PAFL),
                "area": "paflBlocker",
                "right": rights.USER_PERMISSION_AUDIO_PAFL_TB
            }, {
                "tag": "signal generator",
                "subPage": SetupPage.Audio,
                "prepare": page => findChild(page, "setupAudio").selectTab(SetupAudio.SigGen),
                "area": "sigGenBlocker",
                "right": rights.USER_PERMISSION_AUDIO_SIGGEN
            }, {
                "tag": "USB sample rate",
                "subPage": SetupPage.Audio,
                "prepare": page => findChild(page, "setupAudio").selectTab(SetupAudio.DigitalIO),
                "area": "usbBlocker",
                "right": rights.USER_PERMISSION_USB_SETUP
            }, {
                "tag": "ganging",
                "subPage": SetupPage.Ganging,
                "prepare": page => {},
                "area": "gangAttributesBlocker",
                "right": rights.USER_PERMISSION_GANGING
            }];
    }
    function test_userRights(data) {
        const page = setupPage();
        showTab(page, data.subPage);
        data.prepare(page);
        refusalSpy.target = window.mainPage;
        refusalSpy.clear();
        goOnline(true);
        try {
            UsersFeed.grant(0, data.right, false);
            let area = null;
            tryVerify(() => (area = findChild(page, data.area)) && area.visible, 5000, data.area + " covers the screen");
            click(area, area.width / 2, area.height / 2);
            compare(refusalSpy.count, 1, "refused once");
            compare(refusalSpy.signalArguments[0][0], ConnectionInterface.userPermissionManager.permissionStrings[data.right]);
            closePopups();
            UsersFeed.grant(0, data.right, true);
            tryVerify(() => !area.visible, 5000, "the right given back lifts the cover");
        } finally {
            closePopups();
            UsersFeed.grant(0, data.right, true);
            refusalSpy.target = null;
        }
    }
}
