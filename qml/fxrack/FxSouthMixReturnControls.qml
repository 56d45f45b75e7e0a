// Below the FX rack while the unit is applied as a mix return: the source that feeds it (mute, PAFL, its
// level or an input's trim, its meters), the return's PEQ switch, and the return channel itself.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: fxSouthMixReturnControls
    objectName: "fxSouthMixReturnControls"

    readonly property var backPanelDriver: fxContainer.driverHolder ? fxContainer.driverHolder.fxBackPanelDriver : null
    property var sourceChannel: backPanelDriver ? backPanelDriver.sourceChannel : null
    property var returnChannel: backPanelDriver ? backPanelDriver.returnChannel : null
    property real southTitleHeight: 50 * fxContainer.heightScalingFactor
    property real meterWidth: fxContainer.rangeControlHeight / 8
    property real meterSpacing: meterWidth / 2 + meterWidth * 0.1
    property string sourceChannelName: nameOf(sourceChannel)
    property string returnChannelName: nameOf(returnChannel)
    readonly property real usableWidth: width - 2 * fxContainer.horizontalGap
    readonly property bool sourceIsInput: !!sourceChannel && sourceChannel.uiChannelType === Channel.INPUT
    readonly property real cellHeight: height - southTitleHeight

    function nameOf(channel) {
        if (!channel)
            return "";
        return channel.channelName !== "" ? channel.channelName : channel.designator;
    }
    // The permission of the source's own mix; an input's level is a channel mix setting.
    function sendPermissionType() {
        if (!sourceChannel)
            return -2;
        const n = sourceChannel.channelNumber;
        switch (sourceChannel.uiChannelType) {
        case Channel.INPUT:
            return QtUserPermissionManager.USER_PERMISSION_ROUTING_CH_MIX_SETTINGS;
        case Channel.FX_SEND:
            return QtUserPermissionManager.USER_PERMISSION_MIX_36 + n - 1;
        case Channel.DUV_SEND:
            return QtUserPermissionManager.USER_PERMISSION_MIX_51 + n - 1;
        case Channel.GROUP:
            return QtUserPermissionManager.USER_PERMISSION_MIX_01 + n - 1;
        case Channel.AUX:
            return QtUserPermissionManager.USER_PERMISSION_MIX_17 + n - 1;
        case Channel.MAIN_LR:
            return QtUserPermissionManager.USER_PERMISSION_MIX_33 + n - 1;
        case Channel.MATRIX:
            return QtUserPermissionManager.USER_PERMISSION_MIX_44 + n - 1;
        }
        console.info("ALERT: userPermissionStateSend couldn't Validate");
        return -2;
    }

    anchors.fill: parent

    UserPermissionItem {
        id: userPermissionStateSend
        objectName: "userPermissionStateSend"
        permissionType: fxSouthMixReturnControls.sendPermissionType()
    }
    UserPermissionItem {
        id: userPermissionStateSouthRtn
        objectName: "userPermissionStateSouthRtn"
        permissionType: QtUserPermissionManager.USER_PERMISSION_FX_PARAMS
    }

    // The inline components find the strip and its permission items by id.
    // qmllint disable unqualified
    component StripPanel: TitledPanel {
        height: fxSouthMixReturnControls.height
        color: GuiSettings.panelColor
        borderWidth: 1
        borderColor: "black"
        radius: fxContainer.cornerRadius
        titleHeight: fxSouthMixReturnControls.southTitleHeight
    }
    // A cell of a side panel: a fraction of its width, the panel's height below the title band.
    component Cell: Item {
        y: fxSouthMixReturnControls.southTitleHeight
        height: fxSouthMixReturnControls.cellHeight
    }
    component ReturnBlocker: UserPermissionBlocker {
        anchors.fill: parent
        enabled: !userPermissionStateSouthRtn.hasPermission
        text: userPermissionStateSouthRtn.noPermissionText
    }

    // qmllint enable unqualified
    Row {
        anchors.fill: parent
        spacing: fxContainer.horizontalGap

        StripPanel {
            id: leftPanel
            objectName: "leftPanel"
            width: 0.4 * fxSouthMixReturnControls.usableWidth
            title: fxSouthMixReturnControls.sourceChannelName

            Cell {
                width: 0.3 * leftPanel.width

                // The mute keys are refused by their own cover, in the rights of the mute itself: the
                // source mix's (none for an input) and, on the return, the FX right.
                MuteButton {
                    id: sourceMuteButton
                    objectName: "sourceMuteButton"
                    anchors.centerIn: parent
                    width: fxContainer.rangeControlWidth
                    height: fxContainer.rangeControlHeight
                    channel: fxSouthMixReturnControls.sourceChannel
                }
            }
            Cell {
                x: 0.3 * leftPanel.width
                width: 0.3 * leftPanel.width

                PaflButton {
                    id: sourcePaflButton
                    objectName: "sourcePaflButton"
                    anchors.centerIn: parent
                    width: fxContainer.rangeControlWidth
                    height: fxContainer.rangeControlHeight
                    channel: fxSouthMixReturnControls.sourceChannel
                }
            }
            Cell {
                x: 0.6 * leftPanel.width
                width: 0.3 * leftPanel.width

                FxStripLabel {
                    objectName: "sourceLevelLabel"
                    width: parent.width
                    visible: sourceSendControl.visible || sourceTrimControl.visible
                    text: "Level"
                }
                FxStripRangeControl {
                    id: sourceSendControl
                    objectName: "sourceSendControl"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: fxContainer.verticalGap
                    visible: !!fxSouthMixReturnControls.sourceChannel && !fxSouthMixReturnControls.sourceIsInput
                    driver: fxSouthMixReturnControls.backPanelDriver ? fxSouthMixReturnControls.backPanelDriver.sourceSendDriver : null
                    ccDriver: fxSouthMixReturnControls.backPanelDriver ? fxSouthMixReturnControls.backPanelDriver.sourceSendCCDriver : null
                }
                FxStripRangeControl {
                    id: sourceTrimControl
                    objectName: "sourceTrimControl"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: fxContainer.verticalGap
                    visible: fxSouthMixReturnControls.sourceIsInput
                    driver: fxSouthMixReturnControls.backPanelDriver ? fxSouthMixReturnControls.backPanelDriver.sourceTrimDriver : null
                    ccDriver: fxSouthMixReturnControls.backPanelDriver ? fxSouthMixReturnControls.backPanelDriver.sourceTrimCCDriver : null
                }
                UserPermissionBlocker {
                    objectName: "sourceLevelBlocker"
                    anchors.fill: sourceTrimControl
                    enabled: !userPermissionStateSend.hasPermission
                    text: userPermissionStateSend.noPermissionText
                }
            }
            FxStripMeterPair {
                x: 0.9 * leftPanel.width
                y: fxContainer.verticalGap + fxSouthMixReturnControls.southTitleHeight
                width: 0.1 * leftPanel.width
                height: leftPanel.height - y - fxContainer.verticalGap
                channel: fxSouthMixReturnControls.sourceChannel
                showRight: !!fxSouthMixReturnControls.sourceChannel && fxSouthMixReturnControls.sourceChannel.isStereo
                meterWidth: fxSouthMixReturnControls.meterWidth
                meterSpacing: fxSouthMixReturnControls.meterSpacing
                leftName: "fxSendMeterLeft"
                rightName: "fxSendMeterRight"
            }
        }
        StripPanel {
            id: middlePanel
            objectName: "middlePanel"
            width: 0.2 * fxSouthMixReturnControls.usableWidth
            title: "PEQ"

            LatchingButton {
                id: fxRetPeqInButton
                objectName: "fxRetPeqInButton"
                anchors.centerIn: parent
                anchors.verticalCenterOffset: fxSouthMixReturnControls.southTitleHeight / 2
                width: 0.75 * fxContainer.rangeControlWidth
                height: fxContainer.rangeControlHeight
                skin: theme.common.inOutBypassSkin
                latchingColor: Qt.rgba(0.1, 1, 0.1, 0.8)
                driver: fxSouthMixReturnControls.backPanelDriver ? fxSouthMixReturnControls.backPanelDriver.returnPeqInDriver : null
                text: "In"
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.normalPixelSize

                ReturnBlocker {
                    objectName: "fxRetPeqInBlocker"
                }
            }
        }
        StripPanel {
            id: returnPanel
            objectName: "returnPanel"
            width: 0.4 * fxSouthMixReturnControls.usableWidth
            title: fxSouthMixReturnControls.returnChannelName

            FxStripMeterPair {
                y: fxContainer.verticalGap + fxSouthMixReturnControls.southTitleHeight
                width: 0.1 * returnPanel.width
                height: returnPanel.height - y - fxContainer.verticalGap
                channel: fxSouthMixReturnControls.returnChannel
                showRight: true
                meterWidth: fxSouthMixReturnControls.meterWidth
                meterSpacing: fxSouthMixReturnControls.meterSpacing
                leftName: "fxRetMeterLeft"
                rightName: "fxRetMeterRight"
            }
            Cell {
                x: 0.1 * returnPanel.width
                width: 0.3 * returnPanel.width

                FxStripLabel {
                    width: parent.width
                    text: "Level"
                }
                FxStripRangeControl {
                    id: returnSendControl
                    objectName: "returnSendControl"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: fxContainer.verticalGap
                    driver: fxSouthMixReturnControls.backPanelDriver ? fxSouthMixReturnControls.backPanelDriver.returnSendDriver : null
                    ccDriver: fxSouthMixReturnControls.backPanelDriver ? fxSouthMixReturnControls.backPanelDriver.returnSendCCDriver : null

                    ReturnBlocker {
                        objectName: "returnSendBlocker"
                    }
                }
            }
            Cell {
                x: 0.4 * returnPanel.width
                width: 0.3 * returnPanel.width

                MuteButton {
                    id: fxRetMuteButton
                    objectName: "fxRetMuteButton"
                    anchors.centerIn: parent
                    width: fxContainer.rangeControlWidth
                    height: fxContainer.rangeControlHeight
                    channel: fxSouthMixReturnControls.returnChannel
                }
            }
            Cell {
                x: 0.7 * returnPanel.width
                width: 0.3 * returnPanel.width

                PaflButton {
                    id: fxRetPaflButton
                    objectName: "fxRetPaflButton"
                    anchors.centerIn: parent
                    width: fxContainer.rangeControlWidth
                    height: fxContainer.rangeControlHeight
                    channel: fxSouthMixReturnControls.returnChannel
                }
            }
        }
    }
}
