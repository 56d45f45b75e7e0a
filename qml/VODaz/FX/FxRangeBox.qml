// A value box of the dynamics panels: black text on a light box that lights while it is dragged, the
// value shown in the given unit. Given a parameter driver (slotDriver), it writes whole codes only,
// truncated towards zero as the translator does, since a real written into a driver would be rounded;
// a panel that needs another writer hands its own driver instead.
import QtQuick
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

ImageRangeControl {
    id: box

    property var slotDriver: null
    property int units: 0
    property int decimals: 0
    property string suffix: ""

    function writeThrough(target) {
        const proxy = {};
        Object.defineProperty(proxy, "value", {
                "get": () => target.value,
                "set": v => {
                    target.value = Math.trunc(v);
                }
            });
        return proxy;
    }

    driver: slotDriver ? writeThrough(slotDriver) : null
    text: driver ? ConnectionInterface.unitsHelper.getStringForValue(driver.value, units, decimals) + suffix : ""
    heightScalingFactor: fxContainer.heightScalingFactor
    fontFamily: GuiSettings.fontSettings.normalFamily
    fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    textColor: "black"
    positionOverride: true
    imageSource: "qrc:/VODaz/FX/FXDynEq_ThreshTrimInactive"
    imageSourceActive: "qrc:/VODaz/FX/FXDynEq_ThreshTrimActive"

    Binding {
        target: box.valueTextItem
        property: "anchors.bottomMargin"
        value: 10 * fxContainer.heightScalingFactor
    }
}
