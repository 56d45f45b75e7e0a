// A person in a hurry in the real main window of an offline session: another routing page while the last
// one is still being made, another channel of another type, another bank, the processing screens and the
// other pages and back, the console changing its mix counts, the machines' clean-up and the popups over
// the routing page opened and closed, while content is also made ahead in idle time. Each act comes while
// content is being made: the churn waits for the engine to be making something, then for a few turns of
// it, and acts. Content still being made when what it belongs to changes or goes must never bring the
// application down, nothing may be reported (no warning, no error line), and at the end the window
// settles on the page the selection asks for.
import QtQuick
import QtTest
import VODaz
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

KXTestCase {
    id: testCase
    name: "LoadChurn"
    when: windowShown

    // Each round is one act, made while content is being made. Enough rounds that a load cleared while
    // under way (the fault the finishing loaders mend) is left half-made under its loader in nearly every
    // run of a tree of plain loaders.
    property int rounds: 400
    // How many turns of the engine's making an act waits for at most, after the making starts.
    property int turns: 4

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var manager: ConnectionInterface.connectionManager
    readonly property var normal: manager.normalConnection
    readonly property var menu: ConnectionInterface.menu
    readonly property var channels: ConnectionInterface.channelManager
    property var window: null
    property var page: null
    readonly property var panel: page ? page.routingPanel : null
    // A fixed sequence, so that a failing run can be told from another by its seed.
    property int seed: 153

    function initTestCase() {
        PersistentLocalSettings.eulaAccepted.value = true;
        compare(windowComponent.status, Component.Ready, windowComponent.errorString());
        window = windowComponent.createObject(null, {
                "width": 2048,
                "height": 1426
            });
        verify(window);
        Frame.drawn(window.contentItem);
        normal.isOffline = true;
        normal.startingEditorSignal();
        tryVerify(() => window.mainPage.visible, 10000, "the offline session is up");
        tryVerify(() => !!findChild(window.contentItem, "processingPage"), 10000);
        page = findChild(window.contentItem, "processingPage");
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
    }

    // Until the routing page is being made, or else anything (at most a few frames: an act that loads
    // nothing makes none), then a random number of turns of the making: the next act comes while the load
    // is under way.
    function untilMaking() {
        const loading = () => panel.pageLoader.status === Loader.Loading || panel.overviewLoader.status === Loader.Loading;
        for (let polls = 0; polls < 50 && !loading() && (polls < 10 || TestConsole.incubating(window.contentItem) === 0); ++polls)
            wait(0);
        const more = random(turns + 1);
        for (let turn = 0; turn < more && TestConsole.incubating(window.contentItem) > 0; ++turn)
            wait(0);
    }
    // Read at once after an act, before the engine turns again: content a loader let go while it was
    // being made is then still under the loader, and the next object made in it is made into freed memory
    // (a crash now and then, a few times in a hundred runs; this finds it in every run that reaches it).
    function noneHalfMade(round) {
        compare(TestConsole.halfMade(window.contentItem), 0, "no content left half-made under a loader in round " + round);
    }
    function random(n) {
        seed = (seed * 1103515245 + 12345) & 0x7fffffff;
        return (seed >> 8) % n;
    }
    function closePopups() {
        for (const popup of findChild(window.contentItem, "popupManager").popups())
            popup.destroy();
    }
    function everyType() {
        return [channels.inputChannels.get(random(8)), channels.mixChannels.get(0), channels.groupChannels.get(0), channels.fxReturns.get(0), channels.fxSends.get(0), channels.duvReturns.get(0), channels.duvSends.get(0), channels.matrixChannels.get(0), channels.mainLRChannel, channels.dcaChannels.get(random(8)), channels.muteGroupChannels.get(random(6)), channels.softKeyChannels.get(0), channels.unusedChannel];
    }
    // The "View" popup of a bank tile, when the bank page is there.
    function openViewPopup() {
        const shown = panel.pageLoader.item;
        if (!shown || String(panel.pageLoader.source) !== "qrc:/RoutingDcaMuteBankGroup.qml")
            return;
        const tile = findChild(findChild(shown, random(2) ? "dcaBank" : "muteBank"), (random(2) ? "dcaTile" : "muteTile") + random(4));
        // A tile its bank let go (a bank made anew) is still found until it is deleted: only a placed tile.
        if (tile && tile.parent)
            tile.openView();
    }
    // Another tab of the assignment page on the routing page. (A bank tile's View popup is made in the
    // tile's context, which a bank made anew takes with it while the popup stays open: its content then
    // answers nothing, and is only opened and closed here.)
    function switchAssignTab() {
        const shown = panel.pageLoader.item;
        if (shown && shown.selectTab !== undefined)
            shown.selectTab(random(4));
    }

    function test_churn() {
        ErrorCapture.start(true);
        const elements = ["selectSettings", "selectSends", "selectMatrixSources", "selectDcaMuteGroup", "selectDcaMuteGroupStripRouting", "deselect"];
        const pages = [MenuManager.Processing, MenuManager.Meters, MenuManager.Scenes, MenuManager.Setup, MenuManager.Utility, MenuManager.IOPatch];
        let type = 0;
        for (let round = 0; round < rounds; ++round) {
            const act = random(40);
            if (act < 12) {
                const all = everyType();
                channels.selected.channel = all[type++ % all.length];
            } else if (act < 30) {
                panel[elements[random(elements.length)]]();
            } else if (act < 31) {
                manager.cleanupSignal();
            } else if (act < 32) {
                MixerFeed.setMixCounts(random(9), random(9), random(2) === 1);
            } else if (act < 34) {
                page.channelBankSelectionIndex = random(6);
            } else if (act < 36) {
                menu.selectedPage = pages[random(pages.length)];
                if (menu.selectedPage === MenuManager.Processing)
                    menu.selectedProcessingIndex = random(menu.processingTypeList.count);
                noneHalfMade(round);
                untilMaking();
                menu.selectedPage = MenuManager.Routing;
                noneHalfMade(round);
            } else if (act < 37) {
                openViewPopup();
            } else if (act < 38) {
                switchAssignTab();
            } else {
                closePopups();
            }
            noneHalfMade(round);
            untilMaking();
            verify(panel.pageLoader.children.length <= 1 && panel.overviewLoader.children.length <= 1, "no half-made page left under a loader in round " + round);
        }
        closePopups();
        // The window comes to rest on the page the selected channel's machine asks for, and the loader
        // holds that page alone.
        menu.selectedPage = MenuManager.Routing;
        channels.selected.channel = channels.inputChannels.get(0);
        panel.selectSettings();
        tryCompare(panel.pageLoader, "source", panel.pageSource, 20000);
        tryCompare(panel.pageLoader, "status", Loader.Ready, 20000);
        verify(panel.pageLoader.item.visible);
        compare(panel.pageLoader.children.length, 1, "only the page under its loader");
        compare(ErrorCapture.stop().filter(line => line.indexOf("ERROR: ") >= 0), [], "no error line");
    }
}
