// An output socket's polarity in a popup of the patch page, covered while the user lacks the right the
// console asks of it (the output patch's).
import QtQuick
import VODaz
import VODaz.KXApps
import GuiSettingsSingleton

Item {
    id: root

    property var driver: null
    readonly property alias permission: permission

    UserPermissionItem {
        id: permission
        writeDrivers: root.driver ? [root.driver] : []
    }

    LatchingButton {
        id: button
        objectName: "polarityButton"
        anchors.centerIn: parent
        width: Math.round(1.5 * buttonWidth)
        height: Math.round(1.25 * buttonHeight)
        driver: root.driver
        text: "Polarity"
        textHAlignment: Text.AlignLeft
        textMargins: horizontalGap
        buttonIcon: on ? "qrc:/PolarityOn" : "qrc:/PolarityOff"
        iconScale: 0.6
        iconWidthScaleLimit: 0.3
        latchOnGradient: null
        latchingColor: "white"
        latchingTextColor: "black"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.largePixelSize
    }
    UserPermissionBlocker {
        objectName: "permissionBlocker"
        anchors.fill: button
        visible: !permission.hasPermission
        text: permission.noPermissionText
    }
}
