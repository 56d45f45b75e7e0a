// A round button showing one icon, for the chooser's help and refresh.
import QtQuick
import VODaz

Rectangle {
    id: root

    property real size: 48
    property alias source: icon.source

    signal clicked

    width: size
    height: size
    radius: size / 2
    color: buttonArea.pressed ? "#404040" : "transparent"
    border.color: "white"
    border.width: Math.max(1, size / 24)

    VectorImage {
        id: icon
        anchors.fill: parent
        anchors.margins: root.size * 0.18
        fillMode: Image.PreserveAspectFit
    }
    MouseArea {
        id: buttonArea
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
