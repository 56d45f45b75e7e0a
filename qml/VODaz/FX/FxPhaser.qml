// The front panel of the phaser: stages, resonance, rate, depth, offset and LFO shape, the LFO's mono or
// split switch, and two lamps that glow with the left and right LFO as the console meters them. The
// stepped knobs write only their steps but point at the slot's exact value.
import QtQuick
import VODaz.KXApps
import "qrc:/Gains.js" as Gains

Item {
    id: root

    readonly property var holder: driverHolder

    // Full at 0 dB and above, dark at -30 dB and below; without a meter the lamp stays dark.
    function lampOpacity(meter) {
        // qmllint disable unqualified
        return meter ? 1 - Math.min(1, Math.max(meter.gain / Gains.MINUS_30_DB, 0)) : 0;
    // qmllint enable unqualified
    }

    anchors.fill: parent

    Image {
        objectName: "background"
        anchors.fill: parent
        source: "qrc:/VODaz/FX/FXPhaser_Background"
    }
    PhaserText {
        objectName: "title"
        isTitle: true
        y: 0.4041 * root.height
    }
    PhaserText {
        id: progNameRegion
        objectName: "progNameRegion"
        y: 0.5000 * root.height
    }
    PhaserKnobRegion {
        id: phaseStagesRegion
        objectName: "phaseStagesRegion"
        x: 0.2845 * root.width
        y: 0.1678 * root.height

        PhaserStagesKnob {
            id: phaseStagesControl
            objectName: "phaseStagesControl"
            paramIndex: 13
        }
    }
    PhaserKnobRegion {
        id: mixrRegion
        objectName: "mixrRegion"
        x: 0.4253 * root.width
        y: 0.4144 * root.height

        PhaserKnob {
            id: mixrControl
            objectName: "mixrControl"
            paramIndex: 7
        }
    }
    PhaserKnobRegion {
        id: resonanceStagesRegion
        objectName: "resonanceStagesRegion"
        x: 0.2845 * root.width
        y: 0.6575 * root.height

        PhaserStagesKnob {
            id: resonanceStagesControl
            objectName: "resonanceStagesControl"
            paramIndex: 12
        }
    }
    PhaserKnobRegion {
        id: rateHzRegion
        objectName: "rateHzRegion"
        x: 0.6106 * root.width
        y: 0.1678 * root.height

        PhaserKnob {
            id: rateHzControl
            objectName: "rateHzControl"
            paramIndex: 2
        }
    }
    PhaserKnobRegion {
        id: depthRegion
        objectName: "depthRegion"
        x: 0.8333 * root.width
        y: 0.1678 * root.height

        PhaserKnob {
            id: depthControl
            objectName: "depthControl"
            paramIndex: 14
        }
    }
    PhaserLamp {
        id: leftLFOLedOff
        objectName: "leftLFOLedOff"
        x: leftLFOLedOn.x
        source: "qrc:/VODaz/FX/FXPhaser_MeterOff"
    }
    PhaserLamp {
        id: leftLFOLedOn
        objectName: "leftLFOLedOn"
        x: 0.7112 * root.width
        source: "qrc:/VODaz/FX/FXPhaser_MeterOn"
        opacity: root.lampOpacity(root.holder ? root.holder.fxPhaserLFOLMeter : null)
    }
    PhaserLamp {
        id: rightLFOLedOff
        objectName: "rightLFOLedOff"
        x: rightLFOLedOn.x
        source: "qrc:/VODaz/FX/FXPhaser_MeterOff"
    }
    PhaserLamp {
        id: rightLFOLedOn
        objectName: "rightLFOLedOn"
        x: 0.7428 * root.width
        source: "qrc:/VODaz/FX/FXPhaser_MeterOn"
        opacity: root.lampOpacity(root.holder ? root.holder.fxPhaserLFORMeter : null)
    }
    ImageToggleSwitch {
        id: lfoToggleSwitch
        objectName: "lfoToggleSwitch"
        x: 0.7213 * root.width
        y: 0.5616 * root.height
        width: 0.0445 * root.width
        height: 0.1507 * root.height
        fxValues: root.holder ? root.holder.stdSwitchValues : [32768, 32784]
        driver: root.holder ? root.holder.fxParamDriverList.get(1) : null
        imageOff: "qrc:/VODaz/FX/FXPhaser_LFOSwitchSplit"
        imageOn: "qrc:/VODaz/FX/FXPhaser_LFOSwitchMono"
    }
    PhaserKnobRegion {
        id: offsetRegion
        objectName: "offsetRegion"
        x: 0.8333 * root.width
        y: 0.6575 * root.height

        PhaserKnob {
            id: offsetControl
            objectName: "offsetControl"
            paramIndex: 15
        }
    }
    PhaserKnobRegion {
        id: lfoSelectRegion
        objectName: "lfoSelectRegion"
        x: 0.6106 * root.width
        y: 0.6575 * root.height

        PhaserKnob {
            id: lfoSelectControl
            objectName: "lfoSelectControl"
            paramIndex: 0
            startAngle: 0
            rotationRange: 180
            step: 3
        }
    }

    component PhaserText: FxPanelText {
        holder: root.holder
        x: 0.0474 * root.width
        width: 0.1753 * root.width
        height: 0.0753 * root.height
        elide: Text.ElideNone
        color: "red"
    }
    component PhaserKnobRegion: Item {
        width: 0.0848 * root.width
        height: width
    }
    component PhaserKnob: FxPanelKnob {
        holder: root.holder
        anchors.fill: parent
        dialImageUrl: "qrc:/VODaz/FX/FXPhaser_RotaryPointer"
        dialImageHighlightUrl: "qrc:/VODaz/FX/FXPhaser_RotaryPointerPressed"
    }
    component PhaserStagesKnob: PhaserKnob {
        startAngle: 14
        rotationRange: 152
        step: 5
    }
    component PhaserLamp: Image {
        y: 0.4829 * root.height
        width: 0.0316 * root.width
        height: 0.0753 * root.height
    }
}
