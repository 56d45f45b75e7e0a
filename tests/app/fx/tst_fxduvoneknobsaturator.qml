// The one-knob saturator's panel on the real rack page of a DUV return: the one knob on its own slot,
// the bias button's two words, the tilt knob's three words and its select ring, the needles' places,
// and that no gesture writes any slot but those three.
import QtQuick
import QtTest
import KXTest

FxGestureHarness {
    name: "FxDUVOneKnobSaturator"

    function openOneKnob() {
        verify(FxPanelRig.selectDuvReturn(1));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 46);
        FxPanelRig.fillProgramSlots();
        const panel = frontPanel(page);
        verify(panel, "the one-knob saturator panel is loaded");
        compare(panel.objectName, "fxDuvOneKnobSaturator");
        compare(page.fxModel.aspectRatio, 2.383285);
        FxPanelRig.clearWrites();
        return panel;
    }

    function test_slotBounds() {
        const panel = openOneKnob();
        for (const row of [[3, 32768, 32848], [4, 32768, 33088], [10, 0, 100]]) {
            compare(panel.holder.fxParamMin(row[0]), row[1], "min of slot " + row[0]);
            compare(panel.holder.fxParamMax(row[0]), row[2], "max of slot " + row[0]);
        }
    }

    // The knob writes the plain one-knob value, never the program's drive.
    function test_driveKnob() {
        const panel = openOneKnob();
        const knob = findChild(panel, "driveKnob");
        consoleSets(10, 50);
        fuzzyCompare(knob.angle, 0, 1e-6);
        drag(knob, 6 * knob.width, 0);
        compare(slotValue(10), 100);
        fuzzyCompare(knob.angle, 134, 1e-6);
        drag(knob, 0, 6 * knob.width);
        compare(slotValue(10), 0);
        fuzzyCompare(knob.angle, -134, 1e-6);
        compare(writtenSlots(), [10]);
        verify(FxPanelRig.writes().every(w => w.value >= 0 && w.value <= 100));
    }

    function test_biasButton_data() {
        return [{
                "tag": "off, tap, tap",
                "raw": 32768,
                "gestures": ["tap", "tap"],
                "written": [32821, 32768]
            }, {
                "tag": "a console word, tap, tap",
                "raw": 32800,
                "gestures": ["tap", "tap"],
                "written": [32821, 32768]
            }, {
                "tag": "released elsewhere still toggles",
                "raw": 32768,
                "gestures": ["leave", "leave"],
                "written": [32821, 32768]
            }];
    }
    function test_biasButton(data) {
        const panel = openOneKnob();
        const bias = findChild(panel, "biasButton");
        consoleSets(3, data.raw);
        compare(bias.source, "qrc:/VODaz/FX/FxDUVOneKnobSaturator_" + (data.raw === 32768 ? "BiasOff" : "BiasOn"));
        for (const gesture of data.gestures) {
            if (gesture === "tap")
                tap(bias);
            else
                pressAndLeave(bias);
        }
        compare(FxPanelRig.writes().map(w => w.value), data.written);
        compare(writtenSlots(), [3]);
        compare(bias.source, "qrc:/VODaz/FX/FxDUVOneKnobSaturator_BiasOff");
    }

    function test_tiltSnaps_data() {
        return [{
                "tag": "from 10, the slightest move",
                "raw": 32928,
                "dx": 2,
                "first": 32936
            }, {
                "tag": "from below the range, a small move",
                "raw": 32768,
                "dx": 2,
                "first": 32848
            }, {
                "tag": "from the top, a small move down",
                "raw": 33024,
                "dx": -2,
                "first": null
            }];
    }
    function test_tiltSnaps(data) {
        const panel = openOneKnob();
        const tilt = findChild(panel, "tiltEqControl");
        consoleSets(4, data.raw);
        fuzzyCompare(tilt.driver.floatValue, (data.raw - 32848) / 176, 1e-6);
        drag(tilt, data.dx, 0, 1);
        compare(FxPanelRig.writes().map(w => w.value), data.first === null ? [] : [data.first]);
        // However it is dragged, only the three words are written.
        drag(tilt, 5 * tilt.width, 0, 60);
        compare(slotValue(4), 33024);
        drag(tilt, 0, 2 * tilt.width, 30);
        compare(slotValue(4), 32936);
        fuzzyCompare(tilt.angle, -90, 1e-4);
        drag(tilt, -5 * tilt.width, 0, 60);
        compare(slotValue(4), 32848);
        for (const w of FxPanelRig.writes())
            verify([32848, 32936, 33024].indexOf(w.value) >= 0, "wrote " + w.value);
        compare(writtenSlots(), [4]);
    }

    // The ring shows while the knob is held, and holding writes nothing.
    function test_selectRing() {
        const panel = openOneKnob();
        const tilt = laidOut(findChild(panel, "tiltEqControl"));
        const ring = findChild(panel, "selectIndicatorHallType");
        verify(!ring.visible);
        mousePress(tilt, tilt.width / 2, tilt.height / 2);
        verify(ring.visible);
        mouseRelease(tilt, tilt.width / 2, tilt.height / 2);
        verify(!ring.visible);
        compare(FxPanelRig.writes(), []);
    }

    function test_needlePlaces() {
        const panel = openOneKnob();
        const meters = findChild(panel, "meters");
        fuzzyCompare(meters.width, 0.1856 * panel.width, 1e-6);
        const rows = [["leftInMeter", -0.15, 0.25], ["rightInMeter", 1.15, 0.25], ["leftOutMeter", -0.15, 0.75], ["rightOutMeter", 1.15, 0.75]];
        for (let i = 0; i < 4; ++i) {
            const needle = findChild(panel, rows[i][0]);
            fuzzyCompare(needle.origin.x, rows[i][1] * meters.width, 1e-3);
            fuzzyCompare(needle.origin.y, rows[i][2] * meters.height, 1e-3);
            compare(needle.length, Math.trunc(0.52 * meters.width));
            compare(needle.driver, panel.holder.duvSaturatorMeters[i]);
        }
        FxPanelRig.injectFxMeter(73, -1600);
        tryCompare(findChild(panel, "rightInMeter"), "driverValue", -1600);
    }

    function test_everyControlStaysInItsSlots() {
        const panel = openOneKnob();
        for (const name of ["driveKnob", "biasButton", "tiltEqControl"]) {
            const item = findChild(panel, name);
            drag(item, 0.6 * item.width, -0.6 * item.width, 6);
            tap(item);
            drag(item, -2 * item.width, 2 * item.width, 12);
        }
        compare(writtenSlots(), [3, 4, 10]);
    }
}
