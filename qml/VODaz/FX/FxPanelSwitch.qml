// A two-position switch of a classic FX panel on one parameter slot: it writes only the off and on
// values of the holder and shows "on" for any value but the off value. Its picture is placed by the
// image rectangle; the touch area reaches a little beyond it.
import QtQuick
import VODaz.KXApps

ImageToggleSwitchWithBounds {
    id: toggle

    property var holder: null
    property int paramIndex: 0

    objectName: "fxSwitch" + paramIndex
    fxValues: holder ? holder.stdSwitchValues : [32768, 32784]
    driver: holder ? holder.fxParamDriverList.get(paramIndex) : null
    upIsOn: false
}
