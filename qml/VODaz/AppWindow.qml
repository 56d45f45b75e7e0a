// The application's top-level window: the design size with its two scaling factors, the theme and the
// background. Its properties are the outermost names every control finds unqualified.
import QtQuick
import QtQuick.Window

Window {
    id: root

    property int implicitWidth: 2048
    property int implicitHeight: 1426
    property real heightScalingFactor: height / implicitHeight
    property real widthScalingFactor: width / implicitWidth
    property bool isDesktopPlatform: false
    property Theme theme: Theme {
    }

    color: theme.colors.window
    visible: true
    // 1.333 rather than 4/3: a 1426-high window may be 1900 wide.
    minimumWidth: isDesktopPlatform ? Math.trunc(Math.max(height * 1.333, 800)) : 800
    minimumHeight: 600

    Rectangle {
        id: finalBackgroundRectangle
        anchors.fill: parent
        color: root.theme.colors.background
        gradient: root.theme.colors.backgroundGradient
    }
}
