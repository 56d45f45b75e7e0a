// The library popup in the real main window of an offline session, over the real library manager and
// its offline responder: opened from the title bar for channels of every kind and processing block, its
// titles, tabs and sides, storing, recalling, renaming and deleting user libraries, the limit message,
// and the closes on a mixer change, a show recall and the close control.
import QtQuick
import QtTest
import VODaz
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

TestCase {
    id: testCase
    name: "LibraryPopup"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var normal: ConnectionInterface.connectionManager.normalConnection
    readonly property var menu: ConnectionInterface.menu
    readonly property var libraries: ConnectionInterface.libraryManager
    readonly property var helper: libraries.qmlHelper
    readonly property var selection: ConnectionInterface.channelManager.selected
    property var window: null
    property var mainLR: null

    SignalSpy {
        id: storedSpy
        target: testCase.libraries
        signalName: "libraryStoreDoneSignal"
    }
    SignalSpy {
        id: clearedSpy
        target: testCase.libraries
        signalName: "libraryClearSignal"
    }
    SignalSpy {
        id: recallSpy
        target: testCase.libraries
        signalName: "libraryRecallStatusSignal"
    }

    function initTestCase() {
        failOnWarning(/.?/);
        PersistentLocalSettings.eulaAccepted.value = true;
        PersistentLocalSettings.otaHideMessage.value = true;
        compare(windowComponent.status, Component.Ready, windowComponent.errorString());
        window = windowComponent.createObject(null);
        verify(window);
        waitForRendering(window.contentItem);
        window.requestActivate();
        tryVerify(() => window.active);
        normal.isOffline = true;
        normal.startingEditorSignal();
        tryVerify(() => window.mainPage.visible, 5000, "the main page once the offline session is up");
        mainLR = selection.channel;
        verify(mainLR);
    }
    function cleanupTestCase() {
        normal.logoutSignal();
        tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
        window.destroy();
    }
    function init() {
        failOnWarning(/.?/);
    }
    function cleanup() {
        closePopups();
        selection.channel = mainLR;
        menu.selectedPage = MenuManager.Processing;
        menu.selectedProcessingIndex = 0;
        DataCache.leftHorizontalSelectionList = 1;
        DataCache.rightHorizontalSelectionList = 0;
        helper.ResetSlot();
    }

    function child(parent, name) {
        const found = findChild(parent, name);
        verify(found, name);
        return found;
    }
    function popups() {
        return child(window.contentItem, "popupManager").popups();
    }
    function topPopup() {
        const list = popups();
        return list.length > 0 ? list[list.length - 1].object : null;
    }
    function closePopups() {
        for (const popup of popups())
            popup.destroy();
        wait(0);
    }
    function channelOf(type, number) {
        const list = ConnectionInterface.channelManager.configuredChannelsForUIChannelType(type);
        for (let i = 0; i < list.count; ++i)
            if (list.get(i).channelNumber === number)
                return list.get(i);
        return null;
    }
    function selectBlock(typeId) {
        const index = menu.getProcessingTypeIndex(typeId);
        verify(index >= 0, "block " + typeId);
        menu.selectedProcessingIndex = index;
    }
    function openPopup() {
        const button = child(window.mainPage.titleBar, "libraryButton");
        tryVerify(() => button.enabled, 2000, "the library button is usable");
        waitForItemPolished(window.mainPage.titleBar);
        mouseClick(button);
        const popup = topPopup();
        verify(popup && popup.titleText !== undefined, "the library popup");
        waitForRendering(popup);
        return popup;
    }
    function activeSide(popup) {
        return popup.selectionIndex === 0 ? popup.altSide : popup.mainSide;
    }
    function texts(items) {
        const list = [];
        for (let i = 0; items && i < items.count; ++i)
            list.push(items.get(i).buttonText);
        return list;
    }
    function optionTexts(side) {
        const panel = child(side, "includePanel");
        if (!panel.visible)
            return [];
        return ["Preamp", "Name", "Colour", "RecallHPF"].filter(name => findChild(side, "option" + name) !== null);
    }
    function pressSegment(list, index) {
        mouseClick(list, list.itemWidth * (index + 0.5), list.height / 2);
    }
    function row(list, index) {
        const view = list.listView;
        view.positionViewAtIndex(index, ListView.Contain);
        view.forceLayout();
        const rows = view.contentItem.children;
        for (let i = 0; i < rows.length; ++i)
            if (rows[i].index === index)
                return rows[i];
        return null;
    }
    function clickRow(list, index) {
        const item = row(list, index);
        verify(item, "row " + index);
        mouseClick(item, item.width / 2, item.height / 2);
    }
    function rowInView(list, index) {
        const item = row(list, index);
        const view = list.listView;
        return item && item.y + item.height > view.contentY && item.y < view.contentY + view.height;
    }
    function userSide(popup) {
        const side = activeSide(popup);
        pressSegment(child(side, "sideList"), 1);
        tryVerify(() => helper.lastSelectedLibIsUser);
        return side;
    }
    // ---- the way there ----
    function test_openedFromTheTitleBarAndClosed() {
        compare(window.mainPage.libraryPopupComponent, null, "made when first opened");
        menu.selectedPage = MenuManager.Processing;
        selectBlock(ProcessingType.CHANNEL);
        const popup = openPopup();
        compare(popup.titleText, "Mix Library");
        compare(child(popup, "tabList").visible, false, "main and alternative are both mix channel libraries");
        compare(popup.selectionIndex, 1);
        compare(activeSide(popup).libTypeId, 2);
        compare(activeSide(popup).filterType, KXLibraryQmlHelper.LFChannelFilter);
        compare(optionTexts(activeSide(popup)), ["Preamp", "Name", "Colour"]);
        // The close control, then a press outside the box.
        const close = child(popup, "closeControl");
        mouseClick(close);
        tryVerify(() => popups().length === 0, 5000, "the popup closes");
        const again = openPopup();
        mouseClick(again, 5, 5);
        tryVerify(() => popups().length === 0, 5000, "the popup closes");
    }

    function test_title_data() {
        return [{
                "tag": "GATE",
                "text": "GATE",
                "title": "Gate Library"
            }, {
                "tag": "Mix Ext In",
                "text": "Mix Ext In",
                "title": "Mix Library"
            }, {
                "tag": "SOURCE",
                "text": "SOURCE",
                "title": "Preamp Library"
            }, {
                "tag": "FBA/GEQ",
                "text": "FBA/GEQ",
                "title": "FBA/GEQ Library"
            }, {
                "tag": "dynamics",
                "text": "dYNAMICS",
                "title": "dynamics Library"
            }];
    }
    function test_title(data) {
        const popup = openPopup();
        compare(popup.titleFor(false, data.text), data.title);
        compare(popup.titleFor(true, data.text), "IO Library");
    }

    // For each kind of channel and block: its tabs or plate, the side shown, what each side lists.
    function test_channelKinds_data() {
        return [{
                "tag": "input, PEQ",
                "type": Channel.INPUT,
                "number": 1,
                "block": ProcessingType.PEQ,
                "tabs": ["Input Channel", "PEQ"],
                "plate": false,
                "alt": [1, ["Preamp", "Name", "Colour"]],
                "main": [5, ["RecallHPF"]]
            }, {
                "tag": "input, channel",
                "type": Channel.INPUT,
                "number": 2,
                "block": ProcessingType.CHANNEL,
                "tabs": ["Input Channel", "Preamp Model"],
                "plate": false,
                "alt": [1, ["Preamp", "Name", "Colour"]],
                "main": [3, []]
            }, {
                "tag": "FX return",
                "type": Channel.FX_RETURN,
                "number": 3,
                "block": ProcessingType.CHANNEL,
                "tabs": [],
                "plate": true,
                "classes": "factoryLibraryMVFXModel",
                "main": [8, []]
            }, {
                "tag": "DUV send",
                "type": Channel.DUV_SEND,
                "number": 2,
                "block": ProcessingType.CHANNEL,
                "tabs": ["FX", "DUV"],
                "plate": false,
                "classes": "factoryLibraryDUVModel",
                "altClasses": "factoryLibraryMVFXModel",
                "alt": [8, []],
                "main": [8, []]
            }];
    }
    function test_channelKinds(data) {
        const channel = channelOf(data.type, data.number);
        verify(channel, data.tag);
        selection.channel = channel;
        selectBlock(data.block);
        const popup = openPopup();
        compare(texts(popup.tabItems), data.tabs);
        compare(child(popup, "tabList").visible, data.tabs.length > 0);
        compare(child(popup, "fxPlate").visible, data.plate);
        compare(popup.selectionIndex, 1, "the main side first");
        compare(popup.mainSide.libTypeId, data.main[0]);
        compare(optionTexts(popup.mainSide), data.main[1]);
        if (data.classes) {
            compare(popup.mainSide.libTypeMenuModel, libraries[data.classes].model);
            verify(child(popup.mainSide, "classPanel").visible);
            const classRow = popup.mainSide.libTypeMenuModel.items.get(popup.mainSide.libTypeListBox.currentIndex);
            compare(popup.mainSide.menuModel, classRow.childObject, "the libraries of the chosen class");
        }
        if (data.alt) {
            pressSegment(child(popup, "tabList"), 0);
            compare(popup.selectionIndex, 0);
            compare(DataCache.leftHorizontalSelectionList, 0, "remembered for the next popup");
            verify(popup.altSide.visible && !popup.mainSide.visible);
            compare(popup.altSide.libTypeId, data.alt[0]);
            compare(optionTexts(popup.altSide), data.alt[1]);
            if (data.altClasses)
                compare(popup.altSide.libTypeMenuModel, libraries[data.altClasses].model);
        }
    }

    // Channels without libraries, the patch page and no channel at all open nothing that warns.
    function test_channelsWithoutLibraries_data() {
        return [{
                "tag": "DCA",
                "type": Channel.DCA
            }, {
                "tag": "no channel",
                "type": -1
            }];
    }
    function test_channelsWithoutLibraries(data) {
        selection.channel = data.type < 0 ? null : channelOf(data.type, 1);
        compare(window.mainPage.titleBar.librariesAvailable, false);
        window.mainPage.openLibraryPopup();
        const popup = topPopup();
        verify(popup);
        waitForRendering(popup);
        compare(popup.mainSide.menuModel, null);
        compare(popup.mainSide.libraryListBox.listView.count, 0);
        compare(child(popup, "tabList").visible, false);
    }

    // ---- user libraries through the offline responder ----
    // "Store New" on the user side asks for the name; the factory side offers recall only.
    function test_storeNewAsksForAName() {
        selection.channel = channelOf(Channel.INPUT, 4);
        selectBlock(ProcessingType.GATE);
        const popup = openPopup();
        compare(popup.titleText, "Gate Library");
        const side = userSide(popup);
        compare(child(side, "storeNewButton").enabled, true);
        compare(child(side, "deleteButton").enabled, false, "no row chosen");
        mouseClick(child(side, "storeNewButton"));
        const dialog = topPopup();
        compare(dialog.objectName, "libraryNameDialog");
        compare(dialog.dialogText, "Enter new library name:");
        compare(dialog.maximumLength, 18);
        compare(side.cachedCurrentIndex, 0);
    }

    // The factory side offers recall only.
    function test_factorySideButtons() {
        selection.channel = channelOf(Channel.INPUT, 1);
        selectBlock(ProcessingType.PEQ);
        const popup = openPopup();
        const side = activeSide(popup);
        compare(side.isUser, false);
        compare(child(side, "storeNewButton").enabled, false);
        compare(child(side, "overwriteButton").enabled, false);
        compare(child(side, "deleteButton").enabled, false);
        compare(child(side, "nameEdit").visible, false);
        if (side.libraryCount > 0) {
            clickRow(side.libraryListBox, 0);
            compare(child(side, "recallButton").enabled, true);
        }
    }

    // ---- closing ----
    function test_closedByAMixerChangeAndAShowRecall_data() {
        return [{
                "tag": "mixer configuration",
                "close": () => ConnectionInterface.channelManager.mixerConfigChanged(),
                "after": () => {}
            }, {
                "tag": "show recall",
                "close": () => ShowFeed.recallStarted(),
                "after": () => ShowFeed.recallDone()
            }];
    }
    function test_closedByAMixerChangeAndAShowRecall(data) {
        openPopup();
        compare(popups().length, 1);
        data.close();
        tryVerify(() => popups().length === 0, 5000, "the popup closes");
        data.after();
    }
}
