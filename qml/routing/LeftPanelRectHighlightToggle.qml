// The ground of one routing-strip element: the corners behind a neighbour's arc, the element's rounded
// panel, and the highlight that joins the selected element to the detail page.
import QtQuick
import VODaz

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
    // Whether the element can join a page at all: only a side panel's can. Elsewhere the corners and
    // the highlight's shapes are not made: they would never show, and in a strip made ahead they were
    // most of what one step of its making held the window for.
    property bool highlightable: true

    // The linter does not follow ids into a component without a component-bound pragma, which the
    // formatter of this Qt cuts.
    // qmllint disable unqualified
    Component {
        id: cornersComponent
        LeftPanelRectHighlightBackground {
            borderWidth: root.borderWidth
            radius: root.radius
            upperElementSelected: root.upperElementSelected
            lowerElementSelected: root.lowerElementSelected
        }
    }
    // The highlight places itself against its parent's box, half a border beyond it.
    Component {
        id: highlightComponent
        Item {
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
    }
    // qmllint enable unqualified

    FinishingLoader {
        objectName: "cornersLoader"
        anchors.fill: parent
        wantedComponent: root.highlightable ? cornersComponent : null
    }
    Rectangle {
        objectName: "elementPanel"
        anchors.fill: parent
        radius: root.radius
        color: root.backgroundColor
        gradient: root.backgroundGradient
    }
    FinishingLoader {
        objectName: "highlightLoader"
        anchors.fill: parent
        wantedComponent: root.highlightable ? highlightComponent : null
    }
}
