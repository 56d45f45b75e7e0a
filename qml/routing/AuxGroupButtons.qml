// The auxes and the groups as two halves of buttons, four columns by three rows each, under their
// titles: "Aux" with its handle on the left, "Groups" with its handle on the right.
import QtQuick
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    readonly property var channelManager: ConnectionInterface.channelManager
    // qmllint disable unqualified
    readonly property real cellWidth: buttonWidth
    readonly property real cellHeight: buttonHeight
    readonly property real spacing: containerBorderWidth
    // qmllint enable unqualified
    readonly property real halfWidth: 4 * cellWidth + 3 * spacing
    readonly property real titleHeight: 1.6 * GuiSettings.fontSettings.normalPixelSize

    signal setChannelButtonState(var channel, bool state, var buttonItem)

    implicitWidth: 2 * halfWidth + 4 * spacing
    implicitHeight: titleHeight + spacing + 3 * cellHeight + 2 * spacing

    SabreTitle {
        width: root.halfWidth
        height: root.titleHeight
        text: "Aux"
        handleSide: SabreTitle.Side.Left
    }
    ChannelButtonGrid {
        objectName: "auxGrid"
        y: root.titleHeight + root.spacing
        columns: 4
        rows: 3
        channels: root.channelManager ? root.channelManager.mixChannels : null
        onSetChannelButtonState: (channel, state, buttonItem) => root.setChannelButtonState(channel, state, buttonItem)
    }
    SabreTitle {
        x: root.width - width
        width: root.halfWidth
        height: root.titleHeight
        text: "Groups"
        handleSide: SabreTitle.Side.Right
    }
    ChannelButtonGrid {
        objectName: "groupGrid"
        x: root.width - root.halfWidth
        y: root.titleHeight + root.spacing
        columns: 4
        rows: 3
        channels: root.channelManager ? root.channelManager.groupChannels : null
        onSetChannelButtonState: (channel, state, buttonItem) => root.setChannelButtonState(channel, state, buttonItem)
    }
}
