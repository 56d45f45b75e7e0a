// The left control column of the gate's and the compressor's ducker: threshold and depth on coloured
// boxes, and the ducker's logo in the normal state (the extended screen shows a larger one of its own).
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

    property int dynamicsType: DynamicsDuckerControlsLeft.GATE
    readonly property bool isGate: dynamicsType === DynamicsDuckerControlsLeft.GATE
    readonly property real cellHeight: height / 3

    forCompressor: dynamicsType === DynamicsDuckerControlsLeft.COMP

    Column {
        id: column
        width: Math.round(200 * widthScalingFactor)
        height: root.height

        DynamicsRangeCell {
            objectName: "thresholdCell"
            width: column.width
            height: root.cellHeight
            boxed: true
            boxColor: "#695317"
            boxWidth: root.rangeContainerWidth
            boxHeight: root.rangeContainerHeight
            controlWidth: root.rangeControlWidth
            controlHeight: root.rangeControlHeight
            title: "Threshold"
            driver: root.holderDriver("duckerThresholdDriver")
            valueMin: Gains.gainToUWORD(root.isGate ? Gains.MINUS_72_DB : Gains.MINUS_46_DB)
            valueMax: Gains.gainToUWORD(Gains.PLUS_18_DB)
            unit: UnitsHelper.GAIN_OFFSET_DB
            decimals: 1
        }
        DynamicsRangeCell {
            objectName: "depthCell"
            width: column.width
            height: root.cellHeight
            boxed: true
            boxColor: "#5D1919"
            boxWidth: root.rangeContainerWidth
            boxHeight: root.rangeContainerHeight
            controlWidth: root.rangeControlWidth
            controlHeight: root.rangeControlHeight
            title: "Depth"
            driver: root.holderDriver("duckerDepthDriver")
            valueMin: Gains.gainToUWORD(Gains.ZERO_DB)
            valueMax: Gains.gainToUWORD(Gains.PLUS_60_DB)
            unit: UnitsHelper.GAIN_OFFSET_DB
            decimals: 1
        }
        Item {
            width: column.width
            height: root.cellHeight

            VectorImage {
                objectName: "duckerLogo"
                anchors.centerIn: parent
                width: 0.8 * parent.width
                height: 0.3127 * width
                imageWidth: 320
                imageHeight: 100
                fillMode: Image.PreserveAspectFit
                source: root.isGate ? "qrc:/GateDucker_Logo" : "qrc:/COMPDucker_Logo"
                visible: root.screenState === "normal"
            }
        }
    }
}
