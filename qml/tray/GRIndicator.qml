// A gain-reduction mark: lit while the block is in and reducing, dim while in, grey while out.
import QtQuick
import "qrc:/Gains.js" as Gains

Rectangle {
    id: root

    property var grMeterDriver: null
    property var inDriver: null
    property color in_onColor: "#D11111"
    property color in_offColor: "#3C0808"
    property color out_onColor: "#848484"
    property color out_offColor: "#222222"
    // Minus infinity is no reading yet (or one a recall has just cleared), not a reduction.
    readonly property bool reducing: grMeterDriver !== null && grMeterDriver.gain < 0 && grMeterDriver.gain !== Gains.MINUS_INFINITY
    readonly property bool blockIn: inDriver !== null && !!inDriver.value

    color: blockIn ? (reducing ? in_onColor : in_offColor) : (reducing ? out_onColor : out_offColor)
}
