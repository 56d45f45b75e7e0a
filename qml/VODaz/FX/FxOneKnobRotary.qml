// The large knob of a one-knob panel: it sweeps 268 degrees about twelve o'clock over bounds the panel
// states (by default the plain one-knob value, 0 to 100), with its pointer picture drawn at twelve.
import QtQuick

FxPanelKnob {
    minimum: 0
    maximum: 100
    startAngle: -134
    rotationRange: 268
    markerImageAngle: 0
}
