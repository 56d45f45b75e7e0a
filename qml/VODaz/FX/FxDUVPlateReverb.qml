// The front panel of the plate reverb: three pages over one rack front (main, echoes, plate type). The
// page number lives in the FX session cache, not here, so a panel made again (another unit running the
// plate, or the back side shown and the front again) opens on the page last shown, for every unit alike.
// The main page holds the five slim faders with their per-cent texts and the buttons to the other pages.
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
