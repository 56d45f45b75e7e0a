// The scenes page in the real main window, reached from the title bar, over the real scene manager with
// the offline responders answering: the sub-page column offline and online, the mode strip and the offline
// guard, the scene rows and their marks, store, overwrite, recall, rename and delete with their questions,
// the scene's copy, paste and reset menu, the permissions, and every model with lists empty and full.
import QtQuick
import QtTest
import VODaz
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"
import ".."

ScenesTestCase {
    id: scenesCase
    name: "ScenesPage"

    SignalSpy {
        id: holdSpy
        signalName: "mouseFocus"
    }

    // ---- the page ----
    function test_subPages_data() {
        return [{
                "tag": "offline",
                "offline": true,
                "rows": ["All Scenes"]
            }, {
                "tag": "online",
                "offline": false,
                "rows": ["All Scenes", "Cue List"]
            }];
    }
    function test_subPages(data) {
        startSession(data.offline);
        verify(!findChild(window.contentItem, "scenesPage"), "nothing built before the first visit");
        const page = openPage();
        const entries = [["Scene\nManager", true], ["Cue List\nEditor", !data.offline], ["Global\nFilter", true], ["Safes", true]];
        for (let i = 0; i < entries.length; ++i) {
            const entry = child(page, "subPage" + i);
            compare(entry.titleText, entries[i][0]);
            compare(entry.visible, entries[i][1], entries[i][0]);
        }
        compare(page.currentSubPage, ScenesPage.SubPage.SceneManager);
        // The next scene's row shows; without one, the first rows.
        const list = page.sceneManagerScreen.sceneList;
        const shown = Math.max(0, list.currentIndex);
        const top = list.listView.indexAt(10, list.listView.contentY + 10);
        verify(shown >= top && shown < top + 10, "row " + shown + " in view, from " + top);
        compare(String(child(page, "subPage0").iconSource), "qrc:/SceneManager", "the selected entry's own icon");
        compare(String(child(page, "subPage2").iconSource), "qrc:/FilterOff");
        const strip = page.sceneManagerScreen.strip;
        const rows = [];
        for (let i = 0; i < strip.count; ++i)
            rows.push(strip.model.get(i).buttonText);
        compare(rows, data.rows);
        // The filter and safes entries show their screens, each made on its first visit.
        verify(page.globalFilterSetup === null && page.sceneSafeSetup === null);
        mouseClick(child(page, "subPage3"));
        tryVerify(() => page.sceneSafeSetup !== null && page.sceneSafeSetup.visible);
        verify(page.globalFilterSetup === null);
        mouseClick(child(page, "subPage2"));
        tryVerify(() => page.globalFilterSetup !== null && page.globalFilterSetup.visible);
        verify(!page.sceneSafeSetup.visible);
        verify(!page.sceneManagerScreen.visible);
        mouseClick(child(page, "subPage0"));
        verify(page.sceneManagerScreen.visible);
    }

    // Online the editor is offered; when the session goes offline while it shows, the scene manager
    // takes its place and the entry goes.
    function test_goingOfflineLeavesTheCueListEditor() {
        startSession(false);
        const page = openPage();
        mouseClick(child(page, "subPage1"));
        compare(page.currentSubPage, ScenesPage.SubPage.CueListEditor);
        tryVerify(() => page.cueListEditor !== null && page.cueListEditor.visible);
        normal.isOffline = true;
        compare(page.currentSubPage, ScenesPage.SubPage.SceneManager);
        verify(page.sceneManagerScreen.visible);
        verify(!child(page, "subPage1").visible);
        verify(!page.cueListEditor.visible);
    }

    // The console may have left its cue list active: offline the screen switches it off, online it follows.
    function test_offlineGuardSwitchesCueModeOff() {
        ScenesFeed.setCueListActive(true);
        verify(scenes.cueListActive);
        const screen = openScreen(true);
        verify(!scenes.cueListActive, "switched off when the screen opens offline");
        compare(screen.strip.currentIndex, 0);
        ScenesFeed.setCueListActive(true);
        verify(!scenes.cueListActive, "and whenever the console sets it again");
    }
    function test_stripSelectsTheMode() {
        store([1]);
        addCue(0, 1, 250);
        const screen = openScreen(false);
        compare(screen.strip.currentIndex, 0);
        compare(rowText(screen.sceneList, 1), "2) Scene 2");
        const cueSegment = child(screen.strip, "listView").itemAtIndex(1);
        mouseClick(cueSegment);
        verify(scenes.cueListActive);
        compare(screen.sceneList.model, scenes.filteredCueMenuModel.items);
        compare(rowText(screen.sceneList, 0), "2.50 Scene 2");
        verify(child(screen, "addCueButton").visible);
        // The console switching back moves the strip.
        ScenesFeed.setCueListActive(false);
        compare(screen.strip.currentIndex, 0);
        compare(screen.sceneList.model, scenes.filteredSceneMenuModel.items);
        verify(!child(screen, "addCueButton").visible);
    }

    // ---- rows ----
    function recall(screen, index) {
        mouseClick(row(screen.sceneList, index));
        mouseClick(child(screen, "goButton"));
        answer(true);
        TestConsole.runTicks();
        compare(scenes.currentSceneIndex, scenes.sceneIndexFromListIndex(index));
    }
    function test_rowsAndMarks() {
        store([0, 2]);
        scenes.setCrossFade(2, 1500);
        const screen = openScreen(true);
        compare(rowText(screen.sceneList, 0), "1) Scene 1");
        compare(rowText(screen.sceneList, 1), "2) ");
        compare(marks(screen.sceneList, 1), []);
        // The console's current scene carries the triangle.
        recall(screen, 0);
        compare(marks(screen.sceneList, 0), ["currentMark", "storedMark"]);
        compare(marks(screen.sceneList, 2), ["crossFadeMark", "storedMark"]);
        recall(screen, 2);
        compare(marks(screen.sceneList, 2), ["currentMark", "crossFadeMark", "storedMark"]);
        compare(marks(screen.sceneList, 0), ["storedMark"]);
    }

    // The triangle marks the scene the console holds, not the row at that position: with a range starting
    // at 100, scene 102 is the third row.
    function test_currentMarkWithARangeFrom100() {
        UsersFeed.setUsers([{
                    "id": 0,
                    "name": "Admin",
                    "password": "",
                    "sceneFrom": 100,
                    "sceneTo": 199
                }]);
        compare(scenes.sceneFrom, 100);
        store([2, 102]);
        const screen = openScreen(true);
        compare(screen.sceneList.listView.count, 100);
        compare(rowText(screen.sceneList, 2), "103) Scene 103");
        mouseClick(row(screen.sceneList, 2));
        compare(scenes.nextActiveIndex, 102, "a click chooses the row's scene");
        recall(screen, 2);
        compare(scenes.currentSceneIndex, 102);
        verify(marks(screen.sceneList, 2).includes("currentMark"));
        for (const other of [0, 1, 3])
            verify(!marks(screen.sceneList, other).includes("currentMark"), "row " + other);
    }

    // In cue mode rows read "cueNum name" and cues of scenes outside the user's range are greyed, with
    // every action on them disabled; no row carries the triangle.
    function test_cueRowsOutsideTheRangeAreGreyed() {
        UsersFeed.setUsers([{
                    "id": 0,
                    "name": "Admin",
                    "password": "",
                    "sceneFrom": 0,
                    "sceneTo": 9
                }]);
        store([3, 20]);
        addCue(0, 3, 100);
        addCue(1, 20, 325);
        ScenesFeed.setCueListActive(true);
        const screen = openScreen(false);
        compare(rowText(screen.sceneList, 0), "1.00 Scene 4");
        compare(rowText(screen.sceneList, 1), "3.25 Scene 21");
        compare(child(row(screen.sceneList, 1), "body").enabled, false);
        compare(child(row(screen.sceneList, 0), "body").enabled, true);
        for (const index of [0, 1])
            verify(!marks(screen.sceneList, index).includes("currentMark"));
        screen.sceneList.currentIndex = 1;
        verify(!screen.bSceneEnabled);
        for (const name of ["goButton", "overwriteButton", "deleteButton", "renameButton", "crossFadeControl", "addCueButton"])
            verify(!child(screen, name).enabled, name);
        verify(child(screen, "removeCueButton").enabled, "a cue can always be taken out");
        screen.sceneList.currentIndex = 0;
        for (const name of ["goButton", "overwriteButton", "deleteButton", "renameButton", "addCueButton"])
            verify(child(screen, name).enabled, name);
    }

    // ---- store, overwrite, delete, rename ----
    function test_storeButtonFollowsTheSlot_data() {
        return [{
                "tag": "empty slot",
                "slot": 5,
                "storeNew": true
            }, {
                "tag": "stored slot",
                "slot": 4,
                "storeNew": false
            }];
    }
    function test_storeButtonFollowsTheSlot(data) {
        store([4]);
        const screen = openScreen(true);
        mouseClick(row(screen.sceneList, data.slot));
        compare(child(screen, "storeNewButton").visible, data.storeNew);
        compare(child(screen, "overwriteButton").visible, !data.storeNew);
        compare(child(screen, "renameButton").enabled, !data.storeNew);
    }
    function test_storeNewThenOverwrite() {
        const screen = openScreen(true);
        mouseClick(row(screen.sceneList, 5));
        mouseClick(child(screen, "storeNewButton"));
        compare(popups().length, 0, "an empty slot is stored without a question");
        TestConsole.runTicks();
        compare(rowText(screen.sceneList, 5), "6) Scene 6");
        verify(child(screen, "overwriteButton").visible);
        TestConsole.clearSent();
        mouseClick(child(screen, "overwriteButton"));
        expectQuestion("Overwrite Scene", "This will overwrite scene:<br>Scene 6<br><br>Continue?");
        answer(false);
        TestConsole.runTicks();
        compare(TestConsole.sentMessages().length, 0, "no store on No");
        mouseClick(child(screen, "overwriteButton"));
        answer(true);
        TestConsole.runTicks();
        const sent = TestConsole.sentMessages().map(m => m.bytes.slice(1, 5));
        compare(sent, [[2, 12, 5, 0x20]], "one forced store of slot 5");
    }
    // What the manager answers a store of the cached slot: one stored meanwhile becomes an overwrite
    // question; an impossible slot is logged with the row and asks nothing. The buttons follow the slot
    // at once, so only a cache set by hand reaches these answers.
    function test_storeResults_data() {
        return [{
                "tag": "stored meanwhile",
                "slot": 4,
                "question": ["Overwrite Scene", "This will overwrite scene:<br>Scene 5<br><br>Continue?"],
                "errors": []
            }, {
                "tag": "no such slot",
                "slot": 300,
                "question": null,
                "errors": ["We have a problem - storeCurrentScene index: 4 name: Scene 5 result: -1"]
            }];
    }
    function test_storeResults(data) {
        store([4]);
        const screen = openScreen(true);
        mouseClick(row(screen.sceneList, 4));
        screen.cachedSceneIndexForPopup = data.slot;
        screen.cachedSceneNameForPopup = "Scene 5";
        ErrorCapture.start();
        screen.storeCached();
        compare(ErrorCapture.stop(), data.errors);
        if (data.question)
            expectQuestion(data.question[0], data.question[1]);
        else
            compare(popups().length, 0);
    }
    function test_deleteAndRename() {
        store([7]);
        const screen = openScreen(true);
        mouseClick(row(screen.sceneList, 7));
        mouseClick(child(screen, "deleteButton"));
        expectQuestion("Delete Scene", "This will delete scene:<br>Scene 8<br><br>Continue?");
        answer(true);
        TestConsole.runTicks();
        compare(scenes.fullSceneMenuModel.items.get(7).type, SceneManager.EMPTY);
        verify(child(screen, "storeNewButton").visible);
        store([7]);
        mouseClick(child(screen, "renameButton"));
        const dialog = topPopup();
        compare(dialog.dialogText, "Enter scene name:");
        compare(dialog.text, "Scene 8");
        compare(dialog.maximumLength, 16);
        dialog.text = "Encore";
        dialog.accept();
        TestConsole.runTicks();
        compare(rowText(screen.sceneList, 7), "8) Encore");
        compare(screen.selectedSceneName, "Encore");
    }

    // The name dialog keeps the name of the scene it was opened for while the console selects another:
    // accepted unchanged, it names that scene as before, and the other scene keeps its own name.
    function test_renameDialogKeepsItsScenesName() {
        store([1, 4]);
        scenes.renameScene("Doors", 1);
        scenes.renameScene("Soundcheck", 4);
        TestConsole.runTicks();
        const screen = openScreen(true);
        mouseClick(row(screen.sceneList, 1));
        mouseClick(child(screen, "renameButton"));
        const dialog = topPopup();
        compare(dialog.text, "Doors");
        scenes.setNextActiveIndex(4);
        tryCompare(screen, "selectedSceneName", "Soundcheck");
        compare(dialog.text, "Doors", "the dialog keeps its own text");
        dialog.accept();
        TestConsole.runTicks();
        compare(scenes.fullSceneMenuModel.items.get(1).buttonText, "Doors");
        compare(scenes.fullSceneMenuModel.items.get(4).buttonText, "Soundcheck");
    }

    // The rename tests the right of the scene it renames, a stored one: without Scene Modify, withdrawn
    // while the name dialog is open, it is refused and the name stays, also when the next scene has
    // moved to an empty slot (whose rename would need Scene Store) by the time the name is accepted.
    function test_renameNeedsTheRenamedScenesRight_data() {
        return [{
                "tag": "selection kept",
                "moveTo": -1
            }, {
                "tag": "selection moved to an empty slot",
                "moveTo": 3
            }];
    }
    function test_renameNeedsTheRenamedScenesRight(data) {
        store([7]);
        const screen = openScreen(false);
        mouseClick(row(screen.sceneList, 7));
        mouseClick(child(screen, "renameButton"));
        const dialog = topPopup();
        compare(dialog.dialogText, "Enter scene name:");
        dialog.text = "Encore";
        if (data.moveTo >= 0) {
            scenes.setNextActiveIndex(data.moveTo);
            tryCompare(screen, "selectedSceneIndex", data.moveTo);
        }
        TestConsole.runTicks();
        TestConsole.clearSent();
        UsersFeed.grant(0, QtUserPermissionManager.USER_PERMISSION_SCENE_MODIFY, false);
        dialog.accept();
        expectRefusal(ConnectionInterface.userPermissionManager.permissionStrings[QtUserPermissionManager.USER_PERMISSION_SCENE_MODIFY]);
        TestConsole.runTicks();
        compare(TestConsole.sentMessages().length, 0, "nothing sent");
        compare(scenes.fullSceneMenuModel.items.get(7).buttonText, "Scene 8");
    }

    // ---- recall ----

    // Yes recalls the cached scene; with auto increment on, the console's next stored scene becomes the
    // selected row.
    function test_recallFollowsTheAnswer() {
        store([2, 6]);
        const screen = openScreen(true);
        mouseClick(child(screen, "autoIncrementButton"));
        verify(scenes.autoIncrement);
        compare(child(screen, "autoIncrementButton").text, "On");
        mouseClick(row(screen.sceneList, 2));
        verify(child(screen, "goButton").enabled);
        mouseClick(child(screen, "goButton"));
        expectQuestion("Recall Scene", "This will recall scene:<br>Scene 3<br><br>Continue?");
        // The selection moving before the answer does not change what is recalled.
        mouseClick(row(screen.sceneList, 6));
        answer(true);
        TestConsole.runTicks();
        compare(scenes.currentSceneIndex, 2);
        compare(screen.sceneList.currentIndex, 6, "the next stored scene is selected");
        compare(scenes.nextActiveIndex, 6);
    }
    function test_goNeedsAStoredScene() {
        store([1]);
        const screen = openScreen(true);
        mouseClick(row(screen.sceneList, 0));
        verify(!child(screen, "goButton").enabled);
        verify(!child(screen, "crossFadeControl").enabled);
        mouseClick(row(screen.sceneList, 1));
        verify(child(screen, "goButton").enabled);
        verify(child(screen, "recallFilterButton").enabled);
    }

    // A drag on the cross-fade control sets the selected scene's cross-fade; the text follows the units.
    function test_crossFadeDrag() {
        store([2]);
        const screen = openScreen(true);
        mouseClick(row(screen.sceneList, 2));
        const control = child(screen, "crossFadeControl");
        verify(control.enabled);
        const y = control.height / 2;
        holdSpy.target = control;
        holdSpy.clear();
        mousePress(control, control.width / 2, y);
        // A held press starts the drag.
        holdSpy.wait();
        for (let step = 1; step <= 8; ++step)
            mouseMove(control, control.width / 2 + step * control.width / 16, y);
        mouseRelease(control, control.width, y);
        const fade = scenes.fullSceneMenuModel.items.get(2).crossFade;
        verify(fade > 0, "the scene took a cross-fade");
        compare(control.text, ConnectionInterface.unitsHelper.getStringForValue(fade, UnitsHelper.SCENE_XFADE_TIME, 1));
        verify(marks(screen.sceneList, 2).includes("crossFadeMark"));
        // Another row shows its own.
        store([3]);
        mouseClick(row(screen.sceneList, 3));
        compare(control.text, ConnectionInterface.unitsHelper.getStringForValue(0, UnitsHelper.SCENE_XFADE_TIME, 1));
        compare(scenes.fullSceneMenuModel.items.get(2).crossFade, fade, "the other scene keeps it");
    }

    // ---- the scene's menu ----
    function test_menuGesture_data() {
        return [{
                "tag": "right click while the setting is off",
                "doubleClick": false,
                "gesture": "right",
                "opens": true
            }, {
                "tag": "double click while the setting is off",
                "doubleClick": false,
                "gesture": "double",
                "opens": false
            }, {
                "tag": "double click while the setting is on",
                "doubleClick": true,
                "gesture": "double",
                "opens": true
            }, {
                "tag": "right click while the setting is on",
                "doubleClick": true,
                "gesture": "right",
                "opens": false
            }];
    }
    function test_menuGesture(data) {
        store([3]);
        PersistentLocalSettings.doubleClickMenu.value = data.doubleClick;
        const screen = openScreen(true);
        const target = row(screen.sceneList, 3);
        if (data.gesture === "right")
            mouseClick(target, target.width / 2, target.height / 2, Qt.RightButton);
        else
            mouseDoubleClickSequence(target);
        const menu = window.mainPage.itemOptionsDialog.menuObject;
        compare(popups().length, data.opens ? 1 : 0);
        if (!data.opens)
            return;
        compare(window.mainPage.itemOptionsDialog.title, "Scene 4");
        compare(window.mainPage.itemOptionsDialog.channelIndex, 3);
        verify(menu);
    }
    function test_noMenuInCueMode() {
        store([3]);
        addCue(0, 3, 100);
        ScenesFeed.setCueListActive(true);
        const screen = openScreen(false);
        const target = row(screen.sceneList, 0);
        mouseClick(target, target.width / 2, target.height / 2, Qt.RightButton);
        compare(popups().length, 0);
    }
    // The menu's entries: reset always asks, paste asks over a stored scene only.
    function menuEntry(text) {
        const menu = window.mainPage.itemOptionsDialog.menuObject;
        verify(menu, "the menu is open");
        tryCompare(menu, "opacity", 1);
        const entry = findChild(menu, "menuButton_" + text);
        verify(entry, text);
        return entry;
    }
    function test_resetAsksThenTheResponderResets() {
        store([3]);
        const screen = openScreen(true);
        const target = row(screen.sceneList, 3);
        mouseClick(target, target.width / 2, target.height / 2, Qt.RightButton);
        mouseClick(menuEntry("Reset"));
        expectQuestion("Reset Scene", "This will reset scene:<br>Scene 4<br><br>Continue?");
        answer(true);
        compare(window.mainPage.titleBar.informationMessage, "Reset Scene 4");
        TestConsole.runTicks();
        tryCompare(scenes.fullSceneMenuModel.items.get(3), "type", SceneManager.EMPTY);
        compare(rowText(screen.sceneList, 3), "4) ");
    }
    function test_pasteAsksOverAStoredSceneOnly_data() {
        return [{
                "tag": "onto an empty slot",
                "target": 5,
                "asks": false
            }, {
                "tag": "onto a stored scene",
                "target": 4,
                "asks": true
            }];
    }
    function test_pasteAsksOverAStoredSceneOnly(data) {
        store([1, 4]);
        scenes.renameScene("Source", 1);
        TestConsole.runTicks();
        const screen = openScreen(true);
        const source = row(screen.sceneList, 1);
        mouseClick(source, source.width / 2, source.height / 2, Qt.RightButton);
        mouseClick(menuEntry("Copy"));
        TestConsole.runTicks();
        const target = row(screen.sceneList, data.target);
        mouseClick(target, target.width / 2, target.height / 2, Qt.RightButton);
        mouseClick(menuEntry("Paste"));
        if (data.asks) {
            expectQuestion("Overwrite Scene", "This will overwrite scene:<br>Scene 5<br><br>Continue?");
            answer(true);
            compare(window.mainPage.titleBar.informationMessage, "Pasted Scene 5");
        } else {
            compare(popups().length, 0, "pasted at once");
        }
        TestConsole.runTicks();
        tryCompare(scenes.fullSceneMenuModel.items.get(data.target), "buttonText", "Source");
    }

    // A row's reset and paste without the scene rights, withdrawn before the menu opens, while it is open,
    // or while the question is open: the refusal, and the stored scene as it was, nothing sent.
    function test_rowMenuNeedsTheSceneRights_data() {
        const rights = QtUserPermissionManager;
        return [{
                "tag": "reset without Scene Modify",
                "entry": "Reset",
                "target": 3,
                "denied": rights.USER_PERMISSION_SCENE_MODIFY,
                "withdraw": "before"
            }, {
                "tag": "reset, Scene Modify withdrawn under the menu",
                "entry": "Reset",
                "target": 3,
                "denied": rights.USER_PERMISSION_SCENE_MODIFY,
                "withdraw": "menu"
            }, {
                "tag": "reset, Scene Modify withdrawn under the question",
                "entry": "Reset",
                "target": 3,
                "denied": rights.USER_PERMISSION_SCENE_MODIFY,
                "withdraw": "question"
            }, {
                "tag": "paste over a stored scene without Scene Modify",
                "entry": "Paste",
                "target": 4,
                "denied": rights.USER_PERMISSION_SCENE_MODIFY,
                "withdraw": "menu"
            }, {
                "tag": "paste over a stored scene, Scene Modify withdrawn under the question",
                "entry": "Paste",
                "target": 4,
                "denied": rights.USER_PERMISSION_SCENE_MODIFY,
                "withdraw": "question"
            }, {
                "tag": "paste onto an empty slot without Scene Store",
                "entry": "Paste",
                "target": 5,
                "denied": rights.USER_PERMISSION_SCENE_STORE,
                "withdraw": "menu"
            }];
    }
    function test_rowMenuNeedsTheSceneRights(data) {
        store([1, 3, 4]);
        scenes.renameScene("Source", 1);
        TestConsole.runTicks();
        const screen = openScreen(false);
        const withdraw = () => UsersFeed.setUsers([{
                        "id": 0,
                        "name": "Admin",
                        "password": "",
                        "denied": [data.denied]
                    }]);
        if (data.entry === "Paste") {
            const source = row(screen.sceneList, 1);
            mouseClick(source, source.width / 2, source.height / 2, Qt.RightButton);
            mouseClick(menuEntry("Copy"));
            TestConsole.runTicks();
        }
        const before = scenes.fullSceneMenuModel.items.get(data.target);
        const kept = [before.type, before.buttonText];
        if (data.withdraw === "before")
            withdraw();
        const target = row(screen.sceneList, data.target);
        mouseClick(target, target.width / 2, target.height / 2, Qt.RightButton);
        TestConsole.runTicks();
        TestConsole.clearSent();
        const entry = menuEntry(data.entry);
        if (data.withdraw === "menu")
            withdraw();
        mouseClick(entry);
        if (data.withdraw === "question") {
            withdraw();
            // "Yes": the question closes and the refusal's alert opens in its place.
            const box = topPopup().dialogRect;
            mouseClick(box, box.width * 0.75, box.height - box.rowHeight / 2);
        }
        expectRefusal(ConnectionInterface.userPermissionManager.permissionStrings[data.denied]);
        TestConsole.runTicks();
        compare(TestConsole.sentMessages().length, 0, "nothing sent");
        const after = scenes.fullSceneMenuModel.items.get(data.target);
        compare([after.type, after.buttonText], kept, "the stored scene is as it was");
    }

    // ---- reset mix ----
    function test_resetMixOpensTheRolesPopup() {
        const screen = openScreen(true);
        mouseClick(child(screen, "resetMixButton"));
        const window_ = topPopup();
        verify(window_);
        compare(window_.objectName, "resetMixWindow");
        compare(window_.title, "Reset Mix Settings");
        verify(window_.hasCloseButton);
        verify(window_.backgroundBlocking);
        compare(window_.contentWidth, Math.round(0.75 * window.width));
        tryVerify(() => findChild(window_, "setupRoles") !== null);
    }

    PopupEscapeWalker {
        id: escapeWalker
        test: scenesCase
        window: scenesCase.window
    }
    // Escape leaves the reset-mix popup as its close tab does, the recall filter, the name dialog and the
    // scene's menu as their close control or a press beside them does, and answers each question as its No
    // does: the stored scenes as they were, nothing recalled and nothing sent. Each case over scene 4
    // stored, selected.
    function test_escapeLeavesEveryPopupAndQuestion_data() {
        const rowMenu = (screen, entry) => {
            const target = row(screen.sceneList, 3);
            mouseClick(target, target.width / 2, target.height / 2, Qt.RightButton);
            if (entry)
                mouseClick(menuEntry(entry));
        };
        return [{
                "tag": "Reset Mix Settings",
                "name": "resetMixWindow",
                "open": screen => mouseClick(child(screen, "resetMixButton"))
            }, {
                "tag": "Overwrite Scene",
                "name": "",
                "open": screen => mouseClick(child(screen, "overwriteButton"))
            }, {
                "tag": "Delete Scene",
                "name": "",
                "open": screen => mouseClick(child(screen, "deleteButton"))
            }, {
                "tag": "Recall Scene",
                "name": "",
                "open": screen => mouseClick(child(screen, "goButton"))
            }, {
                "tag": "Enter scene name:",
                "name": "",
                "open": screen => mouseClick(child(screen, "renameButton"))
            }, {
                "tag": "the recall filter",
                "name": "",
                "commits": true,
                "open": screen => mouseClick(child(screen, "recallFilterButton"))
            }, {
                "tag": "the scene's menu",
                "name": "",
                "open": screen => rowMenu(screen, "")
            }, {
                "tag": "Reset Scene",
                "name": "",
                "open": screen => rowMenu(screen, "Reset")
            }];
    }
    function test_escapeLeavesEveryPopupAndQuestion(data) {
        store([3]);
        const screen = openScreen(true);
        mouseClick(row(screen.sceneList, 3));
        const current = scenes.currentSceneIndex;
        TestConsole.runTicks();
        TestConsole.clearSent();
        escapeWalker.check(data.name, () => data.open(screen), () => {
                TestConsole.runTicks();
                const scene = scenes.fullSceneMenuModel.items.get(3);
                // The recall filter commits its switches whatever closes it, as its close control does.
                const sent = data.commits ? 0 : TestConsole.sentMessages().length;
                return scene.type === SceneManager.STORED && scene.buttonText === "Scene 4" && scenes.currentSceneIndex === current && sent === 0;
            });
    }

    // ---- permissions ----

    // Rights set before the page opens, as a console's users reply brings them before the session is up.
    function test_permissions_data() {
        return [{
                "tag": "store without Scene Store",
                "slots": [],
                "row": 5,
                "denied": [QtUserPermissionManager.USER_PERMISSION_SCENE_STORE],
                "control": "storeNewButton",
                "text": "Scene Store"
            }, {
                "tag": "recall without Scene Recall",
                "slots": [5],
                "row": 5,
                "denied": [QtUserPermissionManager.USER_PERMISSION_SCENE_RECALL],
                "control": "goButton",
                "text": "Scene Recall"
            }, {
                "tag": "delete without Scene Modify",
                "slots": [5],
                "row": 5,
                "denied": [QtUserPermissionManager.USER_PERMISSION_SCENE_MODIFY],
                "control": "deleteButton",
                "text": "Scene Modify"
            }, {
                "tag": "cross-fade of a stored scene without Scene Modify",
                "slots": [5],
                "row": 5,
                "denied": [QtUserPermissionManager.USER_PERMISSION_SCENE_MODIFY],
                "control": "crossFadeControl",
                "text": "Scene Modify"
            }, {
                "tag": "auto increment without Scene Preferences",
                "slots": [],
                "row": 0,
                "denied": [QtUserPermissionManager.USER_PERMISSION_SCENE_PREFS],
                "control": "autoIncrementButton",
                "text": "Scene Preferences"
            }, {
                "tag": "reset mix without the right",
                "slots": [],
                "row": 0,
                "denied": [QtUserPermissionManager.USER_PERMISSION_RESET_MIX_SETTINGS],
                "control": "resetMixButton",
                "text": ConnectionInterface.userPermissionManager.permissionStrings[QtUserPermissionManager.USER_PERMISSION_RESET_MIX_SETTINGS]
            }, {
                "tag": "store with no valid current user",
                "slots": [],
                "row": 0,
                "noUser": true,
                "control": "storeNewButton",
                "text": "Scene Store"
            }];
    }
    function test_permissions(data) {
        store(data.slots);
        if (data.noUser)
            UsersFeed.clearUsers();
        else
            UsersFeed.setUsers([{
                        "id": 0,
                        "name": "Admin",
                        "password": "",
                        "denied": data.denied
                    }]);
        const screen = openScreen(false);
        mouseClick(row(screen.sceneList, data.row));
        TestConsole.runTicks();
        TestConsole.clearSent();
        const autoIncrement = scenes.autoIncrement;
        mouseClick(child(screen, data.control));
        expectRefusal(data.text);
        TestConsole.runTicks();
        compare(TestConsole.sentMessages().length, 0, "nothing sent");
        compare(scenes.autoIncrement, autoIncrement);
    }

    // ---- lists empty and full, on every model ----

    // The console models, by box id: KX-1, KX-2, KX-3, KX1+, KX2+, KX3+.
    readonly property var modelBoxIds: [1, 2, 3, 11, 12, 13]

    // Each model online and offline, over no stored scene and over 300: the scene manager and (online) the
    // cue list editor open without a warning, built for the first model and shown again for each next
    // console, as after a logout and a new session.
    function test_everyModelOpensThePage_data() {
        const cases = [];
        for (const full of [false, true]) {
            for (const offline of [true, false])
                cases.push({
                        "tag": (offline ? "offline" : "online") + (full ? ", 300 scenes" : ", no scenes"),
                        "offline": offline,
                        "full": full
                    });
        }
        return cases;
    }
    function test_everyModelOpensThePage(data) {
        if (data.full) {
            const all = [];
            for (let slot = 0; slot < 300; ++slot)
                all.push(slot);
            store(all);
        }
        const boxId = TestConsole.boxID();
        for (const model of modelBoxIds) {
            const what = "box " + model;
            TestConsole.setBoxID(model);
            PersistentLocalSettings.offlineBoxID = model;
            startSession(data.offline);
            const page = openPage();
            const screen = page.sceneManagerScreen;
            compare(screen.sceneList.listView.count, 300, what);
            compare(rowText(screen.sceneList, 299), data.full ? "300) Scene 300" : "300) ", what);
            if (!data.offline) {
                mouseClick(child(page, "subPage1"));
                tryVerify(() => page.cueListEditor !== null && page.cueListEditor.visible, 5000, what);
                compare(page.cueListEditor.sceneList.listView.count, 300, what);
                Frame.drawn(page);
                mouseClick(child(page, "subPage0"));
            }
            normal.logoutSignal();
            tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
            ConnectionInterface.menu.selectedPage = MenuManager.Processing;
        }
        TestConsole.setBoxID(boxId);
    }
}
