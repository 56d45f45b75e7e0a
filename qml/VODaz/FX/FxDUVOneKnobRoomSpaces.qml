// The one-knob room: five characters on the stepped selector, no colour buttons.
import QtQuick

FxOneKnobReverbPanel {
    id: fxDuvOneKnobRoomSpaces
    objectName: "fxDuvOneKnobRoomSpaces"
    stem: "FxDUVOneKnobRoomSpaces"
    subPresets: ["Ambient", "Echo", "Dark", "Bright", "Club"]
    subPresetBox: [0.2817, 0.2089, 0.4256, 0.6110]
    subPresetHighlight: [0.3821, 0.3040, 0.2334, 0.5562]
}
