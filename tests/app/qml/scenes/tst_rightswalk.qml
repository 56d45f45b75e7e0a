// The rights walk over the scenes page in an online session: the scene manager with stored and empty
// scenes (its rows' copy, paste and reset menu included), the cue list editor, the global filter and the
// safes. With the scene rights withdrawn by a users sync while the page is open, no press, right-click or
// drag writes anything, to the record or to the stored scenes; with them held, the walk changes a value.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import PersistentLocalSettingsSingleton
import KXTest
import "qrc:/"
import ".."

ScenesTestCase {
    id: testCase
    name: "ScenesRightsWalk"

    RightsWalker {
        id: walker
        test: testCase
        window: testCase.window
    }

    // Every slot's kind and name: what a store, delete, paste or reset of a scene changes.
    function storedScenes() {
        const items = scenes.fullSceneMenuModel.items;
        const found = [];
        for (let slot = 0; slot < items.count; ++slot) {
            const item = items.get(slot);
            if (item.type !== SceneManager.EMPTY)
                found.push(slot + ":" + item.type + ":" + item.buttonText);
        }
        return found.join(",");
    }

    function test_walk_data() {
        const rights = QtUserPermissionManager;
        const denied = [rights.USER_PERMISSION_SCENE_RECALL, rights.USER_PERMISSION_SCENE_STORE, rights.USER_PERMISSION_SCENE_MODIFY, rights.USER_PERMISSION_SCENE_PREFS, rights.USER_PERMISSION_SCENE_GLOBAL_FILTER, rights.USER_PERMISSION_SCENE_SAFES, rights.USER_PERMISSION_CUELIST_MODIFY, rights.USER_PERMISSION_RESET_MIX_SETTINGS];
        return [{
                "tag": "scene manager, stored scene selected",
                "subPage": 0,
                "select": 3,
                "denied": denied
            }, {
                "tag": "scene manager, empty slot selected",
                "subPage": 0,
                "select": 6,
                "denied": denied
            }, {
                "tag": "cue list editor",
                "subPage": 1,
                "cues": true,
                "denied": denied
            }].concat(["inputs and FX", "auxes and groups", "main and matrices", "other"].map((tab, index) => ({
                            "tag": "global filter, " + tab,
                            "subPage": 2,
                            "tab": index,
                            "denied": denied
                        }))).concat(["inputs", "FX", "mixes"].map((tab, index) => ({
                            "tag": "safes, " + tab,
                            "subPage": 3,
                            "tab": index,
                            "denied": denied
                        })));
    }
    function test_walk(data) {
        store([2, 3, 4]);
        if (data.cues) {
            addCue(0, 2, 100);
            addCue(1, 3, 200);
        }
        startSession(false);
        const page = openPage();
        const screens = [() => page.sceneManagerScreen, () => page.cueListEditor, () => page.globalFilterSetup, () => page.sceneSafeSetup];
        const screen = screens[data.subPage];
        // A completed connection returns the page to its first sub-page, and the filter and safes screens
        // to their first tab: both are chosen again whenever the walk goes online.
        const showTab = () => {
            if (!screen() || !screen().visible) {
                mouseClick(child(page, "subPage" + data.subPage));
                tryVerify(() => !!screen() && screen().visible, 5000, "the sub-page shows");
                Frame.drawn(screen());
            }
            if (data.tab === undefined)
                return;
            screen().currentSubPage = data.tab;
            tryVerify(() => screen().pageLoader.status === Loader.Ready, 5000, "the tab's page");
            Frame.drawn(screen());
        };
        showTab();
        if (data.select !== undefined) {
            scenes.setNextActiveIndex(data.select);
            tryCompare(screen().sceneList, "currentIndex", data.select, 5000);
        }
        Frame.drawn(screen());
        walker.check(screen, data.denied, {
                "prepare": showTab,
                "stateOf": storedScenes
            });
    }
}
