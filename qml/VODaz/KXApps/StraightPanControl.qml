// A flat L-R slider for a send's pan or a mix's balance: a tether from the slot's centre to the driver's
// integer value, a bar at the centre, dragged sideways after a press-and-hold.
import QtQuick
import VODaz
import VODaz.KXApps.Externals.HostGUI
import GuiSettingsSingleton

Item {
    id: root

    property var driver: defaultDriver
    property real radius: 0
    readonly property QtObject defaultDriver: QtObject {
        property real value: 0.5

        function min() {
            return 0.0;
        }
        function max() {
            return 1.0;
        }
    }
    readonly property real valueMin: driver ? driver.min() : 0.0
    readonly property real valueMax: driver ? driver.max() : 1.0
    readonly property real valueRange: valueMax - valueMin
    readonly property int centerValue: Math.floor(valueRange / 2)
    readonly property real faderInteractionFallOff: 1 / (mainWindow.height / 10)
    property color selectedColor: SharedAppColours.uiYellow

    // The value and its span as drawn; a driver reporting one value for both ends has an empty range,
    // which is neither drawn nor written.
    readonly property real driverValue: driver ? driver.value : 0.5
    readonly property bool rangeValid: valueRange > 0

    signal mouseFocus(bool hasFocus)

    function panToDriverValue(pan) {
        return Math.floor(pan * valueRange + valueMin + 0.5);
    }
    // A press ends when what it writes is re-aimed at another parameter or replaced.
    // The gesture target is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    GestureTarget {
        id: gestureTarget
        targets: [root.driver]
    }
    // qmllint enable

    Item {
        id: body

        anchors.verticalCenter: parent.verticalCenter
        width: root.width
        height: Math.min(0.24 * root.width + GuiSettings.fontSettings.normalPixelSize, root.height)

        Rectangle {
            id: panSelectedBorder

            objectName: "panSelectedBorder"
            anchors.top: parent.top
            width: parent.width
            height: 0.8 * body.height
            color: "transparent"
            border.width: 0.02 * root.width
            border.color: mouseArea.active ? SharedAppColours.kxYellow : "transparent"
            radius: root.radius
        }

        Item {
            id: labels

            readonly property real labelMargin: 0.05 * root.width

            y: panSelectedBorder.height / 2
            x: labelMargin
            width: root.width - 2 * labelMargin
            height: 0

            Text {
                anchors.left: parent.left
                anchors.bottom: parent.top
                text: "L"
                font.bold: true
                color: "white"
                font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                font.family: GuiSettings.fontSettings.normalFamily
            }
            Text {
                anchors.right: parent.right
                anchors.bottom: parent.top
                text: "R"
                font.bold: true
                color: "white"
                font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                font.family: GuiSettings.fontSettings.normalFamily
            }
        }

        Item {
            id: knobRange

            readonly property real centerValue: root.valueRange * 0.5
            readonly property int centerValueTolerance: 2
            readonly property real pan: root.rangeValid ? (root.driverValue - root.valueMin) / root.valueRange : 0.5
            readonly property bool isCentred: root.rangeValid && root.driverValue > centerValue - centerValueTolerance && root.driverValue < centerValue + centerValueTolerance
            readonly property color partColor: mouseArea.active ? root.selectedColor : "white"

            objectName: "knobRange"
            y: labels.y + 0.05 * panSelectedBorder.height
            anchors.horizontalCenter: parent.horizontalCenter
            width: panSelectedBorder.width - 2 * labels.labelMargin
            height: 0.3 * panSelectedBorder.height

            Rectangle {
                id: sliderSlot

                anchors.centerIn: parent
                width: parent.width
                height: parent.height / 3
                color: SharedAppColours.kxBlack
                radius: width / 2
            }
            Rectangle {
                id: leftKnobTether

                objectName: "leftKnobTether"
                anchors.right: parent.horizontalCenter
                anchors.verticalCenter: parent.verticalCenter
                height: sliderSlot.height
                width: sliderSlot.width / 2 - knob.x - knob.width / 2
                radius: width / 2
                color: knobRange.partColor
                visible: root.rangeValid && root.driverValue < knobRange.centerValue && !knobRange.isCentred
            }
            Rectangle {
                id: rightKnobTether

                objectName: "rightKnobTether"
                anchors.left: parent.horizontalCenter
                anchors.verticalCenter: parent.verticalCenter
                height: sliderSlot.height
                width: knob.x - sliderSlot.width / 2 + knob.width / 2
                radius: width / 2
                color: knobRange.partColor
                visible: root.rangeValid && root.driverValue > knobRange.centerValue && !knobRange.isCentred
            }
            Rectangle {
                id: knob

                objectName: "knob"
                anchors.verticalCenter: parent.verticalCenter
                x: (knobRange.width - width) * knobRange.pan
                width: 0
                height: 0
                color: knobRange.partColor

                states: State {
                    name: "vertical"
                    when: knobRange.isCentred

                    PropertyChanges {
                        target: knob
                        height: knobRange.height
                        width: 0.03 * root.width
                        radius: 0
                    }
                }
            }
        }

        MouseArea {
            id: mouseArea

            property bool active: false
            property real lastMouseX: 0
            property real initialMouseY: 0
            property real initialValue: 0

            function finish() {
                active = false;
                root.mouseFocus(false);
            }

            anchors.fill: parent
            pressAndHoldInterval: GuiSettings.desktopMode ? 0 : 100

            onPressAndHold: function (mouse) {
                lastMouseX = mouse.x;
                initialMouseY = mouse.y;
                initialValue = root.driver ? root.driver.value : 0.5;
                active = true;
                root.mouseFocus(true);
            }
            onPositionChanged: function (mouse) {
                if (!active)
                    return;
                const mouseDeltaX = mouse.x - lastMouseX;
                const distY = mouse.y - initialMouseY;
                const scalingFactor = 1 / Math.pow(2, Math.abs(distY) * root.faderInteractionFallOff);
                lastMouseX = mouse.x;
                // The default driver stands for no driver; an empty range has no position to write.
                if (!root.driver || root.driver === root.defaultDriver || !root.rangeValid)
                    return;
                const newPan = Math.min(1.0, Math.max(0, (initialValue - root.valueMin) / root.valueRange + mouseDeltaX * scalingFactor / (knobRange.width - knob.width)));
                const newValue = root.panToDriverValue(newPan);
                root.driver.value = newValue;
                initialValue = newValue;
            }
            onReleased: finish()
            onCanceled: {
                if (active)
                    finish();
            }
        }
    }
}
