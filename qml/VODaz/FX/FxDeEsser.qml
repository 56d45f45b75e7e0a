// The front panel of the de-esser: frequency, reduction and response knobs, the filter-type switch, the
// gain-reduction LEDs and the frequency in kilohertz; the channel and the preset are written on the tape.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    readonly property var holder: driverHolder
    readonly property var frequencyDriver: holder ? holder.fxParamDriverList.get(1) : null

    anchors.fill: parent

    ListModel {
        id: filterTypeModel
        objectName: "filterTypeModel"

        ListElement {
            driverVal: 0
            image: "qrc:/VODaz/FX/FXDeEsser_SwitchClassic"
        }
        ListElement {
            driverVal: 1
            image: "qrc:/VODaz/FX/FXDeEsser_SwitchShelf"
        }
        ListElement {
            driverVal: 2
            image: "qrc:/VODaz/FX/FXDeEsser_SwitchBandPass"
        }
    }
    ListModel {
        id: meterValueModel

        ListElement {
            value: -20
            ledIndex: 0
        }
        ListElement {
            value: -15
            ledIndex: 0
        }
        ListElement {
            value: -10
            ledIndex: 0
        }
        ListElement {
            value: -8
            ledIndex: 0
        }
        ListElement {
            value: -6
            ledIndex: 0
        }
        ListElement {
            value: -4
            ledIndex: 0
        }
        ListElement {
            value: -2
            ledIndex: 0
        }
        ListElement {
            value: -1
            ledIndex: 0
        }
        ListElement {
            value: 0.1
            ledIndex: 1
        }
    }
    // The meter lights an LED below its mark, so the lit pictures sit in the "off" role.
    ListModel {
        id: meterLedModel

        ListElement {
            ledOff: "qrc:/VODaz/FX/DeEsser_LED_Red_Small_ON"
            ledOn: "qrc:/VODaz/FX/DeEsser_LED_Red_Small_Off"
        }
        ListElement {
            ledOff: "qrc:/VODaz/FX/DeEsser_LED_Green_Small_ON"
            ledOn: "qrc:/VODaz/FX/DeEsser_LED_Green_Small_Off"
        }
    }

    Image {
        objectName: "background"
        anchors.fill: parent
        source: "qrc:/VODaz/FX/FXDeEsser_Background"
    }
    FxPanelText {
        objectName: "title"
        holder: root.holder
        isTitle: true
        x: progNameRegion.x
        y: 0.75 * root.height
        width: progNameRegion.width
        height: progNameRegion.height
        elide: progNameText.elide
        color: progNameText.color
    }
    Item {
        id: progNameRegion
        objectName: "progNameRegion"
        x: 0.1264 * root.width
        y: 0.8253 * root.height
        width: 0.2019 * root.width
        height: 0.0753 * root.height

        // Written on the tape: a name too long even at the smallest size runs past the tape's edges.
        FxPanelText {
            id: progNameText
            objectName: "progNameText"
            anchors.fill: parent
            holder: root.holder
            minimumSize: theme.font.smallPixelSize
            elide: Text.ElideNone
            color: "black"
        }
    }
    CycleImageSwitch {
        id: filterTypeSwitch
        objectName: "filterTypeSwitch"
        x: 0.2155 * root.width
        y: 0.4692 * root.height
        width: 0.1164 * root.width
        height: 0.1781 * root.height
        switchModel: filterTypeModel
        driver: root.holder ? root.holder.fxParamDriverList.get(9) : null
    }
    LEDMeter {
        id: reductionMeter
        objectName: "reductionMeter"
        x: 0.4124 * root.width
        y: 0.5 * root.height
        ledWidth: 0.0158 * root.width
        ledHeight: 0.0377 * root.height
        ledStride: 0.0201 * root.width
        driver: root.holder ? root.holder.fxDeEsserMeterDriver : null
        valuemodel: meterValueModel
        ledModel: meterLedModel
    }
    Item {
        objectName: "frequencyRegion"
        x: 0.5503 * root.width
        y: 0.1815 * root.height
        width: 0.0891 * root.width
        height: 0.0890 * root.height
        clip: true

        Text {
            objectName: "frequencyText"
            anchors.centerIn: parent
            text: root.frequencyDriver ? ConnectionInterface.unitsHelper.getStringForValue(root.frequencyDriver.value, UnitsHelper.FREQ_HZ, 0) : ""
            font.pixelSize: GuiSettings.fontSettings.smallerThanNormalPixelSize
            font.family: GuiSettings.fontSettings.normalFamily
            color: "white"
        }
    }
    DialKnob {
        id: frequencyControl
        objectName: "frequencyControl"
        paramIndex: 1
        x: 0.6193 * root.width
        y: 0.2397 * root.height
    }
    DialKnob {
        id: reductionControl
        objectName: "reductionControl"
        paramIndex: 0
        x: 0.4569 * root.width
        y: 0.7089 * root.height
    }
    DialKnob {
        id: responseControl
        objectName: "responseControl"
        paramIndex: 2
        x: 0.6193 * root.width
        y: 0.7089 * root.height
    }

    component DialKnob: FxPanelKnob {
        holder: root.holder
        width: 0.0790 * root.width
        height: width
        dialImageUrl: "qrc:/VODaz/FX/FXADT_RotaryInactive"
        dialImageHighlightUrl: "qrc:/VODaz/FX/FXADT_RotaryActive"
    }
}
