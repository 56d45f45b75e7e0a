// The frame of the DUV unit's channels: a frame whose upward bump carries the DUV label.
import QtQuick
import VODaz

SymmetricFrame {
    id: root

    bumpDirection: SymmetricFrame.UpOrDown.Up
    bumpWidth: 0.8 * bumpHeight / 0.4513889 + 2 * (incline + curvature)
    radius: cornerRadius
    borderWidth: 2

    VectorImage {
        objectName: "duvLabel"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.bumpHeight * 0.1
        height: root.bumpHeight * 0.8
        width: height / 0.4513889
        imageWidth: 288
        imageHeight: 130
        source: "qrc:/DUVLabel"
    }
}
