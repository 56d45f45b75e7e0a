// The rights walk over the utility page's MIDI and AMM pages in the real main window of an online
// session: the MIDI channels with the fader-law list, and the AMM's overview, input assignment and setup
// with one and with two AMMs holding inputs. With the page's rights withdrawn by a users sync while it is
// open, no press, right-click or drag on any control writes anything, its lists and questions included;
// with the rights held, the walk changes a value.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import PersistentLocalSettingsSingleton
import KXTest
import "qrc:/"
import ".."

KXTestCase {
    id: testCase
    name: "UtilityRightsWalk"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var normal: ConnectionInterface.connectionManager.normalConnection
    readonly property var menu: ConnectionInterface.menu
    readonly property var amm: ConnectionInterface.ammManager
    readonly property var rights: QtUserPermissionManager
    // The AMM's messages: an input into a slot, a slot emptied, the number of AMMs.
    readonly property int destAmm: 22
    readonly property int paramAssign: 13
    readonly property int paramUnassign: 14
    readonly property int paramCount: 15
    property var window: null
    property var page: null

    function initTestCase() {
        PersistentLocalSettings.eulaAccepted.value = true;
        PersistentLocalSettings.otaHideMessage.value = true;
        PersistentLocalSettings.doubleClickMenu.value = false;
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
        tryVerify(() => window.mainPage.visible, 10000, "the main page of the offline session");
        mouseClick(findChild(window.mainPage.titleBar, "pageButton_Utility"));
        tryVerify(() => {
                page = findChild(window.contentItem, "utilityPage");
                return !!page && page.visible;
            }, 5000, "the utility page");
    }
    function cleanupTestCase() {
        normal.logoutSignal();
        tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
        window.destroy();
        window = null;
    }
    function init() {
        WarningCheck.failOnWarnings();
        menu.selectedPage = MenuManager.Utility;
    }
    function cleanup() {
        ConnectionInterface.midiManager.cancelChanges();
        setAmms(1, {});
    }

    RightsWalker {
        id: walker
        test: testCase
        window: testCase.window
    }

    // The console's number of AMMs, and the inputs it holds by slot (the second AMM's from slot 24).
    function setAmms(count, inputs) {
        if (amm.ammCount !== count)
            ConsoleFeed.param32(destAmm, paramCount, count);
        compare(amm.ammCount, count);
        for (let slot = 0; slot < 48; ++slot) {
            if (inputs[slot] !== undefined)
                ConsoleFeed.param(destAmm, paramAssign, slot, inputs[slot]);
            else
                ConsoleFeed.param(destAmm, paramUnassign, slot, 0);
        }
    }
    // A MIDI channel other than the console's, pending before the right goes: a drag moves a box too
    // little to pass a whole channel.
    function pendingMidi() {
        const midi = ConnectionInterface.midiManager;
        // The channel shown may be an edit already pending: moved on until it differs from the console's.
        for (let tries = 0; tries < 2 && !midi.showApplyCancel; ++tries) {
            midi.mainMidiChannel = (midi.mainMidiChannel + 5) % 16;
            midi.evaluateApplyCancelFromQML();
        }
        verify(midi.showApplyCancel, "a MIDI edit is pending");
    }
    function settled(screen) {
        tryVerify(() => {
                for (let node = screen; node; node = node.parent) {
                    if (!node.visible || isPolishScheduled(node))
                        return false;
                }
                return screen.width > 0;
            }, 5000, "the screen is laid out");
        Frame.drawn(screen);
        return screen;
    }
    // The sub-page (and its tab) shown, and the screen a row walks.
    function show(data) {
        menu.selectedPage = MenuManager.Utility;
        page.currentSubPage = data.subPage;
        if (data.subPage === UtilityPage.MIDI) {
            tryVerify(() => !!page.midiPage, 5000, "the MIDI page");
            return settled(page.midiPage);
        }
        tryVerify(() => !!page.ammPage, 5000, "the AMM page");
        page.ammPage.selectTab(data.tab);
        return settled(findChild(page.ammPage, ["ammOverview", "ammInputAssign", "ammSetup"][data.tab]));
    }

    function test_walk_data() {
        const ammRights = [rights.USER_PERMISSION_AMM_OVERVIEW, rights.USER_PERMISSION_AMM_SETUP_ASSIGN];
        const rows = [{
                "tag": "MIDI",
                "subPage": UtilityPage.MIDI,
                "denied": [rights.USER_PERMISSION_MIDI],
                "pending": pendingMidi
            }];
        const tabs = ["overview", "input assign", "setup"];
        for (const count of [1, 2]) {
            for (let tab = 0; tab < tabs.length; ++tab)
                rows.push({
                        "tag": "AMM " + tabs[tab] + ", " + count + " AMM" + (count > 1 ? "s" : ""),
                        "subPage": UtilityPage.AMM,
                        "tab": tab,
                        "count": count,
                        "inputs": count === 1 ? {
                            "0": 0,
                            "1": 1,
                            "2": 2,
                            "5": 5
                        } : {
                            "0": 0,
                            "1": 1,
                            "24": 2,
                            "25": 5
                        },
                        "denied": ammRights
                    });
        }
        return rows;
    }
    function test_walk(data) {
        walker.setUsers([]);
        if (data.count)
            setAmms(data.count, data.inputs);
        let screen = null;
        walker.check(() => screen, data.denied, {
                "prepare": () => {
                    screen = show(data);
                    if (data.pending)
                        data.pending();
                },
                "reopen": () => {
                    screen = show(data);
                },
                // Cancel drops the pending edit, and with it Apply: it is made again.
                "restore": data.pending
            });
    }
}
