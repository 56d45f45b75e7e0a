// The I/O patch page's questions write only the cell they were asked on: "Confirm Reassignment" and
// "Patching Locked", asked on a row of a channel list, then a mixer configuration lays the rows out anew
// (a mix taken away, inputs made a stereo pair) so that another channel lies on the asked row. A Yes after
// that must not patch the channel now on the row, which the question does not name.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import PersistentLocalSettingsSingleton
import KXTest
import ".."

KXTestCase {
    id: testCase
    name: "IOPatchPopupTarget"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var normal: ConnectionInterface.connectionManager.normalConnection
    readonly property var channels: ConnectionInterface.channelManager
    readonly property int routerDest: 11
    property var window: null
    property var page: null
    // The row the last question was asked on.
    property int openedRow: -1

    function initTestCase() {
        PersistentLocalSettings.eulaAccepted.value = true;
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
        tryVerify(() => window.mainPage.visible, 5000, "the main page of the offline session");
        ConsoleModelFeed.showLoaded();
    }
    function cleanupTestCase() {
        normal.logoutSignal();
        tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
        window.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
        if (!channels.mixChannels.get(6).isValid)
            MixerFeed.setMixCounts(popups.ways.auxes, popups.ways.groups, true);
        verify(aux(7).isValid, "auxes 1 to 8");
        mouseClick(findChild(window.mainPage.titleBar, "pageButton_IO Patch"));
        tryCompare(ConnectionInterface.menu, "selectedPage", MenuManager.IOPatch);
        page = findChild(window.mainPage, "ioPatchPage");
        verify(page && page.visible, "the page shows");
    }
    function cleanup() {
        popups.closePopups();
        PersistentLocalSettings.ioPatchButton.value = true;
        PersistentLocalSettings.ioPatchReassignConfirm.value = true;
    }
    PopupTargetWalker {
        id: popups
        test: testCase
        window: testCase.window
    }

    function aux(number) {
        return channels.mixChannels.get(number - 1);
    }
    function input(number) {
        return channels.inputChannels.get(number - 1);
    }
    // The channel a row of a channel list stands for: a destination row carries its index in its source.
    function channelOf(element) {
        if (!element)
            return null;
        const index = element.source.driverIndex;
        for (const list of [channels.inputChannels, channels.mixChannels, channels.groupChannels, channels.mainLRChannels, channels.matrixChannels]) {
            for (let i = 0; i < list.count; ++i) {
                if (list.get(i).channelIndex === index && list.get(i).isValid)
                    return list.get(i);
            }
        }
        return null;
    }
    function grid() {
        return page.grid;
    }
    function show(data) {
        // The page's rows are clicked as the person sees them: placed.
        const place = popups.presses;
        const selector = findChild(page, "pageSelector");
        place.clickPlaced(() => place.rowTab(selector, data.page, 3), () => true, "page tab " + data.page);
        compare(page.selectedPage, data.page);
        place.clickPlaced(() => findChild(page, "listEntry" + data.list), () => page.listEntries.length > 0 && !!findChild(page, "listEntry" + (page.listEntries.length - 1)), "listEntry" + data.list);
        compare(page.channelIndex, data.list);
        place.clickPlaced(() => findChild(page, "socketTab0"), () => page.socketEntries.length > 0 && !!findChild(page, "socketTab" + (page.socketEntries.length - 1)), "socketTab0");
        compare(page.socketIndex, 0);
    }
    function touchCell(x, y) {
        const b = grid().base;
        const size = b.scaledCellSize;
        b.moveTo(-Math.max(0, x - 2) * size, -Math.max(0, y - 2) * size, true);
        mouseClick(b, b.selectorMargin + b.rowHeaderWidth + b.offset.x + (x + 0.5) * size, b.selectorMargin + b.columnHeaderHeight + b.offset.y + (y + 0.5) * size);
    }
    function rowOf(channel) {
        const rows = grid().channelDriverModel.elements;
        for (let y = 0; y < rows.count; ++y) {
            if (channelOf(rows.get(y)) === channel)
                return y;
        }
        return -1;
    }
    // The source a cell's destination holds now: on the inputs page the row's socket column, on the
    // outputs page the column's source row.
    function heldBy(data, x, y) {
        const element = data.page === IOPatchManager.InputPage ? grid().rowElement(y) : grid().columnElement(x);
        return element.source.index;
    }
    // Opens the question on the row of the given channel: its destination (the row on the inputs page, a
    // column on the outputs page) first given a source without questions, then a touch beside it.
    function openOn(data, channel) {
        show(data);
        const y = rowOf(channel);
        verify(y >= 0, channel.shortDesignator + " has a row");
        openedRow = y;
        PersistentLocalSettings.ioPatchButton.value = false;
        PersistentLocalSettings.ioPatchReassignConfirm.value = false;
        const held = data.page === IOPatchManager.InputPage ? grid().rowElement(y).source.index : -1;
        const x = held === 2 ? 3 : 2;
        if (data.question === "confirmReassignmentDialog") {
            if (data.page === IOPatchManager.InputPage ? held < 0 : heldBy(data, x, y) < 0 || heldBy(data, x, y) === y)
                touchCell(data.page === IOPatchManager.InputPage ? 4 : x, data.page === IOPatchManager.InputPage ? y : y + 1);
            PersistentLocalSettings.ioPatchReassignConfirm.value = true;
        } else {
            PersistentLocalSettings.ioPatchButton.value = true;
            page.unlocked = false;
        }
        touchCell(x, y);
    }
    function answerYes(popup) {
        const yes = findText(popup, "Yes");
        verify(yes, "a Yes button");
        mouseClick(yes.parent);
    }
    function findText(item, text) {
        if (item.buttonText === text)
            return Array.from(item.children).find(child => child.text === text) || null;
        for (let i = 0; i < item.children.length; ++i) {
            const found = findText(item.children[i], text);
            if (found)
                return found;
        }
        return null;
    }

    function test_walk_data() {
        const lists = [{
                "list": "Mix Ext In",
                "page": IOPatchManager.InputPage,
                "listIndex": 1,
                "opensOn": () => aux(7),
                "way": () => popups.ways.mixRemovedWay(aux(6), false),
                "hits": (key, target) => key.dest === routerDest && (key.value & 0xff) === target.index
            }, {
                "list": "Input Channels",
                "page": IOPatchManager.InputPage,
                "listIndex": 0,
                "opensOn": () => input(3),
                "way": () => popups.ways.inputPairWay(input(2), 0),
                "hits": (key, target) => key.dest === routerDest && (key.value & 0xff) === target.index
            }, {
                "list": "Mix Out",
                "page": IOPatchManager.OutputPage,
                "listIndex": 0,
                "opensOn": () => aux(7),
                "way": () => popups.ways.mixRemovedWay(aux(6), false),
                "hits": (key, target) => key.dest === routerDest && key.channel === target.index
            }];
        const table = [];
        for (const question of [["Confirm Reassignment", "confirmReassignmentDialog", "confirmReassignment"], ["Patching Locked", "patchingLockedDialog", "patchingLocked"]]) {
            for (const list of lists) {
                const row = Object.assign({}, list, {
                        "tag": question[0] + " on " + list.list,
                        "popup": question[2],
                        "name": question[1],
                        "question": question[1],
                        "list": list.listIndex
                    });
                row.open = () => openOn(row, row.opensOn());
                row.targets = () => [channelOf(grid().rowElement(openedRow))];
                row.answer = answerYes;
                row.text = popup => popup.line1Text;
                table.push(row);
            }
        }
        return table;
    }
    // The file walks every kind the walker gives it.
    function test_kindsWalked() {
        popups.checkWalked("iopatch/tst_popuptarget.qml", test_walk_data());
    }
    function test_walk(data) {
        popups.check(data, [data.way()]);
    }
}
