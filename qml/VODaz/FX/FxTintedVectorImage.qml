// A vector drawing shown in one colour with its own alpha kept, fitted into the item with its proportions
// kept and centred. The colour is applied by the image provider, so it draws on every scene-graph backend,
// the software one included.
import QtQuick
import MVImageFX

Item {
    id: root

    // "qrc:/..." address of an SVG resource; empty shows nothing.
    property string source: ""
    property color colour: "#FFFFFF"
    readonly property alias status: tinted.status

    // The drawing's own proportions, from its natural size.
    Image {
        id: probe
        visible: false
        source: root.source
    }

    Image {
        id: tinted
        objectName: "tintedImage"

        readonly property real aspect: probe.implicitHeight > 0 ? probe.implicitWidth / probe.implicitHeight : 1
        readonly property bool wide: root.height <= 0 || aspect >= root.width / root.height

        anchors.centerIn: parent
        width: wide ? root.width : root.height * aspect
        height: wide ? root.width / aspect : root.height
        // The provider renders the drawing at exactly this size, stretched to it: hence the fitted box.
        sourceSize: Qt.size(Math.max(1, Math.round(width)), Math.max(1, Math.round(height)))
        source: root.source === "" || probe.status !== Image.Ready || width < 1 || height < 1 ? "" : ImageFX.colorVector(root.source, root.colour)
        // One picture per drawing, colour and size, shared and kept while shown again.
        cache: true
        smooth: true
        antialiasing: true
    }
}
