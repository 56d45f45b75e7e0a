// A scroll arrow that repeats while held: it reports a press at once and then every scroll interval,
// until it is released, the pointer leaves it, or it is hidden.
import QtQuick
import VODaz

Item {
    id: root

    property int scrollInterval: 100
    property alias source: icon.source
    readonly property alias pressed: area.pressed

    signal pressAndHold

    onVisibleChanged: {
        if (!visible)
            repeat.stop();
    }

    VectorImage {
        id: icon
        anchors.centerIn: parent
        width: Math.min(parent.width, 2 * parent.height)
        height: width / 2
        imageWidth: 48
        imageHeight: 24
    }
    Timer {
        id: repeat
        interval: root.scrollInterval
        repeat: true
        onTriggered: root.pressAndHold()
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onPressed: {
            root.pressAndHold();
            repeat.start();
        }
        onContainsMouseChanged: {
            if (!containsMouse)
                repeat.stop();
        }
        onReleased: repeat.stop()
        onCanceled: repeat.stop()
    }
}
