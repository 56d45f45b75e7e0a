// The graphic equaliser's band fader with real pointer events: double and single clicks, a press held
// still then dragged, the finer response sideways, the ends of the travel, the end of a gesture by a
// release or a deactivation, the vertical threshold, a real touch, and its look in each state.
import QtQuick
import QtTest
import KXTest
import "qrc:/"

KXTestCase {
    id: testCase
    name: "GEQFader"
    width: 600
    height: 500
    visible: true
    when: windowShown

    // The window's scope names, as the fader finds them in the application.
    readonly property real widthScalingFactor: 1.0
    readonly property real heightScalingFactor: 1.0
    // The fader: 200 wide and 300 high with a 100 high knob, so 200 pixels of travel; the driver starts
    // in the middle, with the knob at y 100. Pointer positions are the fader's own.
    readonly property real travel: 200
    readonly property real middle: 100

    Component {
        id: faderComponent
        GEQFader {
            id: fader
            property var log: []
            x: 20
            y: 20
            width: 200
            height: 300
            knobWidth: 40
            knobHeight: 100
            faderDriver: QtObject {
                property real floatValue: 0.5
                property var writes: []
                onFloatValueChanged: writes.push(floatValue)
            }
            onPressWithNoDoubleClick: log.push("press")
            onDoubleClicked: log.push("double")
            onSingleClick: log.push("single")
        }
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function makeFader(properties) {
        const fader = createTemporaryObject(faderComponent, testCase, properties || {});
        verify(fader);
        Frame.drawn(fader);
        fader.faderDriver.writes = [];
        return fader;
    }
    function knob(fader) {
        return findChild(fader, "geqFaderKnob");
    }
    // The driver's value where the knob stands, as the fader writes it.
    function valueAt(fader, knobY) {
        return (fader.maxFaderYPosition - knobY) / (fader.maxFaderYPosition - fader.minFaderYPosition);
    }
    // Long enough for a 250 ms timer that must not fire to have fired.
    function settle() {
        wait(400);
    }
    function holdUntilActive(fader, x, y) {
        const start = Date.now();
        mousePress(fader, x, y);
        tryCompare(fader, "faderActiveFlag", true, 3000);
        verify(Date.now() - start >= 200, "held, not activated at once: " + (Date.now() - start) + " ms");
    }

    // Each case: the pause between two presses made without movement, and whether they make a double
    // click. A case whose second press came late on a loaded machine is tried again.
    function test_doubleClick_data() {
        return [{
                "tag": "at once",
                "gap": 0,
                "double": true
            }, {
                "tag": "200 ms apart",
                "gap": 200,
                "double": true
            }, {
                "tag": "300 ms apart: two presses",
                "gap": 300,
                "double": false
            }];
    }
    function test_doubleClick(data) {
        for (let attempt = 0; attempt < 3; ++attempt) {
            const fader = makeFader();
            const knobY = knob(fader).y;
            const first = Date.now();
            mousePress(fader, 100, 150);
            mouseRelease(fader, 100, 150);
            tryVerify(() => Date.now() - first >= data.gap, 2000);
            mousePress(fader, 100, 150);
            const gap = Date.now() - first;
            mouseRelease(fader, 100, 150);
            if (data.gap < 250 && gap >= 240)
                continue;
            compare(fader.log[0], "press");
            compare(fader.log.indexOf("double") >= 0, data.double, fader.log.join(", "));
            compare(fader.log[fader.log.length - 1], data.double ? "double" : "press");
            compare(fader.faderDriver.writes, [], "nothing moves");
            compare(knob(fader).y, knobY);
            verify(!fader.faderActiveFlag);
            return;
        }
        fail("the machine never pressed twice within 240 ms");
    }

    // Each case: the steps of a drag after a press held still at (100, 150), each a pointer position and
    // where the knob then stands. The first step moves one pixel; 200 pixels to the side (one fader width)
    // a step counts half; the knob stops at both ends of its travel and comes back only as far as the
    // pointer returns.
    function test_drag_data() {
        return [{
                "tag": "held then dragged",
                "steps": [[100, 150, middle], [100, 151, middle + 1], [100, 171, middle + 21], [100, 141, middle - 9]]
            }, {
                "tag": "a 10 px step 200 px to the side moves 5 px",
                "steps": [[100, 151, middle + 1], [300, 151, middle + 1], [300, 161, middle + 6], [300, 141, middle - 4]]
            }, {
                "tag": "a 10 px step 100 px to the side moves 10 / sqrt 2 px",
                "steps": [[100, 151, middle + 1], [200, 151, middle + 1], [200, 161, middle + 1 + 10 / Math.SQRT2]]
            }, {
                "tag": "the knob stays within its travel",
                "steps": [[100, 151, middle + 1], [100, 470, 200], [100, 400, 200], [100, 200, 150], [100, -15, 0], [100, 15, 0], [100, 60, 10]]
            }];
    }
    function test_drag(data) {
        const fader = makeFader();
        holdUntilActive(fader, 100, 150);
        compare(fader.faderDriver.writes, [], "activation alone moves nothing");
        for (const step of data.steps) {
            mouseMove(fader, step[0], step[1], -1, Qt.LeftButton);
            fuzzyCompare(knob(fader).y, step[2], 1e-9, "knob at (" + step[0] + ", " + step[1] + ")");
            fuzzyCompare(fader.faderDriver.floatValue, valueAt(fader, step[2]), 1e-9);
            verify(fader.faderDriver.floatValue >= 0 && fader.faderDriver.floatValue <= 1);
        }
        const last = data.steps[data.steps.length - 1];
        mouseRelease(fader, last[0], last[1]);
        verify(!fader.faderActiveFlag);
        settle();
        compare(fader.log, ["press"], "a drag is no click");
    }

    // A value from outside the travel is drawn at its nearer end.
    function test_knobBounds_data() {
        return [{
                "tag": "above 1",
                "value": 1.5,
                "y": 0
            }, {
                "tag": "below 0",
                "value": -0.5,
                "y": 200
            }, {
                "tag": "1",
                "value": 1,
                "y": 0
            }, {
                "tag": "0.25",
                "value": 0.25,
                "y": 150
            }];
    }
    function test_knobBounds(data) {
        const fader = makeFader();
        fader.faderDriver.floatValue = data.value;
        compare(knob(fader).y, data.y);
    }

    // Each case: how an active gesture ends. Afterwards the fader is inactive and the held mouse moving on
    // writes nothing until the next press.
    function test_gestureEnds_data() {
        return [{
                "tag": "release",
                "release": true
            }, {
                "tag": "deactivate()",
                "release": false
            }];
    }
    function test_gestureEnds(data) {
        const fader = makeFader();
        holdUntilActive(fader, 100, 150);
        mouseMove(fader, 100, 151, -1, Qt.LeftButton);
        compare(fader.faderDriver.writes.length, 1);
        if (data.release)
            mouseRelease(fader, 100, 151);
        else
            fader.deactivate();
        verify(!fader.faderActiveFlag);
        verify(!findChild(fader, "geqFaderGlow").visible);
        if (!data.release) {
            for (let step = 1; step <= 5; ++step)
                mouseMove(fader, 100, 151 + 20 * step, -1, Qt.LeftButton);
            mouseRelease(fader, 100, 251);
        }
        compare(fader.faderDriver.writes.length, 1, "nothing written after the end");
    }

    function test_singleClick() {
        const fader = makeFader();
        mousePress(fader, 100, 150);
        mouseRelease(fader, 100, 150);
        const released = Date.now();
        compare(fader.log, ["press"]);
        tryVerify(() => fader.log.length === 2, 3000);
        compare(fader.log, ["press", "single"]);
        verify(Date.now() - released >= 230, "after 250 ms, not " + (Date.now() - released));
        compare(fader.faderDriver.writes, []);
    }

    // Each case: a move from the press at (100, 150) before the hold would activate; the threshold is
    // 10 px down and more than the sideways distance (ratio 1).
    function test_threshold_data() {
        return [{
                "tag": "9 px down",
                "to": [100, 159],
                "active": false
            }, {
                "tag": "15 px down, 20 px sideways",
                "to": [120, 165],
                "active": false
            }, {
                "tag": "15 px down, 15 px sideways",
                "to": [115, 165],
                "active": false
            }, {
                "tag": "10 px up",
                "to": [100, 140],
                "active": true
            }, {
                "tag": "15 px down, 14 px sideways",
                "to": [114, 165],
                "active": true
            }];
    }
    function test_threshold(data) {
        const fader = makeFader();
        // The press-and-hold would activate anyway: out of the way here.
        findChild(fader, "geqFaderTouchMachine").pressAndHoldInterval = 60000;
        mousePress(fader, 100, 150);
        mouseMove(fader, data.to[0], data.to[1], -1, Qt.LeftButton);
        compare(fader.faderActiveFlag, data.active);
        compare(fader.faderDriver.writes, [], "crossing the threshold moves nothing yet");
        compare(knob(fader).y, middle);
        mouseRelease(fader, data.to[0], data.to[1]);
        verify(!fader.faderActiveFlag);
    }

    // A finger, not a mouse: held, then dragged.
    function test_touchDrag() {
        const fader = makeFader();
        const touch = touchEvent(fader);
        touch.press(0, fader, 100, 150).commit();
        tryCompare(fader, "faderActiveFlag", true, 3000);
        touch.move(0, fader, 100, 149).commit();
        tryCompare(knob(fader), "y", middle - 1);
        touch.move(0, fader, 100, 129).commit();
        tryCompare(knob(fader), "y", middle - 21);
        fuzzyCompare(fader.faderDriver.floatValue, valueAt(fader, middle - 21), 1e-9);
        touch.release(0, fader, 100, 129).commit();
        tryCompare(fader, "faderActiveFlag", false);
    }

    // Each case: the fader's state and what it shows: the track red while peakOn, the knob's border and
    // dot grey while the equaliser is out, the highlight and the glow while active, the glow fading with
    // the fine control.
    function test_look_data() {
        return [{
                "tag": "normal",
                "track": "#000000",
                "mark": "#ffffff"
            }, {
                "tag": "peakOn",
                "peakOn": true,
                "track": "#ff0000",
                "mark": "#ffffff"
            }, {
                "tag": "geqIn false",
                "geqIn": false,
                "track": "#000000",
                "mark": "#808080"
            }, {
                "tag": "active",
                "active": true,
                "track": "#000000",
                "mark": "#ffffff",
                "glow": 0.3
            }, {
                "tag": "active, one width to the side",
                "active": true,
                "sideways": 200,
                "track": "#000000",
                "mark": "#ffffff",
                "glow": 0.15
            }];
    }
    function test_look(data) {
        const fader = makeFader({
                "peakOn": !!data.peakOn,
                "geqIn": data.geqIn === undefined ? true : data.geqIn
            });
        if (data.active) {
            holdUntilActive(fader, 100, 150);
            if (data.sideways)
                mouseMove(fader, 100 + data.sideways, 150, -1, Qt.LeftButton);
        }
        compare(String(findChild(fader, "geqFaderTrack").color), data.track);
        compare(findChild(fader, "geqFaderActiveHighlight").visible, !!data.active);
        const glow = findChild(fader, "geqFaderGlow");
        compare(glow.visible, !!data.active);
        if (data.active)
            fuzzyCompare(glow.opacity, data.glow, 1e-6);
        compare(String(knob(fader).border.color), data.mark);
        compare(String(findChild(fader, "geqFaderKnobDot").color), data.mark);
        compare(String(findChild(fader, "geqFaderMidMarker").color), "#ffffff");
        // The 0 dB mark in the middle of the knob's travel.
        const marker = findChild(fader, "geqFaderMidMarker");
        compare(marker.y + marker.height / 2, middle + fader.knobHeight / 2);
        if (data.active)
            mouseRelease(fader, 100 + (data.sideways || 0), 150);
    }
}
