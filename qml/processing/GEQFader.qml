// A graphic equaliser band fader that draws itself: a knob on a track with the 0 dB mark in the middle,
// moved by one touch point once it has passed a vertical threshold or been held still, and finer the
// further the finger slides sideways.
import QtQuick
import VODaz

Item {
    id: root

    property var faderDriver: defaultFaderDriver
    property real faderYThreshold: 10
    property real faderXYThresholdRatio: 1.0
    property real cornerRadius: Math.round(6 * widthScalingFactor)
    property real knobWidth: Math.round(40 * widthScalingFactor)
    property real knobHeight: Math.round(60 * heightScalingFactor)
    property real knobStripeHeight: Math.max(1, Math.round(4 * heightScalingFactor))
    property real trackWidth: Math.max(2, Math.round(8 * widthScalingFactor))
    property real midMarkerWidth: Math.round(30 * widthScalingFactor)
    property real midMarkerHeight: Math.max(1, Math.round(2 * heightScalingFactor))
    readonly property bool faderActiveFlag: touchMachine.faderActiveFlag
    property real minFaderYPosition: 0
    property real maxFaderYPosition: height - knobHeight
    property alias enabled: touchArea.enabled
    property bool peakOn: false
    property bool geqIn: true
    // Where the knob stands for the driver's value; a value outside 0…1 is drawn at the nearer end.
    readonly property real knobY: {
        const value = faderDriver ? Number(faderDriver.floatValue) : 0;
        const clamped = isNaN(value) ? 0 : Math.max(0, Math.min(1, value));
        return minFaderYPosition + (maxFaderYPosition - minFaderYPosition) * (1 - clamped);
    }
    readonly property color markColour: geqIn ? "white" : "grey"

    signal doubleClicked
    signal pressWithNoDoubleClick
    signal singleClick
    signal deactivate

    // A deactivation from outside ends the gesture as a release would; the mouse still held takes it up
    // again only with the next press.
    onDeactivate: {
        touchMachine.release();
        touchArea.ended = true;
    }

    QtObject {
        id: defaultFaderDriver
        property real floatValue: 0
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
        objectName: "geqFaderTouchMachine"
        onSingleClick: root.singleClick()
        onDoubleClicked: root.doubleClicked()
        onPressWithNoDoubleClick: root.pressWithNoDoubleClick()
        // A cancelled touch: the owner hears it as a deactivation, which also ends the gesture here.
        onDeactivate: root.deactivate()
        onRecordInitialPress: touchArea.recordInitialPress()
    }

    Rectangle {
        id: track
        objectName: "geqFaderTrack"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.minFaderYPosition + root.knobHeight / 2 - root.trackWidth / 2
        width: root.trackWidth
        height: root.maxFaderYPosition - root.minFaderYPosition + root.trackWidth
        radius: width / 2
        color: root.peakOn ? "red" : "black"

        Rectangle {
            objectName: "geqFaderActiveHighlight"
            anchors.fill: parent
            radius: parent.radius
            visible: root.faderActiveFlag
            color: "yellow"
            opacity: 0.3
        }
    }
    Rectangle {
        objectName: "geqFaderMidMarker"
        anchors.horizontalCenter: parent.horizontalCenter
        y: (root.minFaderYPosition + root.maxFaderYPosition + root.knobHeight - height) / 2
        width: root.midMarkerWidth
        height: root.midMarkerHeight
        color: "white"
    }
    Rectangle {
        id: knob
        objectName: "geqFaderKnob"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.knobY
        width: root.knobWidth
        height: root.knobHeight
        radius: root.cornerRadius
        border.color: root.markColour
        border.width: Math.max(1, Math.round(2 * widthScalingFactor))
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
            objectName: "geqFaderKnobDot"
            anchors.centerIn: parent
            width: 2 * root.knobStripeHeight
            height: width
            radius: width / 2
            color: root.markColour
        }
    }
    // Fades as the finger slides sideways, with the fine control.
    RectangularGlow {
        objectName: "geqFaderGlow"
        anchors.fill: knob
        anchors.margins: -Math.round(4 * widthScalingFactor)
        cornerRadius: root.cornerRadius + Math.round(4 * widthScalingFactor)
        visible: root.faderActiveFlag
        color: "yellow"
        opacity: 0.3 * touchArea.scalingFactor
    }

    MouseArea {
        id: touchArea

        property real initialX: 0
        property real initialY: 0
        property real initialKnobPosition: 0
        property real accumulated: 0
        // The fine-control factor: halved for every fader width the finger is away sideways.
        property real scalingFactor: 1.0
        property point lastScenePoint: Qt.point(0, 0)
        // The gesture was ended from outside while the press goes on.
        property bool ended: false

        function recordInitialPress() {
            initialX = lastScenePoint.x;
            initialY = lastScenePoint.y;
            initialKnobPosition = root.knobY;
            accumulated = 0;
            scalingFactor = 1.0;
        }
        function update(scenePoint) {
            const deltaY = scenePoint.y - initialY;
            const deltaX = scenePoint.x - initialX;
            scalingFactor = root.width > 0 ? 1 / Math.pow(2, Math.abs(deltaX) / root.width) : 1;
            if (!root.faderActiveFlag) {
                if (Math.abs(deltaY) >= root.faderYThreshold && Math.abs(deltaY) > root.faderXYThresholdRatio * Math.abs(deltaX))
                    touchMachine.thresholdExceeded();
                return;
            }
            if (Math.abs(deltaY) < 1)
                return;
            const step = accumulated === 0 ? (deltaY > 0 ? 1 : -1) : deltaY;
            initialY = scenePoint.y;
            accumulated += step * scalingFactor;
            const travel = root.maxFaderYPosition - root.minFaderYPosition;
            // A fader not laid out yet has no travel: a write would send the band to one end.
            if (travel <= 0 || !root.faderDriver)
                return;
            const position = Math.max(root.minFaderYPosition, Math.min(root.maxFaderYPosition, initialKnobPosition + accumulated));
            root.faderDriver.floatValue = (root.maxFaderYPosition - position) / travel;
        }

        anchors.fill: parent
        // Once the fader moves, a view around it may not take the touch for a swipe.
        preventStealing: root.faderActiveFlag
        onPressed: mouse => {
            lastScenePoint = mapToItem(null, mouse.x, mouse.y);
            ended = false;
            touchMachine.press();
        }
        onPositionChanged: mouse => {
            lastScenePoint = mapToItem(null, mouse.x, mouse.y);
            if (touchMachine.state === "inactive" && pressed && !ended)
                touchMachine.press();
            if (touchMachine.acceptsUpdates)
                update(lastScenePoint);
        }
        onReleased: touchMachine.release()
        onCanceled: touchMachine.cancel()
    }
}
