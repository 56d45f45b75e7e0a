// The rights walk over the processing page's channel, high-pass, equaliser and insert screens, in both
// bar states: with the screen's rights withdrawn by a users sync while it is open, no press, right-click
// or drag on any control writes anything; with them held, the walk changes a value.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

RightsWalkCase {
    name: "ProcessingRightsWalkEq"

    // An insert patched to local sockets, so that its in/out switch shows; taken away after the row.
    function patchInsert(screen) {
        const editor = screen.qtInsertDriver;
        const pick = (model, value) => {
            model.currentIndex = model.indexForValue(value);
        };
        pick(editor.sendLTypeModel, 26);
        pick(editor.sendLIndexModel, 5);
        pick(editor.returnTypeModel, 1);
        pick(editor.returnIndexModel, 3);
        editor.apply();
        TestConsole.runTicks();
        tryVerify(() => !editor.isDirty && !editor.unassigned, 5000, "the insert is patched");
    }
    function cleanup() {
        const screen = findChild(page.topPanel, "processingInsertContent");
        const editor = screen && screen.screen ? screen.screen.qtInsertDriver : null;
        if (editor && !editor.unassigned) {
            editor.unassign();
            TestConsole.runTicks();
        }
    }

    function test_walk_data() {
        let rows = [];
        for (const kind of ["input", "aux"])
            rows = rows.concat(bothStates("channel", kind, ProcessingType.CHANNEL, "", channelRights(kind)));
        rows = rows.concat(bothStates("HPF", "input", ProcessingType.HPF, "processingHPFContent", eqRights("input")));
        for (const kind of ["input", "aux"])
            rows = rows.concat(bothStates("PEQ", kind, ProcessingType.PEQ, "processingPEQContent", eqRights(kind)));
        rows = rows.concat(bothStates("GEQ", "aux", ProcessingType.GEQ, "processingGEQContent", eqRights("aux")));
        rows = rows.concat(bothStates("insert", "input", ProcessingType.INSERT, "processingInsertContent", [rights.USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX].concat(processingRights("input")), {
                    "options": screen => ({
                                "prepare": () => patchInsert(screen)
                            })
                }));
        return rows;
    }
    function test_walk(data) {
        walk(data);
    }
}
