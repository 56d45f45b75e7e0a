// The touch fader of a channel strip with its level meter and scales: a vertical drag moves the fader
// driver's float value once past a threshold or after a press held still, sideways movement gives finer
// control, and the meter is darkened above the signal level.
pragma ComponentBehavior: Bound
import QtQuick
import VODaz
import VODaz.KXApps
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton

Item {
    id: root

    property var faderDriver: defaultFaderDriver
    property var meterDriver: defaultMeterDriver
    property alias meterMinDb: meter.meterMinDb
    property alias meterMaxDb: meter.meterMaxDb
    readonly property int meterValue: visible ? (GuiSettings.metersEnabled && meterDriver ? meterDriver.gain : Math.round(meterMinDb * 256)) : Math.round(meterMinDb * 256)
    property real meterWidth: 20
    property real faderYThreshold: 10
    property real faderXYThresholdRatio: 1.0
    property string fontFamily: GuiSettings.fontSettings.normalFamily
    property int fontPixelSize: GuiSettings.fontSettings.verySmallPixelSize
    property real cornerRadius: 0
    property real knobWidth: 40
    property real knobHeight: 70
    property real knobStripeHeight: 6
    property color knobColor: "white"
    readonly property bool faderActiveFlag: touchMachine.faderActiveFlag
    property real minFaderYPosition: 0
    readonly property real maxFaderYPosition: height - knobHeight
    property alias enabled: touchArea.enabled
    property bool useMidiScale: false
    property bool meterVisible: true
    property bool scaleVisible: true
    property bool disableSwipes: true
    property alias pressAndHoldInterval: touchMachine.pressAndHoldInterval
    property real faderInteractionFallOff: 8 / Math.max(1, mainWindow ? mainWindow.width : 1)
    property bool trackRounded: false
    property bool showFaderSlot: !meterVisible
    property bool narrowScale: false
    readonly property alias touchMachine: touchMachine
    readonly property real knobY: {
        const travel = maxFaderYPosition - minFaderYPosition;
        const value = faderDriver ? faderDriver.floatValue : NaN;
        const y = Math.round(travel * (1 - value));
        return isNaN(y) ? maxFaderYPosition : y;
    }
    readonly property var dbMarks: [{
            "value": 10,
            "text": "10"
        }, {
            "value": 5,
            "text": "5"
        }, {
            "value": 0,
            "text": "0"
        }, {
            "value": -5,
            "text": "5"
        }, {
            "value": -10,
            "text": "10"
        }, {
            "value": -20,
            "text": "20"
        }, {
            "value": -30,
            "text": "30"
        }, {
            "value": -40,
            "text": "40"
        }, {
            "value": -100,
            "text": "∞"
        }]
    readonly property var midiMarks: [{
            "value": 127,
            "text": "127"
        }, {
            "value": 111,
            "text": "111"
        }, {
            "value": 95,
            "text": "95"
        }, {
            "value": 79,
            "text": "79"
        }, {
            "value": 63,
            "text": "63"
        }, {
            "value": 47,
            "text": "47"
        }, {
            "value": 31,
            "text": "31"
        }, {
            "value": 15,
            "text": "15"
        }, {
            "value": 0,
            "text": "0"
        }]

    signal doubleClicked
    signal pressWithNoDoubleClick
    signal singleClick
    signal deactivate
    signal faderMoved
    signal actionRightClicked

    // A deactivation from outside ends the gesture as a release would; the mouse still held takes it up
    // again only with the next press.
    onDeactivate: {
        touchMachine.release();
        touchArea.ended = true;
    }

    // Where on the knob's travel (0 top, 1 bottom) a fader scale mark lies.
    function scaleFraction(mark) {
        if (useMidiScale)
            return 1 - mark / 127;
        if (faderDriver && typeof faderDriver.getFloatValueForDBValue === "function")
            return 1 - faderDriver.getFloatValueForDBValue(mark * 256);
        return 1 - Math.max(0, Math.min(1, (mark + 100) / 110));
    }

    QtObject {
        id: defaultFaderDriver
        property real floatValue: 0
    }
    QtObject {
        id: defaultMeterDriver
        property int gain: 0
    }
    // A press ends when what it writes is re-aimed at another parameter or replaced.
    // The gesture target is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    GestureTarget {
        id: gestureTarget
        targets: [root.faderDriver]
    }
    // qmllint enable
    FaderTouchStateMachine {
        id: touchMachine
        onSingleClick: root.singleClick()
        onDoubleClicked: root.doubleClicked()
        onPressWithNoDoubleClick: root.pressWithNoDoubleClick()
        onDeactivate: root.deactivate()
        onRecordInitialPress: touchArea.recordInitialPress()
    }

    // The fader scale, left of the knob.
    // The scale and the meter column only show: the touch area above them takes every press, and the
    // window's hit test passes over what is disabled (see MeterController).
    Item {
        id: faderScale
        visible: root.scaleVisible
        enabled: false
        anchors.left: parent.left
        anchors.right: meterColumn.left
        anchors.rightMargin: 2
        y: root.knobHeight / 2
        height: root.maxFaderYPosition - root.minFaderYPosition
        Binding {
            target: faderMarks
            property: "built"
            when: faderScale.visible
            value: true
            restoreMode: Binding.RestoreNone
        }

        DelegateRepeater {
            id: faderMarks

            // Built at the scale's first show and kept while it is hidden.
            property bool built: false

            rows: built ? (root.useMidiScale ? root.midiMarks : root.dbMarks) : []

            Item {
                id: faderMark
                required property var modelData
                width: faderScale.width
                y: root.scaleFraction(modelData.value) * faderScale.height

                Rectangle {
                    anchors.right: parent.right
                    width: Math.max(2, parent.width * 0.25)
                    height: 1
                    color: faderMark.modelData.value === 0 ? "white" : Qt.rgba(7 / 255, 19 / 255, 21 / 255, 1)
                }
                Text {
                    anchors.right: parent.right
                    anchors.rightMargin: Math.max(3, parent.width * 0.3)
                    anchors.verticalCenter: parent.top
                    text: faderMark.modelData.text
                    color: "white"
                    font.family: root.fontFamily
                    font.pixelSize: root.fontPixelSize
                }
            }
        }
    }

    Item {
        id: meterColumn
        enabled: false
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.knobHeight / 2
        width: root.meterWidth
        height: root.height - root.knobHeight

        Meter {
            id: meter
            anchors.fill: parent
            visible: root.meterVisible
            meterMinDb: -40
            meterMaxDb: 18
            driver: null
            meterValue: root.meterValue
            // The fader's own clip below darkens the meter, with the knob cut out.
            meterClipOpacity: 0
            radius: root.trackRounded ? width / 2 : 0
        }
        // The meter scale, black on the meter, marks strictly inside its range.
        Binding {
            target: meterMarks
            property: "built"
            when: meter.visible
            value: true
            restoreMode: Binding.RestoreNone
        }
        DelegateRepeater {
            id: meterMarks

            // Built at the meter's first show and kept while it is hidden.
            property bool built: false

            rows: built && !root.useMidiScale ? root.dbMarks : []

            Text {
                required property var modelData
                readonly property real range: meter.meterMaxDb - meter.meterMinDb
                x: (meterColumn.width - width) / 2
                y: (1 - (modelData.value - meter.meterMinDb) / range) * meterColumn.height - height / 2
                visible: modelData.value > meter.meterMinDb && modelData.value < meter.meterMaxDb
                text: modelData.text
                color: "black"
                font.family: root.fontFamily
                font.pixelSize: root.fontPixelSize
            }
        }
        // qmllint disable
        // The meter clip is registered from C++ at run time, which the linter cannot see.
        FaderMeterClipItem {
            id: clip
            anchors.fill: parent
            visible: meter.visible
            color: Qt.rgba(0, 0, 0, 0.7)
            radius: root.trackRounded ? width / 2 : 0
            knobHeight: root.knobHeight
            knobYPos: root.knobY - root.knobHeight / 2
            knobStripeHeight: root.knobStripeHeight
            knobStripeYPos: root.knobY - root.knobHeight / 2 + (root.knobHeight - root.knobStripeHeight) / 2
            minDb: Math.round(meter.meterMinDb * 256)
            maxDb: Math.round(meter.meterMaxDb * 256)
            currentDb: root.meterValue
            knobColor: root.knobColor
        }
        // qmllint enable
        Rectangle {
            id: slot
            anchors.fill: parent
            visible: root.showFaderSlot
            radius: root.trackRounded ? width / 2 : 0
            border.color: "black"
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: Qt.rgba(10 / 255, 10 / 255, 10 / 255, 1)
                }
                GradientStop {
                    position: 1
                    color: Qt.rgba(30 / 255, 30 / 255, 30 / 255, 1)
                }
            }
        }
        Rectangle {
            id: activeCover
            anchors.fill: parent
            visible: root.faderActiveFlag && meter.visible
            color: Qt.rgba(1, 1, 0, 0.3)
        }
    }

    Rectangle {
        id: knob
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.knobY
        width: root.knobWidth
        height: root.knobHeight
        radius: root.cornerRadius
        border.color: root.knobColor
        border.width: 1
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Qt.rgba(1, 1, 1, 0.25)
            }
            GradientStop {
                position: 1
                color: Qt.rgba(1, 1, 1, 0.01)
            }
        }

        Rectangle {
            anchors.centerIn: parent
            width: parent.width
            height: root.knobStripeHeight
            color: root.knobColor
        }
        Rectangle {
            id: glow
            anchors.fill: parent
            anchors.margins: -3
            radius: parent.radius + 3
            visible: root.faderActiveFlag
            color: Qt.rgba(1, 1, 0, 0.4 * Math.max(GuiSettings.widthScalingFactor, 0.5))
        }
    }

    MouseArea {
        id: touchArea
        objectName: "faderTouchArea"

        property real initialX: 0
        property real initialY: 0
        property real initialKnobPosition: 0
        property real accumulated: 0
        property real scalingFactor: 1.0
        property point lastScenePoint: Qt.point(0, 0)
        // The gesture was ended from outside while the press goes on.
        property bool ended: false

        function recordInitialPress() {
            initialX = lastScenePoint.x;
            initialY = lastScenePoint.y;
            initialKnobPosition = knob.y;
            accumulated = 0;
            scalingFactor = 1.0;
        }
        function update(scenePoint) {
            const deltaY = scenePoint.y - initialY;
            const deltaX = scenePoint.x - initialX;
            scalingFactor = 1 / Math.pow(2, Math.abs(deltaX) * root.faderInteractionFallOff);
            if (!root.faderActiveFlag) {
                if (Math.abs(deltaY) >= root.faderYThreshold && Math.abs(deltaY) > root.faderXYThresholdRatio * Math.abs(deltaX))
                    touchMachine.thresholdExceeded();
            } else if (Math.abs(deltaY) >= 1) {
                const step = accumulated === 0 ? (deltaY > 0 ? 1 : -1) : deltaY;
                initialY = scenePoint.y;
                accumulated += step * scalingFactor;
                const position = Math.max(root.minFaderYPosition, Math.min(root.maxFaderYPosition, initialKnobPosition + accumulated));
                const travel = root.maxFaderYPosition - root.minFaderYPosition;
                if (travel > 0 && root.faderDriver)
                    root.faderDriver.floatValue = (root.maxFaderYPosition - position) / travel;
            }
            root.faderMoved();
        }

        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        // A sideways swipe that starts here goes to the tray only while the fader is idle.
        preventStealing: root.faderActiveFlag || !root.disableSwipes
        onPressed: mouse => {
            if (mouse.button === Qt.RightButton)
                return;
            lastScenePoint = mapToItem(null, mouse.x, mouse.y);
            ended = false;
            touchMachine.press();
        }
        onPositionChanged: mouse => {
            lastScenePoint = mapToItem(null, mouse.x, mouse.y);
            if (touchMachine.state === "inactive" && pressed && !ended && !(mouse.buttons & Qt.RightButton))
                touchMachine.press();
            if (touchMachine.acceptsUpdates)
                update(lastScenePoint);
        }
        onReleased: mouse => {
            if (mouse.button === Qt.RightButton) {
                if (containsMouse && !PersistentLocalSettings.doubleClickMenu.value)
                    root.actionRightClicked();
                return;
            }
            touchMachine.release();
        }
        onCanceled: touchMachine.cancel()
    }
}
