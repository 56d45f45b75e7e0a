// The look of a push button; its own width and height are the button's size.
import QtQuick

SkinCommon {
    id: root

    height: Math.min(98 * heightScalingFactor, 100 * widthScalingFactor)
    width: Math.min(220 * widthScalingFactor, 294 * heightScalingFactor)
    mainColor: theme.colors.button
    textColor: theme.colors.buttontext

    property QmlTypeFont font: QmlTypeFont {
    }
    // Shared with the theme's common border, not a copy.
    property QmlTypeBorder border: theme.common.border
    property Gradient gradient: null
    property color hoverColor: Qt.rgba(0, 0, 0, 0.3)
    property real textInset: 0
    property real radius: theme.common.radius
}
