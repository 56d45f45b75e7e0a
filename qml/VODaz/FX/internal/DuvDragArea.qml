// The relative drag of the DUV widgets: each move sets the driver's floatValue to the value at the press
// plus the travel from the press point over half the area's size, times the sensitivity, clamped to 0..1.
// The value never jumps to the pointer, and a drag without a driver writes nothing.
import QtQuick

MouseArea {
    id: dragArea

    property var driver: null
    property real sensitivity: 0.35
    // Also follow vertical travel, upward raising the value (the rotary).
    property bool vertical: false
    property real startValue: 0.0
    property real startX: 0.0
    property real startY: 0.0

    onPressed: mouse => {
        startX = mouse.x;
        startY = mouse.y;
        startValue = driver ? driver.floatValue : 0.0;
    }
    onPositionChanged: mouse => {
        if (!pressed || !driver)
            return;
        // A zero-sized area contributes no travel rather than an infinite one.
        let delta = width > 0 ? sensitivity * (mouse.x - startX) / (width / 2) : 0;
        if (vertical && height > 0)
            delta += sensitivity * (startY - mouse.y) / (height / 2);
        driver.floatValue = Math.max(0.0, Math.min(1.0, startValue + delta));
    }
}
