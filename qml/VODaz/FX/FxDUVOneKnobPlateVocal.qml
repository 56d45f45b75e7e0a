// The one-knob vocal plate: the plate's knobs with the colour lamps stacked between them and no type.
import QtQuick

FxOneKnobReverbPanel {
    id: fxDuvOneKnobPlateVocal
    objectName: "fxDuvOneKnobPlateVocal"
    stem: "FxDUVOneKnobPlateVocal"
    family: "Plate"
    valueSlot: 59
    valueBox: [0.6717, 0.1657, 0.2515]
    valueHighlight: [0.6820, 0.1902, 0.2304, 0.5490]
    colourSlot: 60
    colourKind: "VocalOK"
    colourBox: [0.4021, 0.3559, 0.1433, 0.4179]
    colourStacked: true
}
