// The application's titled-panel background: the panel body with its border, a title tab in the top-left
// corner cut on a slant, the title, and a progress band along the rest of the title strip while the
// panel's owner reports progress. It reads the panel's values by the names its loader offers: `title`,
// `skin_data`, `borderWidth`, `borderColor`, `titleBackgroundColor`, `titleTextColor`, `cornerRadius`,
// `fontPixelSize` and `titleHeight`.
import QtQuick
import QtQuick.Shapes
import VODaz.KXApps.Externals.HostGUI

Rectangle {
    id: root

    property real textBoxWidth: titleText.width + 2 * textSideMargins - 2 * renderedRadius
    readonly property real textSideMargins: theme.font.normalPixelSize
    readonly property real renderedRadius: Math.min(titleHeight, radius)

    color: titleBackgroundColor
    border.width: Math.min(0.25 * height, borderWidth)
    border.color: borderColor
    radius: cornerRadius
    visible: height > 0
    clip: true

    // The progress band: an outline along the strip right of the tab, and a fill inside its stroke whose
    // right end runs from the tab (no progress) to the outline's right stroke (all of it).
    Item {
        id: band

        readonly property real progress: skin_data ? Number(skin_data.progress) : 0
        readonly property real h: titleHeight
        readonly property real w: root.width
        readonly property real b: root.border.width
        readonly property real p: b / 2
        readonly property real r: root.renderedRadius
        readonly property real t: root.textBoxWidth
        readonly property real leftSlant: 20 * widthScalingFactor
        readonly property real sx: t + p
        readonly property real fillRight: sx + (w - sx) * progress - p

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: h
        visible: progress > 0

        Shape {
            id: progressOutline
            anchors.fill: parent

            ShapePath {
                fillColor: SharedAppColours.kxRed50
                strokeColor: root.border.color
                strokeWidth: band.b
                startX: band.t
                startY: band.p

                PathLine {
                    x: band.w - band.r - band.p
                    y: band.p
                }
                PathArc {
                    x: band.w - band.p
                    y: band.r
                    radiusX: band.r
                    radiusY: band.r
                }
                PathLine {
                    x: band.w - band.p
                    y: band.h - band.p
                }
                PathLine {
                    x: band.t - band.leftSlant
                    y: band.h - band.p
                }
                PathLine {
                    x: band.t
                    y: band.p
                }
            }
        }
        Shape {
            id: progressFill
            anchors.fill: parent
            anchors.rightMargin: band.r

            ShapePath {
                fillColor: "#C53933"
                strokeColor: "transparent"
                strokeWidth: 0
                startX: band.t + band.p
                startY: band.b

                PathLine {
                    x: band.fillRight - band.r
                    y: band.b
                }
                PathArc {
                    x: band.fillRight
                    y: band.r + band.p
                    radiusX: band.r
                    radiusY: band.r
                }
                PathLine {
                    x: band.fillRight
                    y: band.h - band.b
                }
                PathLine {
                    x: band.t - band.leftSlant + band.b
                    y: band.h - band.b
                }
                PathLine {
                    x: band.t + band.p
                    y: band.b
                }
            }
        }
    }

    // The tab's right end leans 48 degrees from the vertical: it leaves the bottom edge at T + r and
    // reaches the top edge 1.112 H further right, where it ends in a short tip r past that corner.
    Shape {
        id: titleTab

        readonly property real slopeXOverY: -1.112
        readonly property real slopeYOverHypothenuse: 1 / Math.sqrt(slopeXOverY * slopeXOverY + 1)
        readonly property real slopeXOverHypothenuse: slopeXOverY * slopeYOverHypothenuse
        readonly property real recessWidth: Math.abs(titleHeight * slopeXOverY)
        readonly property real r: root.renderedRadius
        readonly property real t: root.textBoxWidth
        readonly property real h: titleHeight

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: h
        visible: titleText.visible

        ShapePath {
            fillColor: root.border.color
            strokeColor: "transparent"
            strokeWidth: 0
            startX: titleTab.r
            startY: 0

            PathLine {
                x: titleTab.t + titleTab.recessWidth + 2 * titleTab.r
                y: 0
            }
            PathQuad {
                controlX: titleTab.t + titleTab.r + titleTab.recessWidth
                controlY: 0
                x: titleTab.t + titleTab.r + titleTab.recessWidth + titleTab.slopeXOverHypothenuse * titleTab.r
                y: titleTab.slopeYOverHypothenuse * titleTab.r
            }
            PathLine {
                x: titleTab.t + titleTab.r - titleTab.slopeXOverHypothenuse * titleTab.r
                y: titleTab.h - titleTab.slopeYOverHypothenuse * titleTab.r
            }
            PathQuad {
                controlX: titleTab.t + titleTab.r
                controlY: titleTab.h
                x: titleTab.t
                y: titleTab.h
            }
            PathLine {
                x: 0
                y: titleTab.h
            }
            PathLine {
                x: 0
                y: titleTab.r
            }
            PathArc {
                x: titleTab.r
                y: 0
                radiusX: titleTab.r
                radiusY: titleTab.r
            }
        }
    }

    Text {
        id: titleText
        x: root.textSideMargins
        y: (titleHeight - height) / 2
        visible: titleHeight > 1.2 * font.pixelSize
        text: title
        color: titleTextColor
        font.family: theme.font.normalFamily || Qt.application.font.family
        font.pixelSize: fontPixelSize
    }
}
