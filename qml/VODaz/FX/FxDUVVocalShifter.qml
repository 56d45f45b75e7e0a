// The front panel of the stereo vocal shifter: semitone, formant, delay and gain of the left and right
// voice, the shared width, and the precision, bypass and link switches. While the link is on, a change of
// one side's semitone, formant, delay or gain is copied to the other side; linking from the panel keeps
// the right side's values so that unlinking can give them back.
import QtQuick
import VODaz
import GuiSettingsSingleton
import ConnectionInterfaceSingleton

Item {
    id: duvVocalShifter
    objectName: "duvVocalShifter"

    property string fxSourcePrefix: "qrc:/VODaz/FX/"
    readonly property int maxPrecisionFactor: 64
    readonly property int minPrecisionFactor: 4
    property int precisionFactor: minPrecisionFactor

    readonly property int leftSemitoneParam: 0
    readonly property int leftFormantParam: 1
    readonly property int rightSemitoneParam: 2
    readonly property int rightFormantParam: 3
    readonly property int linkLeftRightParam: 6
    readonly property int widthParam: 7
    readonly property int leftDelayParam: 8
    readonly property int leftGainParam: 9
    readonly property int rightDelayParam: 10
    readonly property int rightGainParam: 11
    readonly property int precisionParam: 12
    readonly property int bypassParam: 13

    property bool syncingLinkedrivers: false
    // The translators settle while the panel is made, one after another: those are no edits to copy.
    property bool complete: false
    property bool storedCurrentRValues: false
    // The unit the store was taken from: a store never goes back into another unit.
    property var storedRValues: ({
            "formant": 0,
            "semitone": 0,
            "delay": 0.0,
            "gain": 0,
            "unit": -1
        })

    property color uiSelectedColour: "#F29222"
    property color uiSelectedSemitoneColour: "#E94A04"
    property color uiSelectedFormantColour: "#BA3CDF"
    property color uiSelectedDelayColour: "#42CBB9"
    property color uiSelectedGainColour: "#61B166"

    property string largeRotaryHandleOffImageSource: fxSourcePrefix + "FxDUV_Large_Pointer"
    property string largeRotaryHandleOnImageSource: fxSourcePrefix + "FxDUV_Large_Pointer_Selected"
    property string mediumRotaryHandleOffImageSource: fxSourcePrefix + "FxDUV_Medium_Pointer"
    property string mediumRotaryHandleOnImageSource: fxSourcePrefix + "FxDUV_Medium_Pointer_Selected"
    property string smallRotaryHandleOffImageSource: fxSourcePrefix + "FxDUV_Small_Pointer"
    property string smallRotaryHandleOnImageSource: fxSourcePrefix + "FxDUV_Small_Pointer_Selected"
    property string widthHandleOffImageSource: fxSourcePrefix + "FxDUV_Width_Pointer"
    property string widthRotaryONImageSource: fxSourcePrefix + "FxDUV_Width_Rotary_Selected"

    readonly property var holder: fxContainer ? fxContainer.driverHolder : null
    // While the holder moves its drivers to another unit, the changes it announces are the move itself.
    readonly property bool holderBinding: holder ? holder.binding : false

    property var precisionDriver: fxDriver(precisionParam)
    readonly property int precisionDriverValue: precisionDriver ? fxToSigned(precisionDriver.value) : 0
    property var linkDriver: fxDriver(linkLeftRightParam)
    readonly property int linkDriverValue: linkDriver ? fxToSigned(linkDriver.value) : 0
    readonly property bool linkRotarysActive: linkDriverValue !== 0

    property var formantLDriver: fxDriver(leftFormantParam)
    readonly property int formantLDriverValue: formantLDriver ? fxToSigned(formantLDriver.value) : 0
    property var semitoneLDriver: fxDriver(leftSemitoneParam)
    readonly property int semitoneLDriverValue: semitoneLDriver ? fxToSigned(semitoneLDriver.value) : 0
    readonly property real delayLDriverValue: delayLDriver.floatValue
    property var gainLDriver: fxDriver(leftGainParam)
    readonly property int gainLDriverValue: gainLDriver ? fxToSigned(gainLDriver.value) : 0
    property var formantRDriver: fxDriver(rightFormantParam)
    readonly property int formantRDriverValue: formantRDriver ? fxToSigned(formantRDriver.value) : 0
    property var semitoneRDriver: fxDriver(rightSemitoneParam)
    readonly property int semitoneRDriverValue: semitoneRDriver ? fxToSigned(semitoneRDriver.value) : 0
    readonly property real delayRDriverValue: delayRDriver.floatValue
    property var gainRDriver: fxDriver(rightGainParam)
    readonly property int gainRDriverValue: gainRDriver ? fxToSigned(gainRDriver.value) : 0

    // The delays are plain milliseconds: the translators give both sides the same scale.
    // qmllint disable
    property QtObject delayLDriver: QmlFloatTranslator {
        min: duvVocalShifter.paramMin(duvVocalShifter.leftDelayParam)
        max: duvVocalShifter.paramMax(duvVocalShifter.leftDelayParam)
        driver: duvVocalShifter.fxDriver(duvVocalShifter.leftDelayParam)
    }
    property QtObject delayRDriver: QmlFloatTranslator {
        min: duvVocalShifter.paramMin(duvVocalShifter.rightDelayParam)
        max: duvVocalShifter.paramMax(duvVocalShifter.rightDelayParam)
        driver: duvVocalShifter.fxDriver(duvVocalShifter.rightDelayParam)
    }

    // qmllint enable
    function fxDriver(param) {
        return holder ? holder.fxParamDriverList.get(param) : null;
    }
    function paramMin(param) {
        return holder ? holder.fxParamMin(param) : 0;
    }
    function paramMax(param) {
        return holder ? holder.fxParamMax(param) : 0;
    }
    function fxToSigned(driverValue) {
        return ConnectionInterface.unitsHelper.fxToSigned(driverValue);
    }
    function fxToOffset(value) {
        return ConnectionInterface.unitsHelper.fxToOffset(value);
    }
    function copyAllowed(fromRotary, toDriver) {
        return complete && linkRotarysActive && !syncingLinkedrivers && !holderBinding && !!fromRotary && !!toDriver;
    }
    function copyDriverValue(fromDriver, toDriver, fromRotary) {
        if (!copyAllowed(fromRotary, toDriver))
            return;
        syncingLinkedrivers = true;
        toDriver.value = fromDriver.value;
        syncingLinkedrivers = false;
    }
    function copyDriverFloatValue(fromDriver, toDriver, fromRotary) {
        if (!copyAllowed(fromRotary, toDriver))
            return;
        syncingLinkedrivers = true;
        toDriver.floatValue = fromDriver.floatValue;
        syncingLinkedrivers = false;
    }
    function setPrecision() {
        precisionFactor = precisionDriverValue !== 0 ? maxPrecisionFactor : minPrecisionFactor;
    }
    function linkRotarys() {
        if (storedCurrentRValues && storedRValues.unit !== currentUnit())
            dropStore();
        if (storedCurrentRValues) {
            restoreRValues();
        } else {
            storeRValues();
            setLinkedRValues();
        }
    }
    function currentUnit() {
        return holder ? holder.fxUnit : -1;
    }
    function dropStore() {
        storedCurrentRValues = false;
        storedRValues = {
            "formant": 0,
            "semitone": 0,
            "delay": 0.0,
            "gain": 0,
            "unit": -1
        };
    }
    function rawOf(driver) {
        return driver ? driver.value : 0;
    }
    function writeRaw(driver, value) {
        if (driver)
            driver.value = value;
    }
    function storeRValues() {
        storedRValues = {
            "formant": rawOf(formantRDriver),
            "semitone": rawOf(semitoneRDriver),
            "delay": delayRDriver.floatValue,
            "gain": rawOf(gainRDriver),
            "unit": currentUnit()
        };
        storedCurrentRValues = true;
    }
    function setLinkedRValues() {
        writeRaw(formantRDriver, rawOf(formantLDriver));
        writeRaw(semitoneRDriver, rawOf(semitoneLDriver));
        delayRDriver.floatValue = delayLDriver.floatValue;
        writeRaw(gainRDriver, rawOf(gainLDriver));
    }
    function restoreRValues() {
        const stored = storedRValues;
        writeRaw(formantRDriver, stored.formant);
        writeRaw(semitoneRDriver, stored.semitone);
        delayRDriver.floatValue = stored.delay;
        writeRaw(gainRDriver, stored.gain);
        storedCurrentRValues = false;
    }
    function toggle(driver) {
        if (driver)
            driver.value = fxToOffset(fxToSigned(driver.value) === 0 ? 1 : 0);
    }

    anchors.fill: parent

    onPrecisionDriverValueChanged: setPrecision()
    onFormantLDriverValueChanged: copyDriverValue(formantLDriver, formantRDriver, leftFormant)
    onSemitoneLDriverValueChanged: copyDriverValue(semitoneLDriver, semitoneRDriver, leftSemitone)
    onDelayLDriverValueChanged: copyDriverFloatValue(delayLDriver, delayRDriver, leftDelay)
    onGainLDriverValueChanged: copyDriverValue(gainLDriver, gainRDriver, leftGain)
    onFormantRDriverValueChanged: copyDriverValue(formantRDriver, formantLDriver, rightFormant)
    onSemitoneRDriverValueChanged: copyDriverValue(semitoneRDriver, semitoneLDriver, rightSemitone)
    onDelayRDriverValueChanged: copyDriverFloatValue(delayRDriver, delayLDriver, rightDelay)
    onGainRDriverValueChanged: copyDriverValue(gainRDriver, gainLDriver, rightGain)
    Component.onCompleted: {
        complete = true;
        setPrecision();
        if (linkDriverValue === 1)
            linkRotarys();
    }

    Connections {
        target: duvVocalShifter.holder
        ignoreUnknownSignals: true

        function onFxUnitChanged() {
            duvVocalShifter.dropStore();
        }
    }

    MouseArea {
        objectName: "mouseSink"
        anchors.fill: parent
        onClicked: {
        }
    }
    MultiPointTouchArea {
        objectName: "touchSink"
        anchors.fill: parent
        onUpdated: {
        }
    }
    Image {
        id: backgroundImage
        objectName: "backgroundImage"
        anchors.fill: parent
        source: duvVocalShifter.fxSourcePrefix + "FxDUV_VS_BG"
    }

    component Rotary: ImageRotaryControl {
        id: rotary

        property int param: 0
        property real fx: 0
        property real fy: 0
        property real fw: 0
        property real fh: 0
        property string offImage: ""
        property string onImage: offImage
        // qmllint disable
        property QtObject translator: QmlFloatTranslator {
            min: duvVocalShifter.paramMin(rotary.param)
            max: duvVocalShifter.paramMax(rotary.param)
            driver: duvVocalShifter.fxDriver(rotary.param)
        }

        // qmllint enable
        x: fx * duvVocalShifter.width
        y: fy * duvVocalShifter.height
        width: fw * duvVocalShifter.width
        height: fh * duvVocalShifter.height
        driver: translator
        dialImageUrl: active ? onImage : offImage
    }
    component PitchRotary: Rotary {
        dampingFactor: duvVocalShifter.precisionFactor
        step: duvVocalShifter.precisionFactor !== duvVocalShifter.maxPrecisionFactor ? 24 : 1
    }
    component ValueDisc: Rectangle {
        id: disc

        property ImageRotaryControl rotary: null
        property int unit: UnitsHelper.NO_UNITS
        property int decimals: 0
        property int raw: 0
        property color idleColour: "#000"
        property string caption: ""
        property int valuePixelSize: GuiSettings.fontSettings.normalPixelSize
        property real fx: 0
        property real fy: 0
        property real fw: 0
        property real fh: 0
        readonly property color textColour: rotary && rotary.active ? "#000" : idleColour

        x: fx * duvVocalShifter.width
        y: fy * duvVocalShifter.height
        width: fw * duvVocalShifter.width
        height: fh * duvVocalShifter.height
        radius: width / 2
        color: rotary && rotary.active ? duvVocalShifter.uiSelectedColour : "#000"

        Text {
            id: valueText
            objectName: disc.objectName + "Text"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: disc.caption === "" ? 0 : -captionText.height / 2
            horizontalAlignment: Text.AlignHCenter
            text: ConnectionInterface.unitsHelper.getStringForValue(disc.raw, disc.unit, disc.decimals)
            color: disc.textColour
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: disc.valuePixelSize
        }
        Text {
            id: captionText
            objectName: disc.objectName + "Caption"
            visible: disc.caption !== ""
            anchors.top: valueText.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: disc.caption
            color: disc.textColour
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.smallPixelSize
        }
    }
    component SwitchButton: Item {
        id: switchButton

        property var driver: null
        readonly property int driverValue: driver ? duvVocalShifter.fxToSigned(driver.value) : 0
        property string picture: ""
        property real fx: 0
        property real fy: 0
        property real fw: 0
        property real fh: 0

        signal toggled

        x: fx * duvVocalShifter.width
        y: fy * duvVocalShifter.height
        width: fw * duvVocalShifter.width
        height: fh * duvVocalShifter.height

        VectorImage {
            objectName: switchButton.objectName + "Pressed"
            anchors.fill: parent
            imageWidth: switchButton.width
            imageHeight: switchButton.height
            visible: buttonArea.pressed
            source: duvVocalShifter.fxSourcePrefix + switchButton.picture + "_Pressed"
        }
        VectorImage {
            objectName: switchButton.objectName + "On"
            anchors.fill: parent
            imageWidth: switchButton.width
            imageHeight: switchButton.height
            visible: switchButton.driverValue !== 0
            source: duvVocalShifter.fxSourcePrefix + switchButton.picture + "_ON"
        }
        MouseArea {
            id: buttonArea
            anchors.fill: parent
            onClicked: {
                duvVocalShifter.toggle(switchButton.driver);
                switchButton.toggled();
            }
        }
    }

    PitchRotary {
        id: leftSemitone
        objectName: "leftSemitone"
        param: duvVocalShifter.leftSemitoneParam
        fx: 0.0595
        fy: 0.0897
        fw: 0.1675
        fh: 0.3853
        offImage: duvVocalShifter.largeRotaryHandleOffImageSource
        onImage: duvVocalShifter.largeRotaryHandleOnImageSource
    }
    ValueDisc {
        objectName: "leftSemitoneInner"
        rotary: leftSemitone
        unit: UnitsHelper.DUV_FORMANT_2DP
        raw: duvVocalShifter.semitoneLDriver ? duvVocalShifter.semitoneLDriver.value : 0
        idleColour: duvVocalShifter.uiSelectedSemitoneColour
        valuePixelSize: GuiSettings.fontSettings.largePixelSize
        fx: 0.0889
        fy: 0.157
        fw: 0.1087
        fh: 0.2500
    }
    PitchRotary {
        id: leftFormant
        objectName: "leftFormant"
        param: duvVocalShifter.leftFormantParam
        fx: 0.2743
        fy: 0.3838
        fw: 0.1317
        fh: 0.3029
        offImage: duvVocalShifter.mediumRotaryHandleOffImageSource
        onImage: duvVocalShifter.mediumRotaryHandleOnImageSource
    }
    ValueDisc {
        objectName: "leftFormantInner"
        rotary: leftFormant
        unit: UnitsHelper.DUV_FORMANT_2DP
        raw: duvVocalShifter.formantLDriver ? duvVocalShifter.formantLDriver.value : 0
        idleColour: duvVocalShifter.uiSelectedFormantColour
        valuePixelSize: GuiSettings.fontSettings.largePixelSize
        fx: 0.2973
        fy: 0.4368
        fw: 0.0857
        fh: 0.1971
    }
    PitchRotary {
        id: rightSemitone
        objectName: "rightSemitone"
        param: duvVocalShifter.rightSemitoneParam
        fx: 0.7730
        fy: 0.0897
        fw: 0.1675
        fh: 0.3853
        offImage: duvVocalShifter.largeRotaryHandleOffImageSource
        onImage: duvVocalShifter.largeRotaryHandleOnImageSource
    }
    ValueDisc {
        objectName: "rightSemitoneInner"
        rotary: rightSemitone
        unit: UnitsHelper.DUV_FORMANT_2DP
        raw: duvVocalShifter.semitoneRDriver ? duvVocalShifter.semitoneRDriver.value : 0
        idleColour: duvVocalShifter.uiSelectedSemitoneColour
        valuePixelSize: GuiSettings.fontSettings.largePixelSize
        fx: 0.8024
        fy: 0.1574
        fw: 0.1087
        fh: 0.2500
    }
    PitchRotary {
        id: rightFormant
        objectName: "rightFormant"
        param: duvVocalShifter.rightFormantParam
        fx: 0.5940
        fy: 0.3838
        fw: 0.1317
        fh: 0.3029
        offImage: duvVocalShifter.mediumRotaryHandleOffImageSource
        onImage: duvVocalShifter.mediumRotaryHandleOnImageSource
    }
    ValueDisc {
        objectName: "rightFormantInner"
        rotary: rightFormant
        unit: UnitsHelper.DUV_FORMANT_2DP
        raw: duvVocalShifter.formantRDriver ? duvVocalShifter.formantRDriver.value : 0
        idleColour: duvVocalShifter.uiSelectedFormantColour
        valuePixelSize: GuiSettings.fontSettings.largePixelSize
        fx: 0.6170
        fy: 0.4368
        fw: 0.0857
        fh: 0.1971
    }
    Rotary {
        id: leftDelay
        objectName: "leftDelay"
        param: duvVocalShifter.leftDelayParam
        translator: duvVocalShifter.delayLDriver
        dampingFactor: duvVocalShifter.precisionFactor
        fx: 0.0307
        fy: 0.6059
        fw: 0.0844
        fh: 0.1941
        offImage: duvVocalShifter.smallRotaryHandleOffImageSource
        onImage: duvVocalShifter.smallRotaryHandleOnImageSource
    }
    ValueDisc {
        objectName: "leftDelayInner"
        rotary: leftDelay
        raw: duvVocalShifter.fxDriver(duvVocalShifter.leftDelayParam) ? duvVocalShifter.fxDriver(duvVocalShifter.leftDelayParam).value : 0
        idleColour: duvVocalShifter.uiSelectedDelayColour
        caption: "ms"
        fx: 0.0428
        fy: 0.6309
        fw: 0.0601
        fh: 0.1412
    }
    Rotary {
        id: leftGain
        objectName: "leftGain"
        param: duvVocalShifter.leftGainParam
        dampingFactor: duvVocalShifter.precisionFactor
        fx: 0.1790
        fy: 0.7206
        fw: 0.0844
        fh: 0.1941
        offImage: duvVocalShifter.smallRotaryHandleOffImageSource
        onImage: duvVocalShifter.smallRotaryHandleOnImageSource
    }
    ValueDisc {
        objectName: "leftGainInner"
        rotary: leftGain
        unit: UnitsHelper.GAIN_OFFSET_DB_NO_UNITS
        decimals: 1
        raw: duvVocalShifter.gainLDriver ? duvVocalShifter.gainLDriver.value : 0
        idleColour: duvVocalShifter.uiSelectedGainColour
        caption: "dB"
        fx: 0.1912
        fy: 0.7456
        fw: 0.0601
        fh: 0.1412
    }
    Rotary {
        id: rightDelay
        objectName: "rightDelay"
        param: duvVocalShifter.rightDelayParam
        translator: duvVocalShifter.delayRDriver
        dampingFactor: duvVocalShifter.precisionFactor
        fx: 0.8849
        fy: 0.6059
        fw: 0.0844
        fh: 0.1941
        offImage: duvVocalShifter.smallRotaryHandleOffImageSource
        onImage: duvVocalShifter.smallRotaryHandleOnImageSource
    }
    ValueDisc {
        objectName: "rightDelayInner"
        rotary: rightDelay
        raw: duvVocalShifter.fxDriver(duvVocalShifter.rightDelayParam) ? duvVocalShifter.fxDriver(duvVocalShifter.rightDelayParam).value : 0
        idleColour: duvVocalShifter.uiSelectedDelayColour
        caption: "ms"
        fx: 0.8971
        fy: 0.6309
        fw: 0.0601
        fh: 0.1412
    }
    Rotary {
        id: rightGain
        objectName: "rightGain"
        param: duvVocalShifter.rightGainParam
        dampingFactor: duvVocalShifter.precisionFactor
        fx: 0.7366
        fy: 0.7206
        fw: 0.0844
        fh: 0.1941
        offImage: duvVocalShifter.smallRotaryHandleOffImageSource
        onImage: duvVocalShifter.smallRotaryHandleOnImageSource
    }
    ValueDisc {
        objectName: "rightGainInner"
        rotary: rightGain
        unit: UnitsHelper.GAIN_OFFSET_DB_NO_UNITS
        decimals: 1
        raw: duvVocalShifter.gainRDriver ? duvVocalShifter.gainRDriver.value : 0
        idleColour: duvVocalShifter.uiSelectedGainColour
        caption: "dB"
        fx: 0.7487
        fy: 0.7456
        fw: 0.0601
        fh: 0.1412
    }
    Rotary {
        id: widthRotary
        objectName: "widthRotary"
        param: duvVocalShifter.widthParam
        fx: 0.4546
        fy: 0.7221
        fw: 0.0908
        height: width
        offImage: duvVocalShifter.widthHandleOffImageSource
        baseImageHighlightUrl: duvVocalShifter.widthRotaryONImageSource
    }
    SwitchButton {
        id: precisionButton
        objectName: "precisionButton"
        driver: duvVocalShifter.precisionDriver
        picture: "FxDUV_Precision"
        fx: 0.4405
        fy: 0.2779
        fw: 0.1189
        fh: 0.0794
        onToggled: duvVocalShifter.setPrecision()
    }
    SwitchButton {
        id: bypassButton
        objectName: "bypassButton"
        driver: duvVocalShifter.fxDriver(duvVocalShifter.bypassParam)
        picture: "FxDUV_Bypass"
        fx: 0.4546
        fy: 0.4309
        fw: 0.0908
        fh: 0.0794
    }
    SwitchButton {
        id: linkButton
        objectName: "linkButton"
        driver: duvVocalShifter.linkDriver
        picture: "FxDUV_Link"
        fx: 0.4508
        fy: 0.5838
        fw: 0.0985
        fh: 0.0794
        onToggled: duvVocalShifter.linkRotarys()
    }
}
