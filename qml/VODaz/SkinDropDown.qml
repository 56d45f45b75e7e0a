// The look of a drop-down button; it has no gradient, so a drop-down shows its plain colour.
import QtQuick

SkinCommon {
    id: root

    height: Math.min(98 * heightScalingFactor, 100 * widthScalingFactor)
    width: Math.min(220 * widthScalingFactor, 294 * heightScalingFactor)
    mainColor: theme.colors.content_background
    textColor: theme.colors.activebuttontext

    property QmlTypeFont font: QmlTypeFont {
    }
    property QmlTypeBorder border: theme.common.border
    property color hoverColor: Qt.rgba(0, 0, 0, 0.3)
    property real textInset: 0
    property real radius: theme.common.radius
    property Gradient gradient: null
}
