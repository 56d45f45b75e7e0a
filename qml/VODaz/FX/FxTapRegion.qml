// A tap region of the tap delays: a click taps its timer, a drag sideways sets its delay.
import QtQuick
import VODaz.KXApps

ImageRangeControl {
    id: region

    property var tapTimer: null
    property var section: null

    deltaThreshold: 10
    heightScalingFactor: fxContainer.heightScalingFactor
    onButtonClicked: {
        if (section)
            section.tap(tapTimer);
    }
}
