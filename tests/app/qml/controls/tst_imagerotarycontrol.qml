// The knob: drags with real pointer events on whole pixels and what they write, step snapping of writes
// and of the display, inversion, the angle, the hold signals, and a null driver.
import QtQuick
import QtTest
import KXTest
import VODaz

KXTestCase {
    id: testCase
    name: "ImageRotaryControl"
    width: 400
    height: 400
    visible: true
    when: windowShown

    property bool isDesktopPlatform: false

    Component {
        id: knobComponent
        ImageRotaryControl {
            x: 150
            y: 150
        }
    }
    Component {
        id: floatDriver
        QtObject {
            property real floatValue: 0
            property var writes: []
            onFloatValueChanged: writes.push(floatValue)
        }
    }
    // Keeps positions at most 0.6, as linked knobs do.
    Component {
        id: validatingKnob
        ImageRotaryControl {
            x: 150
            y: 150
            function validate(value) {
                return Math.min(value, 0.6);
            }
        }
    }

    SignalSpy {
        id: pressedSpy
        signalName: "pressed"
    }
    SignalSpy {
        id: releasedSpy
        signalName: "released"
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function makeKnob(start, properties, component) {
        const driver = createTemporaryObject(floatDriver, testCase, {floatValue: start});
        driver.writes = [];
        const knob = createTemporaryObject(component || knobComponent, testCase, Object.assign({driver: driver}, properties || {}));
        verify(knob);
        pressedSpy.clear();
        pressedSpy.target = knob;
        releasedSpy.clear();
        releasedSpy.target = knob;
        return knob;
    }

    // Presses at the knob's centre, moves by each [dx, dy] and releases; the driver's value after each
    // move is returned.
    function drag(knob, moves) {
        let x = 10;
        let y = 10;
        const after = [];
        mousePress(knob, x, y);
        verify(knob.active);
        for (const move of moves) {
            x += move[0];
            y += move[1];
            mouseMove(knob, x, y, -1, Qt.LeftButton);
            after.push(knob.driver ? knob.driver.floatValue : null);
        }
        mouseRelease(knob, x, y);
        verify(!knob.active);
        compare(pressedSpy.count, 1);
        compare(releasedSpy.count, 1);
        return after;
    }

    function test_drag_data() {
        return [
            {tag: "40 up, then 40 more: clamped at 1", start: 0.25, moves: [[0, -40], [0, -40]], after: [0.75, 1]},
            {tag: "right counts up", start: 0.5, moves: [[8, 0]], after: [0.6]},
            {tag: "a tie takes the vertical", start: 0.5, moves: [[10, 10]], after: [0.375]},
            {tag: "down to the bottom", start: 0.1, moves: [[0, 40]], after: [0]},
            {tag: "step 4 snaps the write, the candidate carries", start: 0.30, properties: {step: 4}, moves: [[0, -5], [0, -2]], after: [0.25, 0.5]},
            {tag: "step 1: continuous", start: 0.30, properties: {step: 1}, moves: [[0, -5]], after: [0.3625]},
            {tag: "step 0.5: continuous", start: 0.30, properties: {step: 0.5}, moves: [[0, -5]], after: [0.3625]},
            {tag: "inverted: up lowers the driver", start: 0.5, properties: {invertRotary: true}, moves: [[0, -8], [8, 0]], after: [0.4, 0.3]},
            {tag: "damping 64 is fine", start: 0.5, properties: {dampingFactor: 64}, moves: [[0, -64]], after: [0.55]},
        ];
    }

    function test_drag(data) {
        const knob = makeKnob(data.start, data.properties);
        const after = drag(knob, data.moves);
        compare(after.length, data.after.length);
        for (let i = 0; i < after.length; ++i)
            fuzzyCompare(after[i], data.after[i], 1e-9);
    }

    // The candidate carries on past what validate cut: 0.7, 0.8 and back to 0.6 all write 0.6, and only
    // the next step down, to 0.5, comes through.
    function test_validateKeepsAccumulating() {
        const knob = makeKnob(0.5, {}, validatingKnob);
        const after = drag(knob, [[0, -16], [0, -8], [0, 16], [0, 8]]);
        compare(after.length, 4);
        for (let i = 0; i < 3; ++i)
            fuzzyCompare(after[i], 0.6, 1e-9);
        fuzzyCompare(after[3], 0.5, 1e-9);
    }

    function test_pressWithoutMove() {
        const knob = makeKnob(0.4);
        drag(knob, []);
        compare(knob.driver.writes, []);
    }

    function test_angle_data() {
        return [
            {tag: "0 at the start", value: 0, angle: -135},
            {tag: "middle upright", value: 0.5, angle: 0},
            {tag: "1 at the end", value: 1, angle: 135},
            {tag: "inverted 0 at the end", value: 0, properties: {invertRotary: true}, angle: 135},
            {tag: "snapped step 1 below half", value: 0.49, properties: {step: 1, snapValueToStep: true}, angle: -135},
            {tag: "snapped step 1 at half", value: 0.5, properties: {step: 1, snapValueToStep: true}, angle: 135},
            {tag: "snap off", value: 0.49, properties: {step: 1}, angle: 270 * 0.49 - 135},
            {tag: "snapped step 6", value: 0.3, properties: {step: 6, snapValueToStep: true}, angle: 270 * 2 / 6 - 135},
            {tag: "own sweep", value: 0.5, properties: {startAngle: -134, rotationRange: 268, markerImageAngle: 0}, angle: 0},
            {tag: "hidden", value: 0.8, properties: {visible: false}, angle: 0},
        ];
    }

    function test_angle(data) {
        const knob = makeKnob(data.value, data.properties);
        fuzzyCompare(knob.angle, data.angle, 1e-9);
    }

    function test_stepOneSnapsDisplayOnly() {
        const knob = makeKnob(0.3, {step: 1, snapValueToStep: true});
        compare(knob.angleValue(), 0);
        const after = drag(knob, [[0, -4]]);
        fuzzyCompare(after[0], 0.35, 1e-9);
        compare(knob.angleValue(), 0);
        knob.driver.floatValue = 0.7;
        compare(knob.angleValue(), 1);
    }

    function test_nullDriver() {
        const knob = makeKnob(0.5, {driver: null});
        compare(knob.angle, -135);
        compare(knob.angleValue(), 0);
        drag(knob, [[0, -20], [5, 0]]);
        compare(knob.angle, -135);
    }

    function test_hiddenAngleFollowsOnShow() {
        const knob = makeKnob(0.5, {visible: false});
        compare(knob.angle, 0);
        knob.driver.floatValue = 1;
        compare(knob.angle, 0);
        knob.visible = true;
        compare(knob.angle, 135);
    }
}
