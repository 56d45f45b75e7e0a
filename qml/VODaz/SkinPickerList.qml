// The look of the picker list (drum).
import QtQuick

SkinCommon {
    id: root

    mainColor: theme.colors.content_background

    property QmlTypeFont font: QmlTypeFont {
    }
    property QmlTypeBorder border: theme.common.border
    property Gradient gradient: null
    property color hoverColor
    property real textInset: 0
    property color selectionBorderColor: theme.common.border.color
    property color selectionColor: "transparent"
    property color selectedTextColor: "white"
    property color nearTextColor: "grey"
    property color farTextColor: "#222222"
    property real radius: theme.common.radius
}
