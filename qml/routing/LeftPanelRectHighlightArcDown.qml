// The highlight of the element below the selected one: the arc that leads from the selected element's
// outline into this element's right edge.
import QtQuick
import QtQuick.Shapes

Shape {
    id: root

    property real borderWidth: 1
    property real radius: 0

    ShapePath {
        strokeColor: theme.colors.left_panel_highlight_border
        strokeWidth: root.borderWidth
        fillColor: "transparent"
        capStyle: ShapePath.FlatCap
        joinStyle: ShapePath.RoundJoin
        startX: root.width - root.radius
        startY: 0

        PathArc {
            x: root.width
            y: root.radius
            radiusX: root.radius
            radiusY: root.radius
        }
        PathLine {
            x: root.width
            y: root.height
        }
    }
}
