// A grid of channel buttons over one channel list, numbered from 1 for the list's first channel; it
// relays the buttons' taps and writes nothing itself.
pragma ComponentBehavior: Bound
import QtQuick
import VODaz

Grid {
    id: root

    property var channels: null
    readonly property int channelTypeFirstIndex: channels && channels.count > 0 ? channels.get(0).channelIndex : 0
    // The grid's host gives the sizes by name.
    // qmllint disable unqualified
    property real cellWidth: buttonWidth
    property real cellHeight: buttonHeight
    property real cellSpacing: containerBorderWidth

    // qmllint enable unqualified
    signal setChannelButtonState(var channel, bool state, var buttonItem)

    spacing: cellSpacing

    DelegateRepeater {
        rows: root.channels

        ChannelNameButton {
            id: button

            required property var qtObject

            width: root.cellWidth
            height: root.cellHeight
            channel: qtObject
            channelTypeFirstIndex: root.channelTypeFirstIndex
            onSetChannelState: (channel, state) => root.setChannelButtonState(channel, state, button)
        }
    }
}
