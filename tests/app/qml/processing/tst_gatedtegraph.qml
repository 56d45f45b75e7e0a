// The two-threshold gate graph: the curve sampled once per column (unity, transition, full depth, the
// step when the thresholds cross, the handle held on the bottom edge), the handles as drawn, drags written
// to the real gate drivers of a selected input, the 12-pixel start of background drags, the nearer handle
// of two, double taps, one paint for many triggers and no reads of the value objects outside their bindings.
import QtQuick
import QtTest
import VODaz.KXApps
import ConnectionInterfaceSingleton
import KXTest
import "data/CanvasRecorder.js" as CanvasRecorder

KXTestCase {
    id: testCase
    name: "GateDTE_Graph"
    width: 480
    height: 400
    visible: true
    when: windowShown

    // 460 x 368 over 92 dB: 5 px per dB across, 4 px per dB up. By default the upper handle lies at
    // (210, 200) and the lower one at (160, 320).
    Component {
        id: graphComponent
        GateDTE_Graph {
            width: 460
            height: 368
            dragHandleWidth: 20
        }
    }
    Component {
        id: driverComponent
        QtObject {
            property int value: 0
        }
    }
    Component {
        id: countingComponent
        ReadCountingDriver {}
    }

    SignalSpy {
        id: spy
    }
    SignalSpy {
        id: paintSpy
        signalName: "paint"
    }
    SignalSpy {
        id: frameSpy
        signalName: "frameSwapped"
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
    function repaint(graph) {
        const canvas = canvasOf(graph);
        tryVerify(() => canvas.available);
        paintSpy.target = canvas;
        paintSpy.clear();
        graph.requestRepaint();
        paintSpy.wait();
    }
    // Levels in dB for the upper and lower thresholds and the depth, on stand-in objects.
    function makeGraph(levels, props) {
        const all = Object.assign({}, props || {});
        if (levels) {
            all.upperThresholdDriver = createTemporaryObject(driverComponent, testCase, {value: value(levels[0])});
            all.lowerThresholdDriver = createTemporaryObject(driverComponent, testCase, {value: value(levels[1])});
            all.depthDriver = createTemporaryObject(driverComponent, testCase, {value: value(levels[2])});
        }
        const graph = createTemporaryObject(graphComponent, testCase, all);
        verify(graph);
        repaint(graph);
        return graph;
    }
    // The gate holder of the selected input, at upper -30 dB, lower -40 dB and depth 20 dB.
    function gateGraph() {
        const manager = ConnectionInterface.channelManager;
        manager.selected.channel = manager.inputChannels.get(0);
        const gate = manager.selected.channelDrivers.gateDriverHolder;
        verify(gate && gate.lowerThresholdDriver);
        // The console keeps the lower threshold of the two-threshold model only.
        gate.typeDriver.value = 2;
        TestConsole.runTicks();
        gate.thresholdDriver.value = value(-30);
        gate.lowerThresholdDriver.value = value(-40);
        gate.depthDriver.value = value(20);
        const graph = makeGraph(null, {upperThresholdDriver: gate.thresholdDriver,
                                       lowerThresholdDriver: gate.lowerThresholdDriver, depthDriver: gate.depthDriver});
        return {graph: graph, gate: gate, channel: manager.selected.channel};
    }
    function curveOf(graph) {
        const ctx = CanvasRecorder.create();
        canvasOf(graph).paintCurve(ctx);
        const drawn = CanvasRecorder.paths(ctx.ops);
        const curve = drawn.find(p => p.op === "stroke" && p.width === 2);
        verify(curve);
        return {curve: curve, drawn: drawn};
    }

    function test_curve_data() {
        return [
            // Above -52 dB input the output leaves the floor; the transition's middle (-35 dB) is 10 dB down.
            {tag: "-30, -40 and 20 dB", levels: [-30, -40, 20], start: 101,
                columns: {150: 328, 160: 320, 185: 260, 210: 200, 300: 128}, lower: [160, 320]},
            {tag: "no value objects: the same defaults", levels: null, start: 101,
                columns: {150: 328, 160: 320, 185: 260, 210: 200, 300: 128}, lower: [160, 320]},
            // The depth below unity up to the upper threshold's column, unity from the next on.
            {tag: "upper below lower: a step", levels: [-40, -30, 20], start: 101,
                columns: {150: 328, 160: 320, 161: 239.2, 300: 128}, lower: [210, 280]},
            {tag: "60 dB below a low lower threshold: handle on the bottom edge", levels: [-30, -60, 60],
                columns: {210: 200}, lower: [60, 368]},
        ];
    }
    function test_curve(data) {
        const graph = makeGraph(data.levels);
        const upper = data.levels ? data.levels[0] : -30;
        compare(xy(graph.upperHandlePoint), [(upper + 72) * 5, (20 - upper) * 4]);
        compare(xy(graph.lowerDepthHandlePoint), data.lower);
        const curve = curveOf(graph).curve;
        const first = curve.points[0];
        verify(first.move && first.y < 368, "starts above the bottom edge");
        if (data.start !== undefined)
            compare(first.x, data.start);
        else
            verify(first.x > data.lower[0], "the curve starts right of the handle on the edge");
        // One point a column from the start to the last column.
        compare(curve.points.length, 460 - first.x);
        curve.points.forEach((p, i) => compare(p.x, first.x + i));
        for (const column in data.columns)
            fuzzyCompare(curve.points[column - first.x].y, data.columns[column], 1e-6, "column " + column);
    }

    function test_handles() {
        const graph = makeGraph(null, {selectedControlPoint: 1});
        const rings = curveOf(graph).drawn.filter(p => p.op === "stroke" && p.arcs.length === 1).map(p => ({
            at: xy(p.arcs[0]), radius: p.arcs[0].radius, from: p.arcs[0].from, to: p.arcs[0].to,
            width: p.width, style: String(p.style)
        }));
        const quarter = Math.PI / 4;
        compare(rings, [
            {at: [210, 200], radius: 24, from: 0, to: 2 * Math.PI, width: 4, style: "rgba(0, 0, 0, 0.33)"},
            {at: [210, 200], radius: 20, from: 0, to: 2 * Math.PI, width: 4, style: "#00c864"},
            {at: [160, 320], radius: 24, from: 0, to: 2 * Math.PI, width: 4, style: "rgba(0, 0, 0, 0.33)"},
            {at: [160, 320], radius: 20, from: -quarter, to: 3 * quarter, width: 4, style: "#e53935"},
            {at: [160, 320], radius: 20, from: 3 * quarter, to: 7 * quarter, width: 4, style: "#1e88e5"},
            {at: [160, 320], radius: 40, from: 0, to: 2 * Math.PI, width: 2, style: "#ffd700"},
        ]);
        // As drawn: the first colour on the lower right half, the second on the upper left.
        const image = grabImage(graph);
        const d = Math.round(20 * Math.SQRT1_2);
        const lowerRight = image.pixel(160 + d, 320 + d);
        const upperLeft = image.pixel(160 - d, 320 - d);
        verify(lowerRight.r > 0.6 && lowerRight.b < 0.4, "red at the lower right " + lowerRight);
        verify(upperLeft.b > 0.6 && upperLeft.r < 0.4, "blue at the upper left " + upperLeft);
    }

    function test_upperDragLimits_data() {
        return [{tag: "far left", toX: 0, expected: 14336}, {tag: "far right", toX: 459, expected: 37376}];
    }
    function test_upperDragLimits(data) {
        const fixture = gateGraph();
        mousePress(fixture.graph, 210, 200);
        mouseMove(fixture.graph, data.toX, 200);
        mouseRelease(fixture.graph, data.toX, 200);
        compare(fixture.graph.selectedControlPoint, 0);
        compare(fixture.gate.thresholdDriver.value, data.expected);
        compare(fixture.gate.lowerThresholdDriver.value, value(-40), "nothing keeps the thresholds in order");
        TestConsole.runTicks();
        compare(TestConsole.mirrorValue(14, fixture.channel.channelIndex), data.expected);
    }

    // The lower handle, selected by a tap, follows a drag from the background only beyond 12 pixels, and
    // then by the whole movement: across it moves the lower threshold and keeps its height (the depth
    // grows with the threshold), down it moves the depth alone.
    function test_backgroundDragStartsBeyond12Pixels_data() {
        return [
            {tag: "12 across: a tap, which clears", move: [12, 0], lower: 22528, depth: 37888, selected: -1},
            {tag: "12 down: a tap, which clears", move: [0, 12], lower: 22528, depth: 37888, selected: -1},
            {tag: "13 across", move: [13, 0], lower: 23193, depth: 38553, selected: 1},
            {tag: "13 down", move: [0, 13], lower: 22528, depth: 38720, selected: 1},
        ];
    }
    function test_backgroundDragStartsBeyond12Pixels(data) {
        const fixture = gateGraph();
        mouseClick(fixture.graph, 160, 320);
        compare(fixture.graph.selectedControlPoint, 1);
        compare([fixture.gate.lowerThresholdDriver.value, fixture.gate.depthDriver.value], [22528, 37888],
                "a tap on the handle writes nothing new");
        mousePress(fixture.graph, 400, 300);
        mouseMove(fixture.graph, 400 + data.move[0], 300 + data.move[1]);
        mouseRelease(fixture.graph, 400 + data.move[0], 300 + data.move[1]);
        compare([fixture.gate.lowerThresholdDriver.value, fixture.gate.depthDriver.value], [data.lower, data.depth]);
        compare(fixture.gate.thresholdDriver.value, value(-30));
        compare(fixture.graph.selectedControlPoint, data.selected);
        TestConsole.runTicks();
        compare(TestConsole.mirrorValue(16, fixture.channel.channelIndex), data.depth);
    }

    function test_backgroundTapClearsTheSelection() {
        const graph = makeGraph([-30, -40, 20]);
        mouseClick(graph, 160, 320);
        compare(graph.selectedControlPoint, 1);
        mouseClick(graph, 400, 300);
        compare(graph.selectedControlPoint, -1);
        mousePress(graph, 400, 300);
        mouseMove(graph, 300, 300);
        mouseRelease(graph, 300, 300);
        compare([graph.lowerThresholdDriver.value, graph.depthDriver.value], [value(-40), value(20)]);
    }

    // Handles 1 dB apart overlap: the nearer one is taken, the upper one on a tie.
    function test_nearerHandleWins_data() {
        return [
            {tag: "tie", lower: -40, at: [160, 240], selected: 0},
            {tag: "nearer the upper", lower: -41, at: [158, 242], selected: 0},
            {tag: "nearer the lower", lower: -41, at: [156, 243], selected: 1},
            {tag: "neither", lower: -41, at: [130, 242], selected: -1},
        ];
    }
    function test_nearerHandleWins(data) {
        const graph = makeGraph([-40, data.lower, 0]);
        mousePress(graph, data.at[0], data.at[1]);
        compare(graph.selectedControlPoint, data.selected);
        mouseRelease(graph, data.at[0], data.at[1]);
    }

    function test_doubleTap_data() {
        return [
            {tag: "two taps 11 px apart", taps: [[400, 300], [410, 305]], expected: 1},
            {tag: "a third quick tap starts afresh", taps: [[400, 300], [400, 300], [400, 300]], expected: 1},
            {tag: "25 px apart", taps: [[400, 300], [425, 300]], expected: 0},
            {tag: "on a handle", taps: [[160, 320], [160, 320]], expected: 1},
        ];
    }
    function test_doubleTap(data) {
        const graph = makeGraph();
        spy.target = graph;
        spy.signalName = "actionDoubleClicked";
        spy.clear();
        for (const tap of data.taps)
            mouseClick(graph, tap[0], tap[1]);
        compare(spy.count, data.expected);
    }

    // Many triggers, one paint; paints and drags read the three cached integers, so the objects are read
    // only when their value changes.
    function test_paintsAndReads() {
        const objects = [value(-30), value(-40), value(20)].map(
                          v => createTemporaryObject(countingComponent, testCase, {value: v}));
        const graph = makeGraph(null, {upperThresholdDriver: objects[0], lowerThresholdDriver: objects[1],
                                    depthDriver: objects[2]});
        const reads = objects.map(o => o.reads);
        paintSpy.clear();
        objects[0].value = value(-20);
        objects[1].value = value(-50);
        graph.fillColor = "red";
        graph.selectedControlPoint = 0;
        graph.requestRepaint();
        paintSpy.wait();
        const window = testCase.Window.window;
        frameSpy.target = window;
        for (let i = 0; i < 2; ++i) {
            frameSpy.clear();
            window.update();
            frameSpy.wait();
        }
        compare(paintSpy.count, 1);
        compare(xy(graph.upperHandlePoint), [260, 160]);
        // Two written values; a drag of the upper handle by 5 px writes one more.
        mousePress(graph, 260, 160);
        mouseMove(graph, 265, 160);
        mouseRelease(graph, 265, 160);
        compare(objects.map(o => o.reads), [reads[0] + 2, reads[1] + 1, reads[2]]);
        compare(objects[0].value, value(-19));
    }
}
