// A send's level as a thin slot filled to the level, with the level in dB below. A vertical drag edits
// it, finer the further the pointer strays sideways; a sideways drag belongs to the list it lies in.
import QtQuick
import VODaz
import VODaz.KXApps.Externals.HostGUI
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    // A position driver (floatValue 0 to 1) and the value driver whose value the text shows.
    property var driver: null
    property var valueDriver: null
    property int pressAndHoldInterval: 250
    property bool editing: false
    readonly property real borderWidth: Math.max(1, Math.round(2 * widthScalingFactor))
    readonly property real falloff: 1 / (mainWindow.height / 10)
    readonly property real position: driver ? driver.floatValue : 0
    readonly property string valueText: valueDriver ? ConnectionInterface.unitsHelper.getStringForValue(valueDriver.value, UnitsHelper.GAIN_OFFSET_DB_KX_ROUNDING_NO_UNITS, 0) : ConnectionInterface.unitsHelper.getStringForValue(0, UnitsHelper.GAIN_OFFSET_DB_KX_ROUNDING_NO_UNITS, 0)
    readonly property alias slot: slot

    signal mouseFocus(bool hasFocus)

    // The change of position for a vertical move of dy pixels made dx pixels beside the press point.
    function positionStep(dy, dx) {
        return -dy / slot.height / Math.pow(2, Math.abs(dx) * falloff);
    }
    function startEditing() {
        if (editing)
            return;
        holdTimer.stop();
        area.pending = false;
        area.editPosition = position;
        editing = true;
        mouseFocus(true);
    }
    function endEditing() {
        holdTimer.stop();
        area.pending = false;
        if (!editing)
            return;
        editing = false;
        mouseFocus(false);
    }
    Rectangle {
        id: frame
        anchors.fill: parent
        color: "transparent"
        border.color: SharedAppColours.kxYellow
        border.width: root.borderWidth
        radius: cornerRadius
        visible: root.editing
    }
    Rectangle {
        id: slot
        objectName: "meterSlot"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 2 * root.borderWidth
        width: 4 * root.borderWidth
        height: Math.max(1, valueRow.y - y - root.borderWidth)
        radius: width / 2
        color: "#1A1A1A"
        border.color: "#5A5A5A"
        border.width: 1

        Rectangle {
            objectName: "meterFill"
            anchors.bottom: parent.bottom
            width: parent.width
            height: Math.max(0, Math.min(1, root.position)) * parent.height
            radius: parent.radius
            color: root.editing ? SharedAppColours.uiYellow : "white"
        }
    }
    Row {
        id: valueRow
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.height - height - root.borderWidth
        spacing: 2

        Text {
            objectName: "levelText"
            horizontalAlignment: Text.AlignRight
            text: root.valueText
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.smallPixelSize
        }
        Text {
            text: "dB"
            color: "grey"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.smallPixelSize
        }
    }
    Timer {
        id: holdTimer
        interval: root.pressAndHoldInterval
        onTriggered: root.startEditing()
    }
    MouseArea {
        id: area

        property bool pending: false
        property real pressX: 0
        property real pressY: 0
        property real lastY: 0
        property real editPosition: 0

        anchors.fill: parent
        preventStealing: root.editing
        onPressed: mouse => {
            pressX = mouse.x;
            pressY = mouse.y;
            lastY = mouse.y;
            editPosition = root.position;
            pending = true;
            if (!GuiSettings.desktopMode)
                holdTimer.start();
        }
        onPositionChanged: mouse => {
            if (pending) {
                const dx = Math.abs(mouse.x - pressX);
                const dy = Math.abs(mouse.y - pressY);
                const threshold = Qt.styleHints.startDragDistance;
                if (dx > threshold && dx > dy) {
                    holdTimer.stop();
                    pending = false;
                    return;
                }
                // The move that takes hold changes nothing itself.
                if (dy > threshold && dy >= dx) {
                    root.startEditing();
                    lastY = mouse.y;
                }
                return;
            }
            if (!root.editing || !root.driver)
                return;
            editPosition = Math.max(0, Math.min(1, editPosition + root.positionStep(mouse.y - lastY, mouse.x - pressX)));
            lastY = mouse.y;
            root.driver.floatValue = editPosition;
        }
        onReleased: root.endEditing()
        onCanceled: root.endEditing()
    }
}
