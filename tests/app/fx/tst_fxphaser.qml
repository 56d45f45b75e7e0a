// The phaser panel on the real rack page: the LFO lamps fed through the real metering drivers on the
// 40 ms tick, the stepped knobs over their whole travel, the offset and depth reach, the LFO switch whose
// up picture is "off", and the slots the panel never touches.
import QtQuick
import QtTest
import KXTest

FxRackHarness {
    id: phaserTest
    name: "FxPhaser"

    readonly property int leftPoint: 58
    readonly property int rightPoint: 59

    function openPhaser() {
        verify(FxPanelRig.selectFxReturn(2));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 12);
        FxPanelRig.fillProgramSlots();
        const panel = frontPanel(page);
        verify(panel, "the phaser panel is loaded");
        compare(page.fxModel.source, "FxPhaser");
        // The meters outlive a panel: both start from minus infinity, as before a strip's first reading.
        for (const point of [leftPoint, rightPoint])
            FxPanelRig.injectFxMeter(point, -32767);
        tryCompare(panel.holder.fxPhaserLFOLMeter, "gain", -32767);
        tryCompare(panel.holder.fxPhaserLFORMeter, "gain", -32767);
        return panel;
    }
    // The distinct values a slot took, in order.
    function valuesOf(slot) {
        const values = [];
        for (const w of FxPanelRig.writes()) {
            verify(w.slot === slot, "only slot " + slot + " is written: " + JSON.stringify(w));
            if (values.length === 0 || values[values.length - 1] !== w.value)
                values.push(w.value);
        }
        return values;
    }

    function test_lfoLamps_data() {
        return [{
                "tag": "-15 dB",
                "gain": -3840,
                "opacity": 0.5
            }, {
                "tag": "+2 dB",
                "gain": 512,
                "opacity": 1
            }, {
                "tag": "0 dB",
                "gain": 0,
                "opacity": 1
            }, {
                "tag": "-35 dB",
                "gain": -9000,
                "opacity": 0
            }, {
                "tag": "-30 dB",
                "gain": -7680,
                "opacity": 0
            }, {
                "tag": "-6 dB",
                "gain": -1536,
                "opacity": 0.8
            }];
    }
    function test_lfoLamps(data) {
        const panel = openPhaser();
        const left = findChild(panel, "leftLFOLedOn");
        const right = findChild(panel, "rightLFOLedOn");
        // Minus infinity: both dark.
        compare(left.opacity, 0);
        compare(right.opacity, 0);
        FxPanelRig.injectFxMeter(leftPoint, data.gain);
        tryCompare(panel.holder.fxPhaserLFOLMeter, "gain", data.gain);
        fuzzyCompare(left.opacity, data.opacity, 1e-9);
        compare(right.opacity, 0, "the right lamp follows its own meter only");
        FxPanelRig.injectFxMeter(rightPoint, -3840);
        tryCompare(panel.holder.fxPhaserLFORMeter, "gain", -3840);
        fuzzyCompare(right.opacity, 0.5, 1e-9);
        for (const dark of ["leftLFOLedOff", "rightLFOLedOff"]) {
            compare(findChild(panel, dark).opacity, 1);
            compare(findChild(panel, dark).x, findChild(panel, dark.replace("Off", "On")).x);
        }
        // Without a meter driver the lamp is dark.
        compare(panel.lampOpacity(null), 0);
    }

    // A gain that stands still is announced once: no further change notice, so no redraw.
    function test_steadyGainIsAnnouncedOnce() {
        const panel = openPhaser();
        const meter = panel.holder.fxPhaserLFORMeter;
        const lamp = findChild(panel, "rightLFOLedOn");
        const announced = createTemporaryObject(signalSpyComponent, phaserTest, {
                "target": meter,
                "signalName": "gainChanged"
            });
        const redrawn = createTemporaryObject(signalSpyComponent, phaserTest, {
                "target": lamp,
                "signalName": "opacityChanged"
            });
        FxPanelRig.injectFxMeter(rightPoint, -1920);
        tryCompare(lamp, "opacity", 0.75);
        compare(announced.count, 1);
        compare(redrawn.count, 1);
        for (let tick = 0; tick < 3; ++tick)
            FxPanelRig.injectFxMeter(rightPoint, -1920);
        compare(announced.count, 1);
        compare(redrawn.count, 1);
        // The spies are destroyed later; the meter outlives them and announces the next test's readings.
        announced.target = null;
        redrawn.target = null;
    }
    Component {
        id: signalSpyComponent
        SignalSpy {
        }
    }

    // Over the whole travel a stepped knob writes exactly its steps.
    function test_steppedKnobs_data() {
        return [{
                "tag": "phasing stages",
                "name": "phaseStagesControl",
                "slot": 13,
                "values": [32784, 32800, 32816, 32832, 32848, 32864]
            }, {
                "tag": "resonant stages",
                "name": "resonanceStagesControl",
                "slot": 12,
                "values": [32784, 32800, 32816, 32832, 32848, 32864]
            }, {
                "tag": "LFO select",
                "name": "lfoSelectControl",
                "slot": 0,
                "values": [32768, 32784, 32800, 32816]
            }];
    }
    function test_steppedKnobs(data) {
        const panel = openPhaser();
        const knob = findChild(panel, data.name);
        compare(knob.snapValueToStep, false);
        // From the end down, then from the start up: every step is written, and nothing between.
        const values = data.values;
        FxPanelRig.setSlot(data.slot, values[values.length - 1]);
        FxPanelRig.clearWrites();
        dragBy(knob, -1000, 0);
        compare(valuesOf(data.slot), values.slice(0, -1).reverse());
        FxPanelRig.clearWrites();
        dragBy(knob, 1000, 0);
        compare(valuesOf(data.slot), values.slice(1));
    }

    // The pointer shows the slot's exact value, also between two steps.
    function test_pointerBetweenSteps() {
        const panel = openPhaser();
        const knob = findChild(panel, "phaseStagesControl");
        FxPanelRig.setSlot(13, 32790);
        fuzzyCompare(knob.angle, 6 / 80 * 152 + 14 - 90, 1e-6);
        FxPanelRig.setSlot(0, 32816);
        fuzzyCompare(findChild(panel, "lfoSelectControl").angle, 90, 1e-6);
        // The next drag writes a step.
        FxPanelRig.clearWrites();
        dragBy(knob, 60, 0);
        const values = valuesOf(13);
        verify(values.length > 0);
        verify(values.every(v => (v - 32784) % 16 === 0), JSON.stringify(values));
    }

    function test_offsetAndDepthReach() {
        const panel = openPhaser();
        const offset = findChild(panel, "offsetControl");
        dragBy(offset, 1000, 0);
        compare(slotValue(15), 38528);
        dragBy(offset, -1000, 0);
        compare(slotValue(15), 32816);
        findChild(panel, "depthControl").driver.floatValue = 0.5;
        compare(slotValue(14), 36864);
    }

    function test_lfoSwitch() {
        const panel = openPhaser();
        const lever = findChild(panel, "lfoToggleSwitch");
        const mono = "qrc:/VODaz/FX/FXPhaser_LFOSwitchMono";
        const split = "qrc:/VODaz/FX/FXPhaser_LFOSwitchSplit";
        compare(lever.upIsOn, true);
        FxPanelRig.setSlot(1, 32784);
        compare(findChild(lever, "picture").source.toString(), split);
        FxPanelRig.clearWrites();
        clickCentre(lever);
        compare(slotValue(1), 32768);
        compare(findChild(lever, "picture").source.toString(), mono);
        // The touch area is the picture's own rectangle.
        mousePress(lever, lever.width / 2, lever.height / 2);
        mouseMove(lever, lever.width + 3, lever.height / 2);
        mouseRelease(lever, lever.width + 3, lever.height / 2);
        compare(slotValue(1), 32768);
        clickCentre(lever);
        compare(FxPanelRig.writes().map(w => w.value), [32768, 32784]);
        fuzzyCompare(lever.width, 0.0445 * panel.width, 1e-6);
    }

    function test_texts() {
        const panel = openPhaser();
        const name = findChild(panel, "progNameRegion");
        const title = findChild(panel, "title");
        compare(title.text, "FX-2");
        for (const text of [name, title]) {
            compare(text.color, Qt.color("red"));
            compare(text.elide, Text.ElideNone);
            compare(text.x, name.x);
            compare(text.width, name.width);
        }
        compare(name.minimumPixelSize, theme.font.smallerThanNormalPixelSize);
        compare(title.fontSizeMode, Text.FixedSize);
        fuzzyCompare(title.y, 0.4041 * panel.height, 1e-9);
    }

    function test_everyControlStaysInItsSlots() {
        const panel = openPhaser();
        FxPanelRig.clearWrites();
        for (const name of ["phaseStagesControl", "mixrControl", "resonanceStagesControl", "rateHzControl", "depthControl", "offsetControl", "lfoSelectControl"])
            dragBy(findChild(panel, name), 80, -80);
        clickCentre(findChild(panel, "lfoToggleSwitch"));
        const writes = FxPanelRig.writes();
        verify(writes.length >= 8);
        for (const w of writes) {
            verify([0, 1, 2, 7, 12, 13, 14, 15].indexOf(w.slot) >= 0, "slot " + w.slot);
            verify(w.value >= panel.holder.fxParamMin(w.slot) && w.value <= panel.holder.fxParamMax(w.slot), "slot " + w.slot + " = " + w.value);
        }
    }

    // The program's slots as the panel reads them: [slot, min, max].
    function test_slotBounds() {
        const panel = openPhaser();
        for (const row of [[0, 32768, 32816], [1, 32768, 32784], [2, 32784, 33088], [3, 0, 0], [7, 32784, 33088], [8, 32784, 33088], [9, 32768, 37888], [10, 0, 0], [12, 32784, 32864], [13, 32784, 32864], [14, 32768, 40960], [15, 32816, 38528], [16, 28928, 32768], [17, 28928, 32768], [18, 10699, 49643], [19, 30615, 54251], [20, 0, 0]]) {
            compare(panel.holder.fxParamMin(row[0]), row[1], "min of slot " + row[0]);
            compare(panel.holder.fxParamMax(row[0]), row[2], "max of slot " + row[0]);
        }
    }
}
