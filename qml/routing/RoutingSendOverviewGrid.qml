// The cells of a send overview, one per send package in list order: a level bar in the pre or post
// colour, filled while the send is assigned, or a dot for a send that is only assigned; a label below.
pragma ComponentBehavior: Bound
import QtQuick
import VODaz
import GuiSettingsSingleton

Item {
    id: root

    property real cellWidth: 10
    property real cellHeight: 10
    property int gridRows: 1
    property int gridColumns: 1
    property int labelIndexOffset: 1
    property string labelOverride: ""
    // A package list model or a plain list of packages.
    property var sendsModel: null
    property bool enableIndexText: true
    property color preColor: "#00C000"
    property color postColor: "magenta"
    // Out of sight with the whole overview (a detail page over it): the grid keeps the cells it has, and
    // makes those its list gained only when it shows. A mix count changed under a detail page rebuilds
    // every strip's lists, and the hidden bank made all its cells anew for no one to see. A list that
    // shrinks takes its cells with it at once: no cell outlives its package, and a list emptied and
    // filled again is made anew when it shows, as it would have been.
    property bool held: false
    // The owner's filter by the send's mix type.
    property var isVisibleForMixType: function (type) {
        return true;
    }
    readonly property int packageCount: !sendsModel ? 0 : Array.isArray(sendsModel) ? sendsModel.length : sendsModel.count
    readonly property real rowHeight: gridRows > 0 ? height / gridRows : 0
    readonly property real columnWidth: gridColumns > 0 ? width / gridColumns : 0
    readonly property real unit: Math.max(1, heightScalingFactor)
    readonly property int wantedRows: Math.min(packageCount, gridRows * gridColumns)
    // The rows made: bound until the grid is made, so that a grid made out of sight makes its cells with
    // it, and followed from then on.
    property int madeRows: wantedRows
    property bool made: false

    function packageAt(index) {
        if (!sendsModel)
            return null;
        return (Array.isArray(sendsModel) ? sendsModel[index] : sendsModel.get(index)) || null;
    }

    function followRows() {
        if (made)
            madeRows = held ? Math.min(madeRows, wantedRows) : wantedRows;
    }

    // Only shows: the element under it takes the press, and the hit test passes over its cells.
    enabled: false

    onWantedRowsChanged: followRows()
    onHeldChanged: followRows()
    Component.onCompleted: {
        madeRows = wantedRows;
        made = true;
    }

    DelegateRepeater {
        rows: root.madeRows

        Item {
            id: cell

            required property int index
            readonly property var pkg: root.packageAt(index)
            readonly property var mix: pkg ? pkg.mix : null
            readonly property bool fxHidden: !!mix && mix.isFXChannel && !mix.stripIsVisible
            readonly property bool assigned: !!pkg && !!pkg.assignDriver && pkg.assignDriver.value !== 0
            readonly property color prePostColor: pkg && pkg.preDriver && pkg.preDriver.value !== 0 ? root.preColor : root.postColor

            objectName: "sendCell" + index
            x: (index % root.gridColumns) * root.columnWidth + (root.columnWidth - width) / 2
            y: Math.floor(index / root.gridColumns) * root.rowHeight
            width: root.cellWidth
            height: root.rowHeight
            visible: !!mix && root.isVisibleForMixType(mix.uiChannelType)

            Item {
                id: barArea
                width: parent.width
                height: root.cellHeight
                visible: !cell.fxHidden

                Rectangle {
                    objectName: "levelBar"
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width * 0.6
                    height: root.unit + (cell.mix && cell.mix.isValid && cell.pkg.levelCCDriver ? cell.pkg.levelCCDriver.floatValue * (barArea.height - root.unit) : 0)
                    color: cell.assigned ? cell.prePostColor : "transparent"
                    border.color: cell.prePostColor
                    border.width: Math.max(1, root.unit)
                    visible: !!cell.pkg && cell.pkg.hasLevel
                }
                Rectangle {
                    objectName: "assignDot"
                    anchors.centerIn: parent
                    width: Math.min(parent.width, parent.height) * 0.6
                    height: width
                    radius: width / 2
                    color: root.postColor
                    visible: !!cell.pkg && !cell.pkg.hasLevel && cell.pkg.hasAssign && cell.assigned
                }
            }
            Text {
                objectName: "sendLabel"
                anchors.top: barArea.bottom
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                verticalAlignment: Text.AlignVCenter
                visible: root.enableIndexText
                text: root.labelOverride !== "" ? root.labelOverride : String(cell.index + root.labelIndexOffset)
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: theme.font.tinyPixelSize
                font.bold: true
            }
        }
    }
    // Without numbers (the FX sends): the units' groups under the two halves of the grid.
    DelegateRepeater {
        rows: root.enableIndexText ? [] : ["1 - 4", "DUV"]

        Item {
            id: groupLabel

            required property int index
            required property string modelData

            x: index * root.width / 2
            y: root.cellHeight
            width: root.width / 2
            height: root.rowHeight - root.cellHeight

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                x: parent.width * 0.08
                width: parent.width * 0.2
                height: 1
                color: "white"
            }
            Text {
                objectName: "groupLabel"
                anchors.centerIn: parent
                text: groupLabel.modelData
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: theme.font.tinyPixelSize
                font.bold: true
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                x: parent.width * 0.72
                width: parent.width * 0.2
                height: 1
                color: "white"
            }
        }
    }
}
