// The front panel of the vocal tuner: the correction meter with the corrected note in its middle, the
// correction, retune, transition and tracking knobs with their draggable read-outs, bypass, vocal range and
// reference pitch, the row of note keys with their states, and the key and scale box with its page.
import QtQuick
import VODaz
import GuiSettingsSingleton
import ConnectionInterfaceSingleton

Item {
    id: duvVocalTuner
    objectName: "duvVocalTuner"

    readonly property int const_NUMBER_OF_KEYS: 12
    property string fxSourcePrefix: "qrc:/VODaz/FX/"
    property color uiThemeColour: "#6C8289"
    property color uiHighlightColour: "#FF503C"
    property string rotaryHandleImageSource: fxSourcePrefix + "FxDUV_TUNER_Rotary"
    property string rotaryHighlightSelected: fxSourcePrefix + "FxDUV_TUNER_Rotary_Highlighted"
    readonly property var lockDriver: getDriver(62)
    property int globalKeyActive: lockDriver ? fxToSigned(lockDriver.value) : 0
    readonly property var pianoStateImages: ["", fxSourcePrefix + "DUV_TunerGridder_Dash", fxSourcePrefix + "DUV_TunerGridder_Left", fxSourcePrefix + "DUV_TunerGridder_Right", fxSourcePrefix + "DUV_TunerGridder_X"]
    readonly property var noteDrivers: [5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16]
    readonly property var scales: keyScale.scales
    readonly property var holder: fxContainer ? fxContainer.driverHolder : null
    readonly property string fontFamily: uiThemeFont.name

    function clamp(value, min, max) {
        return Math.max(min, Math.min(max, value));
    }
    function getDriver(param) {
        return holder ? holder.fxParamDriverList.get(param) : null;
    }
    function fxToSigned(value) {
        return ConnectionInterface.unitsHelper.fxToSigned(value);
    }
    anchors.fill: parent

    // Presses and touches on the panel's empty parts go nowhere.
    MouseArea {
        anchors.fill: parent
        onClicked: {
        }
    }
    MultiPointTouchArea {
        anchors.fill: parent
        onUpdated: {
        }
    }
    FontLoader {
        id: uiThemeFont
        objectName: "uiThemeFont"
        source: "qrc:/exoMedium"
    }
    Image {
        id: backgroundImage
        objectName: "backgroundImage"
        anchors.fill: parent
        source: duvVocalTuner.fxSourcePrefix + "FxDUV_TUNER_BG"
    }
    DUV_RotaryMeterWidget {
        id: meterTrack
        objectName: "meterTrack"
        x: 0.3809 * duvVocalTuner.width
        y: 0.0375 * duvVocalTuner.height
        width: 0.2382 * duvVocalTuner.width
        height: 0.5706 * duvVocalTuner.height
        meter: duvVocalTuner.holder ? duvVocalTuner.holder.duvTunerPitchCorrCent : null
        maxRotation: 120
        arcColour: duvVocalTuner.uiHighlightColour
        arcRadius: meterTrack.width * 0.44
        arcStrokeWidth: Math.max(1, meterTrack.width * 0.05)
    }

    // The four knobs, each with its read-out and the frame that shows while either is held: slot, knob
    // place, read-out place, frame place, drag sensitivity and bounds.
    Repeater {
        id: correctionControls
        model: [{
                "name": "correction",
                "slot": 2,
                "knob": [0.8005, 0.0294, 0.0486],
                "box": [0.8676, 0.0294, 0.1125, 0.1118],
                "frame": [0.8491, 0.0206, 0.1266, 0.1294],
                "sensitivity": 100,
                "bounds": [1, 100]
            }, {
                "name": "retune",
                "slot": 0,
                "knob": [0.7634, 0.1912, 0.0512],
                "box": [0.8299, 0.1912, 0.1125, 0.1176],
                "frame": [0.8146, 0.1853, 0.1279, 0.1294],
                "sensitivity": 100,
                "bounds": [10, 200]
            }, {
                "name": "transition",
                "slot": 1,
                "knob": [0.7634, 0.3559, 0.0512],
                "box": [0.8299, 0.3559, 0.1125, 0.1176],
                "frame": [0.8146, 0.35, 0.1279, 0.1294],
                "sensitivity": 100,
                "bounds": [10, 200]
            }, {
                "name": "tracking",
                "slot": 64,
                "knob": [0.7992, 0.5206, 0.0512],
                "box": [0.8657, 0.5206, 0.1100, 0.1176],
                "frame": [0.8504, 0.5147, 0.1253, 0.1294],
                "sensitivity": 15,
                "bounds": [0, 20]
            }]

        DUV_KnobReadout {
            id: control

            required property var modelData

            panel: duvVocalTuner
            holder: duvVocalTuner.holder
            name: modelData.name
            slot: modelData.slot
            knob: modelData.knob
            box: modelData.box
            frame: modelData.frame
            sensitivity: modelData.sensitivity
            bounds: modelData.bounds
            // Retune and transition hold plain milliseconds; correction and tracking signed counts, tracking
            // shown and turned the other way round.
            plain: name === "retune" || name === "transition"
            mirroredAt: name === "tracking" ? 20 : -1
            invertRotary: name === "tracking"
            dialImageUrl: duvVocalTuner.rotaryHandleImageSource
            highlightSource: duvVocalTuner.rotaryHighlightSelected
            textColour: duvVocalTuner.uiThemeColour
            fontFamily: duvVocalTuner.fontFamily
            text: plain ? ConnectionInterface.unitsHelper.getStringForValue(raw, UnitsHelper.NO_UNITS, 0) + " ms" : (name === "correction" ? driverValue + " %" : driverValue)
        }
    }

    DUV_BypassButton {
        id: bypassButton
        objectName: "bypassButton"
        x: 0.4527 * duvVocalTuner.width
        y: 0.4471 * duvVocalTuner.height
        width: 0.0946 * duvVocalTuner.width
        height: 0.0853 * duvVocalTuner.height
        holder: duvVocalTuner.holder
        bypassParam: 20
        border.width: 0.02 * width
        themeColour: duvVocalTuner.uiThemeColour
        highlightColour: duvVocalTuner.uiHighlightColour
        fontFamily: duvVocalTuner.fontFamily
    }

    // Vocal range and reference pitch: pills whose caption alone takes the drag.
    Repeater {
        model: [{
                "name": "range",
                "slot": 65,
                "place": [0.0256, 0.4971, 0.1228, 0.0941],
                "sensitivity": 5,
                "bounds": [0, 3]
            }, {
                "name": "referencePitch",
                "slot": 17,
                "place": [0.1734, 0.4971, 0.1039, 0.0941],
                "sensitivity": 10,
                "bounds": [430, 450]
            }]

        DUV_PillReadout {
            id: pill

            required property var modelData
            readonly property var ranges: ["Default", "Baritone", "Tenor/Alto", "Soprano"]

            objectName: modelData.name
            x: modelData.place[0] * duvVocalTuner.width
            y: modelData.place[1] * duvVocalTuner.height
            width: modelData.place[2] * duvVocalTuner.width
            height: modelData.place[3] * duvVocalTuner.height
            panel: duvVocalTuner
            holder: duvVocalTuner.holder
            slot: modelData.slot
            sensitivity: modelData.sensitivity
            bounds: modelData.bounds
            selectedBorderWidth: 0.02 * width
            themeColour: duvVocalTuner.uiThemeColour
            highlightColour: duvVocalTuner.uiHighlightColour
            fontFamily: duvVocalTuner.fontFamily
            // A range outside the four names shows nothing, and so leaves nothing to press.
            text: modelData.name === "range" ? (driverValue >= 0 && driverValue < ranges.length ? ranges[driverValue] : "") : driverValue + " Hz"
        }
    }

    DUV_CorrectedNoteDisplay {
        meter: duvVocalTuner.holder ? duvVocalTuner.holder.duvTunerPitchCorrNote : null
        bypassActive: bypassButton.bypassActive
        fontFamily: duvVocalTuner.fontFamily
        captionColour: duvVocalTuner.uiThemeColour
    }
    DUV_NoteStateKeys {
        noteDrivers: duvVocalTuner.noteDrivers
        customParam: 63
        stateImages: duvVocalTuner.pianoStateImages
        sharpMarginOfWidth: 0.08
    }
    DUV_KeyScaleSelector {
        id: keyScale
        lockParam: 62
        customParam: 63
        popupSource: duvVocalTuner.fxSourcePrefix + "FxDUV_TUNER_Popup"
        globalOnSource: duvVocalTuner.fxSourcePrefix + "FxDUV_TUNER_GlobalKey_ON"
        globalOffSource: duvVocalTuner.fxSourcePrefix + "FxDUV_TUNER_GlobalKey_OFF"
        keyDisplayY: 0.2353
        themeColour: duvVocalTuner.uiThemeColour
        highlightColour: duvVocalTuner.uiHighlightColour
        fontFamily: duvVocalTuner.fontFamily
    }
}
