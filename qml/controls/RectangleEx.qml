// A rectangle whose four corners have their own radii, filled with a colour or a vertical gradient and
// optionally bordered; drawn on a canvas, inset by safeMargin so the border's stroke stays inside.
import QtQuick
import VODaz

Item {
    id: root

    property QmlTypeRadius radius: QmlTypeRadius {
    }
    property QmlTypeBorder border: QmlTypeBorder {
    }
    property Gradient gradient: null
    property string color: "white"
    property int safeMargin: 2

    function markDirty() {
        rectangleCanvas.requestPaint();
    }

    onGradientChanged: markDirty()
    onColorChanged: markDirty()
    onRadiusChanged: markDirty()
    onWidthChanged: markDirty()
    onHeightChanged: markDirty()
    onSafeMarginChanged: markDirty()

    Canvas {
        id: rectangleCanvas

        x: 0
        y: 0
        width: Math.ceil(root.width)
        height: Math.ceil(root.height)
        smooth: true
        antialiasing: true
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const sw = Math.round(width - root.safeMargin);
            const sh = Math.round(height - root.safeMargin);
            const tl = Math.round(root.radius.tl);
            const tr = Math.round(root.radius.tr);
            const bl = Math.round(root.radius.bl);
            const br = Math.round(root.radius.br);
            ctx.beginPath();
            ctx.moveTo(1 + tl, 1);
            ctx.lineTo(1 + sw - tr, 1);
            ctx.arcTo(1 + sw, 1, 1 + sw, 1 + tr, tr);
            ctx.lineTo(1 + sw, 1 + sh - br);
            ctx.arcTo(1 + sw, 1 + sh, 1 + sw - br, 1 + sh, br);
            ctx.lineTo(1 + bl, 1 + sh);
            ctx.arcTo(1, 1 + sh, 1, 1 + sh - bl, bl);
            ctx.lineTo(1, 1 + tl);
            ctx.arcTo(1, 1, 1 + tl, 1, tl);
            ctx.closePath();
            if (root.gradient) {
                const fill = ctx.createLinearGradient(0, 0, 0, height);
                const stops = root.gradient.stops;
                for (let i = 0; i < stops.length; ++i)
                    fill.addColorStop(stops[i].position, stops[i].color);
                ctx.fillStyle = fill;
                ctx.fill();
            } else if (!Qt.colorEqual(root.color, "transparent")) {
                ctx.fillStyle = root.color;
                ctx.fill();
            }
            if (root.border.width !== 0) {
                ctx.strokeStyle = root.border.color;
                ctx.lineWidth = root.border.width * 1.5;
                ctx.stroke();
            }
        }
    }
}
