// The patch grid's background: one cell's picture repeated over the cells, moving with the view.
import QtQuick

Item {
    id: root

    property url tileSource: "qrc:/IOGrid"
    property real tileSize: 32
    property point offset: Qt.point(0, 0)
    property real contentWidth: 0
    property real contentHeight: 0

    clip: true

    Rectangle {
        anchors.fill: parent
        color: "#0A0A0A"
    }
    Image {
        x: root.offset.x
        y: root.offset.y
        width: root.contentWidth
        height: root.contentHeight
        source: root.tileSource
        sourceSize.width: root.tileSize
        sourceSize.height: root.tileSize
        fillMode: Image.Tile
        horizontalAlignment: Image.AlignLeft
        verticalAlignment: Image.AlignTop
        smooth: false
    }
}
