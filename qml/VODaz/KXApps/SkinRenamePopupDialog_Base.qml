// The rename dialog's look in the application theme: a flat panel colour and white text on black boxes.
import QtQuick
import VODaz

SkinRenamePopupDialog {
    id: root

    backgroundColour: theme.colors.titled_panel_color
    backgroundGradient: null
    textBoxTextColour: "white"
    textBoxBackgroundColour: "black"
    borderWidth: 0
}
