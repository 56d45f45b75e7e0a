// A pair of level meters on a black backing, each labelled on its outer side: the left and right channels
// of a stereo recording or playback.
import QtQuick
import VODaz
import VODaz.KXApps
import GuiSettingsSingleton

Rectangle {
    id: root

    property string leftText: ""
    property var leftMeterDriver: null
    property string rightText: ""
    property var rightMeterDriver: null
    // The page's meter width: the backing is four of them, label, meter, meter, label.
    property real meterWidth: 20
    readonly property real meterMargin: Math.round(10 * heightScalingFactor)

    width: 4 * meterWidth
    color: "black"
    radius: cornerRadius

    DelegateRepeater {
        rows: [{
                "column": 0,
                "text": root.leftText
            }, {
                "column": 3,
                "text": root.rightText
            }]

        // Turned to run along the meter beside it. The linter follows no ids into the delegate without a
        // component-bound pragma, which the formatter of this Qt cuts.
        // qmllint disable unqualified
        Text {
            required property var modelData
            objectName: "label" + modelData.column
            x: modelData.column * root.meterWidth + (root.meterWidth - width) / 2
            y: (root.height - height) / 2
            width: root.height - 2 * root.meterMargin
            height: root.meterWidth
            rotation: 90
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: Math.min(GuiSettings.fontSettings.smallPixelSize, 0.8 * root.meterWidth)
            text: modelData.text
        }
        // qmllint enable unqualified
    }

    Meter {
        objectName: "leftMeter"
        x: root.meterWidth
        y: root.meterMargin
        width: root.meterWidth - 1
        height: root.height - 2 * root.meterMargin
        driver: root.leftMeterDriver
        meterMinDb: -40
        meterMaxDb: 18
        showZeroIndicator: true
    }

    Meter {
        objectName: "rightMeter"
        x: 2 * root.meterWidth + 1
        y: root.meterMargin
        width: root.meterWidth - 1
        height: root.height - 2 * root.meterMargin
        driver: root.rightMeterDriver
        meterMinDb: -40
        meterMaxDb: 18
        showZeroIndicator: true
    }
}
