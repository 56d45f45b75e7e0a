// A framed box with its title in a bump centred on the top edge: a trapezoid standing on the frame or
// hanging inside it, its corners bent so that the bump flows out of the border line.
import QtQuick
import QtQuick.Shapes
import GuiSettingsSingleton

Item {
    id: root

    enum UpOrDown {
        Up,
        Down
    }

    property real fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    property string titleText: ""
    property real radius: 0
    property real borderWidth: 0
    property color borderColor: theme.colors.titled_panel_bordercolor
    property int bumpDirection: SymmetricFrame.UpOrDown.Up
    property real bumpWidth: -1
    property real bumpHeight: 2 * fontPixelSize
    readonly property real textMargins: fontPixelSize
    readonly property real curvature: Math.min(bumpHeight, radius)
    readonly property real renderedBorderWidth: Math.min(borderWidth, 0.2 * height)
    // The sides slant 1.083 across for every unit up.
    readonly property real slope: 1.083
    readonly property real incline: bumpHeight * slope
    readonly property real renderedBumpWidth: bumpWidth === -1 ? title.implicitWidth + 2 * (textMargins + incline + curvature) : bumpWidth
    readonly property bool showBump: bumpHeight > 0
    readonly property bool showTitle: bumpHeight > 1.2 * fontPixelSize
    readonly property alias frame: frame

    Rectangle {
        id: frame
        objectName: "frame"
        y: root.bumpDirection === SymmetricFrame.UpOrDown.Up ? Math.max(0, root.bumpHeight) : 0
        width: root.width
        height: Math.max(0, root.height - y)
        color: theme.colors.titled_panel_color
        radius: root.radius
        border.width: root.renderedBorderWidth
        border.color: root.borderColor
    }

    // Drawn standing on its base (the frame's top edge at y = bumpHeight) and mirrored for a bump that
    // hangs from the top edge: in both directions it takes the strip from 0 to bumpHeight.
    Shape {
        id: bump
        objectName: "bump"

        // Along a side, from its foot towards the lid, per unit of length.
        readonly property real unitX: root.slope / Math.sqrt(root.slope * root.slope + 1)
        readonly property real unitY: 1 / Math.sqrt(root.slope * root.slope + 1)
        readonly property real c: root.curvature
        readonly property real h: root.bumpHeight
        readonly property real leftEdge: (root.width - root.renderedBumpWidth) / 2
        readonly property real rightEdge: leftEdge + root.renderedBumpWidth
        readonly property real footLeft: leftEdge + c
        readonly property real topLeft: footLeft + root.incline
        readonly property real footRight: rightEdge - c
        readonly property real topRight: footRight - root.incline

        width: root.width
        height: Math.max(0, h)
        visible: root.showBump
        transform: Scale {
            origin.y: bump.h / 2
            yScale: root.bumpDirection === SymmetricFrame.UpOrDown.Up ? 1 : -1
        }

        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillColor: root.borderColor
            startX: bump.leftEdge
            startY: bump.h

            PathQuad {
                controlX: bump.footLeft
                controlY: bump.h
                x: bump.footLeft + bump.c * bump.unitX
                y: bump.h - bump.c * bump.unitY
            }
            PathLine {
                x: bump.topLeft - bump.c * bump.unitX
                y: bump.c * bump.unitY
            }
            PathQuad {
                controlX: bump.topLeft
                controlY: 0
                x: bump.topLeft + bump.c
                y: 0
            }
            PathLine {
                x: bump.topRight - bump.c
                y: 0
            }
            PathQuad {
                controlX: bump.topRight
                controlY: 0
                x: bump.topRight + bump.c * bump.unitX
                y: bump.c * bump.unitY
            }
            PathLine {
                x: bump.footRight - bump.c * bump.unitX
                y: bump.h - bump.c * bump.unitY
            }
            PathQuad {
                controlX: bump.footRight
                controlY: bump.h
                x: bump.rightEdge
                y: bump.h
            }
            PathLine {
                x: bump.leftEdge
                y: bump.h
            }
        }
    }

    Text {
        id: title
        objectName: "title"
        anchors.horizontalCenter: parent.horizontalCenter
        height: Math.max(0, root.bumpHeight)
        verticalAlignment: Text.AlignVCenter
        visible: root.showTitle
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: root.fontPixelSize
        text: root.titleText
    }
}
