// The needle of a moving-coil meter, to lay over a scale picture: a metering driver's gain is placed on
// the picture's non-linear scale through a table of offset-binary thresholds. One source serves the
// module and the resource root.
import QtQuick
import "qrc:/Gains.js" as Gains

Item {
    id: root

    property var driver: defaultDriver
    property real startAngle: -30
    property real rotationRange: 60
    property real originYMultiple: 2.0
    property real needleHOffset: 0
    property ListModel thresholdModel: defaultThresholds
    property int thresholdModelStart: 0
    property bool invert: false
    property bool clipToEnd: false
    property real dBOffset: 0
    property bool plusDeltaTimesFactor: false
    property int gainValue: !driver ? 0 : plusDeltaTimesFactor ? getPlusDeltaTimesFactorValue(driver.gain) : driver.gain
    // Hidden, the needle rests upright and no mapping runs.
    property real angle: !visible ? 0 : invert ? invertedAngleFromGain(gainValue) : angleFromGain(gainValue)
    property alias needleColor: needle.color
    property alias needleWidth: needle.width
    property alias needleHeight: needle.height
    property real needleImageAngle: 0
    property real dBGainMax: 20
    property real dBGainMin: -40

    // A scale of one threshold has a single position, its first; no division by zero.
    function scalePosition(index, count) {
        return count > 1 ? index / (count - 1) : 0;
    }

    // The linter cannot read the gain script from the resources and takes its name for an unqualified one.
    // qmllint disable unqualified
    // A binary search over ascending thresholds. The first element used is kept inside the table: one
    // beyond its end would never narrow the search and would hang the screen.
    function angleFromGain(gain) {
        const model = root.thresholdModel;
        const n = model ? model.count : 0;
        if (n === 0)
            return root.startAngle;
        const g = gain + Gains.ZERO_DB_OFFSET_B + root.dBOffset * 256;
        let start = Math.max(0, Math.min(root.thresholdModelStart, n - 1));
        let end = n - 1;
        let middle = end;
        if (g < model.get(end).threshold) {
            while (start !== middle) {
                middle = Math.floor((start + end) / 2);
                const t = model.get(middle).threshold;
                if (g === t)
                    break;
                if (start !== middle) {
                    if (g < t)
                        end = middle;
                    else
                        start = middle + 1;
                }
            }
        }
        return root.startAngle + scalePosition(middle, n) * root.rotationRange;
    }

    // Descending thresholds of a gain-reduction scale: no reduction rests at the end of the range.
    function invertedAngleFromGain(gain) {
        const model = root.thresholdModel;
        const n = model ? model.count : 0;
        const g = gain + Gains.ZERO_DB_OFFSET_B;
        for (let i = 0; i < n; ++i) {
            if (g >= model.get(i).threshold) {
                const idx = i === 0 ? 0 : i - 1;
                return (1 - scalePosition(idx, n)) * root.rotationRange + root.startAngle;
            }
        }
        return root.clipToEnd ? root.startAngle : root.startAngle + root.rotationRange;
    }

    // Spreads small gain reductions over the scale: the smaller the reading, the larger the extra step.
    // Rows of (offset-binary reading below, correction); the first that matches applies.
    function getPlusDeltaTimesFactorValue(gain) {
        const rows = [[Gains.MINUS_2_POINT_5_DB_OFFSET_B, Gains.MINUS_3_DB], [Gains.MINUS_2_DB_OFFSET_B, Gains.MINUS_2_POINT_5_DB], [Gains.MINUS_1_POINT_5_DB_OFFSET_B, Gains.MINUS_2_DB], [Gains.MINUS_0_POINT_75_DB_OFFSET_B, Gains.MINUS_1_POINT_5_DB], [Gains.MINUS_ZERO_POINT_FIVE_DB_OFFSET_B, Gains.MINUS_1_DB], [Gains.MINUS_0_POINT_25_DB_OFFSET_B, Gains.MINUS_POINT_1_DB]];
        const og = gain + Gains.ZERO_DB_OFFSET_B;
        const row = rows.find(r => og < r[0]);
        return (row ? gain + row[1] : gain) * 5 + Gains.PLUS_24_DB;
    }

    // qmllint enable unqualified
    clip: true

    QtObject {
        id: defaultDriver

        property int gain: 0
    }

    ListModel {
        id: defaultThresholds

        ListElement {
            threshold: 0x3800
        }
        ListElement {
            threshold: 0x4500
        }
        ListElement {
            threshold: 0x5200
        }
    }

    Rectangle {
        id: needle

        objectName: "needle"
        x: (root.width - width) / 2 + root.needleHOffset
        y: 0
        width: 2
        height: root.height
        color: "#555555"
        transform: Rotation {
            origin.x: needle.width / 2
            origin.y: needle.height * root.originYMultiple
            angle: root.angle
        }
    }

    Component.onCompleted: needle.antialiasing = true
}
