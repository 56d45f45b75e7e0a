// The scene filter screens in the real main window, over the real filter holders with the offline
// responders answering: the global filter page reached from the scenes page, its switches read back from
// the mirror after a tick, the tab dots, the missing soft rotaries of one console, the rights, and the
// recall filter popup of a stored scene with its cover, its remembered page and its commit.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import PersistentLocalSettingsSingleton
import KXTest
import "qrc:/"

ScenesTestCase {
    name: "SceneFilters"

    readonly property var globalDrivers: ConnectionInterface.sceneFilterManager.globalFilterDrivers
    readonly property var sceneDrivers: ConnectionInterface.sceneFilterManager.sceneFilterDrivers
    readonly property int destSceneFilter: 3
    readonly property int paramGlobalItem: 13

    // Every global switch allowed again, as the cases found them.
    function allowAll() {
        const meta = ["ipMutesDriver", "duvSendsDriver", "grpSendsDriver", "mtxMutesDriver", "softRotariesDriver", "globalTapTempoDriver", "gangingDriver"];
        for (const name of meta)
            globalDrivers[name].value = 0;
        TestConsole.runTicks();
    }
    function cleanupTestCase() {
        allowAll();
    }
    function openGlobalFilter(offline) {
        startSession(offline);
        const page = openPage();
        mouseClick(child(page, "subPage2"));
        tryVerify(() => page.globalFilterSetup !== null, 5000, "the global filter page");
        Frame.drawn(page.globalFilterSetup);
        return page.globalFilterSetup;
    }
    // The switch of a driver on the page shown, or null.
    function switchOf(item, driver) {
        for (let i = 0; i < item.children.length; ++i) {
            const childItem = item.children[i];
            if (childItem.objectName === "filterButton" && childItem.driver === driver && childItem.visible)
                return childItem;
            const found = switchOf(childItem, driver);
            if (found)
                return found;
        }
        return null;
    }
    function labels(item, found) {
        for (let i = 0; i < item.children.length; ++i) {
            const childItem = item.children[i];
            if (childItem.objectName === "filterLabel" && childItem.text !== "")
                found.push(childItem.text);
            labels(childItem, found);
        }
        return found;
    }
    // The colour of each tab's dot, by tab.
    function dotColours(setup) {
        const dots = [];
        collectDots(setup.filterTypeMenu, dots);
        const colours = [];
        for (const dot of dots)
            colours[dot.parent.dotTab] = String(dot.color);
        return colours;
    }
    function collectDots(item, found) {
        for (let i = 0; i < item.children.length; ++i) {
            const childItem = item.children[i];
            if (childItem.objectName === "blockDot")
                found.push(childItem);
            collectDots(childItem, found);
        }
    }
    function selectTab(setup, index) {
        const tabs = setup.filterTypeMenu;
        mouseClick(tabs, tabs.width * (index + 0.5) / 4, tabs.height / 2);
        compare(setup.currentSubPage, index);
        tryVerify(() => setup.pageLoader.status === Loader.Ready);
        Frame.drawn(setup);
    }

    // ---- the global filter ----
    function test_aSwitchBlocksAndAllowsInTheMirror() {
        const setup = openGlobalFilter(true);
        compare(setup.currentSubPage, GlobalFilterSetup.SubPage.InputFX);
        const button = switchOf(setup, globalDrivers.ipMutesDriver);
        verify(button, "the inputs' mute switch");
        compare(button.text, "Allow");
        mouseClick(button);
        compare(button.text, "Block");
        TestConsole.runTicks();
        compare(TestConsole.mirrorValueOf(destSceneFilter, paramGlobalItem, 9), 1);
        mouseClick(button);
        compare(button.text, "Allow");
        TestConsole.runTicks();
        compare(TestConsole.mirrorValueOf(destSceneFilter, paramGlobalItem, 9), 0);
    }

    function test_tabDots_data() {
        return [{
                "tag": "DUV sends",
                "driver": "duvSendsDriver",
                "red": 0
            }, {
                "tag": "group sends",
                "driver": "grpSendsDriver",
                "red": 1
            }, {
                "tag": "matrix mutes",
                "driver": "mtxMutesDriver",
                "red": 2
            }, {
                "tag": "ganging",
                "driver": "gangingDriver",
                "red": 3
            }, {
                "tag": "soft rotaries on the C1",
                "driver": "softRotariesDriver",
                "box": BoxInfo.BOXID_DESK_C1,
                "red": -1
            }, {
                "tag": "tap tempo",
                "driver": "globalTapTempoDriver",
                "red": -1
            }];
    }
    function test_tabDots(data) {
        const boxId = TestConsole.boxID();
        if (data.box !== undefined) {
            TestConsole.setBoxID(data.box);
            PersistentLocalSettings.offlineBoxID = data.box;
        }
        const setup = openGlobalFilter(true);
        const grey = String(Qt.color("#323741"));
        compare(dotColours(setup), [grey, grey, grey, grey]);
        globalDrivers[data.driver].value = 1;
        TestConsole.runTicks();
        const expected = [grey, grey, grey, grey];
        if (data.red >= 0)
            expected[data.red] = String(Qt.color("red"));
        compare(dotColours(setup), expected);
        globalDrivers[data.driver].value = 0;
        TestConsole.runTicks();
        compare(dotColours(setup), [grey, grey, grey, grey]);
        TestConsole.setBoxID(boxId);
    }

    function test_everyPageAndTheSoftRotaries_data() {
        return [{
                "tag": "KX3+",
                "box": 13,
                "rotaries": true
            }, {
                "tag": "C1",
                "box": BoxInfo.BOXID_DESK_C1,
                "rotaries": false
            }];
    }
    function test_everyPageAndTheSoftRotaries(data) {
        const boxId = TestConsole.boxID();
        TestConsole.setBoxID(data.box);
        PersistentLocalSettings.offlineBoxID = data.box;
        const setup = openGlobalFilter(true);
        const counts = [];
        for (let page = 0; page < 4; ++page) {
            selectTab(setup, page);
            counts.push(labels(setup.pageLoader.item, []).length);
        }
        // Labelled switches: eleven, seven and seven; ten and eleven; nine and ten; the rest.
        compare(counts, [25, 21, 19, data.rotaries ? 20 : 19]);
        compare(labels(setup.pageLoader.item, []).indexOf("Soft Rotaries") !== -1, data.rotaries);
        compare(switchOf(setup, globalDrivers.softRotariesDriver) !== null, data.rotaries);
        TestConsole.setBoxID(boxId);
    }

    function test_cleanupReturnsToTheFirstPage() {
        const setup = openGlobalFilter(true);
        selectTab(setup, GlobalFilterSetup.SubPage.Other);
        ConnectionInterface.connectionManager.cleanupSignal();
        compare(setup.currentSubPage, GlobalFilterSetup.SubPage.InputFX);
    }

    // Rights set before the page opens; without them a press is refused and changes nothing, while the
    // tabs still switch.
    function test_rights_data() {
        return [{
                "tag": "without Scene Global Filter",
                "denied": [QtUserPermissionManager.USER_PERMISSION_SCENE_GLOBAL_FILTER],
                "text": ConnectionInterface.userPermissionManager.permissionStrings[QtUserPermissionManager.USER_PERMISSION_SCENE_GLOBAL_FILTER]
            }, {
                "tag": "with no valid current user",
                "noUser": true,
                "text": ConnectionInterface.userPermissionManager.permissionStrings[QtUserPermissionManager.USER_PERMISSION_SCENE_GLOBAL_FILTER]
            }];
    }
    function test_rights(data) {
        if (data.noUser)
            UsersFeed.clearUsers();
        else
            UsersFeed.setUsers([{
                        "id": 0,
                        "name": "Admin",
                        "password": "",
                        "denied": data.denied
                    }]);
        const setup = openGlobalFilter(false);
        const button = switchOf(setup, globalDrivers.ipMutesDriver);
        mouseClick(button);
        expectRefusal(data.text);
        TestConsole.runTicks();
        compare(globalDrivers.ipMutesDriver.value, 0);
        compare(TestConsole.mirrorValueOf(destSceneFilter, paramGlobalItem, 9), 0);
        selectTab(setup, GlobalFilterSetup.SubPage.AuxGrp);
    }

    // ---- the recall filter popup ----
    function openRecallFilter(offline, slot) {
        store([slot]);
        const screen = openScreen(offline);
        mouseClick(row(screen.sceneList, slot));
        const button = child(screen, "recallFilterButton");
        verify(button.enabled);
        mouseClick(button);
        let filter = null;
        tryVerify(() => {
                const host = topPopup();
                filter = host && host.item ? host.item : null;
                return filter !== null;
            }, 5000, "the recall filter popup");
        Frame.drawn(filter);
        return filter;
    }
    function test_recallFilterEditsTheSceneAndCommitsOnAPressOutside() {
        const filter = openRecallFilter(true, 3);
        compare(child(filter, "sceneTitle").text, "Scene 4");
        TestConsole.runTicks();
        tryVerify(() => sceneDrivers.sceneFilterReady, 5000, "the responder's answer");
        verify(!child(filter, "syncCover").visible);
        compare(scenes.fullSceneMenuModel.items.get(3).imageSource, "");
        mouseClick(switchOf(filter, sceneDrivers.fxMutesDriver));
        compare(sceneDrivers.fxMutesDriver.value, 1);
        // A release outside the panel closes the popup, which commits the edit.
        mouseClick(filter, 2, 2);
        tryVerify(() => popups().length === 0, 5000, "closed");
        TestConsole.runTicks();
        tryCompare(scenes.fullSceneMenuModel.items.get(3), "imageSource", "qrc:/FilterIcon");
    }
    function test_recallFilterIsCoveredUntilTheConsoleAnswers() {
        const filter = openRecallFilter(false, 4);
        verify(child(filter, "syncCover").visible);
        const button = switchOf(filter, sceneDrivers.ipPatchDriver);
        mouseClick(button);
        compare(sceneDrivers.ipPatchDriver.value, 0, "the cover takes the press");
        ScenesFeed.sceneFilterReply(5);
        verify(child(filter, "syncCover").visible, "another scene's answer");
        ScenesFeed.sceneFilterReply(4);
        tryVerify(() => !child(filter, "syncCover").visible, 5000, "the scene's answer");
        mouseClick(button);
        compare(sceneDrivers.ipPatchDriver.value, 1);
        // The cross closes it.
        mouseClick(child(filter, "closeButton"));
        tryVerify(() => popups().length === 0, 5000, "closed");
    }
    function test_recallFilterRemembersItsPage() {
        let filter = openRecallFilter(true, 2);
        TestConsole.runTicks();
        selectTab(filter.filterSetup, GlobalFilterSetup.SubPage.MainMatrix);
        mouseClick(child(filter, "closeButton"));
        tryVerify(() => popups().length === 0, 5000, "closed");
        mouseClick(child(findChild(window.contentItem, "sceneManagerScreen"), "recallFilterButton"));
        tryVerify(() => topPopup() !== null && topPopup().item, 5000, "open again");
        filter = topPopup().item;
        compare(filter.filterSetup.currentSubPage, GlobalFilterSetup.SubPage.MainMatrix);
        mouseClick(child(filter, "closeButton"));
        tryVerify(() => popups().length === 0, 5000, "closed");
    }
    // A scene the dispatch cannot follow closes the popup; the commit then fails and changes nothing.
    function test_aLostSceneClosesThePopup_data() {
        return [{
                "tag": "scene 300",
                "lose": () => sceneDrivers.setSceneIndex(300)
            }, {
                "tag": "show recall",
                "lose": () => ConsoleFeed.param(2, 2, 0, 0)
            }];
    }
    function test_aLostSceneClosesThePopup(data) {
        const filter = openRecallFilter(true, 6);
        TestConsole.runTicks();
        mouseClick(switchOf(filter, sceneDrivers.ipFadersDriver));
        compare(sceneDrivers.ipFadersDriver.value, 1);
        data.lose();
        tryVerify(() => popups().length === 0, 5000, "closed");
        compare(sceneDrivers.ipFadersDriver.value, 0, "every switch reads off");
        TestConsole.runTicks();
        compare(scenes.fullSceneMenuModel.items.get(6).imageSource, "");
    }
}
