// A read-only two-sided arc meter: a signed byte reading grows an arc from twelve o'clock, clockwise when
// positive and anticlockwise when negative; 100 is a full deflection. It draws the arcs only.
import QtQuick
import QtQuick.Shapes

Item {
    id: rotaryRoot
    objectName: "rotaryRoot"

    property var meter: null
    property int meterLevel: meter ? meter.gain : 0
    property int signedMeterLevel: meterLevel > 127 ? meterLevel - 256 : meterLevel
    property real correctionAmount: signedMeterLevel / 100.0
    property real arcRadius: width / 2 - 0.03 * width
    property real arcStrokeWidth: Math.max(1, 0.035 * width)
    property real arcXRadiusOffset: 0.0
    property real arcYRadiusOffset: 0.0
    property color arcColour: "#FFFFFF"
    property real maxRotation: 135
    property real startPositive: 1.0
    property real startNegative: 1.0
    property real endPositive: maxRotation
    property real endNegative: maxRotation
    property real posT: clamp(correctionAmount, 0.0, 1.0)
    property real negT: clamp(-correctionAmount, 0.0, 1.0)
    property real mappedPositive: startPositive + posT * (endPositive - startPositive)
    property real mappedNegative: startNegative + negT * (endNegative - startNegative)

    readonly property color drawnColour: enabled ? arcColour : "#c0c0c0"

    function clamp(value, min, max) {
        return Math.max(min, Math.min(max, value));
    }

    width: parent ? 0.084 * parent.width : 0
    height: width

    Shape {
        id: arcShape
        objectName: "rotaryMeterShape"

        readonly property alias positiveArc: positiveArc
        readonly property alias negativeArc: negativeArc
        readonly property alias positivePath: positivePath

        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        layer.smooth: true

        ShapePath {
            id: positivePath
            strokeColor: rotaryRoot.drawnColour
            strokeWidth: rotaryRoot.arcStrokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap

            PathAngleArc {
                id: positiveArc
                centerX: rotaryRoot.width / 2
                centerY: rotaryRoot.height / 2
                radiusX: rotaryRoot.arcRadius - rotaryRoot.arcXRadiusOffset
                radiusY: rotaryRoot.arcRadius - rotaryRoot.arcYRadiusOffset
                startAngle: -90
                sweepAngle: rotaryRoot.mappedPositive
            }
        }
        ShapePath {
            strokeColor: rotaryRoot.drawnColour
            strokeWidth: rotaryRoot.arcStrokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap

            PathAngleArc {
                id: negativeArc
                centerX: rotaryRoot.width / 2
                centerY: rotaryRoot.height / 2
                radiusX: rotaryRoot.arcRadius - rotaryRoot.arcXRadiusOffset
                radiusY: rotaryRoot.arcRadius - rotaryRoot.arcYRadiusOffset
                startAngle: -90
                sweepAngle: -rotaryRoot.mappedNegative
            }
        }
    }
}
