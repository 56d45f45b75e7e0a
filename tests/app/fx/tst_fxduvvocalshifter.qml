// The vocal shifter's panel on DUV returns: value texts, held rotaries, precision, the semitone grid, and
// the link between the two sides in all four of its states, also while the selection moves between
// units that run the same or another program.
import QtQuick
import QtTest
import KXTest

FxGestureHarness {
    id: testCase
    name: "FxDUVVocalShifter"

    // Left side, right side, link, width, precision, bypass: every value apart from every other.
    readonly property var base: ({
            "0": 34368,
            "1": 33568,
            "2": 28768,
            "3": 31968,
            "6": 32768,
            "7": 32800,
            "8": 20,
            "9": 30000,
            "10": 50,
            "11": 25000,
            "12": 32768,
            "13": 32768
        })

    // The unit of DUV return n, with every slot of the base on it and the edits given.
    function unitOf(number) {
        verify(FxPanelRig.selectDuvReturn(number));
        return FxPanelRig.selectedUnit();
    }
    function slotsFor(unit, edits) {
        const values = Object.assign({}, base, edits || {});
        return Object.keys(values).map(slot => [unit, Number(slot), values[slot]]);
    }
    function openPanel(edits) {
        const unit = unitOf(1);
        FxPanelRig.recall({
                "programs": [[unit, 36]],
                "slots": slotsFor(unit, edits)
            });
        verify(FxPanelRig.selectDuvReturn(1));
        const page = makePage();
        const panel = frontPanel(page);
        verify(panel, "the shifter is loaded");
        compare(panel.objectName, "duvVocalShifter");
        laidOut(panel);
        FxPanelRig.clearWrites();
        return panel;
    }
    function part(panel, name) {
        const item = findChild(panel, name);
        verify(item, name);
        return item;
    }
    function text(panel, disc) {
        return part(panel, disc + "Text").text;
    }
    function slots(list) {
        return list.map(slot => slotValue(slot));
    }
    // The FX parameter frames sent since the last clearSent() (start, destination twice, parameter, unit,
    // slot, value low and high byte), as "unit/slot=value".
    function sentParams() {
        TestConsole.runTicks();
        return FxPanelRig.sent().map(frame => frame.split(" ").map(hex => parseInt(hex, 16))).filter(bytes => bytes.length >= 8 && bytes[1] === testCase.fxDest && bytes[3] === testCase.fxParamValue).map(bytes => bytes[4] + "/" + bytes[5] + "=" + (bytes[6] + 256 * bytes[7]));
    }
    property int fxDest: -1
    property int fxParamValue: -1

    // Learns the frame bytes of an FX parameter message from one write of slot 13.
    function learnFrame(panel) {
        FxPanelRig.clearSent();
        const driver = driverHolder.fxParamDriverList.get(13);
        driver.value = 32784;
        TestConsole.runTicks();
        const frames = FxPanelRig.sent().map(frame => frame.split(" ").map(hex => parseInt(hex, 16)));
        const frame = frames.find(bytes => bytes.length >= 8 && bytes[5] === 13 && bytes[6] + 256 * bytes[7] === 32784);
        verify(frame, JSON.stringify(frames));
        fxDest = frame[1];
        fxParamValue = frame[3];
        driver.value = 32768;
        TestConsole.runTicks();
        FxPanelRig.clearSent();
        FxPanelRig.clearWrites();
    }

    function test_valueTexts_data() {
        return [{
                "tag": "semitone -12",
                "slot": 0,
                "raw": 13568,
                "disc": "leftSemitoneInner",
                "text": "-12.00"
            }, {
                "tag": "semitone -0.05",
                "slot": 2,
                "raw": 32688,
                "disc": "rightSemitoneInner",
                "text": "-0.05"
            }, {
                "tag": "formant 0",
                "slot": 1,
                "raw": 32768,
                "disc": "leftFormantInner",
                "text": "0.00"
            }, {
                "tag": "formant 12",
                "slot": 3,
                "raw": 51968,
                "disc": "rightFormantInner",
                "text": "12.00"
            }, {
                "tag": "delay 0",
                "slot": 8,
                "raw": 0,
                "disc": "leftDelayInner",
                "text": "0"
            }, {
                "tag": "delay 80",
                "slot": 10,
                "raw": 80,
                "disc": "rightDelayInner",
                "text": "80"
            }, {
                "tag": "delay beyond the range",
                "slot": 8,
                "raw": 95,
                "disc": "leftDelayInner",
                "text": "95"
            }, {
                "tag": "gain -40",
                "slot": 9,
                "raw": 22528,
                "disc": "leftGainInner",
                "text": "-40.0"
            }, {
                "tag": "gain -0.1",
                "slot": 11,
                "raw": 32767,
                "disc": "rightGainInner",
                "text": "-0.1"
            }, {
                "tag": "gain 0",
                "slot": 9,
                "raw": 32768,
                "disc": "leftGainInner",
                "text": "0.0"
            }, {
                "tag": "gain raw 0",
                "slot": 11,
                "raw": 0,
                "disc": "rightGainInner",
                "text": "-Inf"
            }];
    }
    // A value from the console shows as it is and is never written back.
    function test_valueTexts(data) {
        const panel = openPanel();
        FxPanelRig.setSlot(data.slot, data.raw);
        compare(text(panel, data.disc), data.text);
        const caption = findChild(panel, data.disc + "Caption");
        if (data.slot >= 8)
            compare(caption.text, data.slot === 8 || data.slot === 10 ? "ms" : "dB");
        compare(FxPanelRig.writes().filter(w => w.slot !== data.slot).length, 0, JSON.stringify(FxPanelRig.writes()));
        compare(slotValue(data.slot), data.raw);
    }

    // A held rotary lights its disc and turns its pointer orange; the width rotary shows its ring.
    function test_heldLooks() {
        const panel = openPanel();
        const rotary = part(panel, "leftSemitone");
        const disc = part(panel, "leftSemitoneInner");
        laidOut(rotary);
        verify(Qt.colorEqual(disc.color, "#000"));
        verify(Qt.colorEqual(part(panel, "leftSemitoneInnerText").color, "#E94A04"));
        mousePress(rotary, rotary.width / 2, rotary.height / 2);
        verify(rotary.active);
        verify(Qt.colorEqual(disc.color, "#F29222"));
        verify(Qt.colorEqual(part(panel, "leftSemitoneInnerText").color, "#000"));
        compare(rotary.dialImageUrl, "qrc:/VODaz/FX/FxDUV_Large_Pointer_Selected");
        mouseRelease(rotary, rotary.width / 2, rotary.height / 2);
        verify(Qt.colorEqual(disc.color, "#000"));
        compare(rotary.dialImageUrl, "qrc:/VODaz/FX/FxDUV_Large_Pointer");
        const gainText = part(panel, "rightGainInnerCaption");
        verify(Qt.colorEqual(gainText.color, "#61B166"));
        const width = part(panel, "widthRotary");
        laidOut(width);
        fuzzyCompare(width.height, width.width, 1e-6);
        compare(width.baseImageHighlightUrl, "qrc:/VODaz/FX/FxDUV_Width_Rotary_Selected");
        mousePress(width, width.width / 2, width.height / 2);
        verify(width.active);
        mouseRelease(width, width.width / 2, width.height / 2);
        compare(JSON.stringify(FxPanelRig.writes()), "[]", "a press without a move writes nothing");
    }

    // Precision off: only whole semitones, every one of them over a full sweep, and nothing between.
    function test_semitoneSweep() {
        const panel = openPanel({
                "0": 13568
            });
        const rotary = part(panel, "leftSemitone");
        compare(rotary.step, 24);
        compare(rotary.dampingFactor, 4);
        laidOut(rotary);
        dragBy(rotary, Math.ceil(rotary.width * 4) + 40, 0);
        const values = [...new Set(FxPanelRig.writes().filter(w => w.slot === 0).map(w => w.value))].sort((a, b) => a - b);
        const expected = [];
        for (let k = 1; k <= 24; ++k)
            expected.push(13568 + 1600 * k);
        compare(JSON.stringify(values), JSON.stringify(expected));
        compare(text(panel, "leftSemitoneInner"), "12.00");
        compare(JSON.stringify(writtenSlots()), "[0]");
    }

    // Precision from the console changes damping and steps at once; a drag then needs 16 times the travel
    // and lands between semitones. The button writes the switch and sets the precision itself.
    function test_precision() {
        const panel = openPanel({
                "0": 32768
            });
        const rotary = part(panel, "leftSemitone");
        laidOut(rotary);
        const travel = Math.round(rotary.width / 2);
        dragBy(rotary, travel, 0);
        // Half a width is an eighth of the sweep: three semitones.
        compare(slotValue(0) - 32768, 4800);
        consoleSets(0, 32768);
        consoleSets(12, 32784);
        compare(panel.precisionFactor, 64);
        compare(rotary.dampingFactor, 64);
        compare(rotary.step, 1);
        compare(part(panel, "leftDelay").dampingFactor, 64);
        compare(part(panel, "widthRotary").dampingFactor, 4);
        verify(part(panel, "precisionButtonOn").visible);
        dragBy(rotary, travel, 0);
        // Sixteen times less: 4800 / 16 = 300, between semitones.
        const fine = slotValue(0) - 32768;
        verify(Math.abs(fine - 300) <= 16, fine);
        clickCentre(part(panel, "precisionButton"));
        compare(slotValue(12), 32768);
        compare(panel.precisionFactor, 4);
        compare(rotary.step, 24);
        clickCentre(part(panel, "bypassButton"));
        compare(slotValue(13), 32784);
        verify(part(panel, "bypassButtonOn").visible);
        clickCentre(part(panel, "bypassButton"));
        compare(slotValue(13), 32768);
    }

    // Unlinked -> Linked -> Unlinked from the panel: the right side is kept and given back.
    function test_linkClicks() {
        const panel = openPanel();
        const link = part(panel, "linkButton");
        clickCentre(link);
        const writes = FxPanelRig.writes();
        compare(writes[0].slot, 6, JSON.stringify(writes));
        compare(writes[0].value, 32784);
        compare(writes.slice(1).map(w => w.slot).join(","), "3,2,10,11");
        compare(JSON.stringify(slots([2, 3, 10, 11])), JSON.stringify(slots([0, 1, 8, 9])));
        compare(JSON.stringify(slots([0, 1, 8, 9, 7, 12, 13])), JSON.stringify([34368, 33568, 20, 30000, 32800, 32768, 32768]));
        verify(part(panel, "linkButtonOn").visible);
        verify(panel.storedCurrentRValues);
        FxPanelRig.clearWrites();
        clickCentre(link);
        compare(FxPanelRig.writes()[0].slot, 6);
        compare(slotValue(6), 32768);
        compare(JSON.stringify(slots([2, 3, 10, 11])), JSON.stringify([28768, 31968, 50, 25000]), "the right side is back");
        compare(JSON.stringify(slots([0, 1, 8, 9])), JSON.stringify([34368, 33568, 20, 30000]), "the left side kept");
        verify(!panel.storedCurrentRValues);
        verify(!part(panel, "linkButtonOn").visible);
    }

    // Linked, a drag on one side moves the other to the same raw value once; the sent frames agree.
    function test_linkedDrag() {
        const panel = openPanel();
        learnFrame(panel);
        clickCentre(part(panel, "linkButton"));
        TestConsole.runTicks();
        FxPanelRig.clearSent();
        FxPanelRig.clearWrites();
        const rotary = part(panel, "leftSemitone");
        laidOut(rotary);
        // From +1 (13 of 24 steps) by six steps: a quarter of the sweep, one rotary width.
        dragBy(rotary, Math.round(rotary.width), 0);
        compare(slotValue(0), 43968);
        compare(slotValue(2), 43968);
        compare(text(panel, "leftSemitoneInner"), "7.00");
        compare(text(panel, "rightSemitoneInner"), "7.00");
        // Each change of slot 0 and its copy to slot 2 (recorded inside the first), nothing bouncing.
        const writes = FxPanelRig.writes();
        compare(writes.length % 2, 0, JSON.stringify(writes));
        for (let i = 0; i < writes.length; i += 2) {
            compare(writes[i].slot + writes[i + 1].slot, 2, JSON.stringify(writes));
            compare(writes[i + 1].value, writes[i].value, "each change copied once");
        }
        const unit = FxPanelRig.selectedUnit();
        const sent = sentParams();
        verify(sent.indexOf(unit + "/0=43968") >= 0, sent.join(" "));
        verify(sent.indexOf(unit + "/2=43968") >= 0, sent.join(" "));
        compare(sent.filter(s => !s.startsWith(unit + "/0=") && !s.startsWith(unit + "/2=")).length, 0, sent.join(" "));

        // The right gain dragged: the left gain follows.
        FxPanelRig.clearWrites();
        dragBy(part(panel, "rightGain"), -30, 0);
        verify(slotValue(11) !== 30000);
        compare(slotValue(9), slotValue(11));
        compare(JSON.stringify(writtenSlots()), "[9,11]");
    }

    // Linked, values from the console are copied to the partner, except a change inside one step of 16.
    function test_linkedConsoleValues() {
        const panel = openPanel();
        clickCentre(part(panel, "linkButton"));
        consoleSets(1, 35168);
        FxPanelRig.setSlot(1, 35168 + 16 * 5);
        compare(slotValue(3), 35168 + 80);
        FxPanelRig.clearWrites();
        FxPanelRig.setSlot(10, 66);
        compare(slotValue(8), 66, "the delays copy through their translators");
        FxPanelRig.clearWrites();
        const gain = slotValue(9);
        // 30000 and 29995 both read -173 steps.
        FxPanelRig.setSlot(9, gain - 5);
        compare(JSON.stringify(FxPanelRig.writes()), JSON.stringify([{
                        "slot": 9,
                        "value": gain - 5
                    }]), "inside one step: not copied");
        compare(slotValue(11), gain);
        consoleSets(7, 33000);
        compare(slotValue(7), 33000);
        compare(JSON.stringify(FxPanelRig.writes()), "[]", "width is never copied");
    }

    // Link set on elsewhere: copying starts, nothing is stored; a click unlinks, stores and copies; the
    // next links, restores, and copies each restored value to the left.
    function test_linkFromElsewhere() {
        const panel = openPanel();
        consoleSets(6, 32784);
        compare(JSON.stringify(FxPanelRig.writes()), "[]");
        verify(!panel.storedCurrentRValues);
        compare(JSON.stringify(slots([2, 3, 10, 11])), JSON.stringify([28768, 31968, 50, 25000]));
        const link = part(panel, "linkButton");
        clickCentre(link);
        compare(slotValue(6), 32768);
        compare(JSON.stringify(slots([2, 3, 10, 11])), JSON.stringify([34368, 33568, 20, 30000]));
        verify(panel.storedCurrentRValues);
        clickCentre(link);
        compare(slotValue(6), 32784);
        compare(JSON.stringify(slots([2, 3, 10, 11])), JSON.stringify([28768, 31968, 50, 25000]));
        compare(JSON.stringify(slots([0, 1, 8, 9])), JSON.stringify([28768, 31968, 50, 25000]), "copied to the left");
        verify(!panel.storedCurrentRValues);
    }

    // Made with the link on: the right side is stored and set to the left at completion; unlinking puts
    // the stored values back.
    function test_createdLinked() {
        const panel = openPanel({
                "6": 32784
            });
        verify(panel.storedCurrentRValues);
        compare(JSON.stringify(slots([2, 3, 10, 11])), JSON.stringify([34368, 33568, 20, 30000]));
        compare(JSON.stringify(slots([0, 1, 8, 9])), JSON.stringify([34368, 33568, 20, 30000]), "the left side kept");
        const stored = panel.storedRValues;
        const delayRaw = Math.trunc(stored.delay * 80 + 1e-4);
        consoleSets(6, 32768);
        consoleSets(2, 20000);
        clickCentre(part(panel, "linkButton"));
        compare(slotValue(6), 32784);
        compare(JSON.stringify(slots([3, 2, 10, 11])), JSON.stringify([stored.formant, stored.semitone, delayRaw, stored.gain]));
        verify(!panel.storedCurrentRValues);
    }

    // Moving the selection from a linked unit to another running the shifter, then to one running another
    // program, writes nothing to any unit; the store stays with its unit.
    function test_rebinding() {
        const first = unitOf(1);
        const second = unitOf(2);
        const third = unitOf(3);
        const slotsAll = slotsFor(first, {
                "6": 32784
            }).concat(slotsFor(second, {
                    "0": 40000,
                    "2": 20000,
                    "9": 31000,
                    "11": 23000,
                    "6": 32784
                })).concat(slotsFor(third, {}));
        FxPanelRig.recall({
                "programs": [[first, 36], [second, 36], [third, 35]],
                "slots": slotsAll
            });
        verify(FxPanelRig.selectDuvReturn(1));
        const page = makePage();
        const panel = frontPanel(page);
        compare(panel.objectName, "duvVocalShifter");
        laidOut(panel);
        learnFrame(panel);
        verify(panel.storedCurrentRValues, "stored at completion on the first unit");
        TestConsole.runTicks();
        FxPanelRig.clearSent();
        verify(FxPanelRig.selectDuvReturn(2));
        compare(frontPanel(page), panel, "the same program keeps the panel");
        compare(JSON.stringify(sentParams()), "[]", "nothing written by the move");
        compare(JSON.stringify(slots([0, 2, 9, 11])), JSON.stringify([40000, 20000, 31000, 23000]));
        verify(!panel.storedCurrentRValues, "the first unit's store is dropped");

        // The second unit is linked from elsewhere: a click unlinks, storing this unit's right side.
        FxPanelRig.clearWrites();
        clickCentre(part(panel, "linkButton"));
        compare(slotValue(6), 32768);
        compare(slotValue(2), 40000, "right := left of this unit, never the first unit's values");
        compare(slotValue(11), 31000);
        clickCentre(part(panel, "linkButton"));
        compare(slotValue(2), 20000, "this unit's own right side comes back");
        compare(slotValue(11), 23000);
        TestConsole.runTicks();
        FxPanelRig.clearSent();
        verify(FxPanelRig.selectDuvReturn(3));
        verify(frontPanel(page) !== panel, "another program");
        compare(JSON.stringify(sentParams()), "[]", "nothing written by the move");
    }

    // Presses on the panel's empty parts end there.
    function test_inputSinks() {
        const beneath = createTemporaryQmlObject("import QtQuick; MouseArea { anchors.fill: parent; z: -1; property int clicks: 0; onClicked: ++clicks }", testCase);
        const panel = openPanel();
        const sink = part(panel, "mouseSink");
        laidOut(sink);
        mouseClick(panel, panel.width * 0.5, panel.height * 0.05);
        mouseClick(panel, panel.width * 0.25, panel.height * 0.95);
        compare(beneath.clicks, 0);
        compare(JSON.stringify(FxPanelRig.writes()), "[]");
        verify(part(panel, "touchSink").width === panel.width);
    }
}
