// The members of a mute-group or soft-key array strip as a column of latching buttons.
pragma ComponentBehavior: Bound
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    property var channel: null
    property real roundRadius: 10
    property int fontPixelSize: 10
    readonly property int count: channel && channel.channels ? channel.channels.count : 0
    readonly property bool softKeys: channel !== null && channel.uiChannelType === Channel.SOFTKEY_ARRAY
    property var indicatorLeds: ConnectionInterface.indicators ? ConnectionInterface.indicators.paflSoftKeyLedDriver : null

    DelegateRepeater {
        rows: root.count

        LatchingButton {
            id: button

            required property int index
            readonly property var member: root.channel && root.channel.channels ? root.channel.channels.get(index) : null
            readonly property var ledDriver: root.softKeys && root.indicatorLeds ? root.indicatorLeds.softKeyColorProxies.get(root.channel.startIndex + index) : null

            y: index * (root.height / root.count)
            width: root.width
            height: Math.round(70 * GuiSettings.heightScalingFactor)
            radius: root.roundRadius
            text: member ? member.channelNumberString : ""
            fontPixelSize: root.fontPixelSize
            autoTextColorEnable: true
            driver: member ? (root.softKeys ? member.recallDriver : member.muteDriver) : defaultDriver
            enableExternalControl: ledDriver !== null
            externalValue: true
            latchingColor: ledDriver ? ledDriver.color : Qt.rgba(1, 0, 0, 0.8)
            latchOnGradient: null
        }
    }
}
