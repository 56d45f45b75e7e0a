// The front panel of the one-knob saturator: the one knob (the program's one-knob value, not its drive),
// the bias button, the three-position tilt EQ knob with its select ring, and the double VU meter.
import QtQuick

Item {
    id: fxDuvOneKnobSaturator
    objectName: "fxDuvOneKnobSaturator"

    readonly property var holder: fxContainer.driverHolder
    // The console's own bias words: "on" lies between the grid's third and fourth steps.
    readonly property int biasOff: 32768
    readonly property int biasOn: 32821

    anchors.fill: parent

    Image {
        objectName: "background"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        source: fxSourcePrefix + "FxDUVOneKnobSaturator_BackgroundSmall"
    }
    FxOneKnobRotary {
        id: driveKnob
        objectName: "driveKnob"
        holder: fxDuvOneKnobSaturator.holder
        paramIndex: 10
        x: 0.1233 * fxDuvOneKnobSaturator.width
        y: 0.2550 * fxDuvOneKnobSaturator.height
        width: 0.2467 * fxDuvOneKnobSaturator.width
        height: 0.5879 * fxDuvOneKnobSaturator.height
        dialImageUrl: fxSourcePrefix + "FxDUVSaturator_CogRotaryRing"
        dialImageHighlightUrl: fxSourcePrefix + "FxDUVSaturator_CogRotaryRingHighlighted"
    }
    Image {
        id: biasButton
        objectName: "biasButton"

        readonly property var driver: fxDuvOneKnobSaturator.holder ? fxDuvOneKnobSaturator.holder.fxParamDriverList.get(3) : null

        x: 0.4420 * fxDuvOneKnobSaturator.width
        y: 0.7550 * fxDuvOneKnobSaturator.height
        width: 0.0750 * fxDuvOneKnobSaturator.width
        height: 0.1354 * fxDuvOneKnobSaturator.height
        source: fxSourcePrefix + (driver && driver.value === fxDuvOneKnobSaturator.biasOff ? "FxDUVOneKnobSaturator_BiasOff" : "FxDUVOneKnobSaturator_BiasOn")

        // Every release of a press that began here toggles, wherever the pointer has gone.
        MouseArea {
            anchors.fill: parent
            onReleased: {
                const driver = biasButton.driver;
                if (driver)
                    driver.value = driver.value === fxDuvOneKnobSaturator.biasOn ? fxDuvOneKnobSaturator.biasOff : fxDuvOneKnobSaturator.biasOn;
            }
        }
    }
    Item {
        id: tiltEqRegion
        objectName: "tiltEqRegion"
        x: 0.5822 * fxDuvOneKnobSaturator.width
        y: 0.1369 * fxDuvOneKnobSaturator.height
        width: 0.1221 * fxDuvOneKnobSaturator.width
        height: width

        // Three detents over the console's tilt words 32848, 32936 and 33024 (not the slot's bounds).
        FxPanelKnob {
            id: tiltEqControl
            objectName: "tiltEqControl"
            holder: fxDuvOneKnobSaturator.holder
            paramIndex: 4
            minimum: 32848
            maximum: 33024
            anchors.centerIn: parent
            width: parent.width
            height: parent.height
            startAngle: -45
            rotationRange: 90
            step: 2
            dialImageUrl: "qrc:/VODaz/FX/FxDUVOneKnobSaturator_Rotary"
            dialImageHighlightUrl: "qrc:/VODaz/FX/FxDUVOneKnobSaturator_Rotary"
        }
    }
    Image {
        id: selectIndicatorHallType
        objectName: "selectIndicatorHallType"
        x: 0.5713 * fxDuvOneKnobSaturator.width
        y: 0.1138 * fxDuvOneKnobSaturator.height
        width: 0.1427 * fxDuvOneKnobSaturator.width
        height: 0.3401 * fxDuvOneKnobSaturator.height
        visible: tiltEqControl.active
        source: fxSourcePrefix + "FxDUVOneKnobSaturator_Select"
    }
    FxSaturatorMeters {
        holder: fxDuvOneKnobSaturator.holder
        frameSource: fxSourcePrefix + "FxDUVSaturator_VUOverlay"
        areaX: 0.7715
        areaY: 0.2046
        areaWidth: 0.1856
        areaHeight: 0.6167
        frameX: 0.7654
        frameY: 0.1671
        frameWidth: 0.2025
        frameHeight: 0.6744
        topNeedleYRatio: 0.25
        bottomNeedleYRatio: 0.75
    }
}
