// Makes its parent item flash: the parent's opacity follows |sin| of a phase that grows every update tick,
// for a set time or for ever. Hidden, it keeps the phase running but leaves the opacity alone.
import QtQuick

Item {
    id: root

    property alias flashDuration: stopTimer.interval
    property alias flashUpdateInterval: updateTimer.interval
    property alias flashForever: stopTimer.repeat
    property real speed: 1
    property real deltaStartValue: 0.0
    property bool deltaFreeze: false
    property real deltaFreezeValue: 0.0

    signal started
    signal update
    signal finished

    function startFlashSequence() {
        updateTimer.delta = deltaStartValue;
        if (parent)
            parent.opacity = Math.sin(deltaStartValue);
        stopTimer.restart();
        updateTimer.restart();
        root.started();
    }

    Timer {
        id: stopTimer

        interval: 1000
        repeat: false
        onTriggered: {
            if (repeat)
                return;
            updateTimer.stop();
            root.finished();
        }
    }

    Timer {
        id: updateTimer

        property real delta: root.deltaStartValue

        interval: 30
        repeat: true
        onTriggered: {
            const step = interval * 0.001 * root.speed * Math.PI;
            if (!(root.deltaFreeze && delta > root.deltaFreezeValue))
                delta += step;
            if (!root.visible || !root.parent)
                return;
            root.parent.opacity = Math.abs(Math.sin(delta));
            root.update();
        }
    }
}
