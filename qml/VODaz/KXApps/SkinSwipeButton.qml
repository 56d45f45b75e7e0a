// The look of the swipe button of the processing screens.
import QtQuick
import VODaz

SkinCommon {
    id: root

    mainColor: "transparent"
    textColor: theme.colors.buttontext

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
    property real radius: cornerRadius
    property color highlightColor: "#00FF00"
}
