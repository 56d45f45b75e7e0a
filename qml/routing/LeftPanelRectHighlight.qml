// The highlight of one element of a routing strip: the outline open to the right when it is the
// selected element, the joining arc when a neighbour is, the straight right edge otherwise.
import QtQuick

Item {
    id: root

    property real borderWidth: 1
    property real radius: 0
    property bool upperElementSelected: false
    property bool elementSelected: false
    property bool lowerElementSelected: false
    property bool distantElementSelected: false

    x: borderWidth / 2
    y: -borderWidth / 2
    width: parent ? parent.width : 0
    height: parent ? parent.height + borderWidth : 0

    LeftPanelRectHighlightMain {
        objectName: "highlightMain"
        anchors.fill: parent
        borderWidth: root.borderWidth
        radius: root.radius
        visible: root.elementSelected
    }
    LeftPanelRectHighlightArcDown {
        objectName: "highlightArcDown"
        anchors.fill: parent
        borderWidth: root.borderWidth
        radius: root.radius
        visible: root.upperElementSelected
    }
    LeftPanelRectHighlightArcUp {
        objectName: "highlightArcUp"
        anchors.fill: parent
        borderWidth: root.borderWidth
        radius: root.radius
        visible: root.lowerElementSelected
    }
    LeftPanelRectHighlightStraight {
        objectName: "highlightStraight"
        anchors.fill: parent
        borderWidth: root.borderWidth
        visible: root.distantElementSelected
    }
}
