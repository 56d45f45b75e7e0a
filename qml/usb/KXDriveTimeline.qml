// Where a drive transport stands in its file: the seek fader over the file's length and, under it, the time
// elapsed and the time remaining. A finished drag asks the console to play from there; without the
// permission the fader is covered and reports the refusal.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    // The transport's driver, which takes setPlaybackPosition; null for a fader that only shows.
    property var driver: null
    property real currentTime: 0
    property real totalTime: 0
    property bool seekEnabled: false
    // A user-permission item guarding the fader, or null.
    property var permission: null
    readonly property alias seek: seek

    function timeText(ms) {
        return ConnectionInterface.unitsHelper.getStringForValue(ms, UnitsHelper.TIME_HHMMSS, 0);
    }
    // A file without a length has nowhere to seek to: the knob goes back to its start.
    function seekTo(fraction) {
        if (root.totalTime > 0 && root.driver)
            root.driver.setPlaybackPosition(Math.round(root.totalTime * fraction));
        else
            position.floatValue = 0;
    }

    implicitHeight: seek.height + elapsed.height

    // The fader writes where it was dragged to; the transport's next report moves it on.
    QtObject {
        id: position
        property real floatValue: 0
    }
    Binding {
        target: position
        property: "floatValue"
        value: root.totalTime > 0 ? root.currentTime / root.totalTime : 0
    }

    PlaybackSeekControl {
        id: seek
        objectName: "seek"
        width: root.width
        height: Math.round(128 * heightScalingFactor)
        horizontal: true
        enabled: root.seekEnabled
        driver: position
        onDriverValueUpdate: value => root.seekTo(value)
    }

    UserPermissionBlocker {
        objectName: "seekBlocker"
        anchors.fill: seek
        enabled: root.permission !== null && !root.permission.hasPermission
        text: root.permission ? root.permission.noPermissionText : ""
    }

    Text {
        id: elapsed
        objectName: "elapsed"
        anchors.top: seek.bottom
        color: "#43adff"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        text: "Elapsed: " + root.timeText(root.currentTime)
    }

    Text {
        objectName: "remaining"
        anchors.top: seek.bottom
        anchors.right: parent.right
        color: "#43adff"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        text: "Remaining: " + root.timeText(root.totalTime - root.currentTime)
    }
}
