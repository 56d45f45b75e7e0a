// The front panel of the saturator: drive, tilt and level cog knobs, bias, LF cut and HF cut pointer
// knobs, the model buttons A to E, the pad, LF Q and HF type buttons and the double VU meter. Controls sit
// centred on fractions of the panel and are sized from its width.
import QtQuick
import ConnectionInterfaceSingleton

Item {
    id: fxDuvSaturator
    objectName: "fxDuvSaturator"

    readonly property var holder: fxContainer.driverHolder
    readonly property real buttonWidth: 0.075 * width
    readonly property real buttonHeight: 0.058125 * width

    // A release inside flips a two-state parameter between the holder's off and on words; any other word
    // is left as it is.
    function toggle(mouseArea, driver) {
        if (!mouseArea.containsMouse || !driver || !holder)
            return;
        const values = holder.stdSwitchValues;
        if (driver.value === values[0])
            driver.value = values[1];
        else if (driver.value === values[1])
            driver.value = values[0];
    }

    anchors.fill: parent

    Image {
        objectName: "background"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        source: fxSourcePrefix + "FxDUVSaturator_Background"
    }
    SwitchButton {
        id: padButton
        objectName: "padButton"
        paramIndex: 9
        centreX: 0.1005
        centreY: 0.24
        offPicture: "FxDUVSaturator_Btn_Pad_Off"
        onPicture: "FxDUVSaturator_Btn_Pad_On"
    }
    CogKnob {
        id: driveKnob
        objectName: "driveKnob"
        paramIndex: 0
        centreX: 0.100
        centreY: 0.522
        size: 0.14
    }
    Item {
        id: mode
        objectName: "mode"

        readonly property var driver: fxDuvSaturator.holder ? fxDuvSaturator.holder.fxParamDriverList.get(2) : null
        readonly property int selected: driver ? ConnectionInterface.unitsHelper.fxToSigned(driver.value) : -1

        x: 0.235 * fxDuvSaturator.width
        y: 0.24 * fxDuvSaturator.height
        width: 0
        height: 0.61 * fxDuvSaturator.height

        Repeater {
            model: ["A", "B", "C", "D", "E"]

            Image {
                id: modelButton

                required property int index
                required property string modelData

                objectName: "modelButton" + modelData
                x: -width / 2
                y: 0.25 * index * mode.height - height / 2
                width: fxDuvSaturator.buttonWidth
                height: fxDuvSaturator.buttonHeight
                fillMode: Image.PreserveAspectFit
                source: fxSourcePrefix + "FxDUVSaturator_Btn_" + modelData + (mode.selected === index ? "_On" : "_Off")

                MouseArea {
                    anchors.fill: parent
                    onReleased: {
                        if (containsMouse && mode.driver)
                            mode.driver.value = ConnectionInterface.unitsHelper.fxToOffset(modelButton.index);
                    }
                }
            }
        }
    }
    PointerKnob {
        id: biasKnob
        objectName: "biasKnob"
        paramIndex: 3
        centreX: 0.1
        centreY: 0.863
        step: 5
        translatorStep: 5
    }
    CogKnob {
        id: tiltKnob
        objectName: "tiltKnob"
        paramIndex: 4
        centreX: 0.4175
        centreY: 0.2655
        size: 0.102
    }
    CogKnob {
        id: levelKnob
        objectName: "levelKnob"
        paramIndex: 1
        centreX: 0.6165
        centreY: 0.2655
        size: 0.102
    }
    SwitchButton {
        id: lfQButton
        objectName: "lfQButton"
        paramIndex: 6
        centreX: 0.3615
        centreY: 0.786
        offPicture: "FxDUVSaturator_Btn_Off"
        onPicture: "FxDUVSaturator_Btn_On"
    }
    PointerKnob {
        id: lfCutKnob
        objectName: "lfCutKnob"
        paramIndex: 5
        centreX: 0.499
        centreY: 0.836
        rotationRange: 273
    }
    SwitchButton {
        id: hfTypeButton
        objectName: "hfTypeButton"
        paramIndex: 8
        centreX: 0.624
        centreY: 0.688
        verticalAlignment: Image.AlignVCenter
        offPicture: "FxDUVSaturator_Btn_6"
        onPicture: "FxDUVSaturator_Btn_12"
    }
    PointerKnob {
        id: hfCutKnob
        objectName: "hfCutKnob"
        paramIndex: 7
        centreX: 0.682
        centreY: 0.836
        rotationRange: 273
    }
    FxSaturatorMeters {
        holder: fxDuvSaturator.holder
        frameSource: fxSourcePrefix + "FxDUVSaturator_VUOverlay"
        areaX: 0.7683
        areaY: 0.2828
        areaWidth: 0.1724
        areaHeight: 0.5698
        frameX: 0.7539
        frameY: 0.2378
        frameWidth: 0.2028
        frameHeight: 0.6479
        topNeedleYRatio: 0.2340
        bottomNeedleYRatio: 0.7710
    }

    // A knob square of the given share of the width, centred on its point of the panel.
    component Knob: FxPanelKnob {
        property real centreX: 0
        property real centreY: 0
        property real size: 0.068

        holder: fxDuvSaturator.holder
        markerImageAngle: 0
        x: centreX * fxDuvSaturator.width - width / 2
        y: centreY * fxDuvSaturator.height - height / 2
        width: size * fxDuvSaturator.width
        height: width
    }
    component CogKnob: Knob {
        startAngle: -135
        rotationRange: 270
        dialImageUrl: fxSourcePrefix + "FxDUVSaturator_CogRotaryRing"
        dialImageHighlightUrl: fxSourcePrefix + "FxDUVSaturator_CogRotaryRingHighlighted"
    }
    component PointerKnob: Knob {
        startAngle: -136
        rotationRange: 272
        dialImageUrl: fxSourcePrefix + "FxDUVSaturator_PointerKnob"
        dialImageHighlightUrl: fxSourcePrefix + "FxDUVSaturator_PointerKnobHighlighted"
    }
    // A two-state picture button: off only on the holder's off word; a release inside flips it.
    component SwitchButton: Image {
        id: button

        property int paramIndex: 0
        property real centreX: 0
        property real centreY: 0
        property string offPicture: ""
        property string onPicture: ""
        readonly property var driver: fxDuvSaturator.holder ? fxDuvSaturator.holder.fxParamDriverList.get(paramIndex) : null
        readonly property bool isOff: driver !== null && fxDuvSaturator.holder !== null && driver.value === fxDuvSaturator.holder.stdSwitchValues[0]

        x: centreX * fxDuvSaturator.width - width / 2
        y: centreY * fxDuvSaturator.height - height / 2
        width: fxDuvSaturator.buttonWidth
        height: fxDuvSaturator.buttonHeight
        fillMode: Image.PreserveAspectFit
        verticalAlignment: Image.AlignBottom
        source: fxSourcePrefix + (isOff ? offPicture : onPicture)

        MouseArea {
            id: buttonArea
            anchors.fill: parent
            onReleased: fxDuvSaturator.toggle(buttonArea, button.driver)
        }
    }
}
