// The library popup in the real main window of an offline session, over the real library manager and
// its offline responder: opened from the title bar for channels of every kind and processing block, its
// titles, tabs and sides, storing, recalling, renaming and deleting user libraries, the limit message,
// and the closes on a mixer change, a show recall, the close control and Escape.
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
    name: "LibraryPopup"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var normal: ConnectionInterface.connectionManager.normalConnection
    readonly property var menu: ConnectionInterface.menu
    readonly property var libraries: ConnectionInterface.libraryManager
    readonly property var helper: libraries.qmlHelper
    readonly property var selection: ConnectionInterface.channelManager.selected
    property var window: null
    readonly property int kGateDest: 15
    readonly property int kGateThreshold: 14
    readonly property int kUserSlots: 512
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
        // Stores, deletes and recalls are answered by the offline responders, ticked by the tests.
        TestConsole.installResponders();
        mainLR = selection.channel;
        verify(mainLR);
    }
    function cleanupTestCase() {
        normal.logoutSignal();
        tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
        window.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
    }
    function cleanup() {
        closePopups();
        selection.channel = mainLR;
        menu.selectedPage = MenuManager.Processing;
        menu.selectedProcessingIndex = 0;
        DataCache.leftHorizontalSelectionList = 1;
        DataCache.rightHorizontalSelectionList = 0;
        helper.ResetSlot();
        deleteUserLibraries();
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
        Frame.drawn(popup);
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
    // Runs the console's ticks until the condition holds: the responder answers at a tick.
    function answered(condition, message) {
        tryVerify(() => {
                TestConsole.runTicks();
                return condition();
            }, 5000, message);
    }
    // A closed dialog goes at the next pass of the event loop, and under a loaded machine a just-opened
    // popup may still have a layout pass pending: let both happen before clicking.
    function click(item) {
        verify(item, "the control to click exists");
        wait(0);
        tryVerify(() => {
                if (!item.visible || item.width <= 0 || item.height <= 0)
                    return false;
                for (let it = item; it; it = it.parent) {
                    if (isPolishScheduled(it))
                        return false;
                }
                return true;
            }, 5000, "the control is laid out");
        mouseClick(item);
    }
    function rowOf(side, name) {
        return texts(side.menuModel ? side.menuModel.items : null).indexOf(name);
    }
    // The user libraries the responder holds, deleted one by one: every case starts with none.
    function deleteUserLibraries() {
        const model = libraries.userLibModel;
        const slots = [];
        for (let i = 0; model && i < model.items.count; ++i)
            slots.push(model.items.get(i).value);
        if (slots.length === 0)
            return;
        clearedSpy.clear();
        for (const slot of slots)
            helper.deleteLibrary(slot);
        answered(() => libraries.userLibModel.items.count === 0, "the user libraries are deleted");
    }
    function gateThreshold() {
        return ConnectionInterface.channelManager.selected.channelDrivers.gateDriverHolder.thresholdDriver;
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

    // What a person sees of the popup: its title and tabs, and the shown side's libraries and choices.
    function shown(popup) {
        const side = activeSide(popup);
        return {
            "title": popup.titleText,
            "tabs": texts(popup.tabItems),
            "plate": child(popup, "fxPlate").visible,
            "side": popup.selectionIndex,
            "libType": side.libTypeId,
            "filter": side.filterType,
            "options": optionTexts(side),
            "classes": texts(side.libTypeMenuModel ? side.libTypeMenuModel.items : null),
            "classRow": side.libTypeListBox.currentIndex,
            "libraries": texts(side.menuModel ? side.menuModel.items : null),
            "row": side.libraryListBox.currentIndex,
            "rowTouched": side.libraryListBox.isFocused,
            "classTouched": side.libTypeListBox.isFocused,
            "user": side.isUser
        };
    }

    // A later open shows the popup made by the first, with what changed while it was closed (the
    // channel, the block) and the choices a popup made anew starts with.
    function test_reopenedAsNew_data() {
        return [{
                "tag": "input channel, then another input's PEQ",
                "from": [Channel.INPUT, 1, ProcessingType.CHANNEL],
                "to": [Channel.INPUT, 2, ProcessingType.PEQ]
            }, {
                "tag": "input PEQ, then an FX return",
                "from": [Channel.INPUT, 1, ProcessingType.PEQ],
                "to": [Channel.FX_RETURN, 3, ProcessingType.CHANNEL]
            }, {
                "tag": "FX return, then an input's gate",
                "from": [Channel.FX_RETURN, 3, ProcessingType.CHANNEL],
                "to": [Channel.INPUT, 4, ProcessingType.GATE]
            }];
    }
    function test_reopenedAsNew(data) {
        menu.selectedPage = MenuManager.Processing;
        selection.channel = channelOf(data.from[0], data.from[1]);
        selectBlock(data.from[2]);
        const first = openPopup();
        const before = shown(first);
        const side = activeSide(first);
        if (side.libraryCount > 1)
            clickRow(side.libraryListBox, side.libraryCount - 1);
        if (side.libTypeMenuModel && side.libTypeMenuModel.items.count > 1)
            clickRow(side.libTypeListBox, 1);
        mouseClick(child(first, "closeControl"));
        tryVerify(() => popups().length === 0, 5000, "the popup closes");
        selection.channel = channelOf(data.to[0], data.to[1]);
        selectBlock(data.to[2]);
        const again = openPopup();
        verify(again === first, "the popup made before");
        const reopened = shown(again);
        verify(JSON.stringify(reopened) !== JSON.stringify(before), "the channel and block chosen while it was closed");
        if (window.mainPage.libraryPopup)
            window.mainPage.libraryPopup.destroy();
        closePopups();
        const made = openPopup();
        verify(made !== first, "a popup made anew");
        compare(reopened, shown(made));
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
        Frame.drawn(popup);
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

    // A user gate library through the popup's own buttons and dialogs, answered by the offline responder:
    // stored under its name, renamed, recalled (the stored threshold comes back in the mirror),
    // overwritten after the question, and deleted after the question.
    function test_userLibraryRoundTrip() {
        const input = channelOf(Channel.INPUT, 4);
        selection.channel = input;
        selectBlock(ProcessingType.GATE);
        const threshold = gateThreshold();
        const kept = 0x8000 - 30 * 256;
        const changed = 0x8000 - 10 * 256;
        threshold.value = kept;
        answered(() => TestConsole.mirrorValueOf(kGateDest, kGateThreshold, input.channelIndex) === kept, "the threshold in the mirror");

        let popup = openPopup();
        let side = userSide(popup);
        compare(side.libraryCount, 0);
        storedSpy.clear();
        click(child(side, "storeNewButton"));
        const nameDialog = topPopup();
        compare(nameDialog.objectName, "libraryNameDialog");
        nameDialog.text = "Kick";
        click(child(nameDialog, "okButton"));
        answered(() => storedSpy.count === 1, "the store is answered");
        compare(storedSpy.signalArguments[0][1], true);
        tryCompare(side, "libraryCount", 1);
        compare(texts(side.menuModel.items), ["Kick"]);
        tryVerify(() => !popups().some(entry => entry.object.objectName === "libraryNameDialog"), 5000, "the name dialog closes");

        // Rename through the name box of the chosen row.
        clickRow(side.libraryListBox, 0);
        compare(side.selectedLibName, "Kick");
        click(child(side, "nameEdit"));
        const renameDialog = topPopup();
        compare(renameDialog.dialogText, "Enter library name:");
        compare(renameDialog.text, "Kick");
        renameDialog.text = "Snare";
        click(child(renameDialog, "okButton"));
        answered(() => texts(side.menuModel.items).indexOf("Snare") === 0, "the renamed library");

        // Recall: the live threshold returns to the stored one.
        threshold.value = changed;
        answered(() => TestConsole.mirrorValueOf(kGateDest, kGateThreshold, input.channelIndex) === changed, "the changed threshold");
        clickRow(side.libraryListBox, 0);
        recallSpy.clear();
        click(child(side, "recallButton"));
        tryVerify(() => popups().length === 0, 5000, "a recall closes the popup");
        answered(() => TestConsole.mirrorValueOf(kGateDest, kGateThreshold, input.channelIndex) === kept, "the recalled threshold");
        compare(threshold.value, kept);

        // Overwrite asks first, then stores the live gate under the same number.
        popup = openPopup();
        side = userSide(popup);
        tryCompare(side, "libraryCount", 1);
        clickRow(side.libraryListBox, 0);
        const number = side.selectedItem.value;
        storedSpy.clear();
        click(child(side, "overwriteButton"));
        let question = topPopup();
        compare(question.line1Text, "Overwrite Library");
        compare(question.line2Text, "Continue to overwrite library: Snare?");
        question.closed(true);
        answered(() => storedSpy.count === 1, "the overwrite is answered");
        compare(storedSpy.signalArguments[0][0], number);
        compare(side.libraryCount, 1);

        // Delete asks first; "No" keeps the library, "Yes" removes it.
        clickRow(side.libraryListBox, 0);
        click(child(side, "deleteButton"));
        question = topPopup();
        compare(question.line1Text, "Delete Library");
        compare(question.line2Text, "Continue deleting library: Snare?");
        const sent = TestConsole.sentCount();
        question.closed(false);
        TestConsole.runTicks();
        compare(TestConsole.sentCount(), sent, "no delete is sent after No");
        compare(side.libraryCount, 1);
        clickRow(side.libraryListBox, 0);
        click(child(side, "deleteButton"));
        clearedSpy.clear();
        topPopup().closed(true);
        answered(() => clearedSpy.count === 1, "the delete is answered");
        tryCompare(side, "libraryCount", 0);
        compare(child(side, "deleteButton").enabled, false, "nothing left to delete");
    }

    // Deleting the last of a list longer than the view selects the first row and shows the new last.
    function test_deleteTheLastRow() {
        selection.channel = channelOf(Channel.INPUT, 2);
        selectBlock(ProcessingType.GATE);
        const rows = 40;
        const popup = openPopup();
        const side = userSide(popup);
        for (let i = 0; i < rows; ++i)
            helper.storeLibraryFromChannel(selection.channel, side.libTypeId, "Gate " + (i + 10));
        answered(() => side.libraryCount === rows, "the stored libraries");
        const list = side.libraryListBox;
        tryVerify(() => list.listView.contentHeight > list.listView.height, 5000, "more rows than the view shows");
        clickRow(list, rows - 1);
        tryVerify(() => rowInView(list, rows - 1));
        click(child(side, "deleteButton"));
        clearedSpy.clear();
        topPopup().closed(true);
        answered(() => clearedSpy.count === 1, "the delete is answered");
        tryCompare(side, "libraryCount", rows - 1);
        tryCompare(list, "currentIndex", 0);
        tryVerify(() => rowInView(list, rows - 2), 5000, "the new last row is in view");
    }

    // With every user slot taken "Store New" shows the limit message and sends nothing.
    function test_storeNewWithEverySlotTaken() {
        selection.channel = channelOf(Channel.INPUT, 3);
        selectBlock(ProcessingType.GATE);
        const type = activeSide(openPopup()).libTypeId;
        // Filled with the popup closed: an open list would rebuild its rows at every answer.
        closePopups();
        for (let i = 0; i < kUserSlots; ++i)
            helper.storeLibraryFromChannel(selection.channel, type, "G" + i);
        answered(() => libraries.userLibModel.items.count === kUserSlots, "every slot stored");
        verify(helper.libraryLimitReached());
        const side = userSide(openPopup());
        tryCompare(side, "libraryCount", kUserSlots);
        TestConsole.runTicks();
        const sent = TestConsole.sentCount();
        click(child(side, "storeNewButton"));
        const dialog = topPopup();
        compare(dialog.objectName, "libraryLimitDialog");
        compare(dialog.line1Text, "No space for a library");
        compare(dialog.line2Text, "If you want to store a new library please remove one first.");
        TestConsole.runTicks();
        compare(TestConsole.sentCount(), sent, "nothing is sent");
        verify(!popups().some(entry => entry.object.objectName === "libraryNameDialog"), "no name is asked for");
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

    PopupEscapeWalker {
        id: escapeWalker
        test: testCase
        window: testCase.window
    }
    // Escape leaves the library popup as a press beside its box does and each name dialog as a press beside
    // it does, and answers each question as its No does: nothing stored, renamed or deleted. A dialog over
    // the popup closes alone. The popup of the main mix, and each dialog on the user side of an input's gate
    // libraries, holding "Kick" where the case needs a row.
    function test_escapeLeavesThePopupAndItsDialogs_data() {
        return [{
                "tag": "the library popup",
                "name": "",
                "stored": false,
                "open": null
            }, {
                "tag": "Enter new library name:",
                "name": "libraryNameDialog",
                "stored": false,
                "open": side => click(child(side, "storeNewButton"))
            }, {
                "tag": "Enter library name:",
                "name": "",
                "stored": true,
                "open": side => {
                    clickRow(side.libraryListBox, 0);
                    click(child(side, "nameEdit"));
                }
            }, {
                "tag": "Overwrite Library",
                "name": "libraryOverwriteDialog",
                "stored": true,
                "open": side => {
                    clickRow(side.libraryListBox, 0);
                    click(child(side, "overwriteButton"));
                }
            }, {
                "tag": "Delete Library",
                "name": "libraryDeleteDialog",
                "stored": true,
                "open": side => {
                    clickRow(side.libraryListBox, 0);
                    click(child(side, "deleteButton"));
                }
            }];
    }
    function test_escapeLeavesThePopupAndItsDialogs(data) {
        if (!data.open) {
            escapeWalker.check(data.name, () => {
                    const button = child(window.mainPage.titleBar, "libraryButton");
                    tryVerify(() => button.enabled, 2000, "the library button is usable");
                    waitForItemPolished(window.mainPage.titleBar);
                    mouseClick(button);
                });
            return;
        }
        selection.channel = channelOf(Channel.INPUT, 4);
        selectBlock(ProcessingType.GATE);
        const side = userSide(openPopup());
        if (data.stored) {
            helper.storeLibraryFromChannel(selection.channel, side.libTypeId, "Kick");
            answered(() => side.libraryCount === 1, "the stored library");
        }
        TestConsole.runTicks();
        const sent = TestConsole.sentCount();
        escapeWalker.check(data.name, () => data.open(side), () => {
                TestConsole.runTicks();
                return TestConsole.sentCount() === sent && texts(side.menuModel.items).join() === (data.stored ? "Kick" : "");
            });
        compare(popups().length, 1, "the library popup stays open");
    }

    PopupTargetWalker {
        id: targetWalker
        test: testCase
        window: testCase.window
    }
    // The library popup recalls into and stores from the selected channel, which it does not name: the
    // console selecting another channel, or another mix the channel follows, under the popup or its name
    // dialog closes them unanswered, so that nothing reaches a channel they were not opened for. The user
    // side of an input's gate libraries, or of a mix's compressor libraries, holding "Kick".
    property int walkedBlock: ProcessingType.GATE
    function storeKick(libType) {
        storedSpy.clear();
        helper.storeLibraryFromChannel(selection.channel, libType, "Kick");
        answered(() => storedSpy.count === 1, "Kick is stored");
    }
    function openGateLibraries() {
        menu.selectedPage = MenuManager.Processing;
        selectBlock(walkedBlock);
        const side = userSide(openPopup());
        tryVerify(() => rowOf(side, "Kick") >= 0, 5000, "Kick is listed");
        return side;
    }
    // The Yes of a question.
    function yesOf(popup) {
        const find = item => {
            if (item.buttonText === "Yes")
                return item;
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i]);
                if (found)
                    return found;
            }
            return null;
        };
        const yes = find(popup);
        verify(yes, "a Yes button");
        return yes;
    }
    function test_writesOnlyWhatItWasOpenedFor_data() {
        const input = number => channelOf(Channel.INPUT, number);
        const aux = number => channelOf(Channel.AUX, number);
        const ways = targetWalker.ways;
        const rows = [{
                "tag": "recall",
                "popup": "libraryPopup",
                "name": "",
                "open": () => clickRow(openGateLibraries().libraryListBox, 0),
                "answer": popup => click(child(activeSide(popup), "recallButton")),
                "text": popup => popup.titleText
            }, {
                "tag": "store",
                "popup": "libraryName",
                "name": "libraryNameDialog",
                "open": () => click(child(openGateLibraries(), "storeNewButton")),
                "answer": popup => {
                    popup.text = "Snare";
                    click(child(popup, "okButton"));
                },
                "text": popup => popup.dialogText
            }, {
                "tag": "overwrite",
                "popup": "libraryAction",
                "name": "libraryOverwriteDialog",
                "open": () => {
                    const side = openGateLibraries();
                    clickRow(side.libraryListBox, rowOf(side, "Kick"));
                    click(child(side, "overwriteButton"));
                },
                "answer": popup => click(yesOf(popup)),
                "text": popup => targetWalker.textsIn(popup)
            }];
        const table = [];
        for (const row of rows) {
            table.push(Object.assign({}, row, {
                        "tag": row.tag + " on inputs",
                        "block": ProcessingType.GATE,
                        "libType": KXLibraryQmlHelper.LibGate,
                        "ways": () => [ways.consoleChannelWay(input(1), input(2)), ways.inputPairWay(input(2), 0)]
                    }));
            table.push(Object.assign({}, row, {
                        "tag": row.tag + " on auxes",
                        "block": ProcessingType.COMPRESSOR,
                        "libType": KXLibraryQmlHelper.LibComp,
                        "ways": () => [ways.consoleMixWithChannelWay(aux(1), aux(2)), ways.mixRemovedWay(aux(6), true)]
                    }));
        }
        return table;
    }
    // The file walks every kind the walker gives it.
    function test_kindsWalked() {
        targetWalker.checkWalked("library/tst_librarypopup.qml", test_writesOnlyWhatItWasOpenedFor_data());
    }
    function test_writesOnlyWhatItWasOpenedFor(data) {
        if (!channelOf(Channel.AUX, 2))
            MixerFeed.setMixCounts(8, 4, true);
        walkedBlock = data.block;
        const ways = data.ways();
        ways[0].start();
        storeKick(data.libType);
        // Opened and closed once before the walk: without it the walk's first opening has been seen to
        // find no popup after its click, which is not explained yet.
        openPopup();
        closePopups();
        targetWalker.check(data, ways);
    }
}
