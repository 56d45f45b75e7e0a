// The highlight of an element away from the selected one: the straight line along its right edge.
import QtQuick
import QtQuick.Shapes

Shape {
    id: root

    property real borderWidth: 1

    ShapePath {
        strokeColor: theme.colors.left_panel_highlight_border
        strokeWidth: root.borderWidth
        fillColor: "transparent"
        capStyle: ShapePath.FlatCap
        startX: root.width
        startY: 0

        PathLine {
            x: root.width
            y: root.height
        }
    }
}
