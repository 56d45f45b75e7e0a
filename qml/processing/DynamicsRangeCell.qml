// One numeric control of a dynamics column: its title over a value box on a holder's driver, on a rounded
// box of its own colour where the column is boxed.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    property string title: ""
    // The holder's driver; none leaves the box on its own resting value.
    property var driver: null
    property real valueMin: 0
    property real valueMax: 1
    property int unit: UnitsHelper.TIME_SEC
    property int decimals: 2
    // The texts of a STRING_ARRAY value.
    property var stringList: []
    property bool boxed: false
    property color boxColor: "transparent"
    property real controlWidth: Math.round(120 * widthScalingFactor)
    property real controlHeight: Math.round(70 * heightScalingFactor)
    property real boxWidth: Math.round(140 * widthScalingFactor)
    property real boxHeight: Math.round(120 * heightScalingFactor)
    // The host screen's scale, which the value box's own property of that name would hide.
    readonly property real screenHeightScale: heightScalingFactor
    readonly property alias control: control

    Rectangle {
        id: box
        objectName: "cellBox"
        anchors.centerIn: parent
        width: root.boxWidth
        height: root.boxHeight
        radius: cornerRadius
        color: root.boxColor
        visible: root.boxed
    }
    Text {
        objectName: "cellTitle"
        anchors.horizontalCenter: control.horizontalCenter
        anchors.bottom: control.top
        text: root.title
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }
    RangeControl {
        id: control
        objectName: "rangeControl"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.boxed ? box.y + (box.height - height) / 2 + Math.round(15 * root.screenHeightScale) : (root.height - height) / 2
        width: root.controlWidth
        height: root.controlHeight
        heightScalingFactor: root.screenHeightScale
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
        driver: root.driver ? root.driver : defaultDriver
        valueMin: root.valueMin
        valueMax: root.valueMax
        text: {
            const value = root.driver ? root.driver.value : 0;
            if (root.unit === UnitsHelper.STRING_ARRAY)
                return ConnectionInterface.unitsHelper.getStringForValue(value, root.unit, root.decimals, root.stringList || []);
            return ConnectionInterface.unitsHelper.getStringForValue(value, root.unit, root.decimals);
        }
    }
}
