// The needle of one analogue VU meter: a transparent canvas over its parent that strokes one line from
// a pivot (which may lie outside it) at the angle its meter's level takes on the printed scale. The
// faces are the panel's picture; the needle is redrawn only when the meter's value changes.
import QtQuick

Canvas {
    id: vuMeterCanvasRoot

    property var driver: null
    property int driverValue: driver && driver.gain ? driver.gain : 0
    property point origin: Qt.point(-15, 240)
    property int length: 114
    property real lineWidth: Math.max(1, 0.01 * Math.min(width, height))
    property bool isFlip: false
    // Rows of [level in 1/256 dB, angle in radians below the horizontal], -30 dB to +12 dB of the scale.
    readonly property var angleMap: [[-7680, 0.572966], [-5120, 0.402510], [-2560, 0.252512], [-768, 0.086833], [0, -0.073257], [768, -0.234190], [1536, -0.390989], [3072, -0.552744]]
    readonly property real analogueAjustment: 14.21 * 256

    // The meter reads a mean-square level: half of it is the root level, lifted onto the VU scale and
    // held just below its top.
    function analogueConversion(gain) {
        return Math.min(gain / 2 + analogueAjustment, 3072 - 0.000001);
    }
    // A level on a breakpoint takes the lower segment; below the scale the needle rests at its bottom.
    function needleAngle(level) {
        let angle = angleMap[0][1];
        if (level > angleMap[0][0]) {
            for (let i = 0; i + 1 < angleMap.length; ++i) {
                const low = angleMap[i];
                const high = angleMap[i + 1];
                if (level >= low[0] && level <= high[0]) {
                    angle = low[1] + (high[1] - low[1]) * (level - low[0]) / (high[0] - low[0]);
                    break;
                }
            }
        }
        return isFlip ? Math.PI - angle : angle;
    }
    function getEndPointFromGain(level) {
        const angle = needleAngle(level);
        return Qt.point(origin.x + length * Math.cos(angle), origin.y + length * Math.sin(angle));
    }

    anchors.fill: parent
    onDriverValueChanged: requestPaint()
    onPaint: {
        const context = getContext("2d");
        context.clearRect(Math.min(origin.x, 0), Math.min(origin.y, 0), Math.max(origin.x, width), Math.max(origin.y, height));
        context.lineWidth = lineWidth;
        context.fillStyle = "black";
        context.beginPath();
        context.moveTo(origin.x, origin.y);
        const tip = getEndPointFromGain(analogueConversion(driverValue));
        context.lineTo(tip.x, tip.y);
        context.stroke();
    }
}
