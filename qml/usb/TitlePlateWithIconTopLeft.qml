// The title plate at a drive panel's top-left corner: a filled plate with a rounded top-left corner and a
// right edge that slants inwards going down, carrying an icon and the panel's title in black.
import QtQuick
import QtQuick.Shapes
import VODaz
import GuiSettingsSingleton

Item {
    id: root

    property color fillColor: "white"
    property url iconSource
    property string titleText: ""
    // Across per down along the right edge; negative slants it inwards. The page gives its own.
    property real titlePlateSlopeXOverY: -1.112
    readonly property real titlePlateSlopeYOverHypothenuse: 1 / Math.sqrt(titlePlateSlopeXOverY * titlePlateSlopeXOverY + 1)
    readonly property real titlePlateSlopeXOverHypothenuse: titlePlateSlopeXOverY * titlePlateSlopeYOverHypothenuse
    readonly property real fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    readonly property real radius: Math.min(cornerRadius, height / 2)

    Shape {
        id: plate
        objectName: "plate"
        anchors.fill: parent
        antialiasing: true

        ShapePath {
            id: outline

            // Where the slanted edge meets the bottom edge, and the ends of the bend there.
            readonly property real bottomCornerX: root.width + root.titlePlateSlopeXOverY * root.height
            readonly property real bendStartX: bottomCornerX - root.titlePlateSlopeXOverHypothenuse * root.radius
            readonly property real bendStartY: root.height - root.titlePlateSlopeYOverHypothenuse * root.radius

            fillColor: root.fillColor
            strokeColor: "transparent"
            strokeWidth: 0
            startX: 0
            startY: root.radius

            PathArc {
                x: root.radius
                y: 0
                radiusX: root.radius
                radiusY: root.radius
            }
            PathLine {
                x: root.width
                y: 0
            }
            PathLine {
                x: outline.bendStartX
                y: outline.bendStartY
            }
            PathQuad {
                controlX: outline.bottomCornerX
                controlY: root.height
                x: outline.bottomCornerX - root.radius
                y: root.height
            }
            PathLine {
                x: 0
                y: root.height
            }
            PathLine {
                x: 0
                y: root.radius
            }
        }
    }

    VectorImage {
        id: icon
        objectName: "icon"
        x: root.radius + root.fontPixelSize / 2
        anchors.verticalCenter: parent.verticalCenter
        width: 1.29 * height
        height: root.fontPixelSize
        imageWidth: 62
        imageHeight: 48
        source: root.iconSource
    }

    Text {
        objectName: "title"
        anchors.left: icon.right
        anchors.leftMargin: root.fontPixelSize / 2
        anchors.verticalCenter: parent.verticalCenter
        color: "black"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: root.fontPixelSize
        text: root.titleText
    }
}
