// The gate graph: gate and ducker curves from the two cached values, the scale, marker and handles as
// drawn, drag limits and steps written to the real gate and compressor drivers of a selected input,
// selection by press and tap, the double-click timer, the menu buttons of all three gate graphs, one
// paint for many triggers, no reads of the value objects outside their bindings, and the copies of the
// gate graphs at the resource root.
import QtQuick
import QtTest
import VODaz.KXApps
import ConnectionInterfaceSingleton
import PersistentLocalSettingsSingleton
import KXTest
import "data/CanvasRecorder.js" as CanvasRecorder

KXTestCase {
    id: testCase
    name: "GateGraph"
    width: 480
    height: 400
    visible: true
    when: windowShown

    property real horizontalGap: 0

    // 460 x 368 over 92 dB: 5 px per dB across, 4 px per dB up; -30 dB lies at (210, 200).
    Component {
        id: graphComponent
        GateGraph {
            width: 460
            height: 368
            dragHandleWidth: 30
        }
    }
    Component {
        id: driverComponent
        QtObject {
            property int value: 0
        }
    }
    Component {
        id: typeComponent
        QtObject {
            property int integerValue: 1
            property bool value: true
        }
    }
    Component {
        id: countingComponent
        ReadCountingDriver {}
    }
    Component {
        id: dteComponent
        GateDTE_Graph {
            width: 460
            height: 368
        }
    }
    Component {
        id: expanderComponent
        GateExpander_Graph {
            width: 460
            height: 368
        }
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
    function cleanup() {
        PersistentLocalSettings.doubleClickMenu.value = false;
    }

    function canvasOf(graph) {
        const canvas = findChild(graph, "gateCanvas");
        verify(canvas);
        return canvas;
    }
    // Waits for a paint asked for now, so the stored handle points follow the values.
    function repaint(graph) {
        const canvas = canvasOf(graph);
        tryVerify(() => canvas.available);
        paintSpy.target = canvas;
        paintSpy.clear();
        graph.redrawGateGraph();
        paintSpy.wait();
    }
    function makeGraph(props) {
        const graph = createTemporaryObject(graphComponent, testCase, props || {});
        verify(graph);
        repaint(graph);
        return graph;
    }
    function value(db) {
        return 0x8000 + db * 256;
    }
    // A point as [x, y] to a millionth of a pixel.
    function xy(p) {
        return [Math.round(p.x * 1e6) / 1e6, Math.round(p.y * 1e6) / 1e6];
    }
    // The selected input's holders, bound to the in-process console.
    function selectInput() {
        const manager = ConnectionInterface.channelManager;
        manager.selected.channel = manager.inputChannels.get(0);
        const drivers = manager.selected.channelDrivers;
        verify(drivers.gateDriverHolder && drivers.gateDriverHolder.thresholdDriver);
        verify(drivers.compDriverHolder && drivers.compDriverHolder.duckerThresholdDriver);
        return {channel: manager.selected.channel, gate: drivers.gateDriverHolder, comp: drivers.compDriverHolder};
    }
    // Presses at a copy of the start (the stored point follows the values written), moves, lets go there.
    function drag(graph, start, dx, dy) {
        const from = Qt.point(start.x, start.y);
        mousePress(graph, from.x, from.y);
        mouseMove(graph, from.x + dx, from.y + dy);
        mouseRelease(graph, from.x + dx, from.y + dy);
    }
    // Any pixel within one of (x, y) that passes the test.
    function near(image, x, y, test) {
        for (let dx = -1; dx <= 1; ++dx) {
            for (let dy = -1; dy <= 1; ++dy) {
                if (test(image.pixel(x + dx, y + dy)))
                    return true;
            }
        }
        return false;
    }

    function test_curve_data() {
        return [
            {tag: "defaults", props: {}, pt: [210, 200], pd: [210, 280], ends: [[460, 0], [100, 368]]},
            {tag: "gate -72 dB, 60 dB: depth on the floor, no floor segment", threshold: -72, depth: 60,
                props: {}, pt: [0, 368], pd: [0, 368], ends: [[460, 0]]},
            {tag: "ducker", type: true, props: {}, pt: [210, 200], pd: [210, 280], ends: [[0, 368], [460, 80]]},
            {tag: "ducker below the floor, held inside", type: true, threshold: -60, depth: 30, props: {},
                pt: [60, 320], pd: [60, 368], ends: [[0, 368], [460, 120]]},
            {tag: "ducker below the floor, ducker mode", type: true, threshold: -60, depth: 30,
                props: {duckerMode: true}, pt: [60, 320], pd: [60, 440], ends: [[0, 368], [460, 120]]},
        ];
    }
    function test_curve(data) {
        const props = Object.assign({}, data.props);
        if (data.threshold !== undefined)
            props.thresholdDriver = createTemporaryObject(driverComponent, testCase, {value: value(data.threshold)});
        if (data.depth !== undefined)
            props.depthDriver = createTemporaryObject(driverComponent, testCase, {value: value(data.depth)});
        if (data.type)
            props.typeDriver = createTemporaryObject(typeComponent, testCase);
        const graph = makeGraph(props);
        compare(xy(graph.thresholdDragPoint), data.pt);
        compare(xy(graph.depthDragPoint), data.pd);
        const ctx = CanvasRecorder.create();
        canvasOf(graph).paintGraph(ctx);
        const curve = CanvasRecorder.paths(ctx.ops).find(p => p.op === "stroke" && Qt.colorEqual(p.style, graph.activeLine));
        verify(curve, "curve stroked in the active line colour");
        const points = curve.points.map(xy);
        compare(points.slice(1, 3), [data.pt, data.pd]);
        compare([points[0]].concat(points.slice(3)), data.ends);
    }

    // What a default graph shows: the curve, the scale lines at their fractions, the yellow marker at the
    // threshold's level and the handles.
    function test_picture() {
        const graph = makeGraph();
        const image = grabImage(graph);
        const blue = p => p.b > 0.5 && p.r < 0.3;
        verify(near(image, 310, 120, blue), "unity line above the threshold");
        verify(near(image, 155, 324, blue), "attenuated line below the threshold");
        const yellow = p => p.r > 0.7 && p.g > 0.7 && p.b < 0.3;
        const s = graph.indicatorSize;
        const b = graph.indicatorBorder;
        verify(near(image, Math.round(b + s), 200, yellow), "marker at the threshold's level");
        verify(!near(image, Math.round(b + s), 100, yellow), "and nowhere else");
        // -60 dB at 13.0 %, 0 dB at 78.3 % of the width, each in its colour (half covered, so darker).
        const shadeOf = c => p => p.g > 0.05 && Math.abs(p.r / p.g - c.r / c.g) < 0.05
                            && Math.abs(p.b / p.g - c.b / c.g) < 0.05;
        verify(near(image, 60, 40, shadeOf(graph.scaleLineColor)), "-60 dB line at 13 %");
        verify(!near(image, 60, 40, shadeOf(graph.zeroScaleLineColor)));
        verify(near(image, 360, 40, shadeOf(graph.zeroScaleLineColor)), "0 dB line at 78.3 %");
        const white = p => p.r > 0.8 && p.g > 0.8 && p.b > 0.8;
        verify(near(image, 210 + 15, 200, white), "threshold handle ring");
    }

    function test_labels_data() {
        return [
            {tag: "defaults", props: {}, texts: ["-60", "-40", "-20", "0"]},
            {tag: "a level above 0 dB carries a plus", props: {scaleValues: [10, 0, -30]}, texts: ["+10", "0", "-30"]},
        ];
    }
    function test_labels(data) {
        const graph = makeGraph(data.props);
        const labels = graph.scaleValues.map(v => findChild(graph, "scaleLabel" + v));
        compare(labels.map(l => l.text), data.texts);
        for (let i = 0; i < labels.length; ++i) {
            const f = (graph.scaleValues[i] + 72) / 92;
            fuzzyCompare(labels[i].y + labels[i].height / 2, 368 * (1 - f), 0.01, "centred on its line");
        }
    }

    function test_dragLimits_data() {
        return [
            {tag: "threshold far left", holder: "gate", what: "threshold", to: [0, 200], expected: 14336},
            {tag: "threshold far right", holder: "gate", what: "threshold", to: [459, 200], expected: 37376},
            {tag: "ducker threshold far left at -46 dB", holder: "comp", what: "threshold", to: [0, 200],
                expected: 20992},
            {tag: "depth up to 0 dB", holder: "gate", what: "depth", to: [210, 0], expected: 32768},
            {tag: "depth down to 60 dB", holder: "gate", what: "depth", threshold: 0, to: [360, 367],
                expected: 48128},
        ];
    }
    function test_dragLimits(data) {
        const input = selectInput();
        const gate = data.holder === "gate";
        const threshold = gate ? input.gate.thresholdDriver : input.comp.duckerThresholdDriver;
        const depth = gate ? input.gate.depthDriver : input.comp.duckerDepthDriver;
        threshold.value = value(data.threshold !== undefined ? data.threshold : -30);
        depth.value = value(20);
        const props = {thresholdDriver: threshold, depthDriver: depth,
            bypassDriver: gate ? input.channel.gateInDriver : input.channel.compInDriver,
            depthSelectable: data.what === "depth", thresholdSelectable: data.what === "threshold"};
        if (!gate)
            Object.assign(props, {typeDriver: createTemporaryObject(typeComponent, testCase), duckerMode: true,
                              minThresholdDragValue: -46 * 256});
        const graph = makeGraph(props);
        const driver = data.what === "threshold" ? threshold : depth;
        const start = data.what === "threshold" ? graph.thresholdDragPoint : graph.depthDragPoint;
        drag(graph, start, data.to[0] - start.x, data.to[1] - start.y);
        compare(driver.value, data.expected);
        const sent = TestConsole.sentCount();
        TestConsole.runTicks();
        verify(TestConsole.sentCount() > sent, "sent to the console");
        if (gate)
            compare(TestConsole.mirrorValue(data.what === "threshold" ? 14 : 16, input.channel.channelIndex),
                    data.expected);
    }

    // A threshold between whole pixels: a press and release on one pixel must not snap it to the pixel.
    function test_pressAndReleaseOnOnePixelWriteNothing() {
        const input = selectInput();
        input.gate.thresholdDriver.value = value(-30) - 128;
        input.gate.depthDriver.value = value(20);
        const graph = makeGraph({thresholdDriver: input.gate.thresholdDriver, depthDriver: input.gate.depthDriver});
        fuzzyCompare(graph.thresholdDragPoint.x, 207.5, 1e-9);
        mouseClick(graph, 207, 202);
        verify(graph.thresholdSelected);
        compare(input.gate.thresholdDriver.value, value(-30) - 128);
        compare(input.gate.depthDriver.value, value(20));
    }

    // Overlapping handles: one press selects both; a diagonal drag moves the threshold across and the
    // depth handle down, each by the movement.
    function test_overlappingHandlesDragTogether() {
        const input = selectInput();
        input.gate.thresholdDriver.value = value(-30);
        input.gate.depthDriver.value = value(0);
        const graph = makeGraph({thresholdDriver: input.gate.thresholdDriver, depthDriver: input.gate.depthDriver});
        mousePress(graph, 210, 200);
        verify(graph.thresholdSelected && graph.depthSelected);
        mouseMove(graph, 260, 240);
        mouseRelease(graph, 260, 240);
        compare(input.gate.thresholdDriver.value, value(-20));
        // The depth handle's output level is now -40 dB, 20 dB below the new threshold.
        compare(input.gate.depthDriver.value, value(20));
    }

    function test_selection() {
        const graph = makeGraph();
        mouseClick(graph, 210, 280);
        verify(graph.depthSelected && !graph.thresholdSelected, "a tap on a handle selects it");
        mouseClick(graph, 210, 280);
        verify(graph.depthSelected && !graph.thresholdSelected, "a second tap on it keeps it selected");
        mouseClick(graph, 400, 300);
        verify(!graph.depthSelected && !graph.thresholdSelected, "a tap on the background clears");
    }

    // A background drag moves the selected handle by the movement.
    function test_backgroundDragMovesTheSelectedHandle() {
        const threshold = createTemporaryObject(driverComponent, testCase, {value: value(-30)});
        const graph = makeGraph({thresholdDriver: threshold});
        mouseClick(graph, 210, 200);
        verify(graph.thresholdSelected);
        drag(graph, Qt.point(400, 300), -25, 30);
        compare(threshold.value, value(-35));
        verify(graph.thresholdSelected, "still selected after the drag");
    }

    function test_doubleClick_data() {
        return [
            {tag: "background", at: [400, 300], expected: 1},
            {tag: "a handle: the first press selects and starts the timer", at: [210, 280], expected: 1},
        ];
    }
    function test_doubleClick(data) {
        const graph = makeGraph();
        spy.target = graph;
        spy.signalName = "actionDoubleClicked";
        spy.clear();
        mouseClick(graph, data.at[0], data.at[1]);
        compare(spy.count, 0);
        mouseClick(graph, data.at[0], data.at[1]);
        compare(spy.count, data.expected);
    }

    function test_menuButton_data() {
        return [
            {tag: "GateGraph", component: graphComponent},
            {tag: "GateDTE_Graph", component: dteComponent},
            {tag: "GateExpander_Graph", component: expanderComponent},
        ];
    }
    function test_menuButton(data) {
        const graph = createTemporaryObject(data.component, testCase);
        spy.target = graph;
        spy.signalName = "actionRightClicked";
        spy.clear();
        PersistentLocalSettings.doubleClickMenu.value = true;
        mouseClick(graph, 400, 300, Qt.RightButton);
        compare(spy.count, 0);
        PersistentLocalSettings.doubleClickMenu.value = false;
        mouseClick(graph, 400, 300, Qt.RightButton);
        compare(spy.count, 1);
        // The left button is not the menu's.
        mouseClick(graph, 400, 300);
        compare(spy.count, 1);
    }

    function test_overviewMode() {
        const graph = makeGraph({overviewMode: true});
        compare(findChild(graph, "scaleLabel0"), null);
        mousePress(graph, 210, 200);
        mouseRelease(graph, 210, 200);
        verify(!graph.thresholdSelected, "left presses do nothing");
        const ctx = CanvasRecorder.create();
        canvasOf(graph).paintGraph(ctx);
        const drawn = CanvasRecorder.paths(ctx.ops);
        compare(drawn.map(p => p.op), ["stroke", "fill"], "only the curve and its fill");
    }

    // Without value objects the built-in ones; without a threshold object the gate draws no curve and
    // drags write nothing; without an in object the bypassed colours.
    function test_missingValueObjects() {
        let graph = makeGraph();
        compare(graph.defaultThresholdDriver.value, 25088);
        compare(graph.defaultDepthDriver.value, 37888);
        compare(graph.currentLine, graph.activeLine);
        graph = makeGraph({thresholdDriver: null, depthDriver: null, bypassDriver: null});
        compare(graph.currentLine, graph.bypassedLine);
        compare(graph.currentFill, graph.bypassedFill);
        const ctx = CanvasRecorder.create();
        canvasOf(graph).paintGraph(ctx);
        const curve = CanvasRecorder.paths(ctx.ops).find(p => p.op === "stroke" && Qt.colorEqual(p.style, graph.bypassedLine));
        compare(curve.points.length, 0, "no curve");
        // Selected handles dragged from the background with nothing to write to.
        graph.thresholdSelected = true;
        graph.depthSelected = true;
        drag(graph, Qt.point(400, 300), -30, -30);
        compare(graph.thresholdDriver, null);
    }

    function test_manyTriggersOnePaint() {
        const threshold = createTemporaryObject(driverComponent, testCase, {value: value(-30)});
        const depth = createTemporaryObject(driverComponent, testCase, {value: value(20)});
        const graph = makeGraph({thresholdDriver: threshold, depthDriver: depth});
        const window = testCase.Window.window;
        paintSpy.clear();
        graph.redrawGateGraph();
        threshold.value = value(-20);
        depth.value = value(10);
        graph.thresholdSelected = true;
        graph.type = 1;
        graph.redrawGateGraph();
        paintSpy.wait();
        // Two more frames: a paint still asked for would be made in them.
        frameSpy.target = window;
        for (let i = 0; i < 2; ++i) {
            frameSpy.clear();
            window.update();
            frameSpy.wait();
        }
        compare(paintSpy.count, 1);
        compare([xy(graph.thresholdDragPoint)[0], xy(graph.depthDragPoint)[1]], [260, 200]);
    }

    // Paints and drags read the cached integers: the objects are read only when their value changes.
    function test_valueObjectsReadOnlyOnChange() {
        const threshold = createTemporaryObject(countingComponent, testCase, {value: value(-30)});
        const depth = createTemporaryObject(countingComponent, testCase, {value: value(20)});
        const graph = makeGraph({thresholdDriver: threshold, depthDriver: depth});
        const thresholdReads = threshold.reads;
        const depthReads = depth.reads;
        repaint(graph);
        repaint(graph);
        mousePress(graph, 210, 200);
        mouseMove(graph, 215, 200);
        mouseMove(graph, 220, 200);
        mouseRelease(graph, 220, 200);
        compare(threshold.value, value(-28));
        compare(threshold.reads, thresholdReads + 2 + 1, "one read per written value, and this one");
        compare(depth.reads, depthReads);
    }

    function test_resourceRootCopies_data() {
        return [{tag: "GateGraph"}, {tag: "GateDTE_Graph"}, {tag: "GateExpander_Graph"}];
    }
    function test_resourceRootCopies(data) {
        const component = Qt.createComponent("qrc:/" + data.tag + ".qml");
        compare(component.status, Component.Ready, component.errorString());
        const graph = createTemporaryObject(component, testCase, {width: 200, height: 160});
        verify(graph);
        compare(typeof graph.actionDoubleClicked, "function");
    }
}
