// The caption above a level of an FX strip.
import QtQuick
import GuiSettingsSingleton

Text {
    horizontalAlignment: Text.AlignHCenter
    color: "white"
    font.family: GuiSettings.fontSettings.normalFamily
    font.pixelSize: GuiSettings.fontSettings.smallerThanNormalPixelSize
}
