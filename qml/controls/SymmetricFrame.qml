// A framed panel with a title bump centred on its top edge: a trapezoid with rounded bends that stands
// on the frame (bump up) or hangs from its top edge into it (bump down), the title white in its middle.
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
    // The sides slant 1.083 across for every unit of height.
    readonly property real slant: 1.083
    readonly property real incline: bumpHeight * slant
    readonly property real renderedBumpWidth: bumpWidth >= 0 ? bumpWidth : title.implicitWidth + 2 * (textMargins + incline + curvature)
    readonly property bool isUp: bumpDirection === SymmetricFrame.UpOrDown.Up
    readonly property alias frame: frame
    readonly property alias bump: bump

    Rectangle {
        id: frame
        objectName: "frame"
        y: root.isUp ? Math.max(0, root.bumpHeight) : 0
        width: root.width
        height: Math.max(0, root.height - y)
        radius: root.radius
        color: theme.colors.titled_panel_color
        border.width: root.renderedBorderWidth
        border.color: root.borderColor
    }
    Shape {
        id: bump

        // The bump's corners along the frame's edge (base) and at its far side (lid), and the unit step
        // along a side, outwards from the base.
        readonly property real baseY: root.isUp ? root.bumpHeight : 0
        readonly property real lidY: root.isUp ? 0 : root.bumpHeight
        readonly property real sign: root.isUp ? -1 : 1
        readonly property real baseLeft: (root.width - root.renderedBumpWidth) / 2
        readonly property real baseRight: baseLeft + root.renderedBumpWidth
        readonly property real c: root.curvature
        readonly property real norm: Math.sqrt(root.slant * root.slant + 1)
        readonly property real ux: root.slant / norm
        readonly property real uy: 1 / norm

        objectName: "bump"
        width: root.width
        height: Math.max(0, root.bumpHeight)
        visible: root.bumpHeight > 0

        ShapePath {
            fillColor: root.borderColor
            strokeColor: "transparent"
            strokeWidth: 0
            startX: bump.baseLeft - bump.c
            startY: bump.baseY

            PathQuad {
                controlX: bump.baseLeft
                controlY: bump.baseY
                x: bump.baseLeft + bump.c * bump.ux
                y: bump.baseY + bump.sign * bump.c * bump.uy
            }
            PathLine {
                x: bump.baseLeft + root.incline - bump.c * bump.ux
                y: bump.lidY - bump.sign * bump.c * bump.uy
            }
            PathQuad {
                controlX: bump.baseLeft + root.incline
                controlY: bump.lidY
                x: bump.baseLeft + root.incline + bump.c
                y: bump.lidY
            }
            PathLine {
                x: bump.baseRight - root.incline - bump.c
                y: bump.lidY
            }
            PathQuad {
                controlX: bump.baseRight - root.incline
                controlY: bump.lidY
                x: bump.baseRight - root.incline + bump.c * bump.ux
                y: bump.lidY - bump.sign * bump.c * bump.uy
            }
            PathLine {
                x: bump.baseRight - bump.c * bump.ux
                y: bump.baseY + bump.sign * bump.c * bump.uy
            }
            PathQuad {
                controlX: bump.baseRight
                controlY: bump.baseY
                x: bump.baseRight + bump.c
                y: bump.baseY
            }
            PathLine {
                x: bump.baseLeft - bump.c
                y: bump.baseY
            }
        }
    }
    Text {
        id: title
        objectName: "title"
        anchors.horizontalCenter: parent.horizontalCenter
        y: (root.bumpHeight - height) / 2
        visible: root.bumpHeight > 1.2 * root.fontPixelSize
        text: root.titleText
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: root.fontPixelSize
    }
}
