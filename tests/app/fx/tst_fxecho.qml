// The tape echo's panel on the real rack page: the needle and lamp fed through the real metering driver,
// the seven-position mode selector and the noise switch.
import QtQuick
import QtTest
import KXTest

FxRackHarness {
    name: "FxEcho"

    function openEcho() {
        verify(FxPanelRig.selectFxReturn(1));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 23);
        FxPanelRig.fillProgramSlots();
        const panel = frontPanel(page);
        verify(panel, "the echo panel is loaded");
        compare(page.fxModel.source, "FxEcho");
        return panel;
    }

    function test_needleAndLamp_data() {
        return [{
                "tag": "-18 dB",
                "gain": -18 * 256,
                "angle": 13.5,
                "lamp": false
            }, {
                "tag": "-15 dB",
                "gain": -15 * 256,
                "angle": 21.5,
                "lamp": true
            }, {
                "tag": "-15.01 dB",
                "gain": -15 * 256 - 3,
                "angle": null,
                "lamp": false
            }, {
                "tag": "minus infinity",
                "gain": -0x7FFF,
                "angle": -31.5,
                "lamp": false
            }];
    }
    function test_needleAndLamp(data) {
        const panel = openEcho();
        const meter = findChild(panel, "dBMeter");
        const lamp = findChild(panel, "leftTapTempoLed");
        FxPanelRig.injectFxMeter(21, data.gain);
        tryCompare(meter.driver, "gain", data.gain);
        if (data.angle !== null)
            fuzzyCompare(meter.angle, data.angle, 1e-9);
        compare(lamp.source, data.lamp ? "qrc:/VODaz/FX/FXEcho_LedOn" : "qrc:/VODaz/FX/FXEcho_LedOff");
    }

    function test_modeSelectorPositions() {
        const panel = openEcho();
        const selector = findChild(panel, "modeSelectorRegion");
        const expected = [32784, 32800, 32816, 32832, 32848, 32864, 32880];
        for (let k = 0; k < 7; ++k) {
            selector.driver.floatValue = k / 6;
            compare(slotValue(2), expected[k], "position " + k);
        }
        // Turned fully clockwise by the pointer: the last position.
        FxPanelRig.setSlot(2, 32784);
        FxPanelRig.clearWrites();
        mousePress(selector, selector.width / 2, selector.height / 2);
        for (let d = 20; d <= 600; d += 20)
            mouseMove(selector, selector.width / 2 + d, selector.height / 2);
        mouseRelease(selector, selector.width / 2 + 600, selector.height / 2);
        compare(slotValue(2), 32880);
        verify(FxPanelRig.writes().every(w => w.slot === 2 && expected.indexOf(w.value) >= 0), JSON.stringify(FxPanelRig.writes()));
        // A console value shows the pointer at its position.
        FxPanelRig.setSlot(2, 32800);
        fuzzyCompare(selector.angle, -45 + 45 - selector.markerImageAngle, 1e-9);
    }

    function test_noiseSwitch() {
        const panel = openEcho();
        const noise = findChild(panel, "noiseToggleSwitch");
        FxPanelRig.setSlot(7, 32768);
        compare(findChild(noise, "picture").source, "qrc:/VODaz/FX/FXEcho_ToggleUp");
        clickCentre(noise);
        compare(slotValue(7), 32784);
        compare(findChild(noise, "picture").source, "qrc:/VODaz/FX/FXEcho_ToggleDown");
    }

    function test_everyControlStaysInItsSlots() {
        const panel = openEcho();
        FxPanelRig.clearWrites();
        for (const name of ["modeSelectorRegion", "inputGainRotaryRegion", "bassRotaryRegion", "trebleRotaryRegion", "repeatRotaryRegion", "intensityRotaryRegion", "echoVolumeRotaryRegion", "noiseToggleSwitch"]) {
            const item = findChild(panel, name);
            verify(item, name);
            mousePress(item, item.width / 2, item.height / 2);
            for (let d = 10; d <= 80; d += 10)
                mouseMove(item, item.width / 2 + d, item.height / 2 - d);
            mouseRelease(item, item.width / 2 + 80, item.height / 2 - 80);
        }
        const writes = FxPanelRig.writes();
        verify(writes.length >= 8);
        for (const w of writes) {
            verify(w.slot >= 0 && w.slot <= 7, "slot " + w.slot);
            verify(w.value >= panel.holder.fxParamMin(w.slot) && w.value <= panel.holder.fxParamMax(w.slot), "slot " + w.slot + " = " + w.value);
        }
    }

    // The program's slots as the panel reads them: [slot, min, max].
    function test_slotBounds() {
        const panel = openEcho();
        for (const row of [[0, 32528, 33008], [1, 32768, 34368], [2, 32784, 32880], [3, 32784, 33280], [4, 32768, 32928], [5, 32768, 32928], [6, 32528, 33008], [7, 32768, 32784]]) {
            compare(panel.holder.fxParamMin(row[0]), row[1], "min of slot " + row[0]);
            compare(panel.holder.fxParamMax(row[0]), row[2], "max of slot " + row[0]);
        }
    }
}
