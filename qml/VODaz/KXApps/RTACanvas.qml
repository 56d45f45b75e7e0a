// Paints the analyser bands of the graph item its host places beside it (id graphItem): gradient bars or a
// filled line, peak-hold markers, the dominant band, optional band backgrounds and a stereo right row.
import QtQuick
import ConnectionInterfaceSingleton

Canvas {
    id: root

    // The data item is looked up in the host's scope, so every host's canvas reads its own item.
    readonly property var dataItem: typeof graphItem !== "undefined" ? graphItem : null // qmllint disable unqualified

    property color backgroundColor: "black"
    property real bandWidth: dataItem ? dataItem.bandWidth : 2
    property real bandHeight: dataItem ? dataItem.bandHeight : 100
    property real leftBase: dataItem ? dataItem.leftBase : 10
    property real rightBase: dataItem ? dataItem.rightBase : 100
    property bool stereoMode: false
    property bool lineGraph: false
    property bool maxIndicator: false
    property bool drawBackground: false
    property bool drawTrack: true
    property int bandOffset: 0
    property int lineWidth: 2
    property color rtaLineColor: "#E0E0E0"
    property color rtaGradientStartColor: "#80E0E0E0"
    property color meterColor: Qt.rgba(1, 1, 1, 0.66)
    property color dominantPeakIndicatorColor: peakIndicatorColor
    property color peakIndicatorColor: Qt.rgba(1, 1, 1, 1)
    property real meterWidth: bandWidth
    // False while the last paint left the canvas clear: a host then keeps it out of the frame (opacity 0),
    // since a clear canvas still costs a full-size blended texture on every frame drawn.
    property bool hasPicture: false

    // Bars are three equal whole-pixel columns: background, track, background.
    readonly property int segmentWidth: Math.ceil(meterWidth / 3)
    readonly property int barWidth: 3 * segmentWidth

    function safeX(x) {
        return Math.floor(x - barWidth / 2);
    }

    function isDominant(index) {
        return dataItem.showRTA && dataItem.dominantBand + bandOffset === index;
    }

    function drawBandBackground(ctx, x, top, dominant) {
        ctx.fillStyle = dominant ? Qt.rgba(0.25, 0, 0, 0.5) : backgroundColor;
        ctx.fillRect(x, top, barWidth, bandHeight);
        if (drawTrack) {
            ctx.fillStyle = "black";
            ctx.fillRect(x + segmentWidth, top + segmentWidth / 2 + 1, segmentWidth,
                         Math.floor(bandHeight - segmentWidth) - 2);
        }
    }

    function drawBevel(ctx, x, top) {
        ctx.lineWidth = 1;
        ctx.strokeStyle = "black";
        ctx.strokeRect(x - 1, top, barWidth + 1, bandHeight);
    }

    function drawBar(ctx, x, top, level, dominant) {
        const start = top + (1 - level) * bandHeight;
        const end = top + bandHeight;
        if (start > end || level < 0)
            return;
        const body = dominant ? Qt.rgba(1, 0, 0, 0.75) : meterColor;
        const gradient = ctx.createLinearGradient(x, 0, x + barWidth, 0);
        gradient.addColorStop(0.0, Qt.rgba(1, 1, 0, 0));
        gradient.addColorStop(0.3, body);
        gradient.addColorStop(0.7, body);
        gradient.addColorStop(1.0, Qt.rgba(1, 1, 0, 0));
        ctx.fillStyle = gradient;
        ctx.fillRect(x, start, barWidth, end - start);
    }

    function drawMarker(ctx, x, y, dominant) {
        ctx.fillStyle = dominant ? dominantPeakIndicatorColor : peakIndicatorColor;
        ctx.fillRect(x, y, barWidth, 2);
    }

    // One row (left or right) of one band in bar mode.
    function drawBandRow(ctx, i, points, maxPoints, top, dominant) {
        const x = safeX(points.x[i]);
        if (drawBackground)
            drawBandBackground(ctx, x, top, dominant);
        if (dataItem.showRTA) {
            drawBar(ctx, x, top, points.y[i], dominant);
            if (maxIndicator && maxPoints && maxPoints.y[i] > 0)
                drawMarker(ctx, x, top + (1 - maxPoints.y[i]) * bandHeight, dominant);
        }
        if (drawBackground)
            drawBevel(ctx, x, top);
    }

    function drawLineGraph(ctx, top) {
        const points = dataItem.pointList;
        if (!points || !points.x || points.x.length === 0)
            return;
        const xs = [], ys = [];
        for (let i = 0; i < points.x.length; ++i) {
            xs.push(safeX(points.x[i]) + barWidth / 2);
            ys.push(top + (1 - points.y[i]) * bandHeight + lineWidth);
        }
        const last = xs.length - 1;
        ctx.beginPath();
        ctx.moveTo(xs[0], ys[0]);
        for (let i = 1; i <= last; ++i)
            ctx.lineTo(xs[i], ys[i]);
        ctx.lineTo(xs[last], leftBase);
        ctx.lineTo(xs[0], leftBase);
        ctx.closePath();
        const fill = ctx.createLinearGradient(0, top, 0, leftBase);
        fill.addColorStop(0, rtaGradientStartColor);
        fill.addColorStop(1, Qt.rgba(0, 0, 0, 0));
        ctx.fillStyle = fill;
        ctx.fill();
        ctx.beginPath();
        ctx.moveTo(xs[0], ys[0]);
        for (let i = 1; i <= last; ++i)
            ctx.lineTo(xs[i], ys[i]);
        ctx.lineWidth = lineWidth;
        ctx.strokeStyle = rtaLineColor;
        ctx.stroke();
        const maxPoints = dataItem.maxPointList;
        if (!dataItem.showRTA || !maxIndicator || !maxPoints)
            return;
        for (let i = 0; i < points.x.length; ++i) {
            if (maxPoints.y[i] > 0)
                drawMarker(ctx, safeX(points.x[i]), top + (1 - maxPoints.y[i]) * bandHeight, isDominant(i));
        }
    }

    // The whole picture from the item's current lists; returns false when nothing beyond the clear was drawn.
    function drawAll(ctx) {
        if (!ctx)
            return false;
        ctx.clearRect(0, 0, width, height + 1);
        if (!dataItem || (!dataItem.showRTA && !drawBackground))
            return false;
        const top = leftBase - bandHeight;
        if (lineGraph) {
            drawLineGraph(ctx, top);
            return true;
        }
        const points = dataItem.pointList;
        if (!points || !points.y)
            return false;
        const topR = rightBase - bandHeight;
        for (let i = 0; i < points.y.length; ++i) {
            const dominant = isDominant(stereoMode ? 2 * i : i);
            drawBandRow(ctx, i, points, dataItem.maxPointList, top, dominant);
            if (stereoMode && dataItem.pointListR)
                drawBandRow(ctx, i, dataItem.pointListR, dataItem.maxPointListR, topR, dominant);
        }
        return true;
    }

    renderTarget: Canvas.Image
    renderStrategy: Canvas.Immediate
    antialiasing: false
    smooth: false

    onPaint: {
        if (ConnectionInterface.guiResizing)
            return;
        hasPicture = drawAll(getContext("2d"));
    }

    Connections {
        target: root.dataItem
        ignoreUnknownSignals: true
        function onPointListChanged() {
            root.requestPaint();
        }
        function onDominantBandChanged() {
            root.requestPaint();
        }
        function onShowRTAChanged() {
            root.requestPaint();
        }
    }
}
