// The message box with one "OK" over a dimmed window, fading in and out. Inline users show and hide it
// by its state; it stays visible, and keeps taking presses, until a fade out has reached 0.
import QtQuick

TwoButtonPopupDialog {
    id: root

    showHorizontalButtonDivider: false
    backgroundAreaColour: "#7F000000"
    buttonModel: okButton
    state: "hidden"
    visible: false
    onOpacityChanged: visible = opacity !== 0

    states: [
        State {
            name: "shown"
            PropertyChanges {
                target: root
                opacity: 1
            }
        },
        State {
            name: "hidden"
            PropertyChanges {
                target: root
                opacity: 0
            }
        }
    ]
    transitions: Transition {
        SmoothedAnimation {
            property: "opacity"
            velocity: root.fadeVelocity
        }
    }
}
