// The titled-panel background of the DUV unit's panels: the title tab holds the DUV label instead of a
// title text. It reads the panel's values by the names its loader offers, as every panel background does.
import QtQuick
import VODaz
import VODaz.KXApps

TitledPanelBackground {
    id: root

    readonly property real labelHeight: Math.min(titleHeight, height / 15)
    readonly property real labelWidth: labelHeight / 0.4513889

    textBoxWidth: labelWidth + textSideMargins

    VectorImage {
        objectName: "duvLabel"
        x: root.textSideMargins / 2
        y: (Math.min(titleHeight, root.height) - height) / 2
        width: root.labelWidth
        height: root.labelHeight
        imageWidth: 288
        imageHeight: 130
        source: "qrc:/DUVLabel"
    }
}
