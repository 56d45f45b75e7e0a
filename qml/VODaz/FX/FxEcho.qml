// The front panel of the tape echo: six knobs, the seven-position mode selector, the noise switch and a
// needle meter of the echo level with its overload lamp.
import QtQuick
import VODaz.KXApps
import "qrc:/Gains.js" as Gains

Item {
    id: root

    readonly property var holder: driverHolder
    readonly property var meter: holder ? holder.fxSpaceEchoMeter : null
    // The lamp lights at 3 dB on the meter's scale, which reads the gain 18 dB higher.
    // qmllint disable unqualified
    readonly property bool levelLampOn: meter !== null && meter.gain + 18 * 256 >= Gains.PLUS_3_DB

    // qmllint enable unqualified
    anchors.fill: parent

    Image {
        objectName: "background"
        anchors.fill: parent
        source: "qrc:/VODaz/FX/FXEcho_Background"
    }
    AnalogueMeter {
        id: dBMeter
        objectName: "dBMeter"
        x: 0.1221 * root.width
        y: 0.2842 * root.height
        width: 0.1681 * root.width
        height: 0.1712 * root.height
        driver: root.meter
        dBOffset: 18
        startAngle: -32.5
        rotationRange: 61
        thresholdModelStart: 1
        needleColor: "red"
        needleWidth: 3
        needleHOffset: 0
        originYMultiple: 1.92
        needleImageAngle: 0
        dBGainMax: 18
        dBGainMin: -23.5
        thresholdModel: echoThresholds
    }
    Image {
        id: leftTapTempoLed
        objectName: "leftTapTempoLed"
        x: 0.3060 * root.width
        y: 0.3390 * root.height
        width: 0.0230 * root.width
        height: 0.0548 * root.height
        source: root.levelLampOn ? "qrc:/VODaz/FX/FXEcho_LedOn" : "qrc:/VODaz/FX/FXEcho_LedOff"
    }
    FxPanelSwitch {
        id: noiseToggleSwitch
        objectName: "noiseToggleSwitch"
        holder: root.holder
        paramIndex: 7
        image_x: 0.2845 * root.width
        image_y: 0.5685 * root.height
        image_width: 0.0445 * root.width
        image_height: 0.1301 * root.height
        imageOff: "qrc:/VODaz/FX/FXEcho_ToggleUp"
        imageOn: "qrc:/VODaz/FX/FXEcho_ToggleDown"
    }
    FxPanelText {
        objectName: "title"
        holder: root.holder
        isTitle: true
        x: 0.7989 * root.width
        y: 0.2671 * root.height
        width: 0.1006 * root.width
        height: 0.0548 * root.height
        elide: Text.ElideNone
    }
    FxPanelText {
        id: progNameRegion
        objectName: "progNameRegion"
        holder: root.holder
        minimumSize: theme.font.smallPixelSize
        x: 0.7989 * root.width
        y: 0.3322 * root.height
        width: 0.1006 * root.width
        height: 0.0548 * root.height
        elide: Text.ElideNone
    }
    FxPanelKnob {
        id: modeSelectorRegion
        objectName: "modeSelectorRegion"
        holder: root.holder
        paramIndex: 2
        x: 0.3937 * root.width
        y: 0.3938 * root.height
        width: 0.0934 * root.width
        height: width
        dialImageUrl: "qrc:/VODaz/FX/FXPhaser_RotaryPointer"
        dialImageHighlightUrl: "qrc:/VODaz/FX/FXPhaser_RotaryPointerPressed"
        startAngle: -45
        rotationRange: 270
        step: 6
        snapValueToStep: true
    }
    EchoKnob {
        id: inputGainRotaryRegion
        objectName: "inputGainRotaryRegion"
        paramIndex: 0
        x: 0.1695 * root.width
        y: 0.5582 * root.height
    }
    EchoKnob {
        id: bassRotaryRegion
        objectName: "bassRotaryRegion"
        paramIndex: 4
        x: 0.5431 * root.width
        y: 0.3151 * root.height
    }
    EchoKnob {
        id: trebleRotaryRegion
        objectName: "trebleRotaryRegion"
        paramIndex: 5
        x: 0.6580 * root.width
        y: 0.3151 * root.height
    }
    EchoKnob {
        id: repeatRotaryRegion
        objectName: "repeatRotaryRegion"
        paramIndex: 1
        x: 0.5431 * root.width
        y: 0.5582 * root.height
    }
    EchoKnob {
        id: intensityRotaryRegion
        objectName: "intensityRotaryRegion"
        paramIndex: 3
        x: 0.6580 * root.width
        y: 0.5582 * root.height
    }
    EchoKnob {
        id: echoVolumeRotaryRegion
        objectName: "echoVolumeRotaryRegion"
        paramIndex: 6
        x: 0.8017 * root.width
        y: 0.5582 * root.height
    }

    component EchoKnob: FxPanelKnob {
        holder: root.holder
        height: 0.1747 * root.height
        width: height
        dialImageUrl: "qrc:/VODaz/FX/FXEcho_SmallRotary"
        dialImageHighlightUrl: "qrc:/VODaz/FX/FXEcho_SmallRotaryActive"
    }

    // The meter's scale in offset form, from -65 dB to +6.5 dB; the first entry is never a needle position.
    ListModel {
        id: echoThresholds

        Component.onCompleted: {
            const table = [0x3F00, 0x5300, 0x6200, 0x6700, 0x6C00, 0x6E80, 0x7100, 0x7180, 0x7200, 0x7258, 0x72AC, 0x7300, 0x7358, 0x73AC, 0x7400, 0x7480, 0x7500, 0x7558, 0x75AC, 0x7600, 0x7658, 0x76AC, 0x7700, 0x7780, 0x7800, 0x7858, 0x78AC, 0x7900, 0x7958, 0x79AC, 0x7A00, 0x7A80, 0x7B00, 0x7B58, 0x7BAC, 0x7C00, 0x7C58, 0x7CAC, 0x7D00, 0x7D80, 0x7E00, 0x7E58, 0x7EAC, 0x7F00, 0x7F58, 0x7FAC, 0x8000, 0x8054, 0x80A8, 0x8100, 0x8154, 0x81A8, 0x8200, 0x8280, 0x8300, 0x8380, 0x8400, 0x8480, 0x8500, 0x8580, 0x8600, 0x8680];
            for (const threshold of table)
                append({
                        "threshold": threshold
                    });
        }
    }
}
