// How full the drive's buffer is: "Buffer use" over a bar whose colour scale shows from the left up to the
// use and is darkened beyond it, and the count of buffer errors under it while there are any.
import QtQuick
import GuiSettingsSingleton

Item {
    id: root

    property int errorCount: 0
    // 0 to 1; a report outside that range shows as empty or full.
    property real meterValue: 0
    property bool showErrors: true
    property real textWidth: label.implicitWidth
    readonly property real shownValue: Math.max(0, Math.min(1, meterValue))

    implicitWidth: textWidth
    implicitHeight: label.height + bar.height + errors.height

    Text {
        id: label
        objectName: "label"
        width: root.textWidth
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        text: "Buffer use"
    }

    Item {
        id: bar
        objectName: "bar"
        anchors.top: label.bottom
        width: root.textWidth
        height: Math.round(20 * heightScalingFactor)

        // Turned so that the scale's top, red, lies at the bar's right end.
        BufferMeterBackground {
            anchors.centerIn: parent
            width: bar.height
            height: bar.width
            rotation: 90
        }

        Rectangle {
            objectName: "cover"
            anchors.right: parent.right
            width: (1 - root.shownValue) * bar.width
            height: bar.height
            color: "black"
            opacity: 0.6
        }
    }

    Text {
        id: errors
        objectName: "errors"
        anchors.top: bar.bottom
        width: root.textWidth
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.smallPixelSize
        text: root.errorCount !== 0 && root.showErrors ? "Errors: " + root.errorCount : ""
    }
}
