// The input channels as buttons, eight columns by six rows, on the grid's cut-out ground.
import QtQuick
import ConnectionInterfaceSingleton

CutoutBackground {
    id: root

    signal setChannelButtonState(var channel, bool state, var buttonItem)

    // qmllint disable unqualified
    source: typeof gridBackgroundSource !== "undefined" ? gridBackgroundSource : ""

    // qmllint enable unqualified
    ChannelButtonGrid {
        objectName: "inputGrid"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.overlayHeight + (root.height - root.overlayHeight - height) / 2
        columns: 8
        channels: ConnectionInterface.channelManager ? ConnectionInterface.channelManager.inputChannels : null
        onSetChannelButtonState: (channel, state, buttonItem) => root.setChannelButtonState(channel, state, buttonItem)
    }
}
