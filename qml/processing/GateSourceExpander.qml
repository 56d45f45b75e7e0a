// The Source Expander gate's front plate: threshold and depth knobs, the key and gain-reduction meters with
// their scales and level marks, and the Slow / Medium / Fast speed choice.
import QtQuick
import VODaz
import VODaz.KXApps
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton
import "Gains.js" as Gains

// The plate's picture and the host screen's names are found through the scope;
// the linter cannot see them.
// qmllint disable unqualified
GateFrontPanel {
    id: root

    readonly property real indicatorSize: 32 * widthScalingFactor
    readonly property var speedDriver: holderDriver("speedControlDriver")
    readonly property alias thresholdKnob: thresholdKnob
    readonly property alias depthKnob: depthKnob
    readonly property alias speedButtons: speedButtons

    plateSource: "qrc:/GateSourceExpanderBackground"

    component Knob: GateKnob {
        width: 0.1615 * plateImage.width
        height: 0.2042 * plateImage.height
    }

    // The background chooses the copy, paste and reset gesture; the controls lie over it.
    MouseArea {
        objectName: "plateMenuArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onDoubleClicked: {
            if (PersistentLocalSettings.doubleClickMenu.value)
                copyPasteResetGate();
        }
        onReleased: mouse => {
            if (mouse.button === Qt.RightButton && containsMouse && !PersistentLocalSettings.doubleClickMenu.value)
                copyPasteResetGate();
        }
    }
    Knob {
        id: thresholdKnob
        objectName: "thresholdKnob"
        x: 0.1016 * plateImage.width
        y: 0.3202 * plateImage.height
        dialImageUrl: "qrc:/GateSourceExpander_Rotary_Threshold"
        levelDriver: root.holderDriver("thresholdDriver")
        rangeMin: Gains.gainToUWORD(Gains.MINUS_56_DB)
        rangeMax: Gains.gainToUWORD(Gains.PLUS_12_DB)
    }
    Knob {
        id: depthKnob
        objectName: "depthKnob"
        x: 0.7387 * plateImage.width
        y: 0.3201 * plateImage.height
        dialImageUrl: "qrc:/GateSourceExpander_Rotary_Depth"
        levelDriver: root.holderDriver("depthDriver")
        rangeMin: Gains.gainToUWORD(Gains.ZERO_DB)
        rangeMax: Gains.gainToUWORD(Gains.PLUS_60_DB)
    }
    Meter {
        id: keyMeter
        objectName: "keyMeter"
        x: 0.3975 * plateImage.width
        y: 0.2483 * plateImage.height
        width: 0.0419 * plateImage.width
        height: 0.6543 * plateImage.height
        driver: root.meterOf("gateSCMeterDriver")
        meterMinDb: -72
        meterMaxDb: 18
    }
    MeterScale {
        objectName: "keyScale"
        x: keyMeter.x + keyMeter.width + horizontalGap / 2
        y: keyMeter.y
        height: keyMeter.height
        meterMinDb: -72
        meterMaxDb: 18
        textHorizontalAlignment: Text.AlignLeft
        pixelSize: theme.font.tinyPixelSize
        scaleModel: [{
                "scaleValue": 18,
                "scaleText": "Pk"
            }, {
                "scaleValue": 10,
                "scaleText": "10"
            }, {
                "scaleValue": 0,
                "scaleText": "0"
            }, {
                "scaleValue": -10,
                "scaleText": "-10"
            }, {
                "scaleValue": -20,
                "scaleText": "-20"
            }, {
                "scaleValue": -40,
                "scaleText": "-40"
            }, {
                "scaleValue": -60,
                "scaleText": "-60"
            }]
    }
    GRMeter {
        id: grMeter
        objectName: "grMeter"
        x: 0.5608 * plateImage.width
        y: 0.2483 * plateImage.height
        width: 0.0419 * plateImage.width
        height: 0.6543 * plateImage.height
        driver: root.channel && root.channel.gateGRMeterDriver ? root.channel.gateGRMeterDriver : root.silentMeter
        meterMinDb: 0
        meterMaxDb: -60
        color: root.gateIn ? "red" : "grey"
    }
    MeterScale {
        objectName: "grScale"
        x: grMeter.x - horizontalGap / 2 - width
        y: grMeter.y
        height: grMeter.height
        meterMinDb: -60
        meterMaxDb: 0
        textHorizontalAlignment: Text.AlignRight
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
        x: grMeter.x + grMeter.width
        width: root.indicatorSize
        height: root.indicatorSize
        stripTop: grMeter.y - root.indicatorSize / 2
        stripHeight: grMeter.height
        position: depthKnob.position
        source: "qrc:/GateExpander_DepthIndicator"
    }
    GateIndicator {
        objectName: "thresholdIndicator"
        x: keyMeter.x - width
        width: root.indicatorSize
        height: root.indicatorSize
        stripTop: keyMeter.y - root.indicatorSize / 2
        stripHeight: keyMeter.height
        position: Math.min(0.84, Math.max(0.06, 1 - thresholdKnob.position))
        source: "qrc:/GateExpander_ThresholdIndicator"
    }
    Row {
        id: speedButtons
        objectName: "speedButtons"
        width: plateImage.width
        height: keyMeter.y

        Repeater {
            model: ["Slow", "Medium", "Fast"]

            Item {
                id: cell

                required property int index
                required property string modelData

                width: speedButtons.width / 3
                height: speedButtons.height

                LatchingButton {
                    objectName: "speed" + cell.modelData
                    anchors.centerIn: parent
                    width: 0.6 * cell.width
                    height: buttonHeight
                    text: cell.modelData
                    fontFamily: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                    skin: theme.common.sourceExpanderGateButtonSkin
                    enableExternalControl: true
                    externalValue: !!root.speedDriver && root.speedDriver.value === cell.index
                    onClicked: {
                        if (root.speedDriver)
                            root.speedDriver.value = cell.index;
                    }
                }
            }
        }
    }
}
