// A soft rotary strip's knob: shown only, bound to nothing on the console.
import QtQuick
import VODaz

Rectangle {
    id: root

    property var channel: null
    property real roundRadius: 10

    color: "transparent"
    radius: roundRadius

    ImageRotaryControl {
        anchors.centerIn: parent
        width: 0.8 * root.width
        height: width
        dialImageUrl: "qrc:/KX_Rotary"
        dialImageHighlightUrl: "qrc:/KX_Rotary"
        disableSwipes: true
    }
}
