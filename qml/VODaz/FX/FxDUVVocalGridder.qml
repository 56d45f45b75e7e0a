// The front panel of the vocal gridder: the correction meter with the corrected note in its middle, the
// speed, time tolerance and pitch tolerance knobs with their draggable read-outs, bypass and reference
// pitch, the row of note keys with their four states, and the key and scale box with its popup.
import QtQuick
import VODaz
import GuiSettingsSingleton
import ConnectionInterfaceSingleton

Item {
    id: duvVocalGridder
    objectName: "duvVocalGridder"

    readonly property int const_NUMBER_OF_KEYS: 12
    property string fxSourcePrefix: "qrc:/VODaz/FX/"
    property color uiThemeColour: "#6D8389"
    property color uiHighlightColour: "#FF503C"
    property string rotaryHandleImageSource: fxSourcePrefix + "FxDUVGridder_Rotary"
    property string rotaryHighlightSelected: fxSourcePrefix + "FxDUVGridder_Rotary_Highlighted"
    readonly property var lockDriver: getDriver(22)
    property int globalKeyActive: lockDriver ? ConnectionInterface.unitsHelper.fxToSigned(lockDriver.value) : 0
    readonly property var pianoStateImages: ["", fxSourcePrefix + "DUV_TunerGridder_Dash", fxSourcePrefix + "DUV_TunerGridder_Left", fxSourcePrefix + "DUV_TunerGridder_Right"]
    readonly property var noteDrivers: [6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17]
    readonly property var scales: keyScale.scales
    readonly property var holder: fxContainer ? fxContainer.driverHolder : null
    readonly property string fontFamily: uiThemeFont.name

    function clamp(value, min, max) {
        return Math.max(min, Math.min(max, value));
    }
    function getDriver(param) {
        return holder ? holder.fxParamDriverList.get(param) : null;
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
        source: duvVocalGridder.fxSourcePrefix + "FxDUVGridder_Gridder_BG"
    }
    DUV_RotaryMeterWidget {
        id: meterTrack
        objectName: "meterTrack"
        x: 0.3809 * duvVocalGridder.width
        y: 0.0375 * duvVocalGridder.height
        width: 0.2382 * duvVocalGridder.width
        height: 0.5706 * duvVocalGridder.height
        meter: duvVocalGridder.holder ? duvVocalGridder.holder.duvGridderPitchCorrCent : null
        maxRotation: 120
        arcColour: duvVocalGridder.uiHighlightColour
        arcRadius: meterTrack.width * 0.44
        arcStrokeWidth: Math.max(1, meterTrack.width * 0.05)
    }

    // The three knobs, each with its read-out and the highlight that shows while either is held: slot, knob
    // place, read-out place, highlight place, drag sensitivity and bounds. Speed and time tolerance hold
    // plain numbers, pitch tolerance a signed percentage.
    Repeater {
        model: [{
                "name": "speed",
                "slot": 0,
                "knob": [0.7930, 0.0576, 0.0521],
                "box": [0.8676, 0.0749, 0.1060, 0.0893],
                "frame": [0.7930, 0.0548, 0.1832, 0.1304],
                "sensitivity": 20,
                "bounds": [1, 20]
            }, {
                "name": "time",
                "slot": 1,
                "knob": [0.7528, 0.2651, 0.0527],
                "box": [0.8275, 0.2810, 0.1060, 0.0893],
                "frame": [0.7528, 0.2651, 0.1832, 0.1304],
                "sensitivity": 100,
                "bounds": [0, 200]
            }, {
                "name": "pitch",
                "slot": 5,
                "knob": [0.7923, 0.4741, 0.0527],
                "box": [0.8664, 0.4905, 0.1060, 0.0893],
                "frame": [0.7923, 0.4741, 0.1832, 0.1304],
                "sensitivity": 50,
                "bounds": [0, 100]
            }]

        DUV_KnobReadout {
            required property var modelData

            panel: duvVocalGridder
            holder: duvVocalGridder.holder
            name: modelData.name
            slot: modelData.slot
            knob: modelData.knob
            box: modelData.box
            frame: modelData.frame
            sensitivity: modelData.sensitivity
            bounds: modelData.bounds
            plain: name !== "pitch"
            dialImageUrl: duvVocalGridder.rotaryHandleImageSource
            highlightSource: duvVocalGridder.rotaryHighlightSelected
            textColour: duvVocalGridder.uiThemeColour
            fontFamily: duvVocalGridder.fontFamily
            text: plain ? ConnectionInterface.unitsHelper.getStringForValue(raw, UnitsHelper.NO_UNITS, 0) + (name === "time" ? " ms" : "") : ConnectionInterface.unitsHelper.getStringForValue(raw, UnitsHelper.DUV_LINEAR_OFFSET_PERCENTAGE, 0)
        }
    }

    DUV_BypassButton {
        id: bypassButton
        objectName: "bypassButton"
        x: 0.0263 * duvVocalGridder.width
        y: 0.4827 * duvVocalGridder.height
        width: 0.1048 * duvVocalGridder.width
        height: 0.1110 * duvVocalGridder.height
        holder: duvVocalGridder.holder
        bypassParam: 21
        colours: keyScale.scaleButtonColours
        border.width: 2 * mainWindow.heightScalingFactor
        themeColour: duvVocalGridder.uiThemeColour
        highlightColour: duvVocalGridder.uiHighlightColour
        fontFamily: duvVocalGridder.fontFamily
    }
    DUV_PillReadout {
        id: referencePitch
        objectName: "referencePitch"
        x: 0.1719 * duvVocalGridder.width
        y: 0.4914 * duvVocalGridder.height
        width: 0.1079 * duvVocalGridder.width
        height: 0.0951 * duvVocalGridder.height
        panel: duvVocalGridder
        holder: duvVocalGridder.holder
        slot: 18
        sensitivity: 10
        bounds: [430, 450]
        selectedBorderWidth: 2 * mainWindow.heightScalingFactor
        themeColour: duvVocalGridder.uiThemeColour
        highlightColour: duvVocalGridder.uiHighlightColour
        fontFamily: duvVocalGridder.fontFamily
        text: driverValue + " Hz"
    }

    DUV_CorrectedNoteDisplay {
        meter: duvVocalGridder.holder ? duvVocalGridder.holder.duvGridderPitchCorrNote : null
        bypassActive: bypassButton.bypassActive
        fontFamily: duvVocalGridder.fontFamily
        captionColour: duvVocalGridder.uiThemeColour
    }
    DUV_NoteStateKeys {
        noteDrivers: duvVocalGridder.noteDrivers
        customParam: 23
        stateImages: duvVocalGridder.pianoStateImages
        sharpMarginPixels: 8 * mainWindow.widthScalingFactor
    }
    DUV_KeyScaleSelector {
        id: keyScale
        lockParam: 22
        customParam: 23
        popupSource: duvVocalGridder.fxSourcePrefix + "FxDUVGridder_Popup_BG"
        globalOnSource: duvVocalGridder.fxSourcePrefix + "FxDUVGridder_Global_ON"
        globalOffSource: duvVocalGridder.fxSourcePrefix + "FxDUVGridder_Global_OFF"
        keyDisplayY: 0.2283
        scaleButtonColours: ({
                "selectedTop": "#2E2F30",
                "selectedBottom": "#020303",
                "top": "#1F2929",
                "bottom": "#020202"
            })
        customBeforeScale: false
        customOnlyAtOne: false
        themeColour: duvVocalGridder.uiThemeColour
        highlightColour: duvVocalGridder.uiHighlightColour
        fontFamily: duvVocalGridder.fontFamily
    }
}
