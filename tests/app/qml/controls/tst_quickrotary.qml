// The quick rotary control: which index a tap or a drag selects by direction, the dead zone, the drag
// threshold, and the inputs that select nothing (no positions, a non-finite start angle).
import QtQuick
import QtTest
import KXTest
import VODaz

KXTestCase {
    id: testCase
    name: "QuickRotaryControl"
    width: 300
    height: 300
    visible: true
    when: windowShown

    Component {
        id: rotaryComponent
        QuickRotaryControl {
            width: 200
            height: 200
            indexCount: 4
        }
    }
    SignalSpy {
        id: selectSpy
        signalName: "selectIndex"
    }

    function init() {
        WarningCheck.failOnWarnings();
        selectSpy.clear();
    }

    function makeRotary(properties) {
        const rotary = createTemporaryObject(rotaryComponent, testCase, properties || {});
        selectSpy.target = rotary;
        return rotary;
    }

    function selected() {
        return selectSpy.signalArguments.map(args => args[0]);
    }

    // Taps select at the release point; the centre's dead zone (radius 20) selects nothing.
    function test_tap_data() {
        const direction = (degreesPastDown, radius) => {
            // Clockwise from straight down: towards the left first.
            const a = (degreesPastDown + 0.01) * Math.PI / 180;
            return [100 - radius * Math.sin(a), 100 + radius * Math.cos(a)];
        };
        return [{
                "tag": "down",
                "count": 4,
                "at": [100, 190],
                "expected": [0]
            }, {
                "tag": "left",
                "count": 4,
                "at": [10, 100],
                "expected": [1]
            }, {
                "tag": "up",
                "count": 4,
                "at": [100, 10],
                "expected": [2]
            }, {
                "tag": "right",
                "count": 4,
                "at": [190, 100],
                "expected": [3]
            }, {
                "tag": "dead zone",
                "count": 4,
                "at": [105, 105],
                "expected": []
            }, {
                "tag": "8 positions, 22.5 degrees past down",
                "count": 8,
                "at": direction(22.5, 80),
                "expected": [1]
            }, {
                "tag": "8 positions, just short of 22.5",
                "count": 8,
                "at": direction(22.4, 80),
                "expected": [0]
            }, {
                "tag": "just short of a full turn wraps to 0",
                "count": 4,
                "at": direction(359, 80),
                "expected": [0]
            }, {
                "tag": "no positions",
                "count": 0,
                "at": [100, 190],
                "expected": []
            }, {
                "tag": "start 0: index 0 on the left",
                "count": 4,
                "start": 0,
                "at": [10, 100],
                "expected": [0]
            }, {
                "tag": "start Infinity",
                "count": 4,
                "start": Infinity,
                "at": [100, 190],
                "expected": []
            }, {
                "tag": "start NaN",
                "count": 4,
                "start": NaN,
                "at": [100, 190],
                "expected": []
            },];
    }
    function test_tap(data) {
        const rotary = makeRotary({
                "indexCount": data.count,
                "startDegrees": data.start === undefined ? 90 : data.start
            });
        mouseClick(rotary, data.at[0], data.at[1]);
        compare(selected(), data.expected);
    }

    // A drag selects only once it leaves the threshold square (30 at factor 1) around the press point,
    // then on every move; moves back inside select nothing; the release inside selects once more.
    function test_dragThreshold() {
        const rotary = makeRotary();
        compare(rotary.threshold, 30);
        mousePress(rotary, 100, 170);
        mouseMove(rotary, 125, 190, -1, Qt.LeftButton);
        mouseMove(rotary, 130, 150, -1, Qt.LeftButton);
        compare(selected(), []);
        mouseMove(rotary, 131, 170, -1, Qt.LeftButton);
        compare(selected(), [0]);
        mouseMove(rotary, 100, 190, -1, Qt.LeftButton);
        compare(selected(), [0]);
        mouseMove(rotary, 10, 120, -1, Qt.LeftButton);
        compare(selected(), [0, 1]);
        mouseRelease(rotary, 10, 120);
        compare(selected(), [0, 1, 1]);
    }

    // Released outside the area: the moves selected, the release adds nothing.
    function test_releaseOutside() {
        const rotary = makeRotary();
        mousePress(rotary, 100, 170);
        mouseMove(rotary, 100, 10, -1, Qt.LeftButton);
        mouseMove(rotary, 100, -40, -1, Qt.LeftButton);
        mouseRelease(rotary, 100, -40);
        compare(selected(), [2, 2]);
    }

    // wrap() takes modulo steps, so huge or non-finite angles come back at once.
    function test_wrap_data() {
        return [{
                "tag": "inside",
                "x": 10,
                "range": 360,
                "expected": 10
            }, {
                "tag": "negative",
                "x": -90,
                "range": 360,
                "expected": 270
            }, {
                "tag": "many turns",
                "x": 1e15 + 90,
                "range": 360,
                "expected": (1e15 + 90) % 360
            }, {
                "tag": "exact range",
                "x": 360,
                "range": 360,
                "expected": 0
            }, {
                "tag": "infinite",
                "x": Infinity,
                "range": 360,
                "expected": NaN
            }, {
                "tag": "empty range",
                "x": 5,
                "range": 0,
                "expected": NaN
            },];
    }
    function test_wrap(data) {
        const rotary = makeRotary();
        const wrapped = rotary.wrap(data.x, data.range);
        if (isNaN(data.expected))
            verify(isNaN(wrapped), wrapped);
        else
            compare(wrapped, data.expected);
    }

    // The overlay: a slice per index in its own hue, drawn only while asked for and with positions.
    function test_debugOverlay() {
        const rotary = makeRotary({
                "drawDebug": true,
                "indexCount": 4
            });
        const overlay = rotary.children[0];
        tryVerify(() => overlay.available);
        // A grab shows the window's white where nothing is drawn.
        const white = pixel => Qt.colorEqual(pixel, "white");
        tryVerify(() => !white(grabImage(rotary).pixel(100, 180)));
        const image = grabImage(rotary);
        verify(!Qt.colorEqual(image.pixel(100, 180), image.pixel(20, 100)));
        verify(!white(image.pixel(100, 100)));
        rotary.indexCount = 0;
        tryVerify(() => white(grabImage(rotary).pixel(100, 180)));
    }
}
