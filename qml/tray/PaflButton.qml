// A strip's PAFL key: writes the channel's PAFL switch; its lamp is the console's PAFL lamp of the channel.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton

LatchingButton {
    id: root

    property var channel: null
    property var lamps: ConnectionInterface.indicators ? ConnectionInterface.indicators.paflSoftKeyLedDriver : null
    readonly property var lampDriver: {
        if (!channel)
            return null;
        if (channel.uiChannelType === Channel.DCA)
            return lamps ? lamps.dcaPaflProxies.get(channel.channelIndex) : null;
        if (channel.isAudioChannel)
            return lamps ? lamps.paflProxies.get(channel.channelIndex) : null;
        return channel.paflLedDriver !== undefined ? channel.paflLedDriver : null;
    }

    skin: theme.common.paflButtonSkin
    text: "PAFL"
    driver: channel && channel.paflDriver ? channel.paflDriver : defaultDriver
    enableExternalControl: true
    externalValue: lampDriver !== null && !!lampDriver.value
}
