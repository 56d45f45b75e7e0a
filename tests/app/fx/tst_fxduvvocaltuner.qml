// The two pitch-correction panels, the vocal tuner and the vocal gridder, on a DUV return running their
// programs: the drag rule of the read-outs, the knobs, bypass, the correction arc and the corrected note with
// its fade, the note keys, the key and scale page locked and unlocked, and the offline answers to a key or
// scale choice. Rows carry the panel, whose description below holds what tells the two apart.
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
            "centDriver": "duvTunerPitchCorrCent",
            "noteDriver": "duvTunerPitchCorrNote",
            "states": 5,
            "pictures": "FxDUV_TUNER_",
            "background": "FxDUV_TUNER_BG",
            "globalOn": "FxDUV_TUNER_GlobalKey_ON",
            "theme": "#6C8289",
            "knobs": [["correctionRotary", 2, false], ["retuneRotary", 0, false], ["transitionRotary", 1, false], ["trackingRotary", 64, true]],
            "readout": ["retune", 0, 60],
            "resting": [[0, 60], [1, 60], [2, 33568], [64, 33008], [65, 32784], [17, 39808]],
            "areas": ["correctionValueMouseArea", "retuneValueMouseArea", "transitionValueMouseArea", "trackingValueMouseArea", "rangeMouseArea", "referencePitchMouseArea"],
            "customFirst": true,
            "customOnlyAtOne": true,
            "buttonColours": ["#FFFFFF", "#C0BFC0", "#DEE9E2", "#92AAAE"]
        })
    readonly property var gridder: ({
            "program": 40,
            "root": "duvVocalGridder",
            "noteSlots": [6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17],
            "custom": 23,
            "lock": 22,
            "bypass": 21,
            "centMeter": 60,
            "noteMeter": 61,
            "centDriver": "duvGridderPitchCorrCent",
            "noteDriver": "duvGridderPitchCorrNote",
            "states": 4,
            "pictures": "FxDUVGridder_",
            "background": "FxDUVGridder_Gridder_BG",
            "globalOn": "FxDUVGridder_Global_ON",
            "theme": "#6D8389",
            "knobs": [["speedRotary", 0, false], ["timeRotary", 1, false], ["pitchRotary", 5, false]],
            "readout": ["speed", 0, 12],
            "resting": [[0, 12], [1, 150], [5, 33168], [18, 39808]],
            "areas": ["speedValueMouseArea", "timeValueMouseArea", "pitchValueMouseArea", "referencePitchMouseArea"],
            "customFirst": false,
            "customOnlyAtOne": false,
            "buttonColours": ["#2E2F30", "#020303", "#1F2929", "#020202"]
        })
    readonly property var panels: [tuner, gridder]

    // One row per panel, tagged by its root.
    function perPanel(fields) {
        return panels.map(panel => Object.assign({
                        "tag": panel.root,
                        "panel": panel
                    }, fields || {}));
    }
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
    function notes(panelKind) {
        return panelKind.noteSlots.map(slot => slotValue(slot));
    }

    function test_frame_data() {
        return perPanel();
    }
    function test_frame(data) {
        const kind = data.panel;
        const panel = openPanel(kind);
        fuzzyCompare(panel.width / panel.height, 2.3, 0.05);
        compare(child(panel, "backgroundImage").status, Image.Ready);
        compare(child(panel, "backgroundImage").source, "qrc:/VODaz/FX/" + kind.background);
        verify(Qt.colorEqual(panel.uiThemeColour, kind.theme));
        verify(Qt.colorEqual(panel.uiHighlightColour, "#FF503C"));
        tryVerify(() => panel.fontFamily !== "", 5000, "the panel's font is loaded");
        compare(child(panel, kind.readout[0] + "ValueText").font.family, panel.fontFamily);
        const meter = child(panel, "meterTrack");
        fuzzyCompare(meter.x, 0.3809 * panel.width, 1e-6);
        fuzzyCompare(meter.height, 0.5706 * panel.height, 1e-6);
        fuzzyCompare(meter.arcRadius, 0.44 * meter.width, 1e-6);
        compare(meter.maxRotation, 120);
        verify(meter.meter === driverHolder[kind.centDriver]);
        for (const [name, slot, inverted] of kind.knobs) {
            const knob = child(panel, name);
            verify(knob.driver.driver === driverHolder.fxParamDriverList.get(slot), name);
            compare(knob.driver.min, driverHolder.fxParamMin(slot), name);
            compare(knob.driver.max, driverHolder.fxParamMax(slot), name);
            compare(knob.invertRotary, inverted, name);
            compare(knob.dialImageUrl, "qrc:/VODaz/FX/" + kind.pictures + "Rotary");
        }
        for (const name of ["keyPopup", "globalKeyImage"])
            compare(child(panel, name).status, Image.Ready, name);
        verify(!child(panel, "keyPopup").visible, "the page is closed at load");
        compare(child(panel, "coprophagus").enabled, false, "no multi-finger absorber off macOS");
    }

    function test_valueTexts_data() {
        return [{
                "tag": "tuner",
                "panel": tuner,
                "sets": [[2, 33568], [0, 50], [1, 120], [64, 33008], [65, 32800], [17, 39808]],
                "texts": [["correctionValueText", "50 %"], ["retuneValueText", "50 ms"], ["transitionValueText", "120 ms"], ["trackingValueText", "5"], ["rangeText", "Tenor/Alto"], ["referencePitchText", "440 Hz"]]
            }, {
                "tag": "tuner out of range",
                "panel": tuner,
                "sets": [[17, 40128], [65, 32832]],
                "texts": [["referencePitchText", "460 Hz"], ["rangeText", ""]]
            }, {
                "tag": "gridder",
                "panel": gridder,
                "sets": [[0, 12], [1, 150], [5, 33168], [18, 39808]],
                "texts": [["speedValueText", "12"], ["timeValueText", "150 ms"], ["pitchValueText", "25 %"], ["referencePitchText", "440 Hz"]]
            }, {
                "tag": "gridder raw numbers",
                "panel": gridder,
                "sets": [[0, 7], [1, 35], [5, 33568]],
                "texts": [["speedValueText", "7"], ["timeValueText", "35 ms"], ["pitchValueText", "50 %"]]
            }];
    }
    function test_valueTexts(data) {
        const panel = openPanel(data.panel);
        for (const [slot, raw] of data.sets)
            consoleSets(slot, raw);
        for (const [name, text] of data.texts)
            compare(child(panel, name).text, text, name);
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
            }].concat(gridderDrags());
    }
    // The gridder's read-outs dragged far either way, and one that keeps the integer part.
    function gridderDrags() {
        const far = [["speed", 0, 12, 1, 20], ["time", 1, 150, 0, 200], ["pitch", 5, 33168, 32768, 34368], ["referencePitch", 18, 39808, 39648, 39968]];
        const rows = [];
        for (const [name, slot, start, low, high] of far) {
            const area = name === "referencePitch" ? "referencePitchMouseArea" : name + "ValueMouseArea";
            rows.push({
                    "tag": "gridder " + name + " far left",
                    "panel": gridder,
                    "area": area,
                    "slot": slot,
                    "start": start,
                    "fx": -0.5,
                    "fy": 0.5,
                    "over": true,
                    "stored": low
                }, {
                    "tag": "gridder " + name + " far right",
                    "panel": gridder,
                    "area": area,
                    "slot": slot,
                    "start": start,
                    "fx": 0.5,
                    "fy": -0.5,
                    "over": true,
                    "stored": high
                });
        }
        rows.push({
                "tag": "gridder pitch from 50 right 11 px keeps the integer part",
                "panel": gridder,
                "area": "pitchValueMouseArea",
                "slot": 5,
                "start": 33568,
                "px": 11,
                "signedStart": 50,
                "sensitivity": 50,
                "signed": true
            }, {
                "tag": "gridder time right 7 px keeps the integer part",
                "panel": gridder,
                "area": "timeValueMouseArea",
                "slot": 1,
                "start": 150,
                "px": 7,
                "plainStart": 150,
                "sensitivity": 100
            });
        return rows;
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
            const plain = data.plainStart !== undefined;
            const exact = (plain ? data.plainStart : data.signedStart) + data.sensitivity * dx / (panel.width / 2);
            verify(exact !== Math.trunc(exact), "the move gives a fraction: " + exact);
            expected = plain ? Math.trunc(exact) : offset(Math.trunc(exact));
        }
        compare(slotValue(data.slot), expected);
        verify(FxPanelRig.writes().every(w => w.slot === data.slot), JSON.stringify(FxPanelRig.writes()));
        if (data.text)
            compare(child(panel, data.text[0]).text, data.text[1]);
    }

    // A press and release, or a move back to the press point, changes nothing.
    function test_pressWithoutTravelWritesNothing_data() {
        const rows = [];
        for (const panel of panels) {
            for (const area of panel.areas)
                rows.push({
                        "tag": panel.root + " " + area,
                        "panel": panel,
                        "area": area
                    });
        }
        return rows;
    }
    function test_pressWithoutTravelWritesNothing(data) {
        const panel = openPanel(data.panel);
        for (const [slot, raw] of data.panel.resting)
            consoleSets(slot, raw);
        const area = laidOut(child(panel, data.area));
        mousePress(area, area.width / 2, area.height / 2);
        mouseMove(area, area.width / 2, area.height / 2);
        mouseRelease(area, area.width / 2, area.height / 2);
        compare(FxPanelRig.writes().length, 0, JSON.stringify(FxPanelRig.writes()));
    }

    function test_highlightFrames_data() {
        return perPanel();
    }
    function test_highlightFrames(data) {
        const panel = openPanel(data.panel);
        const name = data.panel.readout[0];
        const slot = data.panel.readout[1];
        consoleSets(slot, data.panel.readout[2]);
        const frame = child(panel, name + "Highlight");
        const area = laidOut(child(panel, name + "ValueMouseArea"));
        verify(!frame.visible);
        mousePress(area, area.width / 2, area.height / 2);
        verify(frame.visible, "the frame shows while the read-out is held");
        compare(frame.source, "qrc:/VODaz/FX/" + data.panel.pictures + "Rotary_Highlighted");
        compare(frame.status, Image.Ready);
        mouseRelease(area, area.width / 2, area.height / 2);
        verify(!frame.visible);
    }

    // The reference pitch takes the drag on its label only; held, its border and label light up.
    function test_referencePitchPill() {
        const panel = openPanel(gridder);
        consoleSets(18, 39808);
        const pill = laidOut(child(panel, "referencePitch"));
        const label = child(panel, "referencePitchText");
        verify(label.width < pill.width, "the label is narrower than its pill");
        mousePress(pill, 4, pill.height / 2);
        mouseMove(pill, pill.width / 2, 0);
        mouseRelease(pill, pill.width / 2, 0);
        compare(FxPanelRig.writes().length, 0, JSON.stringify(FxPanelRig.writes()));
        compare(pill.border.width, 0);
        const area = laidOut(child(panel, "referencePitchMouseArea"));
        mousePress(area, area.width / 2, area.height / 2);
        compare(pill.border.width, 2 * mainWindow.heightScalingFactor);
        verify(Qt.colorEqual(label.color, "#FF503C"));
        mouseRelease(area, area.width / 2, area.height / 2);
        compare(pill.border.width, 0);
        verify(Qt.colorEqual(label.color, gridder.theme));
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

    function test_gridderKnobs() {
        const panel = openPanel(gridder);
        child(panel, "speedRotary").driver.setFloatValue(0);
        compare(slotValue(0), 1);
        compare(child(panel, "speedValueText").text, "1");
        child(panel, "timeRotary").driver.setFloatValue(1);
        compare(slotValue(1), 200);
        child(panel, "pitchRotary").driver.setFloatValue(1);
        compare(slotValue(5), 34368);
        compare(child(panel, "pitchValueText").text, "100 %");
        const highlight = child(panel, "pitchHighlight");
        const knob = child(panel, "pitchRotary");
        verify(!highlight.visible);
        mousePress(laidOut(knob), knob.width / 2, knob.height / 2);
        mouseMove(knob, knob.width / 2 + 20, knob.height / 2 - 20);
        tryVerify(() => highlight.visible, 2000, "the highlight shows while the knob is turned");
        mouseRelease(knob, knob.width / 2 + 20, knob.height / 2 - 20);
        tryVerify(() => !highlight.visible, 2000, "and hides at the release");
    }

    function test_bypass_data() {
        const rows = [];
        for (const panel of panels) {
            for (const [tag, start, stored] of [["off", 32768, 32784], ["on", 32784, 32768], ["any non-zero", 32800, 32768]])
                rows.push({
                        "tag": panel.root + " " + tag,
                        "panel": panel,
                        "start": start,
                        "stored": stored
                    });
        }
        return rows;
    }
    function test_bypass(data) {
        const panel = openPanel(data.panel);
        consoleSets(data.panel.bypass, data.start);
        const face = child(panel, "bypassButton");
        const lit = data.start !== 32768;
        const colours = data.panel.buttonColours;
        verify(Qt.colorEqual(face.gradient.stops[0].color, lit ? colours[0] : colours[2]));
        verify(Qt.colorEqual(face.gradient.stops[1].color, lit ? colours[1] : colours[3]));
        verify(Qt.colorEqual(face.border.color, lit ? "#FF503C" : "transparent"));
        if (data.panel === gridder)
            compare(face.border.width, 2 * mainWindow.heightScalingFactor);
        tap(child(panel, "bypassMouseArea"));
        compare(written(data.panel.bypass), [data.stored]);
        compare(FxPanelRig.writes().length, 1);
    }

    // The real byte meter at the real tick: (clockwise, anticlockwise) degrees.
    function test_correctionArc_data() {
        const rows = [];
        for (const panel of panels) {
            for (const row of [[0, 1, 1], [50, 60.5, 1], [206, 1, 60.5], [100, 120, 1], [127, 120, 1], [128, 1, 120], [156, 1, 120]])
                rows.push({
                        "tag": panel.root + " gain " + row[0],
                        "panel": panel,
                        "gain": row[0],
                        "cw": row[1],
                        "ccw": row[2]
                    });
        }
        return rows;
    }
    function test_correctionArc(data) {
        const panel = openPanel(data.panel);
        const meter = driverHolder[data.panel.centDriver];
        FxPanelRig.injectFxMeter(data.panel.centMeter, data.gain === 0 ? 1 : 0);
        FxPanelRig.injectFxMeter(data.panel.centMeter, data.gain);
        tryCompare(meter, "gain", data.gain);
        const shape = child(child(panel, "meterTrack"), "rotaryMeterShape");
        fuzzyCompare(shape.positiveArc.sweepAngle, data.cw, 1e-6);
        fuzzyCompare(shape.negativeArc.sweepAngle, -data.ccw, 1e-6);
        verify(Qt.colorEqual(shape.positivePath.strokeColor, "#FF503C"));
    }

    function noteLevel(kind, level) {
        FxPanelRig.injectFxMeter(kind.noteMeter, level);
        tryCompare(driverHolder[kind.noteDriver], "gain", level);
    }
    function glyphIndex(panel) {
        return child(child(panel, "noteGlyph"), "vecImage").value;
    }

    function test_correctedNote_data() {
        return perPanel();
    }
    function test_correctedNote(data) {
        const kind = data.panel;
        const panel = openPanel(kind);
        const note = child(panel, "noteText");
        // The meter keeps its last reading from an earlier panel: start from no note.
        noteLevel(kind, 0);
        noteLevel(kind, 5);
        compare(note.noteOpacity, 1);
        verify(note.visible);
        compare(glyphIndex(panel), 4, "E");
        // No note: the glyph fades in 50 ms steps, then the display is empty.
        noteLevel(kind, 0);
        verify(note.fadeTimer.running);
        tryVerify(() => note.noteOpacity < 1 && note.noteOpacity > 0, 3000, "fading");
        // A note during the fade shows at once at full opacity.
        noteLevel(kind, 7);
        compare(note.noteOpacity, 1);
        verify(!note.fadeTimer.running);
        compare(glyphIndex(panel), 6, "G");
        noteLevel(kind, 0);
        tryCompare(note, "displayedNoteIndex", 0, 3000);
        compare(note.noteOpacity, 0);
        verify(!note.visible);
        // Beyond B: held like any note, shown as C.
        noteLevel(kind, 13);
        verify(note.visible);
        compare(glyphIndex(panel), 0);
    }

    function test_bypassCaption_data() {
        return perPanel();
    }
    function test_bypassCaption(data) {
        const kind = data.panel;
        const panel = openPanel(kind);
        const note = child(panel, "noteText");
        // The meter keeps its last reading from an earlier panel: start from no note.
        noteLevel(kind, 0);
        noteLevel(kind, 5);
        consoleSets(kind.bypass, 32784);
        verify(child(panel, "bypassText").visible);
        verify(!note.visible, "no glyph under the caption");
        noteLevel(kind, 9);
        consoleSets(kind.bypass, 32768);
        verify(!child(panel, "bypassText").visible);
        verify(note.visible);
        compare(glyphIndex(panel), 8, "the state reached underneath");
    }

    // A click steps the state round the pictures, a state outside them to the first; the flag follows.
    function test_noteKeys_data() {
        const tunerRows = [[0, 1], [1, 2], [4, 0], [7, 0], [-1, 0], [-3, 0]].map(row => [tuner, row]);
        const gridderRows = [[0, 1], [2, 3], [3, 0], [4, 0], [7, 0], [-3, 0]].map(row => [gridder, row]);
        return tunerRows.concat(gridderRows).map(pair => ({
                        "tag": pair[0].root + " from " + pair[1][0],
                        "panel": pair[0],
                        "from": pair[1][0],
                        "to": pair[1][1]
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

    // As many clicks as there are states bring a key round to where it started.
    function test_noteKeyCycle_data() {
        return perPanel();
    }
    function test_noteKeyCycle(data) {
        const panel = openPanel(data.panel);
        const slot = data.panel.noteSlots[6];
        consoleSets(slot, 32768);
        const area = child(noteKey(panel, 6), "pianoKeyMouseArea");
        for (let i = 0; i < data.panel.states; ++i)
            tap(area);
        const expected = [];
        for (let state = 1; state <= data.panel.states; ++state)
            expected.push(offset(state % data.panel.states));
        compare(written(slot), expected);
        // The flag changes once; later writes of the same 1 change nothing the rig records.
        compare(FxPanelRig.writes().slice(0, 2).map(w => w.slot), [slot, data.panel.custom], "the note before its flag");
        compare(slotValue(data.panel.custom), 1);
    }

    function test_noteKeyHighlight_data() {
        return perPanel();
    }
    function test_noteKeyHighlight(data) {
        const panel = openPanel(data.panel);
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
            const sharpMargin = data.panel === tuner ? 0.08 * container.width : 8 * mainWindow.widthScalingFactor;
            fuzzyCompare(container.height - highlight.height, index === 1 ? sharpMargin : 0, 1e-6);
            mouseRelease(area, area.width / 2, area.height / 2);
            verify(!highlight.visible);
        }
    }

    function test_keyChoiceUnlocked_data() {
        return perPanel();
    }
    function test_keyChoiceUnlocked(data) {
        const panel = openPanel(data.panel);
        setGlobals(4, 0);
        openPopup(panel);
        const watch = recordOrder();
        tap(child(popupKey(panel, 9), "popupKeyMouseArea"));
        watch.stop();
        compare(written(3), [32912]);
        compare(watch.order, [], "the global key is not written");
        compare(written(data.panel.custom), [], "a key leaves the custom flag");
        verify(popupKey(panel, 9).keySelected);
        verify(child(panel, "keyPopup").visible, "the page stays open");
    }

    function test_choicesLocked_data() {
        return perPanel();
    }
    function test_choicesLocked(data) {
        const kind = data.panel;
        const panel = openPanel(kind);
        consoleSets(kind.lock, 32784);
        setGlobals(4, 0);
        consoleSets(kind.custom, 1);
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
        const scaleWrites = kind.customFirst ? [[kind.custom, 0], [4, 32784]] : [[4, 32784], [kind.custom, 0]];
        compare(FxPanelRig.writes().map(w => [w.slot, w.value]), scaleWrites);
        verify(child(panel, "minorButtonContainer").isSelected);
    }

    function test_scaleChoiceClearsCustomAndToggle_data() {
        return perPanel();
    }
    function test_scaleChoiceClearsCustomAndToggle(data) {
        const kind = data.panel;
        const panel = openPanel(kind);
        // The tuner reads only a flag of exactly 1 as custom, the gridder any non-zero flag.
        consoleSets(4, 32768);
        consoleSets(kind.custom, 2);
        compare(child(panel, "popupScaleText").text, kind.customOnlyAtOne ? "Major" : "Custom");
        consoleSets(kind.custom, 1);
        compare(child(panel, "popupScaleText").text, "Custom");
        openPopup(panel);
        verify(!child(panel, "majorButtonContainer").isSelected, "no scale selected while custom");
        FxPanelRig.clearWrites();
        tap(child(panel, "chromaticButtonContainer"));
        const scaleWrites = kind.customFirst ? [[kind.custom, 0], [4, 32800]] : [[4, 32800], [kind.custom, 0]];
        compare(FxPanelRig.writes().map(w => [w.slot, w.value]), scaleWrites);
        compare(child(panel, "popupScaleText").text, "Chromatic");
        const button = child(panel, "chromaticButtonContainer");
        verify(button.isSelected);
        const face = button.children[0];
        verify(Qt.colorEqual(face.gradient.stops[0].color, kind.buttonColours[0]));
        verify(Qt.colorEqual(face.gradient.stops[1].color, kind.buttonColours[1]));
        // Any non-zero lock reads as on; the toggle turns it off.
        consoleSets(kind.lock, 32800);
        compare(child(panel, "globalKeyImage").source, "qrc:/VODaz/FX/" + kind.globalOn);
        FxPanelRig.clearWrites();
        tap(child(panel, "globalKeyMouseArea"));
        compare(FxPanelRig.writes().map(w => [w.slot, w.value]), [[kind.lock, 32768]]);
    }

    // What the box and the buttons show: locked, the global pair; unlocked, the unit's own; out of range,
    // nothing.
    function test_keyScaleShown_data() {
        const rows = [{
                "tag": "locked shows the global pair",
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
                "lock": 32768,
                "key": 12,
                "scale": 3,
                "globals": [2, 0],
                "glyph": -1,
                "text": "",
                "selectedKey": -1,
                "selectedScale": ""
            }];
        const all = [];
        for (const panel of panels) {
            for (const row of rows)
                all.push(Object.assign({}, row, {
                            "tag": panel.root + " " + row.tag,
                            "panel": panel
                        }));
        }
        return all;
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
    function test_pageCoversTheControls_data() {
        return perPanel();
    }
    function test_pageCoversTheControls(data) {
        const panel = openPanel(data.panel);
        const name = data.panel.readout[0];
        const slot = data.panel.readout[1];
        consoleSets(slot, data.panel.readout[2]);
        openPopup(panel);
        drag(child(panel, name + "ValueMouseArea"), 0, -50, 5);
        tap(child(noteKey(panel, 0), "pianoKeyMouseArea"));
        tap(child(panel, "bypassMouseArea"));
        compare(FxPanelRig.writes().length, 0, JSON.stringify(FxPanelRig.writes()));
        tap(child(panel, "globalKeyMouseArea"));
        compare(written(data.panel.lock), [32784]);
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
            }, {
                "tag": "gridder scale 0, key 2",
                "panel": gridder,
                "scale": "majorButtonContainer",
                "key": 2,
                "notes": dMajor
            }, {
                "tag": "gridder key 9, scale 1",
                "panel": gridder,
                "key": 9,
                "scale": "minorButtonContainer",
                "keyFirst": true,
                "notes": cMajor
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
        tryVerify(() => JSON.stringify(notes(data.panel)) === JSON.stringify(data.notes), 5000, "notes " + JSON.stringify(notes(data.panel)));
        compare(slotValue(data.panel.custom), 0);
        compare(child(panel, "popupScaleText").text, data.scale === "chromaticButtonContainer" ? "Chromatic" : (data.scale === "majorButtonContainer" ? "Major" : "Minor"));
        compare(child(noteKey(panel, 1), "pianoStateImage").source.toString() !== "", data.notes[1] !== 32768);
    }

    // A locked unit follows a new global key; an unlocked one keeps its own.
    function test_globalKeyFollowedByLockedUnitsOnly_data() {
        return perPanel();
    }
    function test_globalKeyFollowedByLockedUnitsOnly(data) {
        const kind = data.panel;
        verify(FxPanelRig.selectDuvReturn(2));
        const other = FxPanelRig.selectedUnit();
        verify(FxPanelRig.selectDuvReturn(1));
        const unit = FxPanelRig.selectedUnit();
        const slots = [[unit, kind.lock, 32784], [other, kind.lock, 32768], [other, 3, 32768 + 16 * 4]];
        for (const s of kind.noteSlots)
            slots.push([other, s, 32800]);
        FxPanelRig.recall({
                "programs": [[unit, kind.program], [other, kind.program]],
                "slots": slots,
                "key": 0,
                "scale": 0
            });
        const page = makePage();
        const panel = frontPanel(page);
        verify(panel);
        compare(panel.objectName, kind.root);
        TestConsole.runTicks();
        openPopup(panel);
        tap(child(popupKey(panel, 7), "popupKeyMouseArea"));
        TestConsole.runTicks();
        const gMajor = [32768, 32784, 32768, 32784, 32768, 32784, 32768, 32768, 32784, 32768, 32784, 32768];
        tryVerify(() => JSON.stringify(notes(kind)) === JSON.stringify(gMajor), 5000, "notes " + JSON.stringify(notes(kind)));
        compare(slotValue(3), 32880);
        compare(driverHolder.globalKeyDriver.value, 7);
        verify(FxPanelRig.selectDuvReturn(2));
        compare(FxPanelRig.slot(3), 32768 + 16 * 4, "the unlocked unit keeps its key");
        for (const s of kind.noteSlots)
            compare(FxPanelRig.slot(s), 32800, "the unlocked unit keeps note slot " + s);
    }

    function test_keyBeyondBAnsweredWithoutNotes() {
        const kind = tuner;
        openPanel(tuner);
        for (const slot of kind.noteSlots)
            consoleSets(slot, 32800);
        consoleSets(kind.custom, 1);
        TestConsole.runTicks();
        driverHolder.fxParamDriverList.get(3).value = 32960;
        TestConsole.runTicks();
        tryCompare(driverHolder.fxParamDriverList.get(kind.custom), "value", 0);
        compare(notes(kind), new Array(12).fill(32800));
    }

    // A recalled show's global key counts for a locked unit's next answer.
    function test_recalledGlobalKey_data() {
        return perPanel();
    }
    function test_recalledGlobalKey(data) {
        const kind = data.panel;
        verify(FxPanelRig.selectDuvReturn(1));
        const unit = FxPanelRig.selectedUnit();
        FxPanelRig.recall({
                "programs": [[unit, kind.program]],
                "slots": [[unit, kind.lock, 32784]],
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
        tryVerify(() => JSON.stringify(notes(kind)) === JSON.stringify(fMinor), 5000, "notes " + JSON.stringify(notes(kind)));
    }
}
