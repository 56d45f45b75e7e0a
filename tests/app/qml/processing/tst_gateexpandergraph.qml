// The expander graph: lower threshold and depth from the threshold and a table ratio (out-of-range
// indexes held to the table), the straight section and the handle on the knob line, ratio drags written
// to the real gate drivers of a selected input (nearest ratio, vertical moves ignored, the threshold
// pushed ahead of the handle up to +18 dB), the canvas below a top margin, and the grid and labels.
import QtQuick
import QtTest
import VODaz.KXApps
import ConnectionInterfaceSingleton
import KXTest
import "data/CanvasRecorder.js" as CanvasRecorder

KXTestCase {
    id: testCase
    name: "GateExpander_Graph"
    width: 640
    height: 400
    visible: true
    when: windowShown

    property real horizontalGap: 5
    property real widthScalingFactor: 1

    // The canvas is 460 x 368 below and left of a 10 px margin: 5 px per dB across, 4 px per dB up.
    Component {
        id: graphComponent
        GateExpander_Graph {
            width: 470
            height: 378
            dragHandleWidth: 20
            ratioMode: true
            displayGraph: true
        }
    }
    Component {
        id: driverComponent
        QtObject {
            property int value: 0
        }
    }

    // The application's typeface, as the main window loads it for the labels.
    FontLoader {
        id: daVezav
        source: "qrc:/daVezav"
    }

    SignalSpy {
        id: paintSpy
        signalName: "paint"
    }

    // The tests select an input; the documents tested after these find the selection as it was.
    property var previousChannel: null
    function initTestCase() {
        previousChannel = ConnectionInterface.channelManager.selected.channel;
    }
    function cleanupTestCase() {
        ConnectionInterface.channelManager.selected.channel = previousChannel;
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function value(db) {
        return 0x8000 + db * 256;
    }
    function xy(p) {
        return [Math.round(p.x * 1e6) / 1e6, Math.round(p.y * 1e6) / 1e6];
    }
    function canvasOf(graph) {
        const canvas = findChild(graph, "curveCanvas");
        verify(canvas);
        return canvas;
    }
    function makeGraph(props) {
        tryCompare(daVezav, "status", FontLoader.Ready);
        const graph = createTemporaryObject(graphComponent, testCase, Object.assign({scaleFontFamily: daVezav.name},
                                                                                    props || {}));
        verify(graph);
        const canvas = canvasOf(graph);
        tryVerify(() => canvas.available);
        paintSpy.target = canvas;
        paintSpy.clear();
        graph.requestRepaint();
        paintSpy.wait();
        return graph;
    }
    function record(graph) {
        const ctx = CanvasRecorder.create();
        canvasOf(graph).paintCurve(ctx);
        return ctx.ops;
    }

    // Levels in dB; the knob in canvas pixels.
    function test_ratioGeometry_data() {
        const r20 = -30 - 72 / 19;
        return [
            {tag: "2.0: the ratio's attenuation at the bottom", index: 16, lower: -72, depth: 42, knob: [125, 336]},
            {tag: "5.0: full attenuation within the graph", index: 28, lower: -48, depth: 72, knob: [176, 336]},
            {tag: "1.0: unity", index: 0, lower: -72, depth: 0, knob: [40, 336]},
            {tag: "above the table: 20.0", index: 50, lower: r20, depth: 72,
                knob: [(-30 + (-34 * (-30 - r20)) / (-30 - r20 + 72) + 72) * 5, 336]},
            {tag: "below the table: 1.0", index: -3, lower: -72, depth: 0, knob: [40, 336]},
            {tag: "ratio mode off: the value objects", index: 16, ratioMode: false, lower: -40, depth: 20,
                knob: [160, 320]},
        ];
    }
    function test_ratioGeometry(data) {
        const ratio = createTemporaryObject(driverComponent, testCase, {value: data.index});
        const graph = makeGraph({ratioDriver: ratio, ratioMode: data.ratioMode !== false});
        const levels = graph.lowerAndDepth(-30 * 256);
        fuzzyCompare(levels[0] / 256, data.lower, 1e-9);
        fuzzyCompare(levels[1] / 256, data.depth, 1e-9);
        fuzzyCompare(graph.lowerDepthHandlePoint.x, data.knob[0], 1e-6);
        fuzzyCompare(graph.lowerDepthHandlePoint.y, data.knob[1], 1e-6);
        compare(xy(graph.upperHandlePoint), [210, 200]);
    }

    // In ratio mode the section below the threshold is straight, through the knob.
    function test_straightSection() {
        const ratio = createTemporaryObject(driverComponent, testCase, {value: 16});
        const graph = makeGraph({ratioDriver: ratio});
        const curve = CanvasRecorder.paths(record(graph)).find(p => p.op === "stroke" && p.width === 2);
        const at = column => curve.points[column - curve.points[0].x].y;
        fuzzyCompare(at(125), 336, 1e-6);
        fuzzyCompare(at(168), 267.2, 1e-6);
        fuzzyCompare(at(300), 128, 1e-6);
    }

    // The knob lies 10 px lower on the graph than on its canvas; presses are taken on the graph.
    function test_ratioDrag_data() {
        return [
            {tag: "across to the nearest ratio, 4.0", move: [42, 0], threshold: value(-30), ratio: 24},
            {tag: "down: nothing", move: [0, -100], threshold: value(-30), ratio: 16},
            {tag: "within 1 dB of the threshold: pushed", move: [105, 0], threshold: value(-25), ratio: 38},
            {tag: "far right on a wide graph: +18 dB at most", width: 610, move: [440, 0], threshold: value(18),
                ratio: 38},
        ];
    }
    function test_ratioDrag(data) {
        const manager = ConnectionInterface.channelManager;
        manager.selected.channel = manager.inputChannels.get(0);
        const channel = manager.selected.channel;
        const gate = manager.selected.channelDrivers.gateDriverHolder;
        verify(gate && gate.ratioDriver);
        // The console keeps the ratio of the expander model only.
        gate.typeDriver.value = 4;
        TestConsole.runTicks();
        gate.thresholdDriver.value = value(-30);
        gate.depthDriver.value = value(20);
        gate.ratioDriver.value = 16;
        const props = {upperThresholdDriver: gate.thresholdDriver, depthDriver: gate.depthDriver,
            ratioDriver: gate.ratioDriver};
        if (data.width)
            props.width = data.width;
        const graph = makeGraph(props);
        const knob = Qt.point(graph.lowerDepthHandlePoint.x, graph.lowerDepthHandlePoint.y + 10);
        const from = Qt.point(Math.round(knob.x), knob.y);
        mousePress(graph, from.x, from.y);
        compare(graph.selectedControlPoint, 1);
        mouseMove(graph, from.x + data.move[0], from.y + data.move[1]);
        mouseRelease(graph, from.x + data.move[0], from.y + data.move[1]);
        compare(gate.thresholdDriver.value, data.threshold);
        compare(gate.ratioDriver.value, data.ratio);
        compare(gate.depthDriver.value, value(20), "the depth is not written");
        compare(graph.lowerThresholdDriver.value, value(-40), "nor the lower threshold");
        TestConsole.runTicks();
        compare(TestConsole.mirrorValue(26, channel.channelIndex), data.ratio);
        compare(TestConsole.mirrorValue(14, channel.channelIndex), data.threshold);
    }

    function test_scale_data() {
        const outputLabels = [["0", 80], ["-20", 160], ["-40", 240], ["-60", 320]];
        const grid = {vertical: [60, 160, 260, 360], horizontal: [80, 160, 240, 320]};
        return [
            {tag: "defaults", props: {}, grid: grid, outputLabels: outputLabels, inputLabels: []},
            {tag: "input labels", props: {horizontalLabelDbValues: [10, -20]}, grid: grid, outputLabels: outputLabels,
                inputLabels: [["+10 dB", 410], ["-20 dB", 260]]},
            {tag: "no vertical line below -60 dB", props: {horizontalMajorGridDbValues: [-70, -60, 0]},
                grid: {vertical: [60, 360], horizontal: grid.horizontal}, outputLabels: outputLabels, inputLabels: []},
            {tag: "overview", props: {overviewMode: true}, grid: {vertical: [], horizontal: []}, outputLabels: [],
                inputLabels: []},
        ];
    }
    function test_scale(data) {
        const graph = makeGraph(data.props);
        const ops = record(graph);
        const lines = CanvasRecorder.paths(ops).filter(p => p.op === "stroke" && p.width === 1.2);
        const vertical = lines.filter(l => l.points[0].x === l.points[1].x);
        const horizontal = lines.filter(l => l.points[0].y === l.points[1].y);
        compare(vertical.map(l => xy(l.points[0])[0]), data.grid.vertical);
        vertical.forEach(l => compare([l.points[0].y, l.points[1].y], [0, 368 - 18]));
        compare(horizontal.map(l => xy(l.points[0])[1]), data.grid.horizontal);
        horizontal.forEach(l => compare([l.points[0].x, l.points[1].x], [48, 460]));
        const texts = CanvasRecorder.texts(ops);
        const output = texts.filter(t => t.align === "right");
        compare(output.map(t => [t.text, Math.round(t.y)]), data.outputLabels);
        output.forEach(t => compare([t.x, t.baseline], [44, "middle"]));
        const input = texts.filter(t => t.align === "center");
        compare(input.map(t => [t.text, Math.round(t.x)]), data.inputLabels);
        input.forEach(t => compare(t.y, 366));
    }

    // As drawn: the one-colour lower handle on the knob line, the canvas below its top margin.
    function test_picture() {
        const ratio = createTemporaryObject(driverComponent, testCase, {value: 16});
        const graph = makeGraph({ratioDriver: ratio});
        const image = grabImage(graph);
        const ring = image.pixel(125 + 20, 336 + 10);
        verify(ring.r > 0.7 && ring.g < 0.3, "lower handle ring " + ring);
        const upper = image.pixel(210 + 20, 200 + 10);
        verify(upper.g > 0.6 && upper.r < 0.3, "upper handle ring " + upper);
    }
}
