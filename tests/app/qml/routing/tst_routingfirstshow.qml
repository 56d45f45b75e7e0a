// The routing page chosen while the window is still making it ahead of need, in the real main window of an
// offline session: the routing panel and its overview page are made, out of the window, and are still being
// made when the title bar's Routing is pressed. The first frame after the press shows the overview with its
// strips, not a panel without its page that fills in afterwards.
import QtQuick
import QtTest
import VODaz
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

KXTestCase {
    id: testCase
    name: "RoutingFirstShow"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var normal: ConnectionInterface.connectionManager.normalConnection
    property var window: null
    property var page: null
    // On a loaded machine the window makes its pages in its idle time, which can take far longer than a few
    // seconds; every wait ends as soon as what it waits for is there.
    readonly property int patience: 60000
    // What the first frame after the press showed wrong, as the window has laid it out and before it draws
    // it; empty when it showed the overview with its strips, null until that frame.
    property var firstFrameFault: null
    property bool watching: false

    Connections {
        target: testCase.window
        enabled: testCase.watching
        function onAfterAnimating() {
            testCase.watching = false;
            testCase.firstFrameFault = testCase.overviewFault();
        }
    }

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
    }
    function cleanupTestCase() {
        normal.logoutSignal();
        tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
        window.destroy();
        window = null;
    }
    function init() {
        WarningCheck.failOnWarnings();
    }

    function overviewFault() {
        const panel = page.routingPanel;
        const kept = findChild(page, "routingPanelLoader");
        if (!panel || !kept.placed || !kept.visible)
            return "the routing panel does not show";
        const loader = panel.shownLoader;
        if (loader.status !== Loader.Ready || !loader.item)
            return "the panel shows without its page (the page loader's status is " + loader.status + ")";
        if (String(loader.source) !== "qrc:/RoutingOverviewPage.qml")
            return "the panel shows " + loader.source;
        if (!loader.visible)
            return "the overview is hidden";
        const list = findChild(loader.item, "routingOverviewList");
        const strips = Array.from(list.contentItem.children).filter(cell => !!cell.modelData && cell.visible);
        if (strips.length === 0)
            return "the overview shows no strip";
        const empty = strips.filter(cell => findChild(cell, "stripContent").status !== Loader.Ready);
        if (empty.length > 0)
            return empty.length + " of " + strips.length + " strips show without their content";
        return "";
    }

    function test_theOverviewShowsWithItsStripsInTheFirstFrameAfterThePress() {
        const kept = findChild(page, "routingPanelLoader");
        verify(kept);
        // Looked at after every turn of the loop: the page is made in a handful of turns.
        let making = false;
        for (let waited = 0; !making && waited < patience; ++waited) {
            wait(1);
            // The overview is made with the panel, or after it.
            making = !kept.placed && (kept.status === Loader.Loading || (!!page.routingPanel && page.routingPanel.overviewLoader.status === Loader.Loading));
        }
        verify(making, "the overview was never seen being made ahead, out of the window");
        firstFrameFault = null;
        watching = true;
        mouseClick(findChild(window.mainPage.titleBar, "pageButton_Routing"));
        tryVerify(() => firstFrameFault !== null, 10000, "a frame after the press");
        compare(firstFrameFault, "", "the first frame after the press");
    }
}
