// A rounded frame with its title set into a gap of the top edge, drawn on a canvas so that the gap, the
// corners and the fill follow the title and the size.
import QtQuick
import GuiSettingsSingleton

Item {
    id: root

    property string title: ""
    property alias titleHeight: titleBox.height
    property alias titleWidth: titleBox.width
    property alias fontPixelSize: titleText.font.pixelSize
    property alias titleTextColor: titleText.color
    property alias contentGuide: contentGuide
    property bool closeBorder: false
    property alias borderWidth: canvas.lineWidth
    property color textColor: "white"
    property color borderColor: "white"
    property color color: "transparent"
    property Gradient gradient: null
    property real radius: 20
    property bool leftAlignTitle: false
    property real leftAlignOffset: radius + 10 * GuiSettings.widthScalingFactor
    property real titlePadding: 0
    readonly property real gapWidth: titleText.contentWidth + 2 * GuiSettings.horizontalGap + titlePadding
    readonly property real gapStart: leftAlignTitle ? leftAlignOffset : (width - gapWidth) / 2
    readonly property real pixelDensity: Screen.pixelDensity

    onRadiusChanged: canvas.requestPaint()
    onBorderColorChanged: canvas.requestPaint()
    onGapWidthChanged: canvas.requestPaint()
    onPixelDensityChanged: canvas.requestPaint()

    Canvas {
        id: canvas

        property real lineWidth: 1

        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const w = lineWidth;
            const left = w;
            const right = width - 1 - w;
            const top = w + root.titleHeight / 2;
            const bottom = height - 1 - w;
            if (right <= left || bottom <= top)
                return;
            const r = Math.max(0, Math.min(root.radius, (right - left) / 2, (bottom - top) / 2));
            const gapEnd = root.gapStart + root.gapWidth;
            ctx.beginPath();
            ctx.moveTo(gapEnd, top);
            ctx.lineTo(right - r, top);
            ctx.arcTo(right, top, right, top + r, r);
            ctx.lineTo(right, bottom - r);
            ctx.arcTo(right, bottom, right - r, bottom, r);
            ctx.lineTo(left + r, bottom);
            ctx.arcTo(left, bottom, left, bottom - r, r);
            ctx.lineTo(left, top + r);
            ctx.arcTo(left, top, left + r, top, r);
            ctx.lineTo(root.closeBorder && !root.leftAlignTitle ? gapEnd : root.gapStart, top);
            if (root.gradient) {
                const fill = ctx.createLinearGradient(0, 0, 0, height);
                const stops = root.gradient.stops;
                for (let i = 0; i < stops.length; ++i)
                    fill.addColorStop(stops[i].position, stops[i].color);
                ctx.fillStyle = fill;
            } else {
                ctx.fillStyle = root.color;
            }
            ctx.fill();
            ctx.lineWidth = w;
            ctx.strokeStyle = root.borderColor;
            ctx.stroke();
        }
        onLineWidthChanged: requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onVisibleChanged: requestPaint()
    }
    Rectangle {
        id: titleBox
        objectName: "titleBox"
        x: root.leftAlignTitle ? root.leftAlignOffset : (root.width - width) / 2
        y: canvas.lineWidth
        width: titleText.contentWidth + 2 * GuiSettings.horizontalGap - canvas.lineWidth
        height: titleText.contentHeight + 2
        radius: root.radius
        color: root.color
        visible: root.title !== ""

        Text {
            id: titleText
            anchors.centerIn: parent
            text: root.title
            color: root.textColor
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        }
    }
    Item {
        id: contentGuide
        x: root.titleHeight / 2
        y: root.titleHeight
        width: root.width - root.titleHeight
        height: root.height - 1.5 * root.titleHeight
    }
}
