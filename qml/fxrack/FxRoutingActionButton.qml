// "Apply" or "Cancel" of an FX unit's back panel: a white face lettered in its colour, usable and drawn
// fully only while there is an edit to apply or discard.
import QtQuick
import VODaz
import GuiSettingsSingleton

StandardButton {
    id: root

    property bool lit: false
    property color letterColor: "black"

    enabled: lit
    opacity: lit ? 1.0 : 0.5
    gradient: null
    color: "white"
    border.color: "black"
    border.width: 1
    fontColor: letterColor
    fontFamily: GuiSettings.fontSettings.normalFamily
    fontPixelSize: GuiSettings.fontSettings.largePixelSize
}
