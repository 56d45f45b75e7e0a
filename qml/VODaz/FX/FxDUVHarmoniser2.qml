// The front panel of the two-voice harmoniser: the manual key section (the unit's own or the console's
// global key and scale, chosen in a pop-up), the automatic key section (the key the console detects, its
// confidence, a copy into the manual key and the detection source), two voice strips and five bar sliders.
import QtQuick
import VODaz
import GuiSettingsSingleton
import ConnectionInterfaceSingleton
import "FxKeyScale.js" as FxKeyScale

Item {
    id: duvHarmoniser2
    objectName: "duvHarmoniser2"

    readonly property int const_MAX_NUMBER_OF_KEYS: 12
    readonly property real uiScale: Math.min(width, height)
    property real uiRadius: uiScale * 0.036
    property real uiBorderWidth: Math.max(1, uiScale * 0.005)
    property bool globalKeyActive: lockDriver ? fxToSigned(lockDriver.value) !== 0 : false
    property int autoKeyActive: autoKeyDriver && fxToSigned(autoKeyDriver.value) !== 0 ? 1 : 0
    property string fxSourcePrefix: "qrc:/VODaz/FX/"
    property string uiFontFamily: GuiSettings.fontSettings.normalFamily
    property bool standardViewPort: ConnectionInterface.menu.barPosition === "middle" || uiScale < 375
    property var detectedKey: ["C Major/A Minor", "C# Major/A# Minor", "D Major/B Minor", "D# Major/C Minor", "E Major/C# Minor", "F Major/D Minor", "F# Major/D# Minor", "G Major/E Minor", "G# Major/F Minor", "A Major/F# Minor", "A# Major/G Minor", "B Major/G# Minor", "No Key Detected"]
    property Gradient onBackground: Gradient {
        GradientStop {
            position: 0.0
            color: "#aa0023"
        }
        GradientStop {
            position: 1.0
            color: "#aa0023"
        }
    }
    property Gradient offBackground: Gradient {
        GradientStop {
            position: 0.0
            color: "#aa0020"
        }
        GradientStop {
            position: 1.0
            color: "#750025"
        }
    }
    property color uiThemeColour: "#cccbcb"
    property color uiHighlightedColour: "#ff48b0"
    property color uiInactiveBorderColour: "#2c0000"
    property color uiRedRectBackgroundColour: "#aa0023"
    property color uiSelectedColour: "#ffa000"
    property color uiRotaryColour: "#cf5a57"
    property color uiSliderBorderColour: "#740025"

    readonly property var holder: fxContainer ? fxContainer.driverHolder : null
    readonly property var keyDriver: getDriver(23)
    readonly property var scaleDriver: getDriver(24)
    readonly property var autoKeyDriver: getDriver(28)
    readonly property var lockDriver: getDriver(31)
    readonly property var keyDetectionMeter: holder ? holder.duvHarm2KeyDetection : null
    readonly property var confidenceMeter: holder ? holder.duvHarm2Confidence : null
    readonly property int detectedLevel: keyDetectionMeter ? keyDetectionMeter.gain : 0
    readonly property int confidenceLevel: confidenceMeter ? confidenceMeter.gain : 0
    readonly property var globalKeyDriver: holder ? holder.globalKeyDriver : null
    readonly property var globalScaleDriver: holder ? holder.globalScaleDriver : null
    readonly property int selectedKey: globalKeyActive ? (globalKeyDriver ? globalKeyDriver.value : -1) : (keyDriver ? fxToSigned(keyDriver.value) : -1)
    readonly property int selectedScale: globalKeyActive ? (globalScaleDriver ? globalScaleDriver.value : 0) : (scaleDriver ? fxToSigned(scaleDriver.value) : 0)
    readonly property var sourceModel: holder && holder.fxSideChainDriverPackage ? holder.fxSideChainDriverPackage.scRoutingModel : null
    readonly property string keyDetectionSource: {
        const model = sourceModel;
        if (!model || !model.items)
            return "";
        const index = model.currentIndex;
        if (index < 0 || index >= model.items.count)
            return "";
        const item = model.items.get(index);
        return item ? item.buttonText : "";
    }

    function getDriver(param) {
        return holder ? holder.fxParamDriverList.get(param) : null;
    }
    function fxToSigned(value) {
        return ConnectionInterface.unitsHelper.fxToSigned(value);
    }
    function fxToOffset(value) {
        return ConnectionInterface.unitsHelper.fxToOffset(value);
    }
    function clamp(value, min, max) {
        return Math.max(min, Math.min(max, value));
    }
    // Only a key the console really detected is copied: "no key" and a meter without data would
    // otherwise overwrite the manual (or the console-wide) key with B or C.
    function copyKeyToManual() {
        const level = detectedLevel;
        if (level < 0 || level > 11) {
            console.log("Copy Key: no key detected, nothing copied");
            return;
        }
        let key = clamp(level, 0, 11);
        const scale = scaleDriver ? fxToSigned(scaleDriver.value) : 0;
        if (scale !== 0)
            key = key < 3 ? key + 9 : key - 3;
        if (globalKeyActive) {
            if (globalKeyDriver)
                globalKeyDriver.value = key;
        } else if (keyDriver) {
            keyDriver.value = fxToOffset(key);
        }
    }
    function toggleAutoKey() {
        if (autoKeyDriver)
            autoKeyDriver.value = fxToOffset(autoKeyActive === 1 ? 0 : 1);
    }
    function x_(fraction) {
        return fraction * width;
    }
    function y_(fraction) {
        return fraction * height;
    }
    function textSize(standard, large) {
        return standardViewPort ? standard : large;
    }

    anchors.fill: parent

    onGlobalKeyActiveChanged: {
        if (!globalKeyActive) {
            const raw = keyDriver ? keyDriver.value : 0;
            console.log("driver 23 raw:", raw, "signed:", fxToSigned(raw));
        }
    }

    component Box: Item {
        property real fx: 0
        property real fy: 0
        property real fw: 0
        property real fh: 0

        x: fx * duvHarmoniser2.width
        y: fy * duvHarmoniser2.height
        width: fw * duvHarmoniser2.width
        height: fh * duvHarmoniser2.height
    }
    component PanelText: Text {
        property real fx: 0
        property real fy: 0
        property real fw: 0
        property real fh: 0

        x: fx * duvHarmoniser2.width
        y: fy * duvHarmoniser2.height
        width: fw * duvHarmoniser2.width
        height: fh * duvHarmoniser2.height
        font.family: duvHarmoniser2.uiFontFamily
        color: duvHarmoniser2.uiInactiveBorderColour
    }
    component Frame: VectorImage {
        property real fx: 0
        property real fy: 0
        property real fw: 0
        property real fh: 0

        x: fx * duvHarmoniser2.width
        y: fy * duvHarmoniser2.height
        width: fw * duvHarmoniser2.width
        height: fh * duvHarmoniser2.height
        imageWidth: width
        imageHeight: height
    }
    // The two title boxes switch automatic key detection; each shows its own side's state.
    component TitleBox: Rectangle {
        id: titleBox

        property bool lit: false
        property string title: ""
        property real gap: 0
        property real fx: 0
        property real fy: 0
        property real fw: 0
        property real fh: 0
        property alias titleText: titleText
        property alias stateText: stateText

        x: fx * duvHarmoniser2.width
        y: fy * duvHarmoniser2.height
        width: fw * duvHarmoniser2.width
        height: fh * duvHarmoniser2.height
        radius: duvHarmoniser2.uiRadius
        border.width: duvHarmoniser2.uiBorderWidth
        color: lit ? duvHarmoniser2.uiRedRectBackgroundColour : duvHarmoniser2.uiInactiveBorderColour
        border.color: lit ? duvHarmoniser2.uiHighlightedColour : duvHarmoniser2.uiRedRectBackgroundColour

        Row {
            anchors.centerIn: parent
            spacing: titleBox.gap * duvHarmoniser2.width

            Text {
                id: titleText
                objectName: titleBox.objectName.replace("Rect", "Text")
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                text: titleBox.title
                color: duvHarmoniser2.uiThemeColour
                font.family: duvHarmoniser2.uiFontFamily
                font.pixelSize: duvHarmoniser2.textSize(GuiSettings.fontSettings.normalPixelSize, GuiSettings.fontSettings.largePixelSize)
            }
            Text {
                id: stateText
                objectName: titleBox.objectName.replace("TitleRect", "StateText")
                anchors.verticalCenter: parent.verticalCenter
                text: titleBox.lit ? "ON" : "OFF"
                color: duvHarmoniser2.uiThemeColour
                font.family: duvHarmoniser2.uiFontFamily
                font.pixelSize: duvHarmoniser2.textSize(GuiSettings.fontSettings.largePixelSize, GuiSettings.fontSettings.veryLargePixelSize)
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: duvHarmoniser2.toggleAutoKey()
        }
    }

    // (1) Nothing in the panel's empty space reaches what lies beneath it.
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

    // (2) Background and (3) the two sections.
    Image {
        objectName: "background"
        anchors.fill: parent
        source: duvHarmoniser2.fxSourcePrefix + "FxDUVHarmoniser2_BG"
    }
    Rectangle {
        id: manualKeyRect
        objectName: "manualKeyRect"
        x: duvHarmoniser2.x_(0.0166)
        y: duvHarmoniser2.y_(0.2715)
        width: duvHarmoniser2.x_(0.1995)
        height: duvHarmoniser2.y_(0.6961)
        radius: duvHarmoniser2.uiRadius
        border.width: duvHarmoniser2.uiBorderWidth
        gradient: duvHarmoniser2.autoKeyActive === 0 ? duvHarmoniser2.onBackground : duvHarmoniser2.offBackground
        border.color: duvHarmoniser2.autoKeyActive === 0 ? duvHarmoniser2.uiHighlightedColour : "transparent"
    }
    Rectangle {
        id: autoKeyMainRect
        objectName: "autoKeyMainRect"
        x: duvHarmoniser2.x_(0.2430)
        y: duvHarmoniser2.y_(0.2735)
        width: duvHarmoniser2.x_(0.1995)
        height: duvHarmoniser2.y_(0.6941)
        radius: duvHarmoniser2.uiRadius
        border.width: duvHarmoniser2.uiBorderWidth
        gradient: duvHarmoniser2.autoKeyActive === 1 ? duvHarmoniser2.onBackground : duvHarmoniser2.offBackground
        border.color: duvHarmoniser2.autoKeyActive === 1 ? duvHarmoniser2.uiHighlightedColour : "transparent"
    }

    // (4) The automatic key section.
    Frame {
        objectName: "detectedKeyFrame"
        fx: 0.2570
        fy: 0.3794
        fw: 0.1714
        fh: 0.1382
        source: duvHarmoniser2.fxSourcePrefix + "FxDUVHarmoniser2_AutoKeyRect"
    }
    Frame {
        objectName: "keyDetectionSourceFrame"
        fx: 0.2570
        fy: 0.7765
        fw: 0.1714
        fh: 0.1382
        source: duvHarmoniser2.fxSourcePrefix + "FxDUVHarmoniser2_AutoKeyRect"
    }
    PanelText {
        objectName: "autokeyKeyTitleText"
        fx: 0.3261
        fy: 0.3971
        fw: 0.0345
        fh: 0.05
        text: "Key"
        font.pixelSize: duvHarmoniser2.textSize(GuiSettings.fontSettings.smallerThanNormalPixelSize, GuiSettings.fontSettings.normalPixelSize)
    }
    PanelText {
        objectName: "autokeyKeyText"
        fx: 0.2737
        fy: 0.4529
        fw: 0.1394
        fh: 0.0382
        horizontalAlignment: Text.AlignHCenter
        text: duvHarmoniser2.detectedKey[duvHarmoniser2.detectedLevel >= 0 && duvHarmoniser2.detectedLevel < duvHarmoniser2.detectedKey.length ? duvHarmoniser2.detectedLevel : 12]
        color: duvHarmoniser2.uiThemeColour
        font.bold: true
        font.pixelSize: duvHarmoniser2.textSize(GuiSettings.fontSettings.smallPixelSize, GuiSettings.fontSettings.normalPixelSize)
    }
    Box {
        id: confidenceContainer
        objectName: "confidenceContainer"
        fx: 0.2749
        fy: 0.5
        fw: 0.1355
        fh: 0.0294

        Repeater {
            model: 7

            Rectangle {
                required property int index
                readonly property bool lit: duvHarmoniser2.confidenceLevel !== 0 && index < duvHarmoniser2.confidenceLevel

                objectName: "confidenceSegment" + index
                x: duvHarmoniser2.x_(0.0205 * index)
                width: duvHarmoniser2.x_(0.0128)
                height: duvHarmoniser2.y_(0.0294)
                border.width: 1
                border.color: duvHarmoniser2.uiInactiveBorderColour
                color: lit ? duvHarmoniser2.uiHighlightedColour : duvHarmoniser2.uiInactiveBorderColour
            }
        }
    }
    PanelText {
        objectName: "confidenceTitleText"
        fx: 0.2967
        fy: 0.5441
        fw: 0.0921
        fh: 0.0353
        horizontalAlignment: Text.AlignHCenter
        text: "Confidence"
        font.pixelSize: duvHarmoniser2.textSize(GuiSettings.fontSettings.smallPixelSize, GuiSettings.fontSettings.normalPixelSize)
    }
    Image {
        id: copyKeyImage
        objectName: "copyKeyImage"

        readonly property bool pressed: copyKeyArea.pressed

        x: duvHarmoniser2.x_(0.2647)
        y: duvHarmoniser2.y_(0.6118)
        width: duvHarmoniser2.x_(0.1560)
        height: duvHarmoniser2.y_(0.1235)
        source: duvHarmoniser2.fxSourcePrefix + (pressed ? "FxDUVHarmoniser2_CopyKey_ON" : "FxDUVHarmoniser2_CopyKey_OFF")

        MouseArea {
            id: copyKeyArea
            anchors.fill: parent
            onPressed: duvHarmoniser2.copyKeyToManual()
        }
    }
    PanelText {
        objectName: "keyDetectTitleText"
        fx: 0.2788
        fy: 0.7941
        fw: 0.1279
        fh: 0.0794
        horizontalAlignment: Text.AlignHCenter
        text: "Key Detection\nSource"
        font.pixelSize: duvHarmoniser2.textSize(GuiSettings.fontSettings.smallerThanNormalPixelSize, GuiSettings.fontSettings.normalPixelSize)
    }
    PanelText {
        objectName: "keyDetectKeyText"
        fx: 0.2813
        fy: 0.8853
        fw: 0.1228
        fh: 0.0618
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: duvHarmoniser2.keyDetectionSource
        color: duvHarmoniser2.uiThemeColour
        font.bold: true
        font.pixelSize: duvHarmoniser2.textSize(GuiSettings.fontSettings.smallPixelSize, GuiSettings.fontSettings.normalPixelSize)
    }
    TitleBox {
        id: autoKeyTitleRect
        objectName: "autoKeyTitleRect"
        fx: 0.2570
        fy: 0.2118
        fw: 0.1714
        fh: 0.1393
        gap: 0.005
        title: "AutoKey"
        lit: duvHarmoniser2.autoKeyActive === 1
    }

    // (5) The two voice columns.
    Repeater {
        id: voiceRepeater
        objectName: "voiceRepeater"
        model: 2

        Item {
            objectName: "voiceHolder" + index
            x: duvHarmoniser2.x_(0.4706 + 0.1969 * index)
            y: duvHarmoniser2.y_(0.0941)
            width: duvHarmoniser2.x_(0.1688)
            height: duvHarmoniser2.y_(0.8735)

            DUV_VoiceWidget {
                objectName: "voiceWidget" + index
                radiusInt: duvHarmoniser2.uiRadius
                themeColour: duvHarmoniser2.uiThemeColour
                highlightedColour: duvHarmoniser2.uiHighlightedColour
                inactiveBorderColour: duvHarmoniser2.uiInactiveBorderColour
                redRectBackgroundColour: duvHarmoniser2.uiRedRectBackgroundColour
                selectedColour: duvHarmoniser2.uiSelectedColour
                rotaryColour: duvHarmoniser2.uiRotaryColour
                onGradient: duvHarmoniser2.onBackground
                offGradient: duvHarmoniser2.offBackground
                borderWidth: duvHarmoniser2.uiBorderWidth
                rootHeight: duvHarmoniser2.height
                rootWidth: duvHarmoniser2.width
                meterVector: duvHarmoniser2.holder ? duvHarmoniser2.holder.duvHarm2VoiceMeters : []
            }
        }
    }

    // (6) The slider column.
    Repeater {
        model: [["reverbSlider", "reverb", 1, 0.0882], ["chorusSlider", "chorus", 2, 0.2706], ["autoExpandSlider", "auto expand", 27, 0.4529], ["pitchVariationSlider", "pitch variation", 26, 0.6334], ["timeVariationSlider", "time variation", 25, 0.8157]]

        DUV_SliderWidget {
            id: slider

            required property var modelData

            objectName: modelData[0]
            title: modelData[1]
            themeColour: duvHarmoniser2.uiThemeColour
            highlightedColour: duvHarmoniser2.uiHighlightedColour
            inactiveBorderColour: duvHarmoniser2.uiInactiveBorderColour
            selectedColour: duvHarmoniser2.uiSelectedColour
            rotaryColour: duvHarmoniser2.uiRotaryColour
            sliderBorderColour: duvHarmoniser2.uiSliderBorderColour
            borderWidth: duvHarmoniser2.uiBorderWidth
            fontFamily: duvHarmoniser2.uiFontFamily
            rootUIScale: duvHarmoniser2.uiScale
            x: duvHarmoniser2.x_(0.8517)
            y: duvHarmoniser2.y_(modelData[3])
            driver: translator

            QmlFloatTranslator {
                id: translator
                min: duvHarmoniser2.holder ? duvHarmoniser2.holder.fxParamMin(slider.modelData[2]) : 0
                max: duvHarmoniser2.holder ? duvHarmoniser2.holder.fxParamMax(slider.modelData[2]) : 0
                driver: duvHarmoniser2.getDriver(slider.modelData[2])
            }
        }
    }

    // (7) The key pop-up: while shown it takes every press over the sections, voices and sliders below
    // its top edge.
    Item {
        id: keyPopup
        objectName: "keyPopup"

        x: 0
        y: duvHarmoniser2.y_(0.1544)
        width: duvHarmoniser2.width
        height: duvHarmoniser2.y_(0.8471)
        visible: false

        Image {
            objectName: "keyPopupImage"
            anchors.fill: parent
            source: duvHarmoniser2.fxSourcePrefix + (duvHarmoniser2.autoKeyActive === 1 ? "FxDUVHarmoniser2_Manual_Popup_OFF" : "FxDUVHarmoniser2_Manual_Popup_ON")
        }
        MouseArea {
            objectName: "popupMouseSink"
            anchors.fill: parent
            onClicked: {
            }
        }
        MultiPointTouchArea {
            objectName: "popupTouchSink"
            anchors.fill: parent
            onUpdated: {
            }
        }
        DelegateRepeater {
            rows: duvHarmoniser2.const_MAX_NUMBER_OF_KEYS

            Rectangle {
                id: keyButton

                required property int index
                readonly property bool selected: duvHarmoniser2.selectedKey === index

                objectName: "popupKey" + index
                x: duvHarmoniser2.x_(0.2219 + 0.0636 * index)
                y: 0.55 * keyPopup.height
                width: duvHarmoniser2.x_(0.0563)
                height: duvHarmoniser2.y_(0.1588)
                radius: duvHarmoniser2.uiRadius / 2
                border.width: duvHarmoniser2.uiBorderWidth
                border.color: selected ? duvHarmoniser2.uiHighlightedColour : "#001A21"
                gradient: Gradient {
                    GradientStop {
                        position: 0.0
                        color: keyButton.selected ? duvHarmoniser2.uiRedRectBackgroundColour : "#F5F4F5"
                    }
                    GradientStop {
                        position: 1.0
                        color: keyButton.selected ? duvHarmoniser2.uiRedRectBackgroundColour : "#C1BBCA"
                    }
                }

                DUV_PianoNoteWidget {
                    indexValue: keyButton.index
                    colorOverlay: keyButton.selected ? duvHarmoniser2.uiThemeColour : "#001A21"
                    centerNote: true
                    enlargeNote: true
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: FxKeyScale.choose(duvHarmoniser2.globalKeyActive, duvHarmoniser2.globalKeyDriver, duvHarmoniser2.keyDriver, keyButton.index, ConnectionInterface.unitsHelper)
                }
            }
        }
        Repeater {
            model: [["majorButton", "Major", 0.4533], ["minorButton", "Minor", 0.5914]]

            StandardButton {
                id: scaleButton

                required property var modelData
                required property int index
                readonly property bool selected: duvHarmoniser2.selectedScale === index

                objectName: modelData[0]
                x: duvHarmoniser2.x_(modelData[2])
                y: 0.775 * keyPopup.height
                width: duvHarmoniser2.x_(0.0959)
                height: duvHarmoniser2.y_(0.1206)
                text: modelData[1]
                radius: duvHarmoniser2.uiRadius
                gradient: null
                color: selected ? duvHarmoniser2.uiRedRectBackgroundColour : duvHarmoniser2.uiInactiveBorderColour
                border.width: duvHarmoniser2.uiBorderWidth
                border.color: selected ? duvHarmoniser2.uiHighlightedColour : duvHarmoniser2.uiRedRectBackgroundColour
                fontColor: duvHarmoniser2.uiThemeColour
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                onPressedSignal: FxKeyScale.choose(duvHarmoniser2.globalKeyActive, duvHarmoniser2.globalScaleDriver, duvHarmoniser2.scaleDriver, scaleButton.index, ConnectionInterface.unitsHelper)
            }
        }
    }

    // (8) The manual key: frames, titles, glyph and scale, drawn over the pop-up.
    Frame {
        objectName: "manualKeyFrame"
        fx: 0.0448
        fy: 0.5529
        fw: 0.1407
        fh: 0.1441
        source: duvHarmoniser2.fxSourcePrefix + "FxDUVHarmoniser2_ManualKeyRect"
    }
    Frame {
        objectName: "scaleFrame"
        fx: 0.0448
        fy: 0.7735
        fw: 0.1407
        fh: 0.1441
        source: duvHarmoniser2.fxSourcePrefix + "FxDUVHarmoniser2_ManualKeyRect"
    }
    PanelText {
        objectName: "keyTitleText"
        fx: 0.0934
        fy: 0.5765
        fw: 0.0460
        fh: 0.0588
        text: "Key"
        font.pixelSize: GuiSettings.fontSettings.largePixelSize
    }
    PanelText {
        objectName: "scaleTitleText"
        fx: 0.0831
        fy: 0.7941
        fw: 0.0639
        fh: 0.05
        text: "Scale"
        font.pixelSize: GuiSettings.fontSettings.largePixelSize
    }
    Box {
        id: keyTextContainer
        objectName: "keyTextContainer"
        fx: 0.0806
        fy: 0.6502
        fw: 0.0703
        fh: 0.0853

        DUV_PianoNoteWidget {
            objectName: "keyGlyph"
            centerNote: true
            enlargeNote: true
            colorOverlay: duvHarmoniser2.uiThemeColour
            driverParam: duvHarmoniser2.globalKeyActive ? -1 : 23
            indexValue: duvHarmoniser2.globalKeyActive && duvHarmoniser2.globalKeyDriver ? duvHarmoniser2.globalKeyDriver.value : 0
        }
    }
    PanelText {
        objectName: "scaleText"
        fx: 0.0793
        fy: 0.8794
        fw: 0.0742
        fh: 0.0676
        horizontalAlignment: Text.AlignHCenter
        text: duvHarmoniser2.selectedScale !== 0 ? "Minor" : "Major"
        color: duvHarmoniser2.uiThemeColour
        font.bold: true
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }

    // (9) The pop-up opener over the manual key section.
    MouseArea {
        id: keyPopupButton
        objectName: "keyPopupButton"
        x: duvHarmoniser2.x_(0.0166)
        y: duvHarmoniser2.y_(0.2735)
        width: duvHarmoniser2.x_(0.1995)
        height: duvHarmoniser2.y_(0.6941)
        onPressed: keyPopup.visible = !keyPopup.visible
    }

    // (10) The global key switch and (11) the manual key title box take their own clicks.
    Image {
        id: globalKeyImage
        objectName: "globalKeyImage"
        x: duvHarmoniser2.x_(0.0384)
        y: duvHarmoniser2.y_(0.3824)
        width: duvHarmoniser2.x_(0.1560)
        height: duvHarmoniser2.y_(0.1235)
        source: duvHarmoniser2.fxSourcePrefix + (duvHarmoniser2.globalKeyActive ? "FxDUVHarmoniser2_GlobalKey_ON" : "FxDUVHarmoniser2_GlobalKey_OFF")

        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (duvHarmoniser2.lockDriver)
                    duvHarmoniser2.lockDriver.value = duvHarmoniser2.fxToOffset(duvHarmoniser2.globalKeyActive ? 0 : 1);
            }
        }
    }
    TitleBox {
        id: manualKeyTitleRect
        objectName: "manualKeyTitleRect"
        fx: 0.0307
        fy: 0.2118
        fw: 0.1714
        fh: 0.1393
        gap: 0.010
        title: "Manual\nKey"
        lit: duvHarmoniser2.autoKeyActive === 0
    }
}
