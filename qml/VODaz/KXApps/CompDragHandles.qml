// The compressor graph's handle layer: threshold, ratio and makeup-gain handles with one touch area that
// selects a handle, drags the selected one from anywhere, detects background double taps and tap-deselects.
import QtQuick
import PersistentLocalSettingsSingleton

Item {
    id: root

    property int dragHandleWidth: 0
    property bool thresholdSelected: false
    property bool ratioSelected: false
    property bool makeupGainSelected: false
    property point thresholdDragPoint
    property point ratioDragPoint
    property point makeupGainDragPoint
    property color thresholdLineColor
    property color ratioLineColor
    property color makeupGainLineColor
    property color thresholdSelectedFillColor
    property color ratioSelectedFillColor
    property color makeupGainSelectedFillColor
    property bool thresholdSelectable: true
    property bool ratioSelectable: true
    property bool makeupGainSelectable: true
    property bool kxPlusTheme: false
    property color kxPlusSelectionColor: "#E2B116"

    signal draggedSignal(int outgoingDragXParam, int outgoingDragYParam)
    signal actionDoubleClicked
    signal actionRightClicked

    // Strictly inside the handle's box widened by half a handle on every side.
    function hits(point, x, y) {
        return Math.abs(x - point.x) < dragHandleWidth && Math.abs(y - point.y) < dragHandleWidth;
    }

    function select(threshold, ratio, makeupGain) {
        thresholdSelected = threshold;
        ratioSelected = ratio;
        makeupGainSelected = makeupGain;
    }

    anchors.fill: parent

    Timer {
        id: doubleClickTimer
        interval: 300
        repeat: false
    }

    MultiPointTouchArea {
        id: touchArea

        property real initialX: 0
        property real initialY: 0
        property real initialDragPosX: 0
        property real initialDragPosY: 0
        property bool newlySelected: false
        readonly property real tapTravel: 2 * Screen.pixelDensity

        function press() {
            initialX = touchPoint.sceneX;
            initialY = touchPoint.sceneY;
            newlySelected = false;
            const local = mapFromItem(null, touchPoint.sceneX, touchPoint.sceneY);
            if (root.thresholdSelectable && root.hits(root.thresholdDragPoint, local.x, local.y)) {
                if (!root.thresholdSelected) {
                    root.select(true, false, false);
                    newlySelected = true;
                }
            } else if (root.ratioSelectable && root.hits(root.ratioDragPoint, local.x, local.y)) {
                if (!root.ratioSelected) {
                    root.select(false, true, false);
                    newlySelected = true;
                }
            } else if (root.makeupGainSelectable && !root.makeupGainSelected
                       && root.hits(root.makeupGainDragPoint, local.x, local.y)) {
                root.select(false, false, true);
                newlySelected = true;
            } else if (doubleClickTimer.running) {
                root.actionDoubleClicked();
            } else {
                doubleClickTimer.start();
            }
            const origin = root.thresholdSelected ? root.thresholdDragPoint : root.ratioSelected ? root.ratioDragPoint
                                                                                                   : root.makeupGainDragPoint;
            initialDragPosX = origin.x;
            initialDragPosY = origin.y;
        }

        function drag() {
            const sx = Math.floor(touchPoint.sceneX);
            const sy = Math.floor(touchPoint.sceneY);
            if ((root.thresholdSelected && sx !== initialX)
                    || ((root.ratioSelected || root.makeupGainSelected) && sy !== initialY))
                root.draggedSignal(Math.trunc(sx - initialX + initialDragPosX), Math.trunc(sy - initialY + initialDragPosY));
        }

        anchors.fill: parent
        maximumTouchPoints: 1
        touchPoints: [
            TouchPoint {
                id: touchPoint
            }
        ]

        onPressed: press()
        onUpdated: {
            if (touchPoint.pressed)
                drag();
        }
        onReleased: {
            drag();
            if (newlySelected)
                return;
            if (root.thresholdSelected) {
                if (Math.abs(touchPoint.sceneX - initialX) < tapTravel)
                    root.thresholdSelected = false;
            } else if (Math.abs(touchPoint.sceneY - initialY) < tapTravel) {
                root.ratioSelected = false;
                root.makeupGainSelected = false;
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onReleased: {
            if (containsMouse && !PersistentLocalSettings.doubleClickMenu.value)
                root.actionRightClicked();
        }
    }

    component Handle: Item {
        id: handle
        required property point centre
        required property color lineColor
        required property color selectedFillColor
        required property bool selectable
        required property bool selected
        // The layer's look, handed in: an inline component does not see the layer's id.
        property int handleWidth: 0
        property bool kxPlus: false
        property real layerHeight: 0
        property color selectionColor
        readonly property int ringBorder: kxPlus ? 4 : 2

        x: Math.max(0, centre.x)
        y: Math.min(layerHeight, centre.y)

        Rectangle {
            visible: handle.kxPlus && handle.selectable
            width: handle.handleWidth + 2 * handle.ringBorder
            height: width
            radius: width / 2
            x: -width / 2
            y: -height / 2
            color: "transparent"
            border.width: 4
            border.color: Qt.rgba(0, 0, 0, 0.33)
        }
        Rectangle {
            visible: handle.selectable
            width: handle.handleWidth
            height: width
            radius: width / 2
            x: -width / 2
            y: -height / 2
            color: handle.selected && !handle.kxPlus ? handle.selectedFillColor : "transparent"
            border.width: handle.ringBorder
            border.color: handle.lineColor
        }
        Rectangle {
            visible: handle.kxPlus && handle.selected
            width: 2 * handle.handleWidth
            height: width
            radius: width / 2
            x: -width / 2
            y: -height / 2
            color: "transparent"
            border.width: 2
            border.color: handle.selectionColor
        }
    }

    Handle {
        handleWidth: root.dragHandleWidth
        kxPlus: root.kxPlusTheme
        layerHeight: root.height
        selectionColor: root.kxPlusSelectionColor
        objectName: "thresholdHandle"
        centre: root.thresholdDragPoint
        lineColor: root.thresholdLineColor
        selectedFillColor: root.thresholdSelectedFillColor
        selectable: root.thresholdSelectable
        selected: root.thresholdSelected
    }
    Handle {
        handleWidth: root.dragHandleWidth
        kxPlus: root.kxPlusTheme
        layerHeight: root.height
        selectionColor: root.kxPlusSelectionColor
        objectName: "ratioHandle"
        centre: root.ratioDragPoint
        lineColor: root.ratioLineColor
        selectedFillColor: root.ratioSelectedFillColor
        selectable: root.ratioSelectable
        selected: root.ratioSelected
    }
    Handle {
        handleWidth: root.dragHandleWidth
        kxPlus: root.kxPlusTheme
        layerHeight: root.height
        selectionColor: root.kxPlusSelectionColor
        objectName: "makeupGainHandle"
        centre: root.makeupGainDragPoint
        lineColor: root.makeupGainLineColor
        selectedFillColor: root.makeupGainSelectedFillColor
        selectable: root.makeupGainSelectable
        selected: root.makeupGainSelected
    }
}
