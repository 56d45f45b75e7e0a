// The FX rack's popups that write an FX unit when answered write only the unit and program they were
// opened on: each is opened on DUV or FX return 1, then the selection goes to return 2 (another unit) or
// the console loads another program into the unit, and the popup is answered as a person answers it if it
// is still open. Nothing may then reach a slot of the unit now selected, nor the back panel's edit of it
// (the routing, being the unit's, stays open to a program change). A popup that keeps an edit of its own
// until it is applied (the MIDI set-up) is edited before the change; closed by it, it is opened again on
// the unit now selected and applied there, and must then write that unit alone: the edit made on the
// first unit went with its popup.
// Each row is first answered once with no change and must write, so that a row cannot pass by touching
// nothing.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "../qml"

FxRightsWalkCase {
    id: popupCase
    name: "FxPopupTarget"

    // The MIDI destination's channel of each DUV unit, the first unit's on channel 8.
    readonly property int destMidi: 31
    readonly property int paramMidiDuv: 25
    readonly property int paramMidiMain: 13
    readonly property int firstDuvChannel: 8

    RightsWalker {
        id: session
        test: popupCase
        window: popupCase.window
    }
    PopupTargetWalker {
        id: kinds
        test: popupCase
        window: popupCase.window
    }
    SignalSpy {
        id: holdSpy
        signalName: "mouseFocus"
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
    // The MIDI set-up's channel box held until it takes the drag, then moved to another channel.
    function editMidi(popup) {
        const box = findChild(popup, "channelBox");
        tryVerify(() => box.visible && box.width > 0 && !isPolishScheduled(box), 5000, "the channel box is laid out");
        holdSpy.target = box;
        holdSpy.clear();
        const y = box.height / 2;
        mousePress(box, 10, y);
        // The box takes the drag once the press is held.
        holdSpy.wait(5000);
        // Clear of the console's main channel (0) and the DAW channel after it.
        const channel = popup.channel === 4 ? 6 : 4;
        // The range of 16 steps is swept by four widths of travel; a pixel more keeps off the step's edge.
        const dx = Math.round(((channel + 1) / 16 - box.currentFloatValue) * 4 * box.width) + 1;
        mouseMove(box, 10 + dx, y);
        mouseRelease(box, 10 + dx, y);
        tryVerify(() => popup.applyCancelEnabled, 5000, "the edit is pending");
    }
    // The console's MIDI channels: the main one 0, no DUV unit on any, so that no unit clashes.
    function clearMidi() {
        ConsoleFeed.param32(destMidi, paramMidiMain, 0);
        for (let unit = 0; unit < 4; ++unit)
            ConsoleFeed.param(destMidi, paramMidiDuv, firstDuvChannel + unit, 255);
        ConsoleFeed.sceneRecall();
        const manager = ConnectionInterface.midiManager;
        tryVerify(() => Array.from(manager.duvMidiChannels).every(channel => channel === 255) && !manager.showApplyCancel, 5000, "no unit has a MIDI channel");
    }
    function applyMidi(popup) {
        click(findChild(popup, "applyButton"));
    }
    // The DUV units whose MIDI channel went to the console since the last clear.
    function midiUnitsSent() {
        TestConsole.runTicks();
        const units = [];
        for (const message of TestConsole.sentMessages()) {
            const bytes = message.bytes;
            if (bytes[1] === destMidi && bytes[2] === paramMidiDuv && units.indexOf(bytes[3] - firstDuvChannel + 1) < 0)
                units.push(bytes[3] - firstDuvChannel + 1);
        }
        return units;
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
                "popup": "spaceQuickSetup",
                "program": 28,
                "duv": true,
                "other": 29,
                "name": "commonPopup",
                "open": () => click(findChild(rack(), "spaceSelector")),
                "answer": answerList
            }, {
                "tag": "amp type list",
                "popup": "ampCabList",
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
                "popup": "routingType",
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
                "popup": "duvSideChainSource",
                "program": 28,
                "duv": true,
                "back": true,
                "name": "sideChainPopup",
                "open": () => click(findChild(rack(), "sidechainTypeButton")),
                "answer": answerRouting,
                "edited": editedSideChain,
                "ways": ["another return selected"]
            }, {
                "tag": "Midi Setup",
                "popup": "midiSetup",
                "program": 28,
                "duv": true,
                "back": true,
                "name": "midiPopup",
                "open": () => click(findChild(rack(), "midiTypeButton")),
                "prepare": clearMidi,
                "edit": editMidi,
                "answer": applyMidi,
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
    // The file walks every kind the walker gives it.
    function test_kindsWalked() {
        kinds.checkWalked("fx/tst_popuptarget.qml", test_walk_data());
    }
    function test_walk(data) {
        session.setUsers([]);
        session.goOnline(true);
        try {
            // Return 2's unit runs the same program, so that the rack keeps its panel when the selection
            // goes there.
            verify(data.duv ? FxPanelRig.selectDuvReturn(2) : FxPanelRig.selectFxReturn(2), "return 2 selected");
            FxPanelRig.setProgram(FxPanelRig.selectedUnit(), data.program);
            if (data.prepare)
                data.prepare();
            // here: on the return selected now, as the change left it (its rack on the row's side).
            const opened = here => {
                if (here) {
                    findChild(rack(), "fxPanelSideToggle").isToggledUp = !data.back;
                    tryVerify(() => !!rack() && findChild(rack(), data.back ? "duvBackPanelLoader" : "fxPanelLoader").status === Loader.Ready, 5000, "the rack of the return now selected shows");
                    waitForRendering(rack());
                } else {
                    show(data);
                }
                data.open();
                let found = null;
                tryVerify(() => !!(found = popupNamed(data.name)), 5000, data.tag + " opens");
                waitForRendering(found.popup);
                FxPanelRig.clearWrites();
                TestConsole.runTicks();
                TestConsole.clearSent();
                return found;
            };
            const answer = popup => {
                if (data.edit)
                    data.edit(popup);
                data.answer(popup);
            };
            // Answered with no change, the popup writes the unit it was opened on.
            let first = opened();
            const kind = first.frame.kind;
            const editedBefore = data.edited ? data.edited() : null;
            answer(first.popup);
            wait(0);
            if (data.edited)
                verify(data.edited() !== editedBefore, "answered, the back panel edit changes");
            else if (data.edit)
                compare(JSON.stringify(midiUnitsSent()), "[1]", "answered, the popup writes the unit it shows");
            else
                verify(FxPanelRig.writes().length > 0, "answered, the popup writes a slot");
            closeAll();
            const then = opened();
            // An edit of its own, made before the change.
            if (data.edit)
                data.edit(then.popup);
            if (data.way === "another return selected")
                verify(data.duv ? FxPanelRig.selectDuvReturn(2) : FxPanelRig.selectFxReturn(2), "return 2 selected");
            else
                FxPanelRig.setProgram(FxPanelRig.selectedUnit(), data.other);
            // A person's answer comes after the events the change set going, a popup's close among them.
            wait(0);
            FxPanelRig.clearWrites();
            TestConsole.runTicks();
            TestConsole.clearSent();
            const edited = data.edited && rack() ? data.edited() : null;
            const open = popups().indexOf(then.frame) >= 0;
            if (open)
                data.answer(then.popup);
            wait(0);
            compare(JSON.stringify(FxPanelRig.writes()), "[]", "nothing written after the change" + (open ? "" : " (closed)"));
            if (data.edited && rack())
                compare(data.edited(), edited, "the back panel edit of the unit now selected is left as it was");
            if (data.edit) {
                compare(JSON.stringify(midiUnitsSent()), "[]", data.way + ": nothing of unit 1 written after the change" + (open ? "" : " (closed)"));
                // The popup of the unit now selected, applied, writes that unit alone.
                if (!open) {
                    const unit = FxPanelRig.selectedUnit();
                    const again = opened(true);
                    const shown = again.popup.duvUnit;
                    answer(again.popup);
                    compare(JSON.stringify(midiUnitsSent()), JSON.stringify([shown]), data.way + ": the popup of DUV " + shown + " (unit " + unit + ") applied writes that unit alone");
                }
            }
            compare(kind, data.popup, "it opens a popup of the kind it walks");
        } finally {
            closeAll();
            session.goOnline(false);
        }
    }
}
