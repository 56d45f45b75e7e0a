// The front panel of the sub-harmonic bass enhancer: LF input, infra and sub levels, the upper frequency
// cut, the infra bass / lost fundamental lamps and the peak meters of the infra and sub bands.
import QtQuick
import VODaz.KXApps
import ConnectionInterfaceSingleton

Item {
    id: root

    property var driverHolder: ConnectionInterface.channelManager && ConnectionInterface.channelManager.selected && ConnectionInterface.channelManager.selected.channelDrivers ? ConnectionInterface.channelManager.selected.channelDrivers.fxDriverHolder : null
    readonly property var holder: fxContainer ? fxContainer.driverHolder : null

    anchors.fill: parent

    ListModel {
        id: meterValueModel

        ListElement {
            value: 12
            ledIndex: 0
        }
        ListElement {
            value: 6
            ledIndex: 0
        }
        ListElement {
            value: 0
            ledIndex: 1
        }
        ListElement {
            value: -6
            ledIndex: 1
        }
        ListElement {
            value: -12
            ledIndex: 1
        }
        ListElement {
            value: -18
            ledIndex: 2
        }
        ListElement {
            value: -24
            ledIndex: 2
        }
        ListElement {
            value: -30
            ledIndex: 2
        }
        ListElement {
            value: -36
            ledIndex: 2
        }
    }
    ListModel {
        id: meterLedModel

        ListElement {
            ledOff: "qrc:/VODaz/FX/FXUndertone_LEDMeterOff"
            ledOn: "qrc:/VODaz/FX/FXUndertone_LEDMeterRed"
        }
        ListElement {
            ledOff: "qrc:/VODaz/FX/FXUndertone_LEDMeterOff"
            ledOn: "qrc:/VODaz/FX/FXUndertone_LEDMeterYellow"
        }
        ListElement {
            ledOff: "qrc:/VODaz/FX/FXUndertone_LEDMeterOff"
            ledOn: "qrc:/VODaz/FX/FXUndertone_LEDMeterGreen"
        }
    }

    Image {
        objectName: "background"
        anchors.fill: parent
        source: "qrc:/VODaz/FX/FXUndertone_Background"
    }
    FxPanelText {
        objectName: "title"
        holder: root.holder
        isTitle: true
        x: progNameRegion.x
        y: 0.5908 * root.height
        width: progNameRegion.width
        height: progNameRegion.height
    }
    Item {
        id: progNameRegion
        objectName: "progNameRegion"
        x: 0.0201 * root.width
        y: 0.7329 * root.height
        width: 0.2371 * root.width
        height: 0.0822 * root.height

        FxPanelText {
            id: progNameText
            objectName: "progNameText"
            anchors.fill: parent
            holder: root.holder
        }
    }
    UndertoneKnob {
        id: lfInputControl
        objectName: "lfInputControl"
        paramIndex: 0
        x: 0.2960 * root.width
        y: 0.1986 * root.height
    }
    UndertoneKnob {
        id: infraLevelControl
        objectName: "infraLevelControl"
        paramIndex: 1
        x: 0.4368 * root.width
    }
    UndertoneKnob {
        id: subLevelControl
        objectName: "subLevelControl"
        paramIndex: 2
        x: 0.6796 * root.width
    }
    UndertoneKnob {
        id: upperFreqCutControl
        objectName: "upperFreqCutControl"
        paramIndex: 3
        x: 0.8807 * root.width
    }
    ImageToggleSwitch {
        id: infraBassSwitch
        objectName: "infraBassSwitch"
        x: 0.3032 * root.width
        y: 0.5651 * root.height
        width: 0.0632 * root.width
        height: 0.2397 * root.height
        upIsOn: true
        isVertical: true
        fxValues: root.driverHolder ? root.driverHolder.stdSwitchValues : null
        driver: root.holder ? root.holder.fxParamDriverList.get(4) : null
        imageOff: "qrc:/VODaz/FX/FXUndertone_InfraBassDown"
        imageOn: "qrc:/VODaz/FX/FXUndertone_InfraBassUp"
    }
    BandMeter {
        id: infraMeter
        objectName: "infraMeter"
        x: 0.5402 * root.width
        driver: root.driverHolder ? root.driverHolder.fxVoveDezaInfraMeter : null
    }
    BandMeter {
        id: subMeter
        objectName: "subMeter"
        x: 0.7859 * root.width
        driver: root.driverHolder ? root.driverHolder.fxVoveDezaSubMeter : null
    }

    component UndertoneKnob: FxPanelKnob {
        holder: root.holder
        y: 0.2705 * root.height
        width: 0.0790 * root.width
        height: width
        dialImageUrl: "qrc:/VODaz/FX/FXUndertone_RotaryPointer"
        dialImageHighlightUrl: "qrc:/VODaz/FX/FXUndertone_RotaryPressed"
    }
    component BandMeter: LEDMeter {
        y: 0.2329 * root.height
        vertical: true
        ledWidth: 0.0230 * root.width
        ledHeight: 0.0240 * root.height
        ledStride: 0.0309 * root.height
        driverOffset: 18
        valuemodel: meterValueModel
        ledModel: meterLedModel
    }
}
