// The main mix as one button in a panel titled "MainLR".
import QtQuick
import VODaz
import ConnectionInterfaceSingleton

TitledPanel {
    id: root

    readonly property var channelManager: ConnectionInterface.channelManager

    signal setChannelButtonState(var channel, bool state, var buttonItem)

    title: "MainLR"
    radius: cornerRadius

    ChannelButtonGrid {
        objectName: "mainLRGrid"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.titleHeight + (root.height - root.titleHeight - height) / 2
        columns: 1
        channels: root.channelManager ? root.channelManager.mainLRChannels : null
        onSetChannelButtonState: (channel, state, buttonItem) => root.setChannelButtonState(channel, state, buttonItem)
    }
}
