// The bypass button of a pitch-correction panel: lit while the program's bypass slot holds any non-zero
// count; a click writes the other state.
import QtQuick
import ConnectionInterfaceSingleton

DUV_PillButton {
    id: button

    property var holder: null
    property int bypassParam: 0
    readonly property var driver: holder ? holder.fxParamDriverList.get(bypassParam) : null
    readonly property bool bypassActive: driver ? ConnectionInterface.unitsHelper.fxToSigned(driver.value) !== 0 : false

    selected: bypassActive
    text: "Bypass"

    MouseArea {
        objectName: "bypassMouseArea"
        anchors.fill: parent
        onClicked: {
            if (button.driver)
                button.driver.value = ConnectionInterface.unitsHelper.fxToOffset(button.bypassActive ? 0 : 1);
        }
    }
}
