// A channel strip's pan box: an L-R slot with a tether from the centre to the pan, dragged sideways, and
// below it a notched plate naming, in its colour, the mix the pan belongs to.
import QtQuick
import VODaz
import VODaz.KXApps.Externals.HostGUI
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Rectangle {
    id: root

    property var driver: internalDriver
    property var channel: null
    property var mixChannel: null
    property real barFraction: 0.8
    property string fontFamily: ""
    property int fontPixelSize: 0
    property string panControlHighlightColor: SharedAppColours.uiYellow.toString()
    property bool activePanHold: false
    // The one read of the driver: everything drawn reads this copy.
    property real driverFloatValueProperty: driver ? driver.floatValue : 0
    readonly property real valueMin: 0.0
    readonly property real valueMax: 1.0
    readonly property real valueRange: valueMax - valueMin
    property bool mixRoutingToMainLR: mixChannel ? mixChannel.isInputGroupChannel === true : false
    property var mainLRChannel: ConnectionInterface.channelManager ? ConnectionInterface.channelManager.mainLRChannel : null
    property var mixCh: mixRoutingToMainLR ? mainLRChannel : mixChannel

    readonly property bool hasPanDriver: channel ? !!channel.panDriver : false

    signal panPressed
    signal panChanged
    signal deactivate

    radius: 0
    gradient: Gradient {
        GradientStop {
            position: 0.0
            color: Qt.rgba(1, 1, 1, 0.25)
        }
        GradientStop {
            position: 1.0
            color: Qt.rgba(1, 1, 1, 0.01)
        }
    }

    onPanPressed: activePanHold = true

    QtObject {
        id: internalDriver

        property real floatValue: 0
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
        id: labels

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 0.05 * root.width
        anchors.rightMargin: 0.05 * root.width
        height: 0.6 * root.height
        visible: root.hasPanDriver

        Text {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: "L"
            font.bold: true
            color: "white"
            font.pixelSize: GuiSettings.fontSettings.smallPixelSize
            font.family: GuiSettings.fontSettings.normalFamily
        }
        Text {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "R"
            font.bold: true
            color: "white"
            font.pixelSize: GuiSettings.fontSettings.smallPixelSize
            font.family: GuiSettings.fontSettings.normalFamily
        }
    }

    Item {
        id: knobRange

        readonly property real centerValue: 0.5
        readonly property real centerValueTolerance: 0.009
        readonly property real pan: (root.driverFloatValueProperty - root.valueMin) / root.valueRange
        readonly property bool isCentred: root.driverFloatValueProperty > centerValue - centerValueTolerance && root.driverFloatValueProperty < centerValue + centerValueTolerance
        readonly property color partColor: root.activePanHold ? root.panControlHighlightColor : "white"

        objectName: "knobRange"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: 0.7 * root.width
        height: 0.6 * root.height
        visible: root.hasPanDriver

        function panToKnobPosition(pan) {
            return (width - knob.width) * pan;
        }

        Rectangle {
            id: sliderSlot

            anchors.centerIn: parent
            width: parent.width
            height: parent.height / 4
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
            visible: root.driverFloatValueProperty < knobRange.centerValue && !knobRange.isCentred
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
            visible: root.driverFloatValueProperty > knobRange.centerValue && !knobRange.isCentred
        }
        Rectangle {
            id: knob

            objectName: "knob"
            anchors.verticalCenter: parent.verticalCenter
            x: knobRange.panToKnobPosition(knobRange.pan)
            width: 0
            height: 0
            color: knobRange.partColor

            states: State {
                name: "vertical"
                when: knobRange.isCentred

                PropertyChanges {
                    target: knob
                    height: knobRange.height / 2
                    width: 0.02 * root.width
                    radius: 0
                }
            }
        }

        MouseArea {
            id: mouseArea

            property real initialMouseX: 0
            property real initialMouseY: 0
            property real initialValue: 0

            anchors.fill: parent
            preventStealing: true

            onPressed: function (mouse) {
                initialMouseX = mouse.x;
                initialMouseY = mouse.y;
                initialValue = root.driverFloatValueProperty;
                root.panPressed();
            }
            onMouseXChanged: function (mouse) {
                // The press itself reports its position once more; only real sideways travel counts.
                if (!pressed || mouse.x === initialMouseX)
                    return;
                const deltaY = mouse.y - initialMouseY;
                const deltaX = (mouse.x - initialMouseX) / Math.pow(2, Math.abs(deltaY) / (2 * height));
                initialValue = Math.max(0.0, Math.min(1.0, initialValue + deltaX / (width * root.barFraction)));
                root.driver.floatValue = initialValue;
                initialMouseX = mouse.x;
                root.panChanged();
            }
            onReleased: root.activePanHold = false
            onCanceled: root.activePanHold = false
        }
    }

    TitleWithCenterNotch {
        id: mixIndicator

        objectName: "mixIndicator"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: -1
        height: 0.4 * root.height
        notchHeight: height
        title: root.mixCh ? root.mixCh.shortDesignator : ""
        textColor: "white"
        notchColor: SharedAppColours.kxDarkColor(root.mixCh ? root.mixCh.channelColorId : 0)
        radius: theme ? theme.common.buttonRadius : 0
    }

    Rectangle {
        id: border

        objectName: "highlightBorder"
        anchors.fill: parent
        color: "transparent"
        border.width: 0.02 * root.width
        border.color: root.activePanHold ? SharedAppColours.kxYellow : "transparent"
        radius: root.radius
    }
}
