// The root of every FX rack and FX panel test file: the real main window (its theme and popup manager),
// the names the window gives every document, a main page that records refusals, the rig prepared before
// any FX driver exists, and the real rack page made on demand. A panel test declares
//     FxRackHarness { name: "..."; function test_x() { const page = makePage(); ... } }
// and finds its panel as frontPanel(page). Every test fails on any warning.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest

KXTestCase {
    id: harness
    width: 2048
    height: 1416
    visible: true
    when: windowShown

    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property var appColours: mainWindow ? mainWindow.appColours : null
    property var popupMgr: null
    readonly property bool isDesktopPlatform: false
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")
    readonly property Component pageDocument: Qt.createComponent("qrc:/FxContainerPage.qml")
    readonly property var connection: ConnectionInterface.connectionManager
    readonly property real widthScalingFactor: 1
    readonly property real heightScalingFactor: 1
    readonly property int horizontalGap: 10
    readonly property int verticalGap: 10
    readonly property real cornerRadius: 10
    readonly property int buttonWidth: 200
    readonly property int buttonHeight: 70
    property QtObject mainPage: QtObject {
        property var refusals: []
        function userPermissionBlocked(text) {
            refusals.push(text);
        }
    }
    // What a widget tested outside a panel finds in its scope, as inside one: the last page made.
    property var fxContainer: null
    readonly property var driverHolder: fxContainer ? fxContainer.driverHolder : null

    function initTestCase() {
        FxPanelRig.prepare();
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        compare(pageDocument.status, Component.Ready, pageDocument.errorString());
        mainWindow = rootDocument.createObject(null, {
                "width": 2048,
                "height": 1426,
                "visible": false
            });
        verify(mainWindow);
        popupMgr = Array.from(mainWindow.contentItem.children).find(child => typeof child.createPopup === "function");
        verify(popupMgr, "the main window holds the popup manager");
    }
    function cleanupTestCase() {
        mainWindow.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
        mainPage.refusals = [];
    }
    function cleanup() {
        popupMgr.destroyAllNonPersistentWindows();
        fxContainer = null;
        goOnline(false);
        UsersFeed.setUsers([{
                    "id": 0,
                    "name": "Admin",
                    "password": ""
                }]);
        ConnectionInterface.menu.barPosition = "middle";
        ConnectionInterface.guiResizing = false;
        FxPanelRig.reset();
    }

    // As a session comes up (or goes): the console reached and the primary connection complete make
    // every permission item evaluate itself.
    function goOnline(online) {
        if (online) {
            connection.normalConnection.isOffline = false;
            connection.primaryConnectionComplete = true;
        } else {
            connection.primaryConnectionComplete = false;
            connection.normalConnection.isOffline = true;
        }
    }
    // Online as a user without the given rights.
    function goOnlineWithout(denied) {
        UsersFeed.setUsers([{
                    "id": 0,
                    "name": "Admin",
                    "password": "",
                    "denied": denied
                }]);
        goOnline(true);
    }

    // The real page with the five values the processing screen hands it, and its state.
    function makePage(properties) {
        const values = Object.assign({
                "width": 1800,
                "height": 700,
                "heightScalingFactor": 1,
                "widthScalingFactor": 1,
                "cornerRadius": 10,
                "horizontalGap": 10,
                "verticalGap": 10
            }, properties || {});
        const page = createTemporaryObject(pageDocument, harness, values);
        verify(page, "the rack page is made");
        fxContainer = page;
        return page;
    }
    // The value of slot i's driver on the selected unit, as the panel wrote it (the mirror follows
    // only once the write is sent).
    function slotValue(slot) {
        const driver = driverHolder ? driverHolder.fxParamDriverList.get(slot) : null;
        return driver ? driver.value : -1;
    }
    function frontPanel(page) {
        const loader = findChild(page, "fxPanelLoader");
        return loader.status === Loader.Ready ? loader.item : null;
    }
    // The region the panel is fitted into, as { width, height }.
    function region(page) {
        const item = findChild(page, "fxFixedRegion");
        return {
            "width": item.width,
            "height": item.height
        };
    }
    function findChild(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        const children = item.children || [];
        for (let i = 0; i < children.length; ++i) {
            const inner = findChild(children[i], name);
            if (inner)
                return inner;
        }
        // Non-visual members (models, permission items) are found among the resources.
        const resources = item.resources || [];
        for (let i = 0; i < resources.length; ++i) {
            if (resources[i] && resources[i].objectName === name)
                return resources[i];
        }
        return null;
    }
    function shown(item) {
        for (let i = item; i; i = i.parent) {
            if (!i.visible)
                return false;
        }
        return true;
    }
    // Waits until the item is shown and sized and no polish is pending on it or its ancestors, so that a
    // pointer event lands where the test means it to on a loaded machine.
    function settle(item) {
        verify(item, "the control exists");
        tryVerify(() => {
                if (!shown(item) || item.width <= 0 || item.height <= 0)
                    return false;
                for (let it = item; it; it = it.parent) {
                    if (isPolishScheduled(it))
                        return false;
                }
                return true;
            }, 5000, "the control is laid out");
    }
    function clickCentre(item) {
        settle(item);
        mouseClick(item, item.width / 2, item.height / 2);
    }
    // A drag from the item's centre by (dx, dy) in steps of at most 10 pixels, as a finger moves.
    function dragBy(item, dx, dy) {
        settle(item);
        const x = Math.round(item.width / 2);
        const y = Math.round(item.height / 2);
        const steps = Math.max(1, Math.ceil(Math.max(Math.abs(dx), Math.abs(dy)) / 10));
        mousePress(item, x, y);
        for (let step = 1; step <= steps; ++step)
            mouseMove(item, x + Math.round(dx * step / steps), y + Math.round(dy * step / steps));
        mouseRelease(item, x + dx, y + dy);
    }
}
