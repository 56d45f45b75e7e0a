// A handle dragged up or down: a release after a drag is a swipe up, down or none by the distance
// travelled; a release without one is a click on the handle's upper, middle or lower third.
import QtQuick

Item {
    id: root

    property bool dragging: false
    property real yTheshold: 100
    readonly property alias drag: mouseArea.drag
    // 0 none, 1 top, 2 middle, 3 bottom.
    property int hoverRegion: 0
    property bool seperateClickRegions: false
    property color highlightColor: "#00FF00"
    readonly property alias pressed: mouseArea.pressed
    // The handle's y when the press began.
    property real pressY: 0

    signal swipeUpSignal
    signal swipeDownSignal
    signal swipeNoneSignal
    signal clickTopSignal
    signal clickMiddleSignal
    signal clickBottomSignal

    // The region of the handle at a point of its own coordinates; 0 outside it.
    function regionAt(px, py) {
        if (px < 0 || px > width || py < 0 || py > height)
            return 0;
        if (py <= 0.333 * height)
            return 1;
        if (py >= 0.666 * height)
            return 3;
        return 2;
    }

    MouseArea {
        id: mouseArea

        // On touch the handle is hard to hit: the area reaches half a handle beyond it on every side.
        readonly property real margin: root.seperateClickRegions ? 0 : root.width / 2

        x: -margin
        y: -margin
        width: root.width + 2 * margin
        height: root.height + 2 * margin
        hoverEnabled: root.seperateClickRegions
        drag.target: root
        drag.axis: Drag.YAxis
        onPressed: root.pressY = root.y
        onPositionChanged: mouse => {
            if (drag.active)
                root.dragging = true;
            else if (hoverEnabled)
                root.hoverRegion = root.regionAt(mouse.x - margin, mouse.y - margin);
        }
        onExited: root.hoverRegion = 0
        onCanceled: root.dragging = false
        onReleased: mouse => {
            if (!root.dragging) {
                const region = root.regionAt(mouse.x - margin, mouse.y - margin);
                root.hoverRegion = 0;
                if (region === 1)
                    root.clickTopSignal();
                else if (region === 2)
                    root.clickMiddleSignal();
                else if (region === 3)
                    root.clickBottomSignal();
                return;
            }
            root.hoverRegion = 0;
            const delta = root.y - root.pressY;
            if (delta < -root.yTheshold)
                root.swipeUpSignal();
            else if (delta > root.yTheshold)
                root.swipeDownSignal();
            else
                root.swipeNoneSignal();
            root.dragging = false;
        }
    }
}
