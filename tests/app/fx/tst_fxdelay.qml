// The stereo tap delay's panel on the real rack page: tempo read-out and note limit, the note strips'
// drag, the tap regions' timers and the copies made while locked to the global tempo.
import QtQuick
import QtTest
import ConnectionInterfaceSingleton
import KXTest

FxRackHarness {
    name: "FxDelay"

    readonly property int off: 32768
    readonly property int on: 32784

    function openDelay() {
        verify(FxPanelRig.selectFxReturn(3));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 22);
        FxPanelRig.fillProgramSlots();
        const panel = frontPanel(page);
        verify(panel, "the delay panel is loaded");
        compare(page.fxModel.source, "FxDelay");
        return panel;
    }
    function offset(note) {
        return ConnectionInterface.unitsHelper.fxToOffset(note);
    }
    function slotWrites(slot) {
        return FxPanelRig.writes().filter(w => w.slot === slot).map(w => w.value);
    }
    function dragRight(item, pixels) {
        mousePress(item, item.width / 2, item.height / 2);
        for (let dx = 12; dx <= pixels; dx += 12)
            mouseMove(item, item.width / 2 + dx, item.height / 2);
        mouseRelease(item, item.width / 2 + pixels, item.height / 2);
    }

    function test_layoutAndTexts() {
        const panel = openDelay();
        compare(findChild(panel, "title").text, "FX-3");
        compare(findChild(panel, "progNameRegion").text, panel.holder.presetNameDriver.text);
        const knob = findChild(panel, "ifLeftRotaryRegion");
        compare(knob.x, 0.0675 * panel.width);
        compare(knob.height, 0.1541 * panel.height);
        compare(knob.width, knob.height);
        compare(knob.driver.min, 10699);
        compare(knob.driver.max, 50530);
        compare(knob.driver.paramIndex, 5);
        FxPanelRig.setSlot(0, 350);
        compare(findChild(panel, "ltapControl").text, "350 ms");
        verify(shown(findChild(panel, "ltapControl")));
        verify(!shown(findChild(panel, "ctapControl")));
        verify(!shown(findChild(panel, "lhTapBPMRegion")));
    }

    function test_tempoAndLimit_data() {
        return [{
                "tag": "2000 ms",
                "delay": 2000,
                "bpm": "30",
                "limit": "1/2 T"
            }, {
                "tag": "2001 ms",
                "delay": 2001,
                "bpm": "29",
                "limit": "1/4"
            }, {
                "tag": "2700 ms",
                "delay": 2700,
                "bpm": "22",
                "limit": "1/4"
            }, {
                "tag": "500 ms",
                "delay": 500,
                "bpm": "120",
                "limit": "1"
            }, {
                "tag": "5 ms",
                "delay": 5,
                "bpm": "12000",
                "limit": "1 ."
            }];
    }
    function test_tempoAndLimit(data) {
        const panel = openDelay();
        FxPanelRig.setSlot(13, on);
        FxPanelRig.setSlot(0, data.delay);
        const centre = findChild(panel, "ctapControl");
        verify(shown(centre));
        compare(centre.text, data.bpm);
        for (const name of ["lhTapBPMRegion", "rhTapBPMRegion"]) {
            const strip = findChild(panel, name);
            verify(shown(strip));
            compare(panel.bpmListModel.get(strip.minIndex).buttonText, data.limit, name);
        }
    }

    function test_stripDrag_data() {
        return [{
                "tag": "35 px down",
                "dy": 35,
                "note": "1/4"
            }, {
                "tag": "1 px up",
                "dy": -1,
                "note": "1/16 ."
            }, {
                "tag": "35 px up",
                "dy": -35,
                "note": "1/16 T"
            }];
    }
    function test_stripDrag(data) {
        const panel = openDelay();
        FxPanelRig.setSlot(13, on);
        FxPanelRig.setSlot(0, 500);
        FxPanelRig.setSlot(11, offset(4)); // "1/8"
        const strip = findChild(panel, "lhTapBPMRegion");
        compare(panel.bpmListModel.get(strip.currentType).buttonText, "1/8");
        FxPanelRig.clearWrites();
        mousePress(strip, strip.width / 2, strip.height / 2);
        mouseMove(strip, strip.width / 2, strip.height / 2 + data.dy);
        verify(findChild(strip, "noteHighlight").visible, "the highlight lies over the pressed strip");
        mouseRelease(strip, strip.width / 2, strip.height / 2 + data.dy);
        compare(panel.bpmListModel.get(strip.currentType).buttonText, data.note);
        compare(panel.holder.leftBpmDriver.value, offset(14 - strip.currentType));
        const writes = FxPanelRig.writes();
        verify(writes.every(w => w.slot === 11), JSON.stringify(writes));
    }

    function test_storedNoteLongerThanLimit() {
        const panel = openDelay();
        FxPanelRig.setSlot(13, on);
        FxPanelRig.setSlot(0, 2700); // the limit is "1/4", list index 7
        FxPanelRig.setSlot(12, offset(12)); // "1/2 .", list index 2
        const strip = findChild(panel, "rhTapBPMRegion");
        compare(strip.currentType, 2);
        compare(findChild(strip, "notePicture").source, "qrc:/VODaz/FX/FXDelay_Frac8_End");
        compare(slotValue(12), offset(12), "nothing is written unasked");
        FxPanelRig.clearWrites();
        mousePress(strip, strip.width / 2, strip.height / 2);
        mouseMove(strip, strip.width / 2, strip.height / 2 + 1);
        mouseRelease(strip, strip.width / 2, strip.height / 2 + 1);
        compare(panel.holder.rightBpmDriver.value, offset(7));
        compare(strip.currentType, 7);
    }

    function test_badNoteAndNullDriver() {
        const panel = openDelay();
        FxPanelRig.setSlot(13, on);
        FxPanelRig.setSlot(0, 500);
        const strip = findChild(panel, "lhTapBPMRegion");
        FxPanelRig.setSlot(11, offset(40));
        compare(strip.currentType, 0, "a note beyond the table is held to its first row");
        FxPanelRig.setSlot(11, 0);
        compare(strip.currentType, 14, "a note below the table is held to its last row");
        strip.driver = null;
        compare(strip.currentType, 0);
        FxPanelRig.clearWrites();
        mousePress(strip, strip.width / 2, strip.height / 2);
        mouseMove(strip, strip.width / 2, strip.height / 2 - 30);
        mouseRelease(strip, strip.width / 2, strip.height / 2 - 30);
        compare(FxPanelRig.writes().length, 0, "a strip without a driver writes nothing");
    }

    function test_lockedDragCopies_data() {
        return [{
                "tag": "unlinked",
                "link": 32768,
                "copy": 1
            }, {
                "tag": "linked",
                "link": 32784,
                "copy": 0
            }];
    }
    function test_lockedDragCopies(data) {
        const panel = openDelay();
        FxPanelRig.setSlot(0, 1000);
        FxPanelRig.setSlot(1, 1000);
        FxPanelRig.setSlot(9, data.link);
        FxPanelRig.setSlot(10, on);
        FxPanelRig.clearWrites();
        const global = panel.globalTapTimer.driver;
        verify(global, "the global tap tempo has a driver");
        dragRight(findChild(panel, "ltapControl"), 60);
        const dragged = slotValue(0);
        verify(dragged > 1000, "the drag lengthened the delay");
        const writes = FxPanelRig.writes();
        verify(writes.every(w => w.slot === 0 || w.slot === data.copy), JSON.stringify(writes));
        compare(slotValue(data.copy), dragged);
        compare(global.value, dragged);
        // Unlocked, nothing is copied.
        FxPanelRig.setSlot(10, off);
        FxPanelRig.setSlot(1, 1000);
        FxPanelRig.clearWrites();
        dragRight(findChild(panel, "ltapControl"), 60);
        if (data.copy === 1)
            compare(slotWrites(1), []);
    }

    // Which timer a click on a region taps, seen by its effect: a second tap some milliseconds after the
    // first sets that timer's slot (left 0, right 1) or the global tempo.
    function test_tapWiring_data() {
        return [{
                "tag": "unlocked, unlinked",
                "link": 32768,
                "lock": 32768,
                "timers": ["left", "left", "right"]
            }, {
                "tag": "linked",
                "link": 32784,
                "lock": 32768,
                "timers": ["left", "left", "left"]
            }, {
                "tag": "locked",
                "link": 32768,
                "lock": 32784,
                "timers": ["global", "global", "global"]
            }];
    }
    function test_tapWiring(data) {
        const panel = openDelay();
        const regions = ["ltapControl", "ctapControl", "rtapControl"];
        const timers = {
            "left": panel.leftTapTimer,
            "right": panel.rightTapTimer,
            "global": panel.globalTapTimer
        };
        for (let i = 0; i < 3; ++i) {
            FxPanelRig.setSlot(9, data.link);
            FxPanelRig.setSlot(10, data.lock);
            FxPanelRig.setSlot(13, regions[i] === "ctapControl" ? on : off);
            for (const name in timers)
                timers[name].driver.value = 2600;
            const region = findChild(panel, regions[i]);
            verify(shown(region), regions[i]);
            const changed = () => Object.keys(timers).filter(name => timers[name].driver.value !== 2600);
            clickCentre(region);
            tryVerify(() => {
                    clickCentre(region);
                    return changed().length > 0;
                }, 3000, regions[i] + " taps a timer");
            compare(changed(), [data.timers[i]], regions[i]);
        }
    }

    function test_lampsFollowTheHolder() {
        const panel = openDelay();
        const left = findChild(panel, "leftTapTempoLed");
        compare(left.source, panel.holder.leftTapTempoLedOn ? "qrc:/VODaz/FX/FXDelay_LED_On" : "qrc:/VODaz/FX/FXDelay_LED_Off");
    }

    // Dragging every control writes no slot outside the program's table of the panel.
    function test_everyControlStaysInItsSlots() {
        const panel = openDelay();
        FxPanelRig.setSlot(0, 1000);
        const used = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13];
        const names = ["ifLeftRotaryRegion", "ifRightRotaryRegion", "ffFrequencyRegion", "ffSlopeRegion", "ffFeedbackRegion", "ffWidthRegion", "ltapControl", "rtapControl", "linkToggleSwitch", "localGlobalToggleSwitch", "scatterToggleSwitch", "bpmMsToggleSwitch", "ctapControl", "lhTapBPMRegion", "rhTapBPMRegion"];
        FxPanelRig.clearWrites();
        for (const name of names) {
            const item = findChild(panel, name);
            verify(item, name);
            if (!shown(item))
                FxPanelRig.setSlot(13, slotValue(13) === off ? on : off);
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
        const panel = openDelay();
        for (const row of [[0, 5, 2700], [1, 5, 2700], [2, 32768, 32784], [3, 32784, 33088], [4, 32784, 33088], [5, 10699, 50530], [6, 30615, 56622], [7, 36707, 56622], [8, 32784, 32928], [9, 32768, 32784], [10, 32768, 32784], [11, 32768, 32992], [12, 32768, 32992], [13, 32768, 32784], [14, 32768, 32784]]) {
            compare(panel.holder.fxParamMin(row[0]), row[1], "min of slot " + row[0]);
            compare(panel.holder.fxParamMax(row[0]), row[2], "max of slot " + row[0]);
        }
    }
}
