// An image, as a rule a vector drawing, rendered at a pixel size that suits the screen's pixel density
// rather than at the size of its box. The rendered picture is cached by source and pixel size, so the
// instances of one icon at one size share one picture and a source shown again is not drawn anew.
import QtQuick
import QtQuick.Window

Item {
    id: root

    property bool useIdealSize: isDesktopPlatform
    readonly property size idealScreenSize: Qt.size(1920, 1080)
    property alias source: image.source
    property alias fillMode: image.fillMode
    property alias asynchronous: image.asynchronous
    property alias sourceSize: image.sourceSize
    property real imageWidth: 256
    property real imageHeight: 256

    Image {
        id: image

        readonly property real widthScale: root.useIdealSize ? root.Screen.width / root.idealScreenSize.width : 1
        readonly property real heightScale: root.useIdealSize ? root.Screen.height / root.idealScreenSize.height : 1

        anchors.fill: parent
        cache: true
        smooth: true
        sourceSize.width: Math.trunc(root.imageWidth * widthScale * root.Screen.devicePixelRatio)
        sourceSize.height: Math.trunc(root.imageHeight * heightScale * root.Screen.devicePixelRatio)
    }
}
