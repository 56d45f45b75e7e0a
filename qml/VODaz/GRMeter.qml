// The gain-reduction meter: a red bar hanging from the top edge down to the reduction, 0 to -30 dB.
import QtQuick

MeterController {
    id: root

    property alias meterClipRectangle: root.clipRectangle

    color: "red"
    // qmllint disable
    // The meter clip is registered from C++ at run time, which the linter cannot see.
    clipRectangle.invertY: true
    // qmllint enable
    meterMinDb: 0
    meterMaxDb: -30
}
