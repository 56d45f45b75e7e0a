// The one-knob plate: the percussive / sustained switch and the colour lamps side by side.
import QtQuick

FxOneKnobReverbPanel {
    id: fxDuvOneKnobPlate
    objectName: "fxDuvOneKnobPlate"
    stem: "FxDUVOneKnobPlate"
    family: "Plate"
    valueSlot: 59
    valueBox: [0.6717, 0.1657, 0.2515]
    valueHighlight: [0.6820, 0.1902, 0.2304, 0.5490]
    hasTypeSwitch: true
    colourSlot: 60
    colourKind: "PlateOK"
    colourBox: [0.3404, 0.6427, 0.2987, 0.2205]
}
