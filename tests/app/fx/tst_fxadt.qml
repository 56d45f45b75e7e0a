// The doubler's panel on the real rack page: the wide switch over its 21 positions, the pan depth's
// reach, the switches' proportions and the title of the unit.
import QtQuick
import QtTest
import KXTest

FxRackHarness {
    name: "FxADT"

    function openAdt(properties) {
        verify(FxPanelRig.selectFxReturn(4));
        const page = makePage(properties);
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 8);
        FxPanelRig.fillProgramSlots();
        const panel = frontPanel(page);
        verify(panel, "the ADT panel is loaded");
        compare(page.fxModel.source, "FxADT");
        return panel;
    }

    function test_wideSwitch() {
        const panel = openAdt();
        const wide = findChild(panel, "wideSwitch");
        FxPanelRig.setSlot(4, 33088);
        compare(findChild(wide, "picture").source, "qrc:/VODaz/FX/FXADT_HSwitchRight");
        FxPanelRig.clearWrites();
        clickCentre(wide);
        compare(slotValue(4), 32768);
        compare(findChild(wide, "picture").source, "qrc:/VODaz/FX/FXADT_HSwitchLeft");
        clickCentre(wide);
        compare(slotValue(4), 32784);
        compare(FxPanelRig.writes().map(w => w.value), [32768, 32784]);
        // A release outside the enlarged area writes nothing.
        mousePress(wide, wide.width / 2, wide.height / 2);
        mouseMove(wide, wide.width * 3, wide.height / 2);
        mouseRelease(wide, wide.width * 3, wide.height / 2);
        compare(slotValue(4), 32784);
    }

    function test_depthReach() {
        const panel = openAdt();
        const depth = findChild(panel, "depthRegion");
        compare(depth.driver.max, 37888);
        for (const d of [600, -600]) {
            mousePress(depth, depth.width / 2, depth.height / 2);
            for (let step = 1; step <= 30; ++step)
                mouseMove(depth, depth.width / 2 + step * d / 30, depth.height / 2);
            mouseRelease(depth, depth.width / 2 + d, depth.height / 2);
            compare(slotValue(8), d > 0 ? 37888 : 32768);
        }
    }

    function test_switchProportionsAndTitle_data() {
        return [{
                "tag": "wide page",
                "width": 1800,
                "height": 700
            }, {
                "tag": "narrow page",
                "width": 900,
                "height": 500
            }];
    }
    function test_switchProportionsAndTitle(data) {
        const panel = openAdt({
                "width": data.width,
                "height": data.height
            });
        const picture = findChild(findChild(panel, "trackSwitch"), "picture");
        compare(Math.round(picture.width / picture.height * 100) / 100, 2.54);
        compare(findChild(panel, "title").text, "FX-4");
        const knob = findChild(panel, "speedRegion");
        compare(knob.x, 0.7572 * panel.width);
        compare(knob.width, 0.0805 * panel.width);
        compare(knob.height, knob.width);
    }

    function test_everyControlStaysInItsSlots() {
        const panel = openAdt();
        FxPanelRig.clearWrites();
        for (const name of ["delaySepRegion", "thicknessRegion", "speedRegion", "depthRegion", "wideSwitch", "trackSwitch"]) {
            const item = findChild(panel, name);
            verify(item, name);
            mousePress(item, item.width / 2, item.height / 2);
            for (let d = 10; d <= 80; d += 10)
                mouseMove(item, item.width / 2 + d, item.height / 2 - d);
            mouseRelease(item, item.width / 2 + 80, item.height / 2 - 80);
        }
        const writes = FxPanelRig.writes();
        verify(writes.length >= 6);
        for (const w of writes) {
            verify([3, 4, 5, 6, 7, 8].indexOf(w.slot) >= 0, "slot " + w.slot);
            verify(w.value >= panel.holder.fxParamMin(w.slot) && w.value <= panel.holder.fxParamMax(w.slot), "slot " + w.slot + " = " + w.value);
        }
    }

    // The program's slots as the panel reads them: [slot, min, max].
    function test_slotBounds() {
        const panel = openAdt();
        for (const row of [[0, 0, 0], [1, 0, 0], [2, 32784, 33088], [3, 32784, 33088], [4, 32768, 33088], [5, 32784, 33088], [6, 32768, 32784], [7, 32784, 33088], [8, 32768, 37888], [9, 0, 0], [10, 0, 0]]) {
            compare(panel.holder.fxParamMin(row[0]), row[1], "min of slot " + row[0]);
            compare(panel.holder.fxParamMax(row[0]), row[2], "max of slot " + row[0]);
        }
    }
}
