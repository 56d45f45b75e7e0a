// The mix panel over the real channel manager: the column's buttons and their height, a lit button's
// click returning the mix to main LR, and a withdrawn mix permission doing the same with the refusal.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

KXTestCase {
    id: testCase
    name: "MixPanel"
    width: 400
    height: 800
    visible: true
    when: windowShown

    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property bool isDesktopPlatform: false
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")
    readonly property var manager: ConnectionInterface.channelManager
    readonly property var connection: ConnectionInterface.connectionManager
    // Stands in for the main page: keeps the refusals shown.
    property QtObject mainPage: QtObject {
        property var refusals: []
        function userPermissionBlocked(text) {
            refusals.push(text);
        }
    }

    Component {
        id: panelComponent
        ProcessingMixPanel {
            x: 0
            y: 20
            width: 282
            height: 760
        }
    }

    function initTestCase() {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        mainWindow = rootDocument.createObject(null, {
                "width": 2048,
                "height": 1426,
                "visible": false
            });
        verify(mainWindow);
    }
    function cleanupTestCase() {
        MixerFeed.setMixCounts(0, 0);
        mainWindow.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
        // Twelve auxes, no groups: twelve mix buttons.
        MixerFeed.setMixCounts(12, 0);
        compare(manager.mixButtonChannels.count, 12);
        mainPage.refusals = [];
        manager.selected.mix = manager.mainLRChannel;
    }
    function cleanup() {
        connection.primaryConnectionComplete = false;
        connection.normalConnection.isOffline = true;
        manager.selected.mix = manager.mainLRChannel;
    }

    function buttons(panel) {
        const column = panel.mixColumn.children[0];
        const list = [];
        for (let i = 0; i < column.children.length; ++i) {
            if (String(column.children[i]).startsWith("MixSelectButton_"))
                list.push(column.children[i]);
        }
        return list;
    }
    function buttonFor(panel, channel) {
        return buttons(panel).find(button => button.channel === channel);
    }

    function test_columnHoldsMainFxDuvAndTheMixes() {
        const panel = createTemporaryObject(panelComponent, testCase);
        const list = buttons(panel);
        compare(list.length, 21);
        compare(list[0].channel, manager.mainLRChannel);
        compare(list[1].channel, manager.fxSends.get(0));
        compare(list[5].channel, manager.duvSends.get(0));
        compare(list[9].channel, manager.mixButtonChannels.get(0));
        for (const button of list)
            fuzzyCompare(button.height, panel.mixColumn.height / 21, 1e-6);
        verify(list[0].lit, "main LR is the mix");
    }
    function test_aLitButtonReturnsTheMixToMainLR() {
        const panel = createTemporaryObject(panelComponent, testCase);
        const aux = manager.configuredAuxChannels.get(0);
        const button = buttonFor(panel, aux);
        verify(button);
        mouseClick(button);
        compare(manager.selected.mix, aux);
        verify(button.lit);
        compare(panel.strip.channel, aux, "the strip shows the selected mix");
        mouseClick(button);
        compare(manager.selected.mix, manager.mainLRChannel);
    }
    function test_aLitFxSendButtonReturnsTheMixToMainLR() {
        const panel = createTemporaryObject(panelComponent, testCase);
        const send = manager.fxSends.get(0);
        const button = buttonFor(panel, send);
        manager.selected.mix = send;
        verify(button.lit);
        panel.mixButtonClicked(send);
        compare(manager.selected.mix, manager.mainLRChannel);
    }
    function test_withdrawnPermissionSwitchesToMainLR() {
        const panel = createTemporaryObject(panelComponent, testCase);
        const aux = manager.configuredAuxChannels.get(0);
        const right = QtUserPermissionManager.USER_PERMISSION_MIX_17 + aux.channelNumber - 1;
        UsersFeed.grant(0, right, true);
        connection.primaryConnectionComplete = true;
        connection.normalConnection.isOffline = false;
        const button = buttonFor(panel, aux);
        button.permissionItem.refreshUserPermissionBindings();
        verify(button.enabled);
        mouseClick(button);
        compare(manager.selected.mix, aux);
        UsersFeed.grant(0, right, false);
        tryCompare(manager.selected, "mix", manager.mainLRChannel, 2000);
        compare(mainPage.refusals.length, 1);
        compare(mainPage.refusals[0], ConnectionInterface.userPermissionManager.permissionStrings[right]);
        verify(!button.enabled);
        compare(button.opacity, 0.5);
    }
}
