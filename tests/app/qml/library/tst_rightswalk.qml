// The rights walk over the library popup in the real main window, opened from the title bar for the
// blocks of an input, an aux and an FX return: both sides, their tabs and lists, and every button. With
// the library rights withdrawn by a users sync while the popup is open, no press, right-click or drag
// writes anything, to the record or to the stored libraries; with them held, the walk changes a value.
// A recall writes the block it is recalled to: each kind of entry, recalled by a user who holds the
// library rights but has just lost the block's right, is refused in that right's name and sends nothing.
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
    name: "LibraryRightsWalk"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var normal: ConnectionInterface.connectionManager.normalConnection
    readonly property var menu: ConnectionInterface.menu
    readonly property var channels: ConnectionInterface.channelManager
    readonly property var libraries: ConnectionInterface.libraryManager
    property var window: null

    function initTestCase() {
        PersistentLocalSettings.eulaAccepted.value = true;
        PersistentLocalSettings.otaHideMessage.value = true;
        PersistentLocalSettings.doubleClickMenu.value = false;
        compare(windowComponent.status, Component.Ready, windowComponent.errorString());
        window = windowComponent.createObject(null, {
                "width": 2048,
                "height": 1426
            });
        verify(window);
        Frame.drawn(window.contentItem);
        normal.isOffline = true;
        normal.startingEditorSignal();
        tryVerify(() => window.mainPage.visible, 5000, "the main page once the offline session is up");
        TestConsole.installResponders();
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
        for (const popup of findChild(window.contentItem, "popupManager").popups())
            popup.destroy();
        wait(0);
        deleteUserLibraries();
    }
    // Runs the console's ticks until the condition holds: the responder answers at a tick.
    function answered(condition, message) {
        tryVerify(() => {
                TestConsole.runTicks();
                return condition();
            }, 5000, message);
    }
    function deleteUserLibraries() {
        const model = libraries.userLibModel;
        const slots = [];
        for (let i = 0; model && i < model.items.count; ++i)
            slots.push(model.items.get(i).value);
        for (const slot of slots)
            libraries.qmlHelper.deleteLibrary(slot);
        answered(() => libraries.userLibModel.items.count === 0, "the user libraries are deleted");
    }

    RightsWalker {
        id: walker
        test: testCase
        window: testCase.window
    }

    // The user libraries the console holds, by slot and name.
    function userLibraries() {
        const model = libraries.userLibModel;
        const found = [];
        for (let i = 0; model && i < model.items.count; ++i)
            found.push(model.items.get(i).value + ":" + model.items.get(i).buttonText);
        return found.join(",");
    }
    function channelOfKind(kind) {
        switch (kind) {
        case "input":
            return channels.inputChannels.get(0);
        case "aux":
            for (let i = 0; i < channels.mixChannels.count; ++i) {
                if (channels.mixChannels.get(i).uiChannelType === Channel.AUX)
                    return channels.mixChannels.get(i);
            }
            return null;
        case "fxReturn":
            return channels.fxReturns.get(0);
        }
        return null;
    }
    function popupContent() {
        const popups = findChild(window.contentItem, "popupManager").popups();
        for (const popup of popups) {
            if (popup.object && popup.object.titleText !== undefined && popup.object.mainSide !== undefined)
                return popup.object;
        }
        return null;
    }
    // As a person opens it: the block's tab, then the title bar's "LIBRARY".
    function openPopup(data) {
        menu.selectedPage = MenuManager.Processing;
        channels.selected.channel = channelOfKind(data.kind);
        const index = menu.getProcessingTypeIndex(data.type);
        verify(index >= 0, "the block's tab");
        menu.selectedProcessingIndex = index;
        const button = findChild(window.mainPage.titleBar, "libraryButton");
        tryVerify(() => button.enabled, 2000, "the library button is usable");
        waitForItemPolished(window.mainPage.titleBar);
        mouseClick(button);
        tryVerify(() => !!popupContent(), 5000, "the library popup");
        Frame.drawn(popupContent());
    }

    // The library popup of the I/O patch page, from its title bar.
    function openPatchPopup() {
        menu.selectedPage = MenuManager.IOPatch;
        const button = findChild(window.mainPage.titleBar, "libraryButton");
        tryVerify(() => button.enabled, 2000, "the library button is usable");
        waitForItemPolished(window.mainPage.titleBar);
        mouseClick(button);
        tryVerify(() => !!popupContent(), 5000, "the library popup");
        Frame.drawn(popupContent());
    }
    // The preamp screen's "+ Add Tube Stage", which opens the popup on the preamp models.
    function openFromTubeStage(data) {
        menu.selectedPage = MenuManager.Processing;
        channels.selected.channel = channelOfKind(data.kind);
        menu.selectedProcessingIndex = menu.getProcessingTypeIndex(ProcessingType.CHANNEL);
        const page = findChild(window.mainPage, "processingPage");
        let button = null;
        tryVerify(() => {
                button = findChild(page, "addTubeStageButton");
                return !!button && button.visible && button.width > 0 && !isPolishScheduled(button);
            }, 5000, "the tube stage button shows");
        Frame.drawn(button);
        mouseClick(button);
        tryVerify(() => !!popupContent(), 5000, "the library popup");
        Frame.drawn(popupContent());
    }

    function activeSide() {
        const popup = popupContent();
        return popup.selectionIndex === 0 ? popup.altSide : popup.mainSide;
    }
    // The side a row walks, with its first library chosen, so that every button it has is enabled: the
    // user side holds one library stored from the channel (or from the source channel given).
    function chooseLibrary(user, source, quietly) {
        let side = activeSide();
        if (user) {
            if (libraries.userLibModel.items.count === 0) {
                verify(libraries.qmlHelper.storeLibraryFromChannel(source || channels.selected.channel, side.libTypeId, "Walk"), "a user library is stored");
                answered(() => libraries.userLibModel.items.count > 0, "the user library");
                // The channel moves away from what was stored, so that a recall changes it back.
                const drivers = channels.selected.channelDrivers;
                drivers.gateDriverHolder.thresholdDriver.value = 0x8000 - 12 * 256;
                drivers.peqDriverHolder.gainDrivers.get(0).value = 0x8000 + 6 * 256;
                TestConsole.runTicks();
            }
        }
        if (libraries.qmlHelper.lastSelectedLibIsUser !== user) {
            const segments = findChild(side, "sideList");
            mouseClick(segments, segments.itemWidth * (user ? 1.5 : 0.5), segments.height / 2);
            tryVerify(() => libraries.qmlHelper.lastSelectedLibIsUser === user, 5000, user ? "the user side" : "the factory side");
            side = activeSide();
        }
        // An FX side lists a class's libraries once a class is chosen.
        if (side.libTypeMenuModel && !user) {
            const classes = side.libTypeListBox.listView;
            tryVerify(() => classes.count > 0, 5000, "the side lists classes");
            classes.positionViewAtIndex(0, ListView.Contain);
            classes.forceLayout();
            const firstClass = classes.itemAtIndex(0);
            mouseClick(firstClass, firstClass.width / 2, firstClass.height / 2);
        }
        const view = side.libraryListBox.listView;
        // Chosen again on the way (the tab may show another kind of block): nothing to choose is no fault.
        if (quietly && view.count === 0)
            return;
        tryVerify(() => view.count > 0, 5000, "the side lists libraries");
        view.positionViewAtIndex(0, ListView.Contain);
        view.forceLayout();
        const first = view.itemAtIndex(0);
        verify(first, "the first library's row");
        mouseClick(first, first.width / 2, first.height / 2);
        tryVerify(() => side.bLibSelected, 5000, "a library is chosen");
        Frame.drawn(popupContent());
    }
    function test_walk_data() {
        const rights = QtUserPermissionManager;
        const denied = [rights.USER_PERMISSION_LIB_RECALL, rights.USER_PERMISSION_LIB_STORE, rights.USER_PERMISSION_LIB_MODIFY, rights.USER_PERMISSION_FXLIB_RECALL, rights.USER_PERMISSION_FXLIB_STORE, rights.USER_PERMISSION_FXLIB_MODIFY];
        const blocks = [{
                "tag": "input channel",
                "kind": "input",
                "type": ProcessingType.CHANNEL,
                "denied": denied
            }, {
                "tag": "input PEQ",
                "kind": "input",
                "type": ProcessingType.PEQ,
                "denied": denied
            }, {
                "tag": "input gate",
                "kind": "input",
                "type": ProcessingType.GATE,
                "denied": denied
            }, {
                "tag": "FX return",
                "kind": "fxReturn",
                "type": ProcessingType.CHANNEL,
                "denied": denied
            }];
        // The factory side: its classes and presets, and the PEQ's "Recall HPF" option beside its list.
        const factory = blocks.filter(block => block.type === ProcessingType.PEQ || block.kind === "fxReturn");
        return blocks.map(block => Object.assign({}, block, {
                        "tag": block.tag + ", user side",
                        "user": true
                    })).concat(factory.map(block => Object.assign({}, block, {
                            "tag": block.tag + ", factory side",
                            "user": false
                        })));
    }
    function test_recallNeedsTheBlocksRight_data() {
        const rights = QtUserPermissionManager;
        const rows = [];
        const add = (tag, kind, type, side, right, open, factory, storedFrom, included) => rows.push({
                    "tag": tag + " without \"" + walker.rightText(right) + "\"",
                    "kind": kind,
                    "type": type,
                    "side": side,
                    "right": right,
                    "open": open || "titleBar",
                    "factory": !!factory,
                    "storedFrom": storedFrom || "",
                    "included": included || ""
                });
        for (const right of [rights.USER_PERMISSION_INPUT_GRP_PREAMP, rights.USER_PERMISSION_INPUT_GRP_EQ, rights.USER_PERMISSION_INPUT_GRP_PROCESSING])
            add("input channel", "input", ProcessingType.CHANNEL, 0, right);
        add("preamp model", "input", ProcessingType.CHANNEL, 1, rights.USER_PERMISSION_INPUT_GRP_PROCESSING);
        add("preamp model from + Add Tube Stage", "input", ProcessingType.CHANNEL, 1, rights.USER_PERMISSION_INPUT_GRP_PROCESSING, "tubeStage");
        add("gate", "input", ProcessingType.GATE, 1, rights.USER_PERMISSION_INPUT_GRP_PROCESSING);
        add("PEQ", "input", ProcessingType.PEQ, 1, rights.USER_PERMISSION_INPUT_GRP_EQ);
        add("compressor", "input", ProcessingType.COMPRESSOR, 1, rights.USER_PERMISSION_INPUT_GRP_PROCESSING);
        add("GEQ", "aux", ProcessingType.GEQ, 1, rights.USER_PERMISSION_MIX_EQ, "", true);
        // The test console stores no library of a mix: the mix's library is stored from an input.
        add("mix channel", "aux", ProcessingType.CHANNEL, 1, rights.USER_PERMISSION_MIX_PREAMP, "", false, "input");
        add("FX", "fxReturn", ProcessingType.CHANNEL, 1, rights.USER_PERMISSION_FX_PARAMS);
        add("input patch", "input", ProcessingType.CHANNEL, 1, rights.USER_PERMISSION_IOPATCH_INPUT, "ioPatch");
        // Included, the channel's name and colour are recalled too: they need their own right.
        for (const included of ["optionNameDriver", "optionColourDriver"])
            add("input channel with " + (included === "optionNameDriver" ? "Name" : "Colour") + " included", "input", ProcessingType.CHANNEL, 0, rights.USER_PERMISSION_STRIP_NAME_COLOUR, "", false, "", included);
        return rows;
    }
    function test_recallNeedsTheBlocksRight(data) {
        walker.setUsers([]);
        walker.goOnline(true);
        const option = data.included !== "" ? libraries[data.included] : null;
        if (option) {
            option.value = 1;
            TestConsole.runTicks();
        }
        // The popup open on the entry's side with a library of the kind chosen; answers its Recall.
        const show = () => {
            if (!popupContent()) {
                if (data.open === "ioPatch")
                    openPatchPopup();
                else if (data.open === "tubeStage")
                    openFromTubeStage(data);
                else
                    openPopup(data);
            }
            const popup = popupContent();
            if (popup.tabsShown)
                popup.tabList.currentIndex = data.side;
            compare(popup.selectionIndex, data.side, "the side of the entry");
            chooseLibrary(!data.factory, data.storedFrom !== "" ? channelOfKind(data.storedFrom) : null);
            const recall = findChild(activeSide(), "recallButton");
            verify(recall && recall.enabled, "Recall is usable");
            TestConsole.runTicks();
            TestConsole.clearSent();
            return recall;
        };
        try {
            const recall = show();
            const told = walker.refusalTexts.length;
            // The console takes the block's right while the popup is open.
            UsersFeed.grant(0, data.right, false);
            mouseClick(recall);
            TestConsole.runTicks();
            compare(walker.refusalTexts.slice(told), [walker.rightText(data.right)], "refused in the block's right's name");
            compare(TestConsole.sentMessages().length, 0, "nothing sent");
            walker.closeRefusals();
            // With the right back, the same press recalls.
            UsersFeed.grant(0, data.right, true);
            mouseClick(show());
            TestConsole.runTicks();
            verify(TestConsole.sentMessages().some(message => message.bytes[1] === 4), "the recall is sent");
        } finally {
            if (option) {
                option.value = 0;
                TestConsole.runTicks();
            }
            walker.restoreUsers();
        }
    }

    function test_walk(data) {
        walker.setUsers([]);
        openPopup(data);
        const show = () => {
            if (!popupContent())
                openPopup(data);
            chooseLibrary(data.user);
        };
        // A side or tab chosen on the way leaves no library chosen: the row's side and its first library
        // again. A library the walk deleted is stored again while the store rights are held, so that the
        // controls after Delete (Overwrite and its question) are reached with a library.
        const reselect = () => {
            if (!popupContent())
                return;
            const store = [QtUserPermissionManager.USER_PERMISSION_LIB_STORE, QtUserPermissionManager.USER_PERMISSION_FXLIB_STORE];
            if (data.user && libraries.userLibModel.items.count === 0 && !ConnectionInterface.userPermissionManager.isAllowedForCurrentUser(store))
                return;
            chooseLibrary(data.user, null, libraries.userLibModel.items.count > 0);
        };
        walker.check(popupContent, data.denied, {
                "prepare": show,
                "reopen": show,
                "restore": reselect,
                "stateOf": userLibraries,
                // What a recall includes is a choice for the recalls to come, open to every user.
                "openControls": /option[A-Z]/
            });
    }
}
