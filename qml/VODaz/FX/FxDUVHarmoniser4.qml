// The front panel of the four-voice harmoniser: four voice strips, five bar sliders down the right edge, and
// the key and scale box with its lock to the console's global key and its pop-up key selector.
import QtQuick
import VODaz
import GuiSettingsSingleton
import ConnectionInterfaceSingleton
import "FxKeyScale.js" as FxKeyScale

Item {
    id: root
    objectName: "fxDUVHarmoniser4"

    readonly property int const_MAX_NUMBER_OF_KEYS: 12
    readonly property real uiScale: Math.min(width, height)
    property real uiRadius: 0.036 * uiScale
    property real uiBorderWidth: Math.max(1, 0.005 * uiScale)
    property color uiThemeColour: "#cccbcb"
    property color uiHighlightedColour: "#ff48b0"
    property color uiInactiveBorderColour: "#2c0000"
    property color uiRedRectBackgroundColour: "#aa0023"
    property color uiSelectedColour: "#ffa000"
    property color uiRotaryColour: "#cf5a57"
    property color uiSliderBorderColour: "#740025"
    property string fxSourcePrefix: "qrc:/VODaz/FX/"
    property string uiFontFamily: GuiSettings.fontSettings.normalFamily
    property int globalKeyActive: lockDriver ? fxToSigned(lockDriver.value) : 0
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

    readonly property var holder: fxContainer ? fxContainer.driverHolder : null
    readonly property var lockDriver: getDriver(29)
    readonly property var keyDriver: getDriver(23)
    readonly property var scaleDriver: getDriver(24)

    function getDriver(index) {
        return holder ? holder.fxParamDriverList.get(index) : null;
    }
    function fxToSigned(value) {
        return ConnectionInterface.unitsHelper.fxToSigned(value);
    }
    function fxToOffset(value) {
        return ConnectionInterface.unitsHelper.fxToOffset(value);
    }
    function chooseKey(key) {
        FxKeyScale.choose(globalKeyActive !== 0, holder ? holder.globalKeyDriver : null, keyDriver, key, ConnectionInterface.unitsHelper);
    }
    function chooseScale(scale) {
        FxKeyScale.choose(globalKeyActive !== 0, holder ? holder.globalScaleDriver : null, scaleDriver, scale, ConnectionInterface.unitsHelper);
    }

    anchors.fill: parent

    Image {
        objectName: "background"
        anchors.fill: parent
        source: root.fxSourcePrefix + "FxDUVHarmoniser4_Quad_Voice_BG"
    }

    Repeater {
        model: 4

        Item {
            objectName: "voiceHolder" + index
            x: (0.1471 + 0.1790 * index) * root.width
            y: 0.0971 * root.height
            width: 0.1688 * root.width
            height: 0.8706 * root.height

            DUV_VoiceWidget {
                objectName: "voiceWidget" + index
                radiusInt: root.uiRadius
                themeColour: root.uiThemeColour
                highlightedColour: root.uiHighlightedColour
                inactiveBorderColour: root.uiInactiveBorderColour
                redRectBackgroundColour: root.uiRedRectBackgroundColour
                selectedColour: root.uiSelectedColour
                rotaryColour: root.uiRotaryColour
                onGradient: root.onBackground
                offGradient: root.offBackground
                borderWidth: root.uiBorderWidth
                rootHeight: root.height
                rootWidth: root.width
                meterVector: root.holder ? root.holder.duvHarm4VoiceMeters : []
            }
        }
    }

    Repeater {
        model: [["reverb", 1, 0.0882], ["chorus", 2, 0.2706], ["auto expand", 27, 0.4529], ["pitch variation", 26, 0.6334], ["time variation", 25, 0.8157]]

        DUV_SliderWidget {
            id: slider

            required property var modelData

            objectName: "slider_" + modelData[1]
            title: modelData[0]
            themeColour: root.uiThemeColour
            highlightedColour: root.uiHighlightedColour
            inactiveBorderColour: root.uiInactiveBorderColour
            selectedColour: root.uiSelectedColour
            rotaryColour: root.uiRotaryColour
            sliderBorderColour: root.uiSliderBorderColour
            borderWidth: root.uiBorderWidth
            fontFamily: root.uiFontFamily
            rootUIScale: root.uiScale
            x: 0.8606 * root.width
            y: modelData[2] * root.height
            driver: translator

            QmlFloatTranslator {
                id: translator
                min: root.holder ? root.holder.fxParamMin(slider.modelData[1]) : 0
                max: root.holder ? root.holder.fxParamMax(slider.modelData[1]) : 0
                driver: root.getDriver(slider.modelData[1])
            }
        }
    }

    Item {
        id: keyPopup
        objectName: "keyPopup"

        readonly property int selectedKey: root.globalKeyActive && root.holder && root.holder.globalKeyDriver ? root.holder.globalKeyDriver.value : (root.keyDriver ? root.fxToSigned(root.keyDriver.value) : 0)
        readonly property int selectedScale: root.globalKeyActive && root.holder && root.holder.globalScaleDriver ? root.holder.globalScaleDriver.value : (root.scaleDriver ? root.fxToSigned(root.scaleDriver.value) : 0)

        x: 0
        y: 0.3471 * root.height
        width: root.width
        height: 0.6529 * root.height
        visible: false

        Image {
            anchors.fill: parent
            source: root.fxSourcePrefix + "FxDUVHarmoniser4_Popup_BG"
        }
        // While shown, the pop-up's whole rectangle keeps presses from the strips and sliders beneath.
        MouseArea {
            objectName: "popupPressSink"
            anchors.fill: parent
        }
        DelegateRepeater {
            rows: root.const_MAX_NUMBER_OF_KEYS

            Rectangle {
                id: keyButton

                required property int index
                readonly property bool selected: keyPopup.selectedKey === index

                objectName: "popupKey" + index
                x: (0.1624 + 0.0691 * index) * root.width
                y: 0.4 * keyPopup.height
                width: 0.0563 * root.width
                height: 0.1588 * root.height
                radius: root.uiRadius
                border.width: root.uiBorderWidth
                border.color: selected ? root.uiHighlightedColour : "#001A21"
                gradient: Gradient {
                    GradientStop {
                        position: 0.0
                        color: keyButton.selected ? root.uiRedRectBackgroundColour : "#F5F4F5"
                    }
                    GradientStop {
                        position: 1.0
                        color: keyButton.selected ? root.uiRedRectBackgroundColour : "#C1BBCA"
                    }
                }

                DUV_PianoNoteWidget {
                    indexValue: keyButton.index
                    colorOverlay: keyButton.selected ? root.uiThemeColour : "#001A21"
                    centerNote: true
                    enlargeNote: true
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.chooseKey(keyButton.index)
                }
            }
        }
        Repeater {
            model: ["Major", "Minor"]

            StandardButton {
                id: scaleButton

                required property string modelData
                required property int index
                readonly property bool selected: keyPopup.selectedScale === index

                objectName: "scaleButton" + modelData
                x: (index === 0 ? 0.4540 : 0.5921) * root.width
                y: 0.725 * keyPopup.height
                width: 0.1176 * root.width
                height: 0.0946 * root.height
                text: modelData
                radius: root.uiRadius
                gradient: null
                color: selected ? root.uiRedRectBackgroundColour : root.uiInactiveBorderColour
                border.width: root.uiBorderWidth
                border.color: selected ? root.uiHighlightedColour : root.uiRedRectBackgroundColour
                fontColor: root.uiThemeColour
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                onPressedSignal: root.chooseScale(scaleButton.index)
            }
        }
    }

    Item {
        objectName: "keyGlyphCell"
        x: 0.0384 * root.width
        y: 0.6765 * root.height
        width: 0.0703 * root.width
        height: 0.0853 * root.height

        DUV_PianoNoteWidget {
            objectName: "keyGlyph"
            centerNote: true
            enlargeNote: true
            colorOverlay: root.uiThemeColour
            driverParam: root.globalKeyActive ? -1 : 23
            indexValue: root.globalKeyActive && root.holder && root.holder.globalKeyDriver ? root.holder.globalKeyDriver.value : 0
        }
    }
    Text {
        objectName: "scaleText"
        x: 0.0396 * root.width
        y: 0.8794 * root.height
        width: 0.0691 * root.width
        height: 0.0735 * root.height
        horizontalAlignment: Text.AlignHCenter
        text: keyPopup.selectedScale !== 0 ? "Minor" : "Major"
        color: root.uiThemeColour
        font.bold: true
        font.family: root.uiFontFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }
    MouseArea {
        objectName: "keyScaleArea"
        x: 0.0102 * root.width
        y: 0.3824 * root.height
        width: 0.1266 * root.width
        height: 0.5853 * root.height
        onPressed: keyPopup.visible = !keyPopup.visible
    }
    Image {
        objectName: "globalKeyButton"
        x: 0.0153 * root.width
        y: 0.4147 * root.height
        width: 0.1176 * root.width
        height: 0.1164 * root.height
        source: root.fxSourcePrefix + (root.globalKeyActive ? "FxDUVHarmoniser4_GlobalKey_ON" : "FxDUVHarmoniser4_GlobalKey_OFF")

        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (root.lockDriver)
                    root.lockDriver.value = root.fxToOffset(root.globalKeyActive ? 0 : 1);
            }
        }
    }
}
