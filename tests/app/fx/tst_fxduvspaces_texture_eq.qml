// The spaces reverb's Texture and EQ pages on the real rack page of a DUV return running the program:
// where each control lies and which slot it edits, the per-cent and step texts, the faders' drags through
// the real fader area, the state after the Texture quick setup, the filter pictures, dots and gain boxes,
// the HF type steps, and that neither page shows or takes a press while another page is chosen.
import QtQuick
import QtTest
import VODaz.FX
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import KXTest

FxGestureHarness {
    id: testCase
    name: "FxDUVSpacesTextureEQ"

    readonly property string prefix: "qrc:/VODaz/FX/"
    readonly property int program: 28
    readonly property int texturePageNumber: 3
    readonly property int eqPageNumber: 4

    // Each control of the two pages: its page, name, slot, and x, y, width, height as fractions of the panel
    // (a rotary's height is its width).
    readonly property var controls: [[3, "impactRotary", 3, 0.0308, 0.3349, 0.1704], [3, "densityRotary", 2, 0.2587, 0.5646, 0.1704], [3, "depthRotary", 23, 0.8070, 0.2584, 0.1253], [3, "rateRotary", 22, 0.8070, 0.6124, 0.1253], [3, "earlyFader", 4, 0.4725, 0.4161, 0.2667, 0.0861], [3, "midFader", 5, 0.4725, 0.6206, 0.2667, 0.0861], [3, "lateFader", 6, 0.4725, 0.8270, 0.2667, 0.0861], [3, "earlyValue", 4, 0.6784, 0.3279, 0.0473, 0.0868], [3, "midValue", 5, 0.6784, 0.5338, 0.0473, 0.0868], [3, "lateValue", 6, 0.6784, 0.7382, 0.0473, 0.0868], [4, "dampingLFType", 31, 0.0307, 0.3206, 0.1279, 0.1471], [4, "dampingLFFreq", 9, 0.0422, 0.5926, 0.1049, 0.1118], [4, "dampingHFType", 32, 0.1816, 0.3206, 0.1279, 0.1471], [4, "dampingHFDots", 32, 0.1816, 0.4676, 0.1279, 0.05], [4, "dampingHFFreq", 18, 0.1931, 0.5941, 0.1049, 0.1118], [4, "dampingHFGain", 19, 0.1931, 0.7956, 0.1049, 0.1118], [4, "cutBoostType", 14, 0.3606, 0.3206, 0.1279, 0.1471], [4, "cutBoostFreq", 13, 0.3721, 0.5941, 0.1049, 0.1118], [4, "cutBoostGain", 14, 0.3721, 0.7956, 0.1049, 0.1118], [4, "hfToneType", 30, 0.5115, 0.3206, 0.1279, 0.1471], [4, "hfToneDots", 30, 0.5115, 0.4676, 0.1279, 0.05], [4, "hfToneFreq", 11, 0.5230, 0.5941, 0.1049, 0.1118], [4, "hfToneGain", 12, 0.5230, 0.7956, 0.1049, 0.1118], [4, "lfCutType", 26, 0.6905, 0.3206, 0.1279, 0.1471], [4, "lfCutFreq", 24, 0.7020, 0.5926, 0.1049, 0.1118], [4, "hfCutType", 27, 0.8414, 0.3206, 0.1279, 0.1471], [4, "hfCutDots", 27, 0.8414, 0.4676, 0.1279, 0.05], [4, "hfCutFreq", 25, 0.8529, 0.5941, 0.1049, 0.1118], [4, "hfCutGain", 29, 0.8529, 0.7956, 0.1049, 0.1118]]

    function offset(n) {
        return ConnectionInterface.unitsHelper.fxToOffset(n);
    }
    function openSpaces(page) {
        mainWindow.visible = true;
        FxSessionPersistentData.spacesReverbSelectedPage = page;
        verify(FxPanelRig.selectDuvReturn(1));
        const rack = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), program);
        FxPanelRig.fillProgramSlots();
        const panel = frontPanel(rack);
        verify(panel, "the spaces panel is loaded");
        compare(panel.objectName, "duvSpaces");
        FxPanelRig.clearWrites();
        return panel;
    }
    // Looked up first within these two pages' places: the Home and Space pages use some of the same names.
    function part(panel, name) {
        let item = null;
        for (const place of ["texturePage", "eqPage"]) {
            const pagePlace = findChild(panel, place);
            item = pagePlace ? findChild(pagePlace, name) : null;
            if (item)
                break;
        }
        item = item || findChild(panel, name);
        verify(item, name);
        return item;
    }
    function text(panel, name) {
        return part(panel, name + "Text").text;
    }
    function picture(panel, name) {
        return part(panel, name + "Picture").source.toString();
    }
    function centreOf(item) {
        return item.mapToItem(item.parent, item.width / 2, item.height / 2);
    }
    // Both frequency and gain boxes: press, wait out the box's hold, move sideways and release.
    function heldBoxDrag(box, dx) {
        mousePress(box, box.width / 2, box.height / 2);
        if (shown(box))
            tryVerify(() => Qt.colorEqual(box.border.color, "#e2b116"), 5000, "the hold starts the box's drag");
        for (let k = 1; k <= 10; ++k)
            mouseMove(box, box.width / 2 + dx * k / 10, box.height / 2);
        mouseRelease(box, box.width / 2 + dx, box.height / 2);
    }

    function test_places() {
        const panel = openSpaces(texturePageNumber);
        for (const row of controls) {
            FxSessionPersistentData.spacesReverbSelectedPage = row[0];
            // The HF gain boxes show only for the shelf.
            consoleSets(32, offset(3));
            consoleSets(30, offset(3));
            consoleSets(27, offset(3));
            const item = part(panel, row[1]);
            laidOut(item);
            const origin = item.mapToItem(panel, 0, 0);
            const size = [row[5] * panel.width, row.length > 6 ? row[6] * panel.height : row[5] * panel.width];
            fuzzyCompare(origin.x, row[3] * panel.width, 0.5, row[1] + " x");
            fuzzyCompare(origin.y, row[4] * panel.height, 0.5, row[1] + " y");
            fuzzyCompare(item.width, size[0], 0.5, row[1] + " width");
            fuzzyCompare(item.height, size[1], 0.5, row[1] + " height");
        }
        // Each box edits its own slot within the slot's bounds.
        for (const row of controls.filter(row => row[1].endsWith("Freq") || row[1].endsWith("Gain"))) {
            const box = row[1].endsWith("Gain") ? part(panel, row[1] + "Box") : part(panel, row[1]);
            verify(box.driver === panel.holder.fxParamDriverList.get(row[2]), row[1] + " slot");
            compare([box.valueMin, box.valueMax], [panel.holder.fxParamMin(row[2]), panel.holder.fxParamMax(row[2])], row[1] + " bounds");
            compare(box.textColour, "#57dec7");
        }
    }

    // Per-cent texts of the position, as the single-precision translator holds it; out of range as it comes.
    function test_rotaryTexts_data() {
        return [[33232, "28%"], [33248, "30%"], [32768, "0%"], [34368, "100%"], [34528, "110%"]].map(row => ({
                        "tag": "raw " + row[0],
                        "raw": row[0],
                        "text": row[1]
                    }));
    }
    function test_rotaryTexts(data) {
        const panel = openSpaces(texturePageNumber);
        for (const rotary of [["impactRotary", 3], ["densityRotary", 2], ["depthRotary", 23], ["rateRotary", 22]]) {
            consoleSets(rotary[1], data.raw);
            compare(text(panel, rotary[0]), data.text, rotary[0]);
        }
        compare(part(panel, "impactRotaryText").color, "#57dec7");
        compare(part(panel, "impactRotaryText").font.pixelSize, GuiSettings.fontSettings.largePixelSize);
        compare(FxPanelRig.writes(), [], "showing writes nothing");
    }

    // The Texture quick setup "Thick" as a person applies it on the Home page, then the Texture page.
    function test_afterThick() {
        const panel = openSpaces(0);
        tap(part(panel, "textureSelector"));
        const popup = laidOut(findChild(popupMgr.popups().find(p => p.object && p.object.objectName === "texturePopup").object, "commonPopup"));
        clickIn(findChild(popup, "rows").itemAt(3));
        clickIn(findChild(popup, "confirmButton"));
        tryVerify(() => popupMgr.popups().every(p => !p.object || p.object.objectName !== "texturePopup"), 5000, "the popup has closed");
        pressAt(panel, 0.70, 0.05);
        compare(panel.pageCachedIndex, texturePageNumber);
        compare(["impactRotary", "densityRotary", "depthRotary", "rateRotary", "earlyValue", "midValue", "lateValue"].map(name => text(panel, name)), ["100%", "80%", "69%", "40%", "8", "5", "2"]);
    }
    // The popups live in the main window.
    function clickIn(item) {
        laidOut(item);
        const point = item.mapToItem(mainWindow.contentItem, item.width / 2, item.height / 2);
        mouseClick(mainWindow.contentItem, point.x, point.y);
    }
    function pressAt(panel, fx, fy) {
        laidOut(panel);
        mouseClick(panel, fx * panel.width, fy * panel.height);
    }

    // A hold starts the fader, whose travel is its own length: half of it from the left end is the middle
    // step (the next whole pixel past it, as the raw value is cut to a whole code), all of it the right end.
    function test_faderDrags_data() {
        return [{
                "tag": "early to the middle",
                "fader": "earlyFader",
                "slot": 4,
                "share": 0.5,
                "raw": 32832,
                "text": "4"
            }, {
                "tag": "early to the right end",
                "fader": "earlyFader",
                "slot": 4,
                "share": 1.2,
                "raw": 32896,
                "text": "8"
            }, {
                "tag": "late to the middle",
                "fader": "lateFader",
                "slot": 6,
                "share": 0.5,
                "raw": 32832,
                "text": "4"
            }];
    }
    function test_faderDrags(data) {
        const panel = openSpaces(texturePageNumber);
        consoleSets(data.slot, 32768);
        const fader = laidOut(part(panel, data.fader));
        Frame.drawn(fader);
        const x = Math.round(fader.width / 2);
        const y = Math.round(fader.height / 2);
        mousePress(fader, x, y);
        tryCompare(fader, "active", true, 5000, "a hold starts the drag");
        const travel = Math.ceil(data.share * fader.width);
        // The area counts the first move of a drag as one pixel, whatever its length.
        mouseMove(fader, x + 1, y);
        for (let k = 1; k <= 20; ++k)
            mouseMove(fader, x + 1 + (travel - 1) * k / 20, y);
        mouseRelease(fader, x + travel, y);
        tryCompare(fader, "active", false, 5000);
        compare(slotValue(data.slot), data.raw);
        compare(writtenSlots(), [data.slot], "only the fader's slot is written");
        compare(text(panel, data.fader.replace("Fader", "Value")), data.text);
    }

    // A value between steps reads the lower step and puts the knob between the steps' places.
    function test_faderBetweenSteps() {
        const panel = openSpaces(texturePageNumber);
        consoleSets(5, 32840);
        compare(text(panel, "midValue"), "4");
        const fader = part(panel, "midFader");
        const track = part(fader, "backingTrack");
        const knob = part(fader, "faderKnob");
        const middle = track.x + track.width / 2;
        const knobCentre = knob.x + knob.width / 2;
        verify(knobCentre > middle && knobCentre <= middle + track.width / 16 + 1, "knob at " + knobCentre + ", middle at " + middle);
        // Out of range: the knob stays at the end of its track; the text shows the signed value.
        consoleSets(5, 33000);
        compare(text(panel, "midValue"), "14");
        compare(knob.x + knob.width / 2, Math.round(track.x + track.width - knob.width / 2) + knob.width / 2);
        compare(FxPanelRig.writes(), []);
    }

    function test_rotaryDrags_data() {
        return [["impactRotary", 3], ["densityRotary", 2], ["depthRotary", 23], ["rateRotary", 22]].map(row => ({
                        "tag": row[0],
                        "rotary": row[0],
                        "slot": row[1]
                    }));
    }
    function test_rotaryDrags(data) {
        const panel = openSpaces(texturePageNumber);
        consoleSets(data.slot, 32768);
        drag(part(panel, data.rotary + "Rotary"), 0, -60);
        verify(slotValue(data.slot) > 32768, "the rotary turned up");
        compare(writtenSlots(), [data.slot]);
        // The text is of the position written, the raw value that position cut to a whole code.
        const shownPercent = parseInt(text(panel, data.rotary));
        verify(Math.abs(shownPercent - 100 * (slotValue(data.slot) - 32768) / 1600) <= 1, text(panel, data.rotary));
    }

    // Each HF filter from type 1: three clicks step 2, 3 (the shelf, its third dot and gain box) and 1.
    function test_hfTypeSteps_data() {
        return [["dampingHF", 32, "FxDUVSpaces_Damping_HF"], ["hfTone", 30, "FxDUVSpaces_Colour_HF"], ["hfCut", 27, "FxDUVSpaces_Output_HF"]].map(row => ({
                        "tag": row[0],
                        "filter": row[0],
                        "slot": row[1],
                        "picture": row[2]
                    }));
    }
    function test_hfTypeSteps(data) {
        const panel = openSpaces(eqPageNumber);
        consoleSets(data.slot, offset(1));
        const gain = part(panel, data.filter + "Gain");
        compare([picture(panel, data.filter + "Type"), picture(panel, data.filter + "Dots"), shown(gain)], [prefix + data.picture + "_6", prefix + "FxDUVSpaces_Dots_1", false]);
        const steps = [[32800, "_12", 2, false], [32816, "", 3, true], [32784, "_6", 1, false]];
        for (const step of steps) {
            tap(part(panel, data.filter + "Type"));
            compare(slotValue(data.slot), step[0]);
            compare(picture(panel, data.filter + "Type"), prefix + data.picture + step[1]);
            compare(picture(panel, data.filter + "Dots"), prefix + "FxDUVSpaces_Dots_" + step[2]);
            compare(shown(gain), step[3], "gain box at type " + step[2]);
        }
        compare(writtenSlots(), [data.slot]);
    }

    // Types without a picture: none, no dots, no gain box; a click on an HF picture then gives type 1,
    // an LF picture takes no clicks at all.
    function test_typesWithoutPicture_data() {
        return [["HF type 0", "dampingHF", 32, 0, 32784], ["HF type 4", "hfCut", 27, 4, 32784], ["LF type 3", "dampingLF", 31, 3, -1], ["LF cut type 4", "lfCut", 26, 4, -1]].map(row => ({
                        "tag": row[0],
                        "filter": row[1],
                        "slot": row[2],
                        "type": row[3],
                        "written": row[4]
                    }));
    }
    function test_typesWithoutPicture(data) {
        const panel = openSpaces(eqPageNumber);
        consoleSets(data.slot, offset(data.type));
        compare(picture(panel, data.filter + "Type"), "");
        const dots = findChild(findChild(panel, "eqPage"), data.filter + "DotsPicture");
        const gain = findChild(findChild(panel, "eqPage"), data.filter + "Gain");
        if (dots)
            compare(dots.source.toString(), "");
        if (gain)
            verify(!shown(gain));
        tap(part(panel, data.filter + "Type"));
        if (data.written < 0) {
            compare(FxPanelRig.writes(), [], "an LF picture writes nothing");
            compare(slotValue(data.slot), offset(data.type));
        } else {
            compare(FxPanelRig.writes(), [{
                        "slot": data.slot,
                        "value": data.written
                    }]);
        }
    }

    // The LF pictures show their slopes; the cut/boost picture follows the sign of the truncated setting.
    function test_pictures() {
        const panel = openSpaces(eqPageNumber);
        for (const row of [[31, 2, "dampingLF", "FxDUVSpaces_Damping_LF_12"], [26, 1, "lfCut", "FxDUVSpaces_Output_LF_6"]]) {
            consoleSets(row[0], offset(row[1]));
            compare(picture(panel, row[2] + "Type"), prefix + row[3]);
            tryCompare(part(panel, row[2] + "TypePicture"), "status", Image.Ready);
        }
        for (const row of [[32760, "Boost", "-0.1 dB"], [32752, "Cut", "-0.1 dB"], [32768, "Boost", "0.0 dB"], [28928, "Cut", "-15.0 dB"], [34304, "Boost", "6.0 dB"]]) {
            consoleSets(14, row[0]);
            compare(picture(panel, "cutBoostType"), prefix + "FxDUVSpaces_Colour_" + row[1], "raw " + row[0]);
            compare(part(panel, "cutBoostGainBox").text, row[2], "raw " + row[0]);
        }
        // The cut/boost gain box is there whatever the types are.
        for (const type of [0, 1, 3, 4]) {
            for (const slot of [32, 30, 27])
                consoleSets(slot, offset(type));
            verify(shown(part(panel, "cutBoostGain")));
        }
        tryCompare(part(panel, "cutBoostGain").children[0], "status", Image.Ready);
        compare(FxPanelRig.writes(), []);
    }

    function test_frequencyTexts() {
        const panel = openSpaces(eqPageNumber);
        for (const row of [["dampingLFFreq", 9, 10699, "20.0 Hz"], ["dampingHFFreq", 18, 15307, "40.0 Hz"], ["cutBoostFreq", 13, 32098, "500 Hz"], ["lfCutFreq", 24, 36707, "1.00 kHz"], ["hfToneFreq", 11, 41314, "2.00 kHz"], ["hfCutFreq", 25, 56622, "20.0 kHz"]]) {
            consoleSets(row[1], row[2]);
            compare(part(panel, row[0]).text, row[3], row[0]);
        }
    }

    // A box edits its slot only after its hold, and only within its bounds.
    function test_boxDrag() {
        const panel = openSpaces(eqPageNumber);
        consoleSets(13, 40000);
        heldBoxDrag(part(panel, "cutBoostFreq"), 200);
        verify(slotValue(13) > 40000 && slotValue(13) <= 56622, "raised to " + slotValue(13));
        consoleSets(12, 30000);
        consoleSets(30, offset(3));
        heldBoxDrag(part(panel, "hfToneGainBox"), -2000);
        compare(slotValue(12), 28928);
        compare(writtenSlots(), [12]);
    }

    // While another page is shown nothing of these pages is shown, and the gesture that edits a control on
    // its own page writes nothing of the control's at its place (another page's own controls may answer).
    function test_otherPageShown_data() {
        return [3, 4].map(page => ({
                        "tag": "page " + page,
                        "page": page
                    }));
    }
    function test_otherPageShown(data) {
        const panel = openSpaces(data.page);
        for (const slot of [32, 30, 27])
            consoleSets(slot, offset(3));
        const own = controls.filter(row => row[0] === data.page);
        const pressable = own.filter(row => !row[1].endsWith("Value") && !row[1].endsWith("Dots") && !["dampingLFType", "lfCutType", "cutBoostType"].includes(row[1]));
        // As a person edits each: no wait for a layout, which a hidden control never gets.
        function gesture(name) {
            const item = part(panel, name.endsWith("Rotary") ? name + "Rotary" : (name.endsWith("Gain") ? name + "Box" : name));
            if (name.endsWith("Freq") || name.endsWith("Gain")) {
                heldBoxDrag(item, 60);
                return;
            }
            const x = item.width / 2;
            const y = item.height / 2;
            if (name.endsWith("Type")) {
                mouseClick(item, x, y);
                return;
            }
            const dx = name.endsWith("Fader") ? 60 : 0;
            const dy = name.endsWith("Fader") ? 0 : -40;
            mousePress(item, x, y);
            for (let k = 1; k <= 20; ++k)
                mouseMove(item, x + dx * k / 20, y + dy * k / 20);
            mouseRelease(item, x + dx, y + dy);
        }
        function middle(row) {
            return row[1].endsWith("Type") ? offset(3) : Math.round((panel.holder.fxParamMin(row[2]) + panel.holder.fxParamMax(row[2])) / 2);
        }
        // On its own page every gesture writes its slot, so the same gestures below prove something.
        for (const row of pressable) {
            consoleSets(row[2], middle(row));
            laidOut(part(panel, row[1]));
            gesture(row[1]);
            compare(writtenSlots(), [row[2]], row[1] + " on its own page");
            consoleSets(row[2], middle(row));
        }
        for (let page = 0; page < 5; ++page) {
            if (page === data.page)
                continue;
            FxSessionPersistentData.spacesReverbSelectedPage = page;
            for (const row of own) {
                const item = part(panel, row[1]);
                verify(!shown(item), row[1] + " hidden on page " + page);
                verify(!item.enabled, row[1] + " takes no press on page " + page);
            }
            for (const row of pressable) {
                FxPanelRig.clearWrites();
                gesture(row[1]);
                verify(!writtenSlots().includes(row[2]), row[1] + " pressed on page " + page);
                // A quick-setup box of the Home page may lie there: its list is closed again.
                popupMgr.destroyAllNonPersistentWindows();
            }
        }
    }
}
