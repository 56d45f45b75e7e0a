// The one-knob hall: four sizes on the stepped selector and the three colour buttons side by side.
import QtQuick

FxOneKnobReverbPanel {
    id: fxDuvOneKnobHallSpaces
    objectName: "fxDuvOneKnobHallSpaces"
    stem: "FxDUVOneKnobHallSpaces"
    subPresets: ["Small", "Medium", "Large", "XXL"]
    subPresetBox: [0.2878, 0.1744, 0.4099, 0.4741]
    subPresetHighlight: [0.3881, 0.1513, 0.2231, 0.5303]
    colourSlot: 62
    colourKind: "HallOK"
    colourBox: [0.3222, 0.7954, 0.3561, 0.1138]
}
