// The ground of a channel-button grid: a picture scaled to the width with a band along its top kept free
// for a title, on a dark rounded fill where the picture is shorter than the grid.
import QtQuick
import VODaz

Item {
    id: root

    property url source: ""
    readonly property real sourceWidth: 2869
    readonly property real sourceHeight: 1559
    readonly property real imageHeight: width * sourceHeight / sourceWidth
    readonly property real overlayHeight: imageHeight * 65 / 476

    Rectangle {
        objectName: "cutoutFill"
        anchors.fill: parent
        radius: cornerRadius
        color: "#303030"
        visible: String(root.source) !== "" && root.imageHeight < root.height
    }
    VectorImage {
        objectName: "cutoutImage"
        width: root.width
        height: root.imageHeight
        imageWidth: root.sourceWidth
        imageHeight: root.sourceHeight
        fillMode: Image.Stretch
        source: root.source
        visible: String(root.source) !== ""
    }
}
