// The arc rotary of the DUV panels: a track and a value arc growing from the start angle, optionally
// mirrored about it, over an optional track picture. A drag anywhere turns it, right and up raising the
// value. The user's children are laid over it.
import QtQuick
import QtQuick.Shapes
import "internal"

Item {
    id: rotaryRoot
    objectName: "rotaryRoot"

    property var driver: null
    property real value: driver ? driver.floatValue : 0
    property real minRotation: -135.0
    property real maxRotation: 135.0
    property real totalRotation: maxRotation - minRotation
    property real potRotation: value * totalRotation + minRotation
    property real arcRadius: width / 2 - 2.5 * mainWindow.widthScalingFactor
    property real arcStrokeWidth: 3 * mainWindow.widthScalingFactor
    property real trackStrokeWidth: arcStrokeWidth + 4 * mainWindow.widthScalingFactor
    property bool mirrorArc: false
    property bool arcSelled: rotaryMouseArea.pressed
    property color arcColour: "#000000"
    property color arcSelectedColour: "#FFFFFF"
    property color trackColour: "#000000"
    property color disabledColor: "#c0c0c0"
    property string rotaryTrackImage: ""
    property string rotaryTrackImageSelected: ""
    // True when no track picture is set: only then are the track arcs drawn.
    property bool usingRotaryImage: rotaryTrackImage === ""

    readonly property color drawnTrackColour: enabled ? trackColour : disabledColor
    readonly property color drawnArcColour: !enabled ? disabledColor : (arcSelled ? arcSelectedColour : arcColour)

    // Decoded at the widget's size, so that a large picture costs no more memory than the widget shows.
    Image {
        id: trackImage
        objectName: "rotaryTrackImage"
        anchors.fill: parent
        visible: !rotaryRoot.usingRotaryImage
        source: rotaryRoot.usingRotaryImage || rotaryRoot.width <= 0 || rotaryRoot.height <= 0 ? "" : (rotaryRoot.arcSelled && rotaryRoot.rotaryTrackImageSelected !== "" ? rotaryRoot.rotaryTrackImageSelected : rotaryRoot.rotaryTrackImage)
        sourceSize: Qt.size(Math.max(1, rotaryRoot.width), Math.max(1, rotaryRoot.height))
        fillMode: Image.Pad
        smooth: true
    }

    component ArcShape: Shape {
        id: arcShape

        property real sweep: 0
        property real lineWidth: 1
        property color colour: "#000000"
        readonly property alias arc: arcPath

        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        layer.smooth: true

        ShapePath {
            strokeColor: arcShape.colour
            strokeWidth: arcShape.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap

            PathAngleArc {
                id: arcPath
                centerX: rotaryRoot.width / 2
                centerY: rotaryRoot.height / 2
                radiusX: rotaryRoot.arcRadius
                radiusY: rotaryRoot.arcRadius
                startAngle: -rotaryRoot.minRotation
                sweepAngle: arcShape.sweep
            }
        }
    }

    ArcShape {
        objectName: "rotaryTrackArc"
        visible: rotaryRoot.usingRotaryImage
        sweep: rotaryRoot.totalRotation
        lineWidth: rotaryRoot.trackStrokeWidth
        colour: rotaryRoot.drawnTrackColour
    }
    ArcShape {
        objectName: "rotaryMirroredTrackArc"
        visible: rotaryRoot.usingRotaryImage && rotaryRoot.mirrorArc
        sweep: -rotaryRoot.totalRotation
        lineWidth: rotaryRoot.trackStrokeWidth
        colour: rotaryRoot.drawnTrackColour
    }
    ArcShape {
        objectName: "rotaryValueArc"
        sweep: rotaryRoot.potRotation - rotaryRoot.minRotation
        lineWidth: rotaryRoot.arcStrokeWidth
        colour: rotaryRoot.drawnArcColour
    }
    ArcShape {
        objectName: "rotaryMirroredValueArc"
        visible: rotaryRoot.mirrorArc
        sweep: -rotaryRoot.value * rotaryRoot.totalRotation
        lineWidth: rotaryRoot.arcStrokeWidth
        colour: rotaryRoot.drawnArcColour
    }

    DuvDragArea {
        id: rotaryMouseArea
        objectName: "rotaryMouseArea"
        anchors.fill: parent
        driver: rotaryRoot.driver
        vertical: true
    }
}
