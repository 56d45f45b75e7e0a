// Below the FX rack while the unit is applied as an insert: the insert's in/out switch and the meters of
// the channel that holds it, the return's PEQ switch, and the return's meters with the unit's dry and wet
// levels.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root
    objectName: "fxSouthInsertControls"

    readonly property var backPanelDriver: fxContainer.driverHolder ? fxContainer.driverHolder.fxBackPanelDriver : null
    property var sourceChannel: backPanelDriver ? backPanelDriver.sourceChannel : null
    property var returnChannel: backPanelDriver ? backPanelDriver.returnChannel : null
    property real southTitleHeight: 50 * fxContainer.heightScalingFactor
    property real meterWidth: fxContainer.rangeControlHeight / 8
    property real meterSpacing: meterWidth / 2 + meterWidth * 0.1
    property string sourceChannelName: !sourceChannel ? "" : (sourceChannel.channelName !== "" ? sourceChannel.channelName : sourceChannel.designator)
    readonly property real usableWidth: width - 2 * fxContainer.horizontalGap
    readonly property bool sourceIsStereo: !!sourceChannel && sourceChannel.isStereo

    anchors.fill: parent

    // The insert's in/out switch is the channel's own, as on its processing insert screen.
    UserPermissionItem {
        id: insertInPermission
        objectName: "insertInPermission"
        permissionType: root.sourceChannel && !root.sourceChannel.isInputGroupChannel ? QtUserPermissionManager.USER_PERMISSION_MIX_PROCESSING : QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PROCESSING
    }
    UserPermissionItem {
        id: userPermissionStateSouthFX
        objectName: "userPermissionStateSouthFX"
        permissionType: QtUserPermissionManager.USER_PERMISSION_FX_PARAMS
    }

    // The inline components find the strip and its permission items by id.
    // qmllint disable unqualified
    component StripPanel: TitledPanel {
        height: root.height
        color: GuiSettings.panelColor
        borderWidth: 1
        borderColor: "black"
        radius: fxContainer.cornerRadius
        titleHeight: root.southTitleHeight
    }
    component Blocker: UserPermissionBlocker {
        anchors.fill: parent
        enabled: !userPermissionStateSouthFX.hasPermission
        text: userPermissionStateSouthFX.noPermissionText
    }

    // qmllint enable unqualified
    Row {
        anchors.fill: parent
        spacing: fxContainer.horizontalGap

        StripPanel {
            id: leftPanel
            objectName: "leftPanel"
            width: 0.4 * root.usableWidth
            title: root.sourceChannel ? "Insert Send - " + root.sourceChannelName : ""

            // Lit while the insert is in, which the channel's parameter holds as 0.
            LatchingButton {
                id: insertIn
                objectName: "insertIn"
                x: (0.9 * leftPanel.width - width) / 2
                y: root.southTitleHeight + (leftPanel.height - root.southTitleHeight - height) / 2
                width: 0.75 * fxContainer.rangeControlWidth
                height: fxContainer.rangeControlHeight
                skin: theme.common.inOutBypassSkin
                driver: root.backPanelDriver ? root.backPanelDriver.insertInDriver : null
                enableExternalControl: true
                externalValue: !!driver && driver.value === 0
                text: externalValue ? "In" : "Out"
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                assignDriverValue: function () {
                    if (insertIn.driver)
                        insertIn.driver.value = insertIn.driver.value === 0 ? 1 : 0;
                }
                userPermissionEnabled: insertInPermission.hasPermission
                onUserPermissionBlocked: mainPage.userPermissionBlocked(insertInPermission.validateNoText())
            }
            FxStripMeterPair {
                x: 0.9 * leftPanel.width
                y: fxContainer.verticalGap + root.southTitleHeight
                width: 0.1 * leftPanel.width
                height: leftPanel.height - y - fxContainer.verticalGap
                channel: root.sourceChannel
                showRight: root.sourceIsStereo
                meterWidth: root.meterWidth
                meterSpacing: root.meterSpacing
                leftName: "fxSendMeterLeft"
                rightName: "fxSendMeterRight"
            }
        }
        StripPanel {
            id: middlePanel
            objectName: "middlePanel"
            width: 0.2 * root.usableWidth
            title: "PEQ"

            LatchingButton {
                id: fxRetPeqInButton
                objectName: "fxRetPeqInButton"
                anchors.centerIn: parent
                anchors.verticalCenterOffset: root.southTitleHeight / 2
                width: 0.75 * fxContainer.rangeControlWidth
                height: fxContainer.rangeControlHeight
                skin: theme.common.inOutBypassSkin
                latchingColor: Qt.rgba(0.1, 1, 0.1, 0.8)
                driver: root.backPanelDriver ? root.backPanelDriver.returnPeqInDriver : null
                text: "In"
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.normalPixelSize

                Blocker {
                    objectName: "fxRetPeqInBlocker"
                }
            }
        }
        StripPanel {
            id: returnPanel
            objectName: "returnPanel"
            width: 0.4 * root.usableWidth
            title: root.sourceChannel ? "Insert Return - " + root.sourceChannelName : ""

            FxStripMeterPair {
                y: fxContainer.verticalGap + root.southTitleHeight
                width: 0.1 * returnPanel.width
                height: returnPanel.height - y - fxContainer.verticalGap
                channel: root.returnChannel
                showRight: root.sourceIsStereo
                meterWidth: root.meterWidth
                meterSpacing: root.meterSpacing
                leftName: "fxRetMeterLeft"
                rightName: "fxRetMeterRight"
            }
            Column {
                x: 0.1 * returnPanel.width
                y: root.southTitleHeight + fxContainer.verticalGap
                width: 0.45 * returnPanel.width
                spacing: fxContainer.verticalGap / 2

                FxStripLabel {
                    width: parent.width
                    text: "Dry"
                }
                FxStripRangeControl {
                    id: dryControl
                    objectName: "dryControl"
                    anchors.horizontalCenter: parent.horizontalCenter
                    driver: fxContainer.driverHolder ? fxContainer.driverHolder.dryLevelDriver : null
                    sendZeroOnMin: true

                    Blocker {
                        objectName: "dryBlocker"
                    }
                }
            }
            Column {
                x: 0.55 * returnPanel.width
                y: root.southTitleHeight + fxContainer.verticalGap
                width: 0.45 * returnPanel.width
                spacing: fxContainer.verticalGap / 2

                FxStripLabel {
                    width: parent.width
                    text: "Wet"
                }
                FxStripRangeControl {
                    id: wetControl
                    objectName: "wetControl"
                    anchors.horizontalCenter: parent.horizontalCenter
                    driver: fxContainer.driverHolder ? fxContainer.driverHolder.wetLevelDriver : null
                    sendZeroOnMin: true

                    Blocker {
                        objectName: "wetBlocker"
                    }
                }
            }
        }
    }
}
