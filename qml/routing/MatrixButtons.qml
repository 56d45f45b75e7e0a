// The matrices as one row of buttons in a frame whose "Matrix" bump hangs from its top edge.
import QtQuick
import ConnectionInterfaceSingleton

SymmetricFrame {
    id: root

    readonly property var channelManager: ConnectionInterface.channelManager

    signal setChannelButtonState(var channel, bool state, var buttonItem)

    titleText: "Matrix"
    bumpDirection: SymmetricFrame.UpOrDown.Down
    radius: cornerRadius
    borderWidth: 2

    ChannelButtonGrid {
        objectName: "matrixGrid"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.bumpHeight + (root.height - root.bumpHeight - height) / 2
        rows: 1
        channels: root.channelManager ? root.channelManager.matrixChannels : null
        onSetChannelButtonState: (channel, state, buttonItem) => root.setChannelButtonState(channel, state, buttonItem)
    }
}
