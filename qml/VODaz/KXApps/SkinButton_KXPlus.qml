// The push-button look of the application theme: the button gradient and a border 2 wide.
import QtQuick
import VODaz

SkinButton {
    id: root

    gradient: theme.colors.buttonGradient
    // A border of its own: widening the shared common border would widen every control's.
    border: QmlTypeBorder {
        width: 2
        color: theme.common.border.color
    }
}
