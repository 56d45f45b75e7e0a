// The column beside a DUV echo graph: the all-echoes IN/OUT switch, and for the echo selected on the graph
// its side, time, gain and ON/OFF switch. The reverbs that show it differ only in their echo rows, where
// the boxes lie and how far a switched-out IN/OUT box fades; each gives those and fills its panel with the
// column, so the places are fractions of the panel. Switch clicks write exactly in (32784) or out (32768),
// whatever non-zero value the console had sent.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: column
    objectName: "echoColumn"

    // Rows with the roles isRightHand, timeDriverIdx, gainDriverIdx and inOutDriverIdx.
    property var dataModel: null
    property int selectedIndex: 0
    property var allOnOffDriver: null
    property color leftColor: "#2BAAE2"
    property color rightColor: "#66B22E"
    property color themeColour: "#57DEC7"
    property real outOpacity: 0.5
    // Places as fractions of the column's width (x, width) and height (y, height).
    property rect inOutPlace
    property rect directionPlace
    property rect timeLabelPlace
    property rect timePlace
    property rect gainLabelPlace
    property rect gainPlace
    property rect onOffPlace

    readonly property var holder: fxContainer ? fxContainer.driverHolder : null
    readonly property var selectedRow: dataModel && selectedIndex >= 0 && selectedIndex < dataModel.count ? dataModel.get(selectedIndex) : null
    readonly property bool rightHand: selectedRow ? selectedRow.isRightHand : false
    readonly property color sideColour: rightHand ? rightColor : leftColor

    function slotDriver(slot) {
        return holder && slot >= 0 ? holder.fxParamDriverList.get(slot) : null;
    }
    function signedValue(driver) {
        return driver ? ConnectionInterface.unitsHelper.fxToSigned(driver.value) : 0;
    }
    function toggle(driver) {
        if (driver)
            driver.value = ConnectionInterface.unitsHelper.fxToOffset(signedValue(driver) !== 0 ? 0 : 1);
    }

    component Placed: Item {
        property rect place

        x: place.x * column.width
        y: place.y * column.height
        width: place.width * column.width
        height: place.height * column.height
    }

    component SwitchText: Text {
        anchors.centerIn: parent
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }

    component Caption: Text {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        color: column.sideColour
    }

    // A value box on one slot of the selected echo.
    component SlotBox: RangeControl {
        property rect place
        property int paramIndex: -1
        property int units: 0
        property int decimals: 0

        x: place.x * column.width
        y: place.y * column.height
        width: place.width * column.width
        height: place.height * column.height
        enabled: column.visible
        heightScalingFactor: fxContainer ? fxContainer.heightScalingFactor : 1
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
        textColour: column.themeColour
        rangeBarColor: column.themeColour
        valueMin: column.holder && paramIndex >= 0 ? column.holder.fxParamMin(paramIndex) : 0
        valueMax: column.holder && paramIndex >= 0 ? column.holder.fxParamMax(paramIndex) : 1
        driver: column.slotDriver(paramIndex)
        text: driver ? ConnectionInterface.unitsHelper.getStringForValue(driver.value, units, decimals) : ""
    }

    Placed {
        id: inOutContainer
        objectName: "inOutContainer"

        readonly property int driverValue: column.signedValue(column.allOnOffDriver)

        place: column.inOutPlace

        SwitchText {
            objectName: "inOutText"
            color: inOutContainer.driverValue !== 0 ? "#57DEC7" : "#93C8C8"
            opacity: inOutContainer.driverValue !== 0 ? 1.0 : column.outOpacity
            text: inOutContainer.driverValue !== 0 ? "IN" : "OUT"
        }
        MouseArea {
            objectName: "inOutArea"
            anchors.fill: parent
            enabled: column.visible
            onClicked: column.toggle(column.allOnOffDriver)
        }
    }
    Placed {
        id: directionContainer
        objectName: "directionContainer"
        place: column.directionPlace

        Text {
            objectName: "directionText"
            anchors.centerIn: parent
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.largePixelSize
            color: column.sideColour
            text: column.rightHand ? "Right" : "Left"
        }
        Rectangle {
            objectName: "directionLine"
            anchors.bottom: parent.bottom
            width: parent.width
            height: 2 * mainWindow.heightScalingFactor
            color: column.sideColour
        }
    }
    Placed {
        id: timeContainer
        objectName: "timeContainer"
        place: column.timeLabelPlace

        Caption {
            objectName: "timeCaption"
            text: "Time"
        }
    }
    SlotBox {
        id: timeControl
        objectName: "timeControl"
        place: column.timePlace
        paramIndex: column.selectedRow ? column.selectedRow.timeDriverIdx : -1
        units: UnitsHelper.FX_LINEAR_OFFSET
        decimals: 0
    }
    Placed {
        id: gainContainer
        objectName: "gainContainer"
        place: column.gainLabelPlace

        Caption {
            objectName: "gainCaption"
            text: "Gain"
        }
    }
    SlotBox {
        id: gainControl
        objectName: "gainControl"
        place: column.gainPlace
        paramIndex: column.selectedRow ? column.selectedRow.gainDriverIdx : -1
        units: UnitsHelper.GAIN_OFFSET_DB
        decimals: 1
    }
    Placed {
        id: onOffContainer
        objectName: "onOffContainer"

        readonly property var onOffDriver: column.slotDriver(column.selectedRow ? column.selectedRow.inOutDriverIdx : -1)
        readonly property int driverValue: column.signedValue(onOffDriver)
        readonly property bool on: driverValue !== 0

        place: column.onOffPlace

        SwitchText {
            objectName: "onOffText"
            color: column.rightHand ? (onOffContainer.on ? "#66B22E" : "#225F18") : (onOffContainer.on ? "#00ADDE" : "#00456D")
            opacity: onOffContainer.on ? 1.0 : 0.5
            text: onOffContainer.on ? "ON" : "OFF"
        }
        MouseArea {
            objectName: "onOffArea"
            anchors.fill: parent
            enabled: column.visible
            onClicked: column.toggle(onOffContainer.onOffDriver)
        }
    }
}
