// The chorus panel on the real rack page: the two lever switches on parameters wider than two positions,
// the knobs' reach over their slots, the coloured root and its texts, and the slots it never touches.
import QtQuick
import QtTest
import KXTest

FxRackHarness {
    name: "FxChorus"

    function openChorus() {
        verify(FxPanelRig.selectFxReturn(2));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 7);
        FxPanelRig.fillProgramSlots();
        const panel = frontPanel(page);
        verify(panel, "the chorus panel is loaded");
        compare(page.fxModel.source, "FxChorus");
        return panel;
    }
    function picture(item) {
        return findChild(item, "picture").source.toString();
    }

    // A value beyond the switch's two positions reads "on"; clicks write only the two switch values.
    function test_wideLevers_data() {
        return [{
                "tag": "WIDE at 33000",
                "name": "wideSwitch",
                "slot": 4,
                "start": 33000,
                "off": "qrc:/VODaz/FX/FXChorus_VSwitchUp",
                "on": "qrc:/VODaz/FX/FXChorus_VSwitchDown"
            }, {
                "tag": "WIDE at 32785",
                "name": "wideSwitch",
                "slot": 4,
                "start": 32785,
                "off": "qrc:/VODaz/FX/FXChorus_VSwitchUp",
                "on": "qrc:/VODaz/FX/FXChorus_VSwitchDown"
            }, {
                "tag": "LFO wave at 32816",
                "name": "lfoShapeSwitch",
                "slot": 0,
                "start": 32816,
                "off": "qrc:/VODaz/FX/FXChorus_HSwitchLeft",
                "on": "qrc:/VODaz/FX/FXChorus_HSwitchRight"
            }, {
                "tag": "LFO wave at 32832",
                "name": "lfoShapeSwitch",
                "slot": 0,
                "start": 32832,
                "off": "qrc:/VODaz/FX/FXChorus_HSwitchLeft",
                "on": "qrc:/VODaz/FX/FXChorus_HSwitchRight"
            }];
    }
    function test_wideLevers(data) {
        const panel = openChorus();
        const lever = findChild(panel, data.name);
        FxPanelRig.setSlot(data.slot, data.start);
        compare(slotValue(data.slot), data.start);
        compare(picture(lever), data.on);
        FxPanelRig.clearWrites();
        clickCentre(lever);
        compare(slotValue(data.slot), 32768);
        compare(picture(lever), data.off);
        clickCentre(lever);
        compare(slotValue(data.slot), 32784);
        compare(picture(lever), data.on);
        compare(FxPanelRig.writes(), [{
                    "slot": data.slot,
                    "value": 32768
                }, {
                    "slot": data.slot,
                    "value": 32784
                }]);
    }

    function test_knobReach() {
        const panel = openChorus();
        // Half travel of RATE is not on the grid of 16: the translator keeps the integer part.
        findChild(panel, "rateRegion").driver.floatValue = 0.5;
        compare(slotValue(2), 32936);
        const panDepth = findChild(panel, "panDepthRegion");
        dragBy(panDepth, 1000, 0);
        compare(slotValue(9), 37888);
        dragBy(panDepth, -1000, 0);
        compare(slotValue(9), 32768);
        const panSpeed = findChild(panel, "panSpeedRegion");
        dragBy(panSpeed, 0, -1000);
        compare(slotValue(8), 33088);
    }

    function test_rootAndTexts() {
        const panel = openChorus();
        compare(panel.color, Qt.color("#88D3D6"));
        compare(panel.radius, 10);
        const name = findChild(panel, "progNameRegion");
        const title = findChild(panel, "title");
        compare(title.text, "FX-2");
        for (const text of [name, title]) {
            compare(text.color, Qt.color("black"));
            compare(text.elide, Text.ElideNone);
            compare(text.x, name.x);
            compare(text.width, name.width);
            compare(text.height, name.height);
            compare(text.font.pixelSize, theme.font.largePixelSize);
        }
        compare(name.fontSizeMode, Text.Fit);
        compare(name.minimumPixelSize, theme.font.smallPixelSize);
        compare(title.fontSizeMode, Text.FixedSize);
        fuzzyCompare(title.y, 0.2414 * panel.height, 1e-9);
        fuzzyCompare(name.y, 0.4144 * panel.height, 1e-9);
        const rate = findChild(panel, "rateRegion");
        fuzzyCompare(rate.x, 0.4540 * panel.width, 1e-9);
        compare(rate.height, rate.width);
        const lever = findChild(findChild(panel, "mvoiceSwitch"), "picture");
        fuzzyCompare(lever.width, 0.0316 * panel.width, 1e-6);
        fuzzyCompare(lever.height, 0.1918 * panel.height, 1e-6);
    }

    function test_everyControlStaysInItsSlots() {
        const panel = openChorus();
        FxPanelRig.clearWrites();
        for (const name of ["lfoSplitSwitch", "wideSwitch", "mvoiceSwitch", "rateRegion", "depthRegion", "lfoShapeSwitch", "panSpeedRegion", "panDepthRegion"]) {
            dragBy(findChild(panel, name), 80, -80);
            clickCentre(findChild(panel, name));
        }
        const writes = FxPanelRig.writes();
        verify(writes.length >= 8);
        for (const w of writes) {
            verify([0, 1, 2, 3, 4, 5, 8, 9].indexOf(w.slot) >= 0, "slot " + w.slot);
            verify(w.value >= panel.holder.fxParamMin(w.slot) && w.value <= panel.holder.fxParamMax(w.slot), "slot " + w.slot + " = " + w.value);
        }
    }

    // The program's slots as the panel reads them: [slot, min, max].
    function test_slotBounds() {
        const panel = openChorus();
        for (const row of [[0, 32768, 32832], [1, 32768, 32784], [2, 32784, 33088], [3, 32784, 33088], [4, 32768, 33088], [5, 32768, 32784], [6, 0, 0], [7, 0, 0], [8, 32784, 33088], [9, 32768, 37888], [10, 0, 0], [11, 32784, 33088]]) {
            compare(panel.holder.fxParamMin(row[0]), row[1], "min of slot " + row[0]);
            compare(panel.holder.fxParamMax(row[0]), row[2], "max of slot " + row[0]);
        }
    }
}
