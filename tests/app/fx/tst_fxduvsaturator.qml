// The saturator's panel on the real rack page of a DUV return: knob angles and the bias detents, the
// two-state and model buttons with foreign words, the four needles on the holder's meters, and that no
// gesture writes outside the program's ten slots or their bounds.
import QtQuick
import QtTest
import KXTest

FxGestureHarness {
    name: "FxDUVSaturator"

    function openSaturator() {
        verify(FxPanelRig.selectDuvReturn(1));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 43);
        FxPanelRig.fillProgramSlots();
        const panel = frontPanel(page);
        verify(panel, "the saturator panel is loaded");
        compare(panel.objectName, "fxDuvSaturator");
        FxPanelRig.clearWrites();
        return panel;
    }

    // The program's slots as the knobs read them: [slot, min, max].
    function test_slotBounds() {
        const panel = openSaturator();
        for (const row of [[0, 22528, 35328], [1, 22528, 35328], [2, 32768, 32832], [3, 32768, 32848], [4, 32768, 33088], [5, 32768, 33088], [6, 32768, 32784], [7, 32768, 33088], [8, 32768, 32784], [9, 32768, 32784]]) {
            compare(panel.holder.fxParamMin(row[0]), row[1], "min of slot " + row[0]);
            compare(panel.holder.fxParamMax(row[0]), row[2], "max of slot " + row[0]);
        }
    }

    function test_knobAngle_data() {
        return [{
                "tag": "level 0 dB",
                "knob": "levelKnob",
                "slot": 1,
                "raw": 32768,
                "angle": 81
            }, {
                "tag": "drive -40 dB",
                "knob": "driveKnob",
                "slot": 0,
                "raw": 22528,
                "angle": -135
            }, {
                "tag": "tilt 10",
                "knob": "tiltKnob",
                "slot": 4,
                "raw": 32928,
                "angle": 0
            }, {
                "tag": "LF cut 10",
                "knob": "lfCutKnob",
                "slot": 5,
                "raw": 32928,
                "angle": 0.5
            }, {
                "tag": "HF cut 20",
                "knob": "hfCutKnob",
                "slot": 7,
                "raw": 33088,
                "angle": 137
            }, {
                "tag": "bias 3",
                "knob": "biasKnob",
                "slot": 3,
                "raw": 32816,
                "angle": 27.2
            }, {
                "tag": "bias between 1 and 2 shows at 1",
                "knob": "biasKnob",
                "slot": 3,
                "raw": 32790,
                "angle": -81.6
            }];
    }
    function test_knobAngle(data) {
        const panel = openSaturator();
        const knob = findChild(panel, data.knob);
        consoleSets(data.slot, data.raw);
        fuzzyCompare(knob.angle, data.angle, 1e-4);
        compare(FxPanelRig.writes(), [], "showing a value writes nothing");
    }

    // Over its whole travel and back the bias writes its six detents and nothing between them.
    function test_biasDetents() {
        const panel = openSaturator();
        const bias = findChild(panel, "biasKnob");
        drag(bias, 8 * bias.width, 0, 80);
        compare(slotValue(3), 32848);
        drag(bias, -8 * bias.width, 0, 80);
        compare(slotValue(3), 32768);
        const values = [...new Set(FxPanelRig.writes().map(w => w.value))].sort((a, b) => a - b);
        compare(values, [32768, 32784, 32800, 32816, 32832, 32848]);
        compare(writtenSlots(), [3]);
    }

    // Drive and level stop at -40 dB and +10 dB however far they are turned.
    function test_gainKnobEnds() {
        const panel = openSaturator();
        for (const row of [["driveKnob", 0], ["levelKnob", 1]]) {
            const knob = findChild(panel, row[0]);
            drag(knob, 6 * knob.width, 0);
            compare(slotValue(row[1]), 35328, row[0]);
            drag(knob, 0, 6 * knob.width);
            compare(slotValue(row[1]), 22528, row[0]);
        }
        verify(FxPanelRig.writes().every(w => w.value >= 22528 && w.value <= 35328));
    }

    function test_twoStateButtons_data() {
        const buttons = [["padButton", 9, "FxDUVSaturator_Btn_Pad_Off", "FxDUVSaturator_Btn_Pad_On"], ["lfQButton", 6, "FxDUVSaturator_Btn_Off", "FxDUVSaturator_Btn_On"], ["hfTypeButton", 8, "FxDUVSaturator_Btn_6", "FxDUVSaturator_Btn_12"]];
        const rows = [];
        for (const b of buttons) {
            for (const s of [[32768, false, 32784], [32784, true, 32768], [32790, true, null]])
                rows.push({
                        "tag": b[0] + " at " + s[0],
                        "button": b[0],
                        "slot": b[1],
                        "raw": s[0],
                        "picture": "qrc:/VODaz/FX/" + (s[1] ? b[3] : b[2]),
                        "written": s[2]
                    });
        }
        return rows;
    }
    function test_twoStateButtons(data) {
        const panel = openSaturator();
        const button = findChild(panel, data.button);
        consoleSets(data.slot, data.raw);
        compare(button.source, data.picture);
        pressAndLeave(button);
        compare(FxPanelRig.writes(), [], "a release outside writes nothing");
        tap(button);
        if (data.written === null) {
            compare(FxPanelRig.writes(), [], "a foreign word is left as it is");
            compare(slotValue(data.slot), data.raw);
        } else {
            compare(FxPanelRig.writes(), [{
                        "slot": data.slot,
                        "value": data.written
                    }]);
        }
    }

    function test_modelButtons_data() {
        return [{
                "tag": "A",
                "raw": 32768,
                "lit": "A"
            }, {
                "tag": "between B and C",
                "raw": 32790,
                "lit": "B"
            }, {
                "tag": "E",
                "raw": 32832,
                "lit": "E"
            }, {
                "tag": "beyond E",
                "raw": 32900,
                "lit": ""
            }, {
                "tag": "below A",
                "raw": 32000,
                "lit": ""
            }];
    }
    function test_modelButtons(data) {
        const panel = openSaturator();
        consoleSets(2, data.raw);
        for (const letter of ["A", "B", "C", "D", "E"]) {
            const lit = letter === data.lit;
            compare(findChild(panel, "modelButton" + letter).source, "qrc:/VODaz/FX/FxDUVSaturator_Btn_" + letter + (lit ? "_On" : "_Off"), letter);
        }
        const c = findChild(panel, "modelButtonC");
        pressAndLeave(c);
        compare(FxPanelRig.writes(), []);
        tap(c);
        tap(c);
        // The button writes on every release inside, also when already selected; the slot's driver takes
        // an unchanged word as no change.
        compare(FxPanelRig.writes(), [{
                    "slot": 2,
                    "value": 32800
                }]);
        compare(findChild(panel, "modelButtonC").source, "qrc:/VODaz/FX/FxDUVSaturator_Btn_C_On");
    }

    // Each needle reads its own meter; with meters but no data they rest at the bottom of the scale.
    function test_needles() {
        const panel = openSaturator();
        const names = ["leftInMeter", "rightInMeter", "leftOutMeter", "rightOutMeter"];
        const meters = findChild(panel, "meters");
        fuzzyCompare(meters.width, 0.1724 * panel.width, 1e-6);
        fuzzyCompare(meters.height, 0.5698 * panel.height, 1e-6);
        for (let i = 0; i < 4; ++i) {
            const needle = findChild(panel, names[i]);
            compare(needle.driver, panel.holder.duvSaturatorMeters[i], names[i]);
            compare(needle.driverValue, -32767, "no meter data yet: the bottom of the scale");
            compare(needle.length, Math.trunc(0.52 * meters.width));
            compare(needle.isFlip, i % 2 === 1);
            fuzzyCompare(needle.origin.x, i % 2 === 1 ? 1.15 * meters.width : -0.15 * meters.width, 1e-3);
            fuzzyCompare(needle.origin.y, (i < 2 ? 0.2340 : 0.7710) * meters.height, 1e-3);
        }
        const gains = [-32767, -7276, -1600, -20 * 256];
        // One meter message at a time: each carries one point.
        for (let i = 0; i < 4; ++i) {
            FxPanelRig.injectFxMeter(72 + i, gains[i]);
            tryCompare(findChild(panel, names[i]), "driverValue", gains[i]);
        }
        compare(FxPanelRig.writes(), []);
    }

    function test_everyControlStaysInItsSlots() {
        const panel = openSaturator();
        const controls = ["padButton", "driveKnob", "modelButtonA", "modelButtonB", "modelButtonC", "modelButtonD", "modelButtonE", "biasKnob", "tiltKnob", "levelKnob", "lfQButton", "lfCutKnob", "hfTypeButton", "hfCutKnob"];
        for (const name of controls) {
            const item = findChild(panel, name);
            verify(item, name);
            drag(item, 0.6 * item.width, -0.6 * item.width, 6);
            tap(item);
        }
        compare(writtenSlots(), [0, 1, 2, 3, 4, 5, 6, 7, 8, 9]);
        for (const w of FxPanelRig.writes())
            verify(w.value >= panel.holder.fxParamMin(w.slot) && w.value <= panel.holder.fxParamMax(w.slot), "slot " + w.slot + " = " + w.value);
    }
}
