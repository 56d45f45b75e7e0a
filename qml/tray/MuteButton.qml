// A strip's mute key: writes the channel's mute; its lamp is lit while the channel is muted, by itself or
// by an asserted DCA or mute group, and flashes while a group holds it (long with its own mute on, short
// with it off). It is refused without the right the console asks of the mute, on every screen that shows
// it: a mix's own, the FX right for an FX return, none for an input.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton

LatchingButton {
    id: root

    property var channel: null
    property var channelManager: ConnectionInterface.channelManager
    property var flashTimer: ConnectionInterface.indicators ? ConnectionInterface.indicators.globalFlashTimer : null
    readonly property bool isMidi: channel !== null && channel.uiChannelType === Channel.MIDI
    readonly property bool ownMute: channel !== null && !!channel.muteDriver && channel.muteDriver.value !== 0
    readonly property bool groupAsserted: channel !== null && !isMidi && channel.isAudioChannel && channelManager !== null && (assertedBy(channel.dcaBfAssignDriver, channelManager.dcaGroupAssertBitField) || assertedBy(channel.muteGroupBfAssignDriver, channelManager.muteGroupAssertBitField))
    readonly property bool lampOn: isMidi ? !!channel.muteLedDriver && channel.muteLedDriver.value !== 0 : ownMute || groupAsserted
    readonly property bool flashMask: !groupAsserted || (flashTimer !== null && (ownMute ? flashTimer.longFlashOn : flashTimer.shortFlashOn))
    readonly property alias muteRight: muteRight

    function assertedBy(assignDriver, assertField) {
        return !!assignDriver && !!assertField && (assignDriver.value & assertField.bf) !== 0;
    }

    skin: theme.common.muteButtonSkin
    text: "Mute"
    driver: channel && channel.muteDriver ? channel.muteDriver : defaultDriver
    enableExternalControl: true
    externalValue: lampOn && flashMask
    userPermissionEnabled: muteRight.hasPermission
    onUserPermissionBlocked: {
        if (typeof mainPage !== "undefined" && mainPage)
            mainPage.userPermissionBlocked(muteRight.noPermissionText);
    }

    UserPermissionItem {
        id: muteRight
        writeDrivers: root.channel && root.channel.muteDriver ? [root.channel.muteDriver] : []
    }
}
