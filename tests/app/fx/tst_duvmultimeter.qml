// The VU needle alone: the meter law from a meter value to the scale's level, the level-to-angle table
// with its mirror, and what a missing driver or a zero gain shows.
import QtQuick
import QtTest
import VODaz.FX

FxRackHarness {
    id: testCase
    name: "DuvMultiMeter"

    Component {
        id: areaComponent
        Item {
            x: 0
            y: 0
            width: 310
            height: 446
        }
    }
    Component {
        id: needleComponent
        DUV_MultiMeterVUMeterWidget {
            origin: Qt.point(-46.5, 104.4)
            length: 161
        }
    }
    Component {
        id: meterComponent
        QtObject {
            property int gain: -32767
        }
    }

    function needle(properties) {
        const area = createTemporaryObject(areaComponent, testCase);
        const made = needleComponent.createObject(area, properties || {});
        verify(made);
        return made;
    }
    // The needle's angle below the horizontal for a level, from its tip.
    function angleAt(widget, level) {
        const tip = widget.getEndPointFromGain(level);
        fuzzyCompare(Math.hypot(tip.x - widget.origin.x, tip.y - widget.origin.y), widget.length, 1e-9);
        return Math.atan2(tip.y - widget.origin.y, tip.x - widget.origin.x);
    }

    function test_meterLaw_data() {
        return [{
                "tag": "no signal",
                "gain": -32767,
                "level": -12745.74
            }, {
                "tag": "0 dB on the scale",
                "gain": -7276,
                "level": -0.24
            }, {
                "tag": "about +11 dB",
                "gain": -1600,
                "level": 2837.76
            }, {
                "tag": "capped below +12 dB",
                "gain": 0,
                "level": 3071.999999
            }, {
                "tag": "odd gain not rounded",
                "gain": -7277,
                "level": -0.74
            }];
    }
    function test_meterLaw(data) {
        fuzzyCompare(needle().analogueConversion(data.gain), data.level, 1e-7);
    }

    function test_angle_data() {
        return [{
                "tag": "below the scale",
                "level": -12745.74,
                "left": 0.572966,
                "right": 2.568627
            }, {
                "tag": "-30 dB",
                "level": -7680,
                "left": 0.572966,
                "right": 2.568627
            }, {
                "tag": "half way to -20 dB",
                "level": -6400,
                "left": 0.487738,
                "right": 2.653855
            }, {
                "tag": "-3 dB, a breakpoint",
                "level": -768,
                "left": 0.086833,
                "right": Math.PI - 0.086833
            }, {
                "tag": "0 dB",
                "level": 0,
                "left": -0.073257,
                "right": Math.PI + 0.073257 - 2 * Math.PI
            }, {
                "tag": "just below +12 dB",
                "level": 3071.999999,
                "left": -0.552744,
                "right": Math.PI + 0.552744 - 2 * Math.PI
            }];
    }
    function test_angle(data) {
        fuzzyCompare(angleAt(needle(), data.level), data.left, 1e-6);
        fuzzyCompare(angleAt(needle({
                        "isFlip": true
                    }), data.level), data.right, 1e-6);
    }

    // Without a driver, and with a gain of exactly 0, the value drawn is 0: the top of the scale.
    function test_driverValue() {
        const widget = needle();
        compare(widget.driverValue, 0);
        const meter = meterComponent.createObject(widget);
        widget.driver = meter;
        compare(widget.driverValue, -32767);
        meter.gain = -7276;
        compare(widget.driverValue, -7276);
        meter.gain = 0;
        compare(widget.driverValue, 0);
        widget.driver = null;
        compare(widget.driverValue, 0);
        compare(widget.lineWidth, Math.max(1, 0.01 * 310));
        compare(widget.width, 310);
        compare(widget.height, 446);
    }
}
