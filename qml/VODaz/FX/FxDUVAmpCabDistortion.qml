// The front panel of the amp and cabinet distortion: gain and output knobs, the four EQ knobs, the
// amplifier and cabinet selectors, the thicken switch and the loaded preset's name, framed by a border in
// the colour of the chosen amplifier.
import QtQuick
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: duvAmpCab
    objectName: "duvAmpCab"

    property string fxSourcePrefix: "qrc:/VODaz/FX/"
    readonly property var holder: fxContainer.driverHolder

    anchors.fill: parent

    ListModel {
        id: ampTypeListModel
        objectName: "ampTypeListModel"

        ListElement {
            buttonText: "Delux"
            typeId: 0
        }
        ListElement {
            buttonText: "VX30"
            typeId: 1
        }
        ListElement {
            buttonText: "MPlex"
            typeId: 2
        }
        ListElement {
            buttonText: "BDS1"
            typeId: 3
        }
        ListElement {
            buttonText: "Bass VT"
            typeId: 4
        }
    }
    ListModel {
        id: ampCabBorderListModel
        objectName: "ampCabBorderListModel"

        ListElement {
            imageSource: "FxDUVAmpCab_Fender_Border_White"
        }
        ListElement {
            imageSource: "FxDUVAmpCab_Vox_Border_Purple"
        }
        ListElement {
            imageSource: "FxDUVAmpCab_Marshall_Border_Gold"
        }
        ListElement {
            imageSource: "FxDUVAmpCab_Boss_Border_Orange"
        }
        ListElement {
            imageSource: "FxDUVAmpCab_Ampeg_Border_Blue"
        }
    }
    ListModel {
        id: cabSimListModel
        objectName: "cabSimListModel"

        ListElement {
            buttonText: "None"
            typeId: 0
        }
        ListElement {
            buttonText: "FDR 1x12"
            typeId: 1
        }
        ListElement {
            buttonText: "FV 2x10"
            typeId: 2
        }
        ListElement {
            buttonText: "VX 2x12"
            typeId: 3
        }
        ListElement {
            buttonText: "Cel 1x12"
            typeId: 4
        }
        ListElement {
            buttonText: "MCel 4x12"
            typeId: 5
        }
        ListElement {
            buttonText: "VCel 2x12"
            typeId: 6
        }
        ListElement {
            buttonText: "Bass 8x10A"
            typeId: 7
        }
        ListElement {
            buttonText: "Bass 8x10B"
            typeId: 8
        }
        ListElement {
            buttonText: "Bass 1x15"
            typeId: 9
        }
    }

    Image {
        objectName: "background"
        anchors.fill: parent
        source: duvAmpCab.fxSourcePrefix + "FxDUVAmpCab_BG"
    }
    // Follows the amplifier from any source; a value without a row leaves the border as it was.
    Image {
        id: borderOverlay
        objectName: "borderOverlay"

        property int paramIndex: 2
        readonly property var driver: duvAmpCab.holder ? duvAmpCab.holder.fxParamDriverList.get(paramIndex) : null
        readonly property int driverVal: driver ? ConnectionInterface.unitsHelper.fxToSigned(driver.value) : -1

        function showRow() {
            if (driverVal >= 0 && driverVal < ampCabBorderListModel.count)
                source = duvAmpCab.fxSourcePrefix + ampCabBorderListModel.get(driverVal).imageSource;
        }

        anchors.fill: parent
        onDriverValChanged: showRow()
        Component.onCompleted: showRow()
    }
    Item {
        id: progNameRegion
        objectName: "progNameRegion"
        x: 0.3266 * duvAmpCab.width
        y: 0.3563 * duvAmpCab.height
        width: 0.3466 * duvAmpCab.width
        height: 0.0709 * duvAmpCab.height

        FxPanelText {
            id: progNameText
            objectName: "progNameText"
            anchors.fill: parent
            holder: duvAmpCab.holder
        }
    }
    LargeKnob {
        id: gainControlRegion
        objectName: "gainControlRegion"
        paramIndex: 0
        x: 0.0519 * duvAmpCab.width
    }
    LargeKnob {
        id: outputControlRegion
        objectName: "outputControlRegion"
        paramIndex: 1
        x: 0.8125 * duvAmpCab.width
    }
    SmallKnob {
        id: subControlRegion
        objectName: "subControlRegion"
        paramIndex: 4
        x: 0.2782 * duvAmpCab.width
    }
    SmallKnob {
        id: bassControlRegion
        objectName: "bassControlRegion"
        paramIndex: 5
        x: 0.3961 * duvAmpCab.width
    }
    SmallKnob {
        id: midControlRegion
        objectName: "midControlRegion"
        paramIndex: 6
        x: 0.5141 * duvAmpCab.width
    }
    SmallKnob {
        id: trebleControlRegion
        objectName: "trebleControlRegion"
        paramIndex: 7
        x: 0.6320 * duvAmpCab.width
    }
    Selector {
        id: ampTypeDropDownRegion
        objectName: "ampTypeDropDownRegion"
        x: 0.0722 * duvAmpCab.width

        FxDUVAmpCabDistortion_DropDown {
            id: ampTypeDropDown
            objectName: "ampTypeDropDown"
            anchors.fill: parent
            paramIndex: 2
            model: ampTypeListModel
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
        }
    }
    Selector {
        id: cabSimDropDownRegion
        objectName: "cabSimDropDownRegion"
        x: 0.7262 * duvAmpCab.width

        FxDUVAmpCabDistortion_DropDown {
            objectName: "cabSimDropDown"
            anchors.fill: parent
            paramIndex: 3
            model: cabSimListModel
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
        }
    }
    FxPanelSwitch {
        id: wideSwitch
        objectName: "wideSwitch"
        holder: duvAmpCab.holder
        paramIndex: 8
        isVertical: false
        image_x: 0.1734 * duvAmpCab.width
        image_y: 0.4777 * duvAmpCab.height
        image_width: 0.0616 * duvAmpCab.width
        image_height: 0.1073 * duvAmpCab.height
        imageOff: duvAmpCab.fxSourcePrefix + "FxDUVAmpCab_Thicken_OFF"
        imageOn: duvAmpCab.fxSourcePrefix + "FxDUVAmpCab_Thicken_ON"
    }

    // A knob region, square, the knob filling it over its body picture.
    component Knob: Item {
        id: region

        property alias paramIndex: knob.paramIndex
        property string pictureStem: ""
        readonly property alias knob: knob

        height: width

        FxPanelKnob {
            id: knob
            anchors.fill: parent
            holder: duvAmpCab.holder
            baseImageUrl: duvAmpCab.fxSourcePrefix + region.pictureStem + "_BG"
            dialImageUrl: duvAmpCab.fxSourcePrefix + region.pictureStem + "_Pointer"
            dialImageHighlightUrl: duvAmpCab.fxSourcePrefix + region.pictureStem + "_Pointer_Selected"
        }
    }
    component LargeKnob: Knob {
        pictureStem: "FxDUVAmpCab_Large_Rotary"
        y: 0.5951 * duvAmpCab.height
        width: 0.1356 * duvAmpCab.width
    }
    component SmallKnob: Knob {
        pictureStem: "FxDUVAmpCab_Small_Rotary"
        y: 0.6478 * duvAmpCab.height
        width: 0.0898 * duvAmpCab.width
    }
    component Selector: Item {
        y: 0.2166 * duvAmpCab.height
        width: 0.2016 * duvAmpCab.width
        height: 0.1113 * duvAmpCab.height
    }
}
