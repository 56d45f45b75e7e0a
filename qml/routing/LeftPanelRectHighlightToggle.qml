// The ground of one routing-strip element: the corners behind a neighbour's arc, the element's rounded
// panel, and the highlight that joins the selected element to the detail page.
import QtQuick

Item {
    id: root

    property bool upperElementSelected: false
    property bool elementSelected: false
    property bool lowerElementSelected: false
    property bool distantElementSelected: false
    property Gradient backgroundGradient: null
    property color backgroundColor: theme.velloq.routingStripItemSkin.panelColor
    property real borderWidth: 1
    property real radius: cornerRadius

    LeftPanelRectHighlightBackground {
        anchors.fill: parent
        borderWidth: root.borderWidth
        radius: root.radius
        upperElementSelected: root.upperElementSelected
        lowerElementSelected: root.lowerElementSelected
    }
    Rectangle {
        objectName: "elementPanel"
        anchors.fill: parent
        radius: root.radius
        color: root.backgroundColor
        gradient: root.backgroundGradient
    }
    LeftPanelRectHighlight {
        objectName: "highlight"
        borderWidth: root.borderWidth
        radius: root.radius
        upperElementSelected: root.upperElementSelected
        elementSelected: root.elementSelected
        lowerElementSelected: root.lowerElementSelected
        distantElementSelected: root.distantElementSelected
    }
}
