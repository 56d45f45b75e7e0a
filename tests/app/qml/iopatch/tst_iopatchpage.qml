// The I/O patch page in the real main window of an offline session, over the real patch manager: reached
// from the title bar, its selectors and their memory, touches through the lock, the reassignment question
// and the permission, block routes, pan and zoom, the socket popups, the settings it writes, bad input,
// and every page, list and socket of each console model opening without a warning.
import QtQuick
import QtTest
import VODaz
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton
import KXTest
import ".."

KXTestCase {
    id: testCase
    name: "IOPatchPage"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var connection: ConnectionInterface.connectionManager
    readonly property var normal: connection.normalConnection
    readonly property var manager: ConnectionInterface.ioPatchManager
    readonly property var rights: ConnectionInterface.userPermissionManager
    readonly property int inputRight: QtUserPermissionManager.USER_PERMISSION_IOPATCH_INPUT
    readonly property int outputRight: QtUserPermissionManager.USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX
    property var window: null
    property var page: null
    property var firstVisit: ({
            "held": [],
            "shown": []
        })

    SignalSpy {
        id: configSpy
        signalName: "configChannelsSignal"
    }
    SignalSpy {
        id: requestSpy
        signalName: "cellChanged"
    }

    // A real context for the grid's labels, whose font sets a test counts.
    Canvas {
        id: labelCanvas
        width: 64
        height: 64
    }

    function initTestCase() {
        compare(windowComponent.status, Component.Ready, windowComponent.errorString());
        window = windowComponent.createObject(null, {
                "width": 1440,
                "height": 900
            });
        verify(window);
        Frame.drawn(window.contentItem);
        normal.isOffline = true;
        normal.startingEditorSignal();
        tryVerify(() => window.mainPage.visible, 5000, "the main page of the offline session");
        verify(!findChild(window.mainPage, "ioPatchPage"), "nothing of the page before its first visit");
        configSpy.target = manager;
        verify(ConsoleModelFeed.startFreshSession(13), "the default show of a fresh session");
        tryVerify(() => configSpy.count > 0, 5000, "the lists of the first show");
        // The first visit of the session, kept for its test: the sources the rows hold and the records
        // the grid shows for them.
        openPage();
        Frame.drawn(page);
        const rows = grid().channelDriverModel.elements;
        for (let d = 0; d < rows.count; ++d) {
            firstVisit.held.push(rows.get(d).source.index);
            firstVisit.shown.push(base().cells[d] ? base().cells[d].index : -1);
        }
    }
    function cleanupTestCase() {
        ConsoleModelFeed.restoreShow();
        normal.logoutSignal();
        tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
        window.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
        PersistentLocalSettings.ioPatchButton.value = false;
        PersistentLocalSettings.ioPatchReassignConfirm.value = true;
        openPage();
        // Shown afresh: locked again.
        showAgain();
        page.resetSelection();
        Frame.drawn(page);
    }
    function cleanup() {
        closePopups();
        PersistentLocalSettings.ioPatchButton.value = true;
        PersistentLocalSettings.ioPatchReassignConfirm.value = true;
        UsersFeed.grant(0, inputRight, true);
        UsersFeed.grant(0, outputRight, true);
        UsersFeed.grant(0, QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PREAMP, true);
        UsersFeed.grant(0, QtUserPermissionManager.USER_PERMISSION_MIX_PREAMP, true);
        connection.primaryConnectionComplete = false;
        normal.isOffline = true;
        // Every patch made by a case is taken back by the next show.
        configSpy.clear();
        ConsoleModelFeed.showLoaded();
        tryVerify(() => configSpy.count > 0);
    }

    // ---- helpers ----
    function child(item, name) {
        const found = findChild(item, name);
        verify(found, name);
        return found;
    }
    function titleBar() {
        return window.mainPage.titleBar;
    }
    // The page as a person reaches it: the title bar's "IO Patch".
    // A page's first visit is chosen once the frame with its pressed button is drawn; a later one at once.
    function openPage() {
        mouseClick(child(titleBar(), "pageButton_IO Patch"));
        tryCompare(ConnectionInterface.menu, "selectedPage", MenuManager.IOPatch);
        page = findChild(window.mainPage, "ioPatchPage");
        verify(page, "made on the first visit");
        verify(page.visible);
    }
    function showMeters() {
        mouseClick(child(titleBar(), "pageButton_Meters"));
        tryCompare(ConnectionInterface.menu, "selectedPage", MenuManager.Meters);
    }
    // Away to the meters and back: the page shows again.
    function showAgain() {
        showMeters();
        verify(!page.visible);
        mouseClick(child(titleBar(), "pageButton_IO Patch"));
        verify(page.visible);
    }
    function grid() {
        return page.grid;
    }
    function base() {
        return page.grid.base;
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
    function selectPage(index) {
        mouseClick(child(page, "pageSelector"), (index + 0.5) * child(page, "pageSelector").width / 3, child(page, "pageSelector").height / 2);
        compare(page.selectedPage, index);
    }
    function selectList(index) {
        mouseClick(child(page, "listEntry" + index));
        compare(page.channelIndex, index);
    }
    function selectSocket(index) {
        mouseClick(child(page, "socketTab" + index));
        compare(page.socketIndex, index);
    }
    // The centre of a cell in the grid's base, with the view moved so that the cell shows.
    function cellPoint(x, y) {
        const b = base();
        const size = b.scaledCellSize;
        b.moveTo(-(x - 2) * size, -(y - 2) * size, true);
        return Qt.point(b.selectorMargin + b.rowHeaderWidth + b.offset.x + (x + 0.5) * size, b.selectorMargin + b.columnHeaderHeight + b.offset.y + (y + 0.5) * size);
    }
    function touchCell(x, y) {
        const point = cellPoint(x, y);
        mouseClick(base(), point.x, point.y);
    }
    // Puts a cell into a known state without questions: lit, or its destination without a source.
    function ensureLit(x, y) {
        const confirm = PersistentLocalSettings.ioPatchReassignConfirm.value;
        PersistentLocalSettings.ioPatchReassignConfirm.value = false;
        if (!grid().getCellState(x, y))
            touchCell(x, y);
        PersistentLocalSettings.ioPatchReassignConfirm.value = confirm;
        verify(grid().getCellState(x, y), "lit: " + x + "," + y);
    }
    function ensureFree(x, y) {
        ensureLit(x, y);
        touchCell(x, y);
        compare(sourceOf(x, y), -1);
    }
    function openHeader(column) {
        const b = base();
        b.resetOffset();
        b.moveTo(-Math.max(0, column - 2) * b.scaledCellSize, 0, true);
        mouseClick(b, b.selectorMargin + b.rowHeaderWidth + b.offset.x + (column + 0.5) * b.scaledCellSize, b.selectorMargin + b.columnHeaderHeight / 2);
        return topPopup();
    }
    function yes() {
        const dialog = topPopup();
        verify(dialog, "a question");
        dialog.closed(true);
        wait(0);
    }
    // The destination element of a cell on the page shown.
    function destination(x, y) {
        return page.selectedPage === IOPatchManager.InputPage ? grid().rowElement(y) : grid().columnElement(x);
    }
    function sourceOf(x, y) {
        return destination(x, y).source.index;
    }
    function rowWhere(model, test) {
        for (let i = 0; i < model.elements.count; ++i)
            if (test(model.elements.get(i)))
                return i;
        return -1;
    }
    function goOnline(grantInput, grantOutput) {
        UsersFeed.grant(0, inputRight, grantInput);
        UsersFeed.grant(0, outputRight, grantOutput);
        normal.isOffline = false;
        connection.primaryConnectionComplete = true;
        showAgain();
    }
    function refusals() {
        return popups().map(popup => popup.object).filter(dialog => dialog && dialog.line2Text !== undefined && dialog.line1Text.indexOf("User Permissions") >= 0);
    }

    // ---- the page ----
    // The grid shows the show's patch on the first visit of a fresh session, not only from the second on.
    function test_firstVisitShowsThePatch() {
        verify(firstVisit.held.some(index => index >= 0), "the show patches some inputs");
        compare(firstVisit.shown, firstVisit.held);
    }
    function test_pageReachedFromTheTitleBar() {
        verify(child(window.mainPage, "ioPatchPagePlace").visible);
        compare(page.parent.objectName, "ioPatchPageLoader");
        compare(page.selectedPage, IOPatchManager.InputPage);
        compare(grid().destinationOrientation, Qt.Vertical);
        compare(grid().channelDriverModel, manager.inputPatchDstInputModel);
        compare(grid().socketDriverModel, manager.inputPatchSrcModelLocal);
        compare(base().rowCount, manager.inputPatchDstInputModel.elements.count);
        compare(base().columnCount, manager.inputPatchSrcModelLocal.elements.count);
        verify(base().rowCount > 0 && base().columnCount > 0);
    }

    // A repaint of a header sets each font its labels use once: every font set is parsed and its family
    // looked up by fontconfig, a tenth of the CPU of a walk over the page when each label set its own.
    function test_headerRepaintSetsEachFontOnce_data() {
        return [{
                "tag": "columns",
                "header": "columnHeader",
                "paint": "paintColumnHeaders"
            }, {
                "tag": "rows",
                "header": "rowHeader",
                "paint": "paintRowHeaders"
            }];
    }
    function test_headerRepaintSetsEachFontOnce(data) {
        tryVerify(() => labelCanvas.available, 5000, "a canvas to paint on");
        const context = labelCanvas.getContext("2d");
        const sets = [];
        const counted = new Proxy(context, {
            "get": (target, name) => {
                const value = target[name];
                return typeof value === "function" ? value.bind(target) : value;
            },
            "set": (target, name, value) => {
                if (name === "font")
                    sets.push(value);
                target[name] = value;
                return true;
            }
        });
        const header = base()[data.header];
        const tile = Qt.rect(0, 0, header.textureResolution, header.textureResolution);
        // The first paint measures its labels; a repaint starts, as a tile's does, from a reset context.
        base()[data.paint](counted, tile);
        sets.length = 0;
        context.reset();
        base()[data.paint](counted, tile);
        verify(sets.length > 0, "the paint drew labels");
        compare(sets.length, new Set(sets).size, "the fonts set: " + sets.join(", "));
    }

    // The header pictures are made once at the size the headers draw them and every tile paint draws
    // them as made: scaling each column's and row's picture from its own larger one on every paint of
    // every tile was a quarter of the CPU of a walk over the page. The rows show their picture on the tie
    // lines page.
    function test_headerPicturesMadeOnceForEveryPaint_data() {
        return [{
                "tag": "columns",
                "page": IOPatchManager.InputPage,
                "header": "columnHeader",
                "paint": "paintColumnHeaders"
            }, {
                "tag": "rows",
                "page": IOPatchManager.TieLinePage,
                "header": "rowHeader",
                "paint": "paintRowHeaders"
            }];
    }
    function test_headerPicturesMadeOnceForEveryPaint(data) {
        selectPage(data.page);
        const pictures = child(grid(), "headerPictures");
        tryVerify(() => Object.keys(pictures.made).length === 4, 5000, "the header pictures made");
        const makings = pictures.makings;
        tryVerify(() => labelCanvas.available, 5000, "a canvas to paint on");
        const context = labelCanvas.getContext("2d");
        const scaled = [];
        let drawn = 0;
        const counted = new Proxy(context, {
            "get": (target, name) => {
                if (name === "drawImage")
                    // The formatter of this Qt drops the dots of a rest parameter.
                    return function () {
                        if (arguments.length > 3)
                            scaled.push(String(arguments[0]));
                        else
                            ++drawn;
                        return target.drawImage.apply(target, arguments);
                    };
                const value = target[name];
                return typeof value === "function" ? value.bind(target) : value;
            },
            "set": (target, name, value) => {
                target[name] = value;
                return true;
            }
        });
        const header = base()[data.header];
        const size = header.textureResolution;
        for (let tile = 0; tile < 4; ++tile) {
            context.reset();
            base()[data.paint](counted, data.header === "columnHeader" ? Qt.rect(tile * size, 0, size, header.height) : Qt.rect(0, tile * size, header.width, size));
        }
        verify(drawn > 0, "pictures drawn: " + drawn);
        compare(scaled, [], "pictures scaled while painting");
        // Shown and zoomed again: the pictures depend on the largest scale only.
        const scale = base().canvasScale;
        showAgain();
        base().canvasScale = base().minScale;
        base().redrawAll();
        Frame.drawn(page);
        base().canvasScale = scale;
        compare(pictures.makings, makings, "made again");
    }

    // A page shown again keeps the grid it made while it lists the same, and shows what changed while it
    // was hidden: a patch made and one moved elsewhere, and the lock the page takes again.
    function test_shownAgainKeepsItsGridAndCatchesUp() {
        ensureFree(2, 1);
        ensureLit(3, 0);
        PersistentLocalSettings.ioPatchButton.value = true;
        page.unlocked = true;
        const cells = base().cells;
        const rows = grid().channelDriverModel;
        showMeters();
        verify(!page.visible);
        grid().fnDriverSetInputPatch(2, 1, grid().selectedSocket, grid().selectedChannel, true);
        grid().fnDriverSetInputPatch(4, 0, grid().selectedSocket, grid().selectedChannel, true);
        TestConsole.runTicks();
        mouseClick(child(titleBar(), "pageButton_IO Patch"));
        verify(page.visible);
        compare(grid().channelDriverModel, rows);
        verify(base().cells === cells, "the grid made before");
        tryCompare(destination(2, 1).source, "index", 2);
        verify(grid().getCellState(2, 1), "the patch made while hidden is lit");
        compare(sourceOf(4, 0), 4);
        verify(grid().getCellState(4, 0) && !grid().getCellState(3, 0), "the patch moved while hidden");
        compare(page.unlocked, false, "locked again");
    }

    // A press on the page, list or socket tab already chosen keeps the grid as it is, moved view and all;
    // one on another makes it for the lists chosen.
    function test_chosenAgainKeepsTheGrid_data() {
        return [{
                "tag": "the page",
                "press": () => selectPage(page.selectedPage)
            }, {
                "tag": "the list",
                "press": () => selectList(page.channelIndex)
            }, {
                "tag": "the socket tab",
                "press": () => selectSocket(page.socketIndex)
            }];
    }
    function test_chosenAgainKeepsTheGrid(data) {
        const b = base();
        b.moveTo(-3 * b.scaledCellSize, -2 * b.scaledCellSize, true);
        const offset = Qt.point(b.offset.x, b.offset.y);
        const cells = b.cells;
        data.press();
        verify(b.cells === cells, "the grid made before");
        compare(Qt.point(b.offset.x, b.offset.y), offset, "the view where it was");
        selectSocket(page.socketIndex + 1);
        verify(b.cells !== cells, "another socket tab makes the grid for its sockets");
        compare(grid().socketDriverModel, manager[page.socketEntries[page.socketIndex].key]);
    }

    // Another socket tab keeps the channels' list as it is, another list the sockets': its header tiles
    // are the ones made before, and the grid lists what was chosen.
    function test_anotherEntryKeepsTheOtherList_data() {
        return [{
                "tag": "inputs, another socket tab",
                "page": 0,
                "press": () => selectSocket(1),
                "kept": () => base().rowHeader
            }, {
                "tag": "inputs, another list",
                "page": 0,
                "press": () => selectList(1),
                "kept": () => base().columnHeader
            }, {
                "tag": "outputs, another socket tab",
                "page": 1,
                "press": () => selectSocket(1),
                "kept": () => base().rowHeader
            }, {
                "tag": "outputs, another list",
                "page": 1,
                "press": () => selectList(0),
                "kept": () => base().columnHeader
            }];
    }
    function test_anotherEntryKeepsTheOtherList(data) {
        selectPage(data.page);
        const tiles = () => Array.from(data.kept().children).filter(child => child.requestPaint !== undefined);
        const before = tiles();
        verify(before.length > 0, "the header has tiles");
        data.press();
        const after = tiles();
        compare(after.length, before.length);
        verify(after.every((tile, i) => tile === before[i]), "the header tiles made before");
        compare(grid().channelDriverModel, manager[page.listEntries[page.channelIndex].key]);
        compare(grid().socketDriverModel, manager[page.socketEntries[page.socketIndex].key]);
        compare(base().rowCount, grid().channelDriverModel.elements.count);
        compare(base().columnCount, grid().socketDriverModel.elements.count);
    }

    // Each page: its lists, sockets, side label, orientation and request; hasLib on the inputs' first list only.
    function test_selectors_data() {
        return [{
                "tag": "Inputs, input channels",
                "page": 0,
                "list": 0,
                "lists": ["Input\nChannels", "Mix Ext In"],
                "sockets": ["Local", "Zline", "USB", "I/O Port"],
                "side": "Input\nSockets",
                "orientation": Qt.Vertical,
                "hasLib": true
            }, {
                "tag": "Inputs, mix external inputs",
                "page": 0,
                "list": 1,
                "lists": ["Input\nChannels", "Mix Ext In"],
                "sockets": ["Local", "Zline", "USB", "I/O Port"],
                "side": "Input\nSockets",
                "orientation": Qt.Vertical,
                "hasLib": false
            }, {
                "tag": "Outputs",
                "page": 1,
                "list": 0,
                "lists": ["Mix Out", "IP Dir\nOut", "FX Out", "Monitor Out"],
                "sockets": ["Local", "Zline", "PQ", "USB", "I/O Port"],
                "side": "Output\nSockets",
                "orientation": Qt.Horizontal,
                "hasLib": false
            }, {
                "tag": "Tie Lines",
                "page": 2,
                "list": 0,
                "lists": ["Local", "Zline", "USB", "I/O Port"],
                "sockets": ["Local", "Zline", "PQ", "USB", "I/O Port"],
                "side": "Output\nSockets",
                "orientation": Qt.Horizontal,
                "hasLib": false
            }];
    }
    function test_selectors(data) {
        selectPage(data.page);
        selectList(data.list);
        compare(page.listEntries.map(entry => entry.label), data.lists);
        compare(page.socketEntries.map(entry => entry.label), data.sockets);
        compare(child(page, "sideLabel").text, data.side);
        compare(grid().destinationOrientation, data.orientation);
        compare(page.hasLib, data.hasLib);
        compare(manager.hasLib, data.hasLib);
        for (let socket = 0; socket < data.sockets.length; ++socket) {
            selectSocket(socket);
            compare(grid().socketDriverModel, manager[page.socketEntries[socket].key]);
            compare(grid().channelDriverModel, manager[page.listEntries[data.list].key]);
            compare(base().columnCount, grid().socketDriverModel.elements.count);
        }
    }

    function test_selectionsRememberedPerPageAndResetByAConnection() {
        compare(page.selectedChannelCache, [0, 1, 0]);
        selectPage(1);
        compare(page.channelIndex, 1, "the outputs start on their second list");
        selectList(2);
        selectSocket(3);
        selectPage(2);
        selectList(1);
        selectSocket(2);
        selectPage(1);
        compare([page.channelIndex, page.socketIndex], [2, 3]);
        compare(grid().channelDriverModel, manager.outputPatchSrcFxModel);
        compare(grid().socketDriverModel, manager.outputPatchDstSocketModelUSB);
        selectPage(2);
        compare([page.channelIndex, page.socketIndex], [1, 2]);
        compare(grid().channelDriverModel, manager.tieLineSrcSocketModelZline);
        compare([page.selectedChannelCache, page.selectedSocketCache], [[0, 2, 1], [0, 3, 2]]);
        normal.isOffline = false;
        connection.primaryConnectionComplete = true;
        compare([page.selectedPage, page.channelIndex, page.socketIndex], [manager.defaultPatchPage, 0, 0]);
        compare([page.selectedChannelCache, page.selectedSocketCache], [[0, 1, 0], [0, 0, 0]]);
        compare(grid().channelDriverModel, manager.inputPatchDstInputModel);
    }

    // ---- touches ----

    // A touch patches at once and a second touch on the same cell removes the patch; the console's report
    // of the removal follows the driver's tick.
    function test_touchPatchesAndUnpatches_data() {
        return [{
                "tag": "Inputs",
                "page": 0,
                "list": 0,
                "x": 4,
                "y": 1,
                "kind": "socketType",
                "value": QtIOPatchDriver.LOCAL
            }, {
                "tag": "Outputs",
                "page": 1,
                "list": 0,
                "x": 2,
                "y": 1,
                "kind": "channelType",
                "value": QtIOPatchDriver.MIX
            }, {
                "tag": "Tie Lines",
                "page": 2,
                "list": 1,
                "x": 4,
                "y": 5,
                "kind": "socketType",
                "value": QtIOPatchDriver.ZLINE
            }];
    }
    function test_touchPatchesAndUnpatches(data) {
        selectPage(data.page);
        selectList(data.list);
        ensureFree(data.x, data.y);
        touchCell(data.x, data.y);
        compare(popups().length, 0, "no question for a free destination");
        compare(sourceOf(data.x, data.y), data.page === 0 ? data.x : data.y);
        compare(destination(data.x, data.y).source[data.kind], data.value);
        verify(grid().getCellState(data.x, data.y), "the cell is lit");
        TestConsole.runTicks();
        tryCompare(destination(data.x, data.y).source, "index", data.page === 0 ? data.x : data.y);
        touchCell(data.x, data.y);
        compare(popups().length, 0, "touching the current patch asks nothing");
        compare(sourceOf(data.x, data.y), -1);
        verify(!grid().getCellState(data.x, data.y));
    }

    // With "Patch" in use the first touch asks to unlock; "Yes" on a destination that has another source
    // then asks to reassign, worded per page, and "Yes" reassigns.
    function test_lockThenReassignment_data() {
        return [{
                "tag": "Inputs",
                "page": 0,
                "first": Qt.point(2, 0),
                "second": Qt.point(6, 0)
            }, {
                "tag": "Outputs",
                "page": 1,
                "first": Qt.point(1, 2),
                "second": Qt.point(1, 4)
            }, {
                "tag": "Tie Lines",
                "page": 2,
                "first": Qt.point(3, 1),
                "second": Qt.point(3, 6)
            }];
    }
    function test_lockThenReassignment(data) {
        selectPage(data.page);
        selectList(0);
        ensureLit(data.first.x, data.first.y);
        const held = sourceOf(data.first.x, data.first.y);
        PersistentLocalSettings.ioPatchButton.value = true;
        showAgain();
        verify(!page.unlocked, "locked again on every show");
        touchCell(data.second.x, data.second.y);
        compare(topPopup().title, "Patching Locked");
        compare(topPopup().line1Text, "Interaction on this screen is currently locked.\nWould you like to unlock the screen?");
        compare(sourceOf(data.second.x, data.second.y), held, "nothing changed yet");
        yes();
        verify(page.unlocked);
        const question = topPopup();
        compare(question.title, "Confirm Reassignment");
        const rowText = grid().rowElement(data.second.y).text;
        const column = grid().columnElement(data.second.x).text;
        const current = page.sourceName(destination(data.second.x, data.second.y).source);
        verify(current !== "");
        const socketName = page.socketEntries[page.socketIndex].label + " " + column;
        if (data.page === 0)
            compare(question.line1Text, rowText + " is already assigned to " + current + "!\nDo you want to reassign it to " + socketName + "?");
        else
            compare(question.line1Text, socketName + " is already assigned to " + current + "!\nDo you want to reassign it to " + rowText + "?");
        yes();
        compare(popups().length, 0);
        compare(sourceOf(data.second.x, data.second.y), data.page === 0 ? data.second.x : data.second.y);

        // Unlocked now: the next touch asks no more than the reassignment.
        touchCell(data.first.x, data.first.y);
        compare(topPopup().title, "Confirm Reassignment");
        topPopup().closed(false);
        wait(0);
        compare(sourceOf(data.second.x, data.second.y), data.page === 0 ? data.second.x : data.second.y, "No keeps the patch");
    }

    function test_patchAndConfirmButtons() {
        PersistentLocalSettings.ioPatchButton.value = true;
        const patch = child(page, "patchButton");
        verify(patch.visible);
        // Pressed and released apart: two clicks in a row would make a double click.
        mousePress(patch, 5, 5);
        mouseRelease(patch, 5, 5);
        verify(page.unlocked);
        verify(patch.on);
        mousePress(patch, patch.width - 5, patch.height - 5);
        mouseRelease(patch, patch.width - 5, patch.height - 5);
        verify(!page.unlocked);
        PersistentLocalSettings.ioPatchButton.value = false;
        verify(!patch.visible);
        const confirm = child(page, "confirmButton");
        compare(confirm.text, "Confirm\nwhen\nreassigning");
        verify(confirm.on);
        mousePress(confirm);
        mouseRelease(confirm);
        verify(!PersistentLocalSettings.ioPatchReassignConfirm.value);
        verify(!confirm.on);
        // Without the question a reassignment happens at once.
        ensureLit(2, 0);
        touchCell(4, 0);
        compare(popups().length, 0);
        compare(sourceOf(4, 0), 4);
        mousePress(confirm, 5, 5);
        mouseRelease(confirm, 5, 5);
        verify(PersistentLocalSettings.ioPatchReassignConfirm.value);
    }

    // Without the page's right nothing is requested and the refusal reaches the main page; a user that is
    // not valid is refused too.
    function test_refusedWithoutTheRight_data() {
        return [{
                "tag": "inputs, touch",
                "page": 0,
                "route": false
            }, {
                "tag": "inputs, block route",
                "page": 0,
                "route": true
            }, {
                "tag": "outputs, touch",
                "page": 1,
                "route": false
            }, {
                "tag": "tie lines, block route",
                "page": 2,
                "route": true
            }, {
                "tag": "no valid user",
                "page": 0,
                "route": false,
                "noUser": true
            }];
    }
    function test_refusedWithoutTheRight(data) {
        selectPage(data.page);
        goOnline(data.page !== 0 || !!data.noUser, data.page === 0 || !!data.noUser);
        if (data.noUser)
            UsersFeed.clearUsers();
        compare(page.selectedPage, 0, "a completed connection returns to the first page");
        selectPage(data.page);
        const before = sourceOf(2, 2);
        if (data.route) {
            const start = cellPoint(1, 1);
            const end = cellPoint(3, 3);
            mousePress(base(), start.x, start.y);
            tryVerify(() => base().routing, 2000, "routing after the hold");
            mouseMove(base(), end.x, end.y);
            mouseRelease(base(), end.x, end.y);
        } else {
            touchCell(2, 2);
        }
        compare(sourceOf(2, 2), before, "nothing requested");
        const refused = refusals();
        compare(refused.length, 1, "the refusal once");
        compare(refused[0].line2Text, data.noUser ? rights.permissionStrings[inputRight] : rights.permissionStrings[data.page === 0 ? inputRight : outputRight]);
        if (data.noUser)
            UsersFeed.setUsers([{
                        "id": 0,
                        "name": "Admin",
                        "password": ""
                    }]);
    }

    // The title bar's LIBRARY on the patch page without the input right: the refusal, and no library.
    function test_libraryRefusedWithoutTheInputRight() {
        const hadLib = manager.hasLib;
        manager.hasLib = true;
        // The title bar lives through sessions: it learns the rights when a connection completes.
        connection.primaryConnectionComplete = false;
        goOnline(false, true);
        const button = child(window.mainPage.titleBar, "libraryButton");
        tryVerify(() => button.enabled, 2000, "the library button is usable on the patch page");
        waitForItemPolished(window.mainPage.titleBar);
        mouseClick(button);
        const refused = refusals();
        compare(refused.length, 1, "the refusal once");
        compare(refused[0].line2Text, rights.permissionStrings[inputRight]);
        verify(!popups().some(popup => popup.object && popup.object.titleText !== undefined), "no library popup");
        manager.hasLib = hadLib;
    }

    // ---- the grid ----

    // Held for 500 ms and dragged: a diagonal patches consecutive sources to consecutive destinations,
    // forced (a cell already patched stays patched); a drag along the sources patches the end cell alone.
    function test_blockRoute_data() {
        return [{
                "tag": "inputs, diagonal over three rows",
                "page": 0,
                "from": Qt.point(1, 1),
                "to": Qt.point(3, 3),
                "cells": [[1, 1], [2, 2], [3, 3]]
            }, {
                "tag": "inputs, along the sockets",
                "page": 0,
                "from": Qt.point(1, 1),
                "to": Qt.point(4, 1),
                "cells": [[4, 1]]
            }, {
                "tag": "outputs, diagonal over three rows",
                "page": 1,
                "from": Qt.point(0, 0),
                "to": Qt.point(2, 2),
                "cells": [[0, 0], [1, 1], [2, 2]]
            }, {
                "tag": "outputs, along the sources",
                "page": 1,
                "from": Qt.point(2, 0),
                "to": Qt.point(2, 3),
                "cells": [[2, 3]]
            }];
    }
    function test_blockRoute(data) {
        selectPage(data.page);
        selectList(0);
        // The first cell holds its patch already: a plain request would remove it.
        ensureLit(data.from.x, data.from.y);
        const start = cellPoint(data.from.x, data.from.y);
        requestSpy.target = base();
        requestSpy.clear();
        const size = base().scaledCellSize;
        mousePress(base(), start.x, start.y);
        tryVerify(() => base().routing, 2000, "routing after the hold");
        verify(child(base(), "routeCursor").visible);
        const end = Qt.point(start.x + (data.to.x - data.from.x) * size, start.y + (data.to.y - data.from.y) * size);
        mouseMove(base(), end.x, end.y);
        mouseRelease(base(), end.x, end.y);
        verify(!base().routing);
        compare(requestSpy.count, data.cells.length, "one request per cell");
        for (let i = 0; i < data.cells.length; ++i) {
            const args = requestSpy.signalArguments[i];
            compare([args[0], args[1], args[4]], [data.cells[i][0], data.cells[i][1], true], "forced");
            verify(grid().getCellState(data.cells[i][0], data.cells[i][1]), "patched: " + data.cells[i]);
        }
        TestConsole.runTicks();
        for (const cell of data.cells)
            tryVerify(() => grid().getCellState(cell[0], cell[1]), 2000, "still patched after the console's report: " + cell);
    }

    // A stereo destination on the inputs takes the pair from the even column, drawn as two cells.
    function test_stereoDestinationTakesThePairFromTheEvenColumn() {
        selectList(1);
        const mixes = manager.inputPatchDstMixModel;
        const row = rowWhere(mixes, element => element.isStereo);
        verify(row >= 0, "a stereo mix");
        touchCell(5, row);
        compare(sourceOf(5, row), 4);
        Frame.drawn(page);
        const image = grabImage(window.contentItem);
        const colour = window.appColours.kxColor(mixes.elements.get(row).colorId);
        const pixelAt = column => {
            const bounds = base().cellBounds(column, row);
            const point = base().cellCanvas.mapToItem(window.contentItem, bounds.x + 0.15 * bounds.width, bounds.y + 0.15 * bounds.height);
            return image.pixel(Math.round(point.x), Math.round(point.y));
        };
        for (const column of [4, 5])
            verify(Qt.colorEqual(pixelAt(column), colour), "column " + column + " drawn: " + pixelAt(column) + " " + colour);
        verify(!Qt.colorEqual(pixelAt(6), colour), "column 6 free");
    }

    function test_panIsClampedToTheGrid() {
        const b = base();
        b.resetOffset();
        const from = cellPoint(2, 2);
        b.resetOffset();
        mousePress(b, from.x, from.y);
        mouseMove(b, from.x + 200, from.y + 200);
        mouseRelease(b, from.x + 200, from.y + 200);
        compare([b.offset.x, b.offset.y], [0, 0], "never past the top left");
        mousePress(b, from.x + 200, from.y + 200);
        mouseMove(b, from.x - 3000, from.y - 3000);
        mouseRelease(b, from.x - 3000, from.y - 3000);
        compare(b.offset.x, Math.ceil(Math.max(-3000, b.viewWidth - b.canvasWidth)));
        compare(b.offset.y, Math.ceil(Math.max(-3000, b.viewHeight - b.canvasHeight)));
        verify(b.offset.x < 0 && b.offset.y < 0);
        compare(popups().length, 0, "a pan is no touch");
    }

    // The wheel steps by angleDelta / 1200 and stops short of the limits; the cell under the pointer stays.
    function test_wheelZoom_data() {
        return [{
                "tag": "in",
                "start": 1.5,
                "delta": 120,
                "expected": 1.6
            }, {
                "tag": "out",
                "start": 1.5,
                "delta": -240,
                "expected": 1.3
            }, {
                "tag": "at the largest scale",
                "start": -1,
                "delta": 120,
                "expected": -1
            }, {
                "tag": "at the smallest scale",
                "start": -2,
                "delta": -120,
                "expected": -2
            }];
    }
    function test_wheelZoom(data) {
        const b = base();
        const start = data.start === -1 ? b.maxScale : (data.start === -2 ? b.minScale : data.start);
        b.canvasScale = start;
        const point = cellPoint(6, 5);
        const before = [b.cellAt(point).x, b.cellAt(point).y];
        mouseWheel(b, point.x, point.y, 0, data.delta);
        const expected = data.expected === -1 ? b.maxScale : (data.expected === -2 ? b.minScale : data.expected);
        fuzzyCompare(b.canvasScale, expected, 1e-9);
        compare([b.cellAt(point).x, b.cellAt(point).y], before, "the cell under the pointer stays");
        compare(b.scaledCellSize, Math.round(b.scaledCellSize), "cells on whole pixels");
    }

    function test_pinchZoomIsClamped_data() {
        return [{
                "tag": "past the largest scale",
                "from": 40,
                "to": 200,
                "limit": "maxScale"
            }, {
                "tag": "past the smallest scale",
                "from": 200,
                "to": 30,
                "limit": "minScale"
            }];
    }
    function test_pinchZoomIsClamped(data) {
        const b = base();
        b.canvasScale = (b.minScale + b.maxScale) / 2;
        const centre = cellPoint(5, 4);
        const touch = touchEvent(b);
        touch.press(0, b, centre.x - data.from, centre.y).press(1, b, centre.x + data.from, centre.y).commit();
        for (let step = 1; step <= 8; ++step) {
            const half = data.from + (data.to - data.from) * step / 8;
            touch.move(0, b, centre.x - half, centre.y).move(1, b, centre.x + half, centre.y).commit();
        }
        touch.release(0, b, centre.x - data.to, centre.y).release(1, b, centre.x + data.to, centre.y).commit();
        fuzzyCompare(b.canvasScale, b[data.limit], 1e-9);
    }

    // ---- the socket popups ----
    function test_socketPopups_data() {
        return [{
                "tag": "local input of the talkback socket",
                "page": 0,
                "socket": 0,
                "socketNumber": 58,
                "title": "Local Input ",
                "control": "phantomButton"
            }, {
                "tag": "local input of a stereo socket",
                "page": 0,
                "socket": 0,
                "socketNumber": 48,
                "title": "Local Input ",
                "control": ""
            }, {
                "tag": "local input of socket 0",
                "page": 0,
                "socket": 0,
                "socketNumber": 0,
                "title": "Local Input ",
                "control": "gainControl"
            }, {
                "tag": "Zline input",
                "page": 0,
                "socket": 1,
                "column": 0,
                "title": "Zline Input "
            }, {
                "tag": "USB input",
                "page": 0,
                "socket": 2,
                "column": 2,
                "title": "USB Input ",
                "control": "unavailableText"
            }, {
                "tag": "Zline input the port does not offer",
                "page": 0,
                "socket": 1,
                "disabled": true,
                "title": "Zline Input ",
                "control": "unavailableText"
            }, {
                "tag": "I/O port input",
                "page": 0,
                "socket": 3,
                "column": 1,
                "title": "IO Port Input "
            }, {
                "tag": "local output",
                "page": 1,
                "socket": 0,
                "column": 0,
                "title": "Local Output ",
                "control": "polarityButton"
            }, {
                "tag": "Zline output",
                "page": 1,
                "socket": 1,
                "column": 3,
                "title": "Zline Output "
            }, {
                "tag": "PQ output",
                "page": 1,
                "socket": 2,
                "column": 0,
                "title": "PQ Output ",
                "control": "unavailableText"
            }, {
                "tag": "USB output on the tie lines",
                "page": 2,
                "socket": 3,
                "column": 1,
                "title": "USB Output ",
                "control": "unavailableText"
            }, {
                "tag": "I/O port output",
                "page": 1,
                "socket": 4,
                "column": 2,
                "title": "IO Port Output "
            }];
    }
    function test_socketPopups(data) {
        selectPage(data.page);
        selectSocket(data.socket);
        const model = grid().socketDriverModel;
        let column = data.socketNumber !== undefined ? rowWhere(model, element => element.source.driverIndex === data.socketNumber) : data.column;
        if (data.disabled)
            column = rowWhere(model, element => !element.enabled);
        verify(column >= 0);
        const element = model.elements.get(column);
        const popup = openHeader(column);
        verify(popup, "a header touch opens the socket's popup");
        const blank = data.title.indexOf("USB") === 0 || data.title.indexOf("PQ") === 0;
        compare(popup.title, data.title + (blank ? manager.inputPatchSrcModelIOPort.elements.get(column).text : element.text));
        compare(popup.inputIndex, column);
        // The ports' sockets are there as the port says.
        const expected = data.control !== undefined ? data.control : (element.enabled ? (data.page === 0 ? "phantomButton" : "polarityButton") : "unavailableText");
        for (const name of ["phantomButton", "padButton", "gainControl", "polarityButton", "unavailableText"]) {
            const shown = findChild(popup, name);
            const wanted = name === expected || (expected === "phantomButton" && (name === "padButton" || name === "gainControl")) || (expected === "gainControl" && (name === "phantomButton" || name === "padButton"));
            compare(!!shown, wanted, name);
        }
    }

    PopupEscapeWalker {
        id: escapeWalker
        test: testCase
        window: testCase.window
    }
    // Escape leaves every socket's popup as a press beside it does.
    function test_escapeLeavesTheSocketPopup_data() {
        return test_socketPopups_data();
    }
    function test_escapeLeavesTheSocketPopup(data) {
        selectPage(data.page);
        selectSocket(data.socket);
        const model = grid().socketDriverModel;
        let column = data.socketNumber !== undefined ? rowWhere(model, element => element.source.driverIndex === data.socketNumber) : data.column;
        if (data.disabled)
            column = rowWhere(model, element => !element.enabled);
        escapeWalker.check("", () => openHeader(column));
    }
    // Escape answers the lock's question (the screen locked) and the reassignment's (no lock) as their No
    // does: still locked, the patch as it was.
    function test_escapeAnswersThePatchQuestionsNo_data() {
        return [{
                "tag": "Patching Locked",
                "name": "patchingLockedDialog",
                "locked": true
            }, {
                "tag": "Confirm Reassignment",
                "name": "confirmReassignmentDialog",
                "locked": false
            }];
    }
    function test_escapeAnswersThePatchQuestionsNo(data) {
        selectPage(0);
        selectList(0);
        ensureLit(2, 0);
        const held = sourceOf(6, 0);
        PersistentLocalSettings.ioPatchButton.value = data.locked;
        showAgain();
        escapeWalker.check(data.name, () => touchCell(6, 0), () => (!data.locked || !page.unlocked) && sourceOf(6, 0) === held);
    }

    // The popup's controls reach the socket's drivers; the gain reads with the pad's rounding while the pad is in.
    function test_preampPopupControlsTheSocket() {
        const column = rowWhere(manager.inputPatchSrcModelLocal, element => element.source.driverIndex === 0);
        const popup = openHeader(column);
        const pad = child(popup, "padButton");
        const padDriver = manager.ioPadDrivers.get(0);
        const gainDriver = manager.ioGainDrivers.get(0);
        padDriver.value = 0;
        gainDriver.value = 0x8000 + 20 * 256;
        compare(child(popup, "gainControl").text, ConnectionInterface.unitsHelper.getStringForValue(gainDriver.value, UnitsHelper.GAIN_OFFSET_DB, 0));
        mouseClick(pad);
        compare(padDriver.value, 1);
        compare(child(popup, "gainControl").text, ConnectionInterface.unitsHelper.getStringForValue(gainDriver.value, UnitsHelper.PADDED_GAIN_OFFSET_DB_KX_ROUNDING, 0));
        const gain = child(popup, "gainControl");
        compare([gain.valueMin, gain.valueMax], [0x8000, 0x8000 + 60 * 256]);
        mouseClick(pad);
        compare(padDriver.value, 0);
    }
    function test_popupControlsRefusedWithoutTheRight() {
        UsersFeed.grant(0, QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PREAMP, false);
        normal.isOffline = false;
        connection.primaryConnectionComplete = true;
        const column = rowWhere(manager.inputPatchSrcModelLocal, element => element.source.driverIndex === 0);
        const popup = openHeader(column);
        const blocker = child(popup, "permissionBlocker");
        verify(blocker.visible);
        const padDriver = manager.ioPadDrivers.get(0);
        const before = padDriver.value;
        mouseClick(child(popup, "padButton"));
        compare(padDriver.value, before);
        compare(refusals().length, 1);
        compare(refusals()[0].line2Text, rights.permissionStrings[QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PREAMP]);
    }

    // Local socket 1 (the column whose socket is 0) made to feed what a case names, offline: input 1, the
    // external input of a mix that is no group, both, or nothing ("none"); nothing else takes it. Answers
    // the column.
    function feedSocket(feeds) {
        const column = rowWhere(manager.inputPatchSrcModelLocal, element => element.source.driverIndex === 0);
        const mix = rowWhere(manager.inputPatchDstMixModel, element => /^(Aux|Main|LR|Mtx|Matrix)/.test(element.text));
        verify(column >= 0 && mix >= 0, "the socket and a mix that is no group");
        const models = [[manager.inputPatchDstInputModel, QtIOPatchDriver.INPUT], [manager.inputPatchDstMixModel, QtIOPatchDriver.MIX]];
        for (const [model, kind] of models) {
            for (let row = 0; row < model.elements.count; ++row) {
                const source = model.elements.get(row).source;
                if (source.socketType === QtIOPatchDriver.LOCAL && (source.index & ~1) === (column & ~1))
                    manager.setInputPatchQml(column + 4, row, QtIOPatchDriver.LOCAL, kind, true);
            }
        }
        if (feeds === "input" || feeds === "both")
            manager.setInputPatchQml(column, 0, QtIOPatchDriver.LOCAL, QtIOPatchDriver.INPUT, true);
        if (feeds === "mix" || feeds === "both")
            manager.setInputPatchQml(column, mix, QtIOPatchDriver.LOCAL, QtIOPatchDriver.MIX, true);
        TestConsole.runTicks();
        return column;
    }
    // The socket popup's cover names what the console asks of the socket's preamp: the preamp right of
    // each channel it feeds, and the input preamp right when it feeds nothing. With each preamp right
    // withdrawn the cover shows exactly when the write gate refuses the pad, and its refusal names the same
    // right; uncovered, the pad reaches the console.
    function test_socketPopupCoverIsTheGates_data() {
        const input = QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PREAMP;
        const mix = QtUserPermissionManager.USER_PERMISSION_MIX_PREAMP;
        const rows = [];
        const names = {
            "input": "an input",
            "mix": "a mix's external input",
            "both": "an input and a mix",
            "none": "nothing"
        };
        for (const feeds of ["input", "mix", "both", "none"]) {
            for (const right of [input, mix]) {
                const covered = feeds === "both" || (feeds === "mix" ? right === mix : right === input);
                rows.push({
                        "tag": "socket feeding " + names[feeds] + ", without \"" + rights.permissionStrings[right] + "\"",
                        "feeds": feeds,
                        "right": right,
                        "covered": covered
                    });
            }
        }
        return rows;
    }
    function test_socketPopupCoverIsTheGates(data) {
        const column = feedSocket(data.feeds);
        UsersFeed.grant(0, data.right, false);
        goOnline(true, true);
        const popup = openHeader(column);
        const blocker = child(popup, "permissionBlocker");
        compare(blocker.visible, data.covered, "the cover");
        const padDriver = manager.ioPadDrivers.get(0);
        const before = padDriver.value;
        TestConsole.clearSent();
        mouseClick(child(popup, "padButton"));
        TestConsole.runTicks();
        const sent = TestConsole.sentMessages().filter(message => message.bytes[1] === 12);
        if (data.covered) {
            compare(padDriver.value, before);
            compare(sent.length, 0, "nothing reaches the console");
            compare(refusals().map(dialog => dialog.line2Text), [rights.permissionStrings[data.right]]);
        } else {
            compare(refusals().length, 0, "no refusal, of the cover or of the gate");
            compare(sent.length, 1, "the pad reaches the console");
            compare(padDriver.value, before ? 0 : 1);
        }
    }

    // ---- bad input ----
    function test_touchesOutsideTheGridDoNothing() {
        selectSocket(2);
        const b = base();
        b.resetOffset();
        b.canvasScale = b.minScale;
        Frame.drawn(page);
        verify(b.canvasWidth < b.viewWidth, "the USB sockets end inside the view");
        const shown = b.cells.filter(record => b.recordVisible(record)).length;
        // Past the last column: on the header and in the cells.
        const pastX = b.selectorMargin + b.rowHeaderWidth + b.canvasWidth + b.scaledCellSize;
        mouseClick(b, pastX, b.selectorMargin + b.columnHeaderHeight / 2);
        mouseClick(b, pastX, b.selectorMargin + b.columnHeaderHeight + b.scaledCellSize / 2);
        compare(popups().length, 0);
        compare(b.cells.filter(record => b.recordVisible(record)).length, shown, "nothing patched");
    }

    // A tie line into a local output is no mix route: the outputs page neither draws nor counts it.
    function test_recordsOfOtherKindsAreNotShown() {
        manager.setTieLineQml(2, 3, QtIOPatchDriver.LOCAL, QtIOPatchDriver.LOCAL, true);
        selectPage(1);
        selectList(0);
        selectSocket(0);
        compare(manager.outputPatchDstSocketModelLocal.elements.get(2).source.socketType, QtIOPatchDriver.LOCAL);
        verify(!grid().getCellState(2, 3));
        compare(String(grid().columnStripColour(2)), "#262626");
        selectPage(2);
        verify(grid().getCellState(2, 3), "shown among the tie lines");
    }

    function test_missingSelectorEntriesAreLogged_data() {
        return [{
                "tag": "no list",
                "lists": [],
                "key": "",
                "message": "setModel() - NULL object [ioPatchTypeSelector.selectedPatchObject]"
            }, {
                "tag": "unknown list",
                "lists": [{
                        "label": "X",
                        "kind": 1,
                        "key": "noSuchModel"
                    }],
                "message": "setModel() - Invalid channelName [noSuchModel]"
            }, {
                "tag": "unknown sockets",
                "lists": [{
                        "label": "X",
                        "kind": 2,
                        "key": "inputPatchDstInputModel"
                    }],
                "sockets": [{
                        "label": "Y",
                        "kind": 1,
                        "key": "noSuchSockets"
                    }],
                "message": "setModel() - Invalid socketType"
            }];
    }
    function test_missingSelectorEntriesAreLogged(data) {
        const tables = page.selectorTables;
        const broken = tables.slice();
        broken[0] = {
            "lists": data.lists,
            "sockets": data.sockets || tables[0].sockets
        };
        ErrorCapture.start();
        page.selectorTables = broken;
        page.updateChannelModel();
        const errors = ErrorCapture.stop();
        page.selectorTables = tables;
        page.updateChannelModel();
        compare(errors.filter(line => line.indexOf(data.message) >= 0).length, 1, errors.join("|"));
    }

    function test_unknownSourceKindsGiveNoName_data() {
        return [{
                "tag": "socket",
                "source": {
                    "index": 0,
                    "socketType": 9,
                    "channelType": 0
                },
                "message": "Unhandled socket source socketType: 9"
            }, {
                "tag": "channel",
                "source": {
                    "index": 0,
                    "socketType": 0,
                    "channelType": 7
                },
                "message": "Unhandled channel source channelType: 7"
            }];
    }
    function test_unknownSourceKindsGiveNoName(data) {
        ErrorCapture.start();
        const name = page.sourceName(data.source);
        const errors = ErrorCapture.stop();
        compare(name, "");
        compare(errors.filter(line => line.indexOf(data.message) >= 0).length, 1, errors.join("|"));
    }

    // Every page, list and socket on each console model, before and after its first show; no warning.
    function test_everyModelOpensCleanly() {
        const original = ConnectionInterface.boxID;
        for (const box of [11, 12, 13]) {
            ConsoleModelFeed.setBox(box);
            for (const pass of ["before", "after"]) {
                if (pass === "after") {
                    configSpy.clear();
                    ConsoleModelFeed.showLoaded();
                    tryVerify(() => configSpy.count > 0);
                }
                for (let p = 0; p < 3; ++p) {
                    selectPage(p);
                    for (let list = 0; list < page.listEntries.length; ++list) {
                        selectList(list);
                        for (let socket = 0; socket < page.socketEntries.length; ++socket) {
                            selectSocket(socket);
                            compare(base().columnCount, grid().socketDriverModel.elements.count, box + " " + pass);
                        }
                    }
                }
                Frame.drawn(page);
            }
        }
        ConsoleModelFeed.setBox(original);
    }
}
