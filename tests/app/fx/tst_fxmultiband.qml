// The 3- and 4-band compressor panels on the real rack page: the crossover rules (the panels' own
// functions and real drags), the link modes across the bands, the band pages and the band selection, the
// switches, and what a console of a version without the link shows.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import KXTest

FxGestureHarness {
    name: "FxMultiband"

    // Program 19 runs the 3-band compressor, program 18 the 4-band one.
    function openPanel(bands, slots) {
        verify(FxPanelRig.selectFxReturn(2));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), bands === 3 ? 19 : 18);
        FxPanelRig.fillProgramSlots();
        const start = slots || {};
        for (const slot in start)
            FxPanelRig.setSlot(Number(slot), start[slot]);
        FxPanelRig.clearWrites();
        const panel = frontPanel(page);
        verify(panel, "the multiband panel is loaded");
        compare(panel.objectName, bands === 3 ? "fxMultiband3" : "fxMultiband4");
        return panel;
    }
    function writesAsPairs() {
        return FxPanelRig.writes().map(w => [w.slot, w.value]);
    }
    function bandPanel(panel, i) {
        return findChild(panel, "controlPagePanel" + i);
    }
    function bandControl(panel, i, name) {
        return findChild(bandPanel(panel, i), name);
    }

    // Start codes of crossovers 20-22, the crossover moved and the code asked for, the changes written in
    // order and the codes the crossovers end on.
    function test_crossoverRules_data() {
        return [{
                "tag": "3: 0 pushes 1",
                "bands": 3,
                "start": [21398, 36706],
                "moved": 0,
                "asked": 32098,
                "writes": [[21, 37956], [20, 32093]]
            }, {
                "tag": "3: 0 moves alone",
                "bands": 3,
                "start": [21398, 36706],
                "moved": 0,
                "asked": 26006,
                "writes": [[20, 26006]]
            }, {
                "tag": "3: 0 at its top pushes 1 to its limit",
                "bands": 3,
                "start": [21398, 36706],
                "moved": 0,
                "asked": 50058,
                "writes": [[21, 55916], [20, 50053]]
            }, {
                "tag": "3: 1 pushes 0 down",
                "bands": 3,
                "start": [21398, 36706],
                "moved": 1,
                "asked": 24094,
                "writes": [[20, 18231], [21, 24094]]
            }, {
                "tag": "3: 1 at its bottom pushes 0 to 20 Hz",
                "bands": 3,
                "start": [13394, 36706],
                "moved": 1,
                "asked": 16557,
                "writes": [[20, 10699], [21, 16557]]
            }, {
                "tag": "3: 0 at its bottom held back is raised into range",
                "bands": 3,
                "start": [12000, 16557],
                "moved": 0,
                "asked": 10699,
                "writes": [[20, 10699]],
                "end": [10699, 16557]
            }, {
                "tag": "4: 0 pushes 1, 2 left alone",
                "bands": 4,
                "start": [21398, 36706, 47405],
                "moved": 0,
                "asked": 32098,
                "writes": [[21, 37956], [20, 32093]]
            }, {
                "tag": "4: 0 pushes 1 and 2",
                "bands": 4,
                "start": [21398, 36706, 41314],
                "moved": 0,
                "asked": 32098,
                "writes": [[22, 43815], [21, 37952], [20, 32089]]
            }, {
                "tag": "4: 0 at its top",
                "bands": 4,
                "start": [21398, 36706, 41314],
                "moved": 0,
                "asked": 44195,
                "writes": [[22, 55912], [21, 50049], [20, 44186]]
            }, {
                "tag": "4: 1 pushes 2",
                "bands": 4,
                "start": [21398, 36706, 45922],
                "moved": 1,
                "asked": 41314,
                "writes": [[22, 47172], [21, 41309]]
            }, {
                "tag": "4: 1 pushes 0",
                "bands": 4,
                "start": [21398, 36706, 45922],
                "moved": 1,
                "asked": 24094,
                "writes": [[20, 18231], [21, 24094]]
            }, {
                "tag": "4: 1 pushing 0 never looks at a close 2",
                "bands": 4,
                "start": [21398, 36706, 26000],
                "moved": 1,
                "asked": 24094,
                "writes": [[20, 18231], [21, 24094]]
            }, {
                "tag": "4: 2 pushes 1 and 0",
                "bands": 4,
                "start": [21398, 36706, 41314],
                "moved": 2,
                "asked": 28702,
                "writes": [[20, 16976], [21, 22839], [22, 28702]]
            }, {
                "tag": "4: 2 at its bottom pushes 1 and 0 to their limits",
                "bands": 4,
                "start": [13394, 18002, 41314],
                "moved": 2,
                "asked": 22416,
                "writes": [[20, 10699], [21, 16557], [22, 22416]]
            }];
    }
    function test_crossoverRules(data) {
        const slots = {};
        data.start.forEach((code, i) => slots[20 + i] = code);
        const panel = openPanel(data.bands, slots);
        const codes = data.start.slice();
        codes[data.moved] = data.asked;
        panel["setBand" + data.moved + "Freq"](...codes);
        compare(writesAsPairs(), data.writes);
        const end = data.end || data.start.map((code, i) => {
                const written = data.writes.find(w => w[0] === 20 + i);
                return written ? written[1] : code;
            });
        compare(data.start.map((code, i) => slotValue(20 + i)), end);
    }

    // A real drag on a crossover box goes through the same rules: pushed neighbours are written before the
    // moved one, farthest first, and they end a factor 2.414 apart (5858 codes, less the hold-back).
    function test_crossoverDrag_data() {
        return [{
                "tag": "3-band, 0 up into 1",
                "bands": 3,
                "box": "lfmfFreq",
                "start": [30000, 36000],
                "dx": 60,
                "order": [21, 20]
            }, {
                "tag": "4-band, 2 down into 1 and 0",
                "bands": 4,
                "box": "hmhfFreq",
                "start": [24000, 30000, 36000],
                "dx": -80,
                "order": [20, 21, 22]
            }];
    }
    function test_crossoverDrag(data) {
        const slots = {};
        data.start.forEach((code, i) => slots[20 + i] = code);
        const panel = openPanel(data.bands, slots);
        drag(findChild(panel, data.box), data.dx, 0, 12);
        const writes = FxPanelRig.writes();
        verify(writes.length > 0, "the drag wrote");
        verify(writes.every(w => data.order.indexOf(w.slot) >= 0), JSON.stringify(writes));
        compare(writes.slice(-data.order.length).map(w => w.slot), data.order, "the last step pushes both, the moved one last");
        for (let i = 0; i + 1 < data.start.length; ++i) {
            const gap = slotValue(21 + i) - slotValue(20 + i);
            verify(gap >= 5850 && gap <= 5864, "crossovers " + i + " and " + (i + 1) + " are " + gap + " apart");
        }
    }

    function test_crossoverText_data() {
        return [{
                "tag": "20 Hz",
                "raw": 10699,
                "text": "20.0 Hz"
            }, {
                "tag": "18 kHz",
                "raw": 55921,
                "text": "18.0 kHz"
            }, {
                "tag": "7.45 kHz",
                "raw": 50058,
                "text": "7.45 kHz"
            }, {
                "tag": "117 Hz",
                "raw": 22416,
                "text": "117 Hz"
            }];
    }
    function test_crossoverText(data) {
        const panel = openPanel(4, {
                "21": data.raw
            });
        const box = findChild(panel, "lmhmFreq");
        compare(box.text, data.text);
        compare(box.fontPixelSize, GuiSettings.fontSettings.smallerThanNormalPixelSize);
        fxContainer.state = "extended";
        compare(box.fontPixelSize, GuiSettings.fontSettings.normalPixelSize);
    }

    // Parameter 36 at relative: Link, Link again, then Rel; each press goes to the console.
    function test_linkButtons() {
        const panel = openPanel(4, {
                "36": 32800
            });
        const link = laidOut(findChild(panel, "linkButton"));
        const rel = findChild(panel, "relButton");
        compare([link.visible, rel.visible], [true, true]);
        compare(panel.linkMode, panel.constLinkRelative);
        TestConsole.runTicks();
        FxPanelRig.clearSent();
        tap(link);
        compare(slotValue(36), 32784);
        TestConsole.runTicks();
        verify(FxPanelRig.sent().length > 0, "the link mode went to the console");
        compare(FxPanelRig.slot(36), 32784);
        compare(panel.linkMode, panel.constLinkLinked);
        compare(findChild(link, "picture").source.toString(), "qrc:/VODaz/FX/FXMultiband4_LinkOn");
        tap(link);
        compare(slotValue(36), 32768);
        compare(panel.linkMode, panel.constLinkNone);
        compare(findChild(link, "picture").source.toString(), "qrc:/VODaz/FX/FXMultiband4_LinkOff");
        tap(rel);
        compare(writesAsPairs(), [[36, 32784], [36, 32768], [36, 32800]]);
        compare(panel.linkMode, panel.constLinkRelative);
    }

    // Linked: the value one band takes is copied to the panel's other bands, none beyond them.
    function test_linkedCopies_data() {
        return [{
                "tag": "4-band threshold of band 1",
                "bands": 4,
                "band": 1,
                "control": "threshControl",
                "first": 0,
                "copies": [0, 2, 3]
            }, {
                "tag": "3-band threshold of band 0",
                "bands": 3,
                "band": 0,
                "control": "threshControl",
                "first": 0,
                "copies": [1, 2]
            }, {
                "tag": "4-band attack of band 2",
                "bands": 4,
                "band": 2,
                "control": "attackControl",
                "first": 28,
                "copies": [28, 29, 31]
            }];
    }
    function test_linkedCopies(data) {
        const panel = openPanel(data.bands, {
                "36": 32784,
                "25": 32768
            });
        if (data.band >= 2) {
            tap(findChild(panel, "nextPageItem"));
            tryCompare(findChild(panel, "controlPages"), "page", 1);
        }
        let control;
        if (data.control === "attackControl") {
            mousePress(laidOut(bandPanel(panel, data.band % 2)), 5, 5);
            mouseRelease(bandPanel(panel, data.band % 2), 5, 5);
            compare(findChild(panel, "leftControlPanel").selectedIndex, data.band);
            control = findChild(panel, "attackControl");
        } else {
            control = bandControl(panel, data.band % 2, data.control);
        }
        drag(control, 40, 0, 8);
        const moved = slotValue(data.first + data.band);
        verify(FxPanelRig.writes().some(w => w.slot === data.first + data.band), "the band itself was written");
        compare(writtenSlots(), data.copies.concat([data.first + data.band]).sort((a, b) => a - b));
        for (const slot of data.copies)
            compare(slotValue(slot), moved, "slot " + slot);
    }

    // Relative: the other bands move as far as the dragged one, each stopping at its own bounds; attack and
    // release stay with the selected band.
    function test_relativeShifts() {
        const panel = openPanel(4, {
                "36": 32800,
                "25": 32768,
                "8": 33056,
                "9": 33344,
                "10": 32576,
                "11": 33000
            });
        drag(bandControl(panel, 0, "gainControl"), 30, 0, 6);
        const diff = slotValue(8) - 33056;
        verify(diff > 0 && diff < 288, "gain moved by " + diff);
        compare([slotValue(9), slotValue(10), slotValue(11)], [33344, 32576 + diff, Math.min(33344, 33000 + diff)]);
        compare(writtenSlots(), [8, 10, 11]);
        FxPanelRig.clearWrites();
        drag(findChild(panel, "attackControl"), 30, 0, 6);
        compare(writtenSlots(), [28]);
    }

    // A console at 1.4.1 has no link: parameter 36 at linked changes nothing and no button shows.
    function test_noLinkBeforeItsVersion() {
        FxPanelRig.setConsoleVersion(1, 4, 1);
        const panel = openPanel(4, {
                "36": 32784
            });
        compare(panel.linkDriverVal, 0);
        compare(panel.linkMode, panel.constLinkNone);
        compare([findChild(panel, "linkButton").visible, findChild(panel, "relButton").visible], [false, false]);
        verify(!findChild(panel, "linkLabel").visible);
        drag(bandControl(panel, 0, "threshControl"), 30, 0, 6);
        compare(writtenSlots(), [0]);
    }

    // The detector type: manual times for peak and RMS, grey blanks for the automatic ones, and the link
    // label's colour with them.
    function test_detectorType_data() {
        return [{
                "tag": "peak",
                "type": 32768,
                "times": true,
                "label": "yellow"
            }, {
                "tag": "RMS",
                "type": 32784,
                "times": true,
                "label": "yellow"
            }, {
                "tag": "auto opto",
                "type": 32816,
                "times": false,
                "label": "grey"
            }];
    }
    function test_detectorType(data) {
        const panel = openPanel(3, {
                "25": data.type,
                "36": 32784
            });
        for (const name of ["attack", "release"]) {
            compare(findChild(panel, name + "Control").visible, data.times, name);
            compare(findChild(panel, name + "Blank").visible, !data.times, name);
        }
        compare(findChild(panel, "attackBlank").color, Qt.color("#777777"));
        const label = findChild(panel, "linkLabel");
        verify(label.visible);
        compare(label.color, Qt.color(data.label));
        compare(label.text, "Link");
    }

    // Page 1 of the 3-band panel shows the HF panel alone, on the left half.
    function test_pages() {
        const panel = openPanel(3);
        const pages = findChild(panel, "controlPages");
        const next = findChild(panel, "nextPageItem");
        const prev = findChild(panel, "prevPageItem");
        compare([prev.visible, next.visible], [false, true]);
        compare([bandPanel(panel, 0).visible, bandPanel(panel, 1).visible], [true, true]);
        tap(next);
        compare(pages.page, 1);
        compare([prev.visible, next.visible], [true, false]);
        compare([bandPanel(panel, 0).visible, bandPanel(panel, 1).visible], [true, false]);
        compare(findChild(bandPanel(panel, 0), "bandText").text, "HF");
        compare(bandPanel(panel, 0).x, 0);
        compare(bandControl(panel, 0, "gainControl").slotDriver, panel.holder.fxParamDriverList.get(10));
        tap(prev);
        compare(pages.page, 0);
        compare(findChild(bandPanel(panel, 1), "bandText").text, "MF");
    }

    // A press on band panel 1's gain selects band 1 for the left panel and drags the gain.
    function test_pressSelectsAndDrags() {
        const panel = openPanel(4, {
                "9": 32768,
                "25": 32768
            });
        const left = findChild(panel, "leftControlPanel");
        compare(left.selectedIndex, 0);
        drag(bandControl(panel, 1, "gainControl"), 30, 0, 6);
        compare(left.selectedIndex, 1);
        verify(slotValue(9) > 32768, "the gain moved");
        compare(writtenSlots(), [9]);
        compare(findChild(panel, "panelNameText").text, "LM");
        compare(left.color, Qt.color("#00cebd"));
        compare(left.border.color, Qt.color("#00ffff"));
        compare(findChild(panel, "attackControl").slotDriver, panel.holder.fxParamDriverList.get(29));
    }

    // Cycle switches: a value of no row shows the first picture and a press writes the second row.
    function test_cycleSwitches_data() {
        return [{
                "tag": "slope off the list",
                "name": "slopeSwitch",
                "slot": 23,
                "value": 12345,
                "picture": "FXMultiband4_Slope6",
                "written": 32784
            }, {
                "tag": "detector wraps",
                "name": "autoOpto",
                "slot": 25,
                "value": 32848,
                "picture": "FXMultiband4_FastAutoF",
                "written": 32768
            }, {
                "tag": "knee to soft",
                "name": "knee",
                "slot": 26,
                "value": 32768,
                "picture": "FXMultiband4_HardKnee",
                "written": 32784
            }];
    }
    function test_cycleSwitches(data) {
        const panel = openPanel(3, {
                [data.slot]: data.value
            });
        const button = findChild(panel, data.name);
        compare(button.switchModel.get(button.selectedIndex).image, "qrc:/VODaz/FX/" + data.picture);
        tap(button);
        compare(writesAsPairs(), [[data.slot, data.written]]);
    }

    // Trim, bypass and the in switches on their parameters; the range boxes write whole codes, cut
    // towards zero.
    function test_trimBypassAndIn() {
        const panel = openPanel(4, {
                "24": 32384
            });
        const trim = findChild(panel, "masterTrimControl");
        compare(trim.text, "-12.0 dB");
        compare([trim.valueMin, trim.valueMax], [32384, 33152]);
        consoleSets(24, 33152);
        compare(trim.text, "12.0 dB");
        trim.driver.value = 32900.9;
        compare(slotValue(24), 32900);
        tap(findChild(panel, "bypassSwitch"));
        tap(bandControl(panel, 1, "inSwitch"));
        compare(writesAsPairs(), [[24, 32900], [27, 32784], [5, 32784]]);
    }

    // The band meters take the holder's threshold meters by band and the band's threshold as marker; the
    // graph has one band per band of the program.
    function test_metersAndGraph_data() {
        return [{
                "tag": "3-band",
                "bands": 3,
                "type": MBCBackEnd.THREE_BAND
            }, {
                "tag": "4-band",
                "bands": 4,
                "type": MBCBackEnd.FOUR_BAND
            }];
    }
    function test_metersAndGraph(data) {
        const panel = openPanel(data.bands);
        const meters = panel.multiband.thresholdMeterDrivers;
        verify(meters, "the holder has its threshold meters");
        const meter = findChild(bandPanel(panel, 1), "bandMeter");
        compare(meter.driver, meters.get(1));
        compare(meter.markerDriver, panel.holder.fxParamDriverList.get(1));
        const graph = findChild(panel, "logScaleGraph");
        compare(graph.type, data.type);
        compare(graph.bandList.length, data.bands);
        compare(graph.bandList[2].bandColor, data.bands === 3 ? Qt.rgba(1, 0, 0, 0.5) : Qt.rgba(0, 0.5, 1, 0.5));
        compare(graph.driver, panel.multiband);
        tryCompare(graph.bandList[data.bands - 1], "driverHolder", panel.multiband);
    }
}
