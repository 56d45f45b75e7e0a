// The FX rack's popups that write an FX unit when answered write only the unit and program they were
// opened on: each is opened on DUV or FX return 1, then the selection goes to return 2 (another unit) or
// the console loads another program into the unit, and the popup is answered as a person answers it if it
// is still open. Nothing may then reach a slot of the unit now selected, nor the back panel's edit of it
// (the routing, being the unit's, stays open to a program change).
// Each row is first answered once with no change and must write, so that a row cannot pass by touching
// nothing.
import QtQuick
import QtTest
import VODaz
import KXTest
import "../qml"

FxRightsWalkCase {
    id: popupCase
    name: "FxPopupTarget"

    RightsWalker {
        id: session
        test: popupCase
        window: popupCase.window
    }

    function popups() {
        return findChild(window.contentItem, "popupManager").popups();
    }
    function popupNamed(name) {
        const frame = popups().find(popup => popup.object && (popup.object.objectName === name || !!findChild(popup.object, name)));
        return frame ? {
            "frame": frame,
            "popup": frame.object.objectName === name ? frame.object : findChild(frame.object, name)
        } : null;
    }
    function click(item) {
        mouseClick(item, item.width / 2, item.height / 2);
    }
    function closeAll() {
        for (const popup of popups())
            popup.destroy();
        wait(0);
    }
    // A list popup answered with the row after the framed one.
    function answerList(popup) {
        const rows = findChild(popup, "rows");
        click(rows.itemAt((popup.cachedIndex + 1) % popup.rowCount));
        click(findChild(popup, "confirmButton"));
    }
    // The back panel's routing as it is being edited.
    function editedMode() {
        const driver = rack().driverHolder.fxBackPanelDriver;
        return driver.routingModeModel.currentIndex;
    }

    // A routing popup answered with the first item of another category than the one it shows.
    function answerRouting(popup) {
        const category = popup.selectedMajorIndex === 1 ? 2 : 1;
        click(findChild(popup, "category" + category));
        tryVerify(() => popup.selectedMajorIndex === category, 5000, "category " + category + " chosen");
        click(popup.actionButton);
    }
    // The DUV back panel's side-chain source as it is being edited.
    function editedSideChain() {
        const side = rack().driverHolder.fxSideChainDriverPackage;
        return JSON.stringify([side.scModelType, side.scRoutingModel ? side.scRoutingModel.currentIndex : -1, side.isSourceIndexDirty]);
    }

    // A row's ways: by default another unit and another program; the back panel's routing and side-chain
    // source are the unit's, whatever program it runs.
    function test_walk_data() {
        const rows = [{
                "tag": "Space quick setup",
                "program": 28,
                "duv": true,
                "other": 29,
                "name": "commonPopup",
                "open": () => click(findChild(rack(), "spaceSelector")),
                "answer": answerList
            }, {
                "tag": "amp type list",
                "program": 42,
                "duv": true,
                "other": 43,
                "name": "ampCabSelectionList",
                "open": () => click(findChild(rack(), "ampTypeDropDown")),
                "answer": list => {
                    // A list left open by a panel made anew may have lost its model: its second row.
                    const row = list.model ? (list.currentIndex + 1) % list.model.count : 1;
                    mouseClick(list, list.width / 2, (row + 0.5) * list.itemHeight);
                }
            }, {
                "tag": "Routing Type",
                "program": 2,
                "duv": false,
                "back": true,
                "other": 6,
                "name": "routingTypePopup",
                "open": () => click(findChild(rack(), "routingTypeButton")),
                "answer": answerList,
                "edited": editedMode,
                "ways": ["another return selected"]
            }, {
                "tag": "DUV side-chain source",
                "program": 28,
                "duv": true,
                "back": true,
                "name": "sideChainPopup",
                "open": () => click(findChild(rack(), "sidechainTypeButton")),
                "answer": answerRouting,
                "edited": editedSideChain,
                "ways": ["another return selected"]
            }];
        const table = [];
        for (const row of rows) {
            for (const way of row.ways || ["another return selected", "the unit's program changed"])
                table.push(Object.assign({}, row, {
                            "tag": row.tag + ", " + way,
                            "way": way,
                            "bar": "middle"
                        }));
        }
        return table;
    }
    function test_walk(data) {
        session.setUsers([]);
        session.goOnline(true);
        try {
            // Return 2's unit runs the same program, so that the rack keeps its panel when the selection
            // goes there.
            verify(data.duv ? FxPanelRig.selectDuvReturn(2) : FxPanelRig.selectFxReturn(2), "return 2 selected");
            FxPanelRig.setProgram(FxPanelRig.selectedUnit(), data.program);
            const opened = () => {
                show(data);
                data.open();
                let found = null;
                tryVerify(() => !!(found = popupNamed(data.name)), 5000, data.tag + " opens");
                Frame.drawn(found.popup);
                FxPanelRig.clearWrites();
                return found;
            };
            // Answered with no change, the popup writes the unit it was opened on.
            let first = opened();
            const editedBefore = data.edited ? data.edited() : null;
            data.answer(first.popup);
            wait(0);
            if (data.edited)
                verify(data.edited() !== editedBefore, "answered, the back panel edit changes");
            else
                verify(FxPanelRig.writes().length > 0, "answered, the popup writes a slot");
            closeAll();
            const then = opened();
            if (data.way === "another return selected")
                verify(data.duv ? FxPanelRig.selectDuvReturn(2) : FxPanelRig.selectFxReturn(2), "return 2 selected");
            else
                FxPanelRig.setProgram(FxPanelRig.selectedUnit(), data.other);
            // A person's answer comes after the events the change set going, a popup's close among them.
            wait(0);
            FxPanelRig.clearWrites();
            const edited = data.edited && rack() ? data.edited() : null;
            const open = popups().indexOf(then.frame) >= 0;
            if (open)
                data.answer(then.popup);
            wait(0);
            compare(JSON.stringify(FxPanelRig.writes()), "[]", "nothing written after the change" + (open ? "" : " (closed)"));
            if (data.edited && rack())
                compare(data.edited(), edited, "the back panel edit of the unit now selected is left as it was");
        } finally {
            closeAll();
            session.goOnline(false);
        }
    }
}
