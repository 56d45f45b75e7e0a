// The front panel of the four classic reverb programs ("Plate", "Hall", "EMT", "Room"): the program's
// display, the two filters, the four main controls and an expert section of five pages whose rows and
// one label follow the program's name. The expert view and page outlive the panel in the session cache.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Rectangle {
    id: root

    readonly property var holder: fxContainer.driverHolder
    readonly property string progName: holder ? holder.progName : ""
    readonly property real rangeControlWidth: width * 0.1
    readonly property real rangeControlHeight: rangeControlWidth / 1.8
    readonly property real buttonWidth: rangeControlWidth
    readonly property real buttonHeight: rangeControlHeight
    readonly property int eVisibleAll: 0
    readonly property int eHiddenEMT: 1
    readonly property int eHiddenHall: 4
    readonly property int eHiddenRoom: 8
    readonly property int eAltTextEMT: 16
    readonly property bool expertView: FxSessionPersistentData.reverb_ExpertView
    readonly property int expertPage: FxSessionPersistentData.reverb_ExpertPage
    readonly property var pageModel: [page1Model, page2Model, page3Model, page4Model][expertPage] || page5Model

    function rowEnabled(enabled, configBit) {
        if (!enabled)
            return false;
        if ((configBit & eHiddenEMT) && progName === "EMT")
            return false;
        if ((configBit & eHiddenHall) && progName === "Hall")
            return false;
        return !((configBit & eHiddenRoom) && progName === "Room");
    }
    function rowLabel(text, altText, configBit) {
        return (configBit & eAltTextEMT) && progName === "EMT" ? altText : text;
    }
    function pageTitleText(page) {
        switch (page) {
        case 0:
            return progName === "EMT" ? "Decay Delay" : "Reflections";
        case 1:
            return "Echoes";
        case 2:
            return "Decay Texture";
        case 3:
            return "Decay Spectrum";
        default:
            return "Reflection/Decay Level";
        }
    }

    anchors.fill: parent
    color: holder ? holder.colorFromUIFxType(holder.uiFxType) : "transparent"
    radius: fxContainer.cornerRadius

    ListModel {
        id: topRowModel
        objectName: "topRowModel"

        ListElement {
            text: "Predelay"
            param: 2
            enabled: true
            alwaysVisible: true
            units: UnitsHelper.FX_LINEAR_OFFSET_TIME_MS
            decimal: 0
            configBit: 0
            altText: ""
        }
        ListElement {
            text: "Decay Time"
            param: 3
            enabled: true
            alwaysVisible: true
            units: UnitsHelper.TIME_SEC_ONLY
            decimal: 2
            configBit: 0
            altText: ""
        }
        ListElement {
            text: "HF Decay"
            param: 4
            enabled: true
            alwaysVisible: true
            units: UnitsHelper.FREQ_HZ
            decimal: 0
            configBit: 0
            altText: ""
        }
        ListElement {
            text: "HF Slope"
            param: 5
            enabled: true
            alwaysVisible: true
            units: UnitsHelper.FX_LINEAR_OFFSET
            decimal: 1
            configBit: 0
            altText: ""
        }
    }
    ListModel {
        id: page1Model
        objectName: "page1Model"

        ListElement {
            text: "Diffusion"
            param: 6
            enabled: true
            alwaysVisible: false
            units: UnitsHelper.FX_LINEAR_OFFSET
            decimal: 0
            configBit: 1
            altText: ""
        }
        ListElement {
            text: "Size"
            param: 7
            enabled: true
            alwaysVisible: false
            units: UnitsHelper.FX_LINEAR_OFFSET
            decimal: 0
            configBit: 1
            altText: ""
        }
        ListElement {
            text: "Shape"
            param: 8
            enabled: true
            alwaysVisible: false
            units: UnitsHelper.FX_LINEAR_OFFSET
            decimal: 0
            configBit: 28
            altText: "Decay Delay"
        }
        ListElement {
            text: "Ref Detail"
            param: 9
            enabled: true
            alwaysVisible: false
            units: UnitsHelper.FX_LINEAR_OFFSET
            decimal: 0
            configBit: 1
            altText: ""
        }
    }
    ListModel {
        id: page2Model
        objectName: "page2Model"

        ListElement {
            text: "Echo 1"
            param: 10
            enabled: true
            alwaysVisible: false
            units: UnitsHelper.FX_LINEAR_OFFSET_TIME_MS
            decimal: 0
            configBit: 0
            altText: ""
        }
        ListElement {
            text: "Echo 1 Level"
            param: 11
            enabled: true
            alwaysVisible: false
            units: UnitsHelper.FX_GAIN_M40DB_OFF
            decimal: 1
            configBit: 0
            altText: ""
        }
        ListElement {
            text: "Echo 2"
            param: 12
            enabled: true
            alwaysVisible: false
            units: UnitsHelper.FX_LINEAR_OFFSET_TIME_MS
            decimal: 0
            configBit: 0
            altText: ""
        }
        ListElement {
            text: "Echo 2 Level"
            param: 13
            enabled: true
            alwaysVisible: false
            units: UnitsHelper.FX_GAIN_M40DB_OFF
            decimal: 1
            configBit: 0
            altText: ""
        }
    }
    ListModel {
        id: page3Model
        objectName: "page3Model"

        ListElement {
            text: "Body Diffusion"
            param: 14
            enabled: true
            alwaysVisible: false
            units: UnitsHelper.FX_LINEAR_OFFSET
            decimal: 0
            configBit: 0
            altText: ""
        }
        ListElement {
            text: "Tap Diffusion"
            param: 15
            enabled: true
            alwaysVisible: false
            units: UnitsHelper.FX_LINEAR_OFFSET
            decimal: 0
            configBit: 0
            altText: ""
        }
        ListElement {
            text: "Mod Depth"
            param: 16
            enabled: true
            alwaysVisible: false
            units: UnitsHelper.FX_LINEAR_OFFSET
            decimal: 0
            configBit: 0
            altText: ""
        }
        ListElement {
            text: "Mod Speed"
            param: 17
            enabled: true
            alwaysVisible: false
            units: UnitsHelper.FX_LINEAR_OFFSET
            decimal: 0
            configBit: 0
            altText: ""
        }
    }
    ListModel {
        id: page4Model
        objectName: "page4Model"

        ListElement {
            text: "LF Decay"
            param: 18
            enabled: true
            alwaysVisible: false
            units: UnitsHelper.FX_LINEAR_OFFSET
            decimal: 1
            configBit: 0
            altText: ""
        }
        ListElement {
            text: "LF XOver"
            param: 19
            enabled: true
            alwaysVisible: false
            units: UnitsHelper.FREQ_HZ
            decimal: 0
            configBit: 0
            altText: ""
        }
        ListElement {
            text: "Colour"
            param: 20
            enabled: true
            alwaysVisible: false
            units: UnitsHelper.FX_LINEAR_OFFSET
            decimal: 1
            configBit: 0
            altText: ""
        }
        ListElement {
            text: "Colour Freq"
            param: 21
            enabled: true
            alwaysVisible: false
            units: UnitsHelper.FREQ_HZ
            decimal: 2
            configBit: 0
            altText: ""
        }
    }
    ListModel {
        id: page5Model
        objectName: "page5Model"

        ListElement {
            text: "Ref Level"
            param: 22
            enabled: true
            alwaysVisible: false
            units: UnitsHelper.FX_GAIN_M40DB_OFF
            decimal: 1
            configBit: 0
            altText: ""
        }
        ListElement {
            text: "Decay Level"
            param: 23
            enabled: true
            alwaysVisible: false
            units: UnitsHelper.FX_GAIN_M40DB_OFF
            decimal: 1
            configBit: 0
            altText: ""
        }
        ListElement {
            text: ""
            param: 0
            enabled: false
            alwaysVisible: false
            units: 0
            decimal: 0
            configBit: 0
            altText: ""
        }
        ListElement {
            text: ""
            param: 0
            enabled: false
            alwaysVisible: false
            units: 0
            decimal: 0
            configBit: 0
            altText: ""
        }
    }

    // One column of the top row or of the expert page: a range control over its row's slot, labelled
    // below. A hidden row keeps its column, so the others never move.
    Component {
        id: rangeControlWithTextComponent

        Item {
            id: cell

            required property var model
            required property int index
            readonly property bool ctrlEnabled: root.rowEnabled(model.enabled, model.configBit)
            readonly property bool ctrlVisible: model.alwaysVisible || (root.expertView && ctrlEnabled)
            readonly property string ctrlText: root.rowLabel(model.text, model.altText, model.configBit)

            objectName: "cell" + index
            // Both regions that hold cells are 0.5647 of the panel wide.
            x: 0.5647 * root.width * (0.0153 + 0.2545 * index)
            width: 0.1149 * root.width
            height: 0.1849 * root.height
            visible: ctrlVisible

            ReverbRangeControl {
                id: cellControl
                objectName: "cellControl"
                anchors.fill: parent
                bound: cell.ctrlEnabled
                slot: cell.model.param
                units: cell.model.units
                decimals: cell.model.decimal
            }
            Text {
                objectName: "cellLabel"
                y: cellControl.height - fxContainer.verticalGap / 3
                width: parent.width
                height: font.pixelSize
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: cell.ctrlText
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.smallerThanNormalPixelSize
            }
        }
    }

    Image {
        objectName: "background"
        anchors.fill: parent
        source: "qrc:/VODaz/FX/FXVTD_Background"
    }
    Item {
        id: progNameRegion
        objectName: "progNameRegion"
        x: 0.0244 * root.width
        y: 0.4281 * root.height
        width: 0.3649 * root.width
        height: 0.1541 * root.height

        Text {
            id: progText
            objectName: "progText"
            x: 0.15 * parent.height
            anchors.verticalCenter: parent.verticalCenter
            height: font.pixelSize
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            text: root.progName + ": "
            color: "white"
            font.family: theme.font.normalFamily
            font.pixelSize: theme.font.largePixelSize
        }
        FxPanelText {
            id: progNameText
            objectName: "progNameText"
            holder: root.holder
            anchors.left: progText.right
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: font.pixelSize
            horizontalAlignment: Text.AlignLeft
            fontSizeMode: Text.HorizontalFit
            color: "lime"
        }
    }
    Item {
        id: bottomLeftRegion
        objectName: "bottomLeftRegion"
        x: 0.0230 * root.width
        y: 0.6199 * root.height
        width: 0.3678 * root.width
        height: 0.2979 * root.height

        ReverbRangeControl {
            id: lfCutControl
            objectName: "lfCutControl"
            x: 0.0703 * parent.width
            y: 0.1149 * parent.height
            width: 0.3125 * parent.width
            height: 0.6207 * parent.height
            slot: 0
            units: UnitsHelper.FX_FREQ_L20HZ_OFF
            decimals: 1
        }
        ReverbRangeControl {
            id: hfCutControl
            objectName: "hfCutControl"
            x: 0.6172 * parent.width
            y: 0.1149 * parent.height
            width: 0.3125 * parent.width
            height: 0.6207 * parent.height
            slot: 1
            units: UnitsHelper.FREQ_HZ
            decimals: 1
        }
        FilterLabel {
            objectName: "lfCutLabel"
            control: lfCutControl
            text: "LF Cut"
        }
        FilterLabel {
            objectName: "hfCutLabel"
            control: hfCutControl
            text: "HF Cut"
        }
    }
    Item {
        id: topRegion
        objectName: "topRegion"
        x: 0.4138 * root.width
        y: 0.0616 * root.height
        width: 0.5647 * root.width
        height: 0.2637 * root.height

        DelegateRepeater {
            rows: topRowModel
            row: rangeControlWithTextComponent
        }
    }
    Item {
        id: expertButtonRegion
        objectName: "expertButtonRegion"
        x: 0.4224 * root.width
        y: 0.3699 * root.height
        width: 0.1149 * root.width
        height: 0.1370 * root.height

        Image {
            id: expertButton
            objectName: "expertButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.buttonWidth
            height: root.buttonHeight
            source: root.expertView ? "qrc:/VODaz/FX/FXVTD_Expert_ON" : "qrc:/VODaz/FX/FXVTD_Expert_OFF"

            MouseArea {
                anchors.fill: parent
                onClicked: FxSessionPersistentData.reverb_ExpertView = !root.expertView
            }
        }
    }
    Item {
        id: pageButtonRegion
        objectName: "pageButtonRegion"
        x: 0.8534 * root.width
        y: 0.3699 * root.height
        width: 0.1149 * root.width
        height: 0.1370 * root.height
        visible: root.expertView

        Image {
            id: pageButton
            objectName: "pageButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.buttonWidth
            height: root.buttonHeight
            source: pageArea.pressed ? "qrc:/VODaz/FX/FXVTD_Page_ON" : "qrc:/VODaz/FX/FXVTD_Page_OFF"

            MouseArea {
                id: pageArea
                anchors.fill: parent
                onClicked: FxSessionPersistentData.reverb_ExpertPage = (root.expertPage + 1) % 5
            }
        }
    }
    Text {
        id: pageTitle
        objectName: "pageTitle"
        anchors.right: pageButtonRegion.left
        anchors.verticalCenter: pageButtonRegion.verticalCenter
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        visible: root.expertView
        text: root.pageTitleText(root.expertPage)
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }
    Item {
        id: expertPanel
        objectName: "expertPanel"
        x: 0.4138 * root.width
        y: 0.6541 * root.height
        width: 0.5647 * root.width
        height: 0.2226 * root.height

        DelegateRepeater {
            rows: root.pageModel
            row: rangeControlWithTextComponent
        }
    }

    // A range control on one slot of the running program. A slot the program lacks has an empty range: it
    // gets no driver, so it shows no value and nothing can be written to it.
    component ReverbRangeControl: ImageRangeControl {
        property int slot: 0
        property int units: 0
        property int decimals: 0
        property bool bound: true
        readonly property int slotMin: bound && root.holder ? root.holder.fxParamMin(slot) : 0
        readonly property int slotMax: bound && root.holder ? root.holder.fxParamMax(slot) : 0
        readonly property var slotDriver: bound && root.holder && slotMin !== slotMax ? root.holder.fxParamDriverList.get(slot) : null

        heightScalingFactor: fxContainer.heightScalingFactor
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
        text: slotDriver ? ConnectionInterface.unitsHelper.getStringForValue(slotDriver.value, units, decimals) : ""
        valueMin: slotMin
        valueMax: slotMax
        driver: slotDriver
        imageSource: "qrc:/VODaz/FX/FXVTD_RangeInactive"
        imageSourceActive: "qrc:/VODaz/FX/FXVTD_RangeActive"
    }
    component FilterLabel: Text {
        property Item control: null

        x: control.x
        y: control.y + control.height + fxContainer.verticalGap / 2
        width: control.width
        height: font.pixelSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }
}
