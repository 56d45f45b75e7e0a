// The cue list editor online in the real main window: the two framed lists, what the transfer column and
// the buttons below the cue list enable and send, the question before removing every cue, the renumber
// popup's start number, range clicks and request, the rights every edit and the renumbering need, and
// Escape on the question and the popup.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import ".."

ScenesTestCase {
    id: cueCase
    name: "CueListEditor"

    readonly property int cueListModify: QtUserPermissionManager.USER_PERMISSION_CUELIST_MODIFY

    function openEditor() {
        startSession(false);
        const page = openPage();
        mouseClick(child(page, "subPage1"));
        tryVerify(() => page.cueListEditor !== null && page.cueListEditor.visible, 5000, "the editor");
        Frame.drawn(page);
        return page.cueListEditor;
    }
    // Scene manager requests sent since the last look, from the parameter on.
    function sentRequests() {
        TestConsole.runTicks();
        const sent = TestConsole.sentMessages().filter(m => m.bytes[1] === 2).map(m => m.bytes.slice(2));
        TestConsole.clearSent();
        return sent;
    }
    function button(editor, name) {
        return child(editor, name);
    }
    // Cues 0, 1, 2 on scenes 3, 4, 5 numbered 3.25, 4.00, 5.00.
    function threeCues() {
        store([3, 4, 5]);
        addCue(0, 3, 325);
        addCue(1, 4, 400);
        addCue(2, 5, 500);
    }

    function test_framesAndRows() {
        threeCues();
        const editor = openEditor();
        compare(child(editor, "sceneFrame").titleText, "All Scenes");
        compare(child(editor, "cueFrame").titleText, "Cue List");
        compare(rowText(editor.sceneList, 3), "4) Scene 4");
        compare(rowText(editor.cueList, 0), "3.25 Scene 4");
        compare(rowText(editor.cueList, 2), "5.00 Scene 6");
        mouseClick(row(editor.cueList, 1));
        compare(scenes.cueEditorCueIndex, 1);
        verify(editor.cueList.isFocused);
        mouseClick(row(editor.sceneList, 4));
        compare(scenes.cueEditorSceneIndex, 4);
        verify(editor.sceneList.isFocused);
        verify(!editor.cueList.isFocused, "focus goes to one list at a time");
    }

    // The chosen rows are the manager's, also for lists made after it chose them.
    function test_rowsAreTheManagers() {
        threeCues();
        scenes.cueEditorCueIndex = 2;
        scenes.cueEditorSceneIndex = 4;
        const editor = openEditor();
        compare(editor.cueList.currentIndex, 2);
        compare(editor.sceneList.currentIndex, 4);
        // As the console's news moves it.
        scenes.cueEditorCueIndex = 1;
        compare(editor.cueList.currentIndex, 1);
    }

    // The move buttons by the chosen cue: each end disables one.
    function test_moveButtons_data() {
        return [{
                "tag": "first cue",
                "row": 0,
                "up": false,
                "down": true
            }, {
                "tag": "middle cue",
                "row": 1,
                "up": true,
                "down": true
            }, {
                "tag": "last cue",
                "row": 2,
                "up": true,
                "down": false
            }];
    }
    function test_moveButtons(data) {
        threeCues();
        const editor = openEditor();
        mouseClick(row(editor.cueList, data.row));
        compare(button(editor, "upButton").enabled, data.up);
        compare(button(editor, "downButton").enabled, data.down);
        sentRequests();
        mouseClick(button(editor, data.up ? "upButton" : "downButton"));
        compare(sentRequests(), [[data.up ? 44 : 45, data.row, 0, 0, 0]], "the chosen cue's entry");
    }
    function test_addInsertsTheSceneAfterTheCue() {
        threeCues();
        const editor = openEditor();
        mouseClick(row(editor.sceneList, 0));
        verify(!button(editor, "addButton").enabled, "an empty scene is not added");
        mouseClick(row(editor.sceneList, 5));
        mouseClick(row(editor.cueList, 1));
        sentRequests();
        verify(button(editor, "addButton").enabled);
        mouseClick(button(editor, "addButton"));
        compare(sentRequests(), [[39, 5, 0, 1, 0]], "scene 5 after cue entry 1");
        mouseClick(button(editor, "removeButton"));
        compare(sentRequests(), [[42, 1, 0, 0, 0]]);
        compare(rowText(editor.cueList, 1), "5.00 Scene 6", "gone from the list at once");
    }
    function test_addIsDisabledAt300Cues() {
        store([0]);
        for (let cue = 0; cue < 300; ++cue)
            addCue(cue, 0, 100 + cue);
        const editor = openEditor();
        compare(editor.cueList.listView.count, 300);
        mouseClick(row(editor.sceneList, 0));
        verify(!button(editor, "addButton").enabled);
        ScenesFeed.removeCue(299);
        verify(button(editor, "addButton").enabled);
    }
    function test_emptyCueList() {
        store([0]);
        const editor = openEditor();
        for (const name of ["removeButton", "removeAllButton", "renumberButton", "upButton", "downButton"])
            verify(!button(editor, name).enabled, name);
        compare(button(editor, "removeButton").opacity, 0.11);
    }
    function test_removeAllAsks() {
        threeCues();
        const editor = openEditor();
        sentRequests();
        mouseClick(button(editor, "removeAllButton"));
        expectQuestion("Cue List", "Remove all cues from Cue List?");
        answer(false);
        compare(sentRequests(), []);
        mouseClick(button(editor, "removeAllButton"));
        answer(true);
        compare(sentRequests(), [[43, 0, 0, 0, 0]]);
    }
    // Cues of scenes outside the user's range are shown greyed and cannot be chosen.
    function test_cuesOutsideTheRangeAreGreyed() {
        UsersFeed.setUsers([{
                    "id": 0,
                    "name": "Admin",
                    "password": "",
                    "sceneFrom": 4,
                    "sceneTo": 10
                }]);
        threeCues();
        const editor = openEditor();
        compare(editor.sceneList.listView.count, 7);
        compare(rowText(editor.sceneList, 0), "5) Scene 5");
        compare(child(row(editor.cueList, 0), "body").enabled, false, "scene 3 lies below the range");
        compare(child(row(editor.cueList, 1), "body").enabled, true);
    }

    // ---- renumbering ----
    function openRenumber(editor) {
        mouseClick(button(editor, "renumberButton"));
        const dialog = topPopup();
        verify(dialog && dialog.startAt, "the renumber popup");
        return dialog;
    }
    function dialogRow(dialog, index) {
        const view = child(dialog, "cueRows");
        view.forceLayout();
        const item = view.itemAtIndex(index);
        verify(item, "row " + index);
        return item;
    }
    function test_renumberStartsAtTheFirstCue() {
        threeCues();
        const dialog = openRenumber(openEditor());
        compare(dialog.startAt.value, 325);
        compare(child(dialog, "startAtControl").text, "3.25");
        compare(child(dialog, "incrementControl").text, "1.00");
        compare(child(dialog, "rangeText").text, "From 3.25 to 3.25");
        // A new start row brings its number.
        mouseClick(dialogRow(dialog, 1));
        mouseClick(dialogRow(dialog, 1));
        compare(dialog.startIndex, 1);
        compare(child(dialog, "startAtControl").text, "4.00");
    }
    function test_renumberSendsTheRange() {
        threeCues();
        const editor = openEditor();
        const dialog = openRenumber(editor);
        mouseClick(dialogRow(dialog, 2));
        compare([dialog.startIndex, dialog.endIndex], [0, 2]);
        compare(child(dialog, "rangeText").text, "From 3.25 to 5.00");
        compare(dialogRow(dialog, 1).color, window.theme.colors.dark_brown);
        // What the two controls write when dragged to 1.00 and 0.50.
        dialog.startAt.value = 100;
        dialog.incrementBy.value = 50;
        compare(child(dialog, "incrementControl").text, "0.50");
        sentRequests();
        mouseClick(child(dialog, "applyButton"));
        compare(sentRequests(), [[47, 0, 0, 2, 0, 0, 0, 1, 0, 0, 5, 0, 0]], "cues 0 to 2 from 1.00 by 0.50");
        tryVerify(() => popups().length === 0, 5000, "the popup closes");
    }
    // Releases inside a row: the start, end and clicked row before, the range after.
    function test_rangeClicks_data() {
        return [{
                "tag": "single row, a row below extends it",
                "before": [0, 0],
                "click": 2,
                "after": [0, 2]
            }, {
                "tag": "single row, the same row keeps it",
                "before": [1, 1],
                "click": 1,
                "after": [1, 1]
            }, {
                "tag": "single row, a row above starts there",
                "before": [2, 2],
                "click": 0,
                "after": [0, 0]
            }, {
                "tag": "a range, any row starts anew",
                "before": [0, 2],
                "click": 1,
                "after": [1, 1]
            }, {
                "tag": "a range, its end row starts anew",
                "before": [0, 2],
                "click": 2,
                "after": [2, 2]
            }];
    }
    function test_rangeClicks(data) {
        threeCues();
        const dialog = openRenumber(openEditor());
        dialog.startIndex = data.before[0];
        dialog.endIndex = data.before[1];
        mouseClick(dialogRow(dialog, data.click));
        compare([dialog.startIndex, dialog.endIndex], data.after);
        for (let index = 0; index < 3; ++index) {
            const inRange = index >= data.after[0] && index <= data.after[1];
            compare(dialogRow(dialog, index).color, inRange ? window.theme.colors.dark_brown : window.theme.colors.content_background);
            compare(child(dialogRow(dialog, index), "startMark").visible, index === data.after[0]);
            compare(child(dialogRow(dialog, index), "endMark").visible, index === data.after[1]);
        }
    }

    // ---- rights ----

    // Each right set before the editor opens; without it the press tells which right is missing and
    // nothing is sent.
    function test_rights_data() {
        const text = ConnectionInterface.userPermissionManager.permissionStrings;
        return [{
                "tag": "remove without the cue list right",
                "denied": [cueListModify],
                "press": "removeButton",
                "text": text[cueListModify]
            }, {
                "tag": "renumber without the cue list right",
                "denied": [cueListModify],
                "press": "renumberButton",
                "text": text[cueListModify]
            }, {
                "tag": "apply with an empty scene chosen, without Scene Store",
                "denied": [QtUserPermissionManager.USER_PERMISSION_SCENE_STORE],
                "sceneRow": 0,
                "apply": true,
                "text": "Scene Store"
            }, {
                "tag": "apply with a stored scene chosen, without Scene Modify",
                "denied": [QtUserPermissionManager.USER_PERMISSION_SCENE_MODIFY],
                "sceneRow": 3,
                "apply": true,
                "text": "Scene Modify"
            }];
    }
    function test_rights(data) {
        threeCues();
        UsersFeed.setUsers([{
                    "id": 0,
                    "name": "Admin",
                    "password": "",
                    "denied": data.denied
                }]);
        const editor = openEditor();
        if (data.sceneRow !== undefined)
            mouseClick(row(editor.sceneList, data.sceneRow));
        sentRequests();
        if (data.apply) {
            const dialog = openRenumber(editor);
            mouseClick(child(dialog, "applyButton"));
            const open = popups();
            compare(open.length, 2, "the popup stays under the alert");
            compare(open[1].object.line2Text, data.text);
        } else {
            mouseClick(button(editor, data.press));
            expectRefusal(data.text);
        }
        compare(sentRequests(), [], "nothing sent");
    }

    PopupEscapeWalker {
        id: escapeWalker
        test: cueCase
        window: cueCase.window
    }
    // Escape answers the question before removing every cue as its No does, and leaves the renumber popup
    // as its close control does: nothing sent, the cues as they were.
    function test_escapeLeavesTheQuestionAndTheRenumberPopup_data() {
        return [{
                "tag": "Remove all cues from Cue List?",
                "button": "removeAllButton"
            }, {
                "tag": "Renumber selected cues",
                "button": "renumberButton"
            }];
    }
    function test_escapeLeavesTheQuestionAndTheRenumberPopup(data) {
        threeCues();
        const editor = openEditor();
        sentRequests();
        escapeWalker.check("", () => mouseClick(button(editor, data.button)), () => sentRequests().length === 0 && editor.cueList.listView.count === 3);
    }
}
