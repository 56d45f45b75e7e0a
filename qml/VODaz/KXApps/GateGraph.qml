// The static curve of a gate or a ducker, output over input level, with its dB scale, a threshold marker
// and two handles whose drags write the threshold and the depth.
import QtQuick
import VODaz
import GuiSettingsSingleton
import "qrc:/Gains.js" as Gains
import "internal"
import "internal/GraphPaint.js" as GraphPaint

Rectangle {
    id: root

    // Levels in 1/256 dB; the value objects hold them in offset binary.
    // The gain constants come from the resource root, which the linter cannot see.
    // qmllint disable unqualified
    property int maxGraphdB: Gains.PLUS_20_DB
    property int minGraphdB: Gains.MINUS_72_DB
    property int dBGraphRange: maxGraphdB - minGraphdB
    property int maxThresholddB: Gains.PLUS_18_DB
    property int minThresholddB: Gains.MINUS_72_DB
    property int minThresholdDragValue: minThresholddB
    property int maxDepthdB: Gains.PLUS_60_DB
    property int minDepthdB: Gains.ZERO_DB
    // qmllint enable unqualified

    property var thresholdDriver: defaultThreshold
    property var depthDriver: defaultDepth
    property var bypassDriver: defaultBypass
    property var typeDriver: defaultType
    property alias defaultThresholdDriver: defaultThreshold
    property alias defaultDepthDriver: defaultDepth
    property alias defaultBypassDriver: defaultBypass

    // Painting and dragging read only these, never the value objects.
    property int thresholdDriverValueProperty: thresholdDriver ? thresholdDriver.value : 0
    property int depthDriverValueProperty: depthDriver ? depthDriver.value : 0
    property int type: typeDriver && typeDriver.integerValue !== undefined ? typeDriver.integerValue : 0
    property color currentFill: bypassDriver && bypassDriver.value ? activeFill : bypassedFill
    property color currentLine: bypassDriver && bypassDriver.value ? activeLine : bypassedLine
    property point thresholdDragPoint
    property point depthDragPoint
    property bool thresholdSelected: false
    property bool depthSelected: false

    property color bypassedFill: Qt.rgba(110 / 255, 142 / 255, 150 / 255, 0.2)
    property color bypassedLine: Qt.rgba(128 / 255, 130 / 255, 133 / 255, 1)
    property color activeFill: Qt.rgba(5 / 255, 151 / 255, 192 / 255, 0.4)
    property color activeLine: Qt.rgba(5 / 255, 151 / 255, 192 / 255, 1)
    property var scaleValues: [-60, -40, -20, 0]
    property color scaleLineColor: Qt.rgba(40 / 255, 56 / 255, 58 / 255, 1)
    property color zeroScaleLineColor: Qt.rgba(120 / 255, 140 / 255, 140 / 255, 1)
    property color thresholdLineColor: "white"
    property color depthLineColor: "white"
    property color thresholdSelectedFillColor: "green"
    property color depthSelectedFillColor: "green"
    property bool kxPlusTheme: false
    property color kxPlusSelectionColor: "#E2B116"
    property real indicatorSize: 0.0223 * height
    property real indicatorBorder: 0.0084 * height
    property int fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    property string fontFamily: GuiSettings.fontSettings.normalFamily
    property int dragHandleWidth: 0

    property bool overviewMode: false
    property bool drawDragHandles: !overviewMode
    property bool drawScale: !overviewMode
    property bool drawThresholdIndicator: !overviewMode
    property bool thresholdSelectable: true
    property bool depthSelectable: true
    property bool duckerMode: false

    signal actionDoubleClicked
    signal actionRightClicked

    function redrawGateGraph() {
        canvas.requestPaint();
    }

    // The scale label of a level in whole dB.
    function scaleText(value) {
        return value < 0 ? "-" + Math.abs(value) : value > 0 ? "+" + value : "0";
    }

    color: "black"

    onThresholdSelectedChanged: redrawGateGraph()
    onDepthSelectedChanged: redrawGateGraph()
    onThresholdDriverChanged: redrawGateGraph()
    onDepthDriverChanged: redrawGateGraph()
    onBypassDriverChanged: redrawGateGraph()
    onCurrentFillChanged: redrawGateGraph()
    onTypeChanged: redrawGateGraph()

    // The gain constants come from the resource root, which the linter cannot see.
    // qmllint disable unqualified
    QtObject {
        id: defaultThreshold
        property int value: Gains.MINUS_30_DB_OFFSET_B
    }
    QtObject {
        id: defaultDepth
        property int value: Gains.PLUS_20_DB_OFFSET_B
    }
    // qmllint enable unqualified
    QtObject {
        id: defaultBypass
        property bool value: true
    }
    QtObject {
        id: defaultType
        property int integerValue: 0
        property bool value: integerValue !== 0
    }

    // A press ends when what it writes is re-aimed at another parameter or replaced.
    // The gesture target is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    GestureTarget {
        id: gestureTarget
        targets: [root.thresholdDriver, root.depthDriver, root.bypassDriver, root.typeDriver]
    }
    // qmllint enable
    ValueWatcher {
        objects: [root.thresholdDriver, root.depthDriver, root.typeDriver]
        onAnyValueChanged: root.redrawGateGraph()
    }

    Item {
        id: container

        readonly property real gap: typeof horizontalGap !== "undefined" ? horizontalGap : 0

        anchors.fill: parent
        anchors.rightMargin: 2 * gap
        anchors.topMargin: 2 * gap

        Canvas {
            id: canvas
            objectName: "gateCanvas"

            // The fraction of the axes at a level.
            function fraction(level) {
                return (level - root.minGraphdB) / root.dBGraphRange;
            }

            function paintScale(ctx, corner) {
                const fps = root.fontPixelSize;
                for (const v of root.scaleValues) {
                    const f = fraction(v * 256);
                    const colour = v === 0 ? root.zeroScaleLineColor : root.scaleLineColor;
                    GraphPaint.line(ctx, f * width, corner, f * width, height - 1.25 * fps, colour);
                    GraphPaint.line(ctx, 1.5 * fps + 2 * container.gap + root.border.width, (1 - f) * height, width - corner,
                         (1 - f) * height, colour);
                }
            }

            // Adds the curve to the path and returns the depth handle's centre.
            function traceCurve(ctx, threshold, depth, corner) {
                const floor = height - corner;
                const tf = (threshold - root.minThresholddB) / root.dBGraphRange;
                const df = (depth - root.minDepthdB) / root.dBGraphRange;
                const yD = (1 - (tf - df)) * height;
                const pt = Qt.point(tf * width, (1 - tf) * height);
                if (root.typeDriver && root.typeDriver.value) {
                    const pd = Qt.point(pt.x, root.duckerMode ? yD : Math.min(yD, floor));
                    ctx.moveTo(corner, floor);
                    ctx.lineTo(pt.x, pt.y);
                    ctx.lineTo(pd.x, pd.y);
                    // Parallel to unity, the depth below it.
                    ctx.lineTo(width - corner, df * height);
                    return pd;
                }
                const pd = Qt.point(pt.x, Math.min(floor, yD));
                if (root.thresholdDriver) {
                    ctx.moveTo(width - corner, corner);
                    ctx.lineTo(pt.x, pt.y);
                    ctx.lineTo(pd.x, pd.y);
                    // On to where the attenuated line meets the floor.
                    if (yD <= floor)
                        ctx.lineTo(depth / root.dBGraphRange * width + corner, floor);
                }
                return pd;
            }

            function paintHandle(ctx, centre, lineColour, fillColour, selected) {
                const r = root.dragHandleWidth / 2;
                const ringWidth = root.kxPlusTheme ? 4 : 2;
                if (root.kxPlusTheme)
                    GraphPaint.ring(ctx, centre.x, centre.y, r + ringWidth, 4, GraphPaint.SHADOW);
                if (selected && !root.kxPlusTheme)
                    GraphPaint.disc(ctx, centre.x, centre.y, r, ringWidth, lineColour, fillColour);
                else
                    GraphPaint.ring(ctx, centre.x, centre.y, r, ringWidth, lineColour);
                if (root.kxPlusTheme && selected)
                    GraphPaint.ring(ctx, centre.x, centre.y, root.dragHandleWidth, 2, root.kxPlusSelectionColor);
            }

            // The small triangle at the left edge that points at the threshold's level.
            function paintMarker(ctx, y) {
                const s = root.indicatorSize;
                const b = root.indicatorBorder;
                ctx.beginPath();
                ctx.moveTo(b, y);
                ctx.lineTo(b + s, y - s);
                ctx.lineTo(b + s, y + s);
                ctx.lineTo(b, y);
                ctx.lineWidth = b;
                ctx.strokeStyle = "yellow";
                ctx.stroke();
            }

            function paintGraph(ctx) {
                const corner = 0.293 * root.radius;
                const threshold = root.thresholdDriverValueProperty - 0x8000;
                const depth = root.depthDriverValueProperty - 0x8000;
                const tf = (threshold - root.minThresholddB) / root.dBGraphRange;
                const pt = Qt.point(tf * width, (1 - tf) * height);
                ctx.save();
                ctx.clearRect(0, 0, width, height);
                ctx.lineWidth = 1;
                if (root.drawScale)
                    paintScale(ctx, corner);
                ctx.beginPath();
                const pd = traceCurve(ctx, threshold, depth, corner);
                ctx.strokeStyle = root.currentLine;
                ctx.stroke();
                ctx.lineTo(width - corner, height - corner);
                ctx.closePath();
                const gradient = ctx.createLinearGradient(0, 0, 0, height - 2 * container.gap);
                gradient.addColorStop(0.4, root.currentFill);
                gradient.addColorStop(1, "rgba(0, 0, 0, 0)");
                ctx.fillStyle = gradient;
                ctx.fill();
                if (root.drawDragHandles) {
                    if (root.thresholdSelectable)
                        paintHandle(ctx, pt, root.thresholdLineColor, root.thresholdSelectedFillColor,
                                    root.thresholdSelected);
                    if (root.depthSelectable)
                        paintHandle(ctx, pd, root.depthLineColor, root.depthSelectedFillColor, root.depthSelected);
                }
                if (root.drawThresholdIndicator)
                    paintMarker(ctx, pt.y);
                ctx.restore();
                root.thresholdDragPoint = pt;
                root.depthDragPoint = pd;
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
                    paintGraph(ctx);
            }
        }

        // A delegate reaches the graph by its id, which the linter does not follow.
        // qmllint disable unqualified
        DelegateRepeater {
            rows: root.drawScale ? root.scaleValues : []
            row: Text {
                required property var modelData

                objectName: "scaleLabel" + modelData
                text: root.scaleText(modelData)
                color: "white"
                font.family: root.fontFamily
                font.pixelSize: root.fontPixelSize
                width: root.fontPixelSize
                horizontalAlignment: Text.AlignHCenter
                x: 0.58 * root.fontPixelSize + root.border.width
                y: container.height * (1 - canvas.fraction(modelData * 256)) - height / 2
            }
        }
        // qmllint enable unqualified

        MultiPointTouchArea {
            id: touchArea
            objectName: "touchArea"

            // The press in whole pixels and the selected handles' positions then.
            property int x0: 0
            property int y0: 0
            property int hx0: 0
            property int hy0: 0
            property bool newlySelected: false

            // Selects what the position hits; tells whether the selection changed and whether it newly
            // selected a handle.
            function hitTest(x, y) {
                const reach = root.dragHandleWidth;
                const near = p => Math.abs(x - p.x) < reach && Math.abs(y - p.y) < reach;
                const depthHit = root.depthSelectable && near(root.depthDragPoint);
                const thresholdHit = root.thresholdSelectable && near(root.thresholdDragPoint);
                const newly = (depthHit && !root.depthSelected) || (thresholdHit && !root.thresholdSelected);
                if (depthHit || thresholdHit) {
                    root.thresholdSelected = thresholdHit;
                    root.depthSelected = depthHit;
                    return {changed: newly, newly: newly};
                }
                return {changed: root.thresholdSelected || root.depthSelected, newly: false};
            }

            function press() {
                x0 = Math.trunc(touchPoint.x);
                y0 = Math.trunc(touchPoint.y);
                const hit = hitTest(touchPoint.x, touchPoint.y);
                newlySelected = hit.newly;
                if (!hit.changed && doubleClickTimer.running)
                    root.actionDoubleClicked();
                else if (!doubleClickTimer.running)
                    doubleClickTimer.start();
                if (root.thresholdSelected)
                    hx0 = Math.trunc(root.thresholdDragPoint.x);
                if (root.depthSelected)
                    hy0 = Math.trunc(root.depthDragPoint.y);
            }

            // The selected handles follow the movement since the press, wherever the press was.
            function follow() {
                const tx = Math.trunc(touchPoint.x);
                const ty = Math.trunc(touchPoint.y);
                if (root.thresholdSelected && tx !== x0) {
                    const g = root.minThresholddB + root.dBGraphRange * (tx - x0 + hx0) / width;
                    const value = Math.floor(0x8000 + Math.min(root.maxThresholddB,
                                                               Math.max(root.minThresholdDragValue, g)));
                    if (value !== root.thresholdDriverValueProperty && root.thresholdDriver)
                        root.thresholdDriver.value = value;
                }
                if (root.depthSelected && ty !== y0) {
                    const threshold = root.thresholdDriverValueProperty - 0x8000;
                    const g = (threshold - root.minThresholddB)
                            - (root.minDepthdB + root.dBGraphRange * (1 - (ty - y0 + hy0) / height));
                    const value = Math.floor(0x8000 + Math.min(root.maxDepthdB, Math.max(root.minDepthdB, g)));
                    if (value !== root.depthDriverValueProperty && root.depthDriver)
                        root.depthDriver.value = value;
                }
            }

            // A tap that did not newly select clears the selection and selects what it hit again.
            function release() {
                follow();
                const travel = 2 * Screen.pixelDensity;
                if (newlySelected || Math.abs(touchPoint.x - x0) >= travel || Math.abs(touchPoint.y - y0) >= travel)
                    return;
                root.thresholdSelected = false;
                root.depthSelected = false;
                hitTest(touchPoint.x, touchPoint.y);
            }

            anchors.fill: parent
            enabled: root.drawDragHandles
            visible: root.drawDragHandles
            maximumTouchPoints: 1
            touchPoints: [
                TouchPoint {
                    id: touchPoint
                }
            ]

            onPressed: press()
            onUpdated: {
                if (touchPoint.pressed)
                    follow();
            }
            onReleased: release()

            Timer {
                id: doubleClickTimer
                interval: 300
            }
        }
    }

    MenuButtonArea {
        anchors.fill: parent
        onMenuRequested: root.actionRightClicked()
    }
}
