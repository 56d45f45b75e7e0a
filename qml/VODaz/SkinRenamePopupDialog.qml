// The look of the rename dialog.
import QtQuick

Item {
    id: root

    property color backgroundColour
    property Gradient backgroundGradient: theme.colors.inverseBackgroundGradient
    property color textBoxTextColour: "black"
    property color textBoxBackgroundColour: "white"
    property real borderWidth: 1
    property color borderColour: "white"
}
