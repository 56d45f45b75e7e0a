// The DTE gate's front plate: upper and lower threshold and depth knobs, the output and gain-reduction
// meters with their level marks, attack and release, the EXP/LIN switch and the two-threshold curve.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton
import "Gains.js" as Gains
import "MVTimes.js" as MVTimes

// The plate's picture and the host screen's names are found through the scope;
// the linter cannot see them.
// qmllint disable unqualified
GateFrontPanel {
    id: root

    readonly property int thresholdMin: Gains.gainToUWORD(Gains.MINUS_72_DB)
    readonly property int thresholdMax: Gains.gainToUWORD(Gains.PLUS_18_DB)
    readonly property bool extended: processingGateContent.state === "extended"
    readonly property real controlPixelSize: extended ? GuiSettings.fontSettings.normalPixelSize : GuiSettings.fontSettings.smallPixelSize
    readonly property real indicatorSize: 20 * widthScalingFactor
    readonly property var expLinDriver: holderDriver("expLinDriver")
    readonly property alias thresholdKnob: thresholdKnob
    readonly property alias lowerThresholdKnob: lowerThresholdKnob
    readonly property alias depthKnob: depthKnob
    readonly property alias expLinButton: expLinButton
    readonly property alias graph: graph

    plateSource: "qrc:/GateDTEBackground"

    component Knob: GateKnob {
        width: 0.1125 * plateImage.width
        height: 0.1439 * plateImage.height
        textPixelSize: root.controlPixelSize
    }
    component TimeControl: RangeControl {
        width: 0.1688 * plateImage.width
        height: 0.0998 * plateImage.height
        y: 0.8213 * plateImage.height
        border.color: "transparent"
        heightScalingFactor: root.screenHeightScale
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: root.controlPixelSize
        text: ConnectionInterface.unitsHelper.getStringForValue(driver && driver.value !== undefined ? driver.value : 0, UnitsHelper.TIME_SEC, 2)
    }

    readonly property real screenHeightScale: heightScalingFactor

    Knob {
        id: thresholdKnob
        objectName: "thresholdKnob"
        x: 0.0454 * plateImage.width
        y: 0.1090 * plateImage.height
        dialImageUrl: "qrc:/GateSourceExpander_Rotary_Threshold"
        levelDriver: root.holderDriver("thresholdDriver")
        rangeMin: root.thresholdMin
        rangeMax: root.thresholdMax
    }
    Knob {
        id: depthKnob
        objectName: "depthKnob"
        x: 0.8403 * plateImage.width
        y: 0.4664 * plateImage.height
        dialImageUrl: "qrc:/GateSourceExpander_Rotary_Depth"
        levelDriver: root.holderDriver("depthDriver")
        rangeMin: Gains.gainToUWORD(Gains.ZERO_DB)
        rangeMax: Gains.gainToUWORD(Gains.PLUS_60_DB)
    }
    Knob {
        id: lowerThresholdKnob
        objectName: "lowerThresholdKnob"
        x: 0.0463 * plateImage.width
        y: 0.4664 * plateImage.height
        dialImageUrl: "qrc:/GateSourceExpander_Rotary_Lower_Threshold"
        levelDriver: root.holderDriver("lowerThresholdDriver")
        rangeMin: root.thresholdMin
        rangeMax: root.thresholdMax
    }
    Meter {
        id: leftMeter
        objectName: "leftMeter"
        x: 0.2196 * plateImage.width
        y: 0.0684 * plateImage.height
        width: 0.0263 * plateImage.width
        height: 0.6021 * plateImage.height
        driver: root.meterOf("gateLMeterDriver")
        meterMinDb: -72
        meterMaxDb: 18
    }
    GRMeter {
        id: grMeter
        objectName: "grMeter"
        x: 0.7577 * plateImage.width
        y: 0.0696 * plateImage.height
        width: 0.0245 * plateImage.width
        height: 0.6021 * plateImage.height
        driver: root.channel && root.channel.gateGRMeterDriver ? root.channel.gateGRMeterDriver : root.silentMeter
        meterMinDb: 0
        meterMaxDb: -60
        color: root.gateIn ? "red" : "grey"
    }
    MeterScale {
        objectName: "grScale"
        x: grMeter.x + grMeter.width + horizontalGap / 2
        y: grMeter.y
        height: grMeter.height
        meterMinDb: -60
        meterMaxDb: 0
        textHorizontalAlignment: Text.AlignLeft
        pixelSize: theme.font.tinyPixelSize
        scaleModel: [{
                "scaleValue": -3,
                "scaleText": "-3"
            }, {
                "scaleValue": -10,
                "scaleText": "-10"
            }, {
                "scaleValue": -20,
                "scaleText": "-20"
            }, {
                "scaleValue": -40,
                "scaleText": "-40"
            }]
    }
    GateIndicator {
        objectName: "depthIndicator"
        x: grMeter.x + grMeter.width - 6 * widthScalingFactor
        width: root.indicatorSize
        height: root.indicatorSize
        stripTop: grMeter.y - root.indicatorSize / 2
        stripHeight: grMeter.height
        position: depthKnob.position
        source: "qrc:/GateExpander_DepthIndicator"
    }
    GateIndicator {
        objectName: "thresholdIndicator"
        x: leftMeter.x - width + 6 * widthScalingFactor
        width: root.indicatorSize
        height: root.indicatorSize
        stripTop: leftMeter.y - root.indicatorSize / 2
        stripHeight: leftMeter.height
        position: 1 - thresholdKnob.position
        source: "qrc:/GateExpander_ThresholdIndicator"
    }
    GateIndicator {
        objectName: "lowerThresholdIndicator"
        x: leftMeter.x - width + 6 * widthScalingFactor
        width: root.indicatorSize
        height: root.indicatorSize
        stripTop: leftMeter.y - root.indicatorSize / 2
        stripHeight: leftMeter.height
        position: 1 - lowerThresholdKnob.position
        source: "qrc:/GateDTE_LowerThresholdIndicator"
    }
    TimeControl {
        objectName: "attackControl"
        x: 0.4029 * plateImage.width
        driver: root.holderDriver("attackDriver") || defaultDriver
        valueMin: MVTimes.FIFTY_MICRO_SECONDS
        valueMax: MVTimes.THREE_HUNDRED_MILLISECONDS
    }
    TimeControl {
        objectName: "releaseControl"
        x: 0.6171 * plateImage.width
        driver: root.holderDriver("releaseDriver") || defaultDriver
        valueMin: MVTimes.TEN_MILLI_SECONDS
        valueMax: MVTimes.ONE_SECOND
    }
    LatchingButton {
        id: expLinButton
        objectName: "expLinButton"
        x: 0.8412 * plateImage.width
        y: 0.8167 * plateImage.height
        width: 0.1152 * plateImage.width
        height: 0.0789 * plateImage.height
        enableExternalControl: true
        externalValue: !!root.expLinDriver && root.expLinDriver.value === 1
        text: externalValue ? "EXP" : "LIN"
        skin: theme.common.dteGateExpLinSkin
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: root.controlPixelSize
        onClicked: {
            if (root.expLinDriver)
                root.expLinDriver.value = root.expLinDriver.value === 1 ? 0 : 1;
        }
    }
    GateDTE_Graph {
        id: graph
        objectName: "dteGraph"
        x: 0.2804 * plateImage.width
        y: 0.0719 * plateImage.height
        width: 0.4673 * plateImage.width
        height: 0.5986 * plateImage.height
        upperThresholdDriver: root.holderDriver("thresholdDriver")
        lowerThresholdDriver: root.holderDriver("lowerThresholdDriver")
        depthDriver: root.holderDriver("depthDriver")
        lineColor: root.gateIn ? "#009AFF" : "grey"
        fillColor: root.gateIn ? "#9000AAFF" : "grey"
        onActionDoubleClicked: {
            if (PersistentLocalSettings.doubleClickMenu.value)
                copyPasteResetGate();
        }
        onActionRightClicked: copyPasteResetGate()
    }
}
