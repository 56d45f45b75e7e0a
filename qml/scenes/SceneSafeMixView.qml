// The mixes of the scene safes: the aux and group buttons over the main mix and the matrices, on the
// grid's cut-out ground.
import QtQuick
import GuiSettingsSingleton

CutoutBackground {
    id: root

    // qmllint disable unqualified
    readonly property real sideMargins: (0.125 * width - Math.min(0.125 * width * 0.9, buttonWidth)) * 0.5
    readonly property real titleHeight: Math.min(height / 6, 2 * theme.font.normalPixelSize)
    readonly property real renderedButtonContainerHeight: 0.25 * auxGroupButtons.height
    readonly property real renderedButtonContainerWidth: (width - 6 * sideMargins) * 0.125
    readonly property real verticalMargin: (height / 6 - Math.min(height / 6 * 0.9, buttonHeight)) * 0.5

    signal setChannelButtonState(var channel, bool state, var buttonItem)

    source: typeof gridBackgroundSource !== "undefined" ? gridBackgroundSource : ""

    // qmllint enable unqualified
    Item {
        id: content
        anchors.fill: parent
        anchors.topMargin: root.overlayHeight + root.verticalMargin
        anchors.bottomMargin: root.verticalMargin
        anchors.leftMargin: root.sideMargins
        anchors.rightMargin: root.sideMargins

        AuxGroupButtons {
            id: auxGroupButtons
            objectName: "auxGroupButtons"
            x: root.sideMargins
            width: content.width - 2 * root.sideMargins
            height: content.height * 4 / 6
            onSetChannelButtonState: (channel, state, buttonItem) => root.setChannelButtonState(channel, state, buttonItem)
        }
        Item {
            id: lowerRow
            // qmllint disable unqualified
            y: auxGroupButtons.height + (root.renderedButtonContainerHeight - Math.min(0.9 * root.renderedButtonContainerHeight, buttonHeight)) * 0.5
            // qmllint enable unqualified
            width: content.width
            height: content.height - y

            MainLRButtonInTitledPanel {
                objectName: "mainLRPanel"
                width: matrixButtons.x
                height: lowerRow.height
                titleHeight: root.titleHeight
                onSetChannelButtonState: (channel, state, buttonItem) => root.setChannelButtonState(channel, state, buttonItem)
            }
            MatrixButtons {
                id: matrixButtons
                objectName: "matrixButtons"
                x: lowerRow.width - width
                width: 6 * root.renderedButtonContainerWidth + 3 * root.sideMargins
                height: lowerRow.height
                // qmllint disable unqualified
                radius: cornerRadius
                borderWidth: containerBorderWidth
                // qmllint enable unqualified
                fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                bumpHeight: root.titleHeight
                onSetChannelButtonState: (channel, state, buttonItem) => root.setChannelButtonState(channel, state, buttonItem)
            }
        }
    }
}
