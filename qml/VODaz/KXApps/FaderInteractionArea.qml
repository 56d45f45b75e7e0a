// Turns touches over a drawn fader into writes of its driver's floatValue: tells a tap from a double tap,
// a hold from a drag and a drag from a sideways swipe (left to the view around it), and fine-tunes a drag
// as the finger moves away sideways.
import QtQuick
import VODaz
import QtQml.StateMachine as DSM

Flickable {
    id: root

    property var faderDriverInternal
    property bool faderActiveFlag: false
    property Item faderKnob
    property real faderXYThresholdRatio: 0.0
    property real faderInteractionFallOff: 1 / (mainWindow.width / 8)
    property real faderPrimaryThreshold: 10
    property real faderOffset: 0.0
    property alias scalingFactor: point1.scalingFactor
    property int pressAndHoldInterval: 250
    property bool disableSwipes: true
    property bool horizontalFader: false
    readonly property real minFaderPosition: 0
    readonly property real maxFaderPosition: horizontalFader ? width - (faderKnob ? faderKnob.width : 0) : height - (faderKnob ? faderKnob.height : 0)

    signal pressWithNoDoubleClick
    signal doubleClicked
    signal singleClick
    signal deactivate
    signal faderMoved
    signal actionRightClicked

    anchors.fill: parent
    contentWidth: width + 1
    contentHeight: height
    interactive: !faderActiveFlag && disableSwipes

    // A press ends when what it writes is re-aimed at another parameter or replaced.
    // The gesture target is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    GestureTarget {
        id: gestureTarget
        targets: [root.faderDriverInternal]
    }
    // qmllint enable
    Timer {
        id: pressAndHoldTimer

        interval: root.pressAndHoldInterval
    }
    Timer {
        id: singleClickTimer

        interval: 250
        onTriggered: root.singleClick()
    }

    DSM.StateMachine {
        id: stateMachine

        initialState: faderInactiveState
        running: true

        DSM.State {
            id: faderInactiveState

            onEntered: {
                if (point1.pressesWithNoMove === 1)
                    singleClickTimer.restart();
                root.faderActiveFlag = false;
                multiPointTouchArea.updatesAllowed = false;
            }
            onExited: singleClickTimer.stop()

            DSM.SignalTransition {
                targetState: checkDoubleClick
                signal: multiPointTouchArea.pressed
            }
            DSM.SignalTransition {
                targetState: checkDoubleClick
                signal: multiPointTouchArea.updated
            }
        }
        DSM.State {
            id: checkDoubleClick

            onEntered: {
                point1.pressesWithNoMove += 1;
                const now = Date.now();
                if (point1.pressesWithNoMove >= 2 && now - point1.firstPressTime < 250) {
                    point1.pressesWithNoMove = 0;
                    root.doubleClicked();
                } else {
                    point1.firstPressTime = now;
                    point1.pressesWithNoMove = 1;
                    root.pressWithNoDoubleClick();
                }
            }

            DSM.SignalTransition {
                targetState: faderInactiveState
                signal: root.doubleClicked
            }
            DSM.SignalTransition {
                targetState: waitingForThresholdState
                signal: root.pressWithNoDoubleClick
            }
        }
        DSM.State {
            id: waitingForThresholdState

            onEntered: {
                point1.initialPress();
                pressAndHoldTimer.restart();
                multiPointTouchArea.updatesAllowed = true;
            }
            onExited: pressAndHoldTimer.stop()

            DSM.SignalTransition {
                targetState: faderActiveState
                signal: pressAndHoldTimer.triggered
            }
            DSM.SignalTransition {
                targetState: faderActiveState
                signal: point1.primaryThresholdExceeded
            }
            DSM.SignalTransition {
                targetState: faderInactiveState
                signal: multiPointTouchArea.released
            }
            DSM.SignalTransition {
                targetState: faderInactiveState
                signal: root.deactivate
            }
        }
        DSM.State {
            id: faderActiveState

            onEntered: {
                point1.initialPress();
                root.faderActiveFlag = true;
                point1.pressesWithNoMove = 0;
            }

            DSM.SignalTransition {
                targetState: faderInactiveState
                signal: multiPointTouchArea.released
            }
            DSM.SignalTransition {
                targetState: faderInactiveState
                signal: root.deactivate
            }
        }
    }

    MultiPointTouchArea {
        id: multiPointTouchArea

        property bool updatesAllowed: false

        width: root.contentWidth
        height: root.contentHeight
        maximumTouchPoints: 1
        touchPoints: [
            TouchPoint {
                id: point1

                property real initialSliderPosition: 0
                property real initialX: 0
                property real initialY: 0
                property real calculatedDelta: 0
                property double firstPressTime: 0
                property int pressesWithNoMove: 0
                property real scalingFactor: 1.0

                signal primaryThresholdExceeded

                // Baselines the gesture at the point's current place and the driver's current value.
                function initialPress() {
                    initialX = sceneX;
                    initialY = sceneY;
                    const driverValue = root.faderDriverInternal ? root.faderDriverInternal.floatValue : 0;
                    const v = Math.max(0, Math.min(1, driverValue));
                    const d = root.maxFaderPosition - root.minFaderPosition;
                    initialSliderPosition = root.horizontalFader ? root.minFaderPosition + v * d : root.maxFaderPosition - v * d;
                    calculatedDelta = 0;
                    scalingFactor = 1.0;
                }

                function positionChanged() {
                    const dX = sceneX - initialX;
                    const dY = sceneY - initialY;
                    let primary = root.horizontalFader ? dX : dY;
                    const secondary = root.horizontalFader ? dY : dX;
                    scalingFactor = 1 / Math.pow(2, Math.abs(secondary) * root.faderInteractionFallOff);
                    if (!root.faderActiveFlag) {
                        if (Math.abs(primary) >= root.faderPrimaryThreshold && Math.abs(primary) > root.faderXYThresholdRatio * Math.abs(secondary))
                            primaryThresholdExceeded();
                        return;
                    }
                    if (Math.abs(primary) < 1)
                        return;
                    if (calculatedDelta === 0)
                        primary = primary > 0 ? 1 : -1;
                    if (root.horizontalFader)
                        initialX = sceneX;
                    else
                        initialY = sceneY;
                    calculatedDelta += primary * scalingFactor;
                    const position = Math.max(root.minFaderPosition, Math.min(root.maxFaderPosition, initialSliderPosition + calculatedDelta));
                    const d = root.maxFaderPosition - root.minFaderPosition;
                    // A fader not laid out yet has no travel: writing would send it to one end.
                    if (d <= 0 || !root.faderDriverInternal)
                        return;
                    root.faderDriverInternal.floatValue = root.horizontalFader ? (position - root.minFaderPosition) / d : (root.maxFaderPosition - position) / d;
                }
            }
        ]

        onUpdated: {
            if (updatesAllowed) {
                point1.positionChanged();
                root.faderMoved();
            }
        }
        onCanceled: {
            point1.pressesWithNoMove = 0;
            root.deactivate();
        }
    }
}
