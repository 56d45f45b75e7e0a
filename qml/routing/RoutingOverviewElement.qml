// The titled panel of every routing-strip element: a small title over its content, the pre and post
// colours of its send cells, and a click on a release inside.
import QtQuick
import GuiSettingsSingleton

Item {
    id: root

    property string titleText: ""
    property bool selected: false
    property color preColor: "#00C000"
    property color postColor: "magenta"
    property Component content: null
    // Off while the element stands in a highlighted area that draws the panel itself.
    property bool showBackground: true
    // Out of sight with its strip: its grids make no new cells until it shows (RoutingSendOverviewGrid).
    property bool held: false
    readonly property real titleHeight: Math.round(14 * heightScalingFactor)
    readonly property alias contentItem: contentLoader.item
    readonly property var skin: theme.velloq.routingStripItemSkin

    signal clicked

    Rectangle {
        anchors.fill: parent
        radius: cornerRadius
        color: root.skin.subPanelColor
        visible: root.showBackground && !root.selected
    }
    MouseArea {
        objectName: "elementArea"
        anchors.fill: parent
        onReleased: {
            if (containsMouse)
                root.clicked();
        }
    }
    Text {
        id: title
        width: root.width
        height: root.titleHeight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.VerticalFit
        minimumPixelSize: 4
        text: root.titleText
        color: root.skin.titleTextColor
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: root.titleHeight
        visible: root.titleText !== ""
    }
    Loader {
        id: contentLoader
        y: root.titleText !== "" ? title.height : 0
        width: root.width
        height: root.height - y
        sourceComponent: root.content
    }
}
