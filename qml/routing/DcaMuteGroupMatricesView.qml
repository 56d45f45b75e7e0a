// The matrices as one row of six button columns, centred, on the grid's cut-out ground.
import QtQuick

CutoutBackground {
    id: root

    // qmllint disable unqualified
    readonly property real cellWidth: buttonWidth
    readonly property real cellHeight: buttonHeight
    readonly property real spacing: containerBorderWidth

    // qmllint enable unqualified
    signal setChannelButtonState(var channel, bool state, var buttonItem)

    // qmllint disable unqualified
    source: typeof gridBackgroundSource !== "undefined" ? gridBackgroundSource : ""

    // qmllint enable unqualified
    MatrixButtons {
        objectName: "matrixButtons"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.overlayHeight + (root.height - root.overlayHeight - height) / 2
        width: 6 * root.cellWidth + 7 * root.spacing + 2 * root.cellWidth / 3
        height: root.cellHeight + bumpHeight + 4 * root.spacing
        onSetChannelButtonState: (channel, state, buttonItem) => root.setChannelButtonState(channel, state, buttonItem)
    }
}
