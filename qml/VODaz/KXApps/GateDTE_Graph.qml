// The static curve of the gate's two-threshold expander: unity above the upper threshold, the full depth
// below the lower one and a smooth transition between, with a handle for the upper threshold and one for
// the lower threshold and the depth.
import QtQuick
import VODaz
import "qrc:/Gains.js" as Gains
import "internal"
import "internal/GraphPaint.js" as GraphPaint

Item {
    id: root

    // Levels in 1/256 dB; the value objects hold them in offset binary.
    // The gain constants come from the resource root, which the linter cannot see.
    // qmllint disable unqualified
    property int maxGraphdB: Gains.PLUS_20_DB
    property int minGraphdB: Gains.MINUS_72_DB
    property int dBGraphRange: maxGraphdB - minGraphdB
    property int maxThresholddB: Gains.PLUS_18_DB
    property int minThresholddB: Gains.MINUS_72_DB
    property int maxDepthdB: Gains.PLUS_60_DB
    property int minDepthdB: Gains.ZERO_DB

    property var upperThresholdDriver: QtObject {
        property int value: Gains.MINUS_30_DB_OFFSET_B
    }
    property var lowerThresholdDriver: QtObject {
        property int value: Gains.MINUS_40_DB_OFFSET_B
    }
    property var depthDriver: QtObject {
        property int value: Gains.PLUS_20_DB_OFFSET_B
    }
    // qmllint enable unqualified
    // Painting and dragging read only these, never the value objects.
    property int upperThresholdDriverValueProperty: upperThresholdDriver ? upperThresholdDriver.value : 0
    property int lowerThresholdDriverValueProperty: lowerThresholdDriver ? lowerThresholdDriver.value : 0
    property int depthDriverValueProperty: depthDriver ? depthDriver.value : 0

    property real dragHandleWidth: 0.06 * (parent ? parent.width : 0)
    property color upperHandleColor: "#00C864"
    property color lowerHandleLeftColor: "#E53935"
    property color lowerHandleRightColor: "#1E88E5"
    property color lineColor: "#009AFF"
    property color fillColor: "#9000AAFF"
    property int selectedControlPoint: -1
    property color selectedControlColor: "gold"
    property bool overviewMode: false
    property bool drawDragHandles: !overviewMode
    property point upperHandlePoint
    property point lowerDepthHandlePoint
    // Room the canvas leaves at its top and right inside the touch area.
    property real canvasMargin: 0

    signal actionDoubleClicked
    signal actionRightClicked

    function requestRepaint() {
        canvas.requestPaint();
    }

    // The lower threshold and the depth that a paint uses, as levels, for an upper threshold level.
    function lowerAndDepth(threshold) {
        return [lowerThresholdDriverValueProperty - 0x8000, depthDriverValueProperty - 0x8000];
    }

    // The y of column i between the lower point p2 and the upper point p3.
    function transitionY(i, p2, p3, map, levels) {
        return smoothTransitionY(i, map, levels);
    }

    // The attenuation eases from the depth to nothing along a cubic with flat ends.
    function smoothTransitionY(i, map, levels) {
        const input = map.level(i);
        const h = Math.min(1, Math.max(0, (input - levels.lower) / (levels.threshold - levels.lower)));
        return map.y(input - levels.depth * (1 - 3 * h * h + 2 * h * h * h));
    }

    // The lower handle's centre, for the lower point p2 of the curve.
    function lowerHandleAt(p2, map, levels) {
        return Qt.point(p2.x, Math.min(map.height, p2.y));
    }

    // What lies behind the curve.
    function paintBehind(ctx, map) {
    }

    function paintHandleRing(ctx, centre, colour, selected) {
        const r = dragHandleWidth;
        GraphPaint.ring(ctx, centre.x, centre.y, r + 4, 4, GraphPaint.SHADOW);
        GraphPaint.ring(ctx, centre.x, centre.y, r, 4, colour);
        if (selected)
            GraphPaint.ring(ctx, centre.x, centre.y, 2 * r, 2, selectedControlColor);
    }

    // Two halves split along the diagonal from the upper right to the lower left.
    function paintLowerHandle(ctx, centre) {
        const r = dragHandleWidth;
        GraphPaint.ring(ctx, centre.x, centre.y, r + 4, 4, GraphPaint.SHADOW);
        GraphPaint.ring(ctx, centre.x, centre.y, r, 4, lowerHandleLeftColor, -Math.PI / 4, 3 * Math.PI / 4);
        GraphPaint.ring(ctx, centre.x, centre.y, r, 4, lowerHandleRightColor, 3 * Math.PI / 4, 7 * Math.PI / 4);
        if (selectedControlPoint === 1)
            GraphPaint.ring(ctx, centre.x, centre.y, 2 * r, 2, selectedControlColor);
    }

    // Where the fill has faded out, on a canvas of height h.
    function fillEnd(h) {
        return h;
    }

    function writeValue(driver, cached, value) {
        if (driver && value !== cached)
            driver.value = value;
    }

    // The offset-binary threshold at x on a canvas of width w.
    function thresholdValueAt(x, w) {
        const g = minThresholddB + dBGraphRange * Math.min(w, Math.max(0, x)) / w;
        return Math.floor(0x8000 + Math.min(maxThresholddB, Math.max(minThresholddB, g)));
    }

    // The depth that puts the lower handle at (x, y): the drop from the lower threshold there to the
    // output level at y.
    function depthValueAt(x, y, w, h) {
        const lower = minThresholddB + dBGraphRange * Math.min(w, Math.max(0, x)) / w;
        const output = minGraphdB + (h - Math.min(h, Math.max(0, y))) * dBGraphRange / h;
        return Math.floor(0x8000 + Math.min(maxDepthdB, Math.max(minDepthdB, lower - output)));
    }

    function dragLowerThresholdAndDepth(x, y, w, h) {
        writeValue(lowerThresholdDriver, lowerThresholdDriverValueProperty, thresholdValueAt(x, w));
        writeValue(depthDriver, depthDriverValueProperty, depthValueAt(x, y, w, h));
    }

    // The lower handle dragged to (x, y) on a canvas of w by h.
    function dragLower(x, y, w, h) {
        dragLowerThresholdAndDepth(x, y, w, h);
    }

    // The handle at (x, y) in canvas coordinates: 0 upper, 1 lower, -1 none; the nearer when both.
    function hitTest(x, y) {
        const reach = dragHandleWidth / 1.3;
        const hits = p => Math.abs(x - p.x) <= reach && Math.abs(y - p.y) <= reach;
        const distance = p => (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y);
        const upper = hits(upperHandlePoint);
        const lower = hits(lowerDepthHandlePoint);
        if (upper && lower)
            return distance(lowerDepthHandlePoint) < distance(upperHandlePoint) ? 1 : 0;
        return upper ? 0 : lower ? 1 : -1;
    }

    onUpperThresholdDriverValuePropertyChanged: requestRepaint()
    onLowerThresholdDriverValuePropertyChanged: requestRepaint()
    onDepthDriverValuePropertyChanged: requestRepaint()
    onFillColorChanged: requestRepaint()
    onSelectedControlPointChanged: requestRepaint()

    // A press ends when what it writes is re-aimed at another parameter or replaced.
    // The gesture target is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    GestureTarget {
        id: gestureTarget
        targets: [root.upperThresholdDriver, root.lowerThresholdDriver, root.depthDriver]
    }
    // qmllint enable
    ValueWatcher {
        objects: [root.upperThresholdDriver, root.lowerThresholdDriver, root.depthDriver]
        onAnyValueChanged: root.requestRepaint()
    }

    Item {
        anchors.fill: parent
        anchors.topMargin: root.canvasMargin
        anchors.rightMargin: root.canvasMargin

        Canvas {
            id: canvas
            objectName: "curveCanvas"

            function mapping(w, h) {
                return {
                    width: w,
                    height: h,
                    x: g => (g - root.minGraphdB) * w / root.dBGraphRange,
                    y: g => h - (g - root.minGraphdB) * h / root.dBGraphRange,
                    level: x => root.minGraphdB + x * root.dBGraphRange / w
                };
            }

            // One output y per pixel column up to maxW, each within the canvas.
            function samples(map, levels, p1, p2, p3, p4, maxW) {
                const x2 = Math.floor(p2.x);
                const x3 = Math.floor(p3.x);
                const unityEnd = Math.min(Math.floor(p4.x), map.width);
                const onLine = (a, b, i) => a.y + (b.x === a.x ? 0 : (i - a.x) / (b.x - a.x)) * (b.y - a.y);
                const ys = [];
                for (let i = 0; i <= maxW; ++i) {
                    let y;
                    if (i > x3 && i < unityEnd)
                        y = onLine(p3, p4, i);
                    else if (i <= x2)
                        y = onLine(p1, p2, i);
                    else if (i <= x3)
                        y = levels.threshold > levels.lower ? root.transitionY(i, p2, p3, map, levels) : p2.y;
                    else
                        y = p3.y;
                    ys.push(Math.min(map.height, Math.max(0, y)));
                }
                return ys;
            }

            function paintCurve(ctx) {
                const w = Math.ceil(width);
                const h = Math.ceil(height);
                if (w <= 0 || h <= 0)
                    return;
                ctx.save();
                ctx.clearRect(0, 0, w, h);
                const map = mapping(w, h);
                root.paintBehind(ctx, map);
                const threshold = root.upperThresholdDriverValueProperty - 0x8000;
                const lowerAndDepth = root.lowerAndDepth(threshold);
                const lower = lowerAndDepth[0];
                const depth = lowerAndDepth[1];
                const levels = {threshold: threshold, lower: lower, depth: depth};
                const p1 = Qt.point(map.x(root.minGraphdB), map.y(root.minGraphdB - depth));
                const p2 = Qt.point(map.x(lower), map.y(lower - depth));
                const p3 = Qt.point(map.x(threshold), map.y(threshold));
                const p4 = Qt.point(map.x(root.maxGraphdB), map.y(root.maxGraphdB));
                root.upperHandlePoint = p3;
                root.lowerDepthHandlePoint = root.lowerHandleAt(p2, map, levels);
                const maxW = Math.min(w - 1, Math.floor(p4.x));
                if (maxW >= 0) {
                    const ys = samples(map, levels, p1, p2, p3, p4, maxW);
                    // No line along the bottom edge.
                    let start = ys.findIndex(y => y < h);
                    if (start < 0)
                        start = maxW;
                    ctx.beginPath();
                    ctx.moveTo(start, ys[start]);
                    for (let i = start + 1; i <= maxW; ++i)
                        ctx.lineTo(i, ys[i]);
                    ctx.lineWidth = 2;
                    ctx.strokeStyle = root.lineColor;
                    ctx.stroke();
                    ctx.lineTo(maxW, h);
                    ctx.lineTo(start, h);
                    ctx.closePath();
                    const gradient = ctx.createLinearGradient(0, 0, 0, root.fillEnd(h));
                    gradient.addColorStop(0, root.fillColor);
                    gradient.addColorStop(1, "transparent");
                    ctx.fillStyle = gradient;
                    ctx.fill();
                }
                if (root.drawDragHandles) {
                    root.paintHandleRing(ctx, p3, root.upperHandleColor, root.selectedControlPoint === 0);
                    root.paintLowerHandle(ctx, root.lowerDepthHandlePoint);
                }
                ctx.restore();
            }

            anchors.fill: parent
            renderTarget: Canvas.Image
            renderStrategy: Canvas.Immediate

            onAvailableChanged: requestPaint()
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onVisibleChanged: {
                if (visible)
                    requestPaint();
            }
            onPaint: {
                const ctx = getContext("2d");
                if (ctx)
                    paintCurve(ctx);
            }
        }
    }

    MultiPointTouchArea {
        id: touchArea
        objectName: "touchArea"

        // The press with its fraction, and the prepared handle's position then (canvas coordinates).
        property real x0: 0
        property real y0: 0
        property real ux0: 0
        property real lx0: 0
        property real ly0: 0
        property bool upperSelected: false
        property bool lowerSelected: false
        property bool pressOnBackground: false
        property bool dragInitiated: false
        property bool allowUpdate: false
        property real lastTapTime: 0
        property real lastTapX: 0
        property real lastTapY: 0
        readonly property int dragThreshold: 12
        readonly property int doubleTapIntervalMs: 350
        readonly property int doubleTapMaxDistancePx: 20

        function prepare(handle) {
            upperSelected = handle === 0;
            lowerSelected = handle === 1;
            if (upperSelected)
                ux0 = root.upperHandlePoint.x;
            if (lowerSelected) {
                lx0 = root.lowerDepthHandlePoint.x;
                ly0 = root.lowerDepthHandlePoint.y;
            }
        }

        function press() {
            x0 = touchPoint.x;
            y0 = touchPoint.y;
            dragInitiated = false;
            pressOnBackground = false;
            allowUpdate = false;
            const hit = root.hitTest(x0, y0 - root.canvasMargin);
            if (hit >= 0) {
                root.selectedControlPoint = hit;
                prepare(hit);
                allowUpdate = true;
            } else {
                // The selected handle moves once the drag has gone far enough.
                pressOnBackground = true;
                prepare(root.selectedControlPoint);
            }
        }

        function update() {
            if (!allowUpdate)
                return;
            const tx = Math.trunc(touchPoint.x);
            const ty = Math.trunc(touchPoint.y);
            if (upperSelected)
                root.writeValue(root.upperThresholdDriver, root.upperThresholdDriverValueProperty,
                                root.thresholdValueAt(tx - x0 + ux0, canvas.width));
            if (lowerSelected)
                root.dragLower(tx - x0 + lx0, ty - y0 + ly0, canvas.width, canvas.height);
        }

        function move() {
            if (Math.abs(touchPoint.x - x0) > dragThreshold || Math.abs(touchPoint.y - y0) > dragThreshold)
                dragInitiated = true;
            allowUpdate = !pressOnBackground || dragInitiated;
            update();
        }

        // Two taps within the interval and the distance make a double tap; the second is then forgotten,
        // so that a third starts afresh.
        function countTap() {
            const now = Date.now();
            const elapsed = now - lastTapTime;
            const dx = touchPoint.x - lastTapX;
            const dy = touchPoint.y - lastTapY;
            if (lastTapTime > 0 && elapsed >= 0 && elapsed <= doubleTapIntervalMs
                    && dx * dx + dy * dy <= doubleTapMaxDistancePx * doubleTapMaxDistancePx) {
                root.actionDoubleClicked();
                lastTapTime = 0;
            } else {
                lastTapTime = now;
                lastTapX = touchPoint.x;
                lastTapY = touchPoint.y;
            }
        }

        function release() {
            if (!dragInitiated)
                countTap();
            if (pressOnBackground && !dragInitiated) {
                root.selectedControlPoint = -1;
                prepare(-1);
            } else {
                update();
            }
            pressOnBackground = false;
            dragInitiated = false;
            allowUpdate = false;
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
                move();
        }
        onReleased: release()
    }

    MenuButtonArea {
        anchors.fill: parent
        onMenuRequested: root.actionRightClicked()
    }
}
