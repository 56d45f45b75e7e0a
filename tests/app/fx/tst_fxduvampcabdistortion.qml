// The amp and cabinet panel on the real rack page of a DUV return: the two selectors with their lists in
// the real popup host, the border following the amplifier from any source, words without a row, the
// knobs' bounds, the thicken switch, and that no gesture writes outside the program's nine slots.
import QtQuick
import QtTest
import KXTest

FxGestureHarness {
    name: "FxDUVAmpCabDistortion"

    readonly property string prefix: "qrc:/VODaz/FX/"

    function openAmpCab(properties) {
        // The lists open in the main window's popup host, which takes presses only while shown.
        mainWindow.visible = true;
        verify(FxPanelRig.selectDuvReturn(1));
        const page = makePage(properties);
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 42);
        FxPanelRig.fillProgramSlots();
        const panel = frontPanel(page);
        verify(panel, "the amp and cabinet panel is loaded");
        compare(panel.objectName, "duvAmpCab");
        FxPanelRig.clearWrites();
        return panel;
    }
    function openPopups() {
        return popupMgr.popups().filter(popup => popup.object && popup.object.objectName === "ampCabPopup");
    }
    // Opens the selector's list by a release inside it and gives the list.
    function openList(selector) {
        tap(selector);
        compare(openPopups().length, 1, "one list is open");
        return laidOut(findChild(openPopups()[0].object, "ampCabSelectionList"));
    }
    function waitClosed() {
        tryVerify(() => openPopups().length === 0, 5000, "the list has closed");
    }

    function test_slotBounds() {
        const panel = openAmpCab();
        for (const row of [[0, 22528, 35328], [1, 22528, 35328], [2, 32768, 32832], [3, 32768, 32912], [4, 32768, 33088], [7, 32768, 33088], [8, 32768, 32784]]) {
            compare(panel.holder.fxParamMin(row[0]), row[1], "min of slot " + row[0]);
            compare(panel.holder.fxParamMax(row[0]), row[2], "max of slot " + row[0]);
        }
    }

    function test_choose_data() {
        return [{
                "tag": "Bass VT",
                "selector": "ampTypeDropDown",
                "slot": 2,
                "row": 4,
                "word": 32832,
                "text": "Bass VT",
                "border": "FxDUVAmpCab_Ampeg_Border_Blue"
            }, {
                "tag": "Bass 1x15",
                "selector": "cabSimDropDown",
                "slot": 3,
                "row": 9,
                "word": 32912,
                "text": "Bass 1x15",
                "border": "FxDUVAmpCab_Fender_Border_White"
            }, {
                "tag": "the current row again",
                "selector": "ampTypeDropDown",
                "slot": 2,
                "row": 0,
                "word": 32768,
                "text": "Delux",
                "border": "FxDUVAmpCab_Fender_Border_White"
            }];
    }
    function test_choose(data) {
        const panel = openAmpCab();
        const selector = findChild(panel, data.selector);
        const list = openList(selector);
        compare(list.currentIndex, 0, "the slot's row is current");
        compare(list.height, list.itemHeight * list.model.count);
        compare(FxPanelRig.writes(), [], "opening writes nothing");
        mousePress(list, list.width / 2, (data.row + 0.5) * list.itemHeight);
        mouseRelease(list, list.width / 2, (data.row + 0.5) * list.itemHeight);
        waitClosed();
        // The current row is written again, which the slot's driver takes as no change.
        compare(FxPanelRig.writes(), data.row === 0 ? [] : [{
                    "slot": data.slot,
                    "value": data.word
                }]);
        compare(slotValue(data.slot), data.word);
        compare(findChild(selector, "cabSimText").text, data.text);
        compare(findChild(panel, "borderOverlay").source, prefix + data.border);
    }

    // A press outside the list closes it without a write; a release outside the selector opens nothing.
    function test_closeAndMiss() {
        const panel = openAmpCab();
        const selector = findChild(panel, "cabSimDropDown");
        const list = openList(selector);
        mousePress(list, -40, list.height / 2);
        mouseRelease(list, -40, list.height / 2);
        waitClosed();
        pressAndLeave(selector);
        compare(openPopups().length, 0);
        compare(FxPanelRig.writes(), []);
    }

    // The console moves the amplifier: text and border follow; a word off the grid truncates toward zero;
    // a word without a row leaves both as they were and highlights no row.
    function test_consoleMovesAmplifier_data() {
        return [{
                "tag": "MPlex",
                "raw": 32800,
                "text": "MPlex",
                "border": "FxDUVAmpCab_Marshall_Border_Gold",
                "row": 2
            }, {
                "tag": "off the grid",
                "raw": 32840,
                "text": "Bass VT",
                "border": "FxDUVAmpCab_Ampeg_Border_Blue",
                "row": 4
            }, {
                "tag": "row 5",
                "raw": 32848,
                "text": "VX30",
                "border": "FxDUVAmpCab_Vox_Border_Purple",
                "row": -1
            }, {
                "tag": "negative",
                "raw": 32700,
                "text": "VX30",
                "border": "FxDUVAmpCab_Vox_Border_Purple",
                "row": -1
            }];
    }
    function test_consoleMovesAmplifier(data) {
        const panel = openAmpCab();
        const selector = findChild(panel, "ampTypeDropDown");
        const text = findChild(selector, "cabSimText");
        const border = findChild(panel, "borderOverlay");
        compare(text.text, "Delux");
        compare(border.source, prefix + "FxDUVAmpCab_Fender_Border_White");
        consoleSets(2, 32784);
        compare(text.text, "VX30");
        consoleSets(2, data.raw);
        compare(text.text, data.text);
        compare(border.source, prefix + data.border);
        const list = openList(selector);
        compare(list.currentIndex, data.row);
        compare(FxPanelRig.writes(), []);
    }

    // The list opens right of the selector, top-aligned with it, pushed up to end at the window's bottom.
    function test_listPlace_data() {
        return [{
                "tag": "room enough",
                "scale": 0.5
            }, {
                "tag": "list taller than the window",
                "scale": 2
            }];
    }
    function test_listPlace(data) {
        const panel = openAmpCab({
                "heightScalingFactor": data.scale,
                "widthScalingFactor": data.scale
            });
        const selector = findChild(panel, "cabSimDropDown");
        const list = openList(selector);
        const host = list.parent;
        const corner = selector.mapToItem(host, 0, 0);
        compare(list.width, 200 * data.scale);
        compare(list.itemHeight, 100 * data.scale);
        fuzzyCompare(list.x, corner.x + selector.width + 10, 1e-6);
        fuzzyCompare(list.y, Math.min(corner.y, host.height - list.height), 1e-6);
        if (list.height > host.height) {
            verify(list.y < 0, "the top lies above the window");
            fuzzyCompare(list.y + list.height, host.height, 1e-6);
        } else {
            fuzzyCompare(list.y, corner.y, 1e-6);
        }
    }

    function test_knobs() {
        const panel = openAmpCab();
        const gain = findChild(panel, "gainControlRegion").knob;
        gain.driver.floatValue = 0.5;
        compare(slotValue(0), 28928);
        fuzzyCompare(gain.angle, 0, 1e-6);
        drag(gain, 8 * gain.width, 0);
        compare(slotValue(0), 35328);
        drag(gain, -8 * gain.width, 0);
        compare(slotValue(0), 22528);
        verify(FxPanelRig.writes().every(w => w.slot === 0 && w.value >= 22528 && w.value <= 35328));
        const treble = findChild(panel, "trebleControlRegion").knob;
        drag(treble, 8 * treble.width, 0);
        compare(slotValue(7), 33088);
    }

    function test_thicken_data() {
        return [{
                "tag": "off",
                "raw": 32768,
                "on": false,
                "written": 32784
            }, {
                "tag": "on",
                "raw": 32784,
                "on": true,
                "written": 32768
            }, {
                "tag": "a foreign word",
                "raw": 32770,
                "on": true,
                "written": 32768
            }];
    }
    function test_thicken(data) {
        const panel = openAmpCab();
        const thicken = findChild(panel, "wideSwitch");
        fuzzyCompare(thicken.width, (0.0616 + 0.02) * panel.width, 1e-6);
        consoleSets(8, data.raw);
        compare(findChild(thicken, "picture").source, prefix + (data.on ? "FxDUVAmpCab_Thicken_ON" : "FxDUVAmpCab_Thicken_OFF"));
        tap(thicken);
        compare(FxPanelRig.writes(), [{
                    "slot": 8,
                    "value": data.written
                }]);
    }

    function test_presetName() {
        const panel = openAmpCab();
        const name = findChild(panel, "progNameText");
        compare(name.text, panel.holder.presetNameDriver.text);
        compare(name.color, Qt.color("white"));
        compare(name.elide, Text.ElideMiddle);
        compare(name.fontSizeMode, Text.Fit);
        compare(name.font.pixelSize, theme.font.largePixelSize);
        compare(name.minimumPixelSize, theme.font.smallerThanNormalPixelSize);
    }

    function test_everyControlStaysInItsSlots() {
        const panel = openAmpCab();
        for (const name of ["gainControlRegion", "outputControlRegion", "subControlRegion", "bassControlRegion", "midControlRegion", "trebleControlRegion"]) {
            const knob = findChild(panel, name).knob;
            drag(knob, 0.6 * knob.width, -0.6 * knob.width, 6);
            drag(knob, -3 * knob.width, 3 * knob.width, 12);
        }
        tap(findChild(panel, "wideSwitch"));
        for (const row of [["ampTypeDropDown", 3], ["cabSimDropDown", 7]]) {
            const list = openList(findChild(panel, row[0]));
            mousePress(list, list.width / 2, (row[1] + 0.5) * list.itemHeight);
            mouseRelease(list, list.width / 2, (row[1] + 0.5) * list.itemHeight);
            waitClosed();
        }
        compare(writtenSlots(), [0, 1, 2, 3, 4, 5, 6, 7, 8]);
        for (const w of FxPanelRig.writes())
            verify(w.value >= panel.holder.fxParamMin(w.slot) && w.value <= panel.holder.fxParamMax(w.slot), "slot " + w.slot + " = " + w.value);
    }
}
