// The look of the application's title bar.
import QtQuick
import VODaz

SkinCommon {
    id: root

    height: Math.min(98 * heightScalingFactor, 100 * widthScalingFactor)
    width: Math.min(220 * widthScalingFactor, 294 * heightScalingFactor)
    mainColor: "transparent"
    textColor: theme.colors.buttontext

    property QmlTypeFont font: QmlTypeFont {
    }
    property QmlTypeBorder border: theme.common.border
    property Gradient gradient: Gradient {
        GradientStop {
            position: 0.0
            color: Qt.rgba(1, 1, 1, 0.25)
        }
        GradientStop {
            position: 1.0
            color: Qt.rgba(1, 1, 1, 0.01)
        }
    }
    property real radius: theme.common.radius
}
