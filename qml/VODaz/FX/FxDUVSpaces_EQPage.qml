// The spaces reverb's filters: damping of the tail (LF, HF), its colour (cut/boost, HF tone) and the output
// cuts (LF, HF). Each shows its type as a picture, its frequency and, where it has one, its gain; an HF
// filter's picture steps its type on a click, and its gain is only offered for the shelf. Fills the panel;
// every place is a fraction of the panel's size.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: eqPage

    // The panel root: its tables, pictures, page and slot look-ups (its own type would be a cycle).
    required property var panel
    readonly property bool shown: panel.pageCachedIndex === 4
    readonly property int shelfType: 3

    function typeOf(driver) {
        return driver ? panel.signedValue(driver) : 0;
    }

    anchors.fill: parent
    visible: shown
    enabled: shown

    // Damping.
    TypePicture {
        objectName: "dampingLFType"
        x: 0.0307 * eqPage.width
        param: 31
        images: eqPage.panel.dampingLFImages
    }
    FrequencyBox {
        objectName: "dampingLFFreq"
        x: 0.0422 * eqPage.width
        y: 0.5926 * eqPage.height
        param: 9
    }
    TypePicture {
        objectName: "dampingHFType"
        x: 0.1816 * eqPage.width
        param: 32
        images: eqPage.panel.dampingHFImages
        steps: true
    }
    FrequencyBox {
        objectName: "dampingHFFreq"
        x: 0.1931 * eqPage.width
        param: 18
    }
    GainBox {
        objectName: "dampingHFGain"
        x: 0.1931 * eqPage.width
        param: 19
        typeParam: 32
    }

    // Colour.
    TypePicture {
        objectName: "cutBoostType"
        x: 0.3606 * eqPage.width
        param: 14
        images: eqPage.panel.colourCutImages
        // The sign of the gain picks the bell: up from 0 (as the truncated setting reads), down below.
        shownType: slot ? (eqPage.typeOf(slot) >= 0 ? 1 : 2) : 0
    }
    FrequencyBox {
        objectName: "cutBoostFreq"
        x: 0.3721 * eqPage.width
        param: 13
    }
    GainBox {
        objectName: "cutBoostGain"
        x: 0.3721 * eqPage.width
        param: 14
    }
    TypePicture {
        objectName: "hfToneType"
        x: 0.5115 * eqPage.width
        param: 30
        images: eqPage.panel.colourHFImages
        steps: true
    }
    FrequencyBox {
        objectName: "hfToneFreq"
        x: 0.5230 * eqPage.width
        param: 11
    }
    GainBox {
        objectName: "hfToneGain"
        x: 0.5230 * eqPage.width
        param: 12
        typeParam: 30
    }

    // Output.
    TypePicture {
        objectName: "lfCutType"
        x: 0.6905 * eqPage.width
        param: 26
        images: eqPage.panel.outputLFImages
    }
    FrequencyBox {
        objectName: "lfCutFreq"
        x: 0.7020 * eqPage.width
        y: 0.5926 * eqPage.height
        param: 24
    }
    TypePicture {
        objectName: "hfCutType"
        x: 0.8414 * eqPage.width
        param: 27
        images: eqPage.panel.outputHFImages
        steps: true
    }
    FrequencyBox {
        objectName: "hfCutFreq"
        x: 0.8529 * eqPage.width
        param: 25
    }
    GainBox {
        objectName: "hfCutGain"
        x: 0.8529 * eqPage.width
        param: 29
        typeParam: 27
    }

    // A filter's type as its picture; an HF filter's also shows which of its
    // types is on as a row of dots below, and a click steps it on, back to the first after the shelf.
    component TypePicture: Item {
        id: typePicture

        property int param: 0
        property var images: []
        property bool steps: false
        readonly property var slot: eqPage.panel.slotDriver(param)
        property int shownType: eqPage.typeOf(slot)

        y: 0.3206 * eqPage.height
        width: 0.1279 * eqPage.width
        height: 0.1471 * eqPage.height

        FittedPicture {
            objectName: typePicture.objectName + "Picture"
            source: eqPage.panel.typePicture(typePicture.images, typePicture.shownType)
        }
        MouseArea {
            objectName: typePicture.objectName + "Area"
            anchors.fill: parent
            enabled: typePicture.steps
            onClicked: {
                if (!typePicture.slot)
                    return;
                const next = typePicture.shownType + 1;
                typePicture.slot.value = ConnectionInterface.unitsHelper.fxToOffset(next > typePicture.images.length ? 1 : next);
            }
        }
        Item {
            objectName: typePicture.objectName.replace("Type", "Dots")
            visible: typePicture.steps
            y: 0.4676 * eqPage.height - typePicture.y
            width: typePicture.width
            height: 0.05 * eqPage.height

            FittedPicture {
                objectName: typePicture.objectName.replace("Type", "DotsPicture")
                source: typePicture.steps ? eqPage.panel.typePicture(eqPage.panel.dotImages, typePicture.shownType) : ""
            }
        }
    }

    // Centred at the drawing's own size; shrunk, never stretched, where the panel is drawn smaller than
    // the drawings were made for, so that a picture never spills out of its box.
    component FittedPicture: Image {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width)
        height: Math.min(implicitHeight, parent.height)
        fillMode: Image.PreserveAspectFit
    }

    component FrequencyBox: SlotBox {
        y: 0.5941 * eqPage.height
        units: UnitsHelper.FREQ_HZ
        decimals: 0
    }

    // A gain on its own dark box, as nothing is printed beneath it; an HF filter's only for the shelf.
    component GainBox: Item {
        id: gainBox

        property alias param: box.param
        property int typeParam: -1

        y: 0.7956 * eqPage.height
        width: 0.1049 * eqPage.width
        height: 0.1118 * eqPage.height
        visible: typeParam < 0 || eqPage.typeOf(eqPage.panel.slotDriver(typeParam)) === eqPage.shelfType

        Image {
            anchors.fill: parent
            source: eqPage.panel.fxSourcePrefix + "FxDUVSpaces_EQ_Gain_BG"
        }
        SlotBox {
            id: box
            objectName: gainBox.objectName + "Box"
            anchors.fill: parent
            units: UnitsHelper.GAIN_OFFSET_DB
            decimals: 1
        }
    }

    // A value box on one slot, over the box drawn beneath it: raw values anywhere within the slot's bounds.
    component SlotBox: RangeControl {
        property int param: 0
        property int units: 0
        property int decimals: 0

        width: 0.1049 * eqPage.width
        height: 0.1118 * eqPage.height
        color: "transparent"
        heightScalingFactor: fxContainer.heightScalingFactor
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
        textColour: eqPage.panel.uiThemeColour
        rangeBarColor: eqPage.panel.uiThemeColour
        valueMin: eqPage.panel.holder ? eqPage.panel.holder.fxParamMin(param) : 0
        valueMax: eqPage.panel.holder ? eqPage.panel.holder.fxParamMax(param) : 0
        driver: eqPage.panel.slotDriver(param)
        text: driver ? ConnectionInterface.unitsHelper.getStringForValue(driver.value, units, decimals) : ""
    }
}
