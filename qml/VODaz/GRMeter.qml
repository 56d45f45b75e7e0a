// The gain-reduction meter: a red bar hanging from the top edge down to the reduction, 0 to -30 dB.
import QtQuick
import GuiSettingsSingleton
import "qrc:/Gains.js" as Gains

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
    // A driver's minus infinity is no reading at all: none has arrived yet, or a recall has just cleared
    // it. A reduction meter shows no reduction then, as it does without a source.
    meterValue: {
        if (!visible || !GuiSettings.metersEnabled)
            return meterMinDb * 256;
        if (!driver)
            return Math.trunc(gainOffset * 256);
        return driver.gain === Gains.MINUS_INFINITY ? 0 : driver.gain;
    }
}
