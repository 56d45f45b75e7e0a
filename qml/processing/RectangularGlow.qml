// The glow over the processing bar while its handle is dragged: a plain rounded rectangle, as this Qt
// offers no glow effect; the radius and spread are taken and drawn as nothing more.
import QtQuick

Rectangle {
    id: root

    property real glowRadius: 0
    property real spread: 0
    property real cornerRadius: 0

    radius: cornerRadius
}
