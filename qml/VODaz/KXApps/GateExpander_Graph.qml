// The static curve of the gate's expander: the two-threshold curve with a dB grid and labels, and a ratio
// mode in which the lower threshold and the depth follow from the threshold and a standard ratio that the
// lower handle sets.
import QtQuick
import VODaz
import GuiSettingsSingleton
import "qrc:/Gains.js" as Gains
import "internal"
import "internal/GraphPaint.js" as GraphPaint

GateDTE_Graph {
    id: root

    property var ratioDriver: QtObject {
        property int value: 0
    }
    property int ratioDriverValueProperty: ratioDriver ? ratioDriver.value : 0
    readonly property var expanderRatios: [1.0, 1.025, 1.05, 1.075, 1.1, 1.15, 1.2, 1.25, 1.3, 1.35, 1.4, 1.5,
        1.6, 1.7, 1.8, 1.9, 2.0, 2.25, 2.5, 2.75, 3.0, 3.25, 3.5, 3.75, 4.0, 4.25, 4.5, 4.75, 5.0, 5.25, 5.5, 5.75,
        6.0, 7.0, 8.0, 10.0, 12.0, 16.0, 20.0]
    property color lowerHandleColor: "#FF0064"
    property bool ratioMode: false
    // The gain constants come from the resource root, which the linter cannot see.
    // qmllint disable unqualified
    property real ratioKnobDb: Gains.MINUS_64_DB
    // qmllint enable unqualified
    property bool displayGraph: false
    property bool drawScale: !overviewMode
    property bool drawScaleLabels: true
    property bool drawXScaleLabels: drawScaleLabels
    property bool drawYScaleLabels: drawScaleLabels
    property color minorScaleLine: Qt.rgba(40 / 255, 56 / 255, 58 / 255, 1)
    property color majorScaleLine: Qt.rgba(120 / 255, 140 / 255, 140 / 255, 1)
    property QmlTypeFont scaleFont: QmlTypeFont {
        family: GuiSettings.fontSettings.normalFamily
        pixelSize: GuiSettings.fontSettings.normalPixelSize
    }
    property string scaleFontFamily: scaleFont.family
    property int scaleFontPixelSize: scaleFont.pixelSize
    property int scaleLeftMarginPx: Math.trunc(48 * (typeof widthScalingFactor !== "undefined" ? widthScalingFactor : 1))
    property int scaleBottomMarginPx: 18
    property var verticalLabelDbValues: [0, -20, -40, -60]
    property var horizontalLabelDbValues: []
    property var verticalMajorGridDbValues: [0, -20, -40, -60]
    property var horizontalMajorGridDbValues: [-60, -40, -20, 0]
    // The gain constants come from the resource root, which the linter cannot see.
    // qmllint disable unqualified
    property real maxHGraphdB: Gains.PLUS_20_DB
    property real minHGraphdB: Gains.MINUS_60_DB
    // qmllint enable unqualified

    function lowerAndDepth(threshold) {
        if (!ratioMode || !ratioDriver)
            return [lowerThresholdDriverValueProperty - 0x8000, depthDriverValueProperty - 0x8000];
        // The attenuation a ratio reaches in full.
        const lm = -Gains.MINUS_72_DB; // qmllint disable unqualified
        const index = Math.min(expanderRatios.length - 1, Math.max(0, ratioDriverValueProperty));
        const ratio = expanderRatios[index];
        // Full attenuation within the graph, or the attenuation the ratio has reached at its bottom.
        if (ratio >= 2 && threshold - lm / (ratio - 1) > -lm)
            return [threshold - lm / (ratio - 1), lm];
        return [-lm, (threshold + lm) * (ratio - 1)];
    }

    function transitionY(i, p2, p3, map, levels) {
        if (!ratioMode)
            return smoothTransitionY(i, map, levels);
        return p2.y + (p3.x === p2.x ? 0 : (i - p2.x) / (p3.x - p2.x)) * (p3.y - p2.y);
    }

    // In ratio mode the handle rides the knob line where the line from the lower point through the
    // threshold point crosses it.
    function lowerHandleAt(p2, map, levels) {
        if (!ratioMode)
            return Qt.point(p2.x, Math.min(map.height, p2.y));
        const t = levels.threshold;
        const k = t - (levels.lower - levels.depth);
        const input = Math.abs(k) < 0.000001 ? levels.lower : t + ((ratioKnobDb - t) * (t - levels.lower)) / k;
        return Qt.point(map.x(input), map.y(ratioKnobDb));
    }

    function scaleLabel(value) {
        return value > 0 ? "+" + value : String(value);
    }

    function paintBehind(ctx, map) {
        if (!drawScale)
            return;
        ctx.save();
        const left = Math.max(0, scaleLeftMarginPx);
        const bottom = Math.max(0, scaleBottomMarginPx);
        const inGraph = e => e * 256 >= minGraphdB && e * 256 <= maxGraphdB;
        ctx.lineWidth = 1.2;
        for (const e of horizontalMajorGridDbValues) {
            if (e * 256 >= minHGraphdB && e * 256 <= maxHGraphdB)
                GraphPaint.line(ctx, map.x(e * 256), 0, map.x(e * 256), map.height - bottom,
                                e === 0 ? majorScaleLine : minorScaleLine);
        }
        for (const e of verticalMajorGridDbValues.filter(inGraph))
            GraphPaint.line(ctx, left, map.y(e * 256), map.width, map.y(e * 256), e === 0 ? majorScaleLine : minorScaleLine);
        ctx.font = scaleFontPixelSize + "px \"" + scaleFontFamily + "\"";
        if (drawYScaleLabels && drawScaleLabels) {
            ctx.fillStyle = "white";
            ctx.textAlign = "right";
            ctx.textBaseline = "middle";
            for (const e of verticalLabelDbValues.filter(inGraph))
                ctx.fillText(scaleLabel(e), scaleLeftMarginPx - 4, map.y(e * 256));
        }
        if (drawXScaleLabels && drawScaleLabels && horizontalLabelDbValues.length > 0) {
            ctx.fillStyle = majorScaleLine;
            ctx.textAlign = "center";
            ctx.textBaseline = "bottom";
            for (const e of horizontalLabelDbValues.filter(inGraph))
                ctx.fillText(scaleLabel(e) + " dB", map.x(e * 256), map.height - 2);
        }
        ctx.restore();
    }

    function paintLowerHandle(ctx, centre) {
        paintHandleRing(ctx, centre, lowerHandleColor, selectedControlPoint === 1);
    }

    function fillEnd(h) {
        return h - canvasMargin;
    }

    function dragLower(x, y, w, h) {
        if (ratioMode)
            dragRatio(x, w);
        else
            dragLowerThresholdAndDepth(x, y, w, h);
    }

    // A denominator kept at least a millionth away from zero, with its sign.
    function guarded(d) {
        return Math.abs(d) < 0.000001 ? (d < 0 ? -0.000001 : 0.000001) : d;
    }

    // The table index nearest to a ratio; the lower index on a tie.
    function nearestRatioIndex(ratio) {
        let best = 0;
        for (let i = 1; i < expanderRatios.length; ++i) {
            if (Math.abs(expanderRatios[i] - ratio) < Math.abs(expanderRatios[best] - ratio))
                best = i;
        }
        return best;
    }

    // The ratio handle dragged to x on the knob line: the ratio of the line from the threshold point through
    // it, with the threshold pushed ahead of the handle when the handle comes within 1 dB of it.
    function dragRatio(x, w) {
        // The attenuation a ratio reaches in full.
        const lm = -Gains.MINUS_72_DB; // qmllint disable unqualified
        let t = upperThresholdDriverValueProperty - 0x8000;
        const xr = minGraphdB + dBGraphRange * Math.max(0, Math.min(x, w - 16)) / w;
        const yr = ratioKnobDb;
        if (xr + 256 > t) {
            t = Math.min(maxThresholddB, xr + 256);
            writeValue(upperThresholdDriver, upperThresholdDriverValueProperty, Math.floor(0x8000 + t));
        }
        const m = (t - yr) / guarded(t - xr);
        let lower;
        let output;
        if (xr < t - (t - yr) * (t + lm) / (t + 2 * lm)) {
            lower = -lm;
            output = -m * (lm + t) + t;
        } else {
            lower = (lm + t - m * t) / guarded(1 - m);
            output = lower - lm;
        }
        const ratio = (lower - output) / guarded(t - lower) + 1;
        writeValue(ratioDriver, ratioDriverValueProperty, nearestRatioIndex(ratio));
    }

    dragHandleWidth: 0.022 * (parent ? parent.width : 0)
    canvasMargin: 2 * (typeof horizontalGap !== "undefined" ? horizontalGap : 0)

    onRatioDriverValuePropertyChanged: requestRepaint()

    ValueWatcher {
        objects: [root.ratioDriver]
        onAnyValueChanged: root.requestRepaint()
    }
}
