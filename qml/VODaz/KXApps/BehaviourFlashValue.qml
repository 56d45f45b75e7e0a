// An invisible beat: flips flashValue every flashInterval ms while the item is enabled (and so while its
// parent is), from its creation on; disabled, it stops and keeps the last value.
import QtQuick

Item {
    id: root

    property bool flashValue: false
    property int flashInterval: 1000

    Timer {
        id: flashUpdateTimer

        interval: root.flashInterval
        repeat: true
        running: root.enabled
        onTriggered: root.flashValue = !root.flashValue
    }
}
