// The left control column of the gate's expander: attack and release, and the expander's logo in the
// normal state.
import QtQuick
import VODaz
import "MVTimes.js" as MVTimes

DynamicsColumn {
    id: root

    readonly property real cellHeight: height / 3

    Column {
        id: column
        width: Math.round(200 * widthScalingFactor)
        height: root.height

        DynamicsRangeCell {
            objectName: "attackCell"
            width: column.width
            height: root.cellHeight
            controlWidth: root.rangeControlWidth
            controlHeight: root.rangeControlHeight
            title: "Attack"
            driver: root.gateHolder ? root.gateHolder.attackDriver : null
            valueMin: MVTimes.FIFTY_MICRO_SECONDS
            valueMax: MVTimes.THREE_HUNDRED_MILLISECONDS
        }
        DynamicsRangeCell {
            objectName: "releaseCell"
            width: column.width
            height: root.cellHeight
            controlWidth: root.rangeControlWidth
            controlHeight: root.rangeControlHeight
            title: "Release"
            driver: root.gateHolder ? root.gateHolder.releaseDriver : null
            valueMin: MVTimes.TEN_MILLI_SECONDS
            valueMax: MVTimes.ONE_SECOND
        }
        Item {
            width: column.width
            height: root.cellHeight

            VectorImage {
                objectName: "expanderLogo"
                anchors.centerIn: parent
                height: 0.7 * parent.height
                // No wider than its cell, so that a tall column does not push it over its neighbour.
                width: Math.min(parent.width, height * (165 / 45.189999) * 0.6)
                imageWidth: 330
                imageHeight: 90
                fillMode: Image.PreserveAspectFit
                source: "qrc:/GateExpander_Logo"
                visible: root.screenState === "normal"
            }
        }
    }
}
