// A plain horizontal progress bar: a white frame and a fill from the left that never passes the frame.
import QtQuick

Rectangle {
    id: root

    property real progress: 0
    property alias fillColor: fill.color

    width: 100
    height: 10
    color: "transparent"
    border.width: 1
    border.color: "white"

    Rectangle {
        id: fill
        objectName: "progressFill"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: root.border.width
        // A manager may report a little more than done; the fill stays inside the frame.
        width: Math.max(0, root.width - 2 * root.border.width) * Math.min(1, Math.max(0, root.progress))
        color: "white"
    }
}
