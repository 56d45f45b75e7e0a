// The FX and DUV channels as buttons: an "FX" panel with its sends in a column and its returns in two
// columns filled top to bottom, and the DUV frame with the same two parts.
pragma ComponentBehavior: Bound
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

CutoutBackground {
    id: root

    readonly property var channelManager: ConnectionInterface.channelManager
    // qmllint disable unqualified
    readonly property real cellWidth: buttonWidth
    readonly property real cellHeight: buttonHeight
    readonly property real spacing: containerBorderWidth
    // qmllint enable unqualified
    readonly property real partTitleHeight: 1.4 * GuiSettings.fontSettings.smallPixelSize
    readonly property real panelWidth: 3 * cellWidth + 6 * spacing + 2 * partTitleHeight
    readonly property real panelHeight: 4 * cellHeight + 3 * spacing + partTitleHeight + GuiSettings.fontSettings.normalPixelSize * 3
    readonly property real contentTop: overlayHeight + (height - overlayHeight - panelHeight) / 2

    signal setChannelButtonState(var channel, bool state, var buttonItem)

    // qmllint disable unqualified
    source: typeof gridBackgroundSource !== "undefined" ? gridBackgroundSource : ""
    // qmllint enable unqualified

    // One unit family's sends (a column) and returns (two columns, top to bottom).
    component SendsAndReturns: Item {
        id: parts

        property var sends: null
        property var returns: null
        property real cellWidth: 0
        property real cellHeight: 0
        property real spacing: 0
        property real titleHeight: 0

        signal setChannelButtonState(var channel, bool state, var buttonItem)

        Text {
            width: parts.cellWidth
            height: parts.titleHeight
            horizontalAlignment: Text.AlignHCenter
            text: "Sends"
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.smallPixelSize
        }
        ChannelButtonGrid {
            objectName: "sendsColumn"
            y: parts.titleHeight
            columns: 1
            channels: parts.sends
            onSetChannelButtonState: (channel, state, buttonItem) => parts.setChannelButtonState(channel, state, buttonItem)
        }
        Text {
            x: parts.cellWidth + 2 * parts.spacing
            width: 2 * parts.cellWidth + parts.spacing
            height: parts.titleHeight
            horizontalAlignment: Text.AlignHCenter
            text: "Returns"
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.smallPixelSize
        }
        ChannelButtonGrid {
            objectName: "returnsGrid"
            x: parts.cellWidth + 2 * parts.spacing
            y: parts.titleHeight
            rows: 4
            columns: 2
            flow: Grid.TopToBottom
            channels: parts.returns
            onSetChannelButtonState: (channel, state, buttonItem) => parts.setChannelButtonState(channel, state, buttonItem)
        }
    }

    TitledPanel {
        id: fxPanel
        objectName: "fxPanel"
        x: root.width / 2 - width - root.cellWidth / 3
        y: root.contentTop
        width: root.panelWidth
        height: root.panelHeight
        title: "FX"
        radius: cornerRadius

        SendsAndReturns {
            x: root.partTitleHeight
            y: fxPanel.titleHeight + root.spacing
            sends: root.channelManager ? root.channelManager.fxSends : null
            returns: root.channelManager ? root.channelManager.fxReturns : null
            cellWidth: root.cellWidth
            cellHeight: root.cellHeight
            spacing: root.spacing
            titleHeight: root.partTitleHeight
            onSetChannelButtonState: (channel, state, buttonItem) => root.setChannelButtonState(channel, state, buttonItem)
        }
    }
    DUVFrame {
        id: duvFrame
        objectName: "duvFrame"
        x: root.width / 2 + root.cellWidth / 3
        y: root.contentTop - bumpHeight + fxPanel.titleHeight
        width: root.panelWidth
        height: root.panelHeight + bumpHeight - fxPanel.titleHeight

        SendsAndReturns {
            x: root.partTitleHeight
            y: duvFrame.bumpHeight + root.spacing
            sends: root.channelManager ? root.channelManager.duvSends : null
            returns: root.channelManager ? root.channelManager.duvReturns : null
            cellWidth: root.cellWidth
            cellHeight: root.cellHeight
            spacing: root.spacing
            titleHeight: root.partTitleHeight
            onSetChannelButtonState: (channel, state, buttonItem) => root.setChannelButtonState(channel, state, buttonItem)
        }
    }
}
