// The plain-number value box: press, hold and drag with real pointer events; what it emits per move, that
// it never writes the number it shows, and where the next drag starts.
import QtQuick
import QtTest
import KXTest
import VODaz

KXTestCase {
    id: testCase
    name: "RangeValueControl"
    width: 400
    height: 300
    visible: true
    when: windowShown

    property bool isDesktopPlatform: appWindow.isDesktopPlatform
    readonly property Item theme: appWindow.theme

    AppWindow {
        id: appWindow
        visible: false
    }

    Component {
        id: valueControl
        RangeValueControl {
            x: 100
            y: 100
            width: 200
            height: 40
            valueMin: 0
            valueMax: 15
            stepSize: 1
        }
    }

    SignalSpy {
        id: focusSpy
        signalName: "mouseFocus"
    }
    SignalSpy {
        id: userSpy
        signalName: "valueChangedByUser"
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function makeControl(properties) {
        const control = createTemporaryObject(valueControl, testCase, properties);
        verify(control);
        focusSpy.target = control;
        userSpy.target = control;
        focusSpy.clear();
        userSpy.clear();
        return control;
    }

    // Presses at (2, 20), waits for the hold to start the drag, moves by each [dx, dy] and releases.
    function drag(control, steps) {
        focusSpy.clear();
        mousePress(control, 2, 20, Qt.LeftButton);
        focusSpy.wait(5000);
        let px = 2;
        let py = 20;
        for (const step of steps) {
            px += step[0];
            py += step[1];
            mouseMove(control, px, py, -1, Qt.LeftButton);
        }
        mouseRelease(control, px, py, Qt.LeftButton);
        compare(focusSpy.signalArguments.map(args => args[0]), [true, false]);
    }

    function emitted() {
        return userSpy.signalArguments.map(args => args[0]);
    }

    function test_emissionsPerMove_data() {
        return [
            {tag: "midi channel pushed against the left end: unassigned, then the minimum, on every move", value: 0, properties: {valueMin: -1, midiCCParam: true}, steps: [[-200, 0], [-10, 0], [-10, 0]], emitted: [255, -1, 255, -1, 255, -1]},
            {tag: "level with the box: a box width is a quarter, floored, then rounded", value: 0, properties: {}, steps: [[100, 0]], emitted: [1, 1]},
            {tag: "pushing against the right end still emits", value: 15, properties: {}, steps: [[50, 0]], emitted: [15, 15]},
            {tag: "mostly vertical emits nothing but moves the reference", value: 0, properties: {}, steps: [[10, 30], [100, -30]], emitted: [1, 1]},
            {tag: "empty range: the minimum on every step", value: 3, properties: {valueMin: 3, valueMax: 3}, steps: [[40, 0], [-40, 0]], emitted: [3, 3, 3, 3]},
            {tag: "empty range with midi: unassigned first", value: 3, properties: {valueMin: 3, valueMax: 3, midiCCParam: true}, steps: [[40, 0]], emitted: [255, 3]},
            {tag: "zero on min: the minimum, then 0", value: 12, properties: {valueMin: 10, valueMax: 110, sendZeroOnMin: true}, steps: [[-40, 0], [-40, 0]], emitted: [10, 10, 0, 0]},
            {tag: "no step: the exact value, then the rounded one", value: 0, properties: {stepSize: 0}, steps: [[100, 0]], emitted: [1.875, 2]},
        ];
    }

    function test_emissionsPerMove(data) {
        const control = makeControl(Object.assign({value: data.value}, data.properties));
        drag(control, data.steps);
        compare(emitted(), data.emitted);
        compare(control.value, data.value, "the box never writes the number it shows");
    }

    function test_dampingHalvesJustOutsideTheBox() {
        const control = makeControl({value: 0, valueMax: 100, stepSize: 0});
        // Straight down to one pixel below the box (the reference follows), then sideways a box width.
        drag(control, [[0, 21], [200, 0]]);
        const expected = 100 * 0.25 * Math.pow(2, -21 / 20);
        compare(userSpy.count, 2);
        fuzzyCompare(emitted()[0], expected, 1e-6);
        verify(expected < 13, "about half, far from the value box's gentler damping");
    }

    function test_shownPositionAndNextDragStart() {
        const control = makeControl({value: 0});
        drag(control, [[200, 0]]);
        compare(emitted(), [3, 3]);
        compare(control.currentFloatValue, 0, "an owner ignoring the signal keeps the bar still");
        userSpy.clear();
        drag(control, [[100, 0]]);
        compare(emitted(), [1, 1], "the next drag starts from the shown value");

        const table = [
            {properties: {value: 7.6}, position: 7 / 15},
            {properties: {value: 255, valueMin: -1, midiCCParam: true}, position: 0},
            {properties: {value: 0, valueMin: -1, midiCCParam: true}, position: 1 / 16},
            {properties: {value: 40}, position: 1},
            {properties: {value: -5}, position: 0},
            {properties: {value: 5, valueMin: 5, valueMax: 5}, position: 0},
        ];
        for (const row of table) {
            const shown = makeControl(row.properties);
            fuzzyCompare(shown.currentFloatValue, row.position, 1e-9, JSON.stringify(row.properties));
        }
    }

    function test_clampedStart() {
        // Shown at the right end although the number lies beyond it: the first step back leaves the end.
        const control = makeControl({value: 40});
        drag(control, [[-100, 0]]);
        compare(emitted(), [13, 13]);
    }
}
