// The plate reverb's panel on the real rack page of a DUV return running the plate program: its data
// table, its slim fader alone, the type title, the three pages kept across panels, the five faders'
// slots and per-cent texts, and the page buttons. Also the panel with no holder at all.
import QtQuick
import QtTest
import VODaz.FX
import KXTest
import GuiSettingsSingleton

FxGestureHarness {
    id: testCase
    name: "FxDUVPlateReverb"

    readonly property int plateProgram: 29

    Component {
        id: planeComponent
        Item {
            width: 1000
            height: 800
        }
    }
    Component {
        id: faderComponent
        FxDUVPlateReverb_Fader {
            x: 100
            y: 100
        }
    }
    // A driver that counts the writes it gets.
    Component {
        id: countingDriverComponent
        QtObject {
            property real floatValue: 0.5
            property int writes: 0
            onFloatValueChanged: writes += 1
        }
    }

    // The page is shared by every plate panel of the run: each case sets the one it starts on.
    function openPlate(page, startPage) {
        FxSessionPersistentData.plateReverbSelectedPage = startPage || 0;
        verify(FxPanelRig.selectDuvReturn(1));
        const rack = page || makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), plateProgram);
        FxPanelRig.fillProgramSlots();
        const panel = frontPanel(rack);
        verify(panel, "the plate reverb panel is loaded");
        compare(panel.objectName, "duvPlate");
        compare(rack.fxModel.source, "FxDUVPlateReverb");
        compare(rack.fxModel.aspectRatio, 2.3);
        FxPanelRig.clearWrites();
        return panel;
    }
    function makeFader(properties) {
        const plane = createTemporaryObject(planeComponent, testCase);
        const fader = createTemporaryObject(faderComponent, plane, properties);
        verify(fader);
        return fader;
    }
    function sameColour(actual, expected) {
        verify(Qt.colorEqual(actual, expected), actual + " is not " + expected);
    }
    function part(item, name) {
        const found = findChild(item, name);
        verify(found, name + " exists");
        return found;
    }

    // The data table, by the console's type ids; the look-up compares strictly.
    function test_typeLookUp() {
        const data = part(openPlate(), "fxData");
        const names = [[0, "Chrome"], [3, "Dark"], [7, "Small Plate"], [10, "Impact"], [11, ""], [-1, ""], [12, ""], ["3", ""]];
        for (const row of names)
            compare(data.getTypeNameById(row[0]), row[1], "type " + JSON.stringify(row[0]));
        compare(data.getTypeDescriptionById(0), "Vintage chrome plate,\r\nmedium to large with\r\nbrighter resonance");
        compare(data.getTypeDescriptionById(11), "");
        compare(data.plateTypeModel.count, 12);
        const spacer = data.plateTypeModel.get(3);
        compare([spacer.typeId, spacer.displayName, spacer.description], [-1, "", ""]);
        compare(data.const_NUMBER_OF_MVFX_PLATE_REVERB_PARAM_IDX, 58);
        compare([data.const_MVFX_PLATE_REVERB_PLATE_TYPE_PARAM_IDX, data.const_MVFX_PLATE_REVERB_LOW_XOVER_TYPE_PARAM_IDX, data.const_MVFX_PLATE_REVERB_LF_OUTPUT_FILTER_TYPE_PARAM_IDX, data.const_MVFX_PLATE_REVERB_ECHO_6_IN_OUT_PARAM_IDX], [0, 28, 46, 57]);
        compare([data.const_AllOnOff_IN, data.const_AllOnOff_OUT], [32784, 32768]);
        const echoes = [[1, false, 30, 31, 52], [2, false, 32, 33, 53], [3, false, 34, 35, 54], [4, true, 36, 37, 55], [5, true, 38, 39, 56], [6, true, 40, 41, 57]];
        compare(data.echoControls.count, 6);
        for (let i = 0; i < echoes.length; ++i) {
            const row = data.echoControls.get(i);
            compare([row.echoIndex, row.isRightHand, row.timeDriverIdx, row.gainDriverIdx, row.inOutDriverIdx], echoes[i], "echo row " + i);
        }
    }

    // The program's slots as the holder reports them: the faders' five on 0..100, the type on 0..11.
    function test_slotBounds() {
        const panel = openPlate();
        for (const row of [[4, 32768, 34368], [5, 32768, 34368], [6, 32768, 34368], [42, 32768, 34368], [46, 32768, 34368], [28, 32768, 32944], [58, 0, 0]]) {
            compare(panel.holder.fxParamMin(row[0]), row[1], "min of slot " + row[0]);
            compare(panel.holder.fxParamMax(row[0]), row[2], "max of slot " + row[0]);
        }
    }

    function test_faderSizes_data() {
        return [{
                "tag": "vertical 40",
                "horizontal": false,
                "width": 40,
                "height": 300,
                "sizes": [3, 32, 20]
            }, {
                "tag": "vertical 57",
                "horizontal": false,
                "width": 57,
                "height": 300,
                "sizes": [4.275, 46, 28]
            }, {
                "tag": "horizontal 40 high",
                "horizontal": true,
                "width": 300,
                "height": 40,
                "sizes": [3, 32, 20]
            }];
    }
    function test_faderSizes(data) {
        const fader = makeFader({
                "horizontalAlignment": data.horizontal,
                "width": data.width,
                "height": data.height
            });
        const dot = part(fader, "faderKnobDot");
        fuzzyCompare(fader.trackThickness, data.sizes[0], 1e-9);
        compare([fader.faderKnobSize, part(fader, "faderKnob").width, dot.width, dot.height], [data.sizes[1], data.sizes[1], data.sizes[2], data.sizes[2]]);
    }

    // A value out of range parks the knob at the nearer end; the lit track reaches the knob's centre.
    function test_faderShowsValue_data() {
        return [1.2, 1, 0.5, 0, -0.3].map(v => ({
                        "tag": "value " + v,
                        "value": v,
                        "shown": Math.max(0, Math.min(1, v))
                    }));
    }
    function test_faderShowsValue(data) {
        const driver = createTemporaryObject(countingDriverComponent, testCase);
        driver.floatValue = data.value;
        const fader = makeFader({
                "width": 40,
                "height": 400,
                "driver": driver
            });
        const knob = part(fader, "faderKnob");
        const track = part(fader, "track");
        const travel = part(fader, "backingTrack");
        compare(fader.clamped, data.shown);
        compare(knob.y, Math.round(travel.y - knob.width / 2 + (1 - data.shown) * travel.height) - fader.trackThickness / 2);
        fuzzyCompare(travel.y + track.y + track.height, travel.y + travel.height, 1e-9);
        fuzzyCompare(travel.y + track.y, knob.y + knob.height / 2, 1e-9);
        compare(driver.floatValue, data.value, "showing writes nothing back");
        // Without a driver of its own the fader shows its mid-travel default.
        compare(makeFader({
                    "width": 40,
                    "height": 400
                }).driver.floatValue, 0.5);
    }

    // Press, 9 pixels and release starts nothing; a hold and the whole length moves by 1 and stops at 1;
    // the same drag with the pointer an eighth of the window's width to the side moves half as far.
    function test_faderDrag() {
        // Each gesture on a fader of its own: a second press soon after the first counts as a double tap.
        function freshFader() {
            const driver = createTemporaryObject(countingDriverComponent, testCase);
            const fader = laidOut(makeFader({
                        "width": 40,
                        "height": 400,
                        "driver": driver
                    }));
            // The interaction area's state machine starts from the event loop.
            Frame.drawn(fader);
            return fader;
        }
        const still = freshFader();
        const x = still.width / 2;
        const y = still.height / 2;
        mousePress(still, x, y);
        mouseMove(still, x, y - 9);
        mouseRelease(still, x, y - 9);
        compare(still.driver.writes, 0, "below the threshold nothing is written");
        verify(!still.active);
        function heldDrag(start, sideways, up) {
            const fader = freshFader();
            fader.driver.floatValue = start;
            mousePress(fader, x, y);
            tryCompare(fader, "active", true, 5000, "a hold starts the drag");
            sameColour(part(fader, "track").color, "#ffa000");
            sameColour(part(fader, "faderKnob").border.color, "#80ffa000");
            sameColour(part(fader, "faderKnobDot").color, "#ffa000");
            mouseMove(fader, x + sideways, y);
            for (let d = 10; d <= up; d += 10)
                mouseMove(fader, x + sideways, y - d);
            mouseRelease(fader, x + sideways, y - up);
            tryCompare(fader, "active", false, 5000);
            sameColour(part(fader, "track").color, "#57dec7");
            sameColour(part(fader, "faderKnob").border.color, "#000000");
            sameColour(part(fader, "faderKnobDot").color, "#93c8c8");
            return fader.driver.floatValue - start;
        }
        compare(heldDrag(0.2, 0, 400), 0.8, "the whole length stops at 1");
        const straight = heldDrag(0, 0, 200);
        verify(straight > 0.45 && straight <= 0.5, "half the length is about half the range: " + straight);
        fuzzyCompare(heldDrag(0, mainWindow.width / 8, 200), straight / 2, 1e-6);
    }

    function test_typeTitle_data() {
        return [[32768, "Chrome"], [32784, "Steel"], [32816, "Dark"], [32880, "Small Plate"], [32944, ""], [32775, "Chrome"], [32752, ""]].map(row => ({
                        "tag": String(row[0]),
                        "raw": row[0],
                        "title": row[1]
                    }));
    }
    function test_typeTitle(data) {
        const panel = openPlate();
        consoleSets(28, data.raw);
        compare(part(panel, "typeTitleText").text, data.title);
        compare(panel.selectedTypeName, data.title);
        compare(FxPanelRig.writes(), []);
    }

    function test_pages_data() {
        return [{
                "tag": "main",
                "page": 0,
                "picture": "FxUFXPLATE_BG",
                "title": true
            }, {
                "tag": "echoes",
                "page": 1,
                "picture": "FxUFXPLATE_Echo_BG",
                "title": false
            }, {
                "tag": "type",
                "page": 2,
                "picture": "FxUFXPLATE_Popup_BG",
                "title": true
            }];
    }
    function test_pages(data) {
        const panel = openPlate(null, data.page);
        consoleSets(28, 32816);
        const background = part(panel, "backgroundImage");
        compare(background.source.toString(), "qrc:/VODaz/FX/" + data.picture);
        tryCompare(background, "status", Image.Ready);
        compare([background.sourceSize.width, background.sourceSize.height], [1654, 694]);
        compare(part(panel, "typeTitle").visible, data.title);
        compare(part(panel, "mainPage").visible, data.page === 0);
        sameColour(part(panel, "backgroundMainColor").color, "#69aaa2");
        const order = Array.from(panel.children).slice(0, 5).map(child => child.objectName);
        compare(order, ["fxData", "backgroundMainColor", "backgroundImage", "typeTitle", "mainPage"]);
        FxSessionPersistentData.plateReverbSelectedPage = 0;
    }

    function test_faderText_data() {
        return [[32768, "0%"], [33568, "50%"], [34368, "100%"], [33232, "28%"]].map(row => ({
                        "tag": String(row[0]),
                        "raw": row[0],
                        "text": row[1]
                    }));
    }
    function test_faderText(data) {
        const panel = openPlate();
        consoleSets(5, data.raw);
        compare(part(panel, "sizeFaderValue").children[0].text, data.text);
        compare(FxPanelRig.writes(), [], "showing writes nothing back");
    }

    // Each fader drives its own slot and no other, to the top and back to the bottom.
    function test_faderSlots_data() {
        return [["diffuseFader", 4, 0.4240], ["sizeFader", 5, 0.5058], ["faderPosition", 46, 0.5827], ["shapePosition", 6, 0.6615], ["widthFader", 42, 0.7413]].map(row => ({
                        "tag": row[0],
                        "name": row[0],
                        "slot": row[1],
                        "x": row[2]
                    }));
    }
    function test_faderSlots(data) {
        const panel = openPlate();
        consoleSets(data.slot, 33568);
        const fader = laidOut(part(panel, data.name));
        fuzzyCompare(fader.x, data.x * panel.width, 1e-6);
        fuzzyCompare(fader.y, 0.1310 * panel.height, 1e-6);
        fuzzyCompare(fader.width, 0.0409 * panel.width, 1e-6);
        fuzzyCompare(fader.height, 0.6735 * panel.height, 1e-6);
        const text = part(panel, data.name + "Value");
        fuzzyCompare(text.y - fader.height, 0.05 * panel.height, 1e-6);
        fuzzyCompare(text.width, 0.0716 * panel.width, 1e-6);
        compare(text.children[0].text, "50%");
        drag(fader, 0, -1.5 * fader.height);
        compare(writtenSlots(), [data.slot]);
        compare(slotValue(data.slot), 34368);
        compare(text.children[0].text, "100%");
        drag(fader, 0, 1.5 * fader.height);
        compare(writtenSlots(), [data.slot]);
        compare(slotValue(data.slot), 32768);
        compare(text.children[0].text, "0%");
        TestConsole.runTicks();
        compare(FxPanelRig.slot(data.slot), 32768, "the console mirror follows");
    }

    // Only a left-button release still over the button turns the page.
    function test_pageButtons_data() {
        return [{
                "tag": "type, released inside",
                "button": "typePageButton",
                "gesture": "tap",
                "page": 2
            }, {
                "tag": "type, released outside",
                "button": "typePageButton",
                "gesture": "leave",
                "page": 0
            }, {
                "tag": "type, right button",
                "button": "typePageButton",
                "gesture": "right",
                "page": 0
            }, {
                "tag": "echoes, released inside",
                "button": "echoesPageButton",
                "gesture": "tap",
                "page": 1
            }, {
                "tag": "echoes, released outside",
                "button": "echoesPageButton",
                "gesture": "leave",
                "page": 0
            }];
    }
    function test_pageButtons(data) {
        const panel = openPlate();
        const button = laidOut(part(panel, data.button));
        if (data.gesture === "tap")
            tap(button);
        else if (data.gesture === "leave")
            pressAndLeave(button);
        else
            mouseClick(button, button.width / 2, button.height / 2, Qt.RightButton);
        compare(FxSessionPersistentData.plateReverbSelectedPage, data.page);
        compare(part(panel, "mainPage").visible, data.page === 0);
        compare(FxPanelRig.writes(), []);
        FxSessionPersistentData.plateReverbSelectedPage = 0;
    }

    // The main page's two knobs: their texts over the knobs' centres, a drag to either end writes the
    // slot's end and no other slot.
    function test_mainRotaries_data() {
        return [["decayControlRegion", 14, 0x745E, "0.10"], ["decayControlRegion", 14, 0xAE04, "30.00"], ["preDelayControlRegion", 1, 32768, "0"], ["preDelayControlRegion", 1, 32775, "0"], ["preDelayControlRegion", 1, 0x8AA0, "170"]].map(row => ({
                        "tag": row[0] + " " + row[2],
                        "name": row[0],
                        "slot": row[1],
                        "raw": row[2],
                        "text": row[3]
                    }));
    }
    function test_mainRotaries(data) {
        const panel = openPlate();
        consoleSets(data.slot, data.raw);
        const region = laidOut(part(panel, data.name));
        const text = part(panel, data.name.replace("Region", "Text"));
        compare(text.text, data.text);
        sameColour(text.color, "#57dec7");
        compare(text.font.pixelSize, GuiSettings.fontSettings.largePixelSize);
        const fractions = data.name === "decayControlRegion" ? [0.2352, 0.1801, 0.1530] : [0.0617, 0.5850, 0.1536];
        fuzzyCompare(region.x, fractions[0] * panel.width, 1e-6);
        fuzzyCompare(region.y, fractions[1] * panel.height, 1e-6);
        fuzzyCompare(region.width, fractions[2] * panel.width, 1e-6);
        compare(region.height, region.width);
        const knob = part(panel, data.name.replace("Region", ""));
        compare(knob.dialImageUrl, "qrc:/VODaz/FX/FxUFXPLATE_Rotary_Pointer");
        const min = panel.holder.fxParamMin(data.slot);
        const max = panel.holder.fxParamMax(data.slot);
        consoleSets(data.slot, Math.round((min + max) / 2));
        drag(text, 0, -6 * region.height, 40);
        compare(writtenSlots(), [data.slot]);
        compare(slotValue(data.slot), max);
        drag(text, 0, 6 * region.height, 40);
        compare(writtenSlots(), [data.slot]);
        compare(slotValue(data.slot), min);
    }

    // The four boxes on the right: their texts by unit, their places, and a drag writes only their slot.
    function test_mainRangeControls_data() {
        return [["hfCutrangeControl", 22, 0x8F63, "1.00 kHz", [0.8482, 0.2824, 0.1112, 0.1023]], ["hfCutrangeControl", 22, 0xDD2E, "20.0 kHz", [0.8482, 0.2824, 0.1112, 0.1023]], ["lfCutRangeControl", 21, 0x29CB, "20.0 Hz", [0.8482, 0.5202, 0.1112, 0.1068]], ["lfCutRangeControl", 21, 0x8F63, "1.00 kHz", [0.8482, 0.5202, 0.1112, 0.1068]], ["speedRangeControl", 19, "middle", "50%", [0.8283, 0.8530, 0.0695, 0.0965]], ["depthRangeControl", 20, "max", "100%", [0.9075, 0.8530, 0.0689, 0.0965]]].map(row => ({
                        "tag": row[0] + " " + row[2],
                        "name": row[0],
                        "slot": row[1],
                        "raw": row[2],
                        "text": row[3],
                        "box": row[4]
                    }));
    }
    SignalSpy {
        id: focusSpy
        signalName: "mouseFocus"
    }
    function test_mainRangeControls(data) {
        const panel = openPlate();
        const min = panel.holder.fxParamMin(data.slot);
        const max = panel.holder.fxParamMax(data.slot);
        const raw = data.raw === "middle" ? (min + max) / 2 : data.raw === "max" ? max : data.raw;
        consoleSets(data.slot, raw);
        const control = laidOut(part(panel, data.name));
        compare(control.text, data.text);
        compare([control.valueMin, control.valueMax], [min, max]);
        sameColour(control.textColour, "#57dec7");
        fuzzyCompare(control.x, data.box[0] * panel.width, 1e-6);
        fuzzyCompare(control.y, data.box[1] * panel.height, 1e-6);
        fuzzyCompare(control.width, data.box[2] * panel.width, 1e-6);
        fuzzyCompare(control.height, data.box[3] * panel.height, 1e-6);
        // From the top end, a press held until the control takes it, then five box widths to the left.
        consoleSets(data.slot, max);
        focusSpy.target = control;
        focusSpy.clear();
        const y = control.height / 2;
        mousePress(control, control.width / 2, y);
        focusSpy.wait(5000);
        for (let i = 1; i <= 50; ++i)
            mouseMove(control, control.width / 2 - i * control.width / 10, y);
        mouseRelease(control, control.width / 2 - 5 * control.width, y);
        focusSpy.target = null;
        compare(writtenSlots(), [data.slot]);
        compare(slotValue(data.slot), min);
    }

    // The LED is lit for the switch's "in" value only; a press on the button opens the echoes page.
    function test_echoesLed_data() {
        return [[32784, true], [32768, false], [32785, false], [32799, false], [32800, false]].map(row => ({
                        "tag": String(row[0]),
                        "raw": row[0],
                        "lit": row[1]
                    }));
    }
    function test_echoesLed(data) {
        const panel = openPlate();
        consoleSets(51, data.raw);
        const led = part(panel, "allOnOffIndicator");
        const picture = "qrc:/VODaz/FX/FxUFXPLATE_Echo_LED_" + (data.lit ? "On" : "Off");
        compare(led.source.toString(), picture);
        tryCompare(led, "status", Image.Ready);
        compare(part(panel, "echoesLabel").text, "Echoes\nControl");
        tap(part(panel, "echoesInOutContainer"));
        compare(FxSessionPersistentData.plateReverbSelectedPage, 1);
        compare(led.source.toString(), picture);
        compare(FxPanelRig.writes(), []);
        FxSessionPersistentData.plateReverbSelectedPage = 0;
    }

    // On the other pages the main page's controls are hidden and a press where they lie writes nothing.
    function test_mainControlsOnlyOnMainPage() {
        const names = ["decayControlRegion", "preDelayControlRegion", "hfCutrangeControl", "lfCutRangeControl", "speedRangeControl", "depthRangeControl", "echoesInOutContainer"];
        for (const page of [1, 2]) {
            const panel = openPlate(null, page);
            for (const name of names) {
                const control = part(panel, name);
                verify(!shown(control), name + " hidden on page " + page);
                const centre = control.mapToItem(panel, control.width / 2, control.height / 2);
                mousePress(panel, centre.x, centre.y);
                mouseMove(panel, centre.x, centre.y - 100);
                mouseRelease(panel, centre.x, centre.y - 100);
            }
            compare(FxPanelRig.writes(), [], "nothing written on page " + page);
            compare(FxSessionPersistentData.plateReverbSelectedPage, page);
        }
        FxSessionPersistentData.plateReverbSelectedPage = 0;
    }

    function cellOf(panel, typeId) {
        return part(part(panel, "typePage"), "typeCell" + typeId);
    }
    // The mark, name and description follow slot 28, whoever sets it.
    function test_typePageMark_data() {
        return [[32768, 0, "Chrome"], [32784, 1, "Steel"], [32816, 3, "Dark"], [32944, -2, ""]].map(row => ({
                        "tag": String(row[0]),
                        "raw": row[0],
                        "marked": row[1],
                        "title": row[2]
                    }));
    }
    function test_typePageMark(data) {
        const panel = openPlate(null, 2);
        const page = laidOut(part(panel, "typePage"));
        verify(page.visible);
        consoleSets(28, data.raw);
        for (let id = 0; id <= 10; ++id) {
            const image = part(cellOf(panel, id), "buttonImage");
            const marked = id === data.marked;
            compare(image.bSelected, marked, "cell " + id);
            compare(image.source.toString(), "qrc:/VODaz/FX/FxUFXPLATE_Listbox_" + (marked ? "Selected" : "BG"));
            sameColour(part(image, "typeName").color, marked ? "cyan" : "#84babd");
        }
        compare(part(page, "infoTitleText").text, data.title);
        compare(part(page, "infoDescriptionText").text === "", data.title === "");
        const spacer = part(cellOf(panel, -1), "buttonImage");
        verify(!spacer.visible && !spacer.enabled);
        compare(FxPanelRig.writes(), []);
        FxSessionPersistentData.plateReverbSelectedPage = 0;
    }

    // The cells in three columns filled top to bottom, as fractions of the panel.
    function test_typePageGeometry() {
        const panel = openPlate(null, 2);
        laidOut(part(panel, "typePage"));
        const columns = [0.3095, 0.4779, 0.6462];
        const rows = [0.1441, 0.3396, 0.5350, 0.7305];
        const grid = [[0, 1, 2, -1], [4, 5, 6, 3], [8, 9, 10, 7]];
        for (let c = 0; c < 3; ++c) {
            for (let r = 0; r < 4; ++r) {
                // Laid out: the grid places its cells on its own polish.
                const cell = laidOut(cellOf(panel, grid[c][r]));
                const at = cell.mapToItem(panel, 0, 0);
                fuzzyCompare(at.x / panel.width, columns[c], 2e-4);
                fuzzyCompare(at.y / panel.height, rows[r], 2e-4);
                fuzzyCompare(cell.width / panel.width, 0.1431, 2e-4);
                fuzzyCompare(cell.height / panel.height, 0.1564, 2e-4);
            }
        }
        FxSessionPersistentData.plateReverbSelectedPage = 0;
    }

    // Only a left release still on a type writes it, and only slot 28; the page stays open either way.
    function test_typePageChoice_data() {
        return [["release on Dark", 3, "tap", 32816], ["released outside", 3, "leave", null], ["right button", 3, "right", null], ["spacer", -1, "tap", null], ["marked type again", 0, "tap", "same"]].map(row => ({
                        "tag": row[0],
                        "cell": row[1],
                        "gesture": row[2],
                        "written": row[3]
                    }));
    }
    function test_typePageChoice(data) {
        const panel = openPlate(null, 2);
        consoleSets(28, 32768);
        const cell = laidOut(cellOf(panel, data.cell));
        if (data.gesture === "tap")
            tap(cell);
        else if (data.gesture === "leave")
            pressAndLeave(cell);
        else
            mouseClick(cell, cell.width / 2, cell.height / 2, Qt.RightButton);
        if (data.written === "same") {
            // Written again or not at all, as the driver decides: nothing changes either way.
            verify(writtenSlots().every(slot => slot === 28));
            compare(slotValue(28), 32768);
        } else {
            compare(writtenSlots(), data.written === null ? [] : [28]);
            if (data.written !== null)
                compare(slotValue(28), data.written);
        }
        compare(FxSessionPersistentData.plateReverbSelectedPage, 2, "the page stays open");
        if (data.cell === 3 && data.written !== null)
            compare(part(panel, "infoTitleText").text, "Dark");
        FxSessionPersistentData.plateReverbSelectedPage = 0;
    }

    // Each close region goes back to the main page on a release inside it, and only then; the panel's
    // close control does so from either other page.
    function test_typePageClose_data() {
        return [["corner", "cornerCloseRegion", "tap", 2, 0], ["type box", "typeBoxCloseRegion", "tap", 2, 0], ["type box, left", "typeBoxCloseRegion", "leave", 2, 2], ["close control from type", "closeEchoesWidgetContainer", "tap", 2, 0], ["close control from echoes", "closeEchoesWidgetContainer", "tap", 1, 0]].map(row => ({
                        "tag": row[0],
                        "name": row[1],
                        "gesture": row[2],
                        "from": row[3],
                        "to": row[4]
                    }));
    }
    function test_typePageClose(data) {
        const panel = openPlate(null, data.from);
        const close = part(panel, "closeImage");
        verify(close.visible);
        compare(close.source.toString(), "qrc:/VODaz/FX/FxUFXPLATE_Close");
        const target = laidOut(part(panel, data.name));
        if (data.gesture === "tap")
            tap(target);
        else
            pressAndLeave(target);
        compare(FxSessionPersistentData.plateReverbSelectedPage, data.to);
        compare(close.visible, data.to !== 0);
        compare(part(panel, "typePage").visible, data.to === 2);
        compare(FxPanelRig.writes(), []);
        FxSessionPersistentData.plateReverbSelectedPage = 0;
    }

    function echoHandleArea(panel, row) {
        return findChild(findChild(part(panel, "echoesWidget"), "echoRepeater").itemAt(row), "echoHandleArea");
    }
    function checkEchoText(item, text, colour, opacity) {
        compare(item.text, text);
        sameColour(item.color, colour);
        fuzzyCompare(item.opacity, opacity, 1e-6);
    }
    // The echoes page's column: tap 1 at first, a press on a handle moves side, boxes and switch to it,
    // and the choice outlives a visit to the main page.
    function test_echoesSelection() {
        const panel = openPlate(null, 1);
        // The taps apart along the time axis, so that each handle lies clear of the others.
        for (let row = 0; row < 6; ++row)
            consoleSets(30 + 2 * row, 32768 + 480 * (row + 1));
        const holder = panel.holder;
        function selected(side, colour, slots) {
            checkEchoText(part(panel, "directionText"), side, colour, 1);
            sameColour(part(panel, "directionLine").color, colour);
            const time = part(panel, "timeControl");
            const gain = part(panel, "gainControl");
            compare([time.paramIndex, gain.paramIndex], [slots[0], slots[1]]);
            verify(part(panel, "onOffContainer").onOffDriver === holder.fxParamDriverList.get(slots[2]));
        }
        selected("Left", "#2BAAE2", [30, 31, 52]);
        const places = [["echoesWidget", 0.0713, 0.2622, 0.7320, 0.6196], ["inOutContainer", 0.8464, 0.1527, 0.0967, 0.1066], ["directionContainer", 0.8464, 0.2637, 0.0967, 0.1066], ["timeContainer", 0.8464, 0.3476, 0.0967, 0.1066], ["timeControl", 0.8464, 0.4582, 0.0967, 0.1066], ["gainContainer", 0.8464, 0.5389, 0.0967, 0.1066], ["gainControl", 0.8464, 0.6484, 0.0967, 0.1066], ["onOffContainer", 0.8464, 0.8098, 0.0967, 0.1066]];
        for (const place of places) {
            const item = laidOut(part(panel, place[0]));
            const at = item.mapToItem(panel, 0, 0);
            fuzzyCompare(at.x, place[1] * panel.width, 0.5);
            fuzzyCompare(at.y, place[2] * panel.height, 0.5);
            fuzzyCompare(item.width, place[3] * panel.width, 0.5);
            fuzzyCompare(item.height, place[4] * panel.height, 0.5);
        }
        const area = laidOut(echoHandleArea(panel, 3));
        mouseClick(area, area.width / 2, area.height / 2);
        selected("Right", "#66B22E", [36, 37, 55]);
        FxSessionPersistentData.plateReverbSelectedPage = 0;
        FxSessionPersistentData.plateReverbSelectedPage = 1;
        selected("Right", "#66B22E", [36, 37, 55]);
        compare(FxPanelRig.writes(), [], "a press alone writes nothing");
        FxSessionPersistentData.plateReverbSelectedPage = 0;
    }

    // The all-echoes switch fades to a third when out; both switches write only in or out.
    function test_echoesSwitches_data() {
        return [{
                "tag": "all out",
                "slot": 51,
                "raw": 32768,
                "text": "inOutText",
                "before": ["OUT", "#93C8C8", 0.333],
                "writes": 32784,
                "after": ["IN", "#57DEC7", 1]
            }, {
                "tag": "all at a signed 2",
                "slot": 51,
                "raw": 32800,
                "text": "inOutText",
                "before": ["IN", "#57DEC7", 1],
                "writes": 32768,
                "after": ["OUT", "#93C8C8", 0.333]
            }, {
                "tag": "left tap off",
                "slot": 52,
                "raw": 32768,
                "text": "onOffText",
                "before": ["OFF", "#00456D", 0.5],
                "writes": 32784,
                "after": ["ON", "#00ADDE", 1]
            }];
    }
    function test_echoesSwitches(data) {
        const panel = openPlate(null, 1);
        consoleSets(data.slot, data.raw);
        const text = part(panel, data.text);
        checkEchoText(text, data.before[0], data.before[1], data.before[2]);
        tap(part(panel, data.text === "inOutText" ? "inOutContainer" : "onOffContainer"));
        compare(FxPanelRig.writes().map(w => [w.slot, w.value]), [[data.slot, data.writes]]);
        checkEchoText(text, data.after[0], data.after[1], data.after[2]);
        FxSessionPersistentData.plateReverbSelectedPage = 0;
    }

    function test_echoesBoxTexts_data() {
        return [["timeControl", 30, 0x8C80, "200"], ["timeControl", 30, 32768, "0"], ["gainControl", 31, 0x5800, "-40.0 dB"], ["gainControl", 31, 0x8A00, "10.0 dB"], ["gainControl", 31, 32767, "-0.1 dB"], ["gainControl", 31, 0, "-Inf dB"]].map(row => ({
                        "tag": row[0] + " " + row[2],
                        "name": row[0],
                        "slot": row[1],
                        "raw": row[2],
                        "text": row[3]
                    }));
    }
    function test_echoesBoxTexts(data) {
        const panel = openPlate(null, 1);
        consoleSets(data.slot, data.raw);
        compare(part(panel, data.name).text, data.text);
        compare(FxPanelRig.writes(), []);
        FxSessionPersistentData.plateReverbSelectedPage = 0;
    }

    // Off the echoes page nothing of it shows or takes a press; the close picture shows off the main page.
    function test_echoesOnlyOnItsPage() {
        for (const page of [0, 2]) {
            const panel = openPlate(null, page);
            compare(part(panel, "closeImage").visible, page !== 0);
            const names = ["echoesWidget", "inOutContainer", "directionContainer", "timeControl", "gainControl", "onOffContainer"];
            const points = [];
            for (const name of names) {
                const item = part(panel, name);
                verify(!shown(item), name + " hidden on page " + page);
                points.push(item.mapToItem(panel, item.width / 2, item.height / 2));
            }
            settle(panel);
            for (const point of points) {
                mousePress(panel, point.x, point.y);
                mouseMove(panel, point.x + 40, point.y - 20);
                mouseRelease(panel, point.x + 40, point.y - 20);
            }
            // The type page takes a click on a cell at the graph's centre; only slot 28 may change there.
            verify(writtenSlots().every(slot => slot === 28), "page " + page + " wrote " + writtenSlots());
        }
        FxSessionPersistentData.plateReverbSelectedPage = 0;
    }

    // The page outlives the panel: a new plate panel, on this unit or another, opens on it.
    function test_pageKeptAcrossPanels() {
        const page = makePage();
        const first = openPlate(page);
        const unit = FxPanelRig.selectedUnit();
        tap(part(first, "echoesPageButton"));
        compare(FxSessionPersistentData.plateReverbSelectedPage, 1);
        FxPanelRig.setProgram(unit, 30);
        verify(frontPanel(page) !== first);
        FxPanelRig.setProgram(unit, plateProgram);
        const again = frontPanel(page);
        compare(again.objectName, "duvPlate");
        compare(part(again, "backgroundImage").source.toString(), "qrc:/VODaz/FX/FxUFXPLATE_Echo_BG");
        verify(!part(again, "mainPage").visible);
        verify(FxPanelRig.selectDuvReturn(2));
        verify(FxPanelRig.selectedUnit() !== unit);
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), plateProgram);
        const other = frontPanel(page);
        compare(other.objectName, "duvPlate");
        verify(!part(other, "mainPage").visible, "another unit opens on the echoes page too");
        FxSessionPersistentData.resetDataCache();
        compare(FxSessionPersistentData.plateReverbSelectedPage, 0);
        verify(part(other, "mainPage").visible);
    }

    // Without any holder (no unit bound yet) the texts stay empty, a drag writes nothing and the page
    // buttons still turn the page.
    function test_withoutHolder() {
        FxSessionPersistentData.plateReverbSelectedPage = 0;
        const document = Qt.createComponent("qrc:/qt/qml/VODaz/FX/FxDUVPlateReverb.qml");
        compare(document.status, Component.Ready, document.errorString());
        const plane = createTemporaryObject(planeComponent, testCase, {
                "width": 1610,
                "height": 700
            });
        const panel = createTemporaryObject(document, plane);
        verify(panel);
        compare(panel.holder, null);
        compare(part(panel, "typeTitleText").text, "");
        compare(part(panel, "sizeFaderValue").children[0].text, "");
        compare(panel.allOnOffDriverValue, 0);
        for (const name of ["decayControlText", "preDelayControlText"])
            compare(part(panel, name).text, "", name);
        for (const name of ["hfCutrangeControl", "lfCutRangeControl", "speedRangeControl", "depthRangeControl"])
            compare(part(panel, name).text, "", name);
        compare(part(panel, "allOnOffIndicator").source.toString(), "qrc:/VODaz/FX/FxUFXPLATE_Echo_LED_Off");
        drag(part(panel, "sizeFader"), 0, -200);
        drag(part(panel, "decayControlText"), 0, -200);
        tap(part(panel, "typePageButton"));
        compare(FxSessionPersistentData.plateReverbSelectedPage, 2);
        compare(FxPanelRig.writes(), []);
        FxSessionPersistentData.plateReverbSelectedPage = 0;
    }
}
