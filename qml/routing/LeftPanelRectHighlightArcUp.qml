// The highlight of the element above the selected one: its right edge ending in the arc that leads
// into the selected element's outline.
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
        startY: root.height

        PathArc {
            x: root.width
            y: root.height - root.radius
            radiusX: root.radius
            radiusY: root.radius
            direction: PathArc.Counterclockwise
        }
        PathLine {
            x: root.width
            y: 0
        }
    }
}
