// The rights walk over the routing page in the real main window, shared by the files that each walk a
// share of its pages (a whole walk ran longer than one test entry should): the overview bank and each
// detail page (settings, sends, matrix sources, the DCA and mute-group bank, the assignment from a DCA or
// mute-group strip) for the channel kinds that show them. With the routing rights withdrawn by a users
// sync while the page is open, no press, right-click or drag on any control writes anything; with them
// held, the walk changes a value.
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
    // Pages and their content are made asynchronously; on a loaded machine that can take far longer than
    // a few seconds, and every wait below ends as soon as what it waits for is there.
    readonly property int settleTime: 60000
    when: windowShown

    // The pages walked, as [page, channel kind] pairs.
    property var rows: []

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var manager: ConnectionInterface.connectionManager
    readonly property var normal: manager.normalConnection
    readonly property var menu: ConnectionInterface.menu
    readonly property var channels: ConnectionInterface.channelManager
    readonly property var rights: QtUserPermissionManager
    property var window: null
    property var page: null
    readonly property var panel: page ? page.routingPanel : null

    function initTestCase() {
        PersistentLocalSettings.eulaAccepted.value = true;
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
        tryVerify(() => !!findChild(window.contentItem, "processingPage"), 10000, "the session opens on the processing page");
        page = findChild(window.contentItem, "processingPage");
        // Auxes and groups to send to, laid out as the console's recall repair does.
        MixerFeed.setMixCounts(4, 4, true);
        mouseClick(findChild(window.mainPage.titleBar, "pageButton_Routing"));
        tryVerify(() => !!page.routingPanel && page.routingPanel.visible, 10000, "the routing page shows");
    }
    function cleanupTestCase() {
        MixerFeed.setMixCounts(0, 0);
        normal.logoutSignal();
        tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
        window.destroy();
        window = null;
    }
    function init() {
        WarningCheck.failOnWarnings();
        tryVerify(() => panel.machines.every(machine => machine.running), testCase.settleTime, "the routing machines run");
        menu.selectedPage = MenuManager.Routing;
        page.channelBankSelectionIndex = 0;
        page.customSelectionIndex = -1;
        manager.cleanupSignal();
    }

    RightsWalker {
        id: walker
        test: testCase
        window: testCase.window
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
        case "group":
            return channels.groupChannels.get(0);
        case "matrix":
            return channels.matrixChannels.get(0);
        case "mainLR":
            return channels.mainLRChannels.get(0);
        case "fxReturn":
            return channels.fxReturns.get(0);
        case "dca":
            return channels.dcaChannels.get(0);
        case "muteGroup":
            return channels.muteGroupChannels.get(0);
        }
        return null;
    }
    readonly property var sources: ({
            "overview": "qrc:/RoutingOverviewPage.qml",
            "settings": "qrc:/RoutingSettings.qml",
            "sends": "qrc:/SendsDetail.qml",
            "matrixSources": "qrc:/MatrixSources.qml",
            "dcaMuteBank": "qrc:/RoutingDcaMuteBankGroup.qml",
            "assignFromStrip": "qrc:/DcaMuteGroupAssign.qml"
        })
    // The channel selected and its page shown, made and laid out; the same again after a press navigated
    // away.
    function showPage(data) {
        menu.selectedPage = MenuManager.Routing;
        channels.selected.channel = channelOfKind(data.kind);
        if (panel.activeMachine.page !== data.page) {
            if (panel.activeMachine.page !== "overview")
                panel.deselect();
            switch (data.page) {
            case "settings":
                panel.selectSettings();
                break;
            case "sends":
                panel.selectSends();
                break;
            case "matrixSources":
                panel.selectMatrixSources();
                break;
            case "dcaMuteBank":
                panel.selectDcaMuteGroup();
                break;
            case "assignFromStrip":
                panel.selectDcaMuteGroupStripRouting();
                break;
            }
        }
        compare(panel.activeMachine.page, data.page);
        tryCompare(panel.shownLoader, "source", sources[data.page], testCase.settleTime);
        tryCompare(panel.shownLoader, "status", Loader.Ready, testCase.settleTime);
        const shown = panel.shownLoader.item;
        // A view makes the rows it keeps beyond sight asynchronously: a row still being made lies at the
        // view's start, over the rows shown there, with what is made of it so far (a send's pan and level,
        // not yet told they are disabled), until it is made and placed out of sight. The walk would take
        // its parts for controls, or not, by how far the making had come: it waits until nothing is still
        // being made.
        tryVerify(() => {
                if (TestConsole.incubating(shown) > 0)
                    return false;
                for (let node = shown; node; node = node.parent) {
                    if (!node.visible || isPolishScheduled(node))
                        return false;
                }
                return shown.width > 0;
            }, testCase.settleTime, "the page is made and laid out");
    }

    function test_walk_data() {
        const mixRights = [];
        for (let right = rights.USER_PERMISSION_MIX_01; right <= rights.USER_PERMISSION_MIX_50; ++right)
            mixRights.push(right);
        for (let right = rights.USER_PERMISSION_MIX_51; right <= rights.USER_PERMISSION_MIX_58; ++right)
            mixRights.push(right);
        // An FX return's own level into the main LR is the FX unit's.
        const denied = [rights.USER_PERMISSION_ROUTING_CH_MIX_SETTINGS, rights.USER_PERMISSION_ROUTING_ASSIGN_PREPOST, rights.USER_PERMISSION_ROUTING_DCA_MUTE_ASSIGN, rights.USER_PERMISSION_STRIP_NAME_COLOUR, rights.USER_PERMISSION_FX_PARAMS].concat(mixRights);
        return rows.map(row => ({
                        "tag": row[0] + " of " + row[1],
                        "page": row[0],
                        "kind": row[1],
                        "denied": denied
                    }));
    }
    function test_walk(data) {
        walker.setUsers([]);
        showPage(data);
        // The overview's elements only lead to the detail pages: it has no blocker and writes nothing.
        const overview = data.page === "overview";
        walker.check(() => panel.shownLoader.status === Loader.Ready && panel.activeMachine.page === data.page ? panel.shownLoader.item : null, data.denied, {
                "reopen": () => showPage(data),
                "refusals": !overview,
                "writes": !overview,
                // Every strip of the bank has the same elements, each leading to its detail page.
                "oncePerPath": overview
            });
    }
}
