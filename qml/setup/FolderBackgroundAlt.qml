// A folder-shaped panel background: a dark body under a folder top and bottom, drawn open or closed.
import QtQuick
import VODaz

Rectangle {
    id: root

    property bool openFolderView: true
    readonly property real topOverlayHeight: height * 65 / 476

    color: "#303030"
    radius: 6

    // The linter does not follow ids into inline components without a component-bound pragma, which the
    // formatter of this Qt cuts.
    // qmllint disable unqualified
    component Part: VectorImage {
        width: root.width
        height: root.topOverlayHeight
        imageWidth: 2869
        imageHeight: 1559
        fillMode: Image.Stretch
    }

    // qmllint enable unqualified
    Part {
        objectName: "folderTop"
        source: root.openFolderView ? "qrc:/FolderBGOpenTop" : "qrc:/FolderBGCloseTop"
    }
    Part {
        objectName: "folderBottom"
        y: root.height - height
        source: root.openFolderView ? "qrc:/FolderBGCloseBottom" : "qrc:/FolderBGOpenBottom"
    }
}
