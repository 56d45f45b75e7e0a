// The spaces reverb's echoes page on the real rack page of a DUV return running the program: the graph
// and its column at the panel's fractions, the column following the echo pressed on the graph, the two
// switches' texts, colours and writes, the value boxes' texts and drags, and the page inert while
// another one is shown.
import QtQuick
import QtTest
import VODaz.FX
import ConnectionInterfaceSingleton
import KXTest

FxGestureHarness {
    id: testCase
    name: "FxDUVSpacesEchoes"

    readonly property int program: 28
    readonly property var timeSlots: [34, 36, 38, 40, 42, 44]
    readonly property var gainSlots: [35, 37, 39, 41, 43, 45]
    readonly property var switchSlots: [49, 50, 51, 52, 53, 54]
    readonly property int allSlot: 48
    readonly property var pageSlots: [allSlot].concat(timeSlots, gainSlots, switchSlots)

    // The panel on the echoes page (or the given one), the echoes apart along the time axis at 0 dB and
    // every switch in; the writes recorded from here on.
    function openEchoes(page) {
        FxSessionPersistentData.spacesReverbSelectedPage = page === undefined ? 2 : page;
        verify(FxPanelRig.selectDuvReturn(1));
        const rack = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), program);
        FxPanelRig.fillProgramSlots();
        for (let row = 0; row < 6; ++row) {
            FxPanelRig.setSlot(timeSlots[row], 32768 + 480 * (row + 1));
            FxPanelRig.setSlot(gainSlots[row], 32768);
            FxPanelRig.setSlot(switchSlots[row], 32784);
        }
        FxPanelRig.setSlot(allSlot, 32784);
        const panel = frontPanel(rack);
        verify(panel, "the spaces panel is loaded");
        compare(panel.objectName, "duvSpaces");
        FxPanelRig.clearWrites();
        return panel;
    }
    function graph(panel) {
        return findChild(panel, "echoesWidget");
    }
    function handleArea(panel, row) {
        return findChild(findChild(graph(panel), "echoRepeater").itemAt(row), "echoHandleArea");
    }
    function textOf(panel, name) {
        return findChild(panel, name);
    }
    function slotWrites() {
        return FxPanelRig.writes().map(w => [w.slot, w.value]);
    }
    function checkText(item, text, colour, opacity) {
        compare(item.text, text);
        verify(Qt.colorEqual(item.color, colour), item.text + " in " + item.color + ", expected " + colour);
        fuzzyCompare(item.opacity, opacity, 1e-6);
    }
    // Where the column reads the selected echo: side text and colour, captions, the boxes' slots.
    function checkSelected(panel, side, colour, slots) {
        checkText(textOf(panel, "directionText"), side, colour, 1);
        verify(Qt.colorEqual(findChild(panel, "directionLine").color, colour));
        for (const caption of ["timeCaption", "gainCaption"])
            verify(Qt.colorEqual(textOf(panel, caption).color, colour), caption);
        const holder = fxContainer.driverHolder;
        const time = findChild(panel, "timeControl");
        const gain = findChild(panel, "gainControl");
        const onOff = findChild(panel, "onOffContainer");
        compare([time.paramIndex, gain.paramIndex], [slots[0], slots[1]]);
        verify(time.driver === holder.fxParamDriverList.get(slots[0]), "the time box's driver");
        verify(gain.driver === holder.fxParamDriverList.get(slots[1]), "the gain box's driver");
        verify(onOff.onOffDriver === holder.fxParamDriverList.get(slots[2]), "the switch's driver");
        compare([time.valueMin, time.valueMax, gain.valueMin, gain.valueMax], [32768, 35968, 22528, 35328]);
    }

    // Every item at the panel's fractions: x and width of the width, y and height of the height.
    function test_places() {
        const panel = openEchoes();
        const places = [["echoesWidget", 0.0384, 0.2588, 0.7839, 0.6206], ["inOutContainer", 0.8645, 0.1471, 0.1049, 0.1088], ["directionContainer", 0.8555, 0.2882, 0.1216, 0.1005], ["timeContainer", 0.8555, 0.3876, 0.1216, 0.0718], ["timeControl", 0.8645, 0.4603, 0.1049, 0.1074], ["gainContainer", 0.8555, 0.5789, 0.1216, 0.0766], ["gainControl", 0.8645, 0.6529, 0.1049, 0.1088], ["onOffContainer", 0.8645, 0.8176, 0.1049, 0.1088]];
        for (const place of places) {
            const item = laidOut(findChild(panel, place[0]));
            const at = item.mapToItem(panel, 0, 0);
            fuzzyCompare(at.x, place[1] * panel.width, 0.5, place[0] + " x");
            fuzzyCompare(at.y, place[2] * panel.height, 0.5, place[0] + " y");
            fuzzyCompare(item.width, place[3] * panel.width, 0.5, place[0] + " width");
            fuzzyCompare(item.height, place[4] * panel.height, 0.5, place[0] + " height");
        }
        const line = findChild(panel, "directionLine");
        const direction = findChild(panel, "directionContainer");
        compare([line.width, line.height, line.y + line.height], [direction.width, 2 * mainWindow.heightScalingFactor, direction.height]);
        compare(findChild(panel, "echoRepeater").count, 6);
    }

    // Echo 1 selected at first; a press on another handle moves the whole column to it, a drag of the
    // handle writes that echo's time and gain only, and the selection outlives a visit to another page.
    function test_selection() {
        const panel = openEchoes();
        checkSelected(panel, "Left", "#2BAAE2", [34, 35, 49]);
        const area = handleArea(panel, 4);
        laidOut(area);
        mousePress(area, area.width / 2, area.height / 2);
        compare(graph(panel).selectedIndex, 4);
        checkSelected(panel, "Right", "#66B22E", [42, 43, 53]);
        mouseMove(area, area.width / 2 + graph(panel).width / 16, area.height / 2);
        mouseRelease(area, area.width / 2 + graph(panel).width / 16, area.height / 2);
        compare(writtenSlots(), [42], "a sideways drag moves echo 5's time alone");
        verify(slotValue(42) > 32768 + 5 * 480, "later after a drag to the right");
        compare(findChild(panel, "timeControl").text, String(ConnectionInterface.unitsHelper.fxToSigned(slotValue(42))));
        FxPanelRig.clearWrites();
        FxSessionPersistentData.spacesReverbSelectedPage = 0;
        FxSessionPersistentData.spacesReverbSelectedPage = 2;
        checkSelected(panel, "Right", "#66B22E", [42, 43, 53]);
        const third = handleArea(panel, 2);
        laidOut(third);
        mouseClick(third, third.width / 2, third.height / 2);
        checkSelected(panel, "Left", "#2BAAE2", [38, 39, 51]);
        compare(slotWrites(), [], "a press alone writes nothing");
    }

    function test_texts_data() {
        return [{
                "tag": "time 27 ms between steps",
                "slot": 34,
                "raw": 33200,
                "box": "timeControl",
                "text": "27"
            }, {
                "tag": "time 0",
                "slot": 34,
                "raw": 32768,
                "box": "timeControl",
                "text": "0"
            }, {
                "tag": "time 200",
                "slot": 34,
                "raw": 35968,
                "box": "timeControl",
                "text": "200"
            }, {
                "tag": "gain -40 dB",
                "slot": 35,
                "raw": 22528,
                "box": "gainControl",
                "text": "-40.0 dB"
            }, {
                "tag": "gain 0 dB",
                "slot": 35,
                "raw": 32768,
                "box": "gainControl",
                "text": "0.0 dB"
            }, {
                "tag": "gain +10 dB",
                "slot": 35,
                "raw": 35328,
                "box": "gainControl",
                "text": "10.0 dB"
            }];
    }
    function test_texts(data) {
        const panel = openEchoes();
        consoleSets(data.slot, data.raw);
        compare(findChild(panel, data.box).text, data.text);
        compare(slotWrites(), []);
    }

    // The all-echoes switch: its look for the stored value, the handles it fades, and what a click
    // writes; any non-zero signed value reads in.
    function test_allEchoes_data() {
        return [{
                "tag": "in",
                "raw": 32784,
                "text": "IN",
                "colour": "#57DEC7",
                "opacity": 1,
                "handles": [1, 0.333, 1, 1, 0.333, 1],
                "writes": 32768
            }, {
                "tag": "out",
                "raw": 32768,
                "text": "OUT",
                "colour": "#93C8C8",
                "opacity": 0.5,
                "handles": [0.333, 0.333, 0.333, 0.333, 0.333, 0.333],
                "writes": 32784
            }, {
                "tag": "a signed 2 reads in",
                "raw": 32800,
                "text": "IN",
                "colour": "#57DEC7",
                "opacity": 1,
                "handles": [1, 0.333, 1, 1, 0.333, 1],
                "writes": 32768
            }];
    }
    function test_allEchoes(data) {
        const panel = openEchoes();
        consoleSets(switchSlots[1], 32768);
        consoleSets(switchSlots[4], 32768);
        consoleSets(allSlot, data.raw);
        const text = textOf(panel, "inOutText");
        checkText(text, data.text, data.colour, data.opacity);
        const echoes = findChild(graph(panel), "echoRepeater");
        compare(echoes.count, 6);
        for (let row = 0; row < 6; ++row)
            fuzzyCompare(echoes.itemAt(row).opacity, data.handles[row], 1e-6, "handle of row " + row);
        tap(findChild(panel, "inOutContainer"));
        compare(slotWrites(), [[allSlot, data.writes]]);
        const back = data.writes === 32784;
        checkText(text, back ? "IN" : "OUT", back ? "#57DEC7" : "#93C8C8", back ? 1 : 0.5);
    }

    // The selected echo's switch, left-hand and right-hand, off then clicked on, and on clicked off.
    function test_echoSwitch_data() {
        return [{
                "tag": "left echo out",
                "row": 0,
                "raw": 32768,
                "before": ["OFF", "#00456D", 0.5],
                "writes": 32784,
                "after": ["ON", "#00ADDE", 1]
            }, {
                "tag": "right echo out",
                "row": 3,
                "raw": 32768,
                "before": ["OFF", "#225F18", 0.5],
                "writes": 32784,
                "after": ["ON", "#66B22E", 1]
            }, {
                "tag": "right echo at a signed 3",
                "row": 5,
                "raw": 32816,
                "before": ["ON", "#66B22E", 1],
                "writes": 32768,
                "after": ["OFF", "#225F18", 0.5]
            }];
    }
    function test_echoSwitch(data) {
        const panel = openEchoes();
        consoleSets(switchSlots[data.row], data.raw);
        const area = handleArea(panel, data.row);
        laidOut(area);
        mouseClick(area, area.width / 2, area.height / 2);
        const handle = findChild(graph(panel), "echoRepeater").itemAt(data.row);
        const text = textOf(panel, "onOffText");
        checkText(text, data.before[0], data.before[1], data.before[2]);
        fuzzyCompare(handle.opacity, data.before[0] === "ON" ? 1 : 0.333, 1e-6);
        tap(findChild(panel, "onOffContainer"));
        compare(slotWrites(), [[switchSlots[data.row], data.writes]]);
        checkText(text, data.after[0], data.after[1], data.after[2]);
        fuzzyCompare(handle.opacity, data.after[0] === "ON" ? 1 : 0.333, 1e-6, "the handle follows its switch");
    }

    // A value box drags the selected echo's own slot, after its hold.
    function test_boxDrag() {
        const panel = openEchoes();
        const area = handleArea(panel, 4);
        laidOut(area);
        mouseClick(area, area.width / 2, area.height / 2);
        const box = laidOut(findChild(panel, "gainControl"));
        const spy = createTemporaryObject(spyComponent, testCase, {
                "target": box,
                "signalName": "mouseFocus"
            });
        mousePress(box, box.width / 2, box.height / 2);
        tryCompare(spy, "count", 1, 5000, "the box takes the drag after its hold");
        for (let k = 1; k <= 10; ++k)
            mouseMove(box, box.width / 2 + 8 * k, box.height / 2);
        mouseRelease(box, box.width / 2 + 80, box.height / 2);
        compare(writtenSlots(), [43], "only echo 5's gain");
        verify(slotValue(43) > 32768, "louder after a drag to the right");
        verify(/^[0-9]+\.[0-9] dB$/.test(box.text), "the text follows: " + box.text);
    }

    // On every other page nothing of this page shows or takes a press.
    function test_otherPages_data() {
        return [0, 1, 3, 4].map(page => ({
                        "tag": "page " + page,
                        "page": page
                    }));
    }
    function test_otherPages(data) {
        const panel = openEchoes(data.page);
        tryCompare(panel, "pageCachedIndex", data.page);
        const names = ["echoesWidget", "inOutContainer", "directionContainer", "timeContainer", "timeControl", "gainContainer", "gainControl", "onOffContainer"];
        for (const name of names)
            verify(!shown(findChild(panel, name)), name + " hidden");
        settle(panel);
        const points = [[0.8645 + 0.1049 / 2, 0.1471 + 0.1088 / 2], [0.8645 + 0.1049 / 2, 0.4603 + 0.1074 / 2], [0.8645 + 0.1049 / 2, 0.6529 + 0.1088 / 2], [0.8645 + 0.1049 / 2, 0.8176 + 0.1088 / 2]];
        // Where the handles of echoes 1 and 5 lie while the page is shown.
        for (const row of [0, 4]) {
            const handle = findChild(findChild(graph(panel), "echoRepeater").itemAt(row), "echoHandle");
            const centre = handle.mapToItem(panel, handle.width / 2, handle.height / 2);
            points.push([centre.x / panel.width, centre.y / panel.height]);
        }
        for (const point of points) {
            const x = point[0] * panel.width;
            const y = point[1] * panel.height;
            mousePress(panel, x, y);
            mouseMove(panel, x + 40, y - 20);
            mouseRelease(panel, x + 40, y - 20);
        }
        compare(graph(panel).selectedIndex, 0, "no handle was pressed");
        compare(FxPanelRig.writes().filter(w => pageSlots.includes(w.slot)), [], "nothing of the echoes written");
    }

    Component {
        id: spyComponent
        SignalSpy {
        }
    }
}
