// The compressor graph: handle drags written to the drivers (threshold clamped to its range, makeup gain
// per axis dB, ratio through the back-end), tap selection and deselection, background double taps, the
// right button, the placeholder values, and the label texts of both themes; and the three drags through the
// real compressor holder of a selected input into the mirror.
import QtQuick
import QtTest
import VODaz.KXApps
import ConnectionInterfaceSingleton
import PersistentLocalSettingsSingleton
import KXTest

KXTestCase {
    id: testCase
    name: "CompGraph"
    width: 460
    height: 360
    visible: true
    when: windowShown

    property real horizontalGap: 0

    Component {
        id: driverComponent
        QtObject {
            property int value: 0
        }
    }
    Component {
        id: graphComponent
        CompGraph {
            width: 460
            height: 368
            minDB: -72
            maxDB: 20
            minThresholdDB: -46
            maxThresholdDB: 18
            minMakeupGainDB: 0
            maxMakeupGainDB: 18
            ratios: [1, 1.5, 2, 3, 4, 8, 20]
            dragHandleWidth: 30
            drawDragHandles: true
            enableDragHandles: true
        }
    }

    SignalSpy {
        id: doubleSpy
        signalName: "actionDoubleClicked"
    }
    SignalSpy {
        id: rightSpy
        signalName: "actionRightClicked"
    }

    function init() {
        WarningCheck.failOnWarnings();
    }
    function cleanup() {
        PersistentLocalSettings.doubleClickMenu.value = false;
    }

    function makeGraph(props) {
        const graph = createTemporaryObject(graphComponent, testCase, props || {});
        verify(graph);
        Frame.drawn(graph);
        return graph;
    }
    function handleLayer(graph) {
        const l = findChild(graph, "handleLoader").item;
        verify(l);
        return l;
    }
    function backEnd(graph) {
        return findChild(graph, "compQMLBackEnd");
    }
    // Presses, moves and lets go; the release repeats the last position, so the value must not change.
    // The start is copied: a drag point read from the back-end follows the value being written.
    function drag(graph, start, dx, dy, driver) {
        const from = Qt.point(start.x, start.y);
        mousePress(graph, from.x, from.y);
        mouseMove(graph, from.x + dx, from.y + dy);
        const value = driver.value;
        mouseRelease(graph, from.x + dx, from.y + dy);
        compare(driver.value, value, "release at the last position");
        return value;
    }

    function test_thresholdDragClampsToItsRange_data() {
        return [
            {tag: "left edge", toX: 0, expected: 20992},
            {tag: "right edge", toX: 460, expected: 37376},
            {tag: "0 dB", toX: 360, expected: 32768},
        ];
    }
    function test_thresholdDragClampsToItsRange(data) {
        const threshold = TestConsole.paramDriver(17, 60);
        threshold.value = 0x8000 - 20 * 256;
        const graph = makeGraph({thresholdDriver: threshold});
        const point = backEnd(graph).thresholdDragPoint;
        compare(drag(graph, point, data.toX - Math.trunc(point.x), 0, threshold), data.expected);
        verify(handleLayer(graph).thresholdSelected);
        TestConsole.runTicks();
        verify(TestConsole.mirrorValue(17, 60) === threshold.value, "the written value reaches the mirror");
    }

    function test_makeupGainFollowsTheAxis() {
        const gain = createTemporaryObject(driverComponent, testCase, {value: 0x8000 + 3 * 256});
        const graph = makeGraph({gainDriver: gain, thresholdSelectable: false, ratioSelectable: false});
        const point = backEnd(graph).makeupGainDragPoint;
        // One axis dB up: heightInPixels / 92 = 4 px.
        compare(drag(graph, point, 0, -4, gain), 0x8000 + 4 * 256);
        verify(handleLayer(graph).makeupGainSelected);
    }

    function test_ratioStepsThroughTheList() {
        const ratio = createTemporaryObject(driverComponent, testCase, {value: 2});
        const graph = makeGraph({ratioDriver: ratio, thresholdSelectable: false});
        const point = backEnd(graph).ratioDragPoint;
        compare(drag(graph, point, 0, 2000, ratio), 6, "a drag far down stops at the last ratio");
        compare(drag(graph, Qt.point(5, 5), 0, -4000, ratio), 0, "and far up at the first");
    }

    // The selected input's compressor, its drivers starting at -20 dB, ratio 3 and +3 dB makeup; only the
    // dragged handle can be hit. The console's compressor destination and the channel's index.
    readonly property int compDest: 19
    readonly property int inputIndex: 4
    function test_dragsThroughTheHolder_data() {
        return [
            {tag: "threshold to 0 dB", handle: "thresholdDragPoint", driver: "thresholdDriver", param: 14,
                selectable: [true, false, false], dx: dropX => 360 - dropX, dy: 0, expected: 0x8000},
            {tag: "ratio to the last", handle: "ratioDragPoint", driver: "ratioDriver", param: 15,
                selectable: [false, true, false], dx: () => 0, dy: 2000, expected: 6},
            {tag: "makeup one dB up", handle: "makeupGainDragPoint", driver: "makeUpGainDriver", param: 16,
                selectable: [false, false, true], dx: () => 0, dy: -4, expected: 0x8000 + 4 * 256},
        ];
    }
    function test_dragsThroughTheHolder(data) {
        const channels = ConnectionInterface.channelManager;
        channels.selected.channel = channels.inputChannels.get(inputIndex);
        const holder = channels.selected.channelDrivers.compDriverHolder;
        verify(holder);
        holder.thresholdDriver.value = 0x8000 - 20 * 256;
        holder.ratioDriver.value = 3;
        holder.makeUpGainDriver.value = 0x8000 + 3 * 256;
        const graph = makeGraph({thresholdDriver: holder.thresholdDriver, ratioDriver: holder.ratioDriver,
                                 gainDriver: holder.makeUpGainDriver, thresholdSelectable: data.selectable[0],
                                 ratioSelectable: data.selectable[1], makeupGainSelectable: data.selectable[2]});
        const point = backEnd(graph)[data.handle];
        const driver = holder[data.driver];
        compare(drag(graph, point, data.dx(Math.trunc(point.x)), data.dy, driver), data.expected);
        TestConsole.runTicks();
        compare(TestConsole.mirrorValueOf(compDest, data.param, inputIndex), data.expected, "in the mirror");
    }

    function test_tapSelectsThenDeselects() {
        const graph = makeGraph();
        const handles = handleLayer(graph);
        const point = backEnd(graph).ratioDragPoint;
        mouseClick(graph, point.x, point.y);
        verify(handles.ratioSelected, "the first tap selects");
        compare(handles.thresholdSelected || handles.makeupGainSelected, false);
        mouseClick(graph, point.x, point.y);
        verify(!handles.ratioSelected, "a second tap without travel deselects");
    }

    function test_backgroundDoubleTaps() {
        const graph = makeGraph();
        doubleSpy.target = graph;
        doubleSpy.clear();
        // Clear of every handle's box.
        mouseClick(graph, 300, 100);
        compare(doubleSpy.count, 0);
        mouseClick(graph, 300, 100);
        compare(doubleSpy.count, 1);
        mouseClick(graph, 300, 100);
        compare(doubleSpy.count, 2);
    }

    function test_rightButtonOnlyWithoutDoubleClickMenu() {
        const graph = makeGraph();
        rightSpy.target = graph;
        rightSpy.clear();
        PersistentLocalSettings.doubleClickMenu.value = true;
        mouseClick(graph, 300, 100, Qt.RightButton);
        compare(rightSpy.count, 0);
        PersistentLocalSettings.doubleClickMenu.value = false;
        mouseClick(graph, 300, 100, Qt.RightButton);
        compare(rightSpy.count, 1);
    }

    function test_placeholdersClampToTheMinima() {
        const graph = makeGraph({drawDragHandles: false});
        compare(backEnd(graph).threshold, -46);
        compare(backEnd(graph).makeUpGain, 0);
        verify(backEnd(graph).getXPixelCoords().length > 1);
    }

    function test_labels_data() {
        return [
            {tag: "plain", kxPlus: false, texts: ["-60", "-40", "-20", "0"]},
            {tag: "kxPlus", kxPlus: true, texts: ["-60", "-40", "-20", "0"]},
        ];
    }
    function test_labels(data) {
        const graph = makeGraph({drawScale: true, kxPlusTheme: data.kxPlus});
        const texts = [-60, -40, -20, 0].map(v => findChild(graph, "scaleLabel" + v).text);
        compare(texts, data.texts);
    }

    property var benchGraph: null
    function benchmark_paintCurve() {
        if (!benchGraph)
            benchGraph = graphComponent.createObject(testCase, {drawScale: true});
        const canvas = findChild(benchGraph, "curveCanvas");
        tryVerify(() => canvas.available);
        canvas.paint(Qt.rect(0, 0, canvas.width, canvas.height));
    }
}
