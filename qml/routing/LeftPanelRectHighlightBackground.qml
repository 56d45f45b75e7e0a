// The corners behind a neighbour's joining arc, in the highlight's background colour: at the top right
// when the element above is selected, at the bottom right when the one below is.
import QtQuick

Item {
    id: root

    property real borderWidth: 1
    property real radius: 0
    property bool upperElementSelected: false
    property bool lowerElementSelected: false

    Rectangle {
        objectName: "upperCorner"
        x: root.width - root.radius
        y: -root.borderWidth
        width: root.radius + root.borderWidth
        height: 1.5 * root.radius + root.borderWidth
        color: theme.colors.left_panel_highlight_background
        visible: root.upperElementSelected
    }
    Rectangle {
        objectName: "lowerCorner"
        x: root.width - root.radius
        y: root.height - 1.5 * root.radius
        width: root.radius + root.borderWidth
        height: 1.5 * root.radius + root.borderWidth
        color: theme.colors.left_panel_highlight_background
        visible: root.lowerElementSelected
    }
}
