// The rights walk over the I/O patch page in the real main window: each page (inputs, outputs, tie lines)
// with each socket kind, its grid, a column header's socket popup, the cell of the current patch and one
// that reassigns, with the settings as a person first has them: touches ask to unlock the page and to
// confirm a reassignment. With the patch and preamp rights withdrawn while the page or a question is
// open, no press, right-click, drag or answer writes anything; with them held, the walk patches. The
// first local socket's popup is walked as the socket feeds an input, a mix's external input, and both:
// its cover names the preamp rights the gate asks of what the socket feeds.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import PersistentLocalSettingsSingleton
import KXTest
import ".."

KXTestCase {
    id: testCase
    name: "IOPatchRightsWalk"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var connection: ConnectionInterface.connectionManager
    readonly property var normal: connection.normalConnection
    readonly property var rights: QtUserPermissionManager
    property var window: null
    property var page: null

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
        ConsoleModelFeed.restoreShow();
        normal.logoutSignal();
        tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
        window.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
        PersistentLocalSettings.ioPatchButton.value = true;
        PersistentLocalSettings.ioPatchReassignConfirm.value = true;
        mouseClick(findChild(window.mainPage.titleBar, "pageButton_IO Patch"));
        // A page's first visit is chosen once the frame with its pressed button is drawn.
        tryCompare(ConnectionInterface.menu, "selectedPage", MenuManager.IOPatch);
        page = findChild(window.mainPage, "ioPatchPage");
        verify(page && page.visible, "the page shows");
    }

    RightsWalker {
        id: walker
        test: testCase
        window: testCase.window
    }

    function show(data) {
        const selector = findChild(page, "pageSelector");
        walker.clickPlaced(() => walker.rowTab(selector, data.page, 3), () => true, "page tab " + data.page);
        compare(page.selectedPage, data.page);
        walker.clickPlaced(() => findChild(page, "socketTab" + data.socket), () => {
            const count = page.socketEntries.length;
            return count > 0 && !!findChild(page, "socketTab" + (count - 1));
        }, "socketTab" + data.socket);
        compare(page.socketIndex, data.socket);
        page.grid.base.resetOffset();
        Frame.drawn(page);
    }
    // A column's header and two cells of the grid, in window co-ordinates: the second row's current
    // patch, and beside it a cell that takes the row from its source, which asks to confirm.
    function gridPoints() {
        const b = page.grid.base;
        const size = b.scaledCellSize;
        const left = b.selectorMargin + b.rowHeaderWidth + b.offset.x;
        const top = b.selectorMargin + b.columnHeaderHeight + b.offset.y;
        const header = b.mapToItem(window.contentItem, left + 0.5 * size, b.selectorMargin + b.columnHeaderHeight / 2);
        const cell = (x, y) => {
            const p = b.mapToItem(window.contentItem, left + (x + 0.5) * size, top + (y + 0.5) * size);
            return {
                "x": p.x,
                "y": p.y,
                "path": "grid/cell " + x + "," + y
            };
        };
        return [{
                "x": header.x,
                "y": header.y,
                "path": "grid/header 0"
            }, cell(1, 1), cell(2, 1)];
    }

    // The first local socket (column 0) made to feed what a row names, on the default show of a fresh
    // session (whose mixes take sockets): input 1 alone, the external input of a mix that is no group
    // alone, or both; the channels it fed before take another socket.
    property bool freshShow: false
    function feed(feeds) {
        if (!freshShow) {
            verify(ConsoleModelFeed.startFreshSession(13), "the default show of a fresh session");
            freshShow = true;
        }
        const manager = ConnectionInterface.ioPatchManager;
        const mixes = manager.inputPatchDstMixModel;
        let mix = -1;
        for (let row = 0; row < mixes.elements.count && mix < 0; ++row) {
            if (/^(Aux|Main|LR|Mtx|Matrix)/.test(mixes.elements.get(row).text))
                mix = row;
        }
        verify(mix >= 0, "a mix that is no group");
        for (const [model, kind] of [[manager.inputPatchDstInputModel, QtIOPatchDriver.INPUT], [mixes, QtIOPatchDriver.MIX]]) {
            for (let row = 0; row < model.elements.count; ++row) {
                const source = model.elements.get(row).source;
                if (source.socketType === QtIOPatchDriver.LOCAL && source.index <= 1)
                    manager.setInputPatchQml(4, row, QtIOPatchDriver.LOCAL, kind, true);
            }
        }
        if (feeds !== "mix")
            manager.setInputPatchQml(0, 0, QtIOPatchDriver.LOCAL, QtIOPatchDriver.INPUT, true);
        if (feeds !== "input")
            manager.setInputPatchQml(0, mix, QtIOPatchDriver.LOCAL, QtIOPatchDriver.MIX, true);
        TestConsole.runTicks();
        const wanted = feeds === "both" ? [rights.USER_PERMISSION_INPUT_GRP_PREAMP, rights.USER_PERMISSION_MIX_PREAMP] : [feeds === "mix" ? rights.USER_PERMISSION_MIX_PREAMP : rights.USER_PERMISSION_INPUT_GRP_PREAMP];
        tryVerify(() => {
                TestConsole.runTicks();
                return String(ConnectionInterface.userPermissionManager.writeRights(manager.ioPadDrivers.get(0)).sort()) === String(wanted.sort());
            }, 5000, "the socket feeds " + feeds);
    }

    function test_walk_data() {
        const denied = [rights.USER_PERMISSION_IOPATCH_INPUT, rights.USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX, rights.USER_PERMISSION_INPUT_GRP_PREAMP, rights.USER_PERMISSION_MIX_PREAMP, rights.USER_PERMISSION_IOPORT_SETTINGS];
        const rows = [];
        const pages = [["inputs", 4], ["outputs", 5], ["tie lines", 4]];
        for (let index = 0; index < pages.length; ++index) {
            for (let socket = 0; socket < pages[index][1]; ++socket)
                rows.push({
                        "tag": pages[index][0] + ", socket tab " + socket,
                        "page": index,
                        "socket": socket,
                        "denied": denied
                    });
        }
        // Last: the show and the patch they make stay for the rows after them.
        for (const feeds of ["input", "mix", "both"])
            rows.push({
                    "tag": "inputs, local socket feeding " + (feeds === "both" ? "an input and a mix's external input" : feeds === "mix" ? "a mix's external input" : "an input"),
                    "page": 0,
                    "socket": 0,
                    "feeds": feeds,
                    "denied": denied
                });
        return rows;
    }
    function test_walk(data) {
        walker.setUsers([]);
        // A completed connection returns the page to its first tab: the tab is chosen once online.
        walker.check(page, data.denied, {
                "prepare": () => {
                    show(data);
                    if (data.feeds)
                        feed(data.feeds);
                },
                "extraPoints": gridPoints
            });
    }
}
