// The needle meter: the normal and inverted threshold mappings at, between and beyond the thresholds,
// the first element used and the dB offset, the expanded gain-reduction transfer, the rest positions
// without a driver or while hidden, following its sources, and the needle drawn about its pivot.
import QtQuick
import QtTest
import KXTest
import VODaz.KXApps

KXTestCase {
    id: testCase
    name: "AnalogueMeter"
    width: 300
    height: 300
    visible: true
    when: windowShown

    readonly property Component rootMeter: Qt.createComponent("qrc:/AnalogueMeter.qml")

    Component {
        id: gainDriver
        QtObject {
            property int gain: 0
        }
    }
    Component {
        id: meterComponent
        AnalogueMeter {
            width: 100
            height: 50
        }
    }
    // Five ascending thresholds: positions -30, -15, 0, 15 and 30 degrees.
    Component {
        id: fiveThresholds
        ListModel {
            ListElement {
                threshold: 1000
            }
            ListElement {
                threshold: 2000
            }
            ListElement {
                threshold: 3000
            }
            ListElement {
                threshold: 4000
            }
            ListElement {
                threshold: 5000
            }
        }
    }
    // A gain-reduction scale: descending thresholds.
    Component {
        id: descendingThresholds
        ListModel {
            ListElement {
                threshold: 0x8000
            }
            ListElement {
                threshold: 0x7000
            }
            ListElement {
                threshold: 0x6000
            }
        }
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function makeMeter(offsetBinary, properties) {
        const driver = createTemporaryObject(gainDriver, testCase, {gain: offsetBinary - 0x8000});
        const meter = createTemporaryObject(meterComponent, testCase, Object.assign({driver: driver}, properties || {}));
        verify(meter);
        return meter;
    }

    function test_normalMapping_data() {
        return [
            {tag: "far above the last", g: 0xF000, angle: 30},
            {tag: "at the last", g: 0x5200, angle: 30},
            {tag: "between the last two", g: 0x4C00, angle: 30},
            {tag: "just above the middle", g: 0x4501, angle: 30},
            {tag: "at the middle", g: 0x4500, angle: 0},
            {tag: "just below the middle", g: 0x44FF, angle: -30},
            {tag: "at the first", g: 0x3800, angle: -30},
            {tag: "minus infinity", g: 0, angle: -30},
            {tag: "dB offset 18 lifts onto the middle", g: 0x4500 - 4608, dBOffset: 18, angle: 0},
            {tag: "dB offset 18 lifts past the middle", g: 0x4501 - 4608, dBOffset: 18, angle: 30},
            {tag: "five: at the second", g: 2000, model: fiveThresholds, angle: -15},
            {tag: "five: between first and second", g: 1500, model: fiveThresholds, angle: -30},
            {tag: "five: between second and third", g: 2500, model: fiveThresholds, angle: 0},
            {tag: "five: at the fourth", g: 4000, model: fiveThresholds, angle: 15},
            {tag: "five: between fourth and last", g: 4500, model: fiveThresholds, angle: 15},
            {tag: "five: below the first", g: 500, model: fiveThresholds, angle: -30},
            {tag: "start at the second: below it", g: 500, model: fiveThresholds, start: 1, angle: -15},
            {tag: "start at the last", g: 500, model: fiveThresholds, start: 4, angle: 30},
            // A start beyond the table would never narrow the search: it is kept inside.
            {tag: "start beyond the table", g: 500, model: fiveThresholds, start: 7, angle: 30},
            {tag: "start below the table", g: 500, model: fiveThresholds, start: -3, angle: -30},
            {tag: "other range", g: 0x4500, startAngle: -45, rotationRange: 90, angle: 0}
        ];
    }
    function test_normalMapping(data) {
        const properties = {};
        if (data.model)
            properties.thresholdModel = createTemporaryObject(data.model, testCase);
        for (const key of ["dBOffset", "startAngle", "rotationRange"]) {
            if (data[key] !== undefined)
                properties[key] = data[key];
        }
        if (data.start !== undefined)
            properties.thresholdModelStart = data.start;
        const meter = makeMeter(data.g, properties);
        fuzzyCompare(meter.angle, data.angle, 1e-9);
    }

    function test_invertedMapping_data() {
        return [
            {tag: "no reduction", g: 0x8000, clipToEnd: false, angle: 30},
            {tag: "above the first", g: 0x9000, clipToEnd: false, angle: 30},
            {tag: "between first and second", g: 0x7800, clipToEnd: false, angle: 30},
            {tag: "at the third", g: 0x6000, clipToEnd: false, angle: 0},
            {tag: "below every threshold", g: 0x5000, clipToEnd: false, angle: 30},
            {tag: "below every threshold, clipped", g: 0x5000, clipToEnd: true, angle: -30},
            {tag: "clipToEnd leaves a reached threshold alone", g: 0x6000, clipToEnd: true, angle: 0},
            // Neither the offset nor the first element apply to the inverted mapping.
            {tag: "dB offset ignored", g: 0x5000, clipToEnd: true, dBOffset: 18, angle: -30},
            {tag: "first element ignored", g: 0x6000, clipToEnd: false, start: 2, angle: 0}
        ];
    }
    function test_invertedMapping(data) {
        const meter = makeMeter(data.g, {
            invert: true,
            clipToEnd: data.clipToEnd,
            dBOffset: data.dBOffset || 0,
            thresholdModelStart: data.start || 0,
            thresholdModel: createTemporaryObject(descendingThresholds, testCase)
        });
        fuzzyCompare(meter.angle, data.angle, 1e-9);
    }

    // Each row of the expansion at and just inside its bound: reading (1/256 dB) -> gain used.
    function test_plusDeltaTimesFactor_data() {
        return [
            {tag: "far below -2.5 dB", gain: -1000, value: (-1000 - 768) * 5 + 6144},
            {tag: "at -2.5 dB", gain: -640, value: (-640 - 640) * 5 + 6144},
            {tag: "between -2.5 and -2 dB", gain: -600, value: (-600 - 640) * 5 + 6144},
            {tag: "at -2 dB", gain: -512, value: (-512 - 512) * 5 + 6144},
            {tag: "at -1.5 dB", gain: -384, value: (-384 - 384) * 5 + 6144},
            {tag: "-1 dB", gain: -256, value: 2944},
            {tag: "at -0.75 dB", gain: -192, value: (-192 - 256) * 5 + 6144},
            {tag: "at -0.5 dB", gain: -128, value: (-128 - 25.6) * 5 + 6144},
            {tag: "between -0.5 and -0.25 dB", gain: -100, value: 5516},
            {tag: "at -0.25 dB", gain: -64, value: -64 * 5 + 6144},
            {tag: "0 dB", gain: 0, value: 6144},
            {tag: "above 0 dB", gain: 256, value: 256 * 5 + 6144}
        ];
    }
    function test_plusDeltaTimesFactor(data) {
        const meter = makeMeter(data.gain + 0x8000, {plusDeltaTimesFactor: true});
        compare(meter.gainValue, data.value);
        meter.plusDeltaTimesFactor = false;
        compare(meter.gainValue, data.gain);
    }

    // No driver reads 0 dB (0x8000: the last position); hidden, the needle stands upright at once.
    function test_restPositions() {
        const defaulted = createTemporaryObject(meterComponent, testCase);
        compare(defaulted.gainValue, 0);
        compare(defaulted.angle, 30);
        const meter = makeMeter(0x3800);
        compare(meter.angle, -30);
        meter.driver = null;
        compare(meter.gainValue, 0);
        compare(meter.angle, 30);
        meter.driver = createTemporaryObject(gainDriver, testCase, {gain: 0x3800 - 0x8000});
        meter.visible = false;
        compare(meter.angle, 0);
        meter.driver.gain = 0x4500 - 0x8000;
        compare(meter.angle, 0);
        meter.visible = true;
        compare(meter.angle, 0);
        meter.driver.gain = 0;
        compare(meter.angle, 30);
    }

    // The angle follows the gain, the mapping settings and edits of the threshold table.
    function test_follows() {
        const meter = makeMeter(0x4500);
        compare(meter.angle, 0);
        meter.driver.gain = 0x3800 - 0x8000;
        compare(meter.angle, -30);
        meter.thresholdModel.setProperty(0, "threshold", 0x3000);
        meter.thresholdModel.setProperty(1, "threshold", 0x3800);
        compare(meter.angle, 0);
        meter.thresholdModel.append({threshold: 0x6000});
        meter.thresholdModel.append({threshold: 0x7000});
        compare(meter.angle, -15);
        meter.startAngle = -20;
        meter.rotationRange = 40;
        compare(meter.angle, -10);
        meter.invert = true;
        compare(meter.angle, 20);
    }

    // The resource-root copy is the same meter.
    function test_rootCopy() {
        compare(rootMeter.status, Component.Ready, rootMeter.errorString());
        const meter = createTemporaryObject(rootMeter, testCase, {width: 100, height: 50});
        compare(meter.angle, 30);
        compare(meter.needleColor, Qt.color("#555555"));
        compare(meter.needleWidth, 2);
        compare(meter.needleHeight, 50);
    }

    // A 100 x 50 meter turns its needle about (50, 100); the needle is clipped to the meter.
    function test_picture_data() {
        return [
            {tag: "upright", g: 0x4500, angle: 0},
            {tag: "full scale", g: 0x5200, angle: 30},
            {tag: "bottom of scale", g: 0x3800, angle: -30}
        ];
    }
    function test_picture(data) {
        const meter = makeMeter(data.g, {needleColor: "red", needleWidth: 6, x: 20, y: 20});
        compare(meter.needleHeight, 50);
        Frame.drawn(meter);
        const image = grabImage(meter);
        const radians = data.angle * Math.PI / 180;
        for (const distance of [60, 75, 90]) {
            const x = Math.round(50 + distance * Math.sin(radians));
            const y = Math.round(100 - distance * Math.cos(radians));
            compare(image.pixel(x, y), Qt.color("red"), "needle at " + distance + " px from the pivot");
        }
        // The mirror image about the pivot's vertical stays empty.
        const mirror = radians || 0.5;
        compare(image.pixel(Math.round(50 - 80 * Math.sin(mirror)), Math.round(100 - 80 * Math.cos(mirror))), image.pixel(1, 1));
    }
}
