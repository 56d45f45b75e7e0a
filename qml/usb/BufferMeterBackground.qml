// The colour scale behind the buffer-use bar: red at its top, blue at 15 dB down and green beyond, over the
// same decibel span as the level meters.
import QtQuick

Rectangle {
    id: root

    property real meterMinDb: -40
    property real meterMaxDb: 18
    readonly property real span: meterMaxDb - meterMinDb

    border.color: "black"
    border.width: 1
    gradient: Gradient {
        GradientStop {
            position: 0
            color: "#CD1818"
        }
        GradientStop {
            position: root.span !== 0 ? 15 / root.span : 0
            color: "#000e87"
        }
        GradientStop {
            position: root.span !== 0 ? 90 / root.span : 1
            color: "#33da9e"
        }
    }
}
