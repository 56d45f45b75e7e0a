// The value box: press, hold and drag with real pointer events and real time, what it writes into a plain
// driver and into the real drivers, what the bar shows, and that it reads a driver only when it changes.
import QtQuick
import QtTest
import VODaz
import KXTest

KXTestCase {
    id: testCase
    name: "RangeControl"
    width: 400
    height: 300
    visible: true
    when: windowShown

    // The window names the value box reads, bound to a real main window.
    property bool isDesktopPlatform: appWindow.isDesktopPlatform
    readonly property Item theme: appWindow.theme

    AppWindow {
        id: appWindow
        visible: false
    }

    Component {
        id: plainDriver
        QtObject {
            property real value: 0
            property var writes: []
            onValueChanged: writes.push(value)
        }
    }

    Component {
        id: countingDriver
        ReadCountingDriver {}
    }

    Component {
        id: rangeControl
        RangeControl {
            x: 100
            y: 100
            width: 200
            height: 40
            valueMin: 0
            valueMax: 100
        }
    }

    SignalSpy {
        id: focusSpy
        signalName: "mouseFocus"
    }
    SignalSpy {
        id: interactionSpy
        signalName: "valueFromInteraction"
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function makeDriver(value) {
        const driver = createTemporaryObject(plainDriver, testCase, {value: value});
        driver.writes = [];
        return driver;
    }

    function makeControl(properties) {
        const control = createTemporaryObject(rangeControl, testCase, properties);
        verify(control);
        focusSpy.clear();
        focusSpy.target = control;
        interactionSpy.clear();
        interactionSpy.target = control;
        return control;
    }

    // Presses at (x, y), waits in real time until the hold starts the drag, then moves by each step
    // [dx, dy] with the left button held, and releases.
    function drag(control, x, y, steps) {
        // A spy's wait() counts earlier waits, not signals: start each drag from an empty spy.
        focusSpy.clear();
        mousePress(control, x, y, Qt.LeftButton);
        focusSpy.wait(5000);
        compare(focusSpy.signalArguments[0][0], true, "the hold starts a drag");
        let px = x;
        let py = y;
        for (const step of steps) {
            px += step[0];
            py += step[1];
            mouseMove(control, px, py, -1, Qt.LeftButton);
        }
        mouseRelease(control, px, py, Qt.LeftButton);
        compare(focusSpy.signalArguments.map(args => args[0]), [true, false]);
    }

    function interactionValues() {
        return interactionSpy.signalArguments.map(args => args[0]);
    }

    function test_drag_data() {
        // Press at y = 20 (level with the centre line) of a 200 x 40 box over 0..100 unless stated.
        return [
            {tag: "level with the box: a box width is a quarter", start: 0, steps: [[200, 0]], writes: [25], emitted: [25]},
            {tag: "a box height off the centre line: damped by 2^-0.5", start: 0, steps: [[200, 40]], writes: [25 * Math.SQRT1_2], emitted: [25 * Math.SQRT1_2]},
            {tag: "damping exponent 4 at two box heights", start: 0, properties: {dampingExponent: 4}, steps: [[0, 80], [200, 0]], writes: [25 / 16], emitted: [25 / 16]},
            {tag: "mostly vertical is ignored but moves the reference", start: 0, steps: [[10, 20], [10, 0]], writes: [1.25], emitted: [1.25]},
            {tag: "step size floors the write, not the signal", start: 0, properties: {stepSize: 5}, steps: [[376, 0]], writes: [45], emitted: [47]},
            {tag: "clamped at the top", start: 90, steps: [[200, 0], [200, 0]], writes: [100], emitted: [100, 100]},
            {tag: "zero on min: the minimum, then 0, then back above", start: 12, properties: {sendZeroOnMin: true, valueMin: 10, valueMax: 110}, steps: [[-40, 0], [-40, 0], [40, 0]], writes: [10, 0, 15], emitted: [10, 0, 15]},
            {tag: "a start below the range clamps and writes the minimum", start: 0, properties: {valueMin: 10}, steps: [[8, 0]], writes: [10], emitted: [10]},
            {tag: "a start above the range clamps and writes the maximum", start: 150, steps: [[-8, 0]], writes: [100], emitted: [100]},
            {tag: "midi controller: unassigned shows as 0, writing 0 stores 255", start: 255, properties: {midiCCParam: true}, steps: [[40, 0], [-80, 0]], writes: [5, 255], emitted: [5, 0]},
            {tag: "empty range writes the minimum", start: 50, properties: {valueMin: 10, valueMax: 10}, steps: [[40, 0], [40, 0]], writes: [10], emitted: [10, 10]},
            {tag: "empty range with zero on min", start: 50, properties: {valueMin: 10, valueMax: 10, sendZeroOnMin: true}, steps: [[-40, 0]], writes: [0], emitted: [0]},
        ];
    }

    function test_drag(data) {
        const driver = makeDriver(data.start);
        const properties = Object.assign({driver: driver}, data.properties || {});
        const control = makeControl(properties);
        drag(control, 2, 20, data.steps);
        compare(driver.writes.length, data.writes.length, "writes " + JSON.stringify(driver.writes));
        for (let i = 0; i < data.writes.length; ++i)
            fuzzyCompare(driver.writes[i], data.writes[i], 1e-9);
        const emitted = interactionValues();
        compare(emitted.length, data.emitted.length, "emitted " + JSON.stringify(emitted));
        for (let i = 0; i < data.emitted.length; ++i)
            fuzzyCompare(emitted[i], data.emitted[i], 1e-9);
    }

    function test_gesturesThatWriteNothing_data() {
        return [
            {tag: "a tap released before the hold", properties: {}, focus: [false]},
            {tag: "disabled: no press reaches it", properties: {enabled: false}, focus: []},
            {tag: "no driver: a drag writes and emits nothing", properties: {driver: null}, focus: [true, false]},
        ];
    }

    function test_gesturesThatWriteNothing(data) {
        const driver = makeDriver(30);
        const control = makeControl(Object.assign({driver: driver}, data.properties));
        mousePress(control, 2, 20, Qt.LeftButton);
        if (data.focus.length === 0) {
            // Held well past the hold time, then moved.
            mouseMove(control, 100, 20, 150, Qt.LeftButton);
            mouseRelease(control, 100, 20, Qt.LeftButton);
        } else if (data.focus.length === 1) {
            mouseRelease(control, 2, 20, Qt.LeftButton, Qt.NoModifier, 50);
        } else {
            focusSpy.wait(5000);
            mouseMove(control, 100, 20, -1, Qt.LeftButton);
            mouseRelease(control, 100, 20, Qt.LeftButton);
            compare(control.currentFloatValue, 0, "no driver shows an empty bar");
        }
        compare(driver.writes.length, 0);
        compare(driver.value, 30);
        compare(interactionSpy.count, 0);
        compare(focusSpy.signalArguments.map(args => args[0]), data.focus);
    }

    function test_continuousDriverTakesPrecedence() {
        const fader = TestConsole.faderDriver(20, 2);
        fader.floatValue = 0.5;
        const driver = makeDriver(30);
        const control = makeControl({driver: driver, ccDriver: fader, sendZeroOnMin: true, stepSize: 5, midiCCParam: true});
        compare(control.currentFloatValue, 0.5);
        drag(control, 2, 20, [[200, 0], [-1000, 0], [-100, 0]]);
        compare(fader.floatValue, 0, "clamped; no zero-on-min, step or MIDI rule");
        compare(driver.writes.length, 0);
        compare(interactionSpy.count, 0);
        fader.floatValue = 0.5;
        drag(control, 12, 20, [[200, 0]]);
        fuzzyCompare(fader.floatValue, 0.75, 1e-9);
        compare(control.currentFloatValue, fader.floatValue);
    }

    function test_parameterDriverConvertsAndAnnouncesBeforeTheWriteReturns() {
        const driver = TestConsole.paramDriver(17, 3);
        // Qt 6.4 rounds a real written into the 16-bit value to the nearest whole number.
        driver.value = 17.68;
        compare(driver.value, 18);
        driver.value = 17.4;
        compare(driver.value, 17);
        driver.value = -1;
        compare(driver.value, 65535);
        driver.value = 0;

        const control = makeControl({driver: driver});
        const shownAtSignal = [];
        control.valueFromInteraction.connect(() => shownAtSignal.push(control.currentFloatValue));
        drag(control, 2, 20, [[200, 40], [200, -40]]);
        compare(interactionSpy.count, 2);
        compare(shownAtSignal[0], 0.18, "17.68 stored as 18 and shown before the write returned");
        fuzzyCompare(interactionValues()[1], 17.68 + 25, 0.01);
        compare(driver.value, 43);
        compare(control.currentFloatValue, 0.43);
    }

    function test_consoleChangeOnAnotherThreadMovesTheBar() {
        const driver = TestConsole.paramDriver(17, 4);
        const control = makeControl({driver: driver});
        compare(control.currentFloatValue, 0);
        TestConsole.sendFromConsoleOnThread(17, 4, 60);
        tryCompare(control, "currentFloatValue", 0.6);
        TestConsole.sendFromConsoleOnThread(17, 4, 250);
        tryCompare(control, "currentFloatValue", 1, 5000, "shown clamped");
        compare(control.driverValueProperty, 250);
    }

    function test_readsTheDriverOnlyWhenItChanges() {
        const driver = createTemporaryObject(countingDriver, testCase);
        const control = makeControl({driver: driver});
        const readsAtStart = driver.reads;
        for (let i = 1; i <= 10; ++i) {
            control.width = 200 + 10 * i;
            control.height = 40 + i;
        }
        control.heightScalingFactor = 0.5;
        compare(driver.reads, readsAtStart, "resizing reads nothing");
        driver.value = 40;
        compare(driver.reads, readsAtStart + 1);
        compare(control.currentFloatValue, 0.4);
    }

    // Bar pixels of a 200 x 40 box: the track runs from x 1 to 199, rows 27 to 38.
    function test_barShowsThePosition_data() {
        const white = "#ffffff";
        const track = "#2d2d2d";
        return [
            {tag: "default at 0.5", value: 50, properties: {}, pixels: [[50, white], [150, track]]},
            {tag: "default above the range shows full", value: 180, properties: {}, pixels: [[195, white]]},
            {tag: "width at 0.5 grows both ways", value: 50, properties: {rangeDisplayType: RangeControl.Type.PEQWidth}, pixels: [[40, track], [60, white], [140, white], [160, track]]},
            {tag: "gain at 0.25 grows left of the centre", value: 25, properties: {rangeDisplayType: RangeControl.Type.PEQGain}, pixels: [[40, track], [75, white], [101, white], [150, track]]},
            {tag: "gain at 0.5 shows only the centre line", value: 50, properties: {rangeDisplayType: RangeControl.Type.PEQGain}, pixels: [[90, track], [101, white], [110, track]]},
            {tag: "hidden value keeps the track", value: 50, properties: {hideValue: true}, pixels: [[50, track]]},
            {tag: "disabled bar is grey", value: 50, properties: {enabled: false}, pixels: [[50, "#808080"], [150, track]]},
        ];
    }

    function test_barShowsThePosition(data) {
        const control = makeControl(Object.assign({driver: makeDriver(data.value)}, data.properties));
        Frame.drawn(control);
        const image = grabImage(control);
        for (const pixel of data.pixels)
            verify(Qt.colorEqual(image.pixel(pixel[0], 33), pixel[1]), `x ${pixel[0]}: ${image.pixel(pixel[0], 33)}, not ${pixel[1]}`);
        compare(control.children[0].opacity, data.properties.enabled === false ? 0.3 : 1, "only the box fades");
    }

    // The larger text size only where the text fits the box at that size.
    function test_autoTextSize_data() {
        return [
            {tag: "off", enabled: false, text: "1", pixelSize: 10},
            {tag: "fits", enabled: true, text: "1", pixelSize: 24},
            {tag: "too wide", enabled: true, text: "a text far too wide for this box", pixelSize: 10},
        ];
    }

    function test_autoTextSize(data) {
        const control = makeControl({height: 60, text: data.text, fontPixelSize: 10, autoTextSizeEnable: data.enabled});
        control.autoTextSizeMax = 24;
        const valueText = control.children[1];
        compare(valueText.text, data.text);
        compare(valueText.font.pixelSize, data.pixelSize);
    }

    function test_activeDragHighlights() {
        const control = makeControl({driver: makeDriver(50)});
        mousePress(control, 2, 20, Qt.LeftButton);
        focusSpy.wait(5000);
        Frame.drawn(control);
        const image = grabImage(control);
        verify(Qt.colorEqual(image.pixel(50, 33), "#E2B116"), "bar " + image.pixel(50, 33));
        verify(Qt.colorEqual(image.pixel(100, 0), "#E2B116"), "border " + image.pixel(100, 0));
        mouseRelease(control, 2, 20, Qt.LeftButton);
        Frame.drawn(control);
        verify(Qt.colorEqual(grabImage(control).pixel(50, 33), "white"));
    }
}
