// The AMM page over the real AMM manager, the console's count and assignments fed as the console sends them
// and the assignment driver's ticks run by hand: the overview's groups and detail, which inputs can be
// picked up, drops of inputs and slots (also on a scrolled strip), the count and clear dialogs and Escape
// on them, and the permissions.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"
import ".."

KXTestCase {
    id: testCase
    name: "AMM"
    width: 1818
    height: 1416
    visible: true
    when: windowShown

    readonly property int destAmm: 22
    readonly property int paramAssign: 13
    readonly property int paramUnassign: 14
    readonly property int paramCount: 15
    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property var appColours: mainWindow ? mainWindow.appColours : null
    readonly property bool isDesktopPlatform: false
    readonly property var popupMgr: mainWindow ? Array.from(mainWindow.contentItem.children).find(child => typeof child.createPopup === "function") : null
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")
    readonly property var manager: ConnectionInterface.ammManager
    readonly property var channels: ConnectionInterface.channelManager
    readonly property var connection: ConnectionInterface.connectionManager
    property QtObject mainPage: QtObject {
        property var refusals: []
        function userPermissionBlocked(text) {
            refusals.push(text);
        }
    }

    Component {
        id: pageComponent
        AMM {
            width: 1818
            height: 1416
        }
    }

    function initTestCase() {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        mainWindow = rootDocument.createObject(null, {
                "width": 2048,
                "height": 1536,
                "visible": true
            });
        verify(mainWindow);
        tryVerify(() => mainWindow.contentItem.width === 2048);
        verify(manager);
    }
    function cleanupTestCase() {
        mainWindow.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
        mainPage.refusals = [];
        setCount(1);
        for (let slot = 0; slot < 48; ++slot)
            ConsoleFeed.param(destAmm, paramUnassign, slot, 0);
    }
    function cleanup() {
        popupMgr.destroyAllNonPersistentWindows();
        connection.primaryConnectionComplete = false;
        connection.normalConnection.isOffline = true;
        for (const permission of [QtUserPermissionManager.USER_PERMISSION_AMM_OVERVIEW, QtUserPermissionManager.USER_PERMISSION_AMM_SETUP_ASSIGN])
            UsersFeed.grant(0, permission, true);
        // Input pairs back to mono.
        ConsoleFeed.param32(1, 13, 0);
        ConsoleFeed.sceneRecall();
    }

    // The console's number of AMMs; the manager rebuilds its lists for it.
    function setCount(count) {
        if (manager.ammCount === count)
            ConsoleFeed.param32(destAmm, paramCount, count === 1 ? 2 : 1);
        ConsoleFeed.param32(destAmm, paramCount, count);
        compare(manager.ammCount, count);
        compare(manager.amm1ChannelModel.count, count === 1 ? 48 : 24);
    }
    function assign(slot, input) {
        ConsoleFeed.param(destAmm, paramAssign, slot, input);
    }
    function inputOfSlot(slot) {
        const channel = manager.getAmmChannel(slot);
        return channel.inputChannel;
    }
    function makePage(tab) {
        const page = createTemporaryObject(pageComponent, testCase);
        verify(page);
        page.selectTab(tab);
        Frame.drawn(page);
        return page;
    }
    function centreOf(item) {
        return item.mapToItem(testCase, item.width / 2, item.height / 2);
    }
    // A press on the item, held until it is picked up when it asks for that, moved in steps to the point
    // (in this case's coordinates) and released there.
    function dragTo(item, to, hold) {
        const from = centreOf(item);
        mousePress(testCase, from.x, from.y);
        if (hold)
            tryVerify(() => item.pressActive, 2000, "picked up after the hold");
        const steps = 8;
        for (let step = 1; step <= steps; ++step) {
            mouseMove(testCase, from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps);
            // The drop areas hear of a moved strip through a posted event, as between two moves of a finger.
            wait(0);
        }
        mouseRelease(testCase, to.x, to.y);
    }
    function dropArea(page, number) {
        return findChild(page, "ammDropArea" + number);
    }
    function slotItem(page, number, index) {
        return findChild(dropArea(page, number), "ammSlot" + index);
    }

    // Each case: the count, the AMM and group chosen in the overview, the slot numbers shown in detail.
    function test_overviewGroups_data() {
        return [{
                "tag": "one AMM, group 1",
                "count": 1,
                "amm": 0,
                "group": 0,
                "groups": 6,
                "first": 1
            }, {
                "tag": "one AMM, group 6",
                "count": 1,
                "amm": 0,
                "group": 5,
                "groups": 6,
                "first": 41
            }, {
                "tag": "two AMMs, group 3 of AMM 2",
                "count": 2,
                "amm": 1,
                "group": 2,
                "groups": 3,
                "first": 41
            }];
    }
    function test_overviewGroups(data) {
        setCount(data.count);
        assign(data.first, 7);
        const page = makePage(AMM.Overview);
        const grid = findChild(page, data.amm === 0 ? "amm1Grid" : "amm2Grid");
        verify(grid.visible);
        compare(findChild(page, "amm2Grid").visible, data.count === 2);
        compare(grid.groupCount, data.groups);
        compare(grid.title, "AMM " + (data.amm + 1));
        mouseClick(findChild(grid, "group" + data.group));
        compare(page.selectedAmmOverview, data.amm);
        compare(page.selectedAmmGroup, data.group);
        const list = data.amm === 0 ? manager.amm1ChannelModel : manager.amm2ChannelModel;
        for (let k = 0; k < 8; ++k) {
            const item = findChild(page, "detail" + k);
            compare(item.ammChannel, list.get(data.group * 8 + k), "row " + (data.group * 8 + k));
            compare(item.ammChannel.channelNumber, data.first + k);
        }
        // The second slot of the group holds input 8: its item shows it and its On switch.
        const held = findChild(page, "detail1");
        verify(held.hasInputChannel);
        compare(held.channel, channels.inputChannels.get(7));
        verify(findChild(held, "onOffButton").visible);
        verify(!findChild(page, "detail0").hasInputChannel);
        verify(!Qt.colorEqual(findChild(findChild(grid, "group" + data.group), "topBar").color, "transparent"), "the selected group's bars are lit");
    }

    function test_stereoAndAssignedInputsCannotBePickedUp_data() {
        return [{
                "tag": "a free input",
                "channel": 4,
                "pickedUp": true,
                "opacity": 0.8
            }, {
                "tag": "an input in an AMM",
                "channel": 5,
                "pickedUp": false,
                "opacity": 1.0
            }, {
                "tag": "a stereo input",
                "channel": 0,
                "pickedUp": false,
                "opacity": 0.3
            }];
    }
    function test_stereoAndAssignedInputsCannotBePickedUp(data) {
        assign(3, 5);
        // Inputs 1 and 2 linked as a stereo pair.
        ConsoleFeed.param32(1, 13, 1);
        ConsoleFeed.sceneRecall();
        const page = makePage(AMM.InputAssign);
        const source = findChild(page, "source" + data.channel);
        verify(source);
        const at = centreOf(source);
        mousePress(testCase, at.x, at.y);
        compare(source.pressActive, data.pickedUp);
        compare(source.opacity, data.opacity);
        mouseRelease(testCase, at.x, at.y);
        compare(source.pressActive, false);
        compare(source.scale, 1.0);
    }

    function test_anInputDroppedOnASlotIsAssignedOnceTheConsoleConfirms() {
        setCount(2);
        const page = makePage(AMM.InputAssign);
        const source = findChild(page, "source" + 9);
        const target = slotItem(page, 2, 4);
        const origin = Qt.point(source.x, source.y);
        dragTo(source, centreOf(target), false);
        compare(Qt.point(source.x, source.y), origin, "the strip went back to its place");
        compare(inputOfSlot(28), null, "nothing changes before the console answers");
        TestConsole.runTicks();
        compare(inputOfSlot(28), channels.inputChannels.get(9));
        compare(manager.amm2ChannelModel.get(4).inputChannel, channels.inputChannels.get(9));
        compare(channels.inputChannels.get(9).ammIndex, 28);
        verify(!findChild(page, "source" + 9).dragEnabled, "now in an AMM");
    }

    function test_aDropOnAScrolledStripTakesTheSlotUnderThePointer() {
        const page = makePage(AMM.InputAssign);
        const area = dropArea(page, 1);
        const flickable = area.flickable;
        // Slots 17 to 32 in view.
        flickable.contentX = 16 * (area.slotWidth + area.gap);
        const shown = slotItem(page, 1, 18);
        const point = centreOf(shown);
        verify(point.x > area.mapToItem(testCase, 0, 0).x && point.x < area.mapToItem(testCase, area.width, 0).x);
        dragTo(findChild(page, "source" + 11), point, false);
        TestConsole.runTicks();
        compare(inputOfSlot(18), channels.inputChannels.get(11));
        compare(inputOfSlot(2), null);
    }

    function test_slotsMoveBetweenAmmsAndEmptyWhenDroppedOffTheStrips() {
        setCount(2);
        assign(2, 3);
        const page = makePage(AMM.InputAssign);
        // Onto slot 6 of AMM 2: the old slot is emptied, the input assigned to slot 29.
        dragTo(slotItem(page, 1, 2), centreOf(slotItem(page, 2, 5)), true);
        TestConsole.runTicks();
        compare(inputOfSlot(2), null);
        compare(inputOfSlot(29), channels.inputChannels.get(3));
        compare(slotItem(page, 1, 2).x, 2 * (dropArea(page, 1).slotWidth + dropArea(page, 1).gap), "bound to its row again");
        compare(slotItem(page, 1, 2).parent, dropArea(page, 1).flickable.contentItem);
        // Onto itself: nothing changes.
        dragTo(slotItem(page, 2, 5), centreOf(slotItem(page, 2, 5)), true);
        TestConsole.runTicks();
        compare(inputOfSlot(29), channels.inputChannels.get(3));
        // Off the strips: unassigned.
        dragTo(slotItem(page, 2, 5), centreOf(findChild(page, "countSelector")), true);
        TestConsole.runTicks();
        compare(inputOfSlot(29), null);
        compare(channels.inputChannels.get(3).ammIndex, -1);
        // A plain click on a slot does nothing.
        assign(30, 4);
        mouseClick(slotItem(page, 2, 6));
        TestConsole.runTicks();
        compare(inputOfSlot(30), channels.inputChannels.get(4));
    }

    function test_theCountDialog_data() {
        return [{
                "tag": "declined",
                "confirm": false,
                "count": 1
            }, {
                "tag": "confirmed",
                "confirm": true,
                "count": 2
            }];
    }
    function test_theCountDialog(data) {
        // The tab chosen in the tab menu, as a person does.
        const page = makePage(AMM.Overview);
        const tabs = page.tabMenu;
        mouseClick(tabs, 1.5 * tabs.width / AMM.Count, tabs.height / 2);
        compare(page.currentTab, AMM.InputAssign);
        verify(findChild(page, "ammInputAssign").visible);
        verify(findChild(page, "countButton1").on);
        verify(!findChild(page, "countButton2").on);
        mouseClick(findChild(page, "countButton2"));
        const popups = popupMgr.popups();
        compare(popups.length, 1);
        compare(popups[0].object.line1Text, "Change Number of AMMs");
        compare(popups[0].object.line2Text, "Changing the number of AMMs will unassign any\nInputs that do not fit in the new configuration.\n Continue?");
        popups[0].object.closed(data.confirm);
        tryVerify(() => popupMgr.popups().length === 0);
        TestConsole.runTicks();
        compare(manager.ammCount, data.count);
        compare(manager.amm2ChannelModel.count, data.count === 2 ? 24 : 0);
        compare(findChild(page, "ammStrip2").visible, data.count === 2);
    }

    function test_clearEmptiesTheAmmAfterTheQuestion() {
        setCount(2);
        assign(1, 1);
        assign(25, 2);
        const page = makePage(AMM.InputAssign);
        mouseClick(findChild(page, "clearButton2"));
        const popups = popupMgr.popups();
        compare(popups.length, 1);
        compare(popups[0].object.line1Text, "Clear AMM?");
        compare(popups[0].object.line2Text, "This will remove all inputs from AMM 2\nContinue?");
        popups[0].object.closed(true);
        TestConsole.runTicks();
        compare(inputOfSlot(25), null);
        compare(inputOfSlot(1), channels.inputChannels.get(1), "AMM 1 keeps its inputs");
    }

    PopupEscapeWalker {
        id: escapeWalker
        test: testCase
        window: testCase.mainWindow
    }
    // Escape answers the count's question and the clear's as their No does: the count and the inputs stay,
    // nothing is sent.
    function test_escapeAnswersTheQuestionsNo_data() {
        return [{
                "tag": "Change Number of AMMs",
                "button": "countButton2"
            }, {
                "tag": "Clear AMM?",
                "button": "clearButton2"
            }];
    }
    function test_escapeAnswersTheQuestionsNo(data) {
        setCount(2);
        assign(25, 2);
        const page = makePage(AMM.InputAssign);
        if (data.button === "countButton2")
            setCount(1);
        const count = manager.ammCount;
        TestConsole.runTicks();
        const sent = TestConsole.sentCount();
        escapeWalker.check("", () => mouseClick(findChild(page, data.button)), () => {
                TestConsole.runTicks();
                return TestConsole.sentCount() === sent && manager.ammCount === count && (count === 1 || inputOfSlot(25) === channels.inputChannels.get(2));
            });
    }

    // Each case: the permission withdrawn, the tab, the covering area that refuses.
    function test_permissions_data() {
        return [{
                "tag": "overview",
                "permission": QtUserPermissionManager.USER_PERMISSION_AMM_OVERVIEW,
                "tab": AMM.Overview,
                "blocker": "overviewBlocker"
            }, {
                "tag": "input assign",
                "permission": QtUserPermissionManager.USER_PERMISSION_AMM_SETUP_ASSIGN,
                "tab": AMM.InputAssign,
                "blocker": "assignBlocker"
            }, {
                "tag": "setup",
                "permission": QtUserPermissionManager.USER_PERMISSION_AMM_SETUP_ASSIGN,
                "tab": AMM.Setup,
                "blocker": "setupBlocker"
            }];
    }
    function test_permissions(data) {
        UsersFeed.grant(0, data.permission, false);
        connection.normalConnection.isOffline = false;
        connection.primaryConnectionComplete = true;
        const page = makePage(data.tab);
        const blocker = findChild(page, data.blocker);
        verify(blocker.visible);
        mouseClick(blocker);
        compare(mainPage.refusals.length, 1);
        verify(mainPage.refusals[0] !== "");
        if (data.tab !== AMM.Overview)
            return;
        // The In/Out switch refuses too and leaves the bypass as it was.
        const bypass = manager.amm1BypassDriver.value;
        mouseClick(findChild(findChild(page, "amm1Grid"), "inOutButton"));
        compare(mainPage.refusals.length, 2);
        compare(manager.amm1BypassDriver.value, bypass);
    }
}
