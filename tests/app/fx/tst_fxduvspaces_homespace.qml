// The spaces reverb's Home and Space pages on the real rack page of a DUV return running the program:
// where their controls lie, the texts they show, what a click or a drag writes (and nothing else), the
// width/length link driven from the rotaries and the link button, and that no control of either page is
// seen or takes a press while another page is shown.
import QtQuick
import QtTest
import VODaz.FX
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import KXTest

FxGestureHarness {
    id: testCase
    name: "FxDUVSpacesHomeSpace"

    readonly property string prefix: "qrc:/VODaz/FX/"
    readonly property var places: ["homePage", "spacePage", "echoesPage", "texturePage", "eqPage"]

    function offset(n) {
        return ConnectionInterface.unitsHelper.fxToOffset(n);
    }
    // Every slot at its lower bound, the panel made afresh on the given page, the writes forgotten.
    function openSpaces(pageNumber) {
        FxSessionPersistentData.spacesReverbSelectedPage = pageNumber;
        verify(FxPanelRig.selectDuvReturn(1));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 28);
        FxPanelRig.fillProgramSlots();
        const panel = frontPanel(page);
        verify(panel, "the spaces panel is loaded");
        compare(panel.objectName, "duvSpaces");
        FxPanelRig.clearWrites();
        return laidOut(panel);
    }
    function part(panel, name) {
        const item = findChild(panel, name);
        verify(item, name + " exists");
        return item;
    }
    function lastWrite() {
        const writes = FxPanelRig.writes();
        return writes.length ? writes[writes.length - 1] : null;
    }
    // Presses the panel where the item's centre lies, whether or not the item is shown: "click" presses and
    // releases, "drag" moves up and to the right, "hold" waits for a value box to take the press first.
    function gesture(panel, item, kind, expectTaken) {
        const centre = item.mapToItem(panel, item.width / 2, item.height / 2);
        if (kind === "click") {
            mouseClick(panel, centre.x, centre.y);
            return;
        }
        mousePress(panel, centre.x, centre.y);
        if (kind === "hold" && expectTaken)
            tryVerify(() => Qt.colorEqual(item.border.color, item.highlightColor), 5000, "the value box takes the hold");
        for (let k = 1; k <= 12; ++k)
            mouseMove(panel, centre.x + 5 * k, centre.y - 3 * k);
        mouseRelease(panel, centre.x + 60, centre.y - 36);
    }

    // Fractions of the panel; the rotary regions are square, their side a fraction of the panel's width.
    function test_places_data() {
        return [["preDelay", 0, 0.1684, 0.5810, 0.1663, -1], ["decay", 0, 0.4702, 0.5810, 0.1663, -1], ["hfCutType", 0, 0.7929, 0.3952, 0.0795, 0.0762], ["lfCutType", 0, 0.8935, 0.6714, 0.0716, 0.0814], ["hfCutFreq", 0, 0.8152, 0.4810, 0.1335, 0.1048], ["lfCutFreq", 0, 0.8152, 0.7571, 0.1335, 0.1048], ["directSend", 1, 0.3450, 0.2524, 0.1232, -1], ["stereoSpread", 1, 0.5811, 0.2524, 0.1273, -1], ["width", 1, 0.1129, 0.6095, 0.1684, -1], ["linkButton", 1, 0.3347, 0.7619, 0.0719, 0.0905], ["length", 1, 0.4600, 0.6095, 0.1684, -1], ["earlyFader", 1, 0.7605, 0.3032, 0.0370, 0.6190], ["lateFader", 1, 0.8368, 0.3032, 0.0370, 0.6190], ["subFader", 1, 0.9138, 0.3032, 0.0370, 0.6190]].map(row => ({
                        "tag": row[0],
                        "name": row[0],
                        "page": row[1],
                        "place": row.slice(2)
                    }));
    }
    function test_places(data) {
        const panel = openSpaces(data.page);
        const item = laidOut(part(panel, data.name));
        const origin = item.mapToItem(panel, 0, 0);
        const place = data.place;
        fuzzyCompare(origin.x, place[0] * panel.width, 1e-3);
        fuzzyCompare(origin.y, place[1] * panel.height, 1e-3);
        fuzzyCompare(item.width, place[2] * panel.width, 1e-3);
        fuzzyCompare(item.height, place[3] < 0 ? item.width : place[3] * panel.height, 1e-3);
    }

    // Slot, raw value, the text's objectName, the text shown. Out-of-range values are shown as they come.
    function test_texts_data() {
        const rows = [[0, 1, 35488, "preDelayText", "170"], [0, 1, offset(78), "preDelayText", "78"], [0, 15, 46343, "decayText", "60+"], [0, 15, 46342, "decayText", "60.00"], [0, 25, 36707, "hfCutFreq", "1.00 kHz"], [0, 25, 56622, "hfCutFreq", "20.0 kHz"], [0, 24, 10699, "lfCutFreq", "20.0 Hz"], [0, 24, 32098, "lfCutFreq", "500 Hz"], [1, 7, 32768, "directSendText", "0%"], [1, 7, 34368, "directSendText", "100%"], [1, 7, 33232, "directSendText", "28%"], [1, 7, 34528, "directSendText", "110%"], [1, 47, 32768, "stereoSpreadText", "0%"], [1, 47, 34368, "stereoSpreadText", "100%"], [1, 47, 33232, "stereoSpreadText", "28%"], [1, 16, 32784, "widthText", "1"], [1, 16, 33248, "widthText", "30"], [1, 17, 33328, "lengthText", "35"], [1, 17, 32784, "lengthText", "1"]];
        return rows.map(row => ({
                        "tag": row[3] + " " + row[2],
                        "page": row[0],
                        "slot": row[1],
                        "raw": row[2],
                        "name": row[3],
                        "text": row[4]
                    }));
    }
    function test_texts(data) {
        const panel = openSpaces(data.page);
        consoleSets(data.slot, data.raw);
        const text = part(panel, data.name);
        compare(text.text, data.text);
        // The value boxes keep the normal size; the rotaries' texts are large, all in the theme colour.
        const large = !data.name.endsWith("Freq");
        verify(Qt.colorEqual(text.textColour !== undefined ? text.textColour : text.color, panel.uiThemeColour), "in the theme colour");
        compare(large ? text.font.pixelSize : text.fontPixelSize, large ? GuiSettings.fontSettings.largePixelSize : GuiSettings.fontSettings.normalPixelSize);
        compare(FxPanelRig.writes(), [], "showing writes nothing");
    }

    // The stored type, then the value written and the picture shown after each click.
    function test_hfCutType_data() {
        return [{
                "tag": "steps round",
                "start": 1,
                "clicks": [[32800, "FxDUVSpaces_Output_HF_12"], [32816, "FxDUVSpaces_Output_HF"], [32784, "FxDUVSpaces_Output_HF_6"]]
            }, {
                "tag": "stored 4",
                "start": 4,
                "clicks": [[32784, "FxDUVSpaces_Output_HF_6"]]
            }, {
                "tag": "stored 0",
                "start": 0,
                "clicks": [[32784, "FxDUVSpaces_Output_HF_6"]]
            }];
    }
    function test_hfCutType(data) {
        const panel = openSpaces(0);
        consoleSets(27, offset(data.start));
        const image = part(panel, "hfCutTypeImage");
        compare(image.source.toString(), data.start >= 1 && data.start <= 3 ? panel.outputHFImages[data.start - 1] : "");
        for (const click of data.clicks) {
            FxPanelRig.clearWrites();
            tap(part(panel, "hfCutTypeArea"));
            compare(FxPanelRig.writes(), [{
                        "slot": 27,
                        "value": click[0]
                    }]);
            compare(image.source.toString(), prefix + click[1]);
            tryCompare(image, "status", Image.Ready);
        }
    }

    // The LF slope is shown only, and only for the two types it has pictures of.
    function test_lfCutType() {
        const panel = openSpaces(0);
        const image = part(panel, "lfCutTypeImage");
        for (const row of [[1, "FxDUVSpaces_Output_LF_6"], [2, "FxDUVSpaces_Output_LF_12"], [3, ""], [4, ""], [0, ""]]) {
            consoleSets(26, offset(row[0]));
            compare(image.source.toString(), row[1] === "" ? "" : prefix + row[1], "type " + row[0]);
            tap(part(panel, "lfCutType"));
            compare(FxPanelRig.writes(), [], "a click on type " + row[0] + " writes nothing");
        }
    }

    // Each control's gesture at its centre: while its page is shown only its own slot is written; while any
    // other page is shown (that page's own controls out of the way) it is neither seen nor enabled, and the
    // same gesture writes nothing.
    function test_onlyOnItsPage_data() {
        return [["preDelayRotary", 0, "drag", [1]], ["decayRotary", 0, "drag", [15]], ["hfCutTypeArea", 0, "click", [27]], ["lfCutType", 0, "click", []], ["hfCutFreq", 0, "hold", [25]], ["lfCutFreq", 0, "hold", [24]], ["directSendRotary", 1, "drag", [7]], ["stereoSpreadRotary", 1, "drag", [47]], ["widthRotary", 1, "drag", [16]], ["lengthRotary", 1, "drag", [17]], ["linkButtonArea", 1, "click", [59]], ["earlyFader", 1, "drag", [20]], ["lateFader", 1, "drag", [21]], ["subFader", 1, "drag", [33]]].map(row => ({
                        "tag": row[0],
                        "name": row[0],
                        "page": row[1],
                        "kind": row[2],
                        "slots": row[3]
                    }));
    }
    function test_onlyOnItsPage(data) {
        const panel = openSpaces(data.page);
        const item = laidOut(part(panel, data.name));
        const controls = part(panel, data.page === 0 ? "homePageControls" : "spacePageControls");
        for (let other = 0; other < places.length; ++other) {
            if (other === data.page)
                continue;
            FxSessionPersistentData.spacesReverbSelectedPage = other;
            for (const name of places.filter((name, p) => p !== data.page))
                part(panel, name).visible = false;
            verify(!shown(item), "not seen on page " + other);
            // A mouse area's own enabled flag hides its parents'; the page's is what its controls take.
            verify(!controls.enabled, "not enabled on page " + other);
            gesture(panel, item, data.kind, false);
            compare(FxPanelRig.writes(), [], "nothing written on page " + other);
        }
        FxSessionPersistentData.spacesReverbSelectedPage = data.page;
        laidOut(item);
        verify(controls.enabled);
        gesture(panel, item, data.kind, true);
        compare(writtenSlots(), data.slots);
    }

    // With the link on, the width rotary under the finger drives the length at the ratio taken at the
    // press, the text following; releasing ends it, and the length rotary then drives the width.
    function test_linkFromRotaries() {
        const panel = openSpaces(1);
        const spaces = findChild(panel, "spacesData");
        consoleSets(16, offset(10));
        consoleSets(17, offset(19));
        consoleSets(59, 32784);
        const ratio = (18 / 34) / (9 / 29);
        const width = laidOut(part(panel, "widthRotary"));
        const x = width.width / 2;
        const y = width.height / 2;
        mousePress(width, x, y);
        compare(panel.linkSource, FxDUVSpaces.WIDTH);
        fuzzyCompare(panel.linkRatio, ratio, 1e-4);
        for (let k = 1; k <= 8; ++k) {
            mouseMove(width, x, y - 5 * k);
            const expected = Math.min(1, spaces.widthDriver.floatValue * ratio);
            fuzzyCompare(spaces.lengthDriver.floatValue, expected, 1 / 34 + 1e-6, "length follows after move " + k);
            compare(part(panel, "lengthText").text, String(ConnectionInterface.unitsHelper.fxToSigned(slotValue(17))));
        }
        mouseRelease(width, x, y - 40);
        compare(panel.linkSource, FxDUVSpaces.NONE);
        verify(slotValue(16) > offset(10), "the width moved");
        verify(slotValue(17) > offset(19), "the length followed");
        compare(writtenSlots(), [16, 17]);
        FxPanelRig.clearWrites();
        const length = laidOut(part(panel, "lengthRotary"));
        const lengthRatio = spaces.lengthDriver.floatValue / spaces.widthDriver.floatValue;
        mousePress(length, x, y);
        compare(panel.linkSource, FxDUVSpaces.LENGTH);
        fuzzyCompare(panel.linkRatio, lengthRatio, 1e-4);
        mouseMove(length, x, y + 20);
        mouseMove(length, x, y + 40);
        mouseRelease(length, x, y + 40);
        fuzzyCompare(spaces.widthDriver.floatValue, spaces.lengthDriver.floatValue / lengthRatio, 1 / 29 + 1e-6, "the width follows the length");
        compare(writtenSlots(), [16, 17]);
    }

    // The link button writes only the two positions and its picture follows the slot, whoever sets it.
    function test_linkButton() {
        const panel = openSpaces(1);
        const button = part(panel, "linkButton");
        compare(button.source.toString(), prefix + "FxDUVSpaces_Link_OFF");
        consoleSets(59, 32784);
        compare(button.source.toString(), prefix + "FxDUVSpaces_Link_ON", "the console switched it on");
        tryCompare(button, "status", Image.Ready);
        compare(button.sourceSize, Qt.size(108, 58));
        consoleSets(59, 32768);
        compare(button.source.toString(), prefix + "FxDUVSpaces_Link_OFF", "and off");
        for (const expected of [32784, 32768, 32784]) {
            FxPanelRig.clearWrites();
            tap(part(panel, "linkButtonArea"));
            compare(FxPanelRig.writes(), [{
                        "slot": 59,
                        "value": expected
                    }]);
            compare(button.source.toString(), prefix + (expected === 32784 ? "FxDUVSpaces_Link_ON" : "FxDUVSpaces_Link_OFF"));
            compare(panel.linkRatio, 0, "the ratio is taken at the next press");
        }
    }

    // The level faders show no numbers and stop at their ends.
    function test_faders() {
        const panel = openSpaces(1);
        for (const name of ["earlyFader", "lateFader", "subFader"]) {
            const fader = part(panel, name);
            const texts = [];
            const walk = item => {
                if (item.text !== undefined)
                    texts.push(item);
                for (let i = 0; i < item.children.length; ++i)
                    walk(item.children[i]);
            };
            walk(fader);
            compare(texts, [], name + " shows no text");
            compare(fader.horizontalAlignment, false);
        }
        const early = part(panel, "earlyFader");
        drag(early, 0, -1.5 * early.height);
        compare(writtenSlots(), [20]);
        compare(slotValue(20), panel.holder.fxParamMax(20));
        compare(early.driver.floatValue, 1);
    }
}
