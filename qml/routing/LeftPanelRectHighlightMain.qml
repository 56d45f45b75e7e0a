// The selected element's highlight: a rounded fill in the highlight gradient with its outline open on
// the right, where the element joins the detail page.
import QtQuick
import QtQuick.Shapes

Item {
    id: root

    property real borderWidth: 1
    property real radius: 0

    Rectangle {
        y: root.borderWidth / 2
        width: root.width
        height: Math.max(0, root.height - root.borderWidth)
        radius: root.radius
        gradient: theme.colors.left_panel_highlight_gradient
    }
    Rectangle {
        x: root.width - root.radius
        width: root.radius
        height: root.height
        color: theme.colors.left_panel_highlight_background
    }
    Shape {
        anchors.fill: parent

        ShapePath {
            strokeColor: theme.colors.left_panel_highlight_border
            strokeWidth: root.borderWidth
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            joinStyle: ShapePath.RoundJoin
            startX: root.width - root.radius
            startY: 0

            PathLine {
                x: root.radius
                y: 0
            }
            PathArc {
                x: 0
                y: root.radius
                radiusX: root.radius
                radiusY: root.radius
                direction: PathArc.Counterclockwise
            }
            PathLine {
                x: 0
                y: root.height - root.radius
            }
            PathArc {
                x: root.radius
                y: root.height
                radiusX: root.radius
                radiusY: root.radius
                direction: PathArc.Counterclockwise
            }
            PathLine {
                x: root.width - root.radius
                y: root.height
            }
        }
    }
}
