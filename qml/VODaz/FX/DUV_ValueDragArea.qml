// The drag of a DUV value read-out: the value at the press plus the travel from the press point, both axes
// adding up (right and up raise it), measured against half the panel's width and height, times the
// sensitivity and held within the bounds. It reports every move; the read-out writes its own parameter.
import QtQuick

MouseArea {
    id: dragArea

    // The panel whose size the travel is measured against.
    property Item panel: null
    property real sensitivity: 1
    property real minimum: 0
    property real maximum: 1
    // What the read-out shows now; taken as the start at each press.
    property real currentValue: 0
    property real startValue: 0
    property real startX: 0
    property real startY: 0

    // The bounded, still fractional value for the pointer's place.
    signal valueDragged(real value)

    onPressed: mouse => {
        startX = mouse.x;
        startY = mouse.y;
        startValue = currentValue;
    }
    onPositionChanged: mouse => {
        if (!pressed || !panel || panel.width <= 0 || panel.height <= 0)
            return;
        const deltaX = (mouse.x - startX) / (panel.width / 2);
        const deltaY = (startY - mouse.y) / (panel.height / 2);
        valueDragged(Math.max(minimum, Math.min(maximum, startValue + (deltaX + deltaY) * sensitivity)));
    }
}
