// A level of an FX strip: the driver's range, its value as a gain, and nothing at all without a driver.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

RangeControl {
    id: root

    width: fxContainer.rangeControlWidth
    height: fxContainer.rangeControlHeight
    heightScalingFactor: fxContainer.heightScalingFactor
    fontFamily: GuiSettings.fontSettings.normalFamily
    fontPixelSize: GuiSettings.fontSettings.largePixelSize
    valueMin: driver && driver.min ? driver.min() : 0
    valueMax: driver && driver.max ? driver.max() : 0
    text: driver && driver.min ? ConnectionInterface.unitsHelper.getStringForValue(driver.value, UnitsHelper.GAIN_OFFSET_DB_KX_ROUNDING, 0) : ""
}
