// The look of a latching button: a push button's look plus its latched face.
import QtQuick

SkinButton {
    id: root

    property color latchTextColor: "white"
    property color latchColor: Qt.rgba(1, 1, 1, 0.3)
    property QmlTypeBorder latchBorder: QmlTypeBorder {
        width: 1
        color: "white"
    }
    property Gradient onGradient: null
    property Gradient offGradient: theme.colors.buttonGradient
}
