// A send overview of a routing strip: a titled element over a grid of send cells.
import QtQuick

RoutingOverviewElement {
    id: root

    property real cellWidth: 10
    property real cellHeight: 10
    property int gridRows: 1
    property int gridColumns: 1
    property int labelIndexOffset: 1
    property string labelOverride: ""
    property var sendsModel: null
    property bool enableIndexText: true
    readonly property var grid: contentItem

    function isVisibleForMixType(type) {
        return true;
    }

    // The linter does not follow ids into a component handed to another document.
    // qmllint disable unqualified
    content: Component {
        RoutingSendOverviewGrid {
            cellWidth: root.cellWidth
            cellHeight: root.cellHeight
            gridRows: root.gridRows
            gridColumns: root.gridColumns
            labelIndexOffset: root.labelIndexOffset
            labelOverride: root.labelOverride
            sendsModel: root.sendsModel
            held: root.held
            enableIndexText: root.enableIndexText
            preColor: root.preColor
            postColor: root.postColor
            isVisibleForMixType: type => root.isVisibleForMixType(type)
        }
    }
    // qmllint enable unqualified
}
