// The fixed data of the plate reverb panel: the program's slot indices (named after the console's own
// parameter words, which differ from the names the holder reports at several slots: the panel goes by
// the index), the two words of the all-echoes switch, the plate types in the console's own order with a
// spacer that keeps one cell of the type grid empty, and the six echo taps.
import QtQuick

Item {
    id: fxData

    readonly property int const_MVFX_PLATE_REVERB_PLATE_TYPE_PARAM_IDX: 0
    readonly property int const_MVFX_PLATE_REVERB_PREDELAY_PARAM_IDX: 1
    readonly property int const_MVFX_PLATE_REVERB_REFLECTION_DETAIL_PARAM_IDX: 2
    readonly property int const_MVFX_PLATE_REVERB_INPUT_DIFFUSION_PARAM_IDX: 3
    readonly property int const_MVFX_PLATE_REVERB_BODY_DIFFUSION_PARAM_IDX: 4
    readonly property int const_MVFX_PLATE_REVERB_SIZE_PARAM_IDX: 5
    readonly property int const_MVFX_PLATE_REVERB_SHAPE_PARAM_IDX: 6
    readonly property int const_MVFX_PLATE_REVERB_ERF_DIRECT_FDN_FEED_PARAM_IDX: 7
    readonly property int const_MVFX_PLATE_REVERB_LOW_XOVER_FREQ_PARAM_IDX: 8
    readonly property int const_MVFX_PLATE_REVERB_LOW_XOVER_GAIN_PARAM_IDX: 9
    readonly property int const_MVFX_PLATE_REVERB_HIGH_XOVER_FREQ_PARAM_IDX: 10
    readonly property int const_MVFX_PLATE_REVERB_HIGH_XOVER_GAIN_PARAM_IDX: 11
    readonly property int const_MVFX_PLATE_REVERB_COLOUR_FREQ_PARAM_IDX: 12
    readonly property int const_MVFX_PLATE_REVERB_COLOUR_GAIN_PARAM_IDX: 13
    readonly property int const_MVFX_PLATE_REVERB_DECAY_TIME_PARAM_IDX: 14
    readonly property int const_MVFX_PLATE_REVERB_CORRECTION_FREQ_PARAM_IDX: 15
    readonly property int const_MVFX_PLATE_REVERB_CORRECTION_GAIN_PARAM_IDX: 16
    readonly property int const_MVFX_PLATE_REVERB_REFLECTION_LEVEL_PARAM_IDX: 17
    readonly property int const_MVFX_PLATE_REVERB_DECAY_LEVEL_PARAM_IDX: 18
    readonly property int const_MVFX_PLATE_REVERB_FDN_MODULATION_SPEED_PARAM_IDX: 19
    readonly property int const_MVFX_PLATE_REVERB_FDN_MODULATION_DEPTH_PARAM_IDX: 20
    readonly property int const_MVFX_PLATE_REVERB_LF_CUT_FREQ_PARAM_IDX: 21
    readonly property int const_MVFX_PLATE_REVERB_HF_CUT_FREQ_PARAM_IDX: 22
    readonly property int const_MVFX_PLATE_REVERB_ERF_TYPE_PARAM_IDX: 23
    readonly property int const_MVFX_PLATE_REVERB_LF_CUT_TYPE_PARAM_IDX: 24
    readonly property int const_MVFX_PLATE_REVERB_HF_CUT_TYPE_PARAM_IDX: 25
    readonly property int const_MVFX_PLATE_REVERB_LF_CUT_GAIN_PARAM_IDX: 26
    readonly property int const_MVFX_PLATE_REVERB_HF_CUT_GAIN_PARAM_IDX: 27
    readonly property int const_MVFX_PLATE_REVERB_LOW_XOVER_TYPE_PARAM_IDX: 28
    readonly property int const_MVFX_PLATE_REVERB_HIGH_XOVER_TYPE_PARAM_IDX: 29
    readonly property int const_MVFX_PLATE_REVERB_ECHO_1_DELAY_PARAM_IDX: 30
    readonly property int const_MVFX_PLATE_REVERB_ECHO_1_GAIN_PARAM_IDX: 31
    readonly property int const_MVFX_PLATE_REVERB_ECHO_2_DELAY_PARAM_IDX: 32
    readonly property int const_MVFX_PLATE_REVERB_ECHO_2_GAIN_PARAM_IDX: 33
    readonly property int const_MVFX_PLATE_REVERB_ECHO_3_DELAY_PARAM_IDX: 34
    readonly property int const_MVFX_PLATE_REVERB_ECHO_3_GAIN_PARAM_IDX: 35
    readonly property int const_MVFX_PLATE_REVERB_ECHO_4_DELAY_PARAM_IDX: 36
    readonly property int const_MVFX_PLATE_REVERB_ECHO_4_GAIN_PARAM_IDX: 37
    readonly property int const_MVFX_PLATE_REVERB_ECHO_5_DELAY_PARAM_IDX: 38
    readonly property int const_MVFX_PLATE_REVERB_ECHO_5_GAIN_PARAM_IDX: 39
    readonly property int const_MVFX_PLATE_REVERB_ECHO_6_DELAY_PARAM_IDX: 40
    readonly property int const_MVFX_PLATE_REVERB_ECHO_6_GAIN_PARAM_IDX: 41
    readonly property int const_MVFX_PLATE_REVERB_STEREO_WIDTH_PARAM_IDX: 42
    readonly property int const_MVFX_PLATE_REVERB_LF_OUTPUT_FILTER_FREQ_PARAM_IDX: 43
    readonly property int const_MVFX_PLATE_REVERB_LF_OUTPUT_FILTER_GAIN_PARAM_IDX: 44
    readonly property int const_MVFX_PLATE_REVERB_LF_OUTPUT_FILTER_Q_PARAM_IDX: 45
    readonly property int const_MVFX_PLATE_REVERB_LF_OUTPUT_FILTER_TYPE_PARAM_IDX: 46
    readonly property int const_MVFX_PLATE_REVERB_HF_OUTPUT_FILTER_FREQ_PARAM_IDX: 47
    readonly property int const_MVFX_PLATE_REVERB_HF_OUTPUT_FILTER_GAIN_PARAM_IDX: 48
    readonly property int const_MVFX_PLATE_REVERB_HF_OUTPUT_FILTER_Q_PARAM_IDX: 49
    readonly property int const_MVFX_PLATE_REVERB_HF_OUTPUT_FILTER_TYPE_PARAM_IDX: 50
    readonly property int const_MVFX_PLATE_REVERB_ECHOES_IN_OUT_PARAM_IDX: 51
    readonly property int const_MVFX_PLATE_REVERB_ECHO_1_IN_OUT_PARAM_IDX: 52
    readonly property int const_MVFX_PLATE_REVERB_ECHO_2_IN_OUT_PARAM_IDX: 53
    readonly property int const_MVFX_PLATE_REVERB_ECHO_3_IN_OUT_PARAM_IDX: 54
    readonly property int const_MVFX_PLATE_REVERB_ECHO_4_IN_OUT_PARAM_IDX: 55
    readonly property int const_MVFX_PLATE_REVERB_ECHO_5_IN_OUT_PARAM_IDX: 56
    readonly property int const_MVFX_PLATE_REVERB_ECHO_6_IN_OUT_PARAM_IDX: 57
    readonly property int const_NUMBER_OF_MVFX_PLATE_REVERB_PARAM_IDX: 58

    readonly property int const_AllOnOff_IN: 32784
    readonly property int const_AllOnOff_OUT: 32768

    readonly property ListModel plateTypeModel: ListModel {
        ListElement {
            typeId: 0
            displayName: "Chrome"
            description: "Vintage chrome plate,\r\nmedium to large with\r\nbrighter resonance"
        }
        ListElement {
            typeId: 1
            displayName: "Steel"
            description: "Vintage Steel plate, some\r\ndark resonances"
        }
        ListElement {
            typeId: 2
            displayName: "Bright"
            description: "Overly bright medium sized"
        }
        ListElement {
            typeId: -1
            displayName: ""
            description: ""
        }
        ListElement {
            typeId: 4
            displayName: "Dark Vox"
            description: "Large sized Dark plate\r\noptimised for vocal\r\nintelligibility"
        }
        ListElement {
            typeId: 5
            displayName: "XL Plate"
            description: "Large ethereal plate with a\r\nstrong initial attack"
        }
        ListElement {
            typeId: 6
            displayName: "Vocal Focus"
            description: "A gritty dense plate designed\r\nto cut through a mix\r\nespecially for vocals"
        }
        ListElement {
            typeId: 3
            displayName: "Dark"
            description: "Overly dark large sized plate\r\nwith deep resonanses"
        }
        ListElement {
            typeId: 8
            displayName: "Ambience"
            description: "Very small ambient plate\r\ndesigned to add air. Can\r\nbecome metallic at some\r\nsettings"
        }
        ListElement {
            typeId: 9
            displayName: "Classic"
            description: "Classic artificial plate model,\r\nmedium sized. Great for\r\nGold plate vocal\r\nreproduction"
        }
        ListElement {
            typeId: 10
            displayName: "Impact"
            description: "Strong early dense plate\r\nwhich can bring focus to\r\ninstruments"
        }
        ListElement {
            typeId: 7
            displayName: "Small Plate"
            description: "Short metallic plate with\r\nsome zing"
        }
    }

    readonly property ListModel echoControls: ListModel {
        ListElement {
            echoIndex: 1
            isRightHand: false
            timeDriverIdx: 30
            gainDriverIdx: 31
            inOutDriverIdx: 52
        }
        ListElement {
            echoIndex: 2
            isRightHand: false
            timeDriverIdx: 32
            gainDriverIdx: 33
            inOutDriverIdx: 53
        }
        ListElement {
            echoIndex: 3
            isRightHand: false
            timeDriverIdx: 34
            gainDriverIdx: 35
            inOutDriverIdx: 54
        }
        ListElement {
            echoIndex: 4
            isRightHand: true
            timeDriverIdx: 36
            gainDriverIdx: 37
            inOutDriverIdx: 55
        }
        ListElement {
            echoIndex: 5
            isRightHand: true
            timeDriverIdx: 38
            gainDriverIdx: 39
            inOutDriverIdx: 56
        }
        ListElement {
            echoIndex: 6
            isRightHand: true
            timeDriverIdx: 40
            gainDriverIdx: 41
            inOutDriverIdx: 57
        }
    }

    // Strict comparison: a type id that arrives as a string matches no row.
    function findTypeRow(typeId) {
        for (let i = 0; i < plateTypeModel.count; ++i) {
            const row = plateTypeModel.get(i);
            if (row.typeId === typeId)
                return row;
        }
        return null;
    }
    function getTypeNameById(typeId) {
        const row = findTypeRow(typeId);
        return row ? row.displayName : "";
    }
    function getTypeDescriptionById(typeId) {
        const row = findTypeRow(typeId);
        return row ? row.description : "";
    }
}
