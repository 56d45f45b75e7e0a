// The right control column of the gate's and the compressor's ducker: attack, hold and release.
import QtQuick
import VODaz
import "MVTimes.js" as MVTimes

DynamicsColumn {
    id: root

    enum Dynamics {
        GATE,
        COMP,
        NUMBER_OF_DYNAMICS
    }

    property int dynamicsType: DynamicsDuckerControlsRight.GATE
    readonly property bool isGate: dynamicsType === DynamicsDuckerControlsRight.GATE

    forCompressor: dynamicsType === DynamicsDuckerControlsRight.COMP

    // The column is found by its id from the cells.
    // qmllint disable unqualified
    component Cell: DynamicsRangeCell {
        width: root.width
        height: root.height / 3
        controlWidth: root.rangeControlWidth
        controlHeight: root.rangeControlHeight
        unit: UnitsHelper.TIME_SEC
    }

    // qmllint enable unqualified
    Column {
        Cell {
            objectName: "attackCell"
            title: "Attack"
            driver: root.holderDriver("duckerAttackDriver")
            valueMin: root.isGate ? MVTimes.FIFTY_MICRO_SECONDS : MVTimes.THIRTY_MICRO_SECONDS
            valueMax: MVTimes.THREE_HUNDRED_MILLISECONDS
            decimals: 2
        }
        Cell {
            objectName: "holdCell"
            title: "Hold"
            driver: root.holderDriver("duckerHoldDriver")
            valueMin: MVTimes.TEN_MILLI_SECONDS
            valueMax: MVTimes.FIVE_SECONDS
            decimals: 1
        }
        Cell {
            objectName: "releaseCell"
            title: "Release"
            driver: root.holderDriver("duckerReleaseDriver")
            valueMin: root.isGate ? MVTimes.TEN_MILLI_SECONDS : MVTimes.FIFTY_MILLI_SECONDS
            valueMax: root.isGate ? MVTimes.ONE_SECOND : MVTimes.TWO_SECONDS
            decimals: 2
        }
    }
}
