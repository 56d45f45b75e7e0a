// One entry of a page's left panel: an icon and a title over the selection frame that joins the entry to
// the page. Any release after a press on it is a click, also one that has left the entry.
import QtQuick
import VODaz
import GuiSettingsSingleton

Item {
    id: root

    property url iconSource
    property bool isSelected: false
    property string titleText: ""
    property bool hideCanvas: false
    property real lineWidth: 3

    signal clicked

    ExtendedLeftSelectionIndicator {
        anchors.fill: parent
        anchors.leftMargin: -3 * horizontalGap
        selected: root.isSelected
        hideCanvas: root.hideCanvas
        lineWidth: root.lineWidth
    }

    VectorImage {
        id: icon
        x: horizontalGap
        anchors.verticalCenter: parent.verticalCenter
        width: title.font.pixelSize
        height: width
        fillMode: Image.PreserveAspectFit
        source: root.iconSource
    }

    Text {
        id: title
        anchors.left: icon.right
        anchors.leftMargin: -horizontalGap
        anchors.right: parent.right
        height: parent.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        text: root.titleText
    }

    MouseArea {
        anchors.fill: parent
        onReleased: root.clicked()
    }
}
