// The "Matrix Sources" element of a matrix strip: the main mix's feed over the twelve mixes' feeds.
import QtQuick

RoutingOverviewElement {
    id: root

    // The matrix's source holder.
    property var sources: null
    property real rowHeight: (height - titleHeight) / 3
    property real cellHeight: rowHeight / 2
    readonly property real cellWidth: (width - 2 * horizontalGap) / 6

    signal matrixSourcesClickedSignal

    titleText: "Matrix Sources"
    onClicked: matrixSourcesClickedSignal()
    // The linter does not follow ids into a component handed to another document.
    // qmllint disable unqualified
    content: Component {
        Item {
            RoutingSendOverviewGrid {
                objectName: "matrixMainSourceGrid"
                width: parent.width
                height: root.rowHeight
                gridRows: 1
                gridColumns: 1
                cellWidth: root.cellWidth
                cellHeight: root.cellHeight
                sendsModel: root.sources && root.sources.matrixMainLR ? [root.sources.matrixMainLR] : []
                labelOverride: "LR"
                held: root.held
                preColor: root.preColor
                postColor: root.postColor
            }
            RoutingSendOverviewGrid {
                objectName: "matrixSourceGrid"
                y: root.rowHeight
                width: parent.width
                height: 2 * root.rowHeight
                gridRows: 2
                gridColumns: 6
                cellWidth: root.cellWidth
                cellHeight: root.cellHeight
                sendsModel: root.sources ? root.sources.matrixSourceList : null
                held: root.held
                preColor: root.preColor
                postColor: root.postColor
            }
        }
    }
    // qmllint enable unqualified
}
