// The flanger panel on the real rack page: the five-row LFO selector and the manual lamp, the speed region
// swapping its two knobs, the lamp switches that light only at their exact on value, the emulation
// selector, and the slots the panel never touches.
import QtQuick
import QtTest
import KXTest

FxRackHarness {
    name: "FxFlanger"

    function openFlanger() {
        verify(FxPanelRig.selectFxReturn(1));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 6);
        FxPanelRig.fillProgramSlots();
        const panel = frontPanel(page);
        verify(panel, "the flanger panel is loaded");
        compare(page.fxModel.source, "FxFlanger");
        return panel;
    }
    function source(item, name) {
        return findChild(item, name).source.toString();
    }
    function image(name) {
        return "qrc:/VODaz/FX/FXFlanger_" + name;
    }
    // Which rows of a selector are lit, by their pictures and lamps together.
    function litRows(panel, prefix, count, colours) {
        const lit = [];
        for (let k = 0; k < count; ++k) {
            const row = findChild(panel, prefix + k);
            const on = row.lit;
            compare(source(row, "picture"), image(on ? "SwitchOn" : "SwitchOff"), prefix + k);
            compare(source(row, "lamp"), image("LED" + colours[k] + (on ? "On" : "Off")), prefix + k);
            if (on)
                lit.push(k);
        }
        return lit;
    }

    function test_lfoSelector_data() {
        return [{
                "tag": "manual",
                "value": 32832,
                "lit": [0],
                "manual": true
            }, {
                "tag": "first waveform",
                "value": 32768,
                "lit": [1],
                "manual": false
            }, {
                "tag": "third waveform",
                "value": 32800,
                "lit": [3],
                "manual": false
            }, {
                "tag": "between positions",
                "value": 32790,
                "lit": [],
                "manual": false
            }];
    }
    function test_lfoSelector(data) {
        const panel = openFlanger();
        FxPanelRig.setSlot(2, 32900);
        FxPanelRig.setSlot(0, data.value);
        compare(litRows(panel, "lfoRow", 5, ["Green", "Red", "Red", "Red", "Red"]), data.lit);
        compare(source(panel, "manualLamp"), image(data.manual ? "LEDGreenOn" : "LEDRedOn"));
        const manualKnob = findChild(panel, "speedControlManual");
        const speedKnob = findChild(panel, "speedControl");
        compare(shown(manualKnob), data.manual);
        compare(shown(speedKnob), !data.manual);
        // The one knob shown edits its own slot; the other keeps its value.
        FxPanelRig.clearWrites();
        (data.manual ? manualKnob : speedKnob).driver.floatValue = 0.5;
        compare(FxPanelRig.writes(), [{
                    "slot": data.manual ? 12 : 2,
                    "value": data.manual ? 128 : 32936
                }]);
        if (data.manual)
            compare(slotValue(2), 32900);
    }

    // A release on a row writes that row's value; leaving manual shows the speed knob at its slot's value.
    function test_rowsWrite() {
        const panel = openFlanger();
        FxPanelRig.setSlot(2, 32900);
        FxPanelRig.setSlot(0, 32790);
        FxPanelRig.clearWrites();
        clickCentre(findChild(findChild(panel, "lfoRow0"), "picture"));
        compare(slotValue(0), 32832);
        tryVerify(() => shown(findChild(panel, "speedControlManual")));
        clickCentre(findChild(findChild(panel, "lfoRow4"), "picture"));
        compare(slotValue(0), 32816);
        // The lamp beside the picture is no touch area.
        clickCentre(findChild(findChild(panel, "lfoRow2"), "lamp"));
        compare(FxPanelRig.writes(), [{
                    "slot": 0,
                    "value": 32832
                }, {
                    "slot": 0,
                    "value": 32816
                }]);
        const speed = findChild(panel, "speedControl");
        verify(shown(speed));
        fuzzyCompare(speed.driver.floatValue, (32900 - 32784) / 304, 1e-9);
    }

    function test_lampSwitches_data() {
        return [{
                "tag": "spread at 33000",
                "name": "stereoSpreadSwitch",
                "slot": 4,
                "start": 33000,
                "writes": [32768, 32784]
            }, {
                "tag": "split on",
                "name": "stereoSplitSwitch",
                "slot": 1,
                "start": 32784,
                "writes": [32768, 32784]
            }, {
                "tag": "split off",
                "name": "stereoSplitSwitch",
                "slot": 1,
                "start": 32768,
                "writes": [32784, 32768]
            }];
    }
    function test_lampSwitches(data) {
        const panel = openFlanger();
        const lever = findChild(panel, data.name);
        FxPanelRig.setSlot(data.slot, data.start);
        const check = value => {
            const on = value === 32784;
            compare(source(lever, "picture"), image(on ? "SwitchOn" : "SwitchOff"), "at " + value);
            compare(source(lever, "lamp"), image(on ? "LEDRedOn" : "LEDRedOff"), "at " + value);
        };
        check(data.start);
        FxPanelRig.clearWrites();
        for (const value of data.writes) {
            clickCentre(findChild(lever, "picture"));
            compare(slotValue(data.slot), value);
            check(value);
        }
        compare(FxPanelRig.writes().map(w => w.value), data.writes);
        const picture = findChild(lever, "picture");
        fuzzyCompare(picture.width, 0.6462 * lever.width, 1e-6);
        fuzzyCompare(findChild(lever, "lamp").x, 0.7538 * lever.width, 1e-6);
    }

    function test_emulationSelector() {
        const panel = openFlanger();
        FxPanelRig.setSlot(11, 32900);
        compare(litRows(panel, "emulationPosition", 3, ["Yellow", "Yellow", "Yellow"]), []);
        FxPanelRig.clearWrites();
        clickCentre(findChild(findChild(panel, "emulationPosition1"), "picture"));
        compare(FxPanelRig.writes(), [{
                    "slot": 11,
                    "value": 32800
                }]);
        compare(litRows(panel, "emulationPosition", 3, ["Yellow", "Yellow", "Yellow"]), [1]);
        clickCentre(findChild(findChild(panel, "emulationPosition2"), "picture"));
        compare(slotValue(11), 32816);
        // The three positions run a little past the region's right edge.
        const last = findChild(panel, "emulationPosition2");
        fuzzyCompare(last.x + last.width, 0.2760 * panel.width, 1e-6);
    }

    function test_rootAndTexts() {
        const panel = openFlanger();
        compare(panel.color, Qt.color("silver"));
        compare(panel.radius, 10);
        const name = findChild(panel, "progNameRegion");
        const title = findChild(panel, "title");
        compare(title.text, "FX-1");
        for (const text of [name, title]) {
            compare(text.color, Qt.color("white"));
            compare(text.elide, Text.ElideMiddle);
            compare(text.minimumPixelSize, theme.font.smallerThanNormalPixelSize);
        }
        fuzzyCompare(title.y, 0.7911 * panel.height, 1e-9);
        fuzzyCompare(name.y, 0.8870 * panel.height, 1e-9);
        const bank = findChild(panel, "lfoTypeSwitchBank");
        const lastRow = findChild(panel, "lfoRow4");
        fuzzyCompare(lastRow.y + lastRow.height, bank.height, 1e-6);
    }

    function test_regenerateReach() {
        const panel = openFlanger();
        const regenerate = findChild(panel, "regenerateControl");
        dragBy(regenerate, 1000, 0);
        compare(slotValue(5), 33088);
        dragBy(regenerate, -1000, 0);
        compare(slotValue(5), 32784);
    }

    function test_everyControlStaysInItsSlots() {
        const panel = openFlanger();
        FxPanelRig.clearWrites();
        for (const name of ["speedControl", "depthControl", "regenerateControl"])
            dragBy(findChild(panel, name), 80, -80);
        for (const name of ["lfoRow2", "stereoSplitSwitch", "stereoSpreadSwitch", "emulationPosition0", "lfoRow0"])
            clickCentre(findChild(findChild(panel, name), "picture"));
        dragBy(findChild(panel, "speedControlManual"), 80, -80);
        const writes = FxPanelRig.writes();
        verify(writes.length >= 9);
        for (const w of writes) {
            verify([0, 1, 2, 3, 4, 5, 11, 12].indexOf(w.slot) >= 0, "slot " + w.slot);
            verify(w.value >= panel.holder.fxParamMin(w.slot) && w.value <= panel.holder.fxParamMax(w.slot), "slot " + w.slot + " = " + w.value);
        }
    }

    // The program's slots as the panel reads them: [slot, min, max].
    function test_slotBounds() {
        const panel = openFlanger();
        for (const row of [[0, 32768, 32832], [1, 32768, 32784], [2, 32784, 33088], [3, 32784, 33088], [4, 32768, 33088], [5, 32784, 33088], [6, 0, 0], [10, 0, 0], [11, 32784, 33088], [12, 0, 256], [13, 0, 0]]) {
            compare(panel.holder.fxParamMin(row[0]), row[1], "min of slot " + row[0]);
            compare(panel.holder.fxParamMax(row[0]), row[2], "max of slot " + row[0]);
        }
    }
}
