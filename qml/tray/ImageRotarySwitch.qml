// A stepped rotary switch: a base picture and a dial picture that turns to the driver's position; a drag
// across or along it steps the position, with a little hysteresis so that it does not flicker between two.
import QtQuick
import VODaz

Item {
    id: root

    property real startAngle: -45
    property real rotationRange: 270
    property real markerImageAngle: 90
    property int positionCount: 2
    property int positionIndex: 0
    property var driver: defaultDriver
    property var valueModel: null
    property string baseImageUrl: ""
    property string baseImageHighlightUrl: ""
    property string dialImageUrl: ""
    property bool rotateBaseImageHighlighted: false
    property bool enableXGesture: true
    property bool enableYGesture: true
    property bool reverseXGesture: false
    property bool reverseYGesture: false
    readonly property int proxyFromDriverValue: positionFromDriver()
    property int proxyToDriverValue: 0
    readonly property real angle: visible && positionCount > 1 ? proxyFromDriverValue / (positionCount - 1) * rotationRange + startAngle - markerImageAngle : 0

    function modelValue(row) {
        const entry = Array.isArray(valueModel) ? valueModel[row] : valueModel.get(row);
        return entry === undefined || entry === null ? undefined : entry.value;
    }
    function modelCount() {
        return Array.isArray(valueModel) ? valueModel.length : valueModel.count;
    }
    function positionFromDriver() {
        if (!driver)
            return 0;
        const value = driver.value;
        if (!valueModel)
            return value;
        for (let row = modelCount() - 1; row >= 0; --row) {
            if (modelValue(row) <= value)
                return row;
        }
        return 0;
    }

    width: 20
    height: 20
    onProxyToDriverValueChanged: {
        if (!driver || dragArea.syncing)
            return;
        if (!valueModel) {
            driver.value = proxyToDriverValue;
            return;
        }
        const value = modelValue(proxyToDriverValue);
        driver.value = value === undefined ? 0 : value;
    }

    QtObject {
        id: defaultDriver
        property int value: 0
    }

    VectorImage {
        id: baseImage
        anchors.fill: parent
        source: root.baseImageUrl
        fillMode: Image.PreserveAspectFit
        visible: String(root.baseImageUrl) !== "" && !highlightImage.visible
    }
    VectorImage {
        id: highlightImage
        anchors.fill: parent
        source: root.baseImageHighlightUrl
        fillMode: Image.PreserveAspectFit
        visible: String(root.baseImageHighlightUrl) !== "" && dragArea.active
        rotation: root.rotateBaseImageHighlighted ? root.angle : 0
    }
    VectorImage {
        id: dialImage
        anchors.fill: parent
        source: root.dialImageUrl
        fillMode: Image.PreserveAspectFit
        visible: String(root.dialImageUrl) !== ""
        rotation: root.angle
    }

    MouseArea {
        id: dragArea

        property bool active: false
        property real lastX: 0
        property real lastY: 0
        property int startPosition: 0
        property real startFraction: 0
        property real hysteresis: 0
        // While the drag takes the driver's position as its start, which writes nothing.
        property bool syncing: false

        anchors.fill: parent
        preventStealing: true
        onPressed: mouse => {
            lastX = mouse.x;
            lastY = mouse.y;
            startPosition = root.proxyFromDriverValue;
            startFraction = root.positionCount > 1 ? startPosition / (root.positionCount - 1) : 0;
            active = true;
            hysteresis = 0;
            syncing = true;
            root.proxyToDriverValue = startPosition;
            syncing = false;
        }
        onPositionChanged: mouse => {
            if (!active)
                return;
            let dx = mouse.x - lastX;
            let dy = lastY - mouse.y;
            if (root.reverseXGesture)
                dx = -dx;
            if (root.reverseYGesture)
                dy = -dy;
            if (!root.enableXGesture)
                dx = 0;
            if (!root.enableYGesture)
                dy = 0;
            const d = Math.abs(dx) > Math.abs(dy) ? dx : dy;
            const fraction = Math.max(0, Math.min(1, startFraction + d / (4 * root.width)));
            const held = Math.max(0, Math.min(1, fraction + hysteresis));
            const position = Math.round(held * (root.positionCount - 1));
            if (position !== root.proxyToDriverValue) {
                hysteresis = (position < startPosition ? -1 : 1) / (10 * root.positionCount);
                root.proxyToDriverValue = position;
            }
            lastX = mouse.x;
            lastY = mouse.y;
            startFraction = fraction;
        }
        onReleased: active = false
        onCanceled: active = false
    }
}
