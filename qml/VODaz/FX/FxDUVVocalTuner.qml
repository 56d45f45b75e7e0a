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
    // A dragged value keeps its integer part; no control's bounds go below 0.
    function fxToOffset(value) {
        return ConnectionInterface.unitsHelper.fxToOffset(Math.trunc(value));
    }
    function write(driver, raw) {
        if (driver)
            driver.value = Math.trunc(raw);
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

        Item {
            id: control

            required property var modelData
            readonly property string name: modelData.name
            // Retune and transition hold plain milliseconds; correction and tracking signed counts.
            readonly property bool plain: name === "retune" || name === "transition"
            readonly property int trackingMaxValue: 20

            objectName: name + "Controls"
            anchors.fill: parent

            FxPanelKnob {
                id: rotary
                objectName: control.name + "Rotary"
                holder: duvVocalTuner.holder
                paramIndex: control.modelData.slot
                x: control.modelData.knob[0] * duvVocalTuner.width
                y: control.modelData.knob[1] * duvVocalTuner.height
                width: control.modelData.knob[2] * duvVocalTuner.width
                height: width
                dialImageUrl: duvVocalTuner.rotaryHandleImageSource
                invertRotary: control.name === "tracking"
            }
            Item {
                id: valueBox

                readonly property var driver: duvVocalTuner.getDriver(control.modelData.slot)
                readonly property int raw: driver ? driver.value : 0
                readonly property int driverValue: control.name === "tracking" ? control.trackingMaxValue - duvVocalTuner.fxToSigned(raw) : duvVocalTuner.fxToSigned(raw)
                readonly property bool isSelected: valueMouseArea.pressed

                objectName: control.name + "Value"
                x: control.modelData.box[0] * duvVocalTuner.width
                y: control.modelData.box[1] * duvVocalTuner.height
                width: control.modelData.box[2] * duvVocalTuner.width
                height: control.modelData.box[3] * duvVocalTuner.height

                Text {
                    objectName: control.name + "ValueText"
                    anchors.centerIn: parent
                    horizontalAlignment: Text.AlignHCenter
                    text: control.plain ? ConnectionInterface.unitsHelper.getStringForValue(valueBox.raw, UnitsHelper.NO_UNITS, 0) + " ms" : (control.name === "correction" ? valueBox.driverValue + " %" : valueBox.driverValue)
                    color: duvVocalTuner.uiThemeColour
                    font.family: duvVocalTuner.fontFamily
                    font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                }
                DUV_ValueDragArea {
                    id: valueMouseArea
                    objectName: control.name + "ValueMouseArea"
                    anchors.fill: parent
                    panel: duvVocalTuner
                    sensitivity: control.modelData.sensitivity
                    minimum: control.modelData.bounds[0]
                    maximum: control.modelData.bounds[1]
                    currentValue: control.plain ? valueBox.raw : valueBox.driverValue
                    onValueDragged: value => {
                        if (control.plain)
                            duvVocalTuner.write(valueBox.driver, value);
                        else if (control.name === "tracking")
                            duvVocalTuner.write(valueBox.driver, duvVocalTuner.fxToOffset(control.trackingMaxValue - Math.trunc(value)));
                        else
                            duvVocalTuner.write(valueBox.driver, duvVocalTuner.fxToOffset(value));
                    }
                }
            }
            Image {
                objectName: control.name + "Highlight"
                x: control.modelData.frame[0] * duvVocalTuner.width
                y: control.modelData.frame[1] * duvVocalTuner.height
                width: control.modelData.frame[2] * duvVocalTuner.width
                height: control.modelData.frame[3] * duvVocalTuner.height
                source: duvVocalTuner.rotaryHighlightSelected
                visible: rotary.active || valueBox.isSelected
            }
        }
    }

    Item {
        id: bypassButton
        objectName: "bypassButton"

        readonly property int bypassParam: 20
        readonly property var driver: duvVocalTuner.getDriver(bypassParam)
        readonly property bool bypassActive: driver ? duvVocalTuner.fxToSigned(driver.value) !== 0 : false

        x: 0.4527 * duvVocalTuner.width
        y: 0.4471 * duvVocalTuner.height
        width: 0.0946 * duvVocalTuner.width
        height: 0.0853 * duvVocalTuner.height

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            border.color: bypassButton.bypassActive ? duvVocalTuner.uiHighlightColour : "transparent"
            border.width: 0.02 * width
            gradient: Gradient {
                GradientStop {
                    position: 0.0
                    color: bypassButton.bypassActive ? "#FFFFFF" : "#DEE9E2"
                }
                GradientStop {
                    position: 1.0
                    color: bypassButton.bypassActive ? "#C0BFC0" : "#92AAAE"
                }
            }

            Text {
                anchors.centerIn: parent
                horizontalAlignment: Text.AlignHCenter
                text: "Bypass"
                color: bypassButton.bypassActive ? duvVocalTuner.uiHighlightColour : duvVocalTuner.uiThemeColour
                font.family: duvVocalTuner.fontFamily
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            }
        }
        MouseArea {
            objectName: "bypassMouseArea"
            anchors.fill: parent
            onClicked: duvVocalTuner.write(bypassButton.driver, duvVocalTuner.fxToOffset(bypassButton.bypassActive ? 0 : 1))
        }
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

        Rectangle {
            id: pill

            required property var modelData
            readonly property var ranges: ["Default", "Baritone", "Tenor/Alto", "Soprano"]
            readonly property var driver: duvVocalTuner.getDriver(modelData.slot)
            readonly property int driverValue: driver ? duvVocalTuner.fxToSigned(driver.value) : 0
            readonly property bool isSelected: pillMouseArea.pressed

            objectName: modelData.name
            x: modelData.place[0] * duvVocalTuner.width
            y: modelData.place[1] * duvVocalTuner.height
            width: modelData.place[2] * duvVocalTuner.width
            height: modelData.place[3] * duvVocalTuner.height
            radius: width / 2
            color: "transparent"
            border.color: duvVocalTuner.uiHighlightColour
            border.width: isSelected ? 0.02 * width : 0

            Text {
                objectName: pill.modelData.name + "Text"
                anchors.centerIn: parent
                horizontalAlignment: Text.AlignHCenter
                // A range outside the four names shows nothing, and so leaves nothing to press.
                text: pill.modelData.name === "range" ? (pill.driverValue >= 0 && pill.driverValue < pill.ranges.length ? pill.ranges[pill.driverValue] : "") : pill.driverValue + " Hz"
                color: pill.isSelected ? duvVocalTuner.uiHighlightColour : duvVocalTuner.uiThemeColour
                font.family: duvVocalTuner.fontFamily
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize

                DUV_ValueDragArea {
                    id: pillMouseArea
                    objectName: pill.modelData.name + "MouseArea"
                    anchors.fill: parent
                    panel: duvVocalTuner
                    sensitivity: pill.modelData.sensitivity
                    minimum: pill.modelData.bounds[0]
                    maximum: pill.modelData.bounds[1]
                    currentValue: pill.driverValue
                    onValueDragged: value => duvVocalTuner.write(pill.driver, duvVocalTuner.fxToOffset(value))
                }
            }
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
