// The grid of meter strips of the meters page: rows of strips filled left to right, never scrolled, so a
// list longer than the grid shows only the strips that fit.
pragma ComponentBehavior: Bound
import QtQuick

Item {
    id: root

    property int channelWidth: 1
    property var channels: null
    property int horizontalGap: 10
    property int verticalGap: 10
    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property bool useSimpleIndex: false
    property int columnCount: 1
    // Three rows from the start, so that a tray made ahead of its first show has all its strips.
    property int rowCount: 3
    property int cellPadding: 2
    property alias grid: grid
    // False until a frame has shown the strips: the first visit draws them directly, and the still layer
    // below is made on the frame after, so making it never delays the page.
    property bool stillLayerReady: false

    // The strips' still parts (frames, names, scales, lamps) are drawn once into the grid's layer and
    // redrawn only when one of them changes; the meters move above it in their own layer, so a meter
    // reading repaints no text. The layer is the grid's own pixel size at the tray's whole-pixel place,
    // so nothing in it is resampled.
    Connections {
        target: root.visible && root.rowCount > 0 && !root.stillLayerReady ? root.Window.window : null
        function onFrameSwapped() {
            root.stillLayerReady = true;
        }
    }

    GridView {
        id: grid
        anchors.fill: parent
        // The view's own highlight draws nothing here, so it jumps to the current entry: gliding there, it
        // would redraw the window on every step of the way (seconds, across a long list).
        highlightMoveDuration: 0
        layer.enabled: root.stillLayerReady
        interactive: false
        // The strips and their meters only show: disabled, the window's hit test passes over the whole
        // tray, which it would otherwise visit on every press and move of the page.
        enabled: false
        cacheBuffer: 0
        flow: GridView.FlowLeftToRight
        cellWidth: width / Math.max(1, root.columnCount)
        cellHeight: root.rowCount > 0 ? Math.round(height / root.rowCount) : height
        model: root.channels

        delegate: MeterItem {
            required property var qtObject
            channel: qtObject
            width: grid.cellWidth - 2 * root.cellPadding
            height: grid.cellHeight - 2 * root.cellPadding
            state: root.state === "" ? "normal" : root.state
            horizontalGap: root.horizontalGap
            verticalGap: root.verticalGap
            heightScalingFactor: root.heightScalingFactor
            widthScalingFactor: root.widthScalingFactor
            useSimpleIndex: root.useSimpleIndex
            movingLayer: meterLayer
        }
    }
    Item {
        id: meterLayer
        objectName: "meterLayer"
        enabled: false
        x: grid.contentItem.x
        y: grid.contentItem.y
        width: grid.width
        height: grid.height
    }
}
