// The fader interaction area over a drawn fader: the signal sequences of taps, double taps, holds, drags
// and swipes, the first-pixel step, sideways fine-tuning, travel past the ends, a fader with no travel,
// a horizontal fader and a real touch.
import QtQuick
import QtTest
import KXTest
import VODaz.KXApps

KXTestCase {
    id: testCase
    name: "FaderInteractionArea"
    width: 600
    height: 500
    visible: true
    when: windowShown

    // Fine-tuning halves the sensitivity every 100 px sideways (an eighth of this width).
    readonly property Item mainWindow: Item {
        width: 800
        height: 600
    }

    // A vertical fader 300 px high with a 100 px knob: 200 px of travel.
    Component {
        id: faderComponent
        Item {
            id: holder
            x: 200
            y: 50
            width: horizontal ? 300 : 60
            height: horizontal ? 60 : 300
            property bool horizontal: false
            property real knobSize: 100
            property alias area: area
            property QtObject driver: QtObject {
                property real floatValue: 0.5
                property var writes: []
                onFloatValueChanged: writes.push(floatValue)
            }
            property var log: []

            Image {
                source: "qrc:/qt/qml/VODaz/KXApps/images/FaderTrack.svg"
                anchors.centerIn: parent
                width: holder.horizontal ? parent.width : 20
                height: holder.horizontal ? 20 : parent.height
                rotation: 0
            }
            Image {
                id: knob
                source: "qrc:/qt/qml/VODaz/KXApps/images/FaderKnob.svg"
                width: holder.horizontal ? holder.knobSize : 60
                height: holder.horizontal ? 60 : holder.knobSize
                x: holder.horizontal ? area.maxFaderPosition * holder.driver.floatValue : 0
                y: holder.horizontal ? 0 : area.maxFaderPosition * (1 - holder.driver.floatValue)
            }
            FaderInteractionArea {
                id: area
                faderKnob: knob
                faderDriverInternal: holder.driver
                horizontalFader: holder.horizontal
                onPressWithNoDoubleClick: holder.log.push("press")
                onDoubleClicked: holder.log.push("double")
                onSingleClick: holder.log.push("single")
                onDeactivate: holder.log.push("deactivate")
            }
        }
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function makeFader(properties) {
        const fader = createTemporaryObject(faderComponent, testCase, properties || {});
        verify(fader);
        // The state machine starts from the event loop.
        Frame.drawn(fader);
        fader.driver.writes = [];
        return fader;
    }

    // Waits for a condition that must not come: long enough for a 250 ms timer to have fired.
    function settle() {
        wait(400);
    }

    function tap(fader, x, y) {
        mousePress(fader.area, x, y);
        mouseRelease(fader.area, x, y);
    }

    function holdUntilActive(fader, x, y) {
        mousePress(fader.area, x, y);
        tryCompare(fader.area, "faderActiveFlag", true);
    }

    function test_tap() {
        const fader = makeFader();
        tap(fader, 30, 150);
        compare(fader.log, ["press"]);
        tryVerify(() => fader.log.length === 2, 3000);
        compare(fader.log, ["press", "single"]);
        compare(fader.driver.writes, []);
    }

    function test_doubleTap() {
        const fader = makeFader();
        tap(fader, 30, 150);
        tap(fader, 30, 150);
        compare(fader.log, ["press", "double"]);
        settle();
        compare(fader.log, ["press", "double"]);
        verify(!fader.area.faderActiveFlag);
    }

    // A tap released 200 ms after its press, a second press 300 ms after the first: the second press stops
    // the first tap's click and is a first press of its own.
    function test_tapThenLatePress() {
        const fader = makeFader();
        fader.area.pressAndHoldInterval = 5000;
        const start = Date.now();
        mousePress(fader.area, 30, 150);
        wait(200);
        mouseRelease(fader.area, 30, 150);
        tryVerify(() => Date.now() - start >= 300, 1000);
        tap(fader, 30, 150);
        compare(fader.log, ["press", "press"]);
        tryVerify(() => fader.log.length === 3, 3000);
        compare(fader.log, ["press", "press", "single"]);
    }

    // Holding still activates the fader: the container takes no more swipes; a release then is no tap. The
    // first step after the baseline moves one pixel, the next the whole way.
    function test_holdAndFirstStep() {
        const fader = makeFader();
        verify(fader.area.interactive);
        holdUntilActive(fader, 30, 150);
        verify(!fader.area.interactive);
        compare(fader.driver.writes, []);
        mouseMove(fader.area, 30, 180, -1, Qt.LeftButton);
        fuzzyCompare(fader.driver.floatValue, 0.5 - 1 / 200, 1e-9);
        mouseMove(fader.area, 30, 210, -1, Qt.LeftButton);
        fuzzyCompare(fader.driver.floatValue, 0.5 - 31 / 200, 1e-9);
        mouseRelease(fader.area, 30, 210);
        verify(!fader.area.faderActiveFlag);
        verify(fader.area.interactive);
        settle();
        compare(fader.log, ["press"]);
    }

    // A drag activates at the threshold without moving the knob; 31 px past the bottom end the knob stays at
    // 0 until the finger has come back those pixels.
    function test_dragPastTheEnd() {
        const fader = makeFader();
        fader.driver.floatValue = 0.1; // knob at 180
        fader.driver.writes = [];
        mousePress(fader.area, 30, 150);
        mouseMove(fader.area, 30, 160, -1, Qt.LeftButton);
        verify(fader.area.faderActiveFlag);
        compare(fader.driver.writes, []);
        const expected = [[161, 0.095], [211, 0], [191, 0], [181, 0], [171, 0.045]];
        for (const step of expected) {
            mouseMove(fader.area, 30, step[0], -1, Qt.LeftButton);
            fuzzyCompare(fader.driver.floatValue, step[1], 1e-9);
        }
        mouseRelease(fader.area, 30, 171);
        compare(fader.driver.floatValue, 0.045);
    }

    // A hundred pixels (an eighth of the window) to the side, two pixels along move the knob one.
    function test_sidewaysFineTune() {
        const fader = makeFader();
        holdUntilActive(fader, 30, 150);
        mouseMove(fader.area, 130, 150, -1, Qt.LeftButton);
        compare(fader.driver.writes, []);
        fuzzyCompare(fader.area.scalingFactor, 0.5, 1e-9);
        mouseMove(fader.area, 130, 151, -1, Qt.LeftButton); // the first step: one pixel, halved
        fuzzyCompare(fader.driver.floatValue, 0.5 - 0.5 / 200, 1e-9);
        mouseMove(fader.area, 130, 153, -1, Qt.LeftButton);
        fuzzyCompare(fader.driver.floatValue, 0.5 - 1.5 / 200, 1e-9);
        mouseRelease(fader.area, 130, 153);
    }

    // A sideways swipe before activation goes to the container: the touch is cancelled, nothing written
    // and no click follows.
    function test_swipeCancels() {
        const fader = makeFader();
        fader.area.pressAndHoldInterval = 5000;
        mousePress(fader.area, 30, 150);
        for (let x = 35; x <= 90; x += 5)
            mouseMove(fader.area, x, 150, -1, Qt.LeftButton);
        tryVerify(() => fader.log.indexOf("deactivate") >= 0, 2000);
        mouseRelease(fader.area, 90, 150);
        settle();
        compare(fader.log, ["press", "deactivate"]);
        compare(fader.driver.writes, []);
        verify(!fader.area.faderActiveFlag);
    }

    // A knob as large as the area leaves no travel: a drag writes nothing (not a jump to one end).
    function test_noTravelNoWrite() {
        const fader = makeFader({knobSize: 300});
        compare(fader.area.maxFaderPosition, 0);
        holdUntilActive(fader, 30, 150);
        mouseMove(fader.area, 30, 170, -1, Qt.LeftButton);
        mouseMove(fader.area, 30, 200, -1, Qt.LeftButton);
        mouseRelease(fader.area, 30, 200);
        compare(fader.driver.writes, []);
        compare(fader.driver.floatValue, 0.5);
    }

    function test_horizontalEnds() {
        const fader = makeFader({horizontal: true});
        holdUntilActive(fader, 150, 30);
        mouseMove(fader.area, 151, 30, -1, Qt.LeftButton);
        fuzzyCompare(fader.driver.floatValue, 0.5 + 1 / 200, 1e-9);
        mouseMove(fader.area, 400, 30, -1, Qt.LeftButton);
        compare(fader.driver.floatValue, 1);
        mouseMove(fader.area, -200, 30, -1, Qt.LeftButton);
        compare(fader.driver.floatValue, 0);
        mouseRelease(fader.area, -200, 30);
    }

    // Touch moves reach the area at the next frame.
    function test_touchDrag() {
        const fader = makeFader();
        const touch = touchEvent(fader.area);
        touch.press(0, fader.area, 30, 150).commit();
        touch.move(0, fader.area, 30, 140).commit();
        tryCompare(fader.area, "faderActiveFlag", true);
        compare(fader.driver.writes, []);
        touch.move(0, fader.area, 30, 139).commit();
        tryCompare(fader.driver, "floatValue", 0.505);
        touch.move(0, fader.area, 30, 119).commit();
        tryVerify(() => Math.abs(fader.driver.floatValue - 0.605) < 1e-9);
        touch.release(0, fader.area, 30, 119).commit();
        tryCompare(fader.area, "faderActiveFlag", false);
        compare(fader.log, ["press"]);
    }
}
