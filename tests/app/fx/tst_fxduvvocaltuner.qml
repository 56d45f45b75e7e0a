// The vocal tuner's panel on a DUV return running its program: the drag rule of the read-outs, the knobs,
// bypass, the correction arc and the corrected note with its fade, the note keys, the key and scale page
// locked and unlocked, and the offline answers to a key or scale choice. Rows carry the panel, so that
// another pitch-correction panel adds rows rather than copies.
import QtQuick
import QtTest
import KXTest
import ConnectionInterfaceSingleton

FxGestureHarness {
    id: testCase
    name: "FxDUVVocalTuner"

    readonly property var tuner: ({
            "program": 30,
            "root": "duvVocalTuner",
            "noteSlots": [5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16],
            "custom": 63,
            "lock": 62,
            "bypass": 20,
            "centMeter": 62,
            "noteMeter": 63,
            "states": 5
        })

    function offset(signed) {
        return ConnectionInterface.unitsHelper.fxToOffset(signed);
    }
    function openPanel(panelKind, duvReturn) {
        verify(FxPanelRig.selectDuvReturn(duvReturn === undefined ? 1 : duvReturn));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), panelKind.program);
        FxPanelRig.fillProgramSlots();
        const panel = frontPanel(page);
        verify(panel, "the panel is loaded");
        compare(panel.objectName, panelKind.root);
        laidOut(panel);
        FxPanelRig.clearWrites();
        return panel;
    }
    function child(item, name) {
        const found = findChild(item, name);
        verify(found, name);
        return found;
    }
    function noteKey(panel, index) {
        return child(panel, "pianoKeys").itemAt(index);
    }
    function popupKey(panel, index) {
        return child(panel, "popupKeys").itemAt(index);
    }
    function openPopup(panel) {
        tap(child(panel, "keyPopupButton"));
        verify(child(panel, "keyPopup").visible, "the key and scale page opens");
    }
    function written(slot) {
        return FxPanelRig.writes().filter(w => w.slot === slot).map(w => w.value);
    }
    // Writes of the global drivers and the slots, in the order they happened.
    function recordOrder() {
        const order = [];
        const key = () => order.push("globalKey=" + driverHolder.globalKeyDriver.value + "@" + FxPanelRig.writes().length);
        const scale = () => order.push("globalScale=" + driverHolder.globalScaleDriver.value + "@" + FxPanelRig.writes().length);
        driverHolder.globalKeyDriver.valueChanged.connect(key);
        driverHolder.globalScaleDriver.valueChanged.connect(scale);
        return {
            "order": order,
            "stop": () => {
                driverHolder.globalKeyDriver.valueChanged.disconnect(key);
                driverHolder.globalScaleDriver.valueChanged.disconnect(scale);
            }
        };
    }
    function setGlobals(key, scale) {
        FxPanelRig.setGlobal(17, key);
        FxPanelRig.setGlobal(18, scale);
        tryCompare(driverHolder.globalKeyDriver, "value", key);
        tryCompare(driverHolder.globalScaleDriver, "value", scale);
        FxPanelRig.clearWrites();
    }
    function notes() {
        return tuner.noteSlots.map(slot => slotValue(slot));
    }

    function test_frame() {
        const panel = openPanel(tuner);
        fuzzyCompare(panel.width / panel.height, 2.3, 0.05);
        compare(child(panel, "backgroundImage").status, Image.Ready);
        compare(child(panel, "backgroundImage").source, "qrc:/VODaz/FX/FxDUV_TUNER_BG");
        verify(Qt.colorEqual(panel.uiThemeColour, "#6C8289"));
        verify(Qt.colorEqual(panel.uiHighlightColour, "#FF503C"));
        tryVerify(() => panel.fontFamily !== "", 5000, "the panel's font is loaded");
        compare(child(panel, "correctionValueText").font.family, panel.fontFamily);
        const meter = child(panel, "meterTrack");
        fuzzyCompare(meter.x, 0.3809 * panel.width, 1e-6);
        fuzzyCompare(meter.height, 0.5706 * panel.height, 1e-6);
        fuzzyCompare(meter.arcRadius, 0.44 * meter.width, 1e-6);
        compare(meter.maxRotation, 120);
        verify(meter.meter === driverHolder.duvTunerPitchCorrCent);
        const knobs = [["correctionRotary", 2, false], ["retuneRotary", 0, false], ["transitionRotary", 1, false], ["trackingRotary", 64, true]];
        for (const [name, slot, inverted] of knobs) {
            const knob = child(panel, name);
            verify(knob.driver.driver === driverHolder.fxParamDriverList.get(slot), name);
            compare(knob.driver.min, driverHolder.fxParamMin(slot), name);
            compare(knob.driver.max, driverHolder.fxParamMax(slot), name);
            compare(knob.invertRotary, inverted, name);
            compare(knob.dialImageUrl, "qrc:/VODaz/FX/FxDUV_TUNER_Rotary");
        }
        verify(!child(panel, "keyPopup").visible, "the page is closed at load");
        compare(child(panel, "coprophagus").enabled, false, "no multi-finger absorber off macOS");
    }

    function test_valueTexts() {
        const panel = openPanel(tuner);
        consoleSets(2, 33568);
        consoleSets(0, 50);
        consoleSets(1, 120);
        consoleSets(64, 33008);
        consoleSets(65, 32800);
        consoleSets(17, 39808);
        compare(child(panel, "correctionValueText").text, "50 %");
        compare(child(panel, "retuneValueText").text, "50 ms");
        compare(child(panel, "transitionValueText").text, "120 ms");
        compare(child(panel, "trackingValueText").text, "5");
        compare(child(panel, "rangeText").text, "Tenor/Alto");
        compare(child(panel, "referencePitchText").text, "440 Hz");
        // Out of range: shown as it comes, and an unnamed range shows nothing.
        consoleSets(17, 40128);
        consoleSets(65, 32832);
        compare(child(panel, "referencePitchText").text, "460 Hz");
        compare(child(panel, "rangeText").text, "");
    }

    // Each row: the read-out's drag area, its slot, the raw value at the press, the move as fractions of
    // the panel (a whole number of pixels, rounded up when "over" so that a boundary is reached), and the
    // raw value stored. The result keeps the integer part of the real sum.
    function test_dragRule_data() {
        return [{
                "tag": "correction right W/4 reaches 100",
                "panel": tuner,
                "area": "correctionValueMouseArea",
                "slot": 2,
                "start": 33568,
                "fx": 0.25,
                "fy": 0,
                "over": true,
                "stored": 34368
            }, {
                "tag": "correction right W/2 stays 100",
                "panel": tuner,
                "area": "correctionValueMouseArea",
                "slot": 2,
                "start": 33568,
                "fx": 0.5,
                "fy": 0,
                "over": true,
                "stored": 34368
            }, {
                "tag": "correction down H/2 stops at 1",
                "panel": tuner,
                "area": "correctionValueMouseArea",
                "slot": 2,
                "start": 33568,
                "fx": 0,
                "fy": 0.5,
                "over": true,
                "stored": 32784
            }, {
                "tag": "correction right 11 px keeps the integer part",
                "panel": tuner,
                "area": "correctionValueMouseArea",
                "slot": 2,
                "start": 33568,
                "px": 11,
                "signedStart": 50,
                "sensitivity": 100,
                "signed": true
            }, {
                "tag": "retune up H/4",
                "panel": tuner,
                "area": "retuneValueMouseArea",
                "slot": 0,
                "start": 60,
                "fx": 0,
                "fy": -0.25,
                "over": true,
                "stored": 110
            }, {
                "tag": "retune down H/2 stops at 10",
                "panel": tuner,
                "area": "retuneValueMouseArea",
                "slot": 0,
                "start": 60,
                "fx": 0,
                "fy": 0.5,
                "over": true,
                "stored": 10
            }, {
                "tag": "transition left W/2 stops at 10",
                "panel": tuner,
                "area": "transitionValueMouseArea",
                "slot": 1,
                "start": 100,
                "fx": -0.5,
                "fy": 0,
                "over": true,
                "stored": 10
            }, {
                "tag": "tracking right W/2 stores 0",
                "panel": tuner,
                "area": "trackingValueMouseArea",
                "slot": 64,
                "start": 33008,
                "fx": 0.5,
                "fy": 0,
                "over": true,
                "stored": 32768,
                "text": ["trackingValueText", "20"]
            }, {
                "tag": "tracking left W/2 stores 20",
                "panel": tuner,
                "area": "trackingValueMouseArea",
                "slot": 64,
                "start": 33008,
                "fx": -0.5,
                "fy": 0,
                "over": true,
                "stored": 33088,
                "text": ["trackingValueText", "0"]
            }, {
                "tag": "range right W/10",
                "panel": tuner,
                "area": "rangeMouseArea",
                "slot": 65,
                "start": 32768,
                "fx": 0.1,
                "fy": 0,
                "over": true,
                "stored": 32784,
                "text": ["rangeText", "Baritone"]
            }, {
                "tag": "range right W/2",
                "panel": tuner,
                "area": "rangeMouseArea",
                "slot": 65,
                "start": 32768,
                "fx": 0.5,
                "fy": 0,
                "over": true,
                "stored": 32816,
                "text": ["rangeText", "Soprano"]
            }, {
                "tag": "reference right W/4",
                "panel": tuner,
                "area": "referencePitchMouseArea",
                "slot": 17,
                "start": 39808,
                "fx": 0.25,
                "fy": 0,
                "over": true,
                "stored": 39888,
                "text": ["referencePitchText", "445 Hz"]
            }, {
                "tag": "reference right W/2",
                "panel": tuner,
                "area": "referencePitchMouseArea",
                "slot": 17,
                "start": 39808,
                "fx": 0.5,
                "fy": 0,
                "over": true,
                "stored": 39968
            }, {
                "tag": "reference from 460 Hz, right 1 px",
                "panel": tuner,
                "area": "referencePitchMouseArea",
                "slot": 17,
                "start": 40128,
                "px": 1,
                "stored": 39968
            }];
    }
    function test_dragRule(data) {
        const panel = openPanel(data.panel);
        consoleSets(data.slot, data.start);
        const area = child(panel, data.area);
        let dx = 0;
        let dy = 0;
        if (data.px !== undefined) {
            dx = data.px;
        } else {
            const round = data.over ? v => Math.sign(v) * (Math.ceil(Math.abs(v)) + 1) : Math.round;
            dx = round(data.fx * panel.width);
            dy = round(data.fy * panel.height);
        }
        drag(area, dx, dy, 10);
        let expected = data.stored;
        if (expected === undefined) {
            const exact = data.signedStart + data.sensitivity * dx / (panel.width / 2);
            verify(exact !== Math.trunc(exact), "the move gives a fraction: " + exact);
            expected = offset(Math.trunc(exact));
        }
        compare(slotValue(data.slot), expected);
        verify(FxPanelRig.writes().every(w => w.slot === data.slot), JSON.stringify(FxPanelRig.writes()));
        if (data.text)
            compare(child(panel, data.text[0]).text, data.text[1]);
    }

    // A press and release, or a move back to the press point, changes nothing.
    function test_pressWithoutTravelWritesNothing_data() {
        return ["correctionValueMouseArea", "retuneValueMouseArea", "transitionValueMouseArea", "trackingValueMouseArea", "rangeMouseArea", "referencePitchMouseArea"].map(area => ({
                        "tag": area,
                        "panel": tuner,
                        "area": area
                    }));
    }
    function test_pressWithoutTravelWritesNothing(data) {
        const panel = openPanel(data.panel);
        for (const [slot, raw] of [[0, 60], [1, 60], [2, 33568], [64, 33008], [65, 32784], [17, 39808]])
            consoleSets(slot, raw);
        const area = laidOut(child(panel, data.area));
        mousePress(area, area.width / 2, area.height / 2);
        mouseMove(area, area.width / 2, area.height / 2);
        mouseRelease(area, area.width / 2, area.height / 2);
        compare(FxPanelRig.writes().length, 0, JSON.stringify(FxPanelRig.writes()));
    }

    function test_highlightFrames() {
        const panel = openPanel(tuner);
        consoleSets(0, 60);
        const frame = child(panel, "retuneHighlight");
        const area = laidOut(child(panel, "retuneValueMouseArea"));
        verify(!frame.visible);
        mousePress(area, area.width / 2, area.height / 2);
        verify(frame.visible, "the frame shows while the read-out is held");
        compare(frame.source, "qrc:/VODaz/FX/FxDUV_TUNER_Rotary_Highlighted");
        mouseRelease(area, area.width / 2, area.height / 2);
        verify(!frame.visible);
    }

    function test_knobs() {
        const panel = openPanel(tuner);
        // The knobs span the program's whole range: correction reaches 0, below its read-out's floor.
        child(panel, "correctionRotary").driver.setFloatValue(0);
        compare(slotValue(2), 32768);
        compare(child(panel, "correctionValueText").text, "0 %");
        child(panel, "retuneRotary").driver.setFloatValue(1);
        compare(slotValue(0), 200);
        // Tracking is shown inverted: turning it up lowers the stored value and raises the number.
        consoleSets(64, 33008);
        const tracking = child(panel, "trackingRotary");
        const before = tracking.driver.floatValue;
        drag(tracking, 30, -30, 10);
        verify(tracking.driver.floatValue < before, tracking.driver.floatValue + " < " + before);
        verify(slotValue(64) < 33008, "stored " + slotValue(64));
        verify(Number(child(panel, "trackingValueText").text) > 5, child(panel, "trackingValueText").text);
    }

    function test_bypass_data() {
        return [{
                "tag": "off",
                "panel": tuner,
                "start": 32768,
                "stored": 32784
            }, {
                "tag": "on",
                "panel": tuner,
                "start": 32784,
                "stored": 32768
            }, {
                "tag": "any non-zero",
                "panel": tuner,
                "start": 32800,
                "stored": 32768
            }];
    }
    function test_bypass(data) {
        const panel = openPanel(data.panel);
        consoleSets(data.panel.bypass, data.start);
        tap(child(panel, "bypassMouseArea"));
        compare(written(data.panel.bypass), [data.stored]);
        compare(FxPanelRig.writes().length, 1);
    }

    // The real byte meter at the real tick: (clockwise, anticlockwise) degrees.
    function test_correctionArc_data() {
        return [[0, 1, 1], [50, 60.5, 1], [206, 1, 60.5], [100, 120, 1], [127, 120, 1], [128, 1, 120], [156, 1, 120]].map(row => ({
                        "tag": "gain " + row[0],
                        "panel": tuner,
                        "gain": row[0],
                        "cw": row[1],
                        "ccw": row[2]
                    }));
    }
    function test_correctionArc(data) {
        const panel = openPanel(data.panel);
        const meter = driverHolder.duvTunerPitchCorrCent;
        FxPanelRig.injectFxMeter(data.panel.centMeter, data.gain === 0 ? 1 : 0);
        FxPanelRig.injectFxMeter(data.panel.centMeter, data.gain);
        tryCompare(meter, "gain", data.gain);
        const shape = child(child(panel, "meterTrack"), "rotaryMeterShape");
        fuzzyCompare(shape.positiveArc.sweepAngle, data.cw, 1e-6);
        fuzzyCompare(shape.negativeArc.sweepAngle, -data.ccw, 1e-6);
        verify(Qt.colorEqual(shape.positivePath.strokeColor, "#FF503C"));
    }

    function noteLevel(level) {
        FxPanelRig.injectFxMeter(tuner.noteMeter, level);
        tryCompare(driverHolder.duvTunerPitchCorrNote, "gain", level);
    }
    function glyphIndex(panel) {
        return child(child(panel, "noteGlyph"), "vecImage").value;
    }

    function test_correctedNote() {
        const panel = openPanel(tuner);
        const note = child(panel, "noteText");
        // The meter keeps its last reading from an earlier panel: start from no note.
        noteLevel(0);
        noteLevel(5);
        compare(note.noteOpacity, 1);
        verify(note.visible);
        compare(glyphIndex(panel), 4, "E");
        // No note: the glyph fades in 50 ms steps, then the display is empty.
        noteLevel(0);
        verify(note.fadeTimer.running);
        tryVerify(() => note.noteOpacity < 1 && note.noteOpacity > 0, 3000, "fading");
        // A note during the fade shows at once at full opacity.
        noteLevel(7);
        compare(note.noteOpacity, 1);
        verify(!note.fadeTimer.running);
        compare(glyphIndex(panel), 6, "G");
        noteLevel(0);
        tryCompare(note, "displayedNoteIndex", 0, 3000);
        compare(note.noteOpacity, 0);
        verify(!note.visible);
        // Beyond B: held like any note, shown as C.
        noteLevel(13);
        verify(note.visible);
        compare(glyphIndex(panel), 0);
    }

    function test_bypassCaption() {
        const panel = openPanel(tuner);
        const note = child(panel, "noteText");
        // The meter keeps its last reading from an earlier panel: start from no note.
        noteLevel(0);
        noteLevel(5);
        consoleSets(tuner.bypass, 32784);
        verify(child(panel, "bypassText").visible);
        verify(!note.visible, "no glyph under the caption");
        noteLevel(9);
        consoleSets(tuner.bypass, 32768);
        verify(!child(panel, "bypassText").visible);
        verify(note.visible);
        compare(glyphIndex(panel), 8, "the state reached underneath");
    }

    // A click steps the state round the pictures, a state outside them to the first; the flag follows.
    function test_noteKeys_data() {
        return [[0, 1], [1, 2], [4, 0], [7, 0], [-1, 0], [-3, 0]].map(row => ({
                        "tag": "from " + row[0],
                        "panel": tuner,
                        "from": row[0],
                        "to": row[1]
                    }));
    }
    function test_noteKeys(data) {
        const panel = openPanel(data.panel);
        const index = 3;
        const slot = data.panel.noteSlots[index];
        consoleSets(slot, offset(data.from));
        consoleSets(data.panel.custom, 1);
        const key = noteKey(panel, index);
        const picture = child(key, "pianoStateImage");
        // State 0 and states outside the list show no picture.
        const shows = data.from > 0 && data.from < data.panel.states;
        compare(picture.source.toString() !== "", shows);
        if (shows)
            compare(picture.status, Image.Ready);
        const area = child(key, "pianoKeyMouseArea");
        pressAndLeave(area);
        compare(FxPanelRig.writes().length, 0, "a press that leaves the key writes nothing");
        tap(area);
        // The flag is written even when it already holds 1: the write is seen by the driver's mirror.
        compare(written(slot), [offset(data.to)]);
        compare(FxPanelRig.writes()[0].slot, slot, "the note first");
        compare(slotValue(data.panel.custom), 1);
    }

    function test_noteKeyHighlight() {
        const panel = openPanel(tuner);
        for (const index of [0, 1]) {
            const key = noteKey(panel, index);
            const container = child(key, "pianoNoteContainer");
            const highlight = child(key, "pianoKeyHighlighted");
            const area = laidOut(child(key, "pianoKeyMouseArea"));
            verify(!highlight.visible);
            mousePress(area, area.width / 2, area.height / 2);
            verify(highlight.visible);
            compare(highlight.opacity, 0.3);
            verify(Qt.colorEqual(child(key, "pianoKeyNote").colorOverlay, "#000000"));
            fuzzyCompare(container.height - highlight.height, index === 1 ? 0.08 * container.width : 0, 1e-6);
            mouseRelease(area, area.width / 2, area.height / 2);
            verify(!highlight.visible);
        }
    }

    function test_keyChoiceUnlocked() {
        const panel = openPanel(tuner);
        setGlobals(4, 0);
        openPopup(panel);
        const watch = recordOrder();
        tap(child(popupKey(panel, 9), "popupKeyMouseArea"));
        watch.stop();
        compare(written(3), [32912]);
        compare(watch.order, [], "the global key is not written");
        compare(written(tuner.custom), [], "a key leaves the custom flag");
        verify(popupKey(panel, 9).keySelected);
        verify(child(panel, "keyPopup").visible, "the page stays open");
    }

    function test_choicesLocked() {
        const panel = openPanel(tuner);
        consoleSets(tuner.lock, 32784);
        setGlobals(4, 0);
        consoleSets(tuner.custom, 1);
        openPopup(panel);
        let watch = recordOrder();
        tap(child(popupKey(panel, 2), "popupKeyMouseArea"));
        watch.stop();
        compare(watch.order, ["globalKey=2@0"]);
        compare(FxPanelRig.writes(), [{
                    "slot": 3,
                    "value": 32800
                }]);
        FxPanelRig.clearWrites();
        watch = recordOrder();
        tap(child(panel, "minorButtonContainer"));
        watch.stop();
        compare(watch.order, ["globalScale=1@0"]);
        compare(FxPanelRig.writes().map(w => [w.slot, w.value]), [[tuner.custom, 0], [4, 32784]]);
        verify(child(panel, "minorButtonContainer").isSelected);
    }

    function test_scaleChoiceClearsCustomAndToggle() {
        const panel = openPanel(tuner);
        consoleSets(tuner.custom, 1);
        compare(child(panel, "popupScaleText").text, "Custom");
        openPopup(panel);
        verify(!child(panel, "majorButtonContainer").isSelected, "no scale selected while custom");
        tap(child(panel, "chromaticButtonContainer"));
        compare(FxPanelRig.writes().map(w => [w.slot, w.value]), [[tuner.custom, 0], [4, 32800]]);
        compare(child(panel, "popupScaleText").text, "Chromatic");
        verify(child(panel, "chromaticButtonContainer").isSelected);
        // Any non-zero lock reads as on; the toggle turns it off.
        consoleSets(tuner.lock, 32800);
        compare(child(panel, "globalKeyImage").source, "qrc:/VODaz/FX/FxDUV_TUNER_GlobalKey_ON");
        tap(child(panel, "globalKeyMouseArea"));
        compare(FxPanelRig.writes().map(w => [w.slot, w.value]), [[tuner.lock, 32768]]);
    }

    // What the box and the buttons show: locked, the global pair; unlocked, the unit's own; out of range,
    // nothing.
    function test_keyScaleShown_data() {
        return [{
                "tag": "locked shows the global pair",
                "panel": tuner,
                "lock": 32784,
                "key": 5,
                "scale": 1,
                "globals": [2, 0],
                "glyph": 2,
                "text": "Major",
                "selectedKey": 2,
                "selectedScale": "majorButtonContainer"
            }, {
                "tag": "unlocked shows the unit's own",
                "panel": tuner,
                "lock": 32768,
                "key": 5,
                "scale": 1,
                "globals": [2, 0],
                "glyph": 5,
                "text": "Minor",
                "selectedKey": 5,
                "selectedScale": "minorButtonContainer"
            }, {
                "tag": "key 12 and scale 3",
                "panel": tuner,
                "lock": 32768,
                "key": 12,
                "scale": 3,
                "globals": [2, 0],
                "glyph": -1,
                "text": "",
                "selectedKey": -1,
                "selectedScale": ""
            }];
    }
    function test_keyScaleShown(data) {
        const panel = openPanel(data.panel);
        setGlobals(data.globals[0], data.globals[1]);
        consoleSets(data.panel.lock, data.lock);
        consoleSets(3, offset(data.key));
        consoleSets(4, offset(data.scale));
        consoleSets(data.panel.custom, 0);
        const glyph = child(child(panel, "popupKeyNote"), "vecImage");
        if (data.glyph < 0)
            compare(glyph.source, "");
        else
            compare(glyph.value, data.glyph);
        compare(child(panel, "popupScaleText").text, data.text);
        openPopup(panel);
        for (let i = 0; i < 12; ++i)
            compare(popupKey(panel, i).keySelected, i === data.selectedKey, "key " + i);
        for (const name of ["majorButtonContainer", "minorButtonContainer", "chromaticButtonContainer"])
            compare(child(panel, name).isSelected, name === data.selectedScale, name);
    }

    // The page covers the controls: only the toggle and the box still answer.
    function test_pageCoversTheControls() {
        const panel = openPanel(tuner);
        consoleSets(0, 60);
        openPopup(panel);
        drag(child(panel, "retuneValueMouseArea"), 0, -50, 5);
        tap(child(noteKey(panel, 0), "pianoKeyMouseArea"));
        tap(child(panel, "bypassMouseArea"));
        compare(FxPanelRig.writes().length, 0, JSON.stringify(FxPanelRig.writes()));
        tap(child(panel, "globalKeyMouseArea"));
        compare(written(tuner.lock), [32784]);
        tap(child(panel, "keyPopupButton"));
        verify(!child(panel, "keyPopup").visible, "the box closes the page");
    }

    // The offline answer to a choice: the twelve note states and a cleared flag, which the panel shows.
    function test_offlineAnswer_data() {
        const dMajor = [32784, 32768, 32768, 32784, 32768, 32784, 32768, 32768, 32784, 32768, 32784, 32768];
        const cMajor = [32768, 32784, 32768, 32784, 32768, 32768, 32784, 32768, 32784, 32768, 32784, 32768];
        return [{
                "tag": "scale 0, key 2",
                "panel": tuner,
                "scale": "majorButtonContainer",
                "key": 2,
                "notes": dMajor
            }, {
                "tag": "key 9, scale 1",
                "panel": tuner,
                "key": 9,
                "scale": "minorButtonContainer",
                "keyFirst": true,
                "notes": cMajor
            }, {
                "tag": "scale 2",
                "panel": tuner,
                "scale": "chromaticButtonContainer",
                "notes": new Array(12).fill(32768)
            }];
    }
    function test_offlineAnswer(data) {
        const panel = openPanel(data.panel);
        consoleSets(4, 32784);
        for (const slot of data.panel.noteSlots)
            consoleSets(slot, 32800);
        consoleSets(data.panel.custom, 1);
        TestConsole.runTicks();
        openPopup(panel);
        const chooseKey = () => {
            if (data.key !== undefined)
                tap(child(popupKey(panel, data.key), "popupKeyMouseArea"));
        };
        if (data.keyFirst)
            chooseKey();
        tap(child(panel, data.scale));
        if (!data.keyFirst)
            chooseKey();
        TestConsole.runTicks();
        tryVerify(() => JSON.stringify(notes()) === JSON.stringify(data.notes), 5000, "notes " + JSON.stringify(notes()));
        compare(slotValue(data.panel.custom), 0);
        compare(child(panel, "popupScaleText").text, data.scale === "chromaticButtonContainer" ? "Chromatic" : (data.scale === "majorButtonContainer" ? "Major" : "Minor"));
        compare(child(noteKey(panel, 1), "pianoStateImage").source.toString() !== "", data.notes[1] !== 32768);
    }

    // A locked unit follows a new global key; an unlocked one keeps its own.
    function test_globalKeyFollowedByLockedUnitsOnly() {
        verify(FxPanelRig.selectDuvReturn(2));
        const other = FxPanelRig.selectedUnit();
        verify(FxPanelRig.selectDuvReturn(1));
        const unit = FxPanelRig.selectedUnit();
        const slots = [[unit, tuner.lock, 32784], [other, tuner.lock, 32768], [other, 3, 32768 + 16 * 4]];
        for (const s of tuner.noteSlots)
            slots.push([other, s, 32800]);
        FxPanelRig.recall({
                "programs": [[unit, tuner.program], [other, tuner.program]],
                "slots": slots,
                "key": 0,
                "scale": 0
            });
        const page = makePage();
        const panel = frontPanel(page);
        verify(panel);
        compare(panel.objectName, tuner.root);
        TestConsole.runTicks();
        openPopup(panel);
        tap(child(popupKey(panel, 7), "popupKeyMouseArea"));
        TestConsole.runTicks();
        const gMajor = [32768, 32784, 32768, 32784, 32768, 32784, 32768, 32768, 32784, 32768, 32784, 32768];
        tryVerify(() => JSON.stringify(notes()) === JSON.stringify(gMajor), 5000, "notes " + JSON.stringify(notes()));
        compare(slotValue(3), 32880);
        compare(driverHolder.globalKeyDriver.value, 7);
        verify(FxPanelRig.selectDuvReturn(2));
        compare(FxPanelRig.slot(3), 32768 + 16 * 4, "the unlocked unit keeps its key");
        for (const s of tuner.noteSlots)
            compare(FxPanelRig.slot(s), 32800, "the unlocked unit keeps note slot " + s);
    }

    function test_keyBeyondBAnsweredWithoutNotes() {
        openPanel(tuner);
        for (const slot of tuner.noteSlots)
            consoleSets(slot, 32800);
        consoleSets(tuner.custom, 1);
        TestConsole.runTicks();
        driverHolder.fxParamDriverList.get(3).value = 32960;
        TestConsole.runTicks();
        tryCompare(driverHolder.fxParamDriverList.get(tuner.custom), "value", 0);
        compare(notes(), new Array(12).fill(32800));
    }

    // A recalled show's global key counts for a locked unit's next answer.
    function test_recalledGlobalKey() {
        verify(FxPanelRig.selectDuvReturn(1));
        const unit = FxPanelRig.selectedUnit();
        FxPanelRig.recall({
                "programs": [[unit, tuner.program]],
                "slots": [[unit, tuner.lock, 32784]],
                "key": 5,
                "scale": 0
            });
        const panel = frontPanel(makePage());
        verify(panel);
        TestConsole.runTicks();
        tryCompare(driverHolder.globalKeyDriver, "value", 5);
        compare(child(child(panel, "popupKeyNote"), "vecImage").value, 5, "F");
        openPopup(panel);
        tap(child(panel, "minorButtonContainer"));
        TestConsole.runTicks();
        const fMinor = [32768, 32768, 32784, 32768, 32784, 32768, 32784, 32768, 32768, 32784, 32768, 32784];
        tryVerify(() => JSON.stringify(notes()) === JSON.stringify(fMinor), 5000, "notes " + JSON.stringify(notes()));
    }
}
