// The invisible touch handle of one equaliser band: selects the band on press and reports drag positions
// in the graph's coordinates. Meant to be placed only inside a PEQ graph.
import QtQuick

Item {
    id: root

    property point dragPoint: Qt.point(0, 0)
    property alias dragPointTouchWidth: touchArea.width
    property alias dragPointTouchHeight: touchArea.height
    property bool selected: false
    property alias enabled: touchArea.enabled
    property alias pressed: touchPoint.pressed

    signal draggedSignal(int outgoingDragXParam, int outgoingDragYParam)
    signal selectedSignal(bool bandSelectedParam)

    MultiPointTouchArea {
        id: touchArea

        property int initialX: 0
        property int initialY: 0
        property int initialDragPosX: 0
        property int initialDragPosY: 0
        property int numPresses: 0
        property bool newlySelected: false

        function emitDrag() {
            root.draggedSignal(Math.trunc(touchPoint.sceneX - initialX + initialDragPosX),
                               Math.trunc(touchPoint.sceneY - initialY + initialDragPosY));
        }

        x: root.dragPoint.x - width / 2
        y: root.dragPoint.y - height / 2
        width: 10
        height: 10
        minimumTouchPoints: 1
        maximumTouchPoints: 1
        touchPoints: [
            TouchPoint {
                id: touchPoint
            }
        ]

        // A further press while one is down must not restart the drag from a new origin.
        onPressed: touchPoints => {
            numPresses += touchPoints.length;
            if (numPresses !== 1)
                return;
            initialX = Math.trunc(touchPoint.sceneX);
            initialY = Math.trunc(touchPoint.sceneY);
            initialDragPosX = Math.trunc(root.dragPoint.x);
            initialDragPosY = Math.trunc(root.dragPoint.y);
            newlySelected = false;
            if (!root.selected) {
                root.selected = true;
                root.selectedSignal(true);
                newlySelected = true;
            }
        }
        onUpdated: {
            if (touchPoint.pressed)
                emitDrag();
        }
        onReleased: touchPoints => {
            numPresses = Math.max(0, numPresses - touchPoints.length);
            emitDrag();
        }
        onCanceled: touchPoints => {
            numPresses = Math.max(0, numPresses - touchPoints.length);
        }
    }
}
