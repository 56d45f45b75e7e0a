// A grid of stereo links, one toggle per input pair or mix, over an apply/cancel pair: a toggle asks its
// owner to flip that link in the local copy and shows the copy's value.
import QtQuick
import VODaz
import GuiSettingsSingleton

Item {
    id: root

    property var model: null
    property int columns: 8
    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonHeight: 70
    property int buttonWidth: 200
    readonly property alias applyCancel: applyCancel

    signal buttonClicked(int buttonIndex)
    signal apply
    signal cancel

    Grid {
        id: grid
        objectName: "stereoGrid"
        x: 8 * root.horizontalGap
        y: 8 * root.verticalGap
        width: root.width - 2 * x
        height: applyCancel.y - 16 * root.verticalGap - y
        rows: 3
        columns: root.columns
        spacing: root.verticalGap

        // The linter does not follow ids into the delegate without a component-bound pragma, which the
        // formatter of this Qt cuts.
        // qmllint disable unqualified
        DelegateRepeater {
            rows: root.model

            Item {
                id: cell

                required property int index
                required property var model

                width: (grid.width - (root.columns - 1) * grid.spacing) / root.columns
                height: (grid.height - 2 * grid.spacing) / 3

                Text {
                    id: cellTitle
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: cell.model.buttonText
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                }
                LatchingButton {
                    objectName: "stereoButton" + cell.index
                    y: cellTitle.height + root.verticalGap / 2
                    width: parent.width
                    height: Math.min(root.buttonHeight, parent.height - y)
                    text: cell.model.value ? "Stereo" : "Mono"
                    enabled: cell.model.type !== -1
                    opacity: enabled ? 1.0 : 0.5
                    textColor: enabled ? theme.colors.activebuttontext : "#202020"
                    enableExternalControl: true
                    externalValue: !!cell.model.value
                    assignDriverValue: function (newValue) {}
                    latchingColor: Qt.rgba(1, 1, 1, 0.9)
                    latchOnGradient: null
                    autoTextColorEnable: true
                    border.color: "#202020"
                    fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                    onClicked: root.buttonClicked(cell.index)
                }
            }
        }
        // qmllint enable unqualified
    }
    ApplyCancel {
        id: applyCancel
        objectName: "stereoApplyCancel"
        y: root.height - 2 * root.verticalGap - height
        width: root.width
        buttonWidth: Math.round(0.128 * root.width)
        buttonHeight: Math.round(0.096 * root.height)
        onApplySignal: root.apply()
        onCancelSignal: root.cancel()
    }
}
