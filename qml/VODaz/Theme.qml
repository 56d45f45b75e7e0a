// The base theme: colour table, meter skin, common metrics with the control skins, fonts and FX icons.
import QtQuick

Item {
    id: root

    property string themeName: "Standard"
    property Theme_ColorTable colors: Theme_ColorTable {
    }
    property Item meters: SkinMeters {
    }
    property Theme_Common common: Theme_Common {
    }
    property Item font: Item {
        id: fontBlock

        property string normalFamily
        property real fontScalingFactor: Math.min(heightScalingFactor, widthScalingFactor)
        property real smallPixelSize: 18 * fontScalingFactor
        property real smallerThanNormalPixelSize: 22 * fontScalingFactor
        property real normalPixelSize: 26 * fontScalingFactor
        property real normalLargePixelSize: 30 * fontScalingFactor
        property real largePixelSize: 36 * fontScalingFactor
        property real verySmallPixelSize: 15 * fontScalingFactor
        property real tinyPixelSize: 12 * fontScalingFactor
        property real veryLargePixelSize: 42 * fontScalingFactor
        property real normalHeightCentricPixelSize: 28 * heightScalingFactor
        property real largeHeightCentricPixelSize: 36 * heightScalingFactor
        property int sizeMode: Text.FixedSize

        FontLoader {
            id: fontLoader
            source: "qrc:/opensans"
            // Taken once: the family does not follow the loader afterwards.
            Component.onCompleted: fontBlock.normalFamily = name
        }
    }
    property Item fx: Item {
        property string fxSourcePrefix: "qrc:/VODaz/FX/"

        // The icon of an FX unit type (the FX driver holder's eUIFxType); any other value shows an empty rack.
        function fxIconImgString(fxUnitType) {
            const names = ["EmptyRack_Icon", "ZID_Icon", "StereoDelay_Icon", "Flange_Icon", "Chorus_Icon", "ADT_Icon", "SymphChorus_Icon", "GatedVerb_Icon", "Phaser_Icon", "MultiBD3_Icon", "MultiBD4_Icon", "DeEsser_Icon", "DynEQ4_Icon", "UnderTone_Icon", "BBD_Icon", "Echo_Icon", "Spaces", "AmpCab_Icon", "Plate_Icon", "VocalGridder_Icon", "VocalTuner_Icon", "VocalShifter_Icon", "DualHarmoniser_Icon", "QuadHarmoniser_Icon", "Saturator_Icon", "EssentialSaturator_Icon", "EssentialSpacesRoom_Icon", "EssentialSpacesHall_Icon", "EssentialPlate_Icon", "EssentialVocalPlate_Icon"];
            const known = Number.isInteger(fxUnitType) && fxUnitType >= 0 && fxUnitType < names.length;
            return fxSourcePrefix + names[known ? fxUnitType : 0];
        }
    }
}
