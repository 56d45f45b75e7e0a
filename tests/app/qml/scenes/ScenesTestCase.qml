// The fixture of the scenes page's cases: the real main window per case, sessions offline and online,
// the page reached from the title bar, scenes stored by the offline responders, cues and the cue mode as
// the console reports them, the rows, the popups and the questions; every case leaves the scene slots,
// the cue list, the users and the settings as it found them.
import QtQuick
import QtTest
import VODaz
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton
import KXTest

KXTestCase {
    id: testCase
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var manager: ConnectionInterface.connectionManager
    readonly property var normal: manager.normalConnection
    readonly property var scenes: ConnectionInterface.sceneManager
    property var window: null
    property var addedCues: []
    property int offlineBoxID: 0

    function initTestCase() {
        TestConsole.installResponders();
    }
    // The administrator with every right and every scene.
    function setAdministrator() {
        UsersFeed.setUsers([{
                    "id": 0,
                    "name": "Admin",
                    "password": ""
                }]);
    }
    function init() {
        WarningCheck.failOnWarnings();
        setAdministrator();
        // Every case comes to the page from the title bar.
        ConnectionInterface.menu.selectedPage = MenuManager.Processing;
        offlineBoxID = PersistentLocalSettings.offlineBoxID;
        PersistentLocalSettings.otaHideMessage.value = true;
        PersistentLocalSettings.doubleClickMenu.value = false;
        compare(windowComponent.status, Component.Ready, windowComponent.errorString());
        window = windowComponent.createObject(null, {
                "width": 1440,
                "height": 900
            });
        verify(window);
        Frame.drawn(window.contentItem);
    }
    function cleanup() {
        if (normal.currentState !== ConnectionStatus.DisconnectedState) {
            normal.logoutSignal();
            tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
        }
        manager.primaryConnectionComplete = false;
        normal.isOffline = true;
        window.destroy();
        window = null;
        wait(0);
        for (const cue of addedCues)
            ScenesFeed.removeCue(cue);
        addedCues = [];
        ScenesFeed.setCueListActive(false);
        scenes.autoIncrement = false;
        const stored = [];
        for (let slot = 0; slot < 300; ++slot) {
            if (scenes.fullSceneMenuModel.items.get(slot).type !== SceneManager.EMPTY)
                stored.push(slot);
        }
        for (const slot of stored)
            scenes.deleteScene(slot);
        TestConsole.runTicks();
        setAdministrator();
        PersistentLocalSettings.offlineBoxID = offlineBoxID;
        GuiSettings.metersEnabled = true;
    }

    // Stored by the offline responder, which names each "Scene n".
    function store(slots) {
        for (const slot of slots)
            compare(scenes.storeScene(slot, ""), SceneManager.SUCCESS);
        TestConsole.runTicks();
        for (const slot of slots)
            compare(scenes.fullSceneMenuModel.items.get(slot).type, SceneManager.STORED);
    }
    function addCue(cue, scene, hundredths) {
        ScenesFeed.addCue(cue, scene, hundredths);
        addedCues.push(cue);
    }
    function startSession(offline) {
        normal.isOffline = offline;
        manager.primaryConnectionComplete = !offline;
        normal.startingEditorSignal();
        tryVerify(() => window.mainPage.visible, 5000, "the main page once the session is up");
    }
    // As a person gets there: the title bar's "Scenes".
    function openPage() {
        mouseClick(findChild(window.mainPage.titleBar, "pageButton_Scenes"));
        let page = null;
        tryVerify(() => {
                page = findChild(window.contentItem, "scenesPage");
                return page !== null && page.sceneManagerScreen !== null;
            }, 5000, "the scenes page with its scene manager screen");
        Frame.drawn(page);
        return page;
    }
    function openScreen(offline) {
        startSession(offline);
        return openPage().sceneManagerScreen;
    }
    function child(item, name) {
        const found = findChild(item, name);
        verify(found, name);
        return found;
    }
    // A row of a list box, scrolled into view.
    function row(list, index) {
        const view = list.listView;
        view.positionViewAtIndex(index, ListView.Contain);
        view.forceLayout();
        const item = view.itemAtIndex(index);
        verify(item, "row " + index);
        return item;
    }
    function rowText(list, index) {
        return child(row(list, index), "rowText").text;
    }
    // The marks a scene manager row shows, in their order.
    function marks(list, index) {
        const found = [];
        for (const name of ["currentMark", "crossFadeMark", "filterMark", "storedMark"]) {
            if (child(row(list, index), name).visible)
                found.push(name);
        }
        return found;
    }
    // The open popups; a closed one is gone once its deferred deletion has run.
    function popups() {
        wait(0);
        return child(window.contentItem, "popupManager").popups();
    }
    function topPopup() {
        const open = popups();
        return open.length > 0 ? open[open.length - 1].object : null;
    }
    // The right-hand ("Yes") or left-hand button of the question on top.
    function answer(yes) {
        const dialog = topPopup();
        verify(dialog && dialog.dialogRect, "a question is open");
        const box = dialog.dialogRect;
        const open = popups().length;
        mouseClick(box, box.width * (yes ? 0.75 : 0.25), box.height - box.rowHeight / 2);
        tryVerify(() => popups().length < open, 5000, "the question closes");
    }
    function expectQuestion(line1, line2) {
        const dialog = topPopup();
        verify(dialog, "a question is open");
        compare(dialog.line1Text, line1);
        compare(dialog.line2Text, line2);
    }
    // The permission alert of the main page, with the permission's text, and nothing else open.
    function expectRefusal(text) {
        const open = popups();
        compare(open.length, 1, "one alert");
        compare(open[0].object.line2Text, text);
        open[0].destroy();
        wait(0);
    }
}
