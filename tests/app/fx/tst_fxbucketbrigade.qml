// The bucket-brigade panel on the real rack page: its tap-tempo section on this program's slots, the
// labels shown with their controls, the LCD read-outs and the three-position EQ-mode switches.
import QtQuick
import QtTest
import KXTest

FxRackHarness {
    name: "FxBucketBrigade"

    function openBbd() {
        verify(FxPanelRig.selectFxReturn(2));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 21);
        FxPanelRig.fillProgramSlots();
        const panel = frontPanel(page);
        verify(panel, "the bucket-brigade panel is loaded");
        compare(page.fxModel.source, "FxBucketBrigade");
        return panel;
    }
    function shownNames(panel, names) {
        return names.filter(name => shown(findChild(panel, name)));
    }

    function test_modes_data() {
        return [{
                "tag": "ms",
                "mode": 32768,
                "shown": ["labelLTAP", "labelRTAP", "labelMSLeft", "labelMSRight", "ltapControl", "rtapControl"]
            }, {
                "tag": "BPM",
                "mode": 32784,
                "shown": ["labelTAP", "labelBPM", "labelL", "labelR", "ctapControl", "lhTapBPMRegion", "rhTapBPMRegion"]
            }];
    }
    function test_modes(data) {
        const panel = openBbd();
        const all = ["labelLTAP", "labelRTAP", "labelMSLeft", "labelMSRight", "ltapControl", "rtapControl", "labelTAP", "labelBPM", "labelL", "labelR", "ctapControl", "lhTapBPMRegion", "rhTapBPMRegion"];
        FxPanelRig.setSlot(0, 500);
        FxPanelRig.setSlot(13, data.mode);
        compare(shownNames(panel, all), data.shown);
        if (data.mode === 32768) {
            compare(findChild(panel, "ltapControl").text, "500");
            compare(findChild(panel, "ltapControl").textColor, Qt.color("red"));
        } else {
            compare(findChild(panel, "ctapControl").text, "120");
        }
        compare(findChild(findChild(panel, "bpmMsToggleSwitch"), "picture").source, data.mode === 32768 ? "qrc:/VODaz/FX/FXBucketBrigade_SmlToggleDown" : "qrc:/VODaz/FX/FXBucketBrigade_SmlToggleUp");
    }

    function test_linkedRightSide() {
        const panel = openBbd();
        FxPanelRig.setSlot(0, 800);
        FxPanelRig.setSlot(1, 1200);
        FxPanelRig.setSlot(4, 32784);
        const right = findChild(panel, "rtapControl");
        compare(right.text, "800");
        compare(right.driver, panel.holder.fxParamDriverList.get(0));
        compare(right.tapTimer, panel.leftTapTimer);
        compare(findChild(panel, "rhTapBPMRegion").driver, panel.holder.leftBpmDriver);
        FxPanelRig.setSlot(16, 32784);
        compare(right.tapTimer, panel.globalTapTimer);
        compare(findChild(panel, "ltapControl").tapTimer, panel.globalTapTimer);
    }

    function test_eqModeSwitch() {
        const panel = openBbd();
        const left = findChild(panel, "leftSwitch");
        FxPanelRig.setSlot(11, 32768);
        FxPanelRig.setSlot(12, 32768);
        FxPanelRig.clearWrites();
        for (const expected of [32784, 32800, 32768]) {
            clickCentre(left);
            compare(slotValue(11), expected);
        }
        verify(FxPanelRig.writes().every(w => w.slot === 11), "the right switch is untouched");
        FxPanelRig.setSlot(11, 32790);
        compare(left.selectedIndex, 0, "an unknown value shows the Down picture");
        clickCentre(left);
        compare(slotValue(11), 32768);
    }

    function test_distortionButton() {
        const panel = openBbd();
        const dist = findChild(panel, "distToggleSwitch");
        for (const value of [32768, 32784, 32790]) {
            FxPanelRig.setSlot(10, value);
            compare(findChild(dist, "picture").source, value === 32768 ? "qrc:/VODaz/FX/FXBucketBrigade_BtnOff" : "qrc:/VODaz/FX/FXBucketBrigade_BtnOn");
        }
        clickCentre(dist);
        compare(slotValue(10), 32768);
    }

    function test_everyControlStaysInItsSlots() {
        const panel = openBbd();
        FxPanelRig.setSlot(0, 1000);
        const used = [0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16];
        const names = ["locutRegion", "hicutRegion", "delayWidthRegion", "loDampRegion", "hiDampRegion", "levelRegion", "ltapControl", "rtapControl", "linkToggleSwitch", "distToggleSwitch", "leftSwitch", "rightSwitch", "localGlobalToggleSwitch", "bpmMsToggleSwitch", "ctapControl", "lhTapBPMRegion", "rhTapBPMRegion"];
        FxPanelRig.clearWrites();
        for (const name of names) {
            const item = findChild(panel, name);
            verify(item, name);
            if (!shown(item))
                FxPanelRig.setSlot(13, slotValue(13) === 32768 ? 32784 : 32768);
            verify(shown(item), name);
            mousePress(item, item.width / 2, item.height / 2);
            for (let d = 8; d <= 40; d += 8)
                mouseMove(item, item.width / 2 + d, item.height / 2 - d);
            mouseRelease(item, item.width / 2 + 40, item.height / 2 - 40);
        }
        const writes = FxPanelRig.writes();
        verify(writes.length > 0);
        for (const w of writes) {
            verify(used.indexOf(w.slot) >= 0, "slot " + w.slot);
            verify(w.value >= panel.holder.fxParamMin(w.slot) && w.value <= panel.holder.fxParamMax(w.slot), "slot " + w.slot + " = " + w.value);
        }
    }

    // The program's slots as the panel reads them: [slot, min, max].
    function test_slotBounds() {
        const panel = openBbd();
        for (const row of [[0, 5, 2700], [1, 5, 2700], [2, 32784, 33200], [3, 32784, 33088], [4, 32768, 32784], [5, 10699, 50530], [6, 30615, 56622], [7, 36707, 56622], [8, 10699, 50530], [10, 32768, 32784], [11, 32768, 32800], [12, 32768, 32800], [13, 32768, 32784], [14, 32768, 32992], [15, 32768, 32992], [16, 32768, 32784], [17, 32768, 32784]]) {
            compare(panel.holder.fxParamMin(row[0]), row[1], "min of slot " + row[0]);
            compare(panel.holder.fxParamMax(row[0]), row[2], "max of slot " + row[0]);
        }
    }
}
