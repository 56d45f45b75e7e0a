// The front panel of the plate reverb: three pages over one rack front (main, echoes, plate type). The
// page number lives in the FX session cache, not here, so a panel made again (another unit running the
// plate, or the back side shown and the front again) opens on the page last shown, for every unit alike.
// The main page holds the knobs, boxes and slim faders and the buttons to the other pages; the type page
// and the echoes page (graph and column) lie above it, the close control above them all.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: duvPlate
    objectName: "duvPlate"

    property color echoLHSColour: "#2BAAE2"
    property color echoRHSColour: "#66B22E"
    property color uiThemeColour: "#57DEC7"
    property string fxSourcePrefix: "qrc:/VODaz/FX/"
    property real faderToTextPercentBounds: 0.050 * (parent ? parent.height : height)
    readonly property var holder: fxContainer ? fxContainer.driverHolder : null
    readonly property var plateTypeDriver: driverAt(fxData.const_MVFX_PLATE_REVERB_LOW_XOVER_TYPE_PARAM_IDX)
    // No type while the unit's drivers are not bound yet: the title stays empty.
    property int selectedTypeId: plateTypeDriver ? ConnectionInterface.unitsHelper.fxToSigned(plateTypeDriver.value) : -1
    property string selectedTypeName: fxData.getTypeNameById(selectedTypeId)
    property string selectedTypeDescription: fxData.getTypeDescriptionById(selectedTypeId)
    property QtObject allOnOffDriver: driverAt(fxData.const_MVFX_PLATE_REVERB_ECHOES_IN_OUT_PARAM_IDX)
    property int allOnOffDriverValue: allOnOffDriver ? allOnOffDriver.value : 0
    readonly property int selectedPage: FxSessionPersistentData.plateReverbSelectedPage

    function driverAt(index) {
        return holder ? holder.fxParamDriverList.get(index) : null;
    }
    function showPage(page) {
        FxSessionPersistentData.plateReverbSelectedPage = page;
    }

    // A fader of the main page on one slot of the running program, with its per-cent text below it.
    component SlotFader: FxDUVPlateReverb_Fader {
        id: slotFader

        property alias paramIndex: translator.paramIndex
        readonly property bool bound: !!translator.driver

        y: 0.1310 * mainPage.height
        width: 0.0409 * mainPage.width
        height: 0.6735 * mainPage.height
        // The translator type is registered from C++ at run time, which the linter cannot see.
        // qmllint disable
        driver: QmlFloatTranslator {
            id: translator

            property int paramIndex: 0

            min: duvPlate.holder ? duvPlate.holder.fxParamMin(paramIndex) : 0
            max: duvPlate.holder ? duvPlate.holder.fxParamMax(paramIndex) : 0
            step: 0
            driver: duvPlate.driverAt(paramIndex)
        }

        // qmllint enable
        Item {
            objectName: slotFader.objectName + "Value"
            anchors.top: parent.bottom
            anchors.topMargin: duvPlate.faderToTextPercentBounds
            anchors.horizontalCenter: parent.horizontalCenter
            width: 0.0716 * duvPlate.width
            height: 0.1000 * duvPlate.height

            Text {
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                font.family: GuiSettings.fontSettings.normalFamily
                color: duvPlate.uiThemeColour
                text: slotFader.bound ? Math.floor(slotFader.driver.floatValue * 100) + "%" : ""
            }
        }
    }

    // A large knob of the main page with its value written across its centre; the text takes no
    // presses, so a drag on the words turns the knob beneath.
    component ValueRotary: Item {
        id: valueRotary

        property alias paramIndex: rotaryTranslator.paramIndex
        property string valueText: ""
        readonly property QtObject driver: duvPlate.driverAt(paramIndex)

        height: width

        ImageRotaryControl {
            id: rotaryControl
            objectName: valueRotary.objectName.replace("Region", "")
            anchors.centerIn: parent
            width: parent.width
            height: parent.height
            dialImageUrl: duvPlate.fxSourcePrefix + "FxUFXPLATE_Rotary_Pointer"
            dialImageHighlightUrl: duvPlate.fxSourcePrefix + "FxUFXPLATE_Rotary_Pointer_Selected"
            // The translator type is registered from C++ at run time, which the linter cannot see.
            // qmllint disable
            driver: QmlFloatTranslator {
                id: rotaryTranslator

                property int paramIndex: 0

                min: duvPlate.holder ? duvPlate.holder.fxParamMin(paramIndex) : 0
                max: duvPlate.holder ? duvPlate.holder.fxParamMax(paramIndex) : 0
                driver: duvPlate.driverAt(paramIndex)
            }
            // qmllint enable
        }
        Text {
            objectName: valueRotary.objectName.replace("Region", "Text")
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: GuiSettings.fontSettings.largePixelSize
            font.family: GuiSettings.fontSettings.normalFamily
            color: duvPlate.uiThemeColour
            text: valueRotary.valueText
        }
    }

    // A small value box on the right of the main page; it writes its slot's driver itself.
    component SlotRangeControl: RangeControl {
        property int paramIndex: 0

        heightScalingFactor: fxContainer ? fxContainer.heightScalingFactor : 1
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
        valueMin: duvPlate.holder ? duvPlate.holder.fxParamMin(paramIndex) : 0
        valueMax: duvPlate.holder ? duvPlate.holder.fxParamMax(paramIndex) : 0
        driver: duvPlate.driverAt(paramIndex)
        textColour: duvPlate.uiThemeColour
        rangeBarColor: duvPlate.uiThemeColour
    }
    component FrequencyRangeControl: SlotRangeControl {
        text: driver ? ConnectionInterface.unitsHelper.getStringForValue(driver.value, UnitsHelper.FREQ_HZ, 2) : ""
    }
    // Its text is the position in the slot's range as a whole per-cent, with no blank before the sign.
    component PercentRangeControl: SlotRangeControl {
        id: percentControl

        // qmllint disable
        property QtObject floatDriver: QmlFloatTranslator {
            property int paramIndex: percentControl.paramIndex

            min: duvPlate.holder ? duvPlate.holder.fxParamMin(paramIndex) : 0
            max: duvPlate.holder ? duvPlate.holder.fxParamMax(paramIndex) : 0
            driver: duvPlate.driverAt(paramIndex)
        }

        // qmllint enable
        text: driver ? Math.round(floatDriver.floatValue * 100.0) + "%" : ""
    }

    // A button drawn on the background: it acts on the release of the left button, and only while the
    // pointer is still over it, so a press that slides off changes nothing.
    component PageButton: Item {
        id: pageButton

        property int page: 0

        MouseArea {
            anchors.fill: parent
            onReleased: {
                if (containsMouse)
                    duvPlate.showPage(pageButton.page);
            }
        }
    }

    anchors.fill: parent

    FxDUVPlateReverb_Data {
        id: fxData
        objectName: "fxData"
    }
    Rectangle {
        id: backgroundMainColor
        objectName: "backgroundMainColor"
        anchors.fill: parent
        color: "#69AAA2"
    }
    Image {
        objectName: "backgroundImage"
        anchors.fill: parent
        source: {
            const row = modeBackgroundModel.get(duvPlate.selectedPage);
            return row ? duvPlate.fxSourcePrefix + row.imageSource : "";
        }
    }
    Item {
        objectName: "typeTitle"
        x: 0.0381 * duvPlate.width
        y: 0.3473 * duvPlate.height
        width: 0.1481 * duvPlate.width
        height: 0.0922 * duvPlate.height
        visible: duvPlate.selectedPage === 0 || duvPlate.selectedPage === 2

        Text {
            objectName: "typeTitleText"
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            font.family: GuiSettings.fontSettings.normalFamily
            color: duvPlate.uiThemeColour
            text: duvPlate.selectedTypeName
        }
    }
    BlockingItem {
        id: mainPage
        objectName: "mainPage"
        visible: duvPlate.selectedPage === 0

        SlotFader {
            id: diffuseFader
            objectName: "diffuseFader"
            paramIndex: 4
            x: 0.4240 * mainPage.width
        }
        SlotFader {
            id: sizeFader
            objectName: "sizeFader"
            paramIndex: 5
            x: 0.5058 * mainPage.width
        }
        SlotFader {
            id: faderPosition
            objectName: "faderPosition"
            paramIndex: 46
            x: 0.5827 * mainPage.width
        }
        SlotFader {
            id: shapePosition
            objectName: "shapePosition"
            paramIndex: 6
            x: 0.6615 * mainPage.width
        }
        SlotFader {
            id: widthFader
            objectName: "widthFader"
            paramIndex: 42
            x: 0.7413 * mainPage.width
        }
        PageButton {
            id: typePageButton
            objectName: "typePageButton"
            page: 2
            x: 0.0141 * mainPage.width
            y: 0.2353 * mainPage.height
            width: 0.1688 * mainPage.width
            height: 0.2205 * mainPage.height
        }
        PageButton {
            id: echoesPageButton
            objectName: "echoesPageButton"
            page: 1
            x: 0.2624 * mainPage.width
            y: 0.7320 * mainPage.height
            width: 0.0985 * mainPage.width
            height: 0.2219 * mainPage.height
        }
        ValueRotary {
            id: decayControlRegion
            objectName: "decayControlRegion"
            x: 0.2352 * mainPage.width
            y: 0.1801 * mainPage.height
            width: 0.1530 * mainPage.width
            paramIndex: fxData.const_MVFX_PLATE_REVERB_DECAY_TIME_PARAM_IDX
            valueText: driver ? ConnectionInterface.unitsHelper.getStringForValue(driver.value, UnitsHelper.TIME_SEC_ONLY_NO_UNIT, 2) : ""
        }
        ValueRotary {
            id: preDelayControlRegion
            objectName: "preDelayControlRegion"
            x: 0.0617 * mainPage.width
            y: 0.5850 * mainPage.height
            width: 0.1536 * mainPage.width
            paramIndex: fxData.const_MVFX_PLATE_REVERB_PREDELAY_PARAM_IDX
            valueText: driver ? String(ConnectionInterface.unitsHelper.fxToSigned(driver.value)) : ""
        }
        FrequencyRangeControl {
            id: hfCutrangeControl
            objectName: "hfCutrangeControl"
            paramIndex: fxData.const_MVFX_PLATE_REVERB_HF_CUT_FREQ_PARAM_IDX
            x: 0.8482 * mainPage.width
            y: 0.2824 * mainPage.height
            width: 0.1112 * mainPage.width
            height: 0.1023 * mainPage.height
        }
        FrequencyRangeControl {
            id: lfCutRangeControl
            objectName: "lfCutRangeControl"
            paramIndex: fxData.const_MVFX_PLATE_REVERB_LF_CUT_FREQ_PARAM_IDX
            x: 0.8482 * mainPage.width
            y: 0.5202 * mainPage.height
            width: 0.1112 * mainPage.width
            height: 0.1068 * mainPage.height
        }
        PercentRangeControl {
            id: speedRangeControl
            objectName: "speedRangeControl"
            paramIndex: fxData.const_MVFX_PLATE_REVERB_FDN_MODULATION_SPEED_PARAM_IDX
            x: 0.8283 * mainPage.width
            y: 0.8530 * mainPage.height
            width: 0.0695 * mainPage.width
            height: 0.0965 * mainPage.height
        }
        PercentRangeControl {
            id: depthRangeControl
            objectName: "depthRangeControl"
            paramIndex: fxData.const_MVFX_PLATE_REVERB_FDN_MODULATION_DEPTH_PARAM_IDX
            x: 0.9075 * mainPage.width
            y: 0.8530 * mainPage.height
            width: 0.0689 * mainPage.width
            height: 0.0965 * mainPage.height
        }
        // Shows whether the echoes are in; a press goes through to the echoes page button beneath.
        Item {
            id: echoesInOutContainer
            objectName: "echoesInOutContainer"
            x: 0.2624 * mainPage.width
            y: 0.7305 * mainPage.height
            width: 0.0985 * mainPage.width
            height: 0.2109 * mainPage.height

            Rectangle {
                id: echoesBtn
                objectName: "echoesBtn"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 0.002 * parent.height
                width: 0.9 * parent.width
                height: 0.5 * parent.height
                radius: 0.1 * parent.height
                gradient: Gradient {
                    GradientStop {
                        position: 0.0
                        color: "#004D58"
                    }
                    GradientStop {
                        position: 1.0
                        color: "#002832"
                    }
                }
            }
            Image {
                id: allOnOffIndicator
                objectName: "allOnOffIndicator"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.topMargin: 0.07 * parent.height
                width: 0.0537 * duvPlate.width
                height: 0.1088 * duvPlate.height
                fillMode: Image.PreserveAspectFit
                source: duvPlate.fxSourcePrefix + (duvPlate.allOnOffDriverValue === fxData.const_AllOnOff_IN ? "FxUFXPLATE_Echo_LED_On" : "FxUFXPLATE_Echo_LED_Off")
            }
            Text {
                objectName: "echoesLabel"
                anchors.centerIn: echoesBtn
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: GuiSettings.fontSettings.smallerThanNormalPixelSize
                font.family: GuiSettings.fontSettings.normalFamily
                color: "#93C8C7"
                text: "Echoes\nControl"
            }
        }
    }
    // The type page lies above the main page and below the close control.
    FxDUVPlateReverb_TypePage {
        objectName: "typePage"
        visible: duvPlate.selectedPage === 2
    }
    // The echoes page: the six taps on the graph, and beside it the column of the tap last pressed.
    DUV_EchoesWidget {
        id: echoesWidget
        objectName: "echoesWidget"
        x: 0.0713 * duvPlate.width
        y: 0.2622 * duvPlate.height
        width: 0.7320 * duvPlate.width
        height: 0.6196 * duvPlate.height
        visible: duvPlate.selectedPage === 1
        dataModel: fxData.echoControls
        leftColor: duvPlate.echoLHSColour
        rightColor: duvPlate.echoRHSColour
        allOnOffDriverValue: duvPlate.allOnOffDriver ? ConnectionInterface.unitsHelper.fxToSigned(duvPlate.allOnOffDriver.value) : 0
    }
    // Always there; on the main page a click only sets the page it is already on.
    Item {
        id: closeEchoesWidgetContainer
        objectName: "closeEchoesWidgetContainer"
        x: 0.9527 * duvPlate.width
        y: 0
        width: 0.0473 * duvPlate.width
        height: 0.1059 * duvPlate.height

        VectorImage {
            objectName: "closeImage"
            anchors.fill: parent
            fillMode: Image.PreserveAspectFit
            imageWidth: 51
            imageHeight: 51
            source: duvPlate.fxSourcePrefix + "FxUFXPLATE_Close"
            visible: duvPlate.selectedPage !== 0
        }
        MouseArea {
            anchors.fill: parent
            onClicked: duvPlate.showPage(0)
        }
    }
    FxDUVEchoColumn {
        objectName: "echoColumn"
        anchors.fill: parent
        visible: duvPlate.selectedPage === 1
        dataModel: fxData.echoControls
        selectedIndex: echoesWidget.selectedIndex
        allOnOffDriver: duvPlate.allOnOffDriver
        leftColor: duvPlate.echoLHSColour
        rightColor: duvPlate.echoRHSColour
        themeColour: duvPlate.uiThemeColour
        outOpacity: 0.333
        inOutPlace: Qt.rect(0.8464, 0.1527, 0.0967, 0.1066)
        directionPlace: Qt.rect(0.8464, 0.2637, 0.0967, 0.1066)
        timeLabelPlace: Qt.rect(0.8464, 0.3476, 0.0967, 0.1066)
        timePlace: Qt.rect(0.8464, 0.4582, 0.0967, 0.1066)
        gainLabelPlace: Qt.rect(0.8464, 0.5389, 0.0967, 0.1066)
        gainPlace: Qt.rect(0.8464, 0.6484, 0.0967, 0.1066)
        onOffPlace: Qt.rect(0.8464, 0.8098, 0.0967, 0.1066)
    }
    ListModel {
        id: modeBackgroundModel

        ListElement {
            imageSource: "FxUFXPLATE_BG"
        }
        ListElement {
            imageSource: "FxUFXPLATE_Echo_BG"
        }
        ListElement {
            imageSource: "FxUFXPLATE_Popup_BG"
        }
    }
}
