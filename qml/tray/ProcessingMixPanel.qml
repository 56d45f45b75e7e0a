// The right-hand panel of the processing page: the PAFL meters, one strip for the selected mix (or the
// selected channel while the processing bar is at the bottom), and the column of mix-select buttons.
pragma ComponentBehavior: Bound
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton

Item {
    id: root

    // How far the mix column reaches up over the title bar.
    property real titleBarHeight: 0
    readonly property real widthFactor: width / implicitWidth
    readonly property real heightFactor: height / implicitHeight
    readonly property int gap: Math.round(10 * widthFactor)
    readonly property int buttonHeight: Math.round(70 * heightFactor)
    readonly property real panelRadius: 10 * widthFactor
    readonly property var channelManager: ConnectionInterface.channelManager
    readonly property var selection: channelManager ? channelManager.selected : null
    readonly property var selectedChannel: selection ? selection.channel : null
    readonly property var selectedMix: selection ? selection.mix : null
    readonly property var mainLR: channelManager ? channelManager.mainLRChannel : null
    readonly property bool atBottom: ConnectionInterface.menu.barPosition === "bottom"
    readonly property bool listenLevel: ConnectionInterface.monitorFaderModeDriver ? ConnectionInterface.monitorFaderModeDriver.modeIsListenLevel : false
    readonly property var mixButtonChannels: channelManager ? channelManager.mixButtonChannels : null
    readonly property int mixButtonCount: 9 + (mixButtonChannels ? mixButtonChannels.count : 0)
    readonly property alias strip: strip
    readonly property alias mixColumn: mixColumn

    function selectMix(channel) {
        if (selection && channel && selection.mix !== channel)
            selection.mix = channel;
    }
    function mixButtonClicked(channel) {
        selectMix(channel === selectedMix ? mainLR : channel);
    }
    function permissionWithdrawn(text) {
        selectMix(mainLR);
        options.refuse(text);
    }
    // The mix right a button of the column needs; -2 for none.
    function mixPermission(channel) {
        if (!channel)
            return -2;
        if (channel.uiChannelType === Channel.GROUP)
            return QtUserPermissionManager.USER_PERMISSION_MIX_01 + channel.channelNumber - 1;
        if (channel.uiChannelType === Channel.AUX)
            return QtUserPermissionManager.USER_PERMISSION_MIX_17 + channel.channelNumber - 1;
        return -2;
    }
    function openOptions() {
        const channel = strip.channel;
        if (!channel || options.onRoutingPage())
            return;
        if (!atBottom) {
            if (!selectedMix)
                return;
            // A mix's sends: the send assignments and the mix's own right.
            const rights = [QtUserPermissionManager.USER_PERMISSION_ROUTING_ASSIGN_PREPOST];
            if (mixPermission(selectedMix) >= 0)
                rights.push(mixPermission(selectedMix));
            const missing = options.missingRight(rights);
            if (missing !== "") {
                options.refuse(missing);
                return;
            }
            options.show(selectedMix, "Assignments " + stripName(channel), CopyPasteResetDriver.CPR_TYPE_MIX_SENDS, rights, Qt.binding(() => [root.selectedMix]));
            return;
        }
        const missing = options.missingRight(options.permissions(channel));
        if (missing !== "") {
            options.refuse(missing);
            return;
        }
        const type = channel.uiChannelType === Channel.DUV_RETURN ? -1 : options.copyPasteType(channel);
        if (type >= 0)
            options.show(channel, (channel.uiChannelType === Channel.DCA ? "Assignments " : "Processing ") + stripName(channel), type, options.permissions(channel), Qt.binding(() => [root.strip.channel]));
    }
    function bounceIfSeen() {
        if (visible)
            bounce.restart();
    }
    function stripName(channel) {
        return channel.channelName !== "" ? channel.channelName : channel.shortDesignator;
    }

    implicitWidth: 282
    implicitHeight: 1300
    // Out of sight (the bar returning while another page shows) the bounce would only draw frames; whether
    // the panel shows is known once the page change that moved the bar has been taken up.
    onAtBottomChanged: {
        if (selectedChannel !== selectedMix)
            bounceLater.restart();
    }

    Timer {
        id: bounceLater
        interval: 0
        onTriggered: root.bounceIfSeen()
    }

    ChannelOptionsMenu {
        id: options
    }

    Rectangle {
        id: paflPanel
        x: 0
        y: 0
        width: Math.round(130 * root.widthFactor)
        height: Math.round(504 * root.heightFactor)
        radius: root.panelRadius
        border.width: theme.common.border.width
        border.color: theme.common.border.color
        gradient: theme.colors.paflBackgroundGradient

        Meter {
            id: leftMeter
            x: parent.width / 2 - width - scale.width / 2 - 2
            y: root.gap
            width: 20 * root.widthFactor
            height: parent.height - 3 * root.gap - paflLabel.height - meterLabelL.height
            meterMinDb: -40
            meterMaxDb: 18
            driver: ConnectionInterface.indicators ? ConnectionInterface.indicators.leftPAFLMeterDriver : null
        }
        MeterScale {
            id: scale
            anchors.horizontalCenter: parent.horizontalCenter
            y: leftMeter.y
            height: leftMeter.height
            meterMinDb: -40
            meterMaxDb: 18
        }
        Meter {
            id: rightMeter
            x: parent.width / 2 + scale.width / 2 + 2
            y: leftMeter.y
            width: leftMeter.width
            height: leftMeter.height
            meterMinDb: -40
            meterMaxDb: 18
            driver: ConnectionInterface.indicators ? ConnectionInterface.indicators.rightPAFLMeterDriver : null
        }
        Text {
            id: meterLabelL
            anchors.top: leftMeter.bottom
            anchors.horizontalCenter: leftMeter.horizontalCenter
            text: "L"
            color: "white"
            font.pixelSize: GuiSettings.fontSettings.smallPixelSize
        }
        Text {
            anchors.top: rightMeter.bottom
            anchors.horizontalCenter: rightMeter.horizontalCenter
            text: "R"
            color: "white"
            font.pixelSize: GuiSettings.fontSettings.smallPixelSize
        }
        Text {
            id: paflLabel
            anchors.bottom: parent.bottom
            anchors.bottomMargin: root.gap
            anchors.horizontalCenter: parent.horizontalCenter
            text: "PAFL"
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        }
    }

    ChannelItem {
        id: strip
        x: 0
        anchors.top: paflPanel.bottom
        anchors.topMargin: root.gap
        anchors.bottom: parent.bottom
        width: Math.round(130 * root.widthFactor)
        channel: root.atBottom ? root.selectedChannel : root.selectedMix
        isMixPanelFader: true
        showGRMeters: false
        narrowScale: true
        useMonitorParam: !root.atBottom && root.selectedMix === root.mainLR && root.listenLevel
        widthScalingFactor: root.widthFactor
        heightScalingFactor: root.heightFactor
        onActionRightClicked: root.openOptions()
        onActionDoubleClicked: {
            if (PersistentLocalSettings.doubleClickMenu.value)
                root.openOptions();
        }

        SequentialAnimation {
            id: bounce
            objectName: "nameBounce"
            NumberAnimation {
                target: strip.nameRectangle
                property: "scale"
                from: 1.0
                to: 1.15
                duration: 75
                easing.type: Easing.OutQuad
            }
            NumberAnimation {
                target: strip.nameRectangle
                property: "scale"
                to: 1.0
                duration: 150
                easing.type: Easing.InQuad
            }
        }
    }

    Rectangle {
        id: mixColumn

        readonly property real buttonHeight: height / 21

        anchors.right: parent.right
        y: -root.titleBarHeight
        width: Math.round(122 * root.widthFactor)
        height: root.height + root.titleBarHeight
        color: "black"

        Column {
            anchors.fill: parent

            MixSelectButton {
                width: mixColumn.width
                height: mixColumn.buttonHeight
                channel: root.mainLR
                selectedMix: root.selectedMix
                unlitBorderColor: root.listenLevel ? "#FF1010" : "black"
                onSelected: root.selectMix(root.mainLR)
            }
            DelegateRepeater {
                rows: root.channelManager ? root.channelManager.fxSends : null
                MixSelectButton {
                    required property int index
                    required property var qtObject
                    width: mixColumn.width
                    height: mixColumn.buttonHeight
                    channel: qtObject
                    selectedMix: root.selectedMix
                    permission: QtUserPermissionManager.USER_PERMISSION_MIX_36 + index
                    stripRequired: true
                    onSelected: channel => root.mixButtonClicked(channel)
                    onPermissionWithdrawn: text => root.permissionWithdrawn(text)
                }
            }
            DelegateRepeater {
                rows: root.channelManager ? root.channelManager.duvSends : null
                MixSelectButton {
                    required property int index
                    required property var qtObject
                    width: mixColumn.width
                    height: mixColumn.buttonHeight
                    channel: qtObject
                    selectedMix: root.selectedMix
                    permission: QtUserPermissionManager.USER_PERMISSION_MIX_51 + index
                    stripRequired: true
                    onSelected: channel => root.mixButtonClicked(channel)
                    onPermissionWithdrawn: text => root.permissionWithdrawn(text)
                }
            }
            DelegateRepeater {
                rows: root.mixButtonChannels
                MixSelectButton {
                    required property var qtObject
                    width: mixColumn.width
                    height: mixColumn.buttonHeight
                    channel: qtObject
                    selectedMix: root.selectedMix
                    permission: root.mixPermission(qtObject)
                    onSelected: channel => root.mixButtonClicked(channel)
                    onPermissionWithdrawn: text => root.permissionWithdrawn(text)
                }
            }
        }
    }
}
