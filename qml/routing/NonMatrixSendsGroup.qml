// The common sends of an input, FX or DUV return or group strip: to the main mix, to the mixes and to
// the FX and DUV units, each a send overview.
import QtQuick

Item {
    id: root

    property var channel: null
    property bool selected: false
    // Out of sight with its strip (RoutingSendOverviewGrid).
    property bool held: false
    property real rowHeight: height / 4
    property real cellHeight: rowHeight / 2
    property int mixSendRows: 2
    property int mixSendColumns: 6
    readonly property var sends: channel ? channel.sends : null
    readonly property real cellWidth: (width - 2 * horizontalGap) / mixSendColumns

    signal sendsClickedSignal

    RoutingSendOverview {
        objectName: "mainSendsOverview"
        width: root.width
        height: root.rowHeight
        titleText: "Main Sends"
        selected: root.selected
        held: root.held
        showBackground: !root.selected
        sendsModel: root.sends ? root.sends.lrSendList : null
        gridRows: 1
        gridColumns: 1
        cellWidth: root.cellWidth
        cellHeight: root.cellHeight
        labelOverride: "LR"
        onClicked: root.sendsClickedSignal()
    }
    RoutingSendOverview {
        objectName: "mixSendsOverview"
        y: root.rowHeight
        width: root.width
        height: 2 * root.rowHeight
        titleText: "Mix Sends"
        selected: root.selected
        held: root.held
        showBackground: !root.selected
        sendsModel: root.sends ? root.sends.mixSendList : null
        gridRows: root.mixSendRows
        gridColumns: root.mixSendColumns
        cellWidth: root.cellWidth
        cellHeight: root.cellHeight
        onClicked: root.sendsClickedSignal()
    }
    RoutingSendOverview {
        objectName: "fxSendsOverview"
        y: 3 * root.rowHeight
        width: root.width
        height: root.rowHeight
        titleText: "FX Sends"
        selected: root.selected
        held: root.held
        showBackground: !root.selected
        sendsModel: root.sends ? root.sends.allFxSendsList : null
        gridRows: 1
        gridColumns: 8
        cellWidth: (root.width - 2 * horizontalGap) / 8
        cellHeight: root.cellHeight
        enableIndexText: false
        onClicked: root.sendsClickedSignal()
    }
}
