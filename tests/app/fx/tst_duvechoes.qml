// The DUV echo graph over the real rack page's holder, its unit running a spaces reverb: where the six
// echoes sit for their slot values, how they fade and select, and what a real drag of a handle writes.
import QtQuick
import QtTest
import VODaz.FX
import KXTest

FxRackHarness {
    id: testCase
    name: "DuvEchoes"

    readonly property int program: 28
    readonly property real planeWidth: 800
    readonly property real planeHeight: 400
    // Each handle is 0.04 W wide, its stem a quarter of that, its border 3.
    readonly property real s: 32
    readonly property real lw: 8
    readonly property real bw: 3
    readonly property var delaySlots: [34, 36, 38, 40, 42, 44]
    readonly property var gainSlots: [35, 37, 39, 41, 43, 45]
    readonly property var switchSlots: [49, 50, 51, 52, 53, 54]

    Component {
        id: spacesRows
        ListModel {
            ListElement {
                echoIndex: 1
                isRightHand: false
                timeDriverIdx: 34
                gainDriverIdx: 35
                inOutDriverIdx: 49
            }
            ListElement {
                echoIndex: 2
                isRightHand: false
                timeDriverIdx: 36
                gainDriverIdx: 37
                inOutDriverIdx: 50
            }
            ListElement {
                echoIndex: 3
                isRightHand: false
                timeDriverIdx: 38
                gainDriverIdx: 39
                inOutDriverIdx: 51
            }
            ListElement {
                echoIndex: 4
                isRightHand: true
                timeDriverIdx: 40
                gainDriverIdx: 41
                inOutDriverIdx: 52
            }
            ListElement {
                echoIndex: 5
                isRightHand: true
                timeDriverIdx: 42
                gainDriverIdx: 43
                inOutDriverIdx: 53
            }
            ListElement {
                echoIndex: 6
                isRightHand: true
                timeDriverIdx: 44
                gainDriverIdx: 45
                inOutDriverIdx: 54
            }
        }
    }
    Component {
        id: emptyRow
        ListModel {
            ListElement {
                echoIndex: 1
                isRightHand: false
                timeDriverIdx: -1
                gainDriverIdx: -1
                inOutDriverIdx: -1
            }
        }
    }
    Component {
        id: panelComponent
        Item {
            x: 100
            y: 100
            width: 1000
            height: 600
        }
    }
    Component {
        id: graphComponent
        DUV_EchoesWidget {
            x: 0
            y: 0
            width: testCase.planeWidth
            height: testCase.planeHeight
        }
    }

    // The real page over a DUV unit running the spaces reverb, every echo switched on and at (delay, gain),
    // or only the given row there and the others apart at the bottom, and the graph over the given rows;
    // the writes recorded from here on.
    function makeGraph(delay, gain, properties, rows, only) {
        verify(FxPanelRig.selectDuvReturn(1));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), program);
        const holder = page.driverHolder;
        compare([holder.fxParamMin(34), holder.fxParamMax(34)], [32768, 35968], "the delay slot's bounds");
        compare([holder.fxParamMin(35), holder.fxParamMax(35)], [22528, 35328], "the gain slot's bounds");
        for (let row = 0; row < 6; ++row) {
            const apart = only !== undefined && row !== only;
            FxPanelRig.setSlot(delaySlots[row], apart ? 32768 + 640 * row : delay);
            FxPanelRig.setSlot(gainSlots[row], apart ? 22528 : gain);
            FxPanelRig.setSlot(switchSlots[row], 32784);
        }
        const panel = createTemporaryObject(panelComponent, testCase);
        const graph = createTemporaryObject(graphComponent, panel, Object.assign({
                    "dataModel": createTemporaryObject(rows || spacesRows, testCase),
                    "allOnOffDriverValue": 1
                }, properties || {}));
        verify(graph);
        FxPanelRig.clearWrites();
        return graph;
    }
    function echo(graph, row) {
        return findChild(graph, "echoRepeater").itemAt(row);
    }
    function handleArea(graph, row) {
        return findChild(echo(graph, row), "echoHandleArea");
    }
    function slotWrites() {
        return FxPanelRig.writes().map(w => [w.slot, w.value]);
    }

    function test_placing_data() {
        return [{
                "tag": "earliest and quietest: bottom left",
                "delay": 32768,
                "gain": 22528,
                "centreX": -lw / 2,
                "centreY": planeHeight
            }, {
                "tag": "latest and loudest: right edge at W - lw/2",
                "delay": 35968,
                "gain": 35328,
                "centreX": planeWidth - s / 2 - lw / 2,
                "centreY": 0
            }, {
                "tag": "half-way delay at 0 dB",
                "delay": 34368,
                "gain": 32768,
                "centreX": planeWidth / 2 - lw / 2,
                "centreY": 0.2 * planeHeight
            }];
    }
    function test_placing(data) {
        const graph = makeGraph(data.delay, data.gain);
        compare(findChild(graph, "echoRepeater").count, 6);
        for (let row = 0; row < 6; ++row) {
            const control = echo(graph, row);
            compare(control.echoIndex, row);
            compare([control.width, control.height], [s, s]);
            fuzzyCompare(control.x + s / 2, data.centreX, 1e-3, "row " + row);
            fuzzyCompare(control.y + s / 2, data.centreY, 1e-3, "row " + row);
            const side = row < 3 ? graph.leftColor : graph.rightColor;
            const stem = findChild(control, "echoStem");
            compare(stem.width, lw);
            verify(Qt.colorEqual(stem.color, side));
            fuzzyCompare(stem.y, s - 0.1 * s - bw, 1e-3);
            if (stem.height > 0)
                fuzzyCompare(control.y + stem.y + stem.height, planeHeight - 0.1 * s - bw, 1e-3, "the stem ends above the bottom");
            const dot = findChild(control, "echoDot");
            compare([dot.width, dot.border.width], [0.75 * s, bw]);
            verify(Qt.colorEqual(dot.border.color, side));
            compare(findChild(control, "echoHalo").width, 1.4 * s);
        }
        compare(slotWrites(), [], "placing writes nothing");
    }

    function test_fading_data() {
        return [{
                "tag": "all on",
                "all": 1,
                "off": [],
                "opacity": [1, 1, 1, 1, 1, 1]
            }, {
                "tag": "echo 2 off",
                "all": 1,
                "off": [1],
                "opacity": [1, 0.333, 1, 1, 1, 1]
            }, {
                "tag": "all-echoes switch off",
                "all": 0,
                "off": [],
                "opacity": [0.333, 0.333, 0.333, 0.333, 0.333, 0.333]
            }];
    }
    function test_fading(data) {
        const graph = makeGraph(33568, 32768, {
                "allOnOffDriverValue": data.all
            });
        for (const row of data.off)
            FxPanelRig.setSlot(switchSlots[row], 32768);
        for (let row = 0; row < 6; ++row)
            fuzzyCompare(echo(graph, row).opacity, data.opacity[row], 1e-6, "row " + row);
    }

    function test_selecting() {
        const graph = makeGraph(33568, 32768, {}, spacesRows, 4);
        compare(graph.selectedIndex, 0);
        const area = handleArea(graph, 4);
        compare([area.width, area.height], [1.5 * s, 1.5 * s]);
        mousePress(area, area.width / 2, area.height / 2);
        compare(graph.selectedIndex, 4);
        for (let row = 0; row < 6; ++row) {
            const control = echo(graph, row);
            compare(shown(findChild(control, "echoHalo")), row === 4, "halo of row " + row);
            const side = row < 3 ? graph.leftColor : graph.rightColor;
            verify(Qt.colorEqual(findChild(control, "echoDot").color, row === 4 ? side : graph.backgroundColor), "handle of row " + row);
        }
        mouseRelease(area, area.width / 2, area.height / 2);
        compare(graph.selectedIndex, 4, "the selection stays");
        compare(slotWrites(), [], "a press without a move writes nothing");
    }

    // The pointer is measured in the handle's own frame: after the handle has followed it, a second
    // event at the same place on the screen finds no offset left.
    function test_dragInTheHandlesFrame() {
        const graph = makeGraph(33568, 32768, {}, spacesRows, 2);
        const area = handleArea(graph, 2);
        const moves = createTemporaryObject(spyComponent, testCase, {
                "target": area,
                "signalName": "positionChanged"
            });
        const cx = area.width / 2;
        const cy = area.height / 2;
        const target = area.mapToItem(testCase, cx + planeWidth / 4, cy);
        mousePress(area, cx, cy);
        mouseMove(area, cx + planeWidth / 4, cy);
        compare(slotWrites(), [[38, 34368]]);
        fuzzyCompare(echo(graph, 2).timeDriver.floatValue, 0.5, 1e-6);
        mouseMove(testCase, target.x, target.y);
        compare(moves.count, 2, "both moves reached the handle");
        compare(slotWrites(), [[38, 34368]], "the second event changes nothing");
        mouseRelease(testCase, target.x, target.y);
    }

    function test_dragLimits_data() {
        return [{
                "tag": "past the right edge",
                "dx": 2 * planeWidth,
                "dy": 0,
                "writes": [[36, 35968]]
            }, {
                "tag": "below the plane",
                "dx": 0,
                "dy": 2 * planeHeight,
                "writes": [[37, 22528]]
            }, {
                "tag": "up and left: time first, then gain",
                "dx": -planeWidth / 8,
                "dy": -planeHeight / 10,
                "writes": [[36, 33168], [37, 34048]]
            }];
    }
    function test_dragLimits(data) {
        const graph = makeGraph(33568, 32768, {}, spacesRows, 1);
        const area = handleArea(graph, 1);
        const cx = area.width / 2;
        const cy = area.height / 2;
        mousePress(area, cx, cy);
        mouseMove(area, cx + data.dx, cy + data.dy);
        mouseRelease(area, cx + data.dx, cy + data.dy);
        compare(slotWrites(), data.writes);
    }

    // A plane without height contributes no vertical change; a row without slots has nothing to write.
    function test_nothingToWrite() {
        const flat = makeGraph(33568, 32768, {}, spacesRows, 0);
        flat.height = 0;
        compare(echo(flat, 0).y, -s / 2);
        const area = handleArea(flat, 0);
        mousePress(area, area.width / 2, area.height / 2);
        mouseMove(area, area.width / 2, area.height / 2 - 100);
        mouseRelease(area, area.width / 2, area.height / 2 - 100);
        compare(slotWrites(), []);
        const bare = createTemporaryObject(graphComponent, testCase, {
                "dataModel": createTemporaryObject(emptyRow, testCase),
                "allOnOffDriverValue": 1
            });
        const control = echo(bare, 0);
        compare([control.timeDriver.min, control.timeDriver.max, control.gainDriver.min, control.gainDriver.max], [0, 1, 0, 1]);
        compare([control.timeDriver.driver, control.gainDriver.driver, control.inOutDriver], [null, null, null]);
        fuzzyCompare(control.x + s / 2, -lw / 2, 1e-3, "rests at the left");
        fuzzyCompare(control.y + s / 2, planeHeight, 1e-3, "rests at the bottom");
        fuzzyCompare(control.opacity, 0.333, 1e-6, "no on/off driver: faded");
        const bareArea = findChild(control, "echoHandleArea");
        mousePress(bareArea, 24, 24);
        mouseMove(bareArea, 224, -76);
        mouseRelease(bareArea, 224, -76);
        compare([control.timeDriver.floatValue, control.gainDriver.floatValue], [0, 0]);
        compare(slotWrites(), []);
    }

    Component {
        id: spyComponent
        SignalSpy {
        }
    }
}
