// The mixes as buttons: the aux and group grids over the main mix's panel, on the grid's cut-out ground.
import QtQuick

CutoutBackground {
    id: root

    readonly property real contentTop: overlayHeight
    readonly property real contentHeight: height - contentTop

    signal setChannelButtonState(var channel, bool state, var buttonItem)

    // qmllint disable unqualified
    source: typeof gridBackgroundSource !== "undefined" ? gridBackgroundSource : ""

    // qmllint enable unqualified
    AuxGroupButtons {
        objectName: "auxGroupButtons"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.contentTop
        width: implicitWidth
        height: root.contentHeight * 4 / 6
        onSetChannelButtonState: (channel, state, buttonItem) => root.setChannelButtonState(channel, state, buttonItem)
    }
    MainLRButtonInTitledPanel {
        objectName: "mainLRPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.contentTop + root.contentHeight * 4 / 6
        width: root.width / 4
        height: root.contentHeight * 2 / 6
        onSetChannelButtonState: (channel, state, buttonItem) => root.setChannelButtonState(channel, state, buttonItem)
    }
}
