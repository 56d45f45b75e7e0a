// A plate along the bottom of its holder: a thin band with a trapezoid tab rising from its middle, filled
// in one colour, with a title centred over it. Default sizes are fractions of the holder, not the plate.
import QtQuick
import QtQuick.Shapes
import QtQuick.Window
import GuiSettingsSingleton

Rectangle {
    id: root

    property string title: ""
    property color textColor: "#FFF"
    property color notchColor: "#000"
    property int pixelSize: GuiSettings.fontSettings.smallPixelSize
    property string family: GuiSettings.fontSettings.normalFamily
    property int notchHeight: parent ? parent.height : 0
    property real notchWidth: parent ? 0.4 * parent.width : 0
    property real topRadius: radius
    property real sideSlopeWidth: parent ? 0.1 * parent.width : 0

    color: "transparent"
    border.width: 0
    radius: 0
    clip: true
    visible: height > 0

    // Drawn while in a window, and made anew each time it comes back to one: a kept tray parked off the
    // window takes its strips' plates out and puts them back, and a shape that returns to a window may
    // get a node at the address of the one it lost there, which Qt then fills as if it were the old one.
    Loader {
        anchors.fill: parent
        active: root.Window.window !== null

        sourceComponent: Shape {
            id: shape

            anchors.fill: parent
            antialiasing: true
            smooth: true
            layer.enabled: true
            layer.smooth: true
            layer.samples: 4

            ShapePath {
                id: outline

                objectName: "outline"

                readonly property real yTop: 0
                readonly property real yBottomOffset: 0.1 * (root.parent ? root.parent.height : 0)
                readonly property real yBottom: root.notchHeight
                readonly property real xStart: 0
                readonly property real xCenter: root.width / 2
                readonly property real xLeftTop: xCenter - root.notchWidth / 2
                readonly property real xRightTop: xCenter + root.notchWidth / 2
                readonly property real xLeftSlopeBottom: xLeftTop - root.sideSlopeWidth
                readonly property real xRightSlopeBottom: xRightTop + root.sideSlopeWidth
                readonly property real xDelta: root.sideSlopeWidth
                readonly property real yDelta: yBottom - yBottomOffset - yTop
                readonly property real slopeLength: Math.sqrt(xDelta * xDelta + yDelta * yDelta)
                readonly property real xSlopeUnit: slopeLength > 0 ? xDelta / slopeLength : 0
                readonly property real ySlopeUnit: slopeLength > 0 ? yDelta / slopeLength : 0
                readonly property real cornerRadius: Math.min(root.topRadius, 0.15 * root.notchWidth, 0.4 * (yBottom - yBottomOffset))
                // The top edge of the band, where the tab stands.
                readonly property real yBand: yBottom - yBottomOffset

                fillColor: root.notchColor
                strokeColor: "transparent"
                strokeWidth: 0
                startX: outline.xStart
                startY: outline.yBand

                PathLine {
                    x: outline.xLeftSlopeBottom
                    y: outline.yBand
                }
                PathLine {
                    x: outline.xLeftTop - outline.xSlopeUnit * outline.cornerRadius
                    y: outline.yTop + outline.ySlopeUnit * outline.cornerRadius
                }
                PathQuad {
                    controlX: outline.xLeftTop
                    controlY: outline.yTop
                    x: outline.xLeftTop + outline.cornerRadius
                    y: outline.yTop
                }
                PathLine {
                    x: outline.xRightTop - outline.cornerRadius
                    y: outline.yTop
                }
                PathQuad {
                    controlX: outline.xRightTop
                    controlY: outline.yTop
                    x: outline.xRightTop + outline.xSlopeUnit * outline.cornerRadius
                    y: outline.yTop + outline.ySlopeUnit * outline.cornerRadius
                }
                PathLine {
                    x: outline.xRightSlopeBottom
                    y: outline.yBand
                }
                PathLine {
                    x: root.width - outline.xStart
                    y: outline.yBand
                }
                PathLine {
                    x: root.width - outline.xStart
                    y: outline.yBottom
                }
                PathLine {
                    x: outline.xStart
                    y: outline.yBottom
                }
            }

            Text {
                id: titleText

                anchors.centerIn: parent
                text: root.title
                color: root.textColor
                font.pixelSize: root.pixelSize
                font.family: root.family
            }
        }
    }
}
