// The background of the preamp panel: one filled shape of a full-height left part and a lower right part,
// joined by a bridge over their rounded corners and a fillet in the inner corner. lhs and rhs are the two
// parts, for the panel's content.
import QtQuick

Item {
    id: root

    property color backgroundColour: theme.colors.button
    property real rad: cornerRadius
    readonly property Item lhs: leftPart
    readonly property Item rhs: rightPart

    Rectangle {
        id: leftPart

        objectName: "leftPart"
        x: 0
        y: 0
        width: 0.6 * root.width
        height: root.height
        radius: root.rad
        color: root.backgroundColour
    }

    Rectangle {
        id: rightPart

        objectName: "rightPart"
        x: leftPart.width
        y: root.height - height
        width: 0.4 * root.width
        height: 0.6 * root.height
        radius: root.rad
        color: root.backgroundColour
    }

    // Square-cornered, reaching one pixel past the ambient corner radius into the left part, so that the
    // two parts meet without a notch.
    Rectangle {
        id: bridge

        objectName: "bridge"
        x: leftPart.width - (cornerRadius + 1)
        y: root.height - height
        width: 0.1 * root.width
        height: rightPart.height
        color: root.backgroundColour
    }

    Canvas {
        id: fillet

        objectName: "fillet"
        x: leftPart.width
        y: rightPart.y + 1 - height
        width: 0.03 * root.width
        height: 0.04 * root.height

        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            ctx.scale(width / 14, height / 15);
            ctx.beginPath();
            ctx.moveTo(14, 15);
            ctx.bezierCurveTo(6, 15, 0, 9, 0, 0);
            ctx.lineTo(0, 15);
            ctx.lineTo(14, 15);
            ctx.closePath();
            ctx.fillStyle = root.backgroundColour;
            ctx.fill();
        }
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()

        Connections {
            function onBackgroundColourChanged() {
                fillet.requestPaint();
            }

            target: root
        }
    }
}
