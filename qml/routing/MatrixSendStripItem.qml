// One send of the send-details page, or one source of a matrix: the destination's (or source's) name
// plate over the send's pre/post and on/off buttons, its pan and its level.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    property var sendPackage: null
    // Source mode: the strip stands for the channel feeding a matrix rather than for the send's mix.
    property bool sourceMode: false
    readonly property var usedPackage: sendPackage ? sendPackage : placeholder
    readonly property var mix: usedPackage.mix ? usedPackage.mix : placeholder.mix
    readonly property var channelOfInterest: (sourceMode ? usedPackage.channel : usedPackage.mix) || placeholder.mix
    readonly property int mixType: mix.uiChannelType
    readonly property bool ghosted: channelOfInterest.isFXChannel && !channelOfInterest.stripIsVisible
    readonly property int mixPermission: rightOfMix(mix)
    // A channel's own level into the main LR is under that channel's own right: a mix's master under the
    // mix's, an FX return's under the FX right.
    readonly property var sender: !sourceMode && mixType === Channel.MAIN_LR ? usedPackage.channel : null
    readonly property int levelPermission: {
        if (sender && sender.channelIndex >= 72)
            return rightOfMix(sender);
        if (sender && (sender.uiChannelType === Channel.FX_RETURN || sender.uiChannelType === Channel.DUV_RETURN))
            return QtUserPermissionManager.USER_PERMISSION_FX_PARAMS;
        return mixPermission;
    }
    readonly property var colours: theme.colors
    readonly property int controlHeight: Math.round(70 * heightScalingFactor)
    readonly property int gap: verticalGap
    readonly property alias prePostButton: prePostButton
    readonly property alias onOffButton: onOffButton
    readonly property alias panControl: panControl
    readonly property alias levelControl: levelControl

    signal mouseFocus(bool hasFocus)

    // The right of a mix, by its number: the FX and DUV sends (and their returns) have rights of their own.
    function rightOfMix(channel) {
        const number = channel.mixNumber;
        switch (channel.uiChannelType) {
        case Channel.FX_SEND:
        case Channel.FX_RETURN:
            return QtUserPermissionManager.USER_PERMISSION_MIX_36 + (number - 35);
        case Channel.DUV_SEND:
        case Channel.DUV_RETURN:
            return QtUserPermissionManager.USER_PERMISSION_MIX_51 + (number - 39);
        }
        return QtUserPermissionManager.USER_PERMISSION_MIX_01 + number;
    }

    enabled: !ghosted
    opacity: ghosted ? 0.5 : 1

    // Stands in for a missing package: every value 0 on a range of 0 to 1, an invalid mono mix.
    QtObject {
        id: placeholder

        readonly property QtObject placeholderDriver: QtObject {
            property real value: 0
            property real floatValue: 0

            function min() {
                return 0;
            }
            function max() {
                return 1;
            }
        }
        readonly property QtObject mix: QtObject {
            readonly property bool isValid: false
            readonly property bool isStereo: false
            readonly property bool isFXChannel: false
            readonly property bool stripIsVisible: true
            readonly property string shortDesignator: ""
            readonly property int mixNumber: 0
            readonly property int uiChannelType: Channel.INVALID
        }
        readonly property QtObject channel: mix
        readonly property QtObject levelCCDriver: placeholderDriver
        readonly property QtObject levelDriver: placeholderDriver
        readonly property QtObject assignDriver: placeholderDriver
        readonly property QtObject preDriver: placeholderDriver
        readonly property QtObject panDriver: placeholderDriver
    }
    UserPermissionItem {
        id: prePostPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_ROUTING_ASSIGN_PREPOST
    }
    UserPermissionItem {
        id: mixRight
        permissionType: root.mixPermission
    }
    UserPermissionItem {
        id: levelRight
        permissionType: root.levelPermission
    }
    // The plate finds its list and row here by name.
    Loader {
        id: namePlate

        readonly property var parentContainerChannels: ConnectionInterface.channelManager && root.channelOfInterest.uiChannelType !== Channel.INVALID ? ConnectionInterface.channelManager.configuredChannelsForUIChannelType(root.channelOfInterest.uiChannelType) : null
        readonly property int parentContainerChannelIndex: parentContainerChannels ? parentContainerChannels.indexOf(root.channelOfInterest) : -1

        x: root.gap / 2
        width: root.width - root.gap
        height: Math.round(120 * heightScalingFactor)
        source: "qrc:/ChannelInfoRect.qml"
    }
    Column {
        id: controls
        x: root.gap / 2
        y: namePlate.height + root.gap
        width: root.width - root.gap
        spacing: root.gap

        LatchingButton {
            id: prePostButton
            objectName: "prePostButton"
            width: controls.width
            height: root.controlHeight
            visible: root.mixType !== Channel.GROUP && root.mixType !== Channel.MAIN_LR
            driver: root.usedPackage.preDriver
            text: on ? "Pre" : "Post"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            latchOnGradient: root.colours.greenGradient
            latchOffGradient: root.colours.rubyGradient
            userPermissionEnabled: prePostPermission.hasPermission
            onUserPermissionBlocked: mainPage.userPermissionBlocked(prePostPermission.noPermissionText)
        }
        LatchingButton {
            id: onOffButton
            objectName: "onOffButton"
            width: controls.width
            height: root.controlHeight
            driver: root.usedPackage.assignDriver
            text: on ? "On" : "Off"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            userPermissionEnabled: prePostPermission.hasPermission
            onUserPermissionBlocked: mainPage.userPermissionBlocked(prePostPermission.noPermissionText)
        }
        StraightPanControl {
            id: panControl
            objectName: "panControl"
            width: controls.width
            height: root.controlHeight
            visible: root.mixType !== Channel.GROUP && root.mix.isStereo
            driver: root.usedPackage.panDriver
            radius: cornerRadius
            onMouseFocus: hasFocus => root.mouseFocus(hasFocus)

            UserPermissionBlocker {
                anchors.fill: parent
                enabled: !mixRight.hasPermission
                text: mixRight.noPermissionText
            }
        }
    }
    StrippedMeter {
        id: levelControl
        objectName: "levelControl"
        x: root.gap / 2
        y: controls.y + controls.height + root.gap
        width: root.width - root.gap
        height: Math.max(0, root.height - y - root.gap)
        visible: root.mixType !== Channel.GROUP
        driver: root.usedPackage.levelCCDriver
        valueDriver: root.usedPackage.levelDriver
        onMouseFocus: hasFocus => root.mouseFocus(hasFocus)

        UserPermissionBlocker {
            anchors.fill: parent
            enabled: !levelRight.hasPermission
            text: levelRight.noPermissionText
        }
    }
}
