// The gate envelope on the gated reverb's display: predelay, then attack, hold and release as one filled
// shape standing on the printed time axis, with the MAX marker after it once the three times reach the
// 500 ms limit.
import QtQuick

Item {
    id: root

    property real predelay: 150
    property real attack: 100
    property real hold: 100
    property real release: 100
    property real xratio: 0.0013793 * width
    readonly property real maxValue: 500
    // The times are single-precision positions × 500, so settings that add up to 500 ms exactly can sum a
    // few millionths short; less than a sixteenth of a millisecond (one raw step) still counts as the limit.
    readonly property real maxTolerance: 0.001
    readonly property string markerSource: "qrc:/VODaz/FX/FXGatedVerb_Max"

    function repaint() {
        graphCanvas.markDirty(Qt.rect(0, 0, width, height));
    }

    onPredelayChanged: repaint()
    onAttackChanged: repaint()
    onHoldChanged: repaint()
    onReleaseChanged: repaint()
    onXratioChanged: repaint()
    onHeightChanged: repaint()

    Canvas {
        id: graphCanvas

        property bool imagesCached: false

        function loadImageCache() {
            if (imagesCached)
                return;
            loadImage(root.markerSource);
            imagesCached = true;
        }

        objectName: "graphCanvas"
        anchors.fill: parent
        onImageLoaded: {
            markDirty(Qt.rect(0, 0, width, height));
            requestPaint();
        }
        onPaint: {
            loadImageCache();
            const w = width;
            const h = height;
            const sum = root.attack + root.hold + root.release;
            const predelayPx = root.xratio * root.predelay;
            const attackPx = root.xratio * root.attack;
            const holdPx = sum === 0 ? 2 : root.xratio * root.hold;
            const releasePx = root.xratio * root.release;
            const top = 0.18 * h;
            const originX = 0.006 * w + predelayPx;
            const ctx = getContext("2d");
            ctx.clearRect(0, 0, w, h);
            ctx.fillStyle = Qt.rgba(0.588235, 0.862745, 1, 1);
            ctx.beginPath();
            ctx.moveTo(originX, h);
            ctx.lineTo(originX + attackPx, top);
            ctx.lineTo(originX + attackPx + holdPx, top);
            ctx.lineTo(originX + attackPx + holdPx + releasePx, h);
            ctx.closePath();
            ctx.fill();
            if (sum >= root.maxValue - root.maxTolerance && isImageLoaded(root.markerSource))
                ctx.drawImage(root.markerSource, originX + attackPx + holdPx + releasePx + 0.014 * w, h - 0.68 * h, 0.0414 * w, 0.51 * h);
        }
    }
}
