// The right control column of the standard gate and of the peak and RMS compressors: the compressor's
// ratio, the threshold, and the compressor's gain or the gate's depth, each on a coloured box.
import QtQuick
import VODaz
import "Gains.js" as Gains

DynamicsColumn {
    id: root

    enum Dynamics {
        GATE,
        COMP,
        NUMBER_OF_DYNAMICS
    }

    property int dynamicsType: DynamicsStdControlsRight.GATE
    property int numberOfItems: isGate ? 2 : 3
    readonly property bool isGate: dynamicsType === DynamicsStdControlsRight.GATE
    readonly property real margin: 20 * heightScalingFactor
    readonly property real spacing: 10 * heightScalingFactor
    readonly property real cellHeight: (height - 2 * margin - (numberOfItems - 1) * spacing) / numberOfItems
    readonly property var ratioDriver: compHolder ? compHolder.ratioDriver : null
    readonly property var makeUpGainDriver: compHolder ? compHolder.makeUpGainDriver : null

    forCompressor: dynamicsType === DynamicsStdControlsRight.COMP

    // The column is found by its id from the cells.
    // qmllint disable unqualified
    component Cell: DynamicsRangeCell {
        width: root.width
        height: root.cellHeight
        boxed: true
        controlWidth: root.rangeControlWidth
        controlHeight: root.rangeControlHeight
        boxWidth: root.rangeContainerWidth
        boxHeight: root.rangeContainerHeight
        unit: UnitsHelper.GAIN_OFFSET_DB
        decimals: 1
    }

    // qmllint enable unqualified
    Column {
        y: root.margin
        width: root.width
        spacing: root.spacing

        Cell {
            objectName: "ratioCell"
            visible: !root.isGate
            title: "Ratio"
            boxColor: "#0A375C"
            driver: root.ratioDriver
            valueMin: root.ratioDriver ? root.ratioDriver.min() : 0
            valueMax: root.ratioDriver ? root.ratioDriver.max() : 1
            unit: UnitsHelper.STRING_ARRAY
            decimals: 0
            stringList: root.compHolder ? root.compHolder.ratioStrings : []
        }
        Cell {
            objectName: "thresholdCell"
            title: "Threshold"
            boxColor: root.isGate ? "#695317" : "#114A18"
            driver: root.holderDriver("thresholdDriver")
            valueMin: Gains.gainToUWORD(root.isGate ? Gains.MINUS_72_DB : Gains.MINUS_46_DB)
            valueMax: Gains.gainToUWORD(Gains.PLUS_18_DB)
            unit: UnitsHelper.GAIN_OFFSET_DB_KX_ROUNDING
        }
        Cell {
            objectName: "gainCell"
            visible: !root.isGate
            title: "Gain"
            boxColor: "#501330"
            driver: root.makeUpGainDriver
            valueMin: root.makeUpGainDriver ? root.makeUpGainDriver.min() : 0
            valueMax: root.makeUpGainDriver ? root.makeUpGainDriver.max() : 1
        }
        Cell {
            objectName: "depthCell"
            visible: root.isGate
            title: "Depth"
            boxColor: "#50131C"
            driver: root.gateHolder ? root.gateHolder.depthDriver : null
            valueMin: Gains.gainToUWORD(Gains.ZERO_DB)
            valueMax: Gains.gainToUWORD(Gains.PLUS_60_DB)
        }
    }
}
