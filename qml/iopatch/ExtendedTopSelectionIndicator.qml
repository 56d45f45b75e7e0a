// The selection frame of a tab above a screen: a rounded tab outline open at the bottom, where the tab
// joins its screen, filled with a dark teal gradient and optionally titled. Shown only while selected.
import QtQuick
import GuiSettingsSingleton

Item {
    id: root

    property bool selected: false
    property bool halfTitle: false
    property string title: ""
    property real lineWidth: Math.min(3, 0.02 * width)

    function refreshCanvas() {
        canvas.requestPaint();
    }

    visible: selected && theme.common.useSelectionCanvas

    Canvas {
        id: canvas
        objectName: "canvas"

        readonly property real flare: 2 * cornerRadius
        readonly property color outlineColor: theme.colors.left_panel_highlight_border

        // Left and right of the tab by the flare, for the lead-in and lead-out into the screen's edge.
        x: -flare
        width: parent.width + 2 * flare
        height: parent.height
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onOutlineColorChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const r = flare;
            const h = height;
            const left = r;
            const right = width - r;
            const half = root.lineWidth / 2;
            const outline = () => {
                ctx.beginPath();
                ctx.moveTo(half, h);
                ctx.quadraticCurveTo(left, h, left, h - r);
                ctx.lineTo(left, half + r);
                ctx.arcTo(left, half, left + r, half, r);
                ctx.lineTo(right - r, half);
                ctx.arcTo(right, half, right, half + r, r);
                ctx.lineTo(right, h - r);
                ctx.quadraticCurveTo(right, h, width - half, h);
            };
            const gradient = ctx.createLinearGradient(0, 0, 0, h);
            gradient.addColorStop(0, "#096D62");
            gradient.addColorStop(0.35, "#004C45");
            gradient.addColorStop(0.65, "#001F1C");
            gradient.addColorStop(1, "#000101");
            outline();
            ctx.fillStyle = gradient;
            ctx.fill();
            outline();
            ctx.lineWidth = root.lineWidth;
            ctx.strokeStyle = outlineColor;
            ctx.stroke();
        }
    }

    // Hides the line along the bottom, where the tab opens into the screen below.
    Rectangle {
        x: canvas.x + canvas.flare
        y: canvas.height - height
        width: canvas.width - 2 * canvas.flare
        height: 2 * root.lineWidth
        color: theme.colors.window
    }

    Text {
        objectName: "title"
        width: parent.width
        height: root.halfTitle ? parent.height / 2 : parent.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.largePixelSize
        text: root.title
    }
}
