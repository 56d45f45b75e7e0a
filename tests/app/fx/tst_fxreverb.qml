// The classic reverb panel on the real rack page: layout, the rows each program shows on each expert page,
// the expert view and page kept across reloads, value texts at the slots' ends, drags that reach the
// console, and the panel without drivers, with a long preset name and on slots a program lacks.
import QtQuick
import QtTest
import VODaz.FX
import GuiSettingsSingleton
import KXTest

FxRackHarness {
    id: suite
    name: "FxReverb"

    readonly property Component reverbDocument: Qt.createComponent("qrc:/qt/qml/VODaz/FX/FxReverb.qml")
    readonly property var programs: ({
            "Plate": 2,
            "Hall": 3,
            "EMT": 4,
            "Room": 5
        })

    // A holder before its first bind, standing in for the page: ranges but no drivers, and a preset name
    // longer than any the console sends.
    property QtObject standIn: QtObject {
        property real heightScalingFactor: 1
        property real cornerRadius: 10
        property int verticalGap: 10
        property QtObject driverHolder: QtObject {
            property string progName: "Hall"
            property int uiFxType: 1
            property QtObject fxParamDriverList: QtObject {
                function get(slot) {
                    return null;
                }
            }
            property QtObject presetNameDriver: QtObject {
                property string text: "Cathedral-".repeat(6)
            }
            function fxParamMin(slot) {
                return slot < 24 ? 10666 : 0;
            }
            function fxParamMax(slot) {
                return slot < 24 ? 30615 : 0;
            }
            function colorFromUIFxType(type) {
                return "#460064";
            }
        }
    }

    function init() {
        WarningCheck.failOnWarnings();
        FxSessionPersistentData.reverb_ExpertView = false;
        FxSessionPersistentData.reverb_ExpertPage = 0;
    }

    function openReverb(program, fxReturn) {
        verify(FxPanelRig.selectFxReturn(fxReturn || 1));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), programs[program]);
        FxPanelRig.fillProgramSlots();
        const panel = frontPanel(page);
        verify(panel, "the reverb panel is loaded");
        compare(page.fxModel.source, "FxReverb");
        compare(panel.holder.progName, program);
        return panel;
    }
    // The panel made directly over the page's scope as it stands (a stand-in or a unit whose program is
    // none of the four).
    function makeReverb() {
        compare(reverbDocument.status, Component.Ready, reverbDocument.errorString());
        const panel = createTemporaryObject(reverbDocument, suite);
        verify(panel);
        return panel;
    }
    function cell(panel, region, column) {
        return findChild(findChild(panel, region), "cell" + column);
    }
    function control(panel, region, column) {
        return findChild(cell(panel, region, column), "cellControl");
    }
    // The labels of an expert page's four columns, null where the column is hidden.
    function expertLabels(panel) {
        return [0, 1, 2, 3].map(column => {
                const item = cell(panel, "expertPanel", column);
                return shown(item) ? findChild(item, "cellLabel").text : null;
            });
    }
    function click(item) {
        verify(item, "the control to click exists");
        tryVerify(() => {
                if (!shown(item) || item.width <= 0 || item.height <= 0)
                    return false;
                for (let it = item; it; it = it.parent) {
                    if (isPolishScheduled(it))
                        return false;
                }
                return true;
            }, 5000, "the control is laid out");
        mouseClick(item);
    }
    // From just inside the control's inner area (which is inset a tenth of its width), in 10-pixel steps.
    function dragRight(item, pixels) {
        const y = item.height / 2;
        const start = Math.ceil(0.1 * item.width) + 2;
        mousePress(item, start, y);
        let x = start;
        while (x < start + pixels) {
            x = Math.min(start + pixels, x + 10);
            mouseMove(item, x, y);
        }
        mouseRelease(item, x, y);
    }
    // A panel made here, gone before the harness lets go of the scope it reads.
    function dropReverb(panel) {
        panel.destroy();
        wait(0);
    }

    function test_layout_data() {
        return Object.keys(programs).map(name => ({
                        "tag": name,
                        "program": name
                    }));
    }
    function test_layout(data) {
        const panel = openReverb(data.program);
        const W = panel.width;
        const H = panel.height;
        verify(Qt.colorEqual(panel.color, "#460064"), String(panel.color));
        compare(panel.radius, 10);
        compare(findChild(panel, "background").source, "qrc:/VODaz/FX/FXVTD_Background");
        const progText = findChild(panel, "progText");
        compare(progText.text, data.program + ": ");
        verify(Qt.colorEqual(progText.color, "white"));
        compare(progText.font.family, theme.font.normalFamily);
        compare(progText.font.pixelSize, theme.font.largePixelSize);
        const name = findChild(panel, "progNameText");
        compare(name.text, panel.holder.presetNameDriver.text);
        verify(Qt.colorEqual(name.color, "lime"));
        const region = findChild(panel, "progNameRegion");
        fuzzyCompare(region.x, 0.0244 * W, 0.5);
        fuzzyCompare(region.y, 0.4281 * H, 0.5);
        fuzzyCompare(progText.x, 0.15 * region.height, 0.5);
        fuzzyCompare(name.x, progText.x + progText.width, 0.5);
        fuzzyCompare(name.x + name.width, region.width, 0.5);
        // Every cell, filters included, is 0.1149 W x 0.1849 H at its place on the panel.
        const places = [["topRegion", 0, 0.4224, 0.0616], ["topRegion", 3, 0.8536, 0.0616], ["lfCutControl", -1, 0.0489, 0.6541], ["hfCutControl", -1, 0.2500, 0.6541]];
        for (const place of places) {
            const item = place[1] < 0 ? findChild(panel, place[0]) : cell(panel, place[0], place[1]);
            const origin = item.mapToItem(panel, 0, 0);
            fuzzyCompare(origin.x / W, place[2], 0.0006, place[0]);
            fuzzyCompare(origin.y / H, place[3], 0.0006, place[0]);
            fuzzyCompare(item.width / W, 0.1149, 0.0006, place[0]);
            fuzzyCompare(item.height / H, 0.1849, 0.0006, place[0]);
        }
        const second = control(panel, "topRegion", 1);
        compare(second.imageSource, "qrc:/VODaz/FX/FXVTD_RangeInactive");
        compare(second.imageSourceActive, "qrc:/VODaz/FX/FXVTD_RangeActive");
        compare(second.fontPixelSize, GuiSettings.fontSettings.normalPixelSize);
        compare(second.heightScalingFactor, 1);
        const label = findChild(cell(panel, "topRegion", 1), "cellLabel");
        compare(label.font.pixelSize, GuiSettings.fontSettings.smallerThanNormalPixelSize);
        compare(label.text, "Decay Time");
        compare(label.y, second.height - 10 / 3, "the label overlaps the control by a third of the gap");
        const lfLabel = findChild(panel, "lfCutLabel");
        compare(lfLabel.text, "LF Cut");
        compare(lfLabel.y, findChild(panel, "lfCutControl").y + findChild(panel, "lfCutControl").height + 5);
        compare(findChild(panel, "hfCutLabel").text, "HF Cut");
        compare(["Predelay", "Decay Time", "HF Decay", "HF Slope"], [0, 1, 2, 3].map(c => findChild(cell(panel, "topRegion", c), "cellLabel").text));
        // Closed: the Expert button off, no page button, title or expert row.
        compare(findChild(panel, "expertButton").source, "qrc:/VODaz/FX/FXVTD_Expert_OFF");
        verify(!shown(findChild(panel, "pageButton")));
        verify(!shown(findChild(panel, "pageTitle")));
        compare(expertLabels(panel), [null, null, null, null]);
    }

    // Which columns each program shows on a page, with their labels, and the page's title.
    function test_pageRows_data() {
        const level = ["Ref Level", "Decay Level", null, null];
        return [{
                "tag": "EMT page 1",
                "program": "EMT",
                "page": 0,
                "labels": [null, null, "Decay Delay", null],
                "title": "Decay Delay"
            }, {
                "tag": "Hall page 1",
                "program": "Hall",
                "page": 0,
                "labels": ["Diffusion", "Size", null, "Ref Detail"],
                "title": "Reflections"
            }, {
                "tag": "Room page 1",
                "program": "Room",
                "page": 0,
                "labels": ["Diffusion", "Size", null, "Ref Detail"],
                "title": "Reflections"
            }, {
                "tag": "Plate page 1",
                "program": "Plate",
                "page": 0,
                "labels": ["Diffusion", "Size", "Shape", "Ref Detail"],
                "title": "Reflections"
            }, {
                "tag": "Hall page 2",
                "program": "Hall",
                "page": 1,
                "labels": ["Echo 1", "Echo 1 Level", "Echo 2", "Echo 2 Level"],
                "title": "Echoes"
            }, {
                "tag": "EMT page 3",
                "program": "EMT",
                "page": 2,
                "labels": ["Body Diffusion", "Tap Diffusion", "Mod Depth", "Mod Speed"],
                "title": "Decay Texture"
            }, {
                "tag": "Room page 4",
                "program": "Room",
                "page": 3,
                "labels": ["LF Decay", "LF XOver", "Colour", "Colour Freq"],
                "title": "Decay Spectrum"
            }].concat(Object.keys(programs).map(name => ({
                            "tag": name + " page 5",
                            "program": name,
                            "page": 4,
                            "labels": level,
                            "title": "Reflection/Decay Level"
                        })));
    }
    function test_pageRows(data) {
        FxSessionPersistentData.reverb_ExpertView = true;
        FxSessionPersistentData.reverb_ExpertPage = data.page;
        const panel = openReverb(data.program);
        compare(expertLabels(panel), data.labels);
        compare(findChild(panel, "pageTitle").text, data.title);
        verify(shown(findChild(panel, "pageTitle")));
        const holder = panel.holder;
        for (let column = 0; column < 4; ++column) {
            const item = control(panel, "expertPanel", column);
            const slot = [6, 10, 14, 18, 22][data.page] + column;
            if (data.labels[column] === null) {
                compare(item.driver, null, "hidden column " + column + " has no driver");
                compare([item.valueMin, item.valueMax], [0, 0], "hidden column " + column + " has no range");
                continue;
            }
            compare(item.driver, holder.fxParamDriverList.get(slot), "column " + column);
            compare([item.valueMin, item.valueMax], [holder.fxParamMin(slot), holder.fxParamMax(slot)], "column " + column);
            verify(item.text !== "", "column " + column + " shows its value");
        }
    }

    function test_expertButton() {
        const panel = openReverb("Plate");
        const button = findChild(panel, "expertButton");
        click(button);
        compare(FxSessionPersistentData.reverb_ExpertView, true);
        compare(button.source, "qrc:/VODaz/FX/FXVTD_Expert_ON");
        verify(shown(findChild(panel, "pageButton")));
        compare(findChild(panel, "pageTitle").text, "Reflections");
        compare(expertLabels(panel), ["Diffusion", "Size", "Shape", "Ref Detail"]);
        click(button);
        compare(FxSessionPersistentData.reverb_ExpertView, false);
        compare(button.source, "qrc:/VODaz/FX/FXVTD_Expert_OFF");
        verify(!shown(findChild(panel, "pageButton")));
        compare(expertLabels(panel), [null, null, null, null]);
        compare(FxSessionPersistentData.reverb_ExpertPage, 0, "closing keeps the page");
    }

    function test_pageButtonCycles() {
        FxSessionPersistentData.reverb_ExpertView = true;
        const panel = openReverb("Hall");
        const button = findChild(panel, "pageButton");
        const titles = ["Echoes", "Decay Texture", "Decay Spectrum", "Reflection/Decay Level", "Reflections"];
        const stored = [];
        for (let i = 0; i < 5; ++i) {
            click(button);
            stored.push(FxSessionPersistentData.reverb_ExpertPage);
            compare(findChild(panel, "pageTitle").text, titles[i]);
        }
        compare(stored, [1, 2, 3, 4, 0]);
        compare(button.source, "qrc:/VODaz/FX/FXVTD_Page_OFF");
        mousePress(button);
        compare(button.source, "qrc:/VODaz/FX/FXVTD_Page_ON", "pressed");
        mouseRelease(button);
        compare(button.source, "qrc:/VODaz/FX/FXVTD_Page_OFF");
        compare(FxSessionPersistentData.reverb_ExpertPage, 1);
    }

    // Open on page 4 (index 3): back panel and front again, then another unit that runs "Room".
    function test_viewSurvivesReloads() {
        const panel = openReverb("Plate");
        click(findChild(panel, "expertButton"));
        for (let i = 0; i < 3; ++i)
            click(findChild(panel, "pageButton"));
        const page = fxContainer;
        const toggle = findChild(page, "fxPanelSideToggle");
        toggle.isToggledUp = false;
        compare(frontPanel(page), null, "the back panel shows");
        toggle.isToggledUp = true;
        const again = frontPanel(page);
        verify(again && again !== panel, "a new front panel");
        const expectOpenOnSpectrum = (item, where) => {
            compare(findChild(item, "expertButton").source, "qrc:/VODaz/FX/FXVTD_Expert_ON", where);
            compare(findChild(item, "pageTitle").text, "Decay Spectrum", where);
            compare(expertLabels(item), ["LF Decay", "LF XOver", "Colour", "Colour Freq"], where);
        };
        expectOpenOnSpectrum(again, "front again");
        verify(FxPanelRig.selectFxReturn(2));
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), programs["Room"]);
        const other = frontPanel(page);
        compare(other.holder.progName, "Room");
        expectOpenOnSpectrum(other, "FX return 2");
    }

    function test_programChangeKeepsThePage() {
        FxSessionPersistentData.reverb_ExpertView = true;
        const hall = openReverb("Hall");
        compare(expertLabels(hall), ["Diffusion", "Size", null, "Ref Detail"]);
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), programs["EMT"]);
        const emt = frontPanel(fxContainer);
        verify(emt !== hall, "the container makes the panel anew");
        compare(expertLabels(emt), [null, null, "Decay Delay", null]);
        compare(findChild(emt, "pageTitle").text, "Decay Delay");
        compare(FxSessionPersistentData.reverb_ExpertView, true);
        compare(FxSessionPersistentData.reverb_ExpertPage, 0);
        const third = control(emt, "expertPanel", 2);
        compare([third.valueMin, third.valueMax], [32768, 33408]);
    }

    // The slots of each program as the panel reads them: Decay Time's range and its end texts, and the
    // slots the expert rows hide.
    function test_decayTimeRange_data() {
        return Object.keys(programs).map(name => name === "EMT" ? {
                    "tag": name,
                    "program": name,
                    "range": [33376, 39638],
                    "texts": ["0.40 s", "4.50 s"]
                } : {
                    "tag": name,
                    "program": name,
                    "range": [29790, 41705],
                    "texts": ["0.10 s", "10.00 s"]
                });
    }
    function test_decayTimeRange(data) {
        const panel = openReverb(data.program);
        const decay = control(panel, "topRegion", 1);
        compare([decay.valueMin, decay.valueMax], data.range);
        FxPanelRig.setSlot(3, data.range[0]);
        compare(decay.text, data.texts[0]);
        FxPanelRig.setSlot(3, data.range[1]);
        compare(decay.text, data.texts[1]);
        const absent = data.program === "EMT" ? [6, 7, 9] : data.program === "Plate" ? [] : [8];
        for (const slot of absent)
            compare([panel.holder.fxParamMin(slot), panel.holder.fxParamMax(slot)], [0, 0], "slot " + slot);
    }

    // Console values at the slots' ends move the text and the bar: [page or -1 for the fixed controls,
    // control, slot, raw, text].
    function test_textsAtRawEnds_data() {
        return [[-1, "lfCutControl", 0, 10698, "Off"], [-1, "lfCutControl", 0, 30615, "400 Hz"], [-1, "hfCutControl", 1, 41314, "2.00 kHz"], [-1, "hfCutControl", 1, 56622, "20.0 kHz"], [-1, 0, 2, 32768, "0 ms"], [-1, 0, 2, 35488, "170 ms"], [-1, 3, 5, 32784, "1.0"], [-1, 3, 5, 32928, "10.0"], [1, 1, 11, 22528, "Off"], [1, 1, 11, 32768, "0.0 dB"], [3, 0, 18, 32608, "-10.0"], [3, 1, 19, 10699, "20.0 Hz"], [3, 1, 19, 36707, "1.00 kHz"], [3, 3, 21, 32098, "500 Hz"], [3, 3, 21, 54709, "15.0 kHz"], [4, 0, 22, 22528, "Off"]].map(row => ({
                        "tag": "slot " + row[2] + " at " + row[3],
                        "page": row[0],
                        "control": row[1],
                        "slot": row[2],
                        "raw": row[3],
                        "text": row[4]
                    }));
    }
    function test_textsAtRawEnds(data) {
        FxSessionPersistentData.reverb_ExpertView = data.page >= 0;
        FxSessionPersistentData.reverb_ExpertPage = Math.max(0, data.page);
        const panel = openReverb("Plate");
        const item = typeof data.control === "string" ? findChild(panel, data.control) : control(panel, data.page < 0 ? "topRegion" : "expertPanel", data.control);
        FxPanelRig.setSlot(data.slot, data.raw);
        compare(item.text, data.text);
        const bar = findChild(item, "valueBar");
        const box = bar.parent;
        const full = box.width - 2 * Math.round(0.04 * box.width / 3);
        const fraction = (data.raw - item.valueMin) / (item.valueMax - item.valueMin);
        fuzzyCompare(bar.width, fraction * full, 0.01);
    }

    function test_dragPredelay() {
        const panel = openReverb("Hall");
        const predelay = control(panel, "topRegion", 0);
        FxPanelRig.setSlot(2, 32768);
        TestConsole.runTicks();
        FxPanelRig.clearWrites();
        FxPanelRig.clearSent();
        // Half a sweep is 1.6 control widths, a full one 3.2 (four widths of the inner area).
        dragRight(predelay, Math.round(1.6 * predelay.width));
        verify(Math.abs(slotValue(2) - (32768 + 35488) / 2) <= 20, "half way: " + slotValue(2));
        dragRight(predelay, Math.ceil(1.6 * predelay.width) + 1);
        compare(slotValue(2), 35488);
        compare(predelay.text, "170 ms");
        verify(FxPanelRig.writes().every(w => w.slot === 2), JSON.stringify(FxPanelRig.writes()));
        TestConsole.runTicks();
        compare(FxPanelRig.slot(2), 35488, "the mirror holds the value after the tick");
        verify(FxPanelRig.sent().length > 0, "the change went to the console");
    }

    // A holder before its first bind: no texts, empty bars, no writes, no warnings, and the long preset
    // name shrinks to the theme's smaller size, then is elided.
    function test_withoutDrivers() {
        verify(FxPanelRig.selectFxReturn(1));
        fxContainer = standIn;
        FxSessionPersistentData.reverb_ExpertView = true;
        const panel = makeReverb();
        const controls = ["lfCutControl", "hfCutControl"].map(name => findChild(panel, name)).concat([0, 1, 2, 3].map(c => control(panel, "topRegion", c)), [0, 1, 3].map(c => control(panel, "expertPanel", c)));
        FxPanelRig.clearWrites();
        for (const item of controls) {
            compare(item.text, "");
            compare(item.driver, null);
            verify(!findChild(item, "valueBar").visible);
            dragRight(item, 60);
        }
        compare(FxPanelRig.writes(), []);
        compare(findChild(panel, "progText").text, "Hall: ");
        const name = findChild(panel, "progNameText");
        tryCompare(name, "truncated", true);
        compare(name.fontInfo.pixelSize, theme.font.smallerThanNormalPixelSize);
        verify(theme.font.smallerThanNormalPixelSize < theme.font.largePixelSize);
        dropReverb(panel);
    }

    // A program other than the four: no row hidden, plain labels, "Reflections"; its slots that the
    // program lacks (range 0 to 0) get no driver, show nothing and take no write.
    function test_otherProgram() {
        verify(FxPanelRig.selectFxReturn(1));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 22);
        FxPanelRig.fillProgramSlots();
        FxSessionPersistentData.reverb_ExpertView = true;
        const panel = makeReverb();
        verify(Object.keys(programs).indexOf(panel.progName) < 0, panel.progName);
        compare(expertLabels(panel), ["Diffusion", "Size", "Shape", "Ref Detail"]);
        compare(findChild(panel, "pageTitle").text, "Reflections");
        FxSessionPersistentData.reverb_ExpertPage = 3;
        compare(expertLabels(panel), ["LF Decay", "LF XOver", "Colour", "Colour Freq"]);
        FxPanelRig.clearWrites();
        for (let column = 0; column < 4; ++column) {
            const item = control(panel, "expertPanel", column);
            compare([panel.holder.fxParamMin(18 + column), panel.holder.fxParamMax(18 + column)], [0, 0]);
            compare(item.driver, null, "column " + column);
            compare(item.text, "", "column " + column);
            dragRight(item, 60);
        }
        compare(FxPanelRig.writes(), []);
        // The rows the program has still edit their slots.
        FxSessionPersistentData.reverb_ExpertPage = 1;
        dragRight(control(panel, "expertPanel", 0), 60);
        verify(FxPanelRig.writes().length > 0 && FxPanelRig.writes().every(w => w.slot === 10), JSON.stringify(FxPanelRig.writes()));
        dropReverb(panel);
    }
}
