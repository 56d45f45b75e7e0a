// A socket's preamp in a popup of the patch page: phantom power on a held press, the pad and the gain,
// covered while the user lacks a right the console asks of them: the preamp right of each channel the
// socket feeds (an input's or a group's, a mix's external input's, or both).
import QtQuick
import VODaz
import VODaz.KXApps
import GuiSettingsSingleton
import ConnectionInterfaceSingleton
import "Gains.js" as Gains

Item {
    id: root

    property var phantomDriver: null
    property var padDriver: null
    property var gainDriver: null
    readonly property int gainUnit: padDriver && padDriver.value ? UnitsHelper.PADDED_GAIN_OFFSET_DB_KX_ROUNDING : UnitsHelper.GAIN_OFFSET_DB
    readonly property alias permission: permission

    UserPermissionItem {
        id: permission
        writeDrivers: [root.phantomDriver, root.padDriver, root.gainDriver]
    }

    Row {
        id: controls
        anchors.centerIn: parent
        spacing: 2 * horizontalGap

        Column {
            spacing: verticalGap / 2

            LatchingHoldButton {
                objectName: "phantomButton"
                width: Math.round(0.9 * buttonWidth)
                height: Math.round(1.25 * buttonHeight)
                holdTime: 1000
                driver: root.phantomDriver
                text: "48V"
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.largePixelSize
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                text: "(Hold)"
            }
        }
        LatchingButton {
            objectName: "padButton"
            width: Math.round(0.9 * buttonWidth)
            height: Math.round(1.25 * buttonHeight)
            driver: root.padDriver
            text: "Pad"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.largePixelSize
        }
        Column {
            spacing: verticalGap / 2

            RangeControl {
                id: gain
                objectName: "gainControl"
                width: Math.round(1.2 * buttonWidth)
                height: Math.round(1.25 * buttonHeight)
                heightScalingFactor: GuiSettings.heightScalingFactor
                driver: root.gainDriver
                valueMin: Gains.gainToUWORD(Gains.ZERO_DB)
                valueMax: Gains.gainToUWORD(Gains.PLUS_60_DB)
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.largePixelSize
                text: root.gainDriver ? ConnectionInterface.unitsHelper.getStringForValue(gain.driverValueProperty, root.gainUnit, 0) : ""
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                text: "Gain"
            }
        }
    }
    UserPermissionBlocker {
        objectName: "permissionBlocker"
        anchors.fill: controls
        visible: !permission.hasPermission
        text: permission.noPermissionText
    }
}
