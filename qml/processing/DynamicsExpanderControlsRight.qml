// The right control column of the gate's expander: threshold and ratio on coloured boxes.
import QtQuick
import VODaz
import "Gains.js" as Gains

DynamicsColumn {
    id: root

    // The column is found by its id from the cells.
    // qmllint disable unqualified
    component Cell: DynamicsRangeCell {
        width: root.width
        height: root.height / 2
        boxed: true
        controlWidth: root.rangeControlWidth
        controlHeight: root.rangeControlHeight
        boxWidth: root.rangeContainerWidth
        boxHeight: root.rangeContainerHeight
    }

    // qmllint enable unqualified
    Column {
        Cell {
            objectName: "thresholdCell"
            title: "Threshold"
            boxColor: "#114A18"
            driver: root.gateHolder ? root.gateHolder.thresholdDriver : null
            valueMin: Gains.gainToUWORD(Gains.MINUS_72_DB)
            valueMax: Gains.gainToUWORD(Gains.PLUS_18_DB)
            unit: UnitsHelper.GAIN_OFFSET_DB
            decimals: 1
        }
        Cell {
            objectName: "ratioCell"
            title: "Ratio"
            boxColor: "#501330"
            driver: root.gateHolder ? root.gateHolder.ratioDriver : null
            valueMin: 0
            valueMax: 38
            unit: UnitsHelper.EXPANDER_RATIO_LOOKUP
            decimals: 0
        }
    }
}
