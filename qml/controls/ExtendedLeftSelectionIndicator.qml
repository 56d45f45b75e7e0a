// The selection frame of a left-panel entry: a rounded tab outline open to the right, where the entry
// joins its screen, filled with a dark teal gradient and optionally titled. Shown only while selected.
import QtQuick
import GuiSettingsSingleton

Item {
    id: root

    property bool selected: false
    property bool halfTitle: false
    property bool isDUVTitle: false
    property bool hideCanvas: false
    property real titleHeight: 0.5
    property string title: ""
    property real lineWidth: 3

    function refreshCanvas() {
        canvas.requestPaint();
    }

    visible: selected && theme.common.useSelectionCanvas

    Canvas {
        id: canvas
        objectName: "canvas"

        readonly property real flare: cornerRadius
        readonly property color outlineColor: theme.colors.left_panel_highlight_border

        // Above and below the entry by a corner radius, for the flares into the screen's edge.
        y: -flare
        width: parent.width
        height: parent.height + 2 * flare
        visible: !root.hideCanvas
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onOutlineColorChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const r = flare;
            const w = width;
            const top = r;
            const bottom = height - r;
            const half = root.lineWidth / 2;
            const outline = () => {
                ctx.beginPath();
                ctx.moveTo(w, height - half);
                ctx.quadraticCurveTo(w, bottom, w - r, bottom);
                ctx.lineTo(r + half, bottom);
                ctx.arcTo(half, bottom, half, bottom - r, r);
                ctx.lineTo(half, top + r);
                ctx.arcTo(half, top, r + half, top, r);
                ctx.lineTo(w - r, top);
                ctx.quadraticCurveTo(w, top, w, half);
            };
            const gradient = ctx.createLinearGradient(0, 0, w, 0);
            gradient.addColorStop(0, "#096D62");
            gradient.addColorStop(0.35, "#004C45");
            gradient.addColorStop(0.65, "#001F1C");
            gradient.addColorStop(1, "#000101");
            ctx.save();
            if (root.halfTitle) {
                ctx.beginPath();
                ctx.rect(0, 0, w, top + root.titleHeight * (bottom - top));
                ctx.clip();
            }
            outline();
            ctx.fillStyle = gradient;
            ctx.fill();
            ctx.restore();
            outline();
            ctx.lineWidth = root.lineWidth;
            ctx.strokeStyle = outlineColor;
            ctx.stroke();
        }
    }

    // Hides the outline's joint to the screen beside the entry.
    Rectangle {
        anchors.right: canvas.right
        y: canvas.y
        width: 2 * root.lineWidth
        height: canvas.height
        color: theme.colors.window
        visible: !root.hideCanvas
    }

    Text {
        objectName: "title"
        width: parent.width
        height: root.halfTitle ? (root.isDUVTitle ? canvas.height / 2 : root.titleHeight * parent.height) : parent.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.largePixelSize
        text: root.title
    }
}
