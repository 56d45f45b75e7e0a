// The pan strip at the foot of a harmoniser voice: a flat V over a baseline, with a wedge from the centre
// to the position under the arm of the V, or the centre picture near the centre. A horizontal drag moves
// the position relative to where it was pressed.
import QtQuick
import QtQuick.Shapes
import "internal"

Item {
    id: panRoot
    objectName: "panRoot"

    property var driver: null
    property real value: driver ? driver.floatValue : 0.5
    property bool panSelected: panMouseArea.pressed
    property bool panCentered: value <= 0.52 && value >= 0.48
    property color lineColour: "#000000"
    property color fillColour: "#FFFFFF"
    property color selectedColor: "#FFFFFF"
    property string fxSourcePrefix: "qrc:/VODaz/FX/"

    width: parent ? parent.width * 0.7 : 0
    height: width * 0.2

    Shape {
        id: panShape
        objectName: "panShape"

        readonly property alias wedge: wedgePath
        readonly property alias lines: linePath
        readonly property real y0: (panRoot.value < 0.5 ? panRoot.value : 1 - panRoot.value) * panRoot.height

        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        layer.smooth: true

        ShapePath {
            id: wedgePath
            strokeWidth: -1
            strokeColor: "transparent"
            fillColor: panRoot.panCentered ? "transparent" : (panRoot.panSelected ? panRoot.selectedColor : panRoot.fillColour)
            startX: panRoot.value * panRoot.width
            startY: panShape.y0

            PathLine {
                x: panRoot.width / 2
                y: panRoot.height / 2
            }
            PathLine {
                x: panRoot.width / 2
                y: panRoot.height - 1
            }
            PathLine {
                x: panRoot.value * panRoot.width
                y: panRoot.height - 1
            }
            PathLine {
                x: panRoot.value * panRoot.width
                y: panShape.y0
            }
        }
        ShapePath {
            id: linePath
            strokeWidth: 1
            strokeColor: panRoot.panSelected ? panRoot.selectedColor : panRoot.lineColour
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            joinStyle: ShapePath.MiterJoin
            startX: 0
            startY: 0

            PathLine {
                x: panRoot.width / 2
                y: panRoot.height / 2
            }
            PathLine {
                x: panRoot.width
                y: 0
            }
            PathMove {
                x: panRoot.width
                y: panRoot.height - 1
            }
            PathLine {
                x: 0
                y: panRoot.height - 1
            }
        }
    }

    Image {
        objectName: "panCentreImage"
        visible: panRoot.panCentered
        anchors.horizontalCenter: parent.horizontalCenter
        height: parent.height
        width: implicitHeight > 0 ? height * implicitWidth / implicitHeight : 0
        source: panRoot.fxSourcePrefix + (panRoot.panSelected ? "DUV_Centre_Pan_Selected" : "DUV_Centre_Pan")
        fillMode: Image.PreserveAspectFit
        smooth: true
    }

    DuvDragArea {
        id: panMouseArea
        objectName: "panMouseArea"
        anchors.fill: parent
        driver: panRoot.driver
    }
}
