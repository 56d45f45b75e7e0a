// A lock that releases itself: lock() holds isLocked for lockDuration seconds, counted in 10 ms ticks, and
// reports finished() just before it lets go. Locking again restarts the full count.
import QtQuick

Item {
    id: root

    property real lockDuration: 3.0
    property bool isLocked: false

    signal started
    signal finished

    function lock() {
        isLocked = true;
        countdown.timeout = lockDuration * 1000;
        countdown.restart();
        root.started();
    }

    Timer {
        id: countdown

        property real timeout: 3000

        interval: 10
        repeat: true
        running: false
        onTriggered: {
            timeout -= interval;
            if (timeout > 0)
                return;
            stop();
            root.finished();
            root.isLocked = false;
        }
    }
}
