// The spaces reverb's texture: how much the input, and the early, middle and late parts, are diffused, the
// density, and the depth and rate of the modulation. Knobs read as per cent of their travel, the three
// diffusion faders as their step. Fills the panel; every place is a fraction of the panel's size.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: texturePage

    // The panel root: its tables, pictures, page and slot look-ups (its own type would be a cycle).
    required property var panel
    readonly property bool shown: panel.pageCachedIndex === 3

    anchors.fill: parent
    visible: shown
    enabled: shown

    PercentRotary {
        objectName: "impactRotary"
        x: 0.0308 * texturePage.width
        y: 0.3349 * texturePage.height
        width: 0.1704 * texturePage.width
        paramIndex: 3
    }
    PercentRotary {
        objectName: "densityRotary"
        x: 0.2587 * texturePage.width
        y: 0.5646 * texturePage.height
        width: 0.1704 * texturePage.width
        paramIndex: 2
    }
    PercentRotary {
        objectName: "depthRotary"
        x: 0.8070 * texturePage.width
        y: 0.2584 * texturePage.height
        width: 0.1253 * texturePage.width
        paramIndex: 23
    }
    PercentRotary {
        objectName: "rateRotary"
        x: 0.8070 * texturePage.width
        y: 0.6124 * texturePage.height
        width: 0.1253 * texturePage.width
        paramIndex: 22
    }

    DiffusionFader {
        objectName: "earlyFader"
        y: 0.4161 * texturePage.height
        valueY: 0.3279 * texturePage.height
        param: 4
    }
    DiffusionFader {
        objectName: "midFader"
        y: 0.6206 * texturePage.height
        valueY: 0.5338 * texturePage.height
        param: 5
    }
    DiffusionFader {
        objectName: "lateFader"
        y: 0.8270 * texturePage.height
        valueY: 0.7382 * texturePage.height
        param: 6
    }

    // A position 0..1 over one slot of the program, within the slot's own bounds.
    // The translator type is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    component SlotTranslator: QmlFloatTranslator {
        property int param: 0

        min: texturePage.panel.holder ? texturePage.panel.holder.fxParamMin(param) : 0
        max: texturePage.panel.holder ? texturePage.panel.holder.fxParamMax(param) : 0
        driver: texturePage.panel.slotDriver(param)
    }

    // qmllint enable
    // A rotary with the per-cent of its position across its middle.
    component PercentRotary: FxDUVSpaces_RotaryRegion {
        panel: texturePage.panel
        text: percentText
    }

    // A horizontal diffusion fader and, above its right end, the step it stands on.
    component DiffusionFader: FxDUVPlateReverb_Fader {
        id: fader

        property alias param: translator.param
        property real valueY: 0
        readonly property var slot: texturePage.panel.slotDriver(translator.param)

        x: 0.4725 * texturePage.width
        width: 0.2667 * texturePage.width
        height: 0.0861 * texturePage.height
        horizontalAlignment: true
        driver: SlotTranslator {
            id: translator
        }

        Item {
            id: valueBox
            objectName: fader.objectName.replace("Fader", "Value")
            x: 0.6784 * texturePage.width - fader.x
            y: fader.valueY - fader.y
            width: 0.0473 * texturePage.width
            height: 0.0868 * texturePage.height

            Text {
                objectName: valueBox.objectName + "Text"
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: texturePage.panel.uiThemeColour
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                text: fader.slot ? ConnectionInterface.unitsHelper.fxToSigned(fader.slot.value) : ""
            }
        }
    }
}
