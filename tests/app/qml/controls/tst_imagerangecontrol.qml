// The image range control: drags level with it, below it, vertical and diagonal, the tap threshold, the
// order of the value signals around the write, the value bar, an empty range and the pressed picture.
import QtQuick
import QtTest
import KXTest
import VODaz.KXApps

KXTestCase {
    id: testCase
    name: "ImageRangeControl"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: valueDriver
        QtObject {
            property real value: 500
            property var writes: []
            onValueChanged: writes.push(value)
        }
    }
    // The pointer area is the whole control: 100 x 40 px over 0..1000.
    Component {
        id: rangeComponent
        ImageRangeControl {
            x: 100
            y: 100
            width: 100
            height: 40
            containerMargins: false
            valueMin: 0
            valueMax: 1000
            imageSource: "qrc:/qt/qml/VODaz/KXApps/images/RangeControl.svg"
            imageSourceActive: "qrc:/qt/qml/VODaz/KXApps/images/RangeControlActive.svg"
        }
    }

    SignalSpy {
        id: clickSpy
        signalName: "buttonClicked"
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function makeControl(properties) {
        const driver = createTemporaryObject(valueDriver, testCase);
        const control = createTemporaryObject(rangeComponent, testCase, Object.assign({
                    "driver": driver
                }, properties || {}));
        verify(control);
        driver.writes = [];
        clickSpy.clear();
        clickSpy.target = control;
        return control;
    }

    function drag(control, points) {
        mousePress(control, points[0][0], points[0][1]);
        for (let i = 1; i < points.length; ++i)
            mouseMove(control, points[i][0], points[i][1], -1, Qt.LeftButton);
        const last = points[points.length - 1];
        mouseRelease(control, last[0], last[1]);
    }

    function test_moves_data() {
        return [{
                "tag": "level: 40 px of 400",
                "points": [[20, 20], [60, 20]],
                "change": 100,
                "click": false
            }, {
                "tag": "1.5 h below the middle line",
                "points": [[20, 20], [20, 80], [60, 80]],
                "change": 100 * Math.pow(2, -0.75),
                "click": false
            }, {
                "tag": "purely vertical",
                "points": [[20, 20], [20, 35]],
                "change": 0,
                "click": false
            }, {
                "tag": "diagonal, dx at half of dy",
                "points": [[20, 20], [30, 40]],
                "change": 0,
                "click": false
            }, {
                "tag": "dragged far right and back",
                "points": [[20, 20], [300, 20], [296, 20]],
                "change": 490,
                "click": false
            }, {
                "tag": "a tap",
                "points": [[20, 20]],
                "change": 0,
                "click": true
            }];
    }
    function test_moves(data) {
        const control = makeControl();
        drag(control, data.points);
        fuzzyCompare(control.driver.value, 500 + data.change, 1e-6);
        compare(clickSpy.count, data.click ? 1 : 0);
    }

    function test_thresholdWobble() {
        const control = makeControl({
                "deltaThreshold": 10
            });
        drag(control, [[50, 20], [58, 22], [42, 18], [50, 20]]);
        compare(clickSpy.count, 1);
        compare(control.driver.writes, []);
        // One pixel beyond the threshold makes it a drag, with its own step.
        drag(control, [[50, 20], [61, 20]]);
        compare(clickSpy.count, 1);
        fuzzyCompare(control.driver.value, 500 + 11 * 1000 / 400, 1e-6);
    }

    // valueWillChange sees the old driver value, valueChanged the new one; both carry the unrounded value.
    function test_signalOrder() {
        const control = makeControl();
        const seen = [];
        control.valueWillChange.connect(v => seen.push(["will", v, control.driver.value]));
        control.valueChanged.connect(v => seen.push(["did", v, control.driver.value]));
        drag(control, [[20, 20], [21, 20]]);
        compare(seen.length, 2);
        compare(seen[0][0], "will");
        fuzzyCompare(seen[0][1], 502.5, 1e-9);
        compare(seen[0][2], 500);
        compare(seen[1][0], "did");
        fuzzyCompare(seen[1][1], 502.5, 1e-9);
        fuzzyCompare(seen[1][2], 502.5, 1e-9);
    }

    function test_emptyRange() {
        const control = makeControl({
                "valueMin": 300,
                "valueMax": 300
            });
        let signalled = 0;
        control.valueChanged.connect(() => ++signalled);
        drag(control, [[20, 20], [60, 20], [90, 20]]);
        compare(control.driver.writes, []);
        compare(signalled, 0);
        compare(findChild(control, "valueBar").width, 0);
    }

    // A value outside the range (a slot not yet filled) shows a full or an empty bar, never a longer one.
    function test_valueOutsideRange() {
        const control = makeControl({
                "valueMin": 5,
                "valueMax": 2700
            });
        const bar = findChild(control, "valueBar");
        const full = bar.parent.width - 2 * Math.round(0.04 * bar.parent.width / 3);
        control.driver.value = 32784;
        fuzzyCompare(bar.width, full, 1e-6);
        control.driver.value = 0;
        compare(bar.width, 0);
    }

    // Without a driver the internal object takes the drag, and the bar follows it.
    function test_internalDriver() {
        const control = createTemporaryObject(rangeComponent, testCase, {
                "valueMax": 1
            });
        const bar = findChild(control, "valueBar");
        compare(bar.width, 0);
        drag(control, [[10, 20], [90, 20]]);
        fuzzyCompare(control.driver.value, 0.2, 1e-9);
        verify(bar.width > 0);
        fuzzyCompare(bar.width, 0.2 * (100 - 2 * Math.round(4 / 3)), 1e-6);
    }

    // Drawn: the pressed picture and a yellow face while pressed.
    function test_picture() {
        const control = makeControl({
                "containerMargins": true,
                "width": 160,
                "height": 100,
                "text": "500 ms",
                "fontPixelSize": 20
            });
        Frame.drawn(control);
        let image = grabImage(control);
        const bar = findChild(control, "valueBar");
        const barPoint = bar.mapToItem(control, bar.width / 2, bar.height * 0.75);
        compare(image.pixel(barPoint.x, barPoint.y), Qt.color("white"));
        mousePress(control, 80, 50);
        Frame.drawn(control);
        image = grabImage(control);
        compare(image.pixel(barPoint.x, barPoint.y), Qt.color("yellow"));
        mouseRelease(control, 80, 50);
    }
}
