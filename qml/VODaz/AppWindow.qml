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
    // A translucent colour over the plain background (the offline tint). Folded into the window's clear
    // colour it costs a frame nothing, where a rectangle over the whole window is shaded and blended
    // anew on every frame a software renderer draws; only a gradient background keeps the rectangle,
    // and the tint is then the caller's to draw.
    property color backgroundTint: "transparent"
    // The one opaque colour the background shows (a gradient may run between equal stops), or null.
    // Gradient stops notify only through their gradient, so it is found anew on each change.
    property var plainBackground: null
    readonly property var backgroundSource: [theme.colors.background, theme.colors.backgroundGradient]
    readonly property bool backgroundTintFolded: plainBackground !== null

    function findPlainBackground() {
        const gradient = theme.colors.backgroundGradient;
        let colour = theme.colors.background;
        if (gradient) {
            const stops = gradient.stops;
            if (stops.length === 0)
                return null;
            colour = stops[0].color;
            for (let i = 1; i < stops.length; ++i) {
                if (!Qt.colorEqual(stops[i].color, colour))
                    return null;
            }
        }
        return colour.a === 1 ? colour : null;
    }

    color: backgroundTintFolded ? Qt.tint(plainBackground, backgroundTint) : theme.colors.window
    visible: true
    // 1.333 rather than 4/3: a 1426-high window may be 1900 wide.
    minimumWidth: isDesktopPlatform ? Math.trunc(Math.max(height * 1.333, 800)) : 800
    minimumHeight: 600
    onBackgroundSourceChanged: plainBackground = findPlainBackground()
    Component.onCompleted: plainBackground = findPlainBackground()

    Connections {
        target: root.theme.colors.backgroundGradient
        function onUpdated() {
            root.plainBackground = root.findPlainBackground();
        }
    }

    Rectangle {
        id: finalBackgroundRectangle
        anchors.fill: parent
        visible: !root.backgroundTintFolded
        color: root.theme.colors.background
        gradient: root.theme.colors.backgroundGradient
    }
}
