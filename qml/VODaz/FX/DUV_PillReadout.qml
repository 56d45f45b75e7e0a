// A pill of a pitch-correction panel whose caption alone takes the drag: a transparent rounded frame that
// draws its border and lights its caption while held. The user of the part gives the caption from
// `driverValue` (the slot's signed count); a drag writes the count back in the offset form.
import QtQuick
import GuiSettingsSingleton
import ConnectionInterfaceSingleton

Rectangle {
    id: pill

    property Item panel: null
    property var holder: null
    property int slot: 0
    property real sensitivity: 1
    property var bounds: [0, 1]
    property string text: ""
    property real selectedBorderWidth: 1
    property color themeColour: "#6C8289"
    property color highlightColour: "#FF503C"
    property string fontFamily: ""
    readonly property var driver: holder ? holder.fxParamDriverList.get(slot) : null
    readonly property int driverValue: driver ? ConnectionInterface.unitsHelper.fxToSigned(driver.value) : 0
    readonly property bool isSelected: pillMouseArea.pressed

    radius: width / 2
    color: "transparent"
    border.color: highlightColour
    border.width: isSelected ? selectedBorderWidth : 0

    Text {
        objectName: pill.objectName + "Text"
        anchors.centerIn: parent
        horizontalAlignment: Text.AlignHCenter
        text: pill.text
        color: pill.isSelected ? pill.highlightColour : pill.themeColour
        font.family: pill.fontFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize

        DUV_ValueDragArea {
            id: pillMouseArea
            objectName: pill.objectName + "MouseArea"
            anchors.fill: parent
            panel: pill.panel
            sensitivity: pill.sensitivity
            minimum: pill.bounds[0]
            maximum: pill.bounds[1]
            currentValue: pill.driverValue
            onValueDragged: value => {
                if (pill.driver)
                    pill.driver.value = ConnectionInterface.unitsHelper.fxToOffset(Math.trunc(value));
            }
        }
    }
}
