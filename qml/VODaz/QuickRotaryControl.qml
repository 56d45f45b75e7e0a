// A round area that picks one of indexCount positions around its centre from the pointer's direction:
// a drag past the threshold or a tap reports the position under the pointer through selectIndex.
import QtQuick
import GuiSettingsSingleton

MouseArea {
    id: root

    property int indexCount: 0
    property bool drawDebug: false
    property point initialPoint: Qt.point(0, 0)
    property real threshold: 3 * GuiSettings.fixedGap
    property real startDegrees: 90

    signal selectIndex(var index)

    // Modulo rather than repeated steps, so a huge or non-finite angle cannot hang the GUI thread; NaN
    // comes back for input that has no place in the range.
    function wrap(xin, range) {
        if (!isFinite(xin) || !isFinite(range) || range <= 0)
            return NaN;
        const result = xin % range;
        return result < 0 ? result + range : result;
    }

    function updateFromPoint(mouseX, mouseY) {
        if (indexCount < 1)
            return;
        const ox = mouseX - width / 2;
        const oy = mouseY - height / 2;
        if (ox * ox + oy * oy < (0.1 * width) * (0.1 * width))
            return;
        const angle = Math.atan2(height / 2 - mouseY, width / 2 - mouseX);
        const angleDeg = wrap(angle * 180 / Math.PI + startDegrees, 360);
        if (!isFinite(angleDeg))
            return;
        const index = wrap(Math.floor(indexCount * angleDeg / 360 + 0.5), indexCount);
        if (!isFinite(index))
            return;
        root.selectIndex(index);
    }

    onDrawDebugChanged: debugCanvas.requestPaint()
    onIndexCountChanged: {
        if (drawDebug)
            debugCanvas.requestPaint();
    }
    onStartDegreesChanged: {
        if (drawDebug)
            debugCanvas.requestPaint();
    }
    onWidthChanged: {
        if (drawDebug)
            debugCanvas.requestPaint();
    }
    onHeightChanged: {
        if (drawDebug)
            debugCanvas.requestPaint();
    }

    Canvas {
        id: debugCanvas

        anchors.fill: parent
        visible: root.drawDebug
        // An overlay asked for at creation paints as soon as the canvas can.
        onAvailableChanged: {
            if (available && root.drawDebug)
                requestPaint();
        }
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            if (!root.drawDebug || root.indexCount < 1 || width <= 0 || height <= 0)
                return;
            const cx = width / 2;
            const cy = height / 2;
            const radius = Math.max(0, Math.min(width, height) / 2 - 1);
            const step = 360 / root.indexCount;
            ctx.lineWidth = 1;
            // Direction d (0 left, clockwise) lies at canvas angle 180 + d degrees; index i owns
            // the directions [i - 0.5, i + 0.5) steps, less startDegrees.
            for (let i = 0; i < root.indexCount; ++i) {
                const from = (180 + (i - 0.5) * step - root.startDegrees) * Math.PI / 180;
                const to = from + step * Math.PI / 180;
                const hue = i / root.indexCount;
                ctx.beginPath();
                ctx.moveTo(cx, cy);
                ctx.arc(cx, cy, radius, from, to, false);
                ctx.closePath();
                ctx.fillStyle = Qt.hsla(hue, 0.85, 0.55, 0.28);
                ctx.fill();
                ctx.strokeStyle = Qt.hsla(hue, 0.85, 0.55, 0.55);
                ctx.stroke();
            }
            ctx.beginPath();
            ctx.arc(cx, cy, Math.max(0, 0.1 * width), 0, 2 * Math.PI, false);
            ctx.fillStyle = Qt.rgba(0, 0, 0, 0.18);
            ctx.fill();
            ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.35);
            ctx.stroke();
        }
    }

    onPressed: mouse => {
        initialPoint = Qt.point(mouse.x, mouse.y);
    }
    onPositionChanged: mouse => {
        if (Math.abs(mouse.x - initialPoint.x) > threshold || Math.abs(mouse.y - initialPoint.y) > threshold)
            updateFromPoint(mouse.x, mouse.y);
    }
    onReleased: mouse => {
        if (mouse.x >= 0 && mouse.y >= 0 && mouse.x < width && mouse.y < height)
            updateFromPoint(mouse.x, mouse.y);
    }
}
