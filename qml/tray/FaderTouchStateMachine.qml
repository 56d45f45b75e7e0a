// The touch gestures of a touch fader (the strip fader and the graphic equaliser's faders): a tap, a
// double tap, and a drag that takes hold only past a vertical threshold or after a press held still.
// States: "inactive", "checkDoubleClick", "waitingForThreshold", "active".
import QtQuick

QtObject {
    id: root

    property int pressAndHoldInterval: 250
    property int singleClickInterval: 250
    property int doubleClickInterval: 250
    property string state: "inactive"
    property int pressesWithNoMove: 0
    property real firstPressTime: 0
    readonly property bool faderActiveFlag: state === "active"
    readonly property bool acceptsUpdates: state === "waitingForThreshold" || state === "active"

    signal singleClick
    signal doubleClicked
    signal pressWithNoDoubleClick
    signal deactivate
    // The owner records the touch as the start of a movement.
    signal recordInitialPress

    function enter(next) {
        if (state === "inactive")
            singleClickTimer.stop();
        else if (state === "waitingForThreshold")
            holdTimer.stop();
        state = next;
        if (next === "inactive") {
            if (pressesWithNoMove === 1)
                singleClickTimer.start();
        } else if (next === "checkDoubleClick") {
            checkDoubleClick();
        } else if (next === "waitingForThreshold") {
            recordInitialPress();
            holdTimer.start();
        } else if (next === "active") {
            recordInitialPress();
            pressesWithNoMove = 0;
        }
    }
    function checkDoubleClick() {
        ++pressesWithNoMove;
        const now = Date.now();
        if (pressesWithNoMove >= 2 && now - firstPressTime < doubleClickInterval) {
            pressesWithNoMove = 0;
            doubleClicked();
            enter("inactive");
        } else {
            firstPressTime = now;
            pressesWithNoMove = 1;
            pressWithNoDoubleClick();
            enter("waitingForThreshold");
        }
    }
    // A touch press, or a touch update while inactive (a touch that came in from outside).
    function press() {
        if (state === "inactive")
            enter("checkDoubleClick");
    }
    function thresholdExceeded() {
        if (state === "waitingForThreshold")
            enter("active");
    }
    function release() {
        if (state === "waitingForThreshold" || state === "active")
            enter("inactive");
    }
    function cancel() {
        pressesWithNoMove = 0;
        deactivate();
    }

    onDeactivate: release()

    property Timer singleClickTimer: Timer {
        interval: root.singleClickInterval
        onTriggered: root.singleClick()
    }
    property Timer holdTimer: Timer {
        interval: root.pressAndHoldInterval
        onTriggered: root.thresholdExceeded()
    }
}
