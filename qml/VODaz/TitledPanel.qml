// A framed box with a title that groups controls. Its skin's background draws the frame (and, in the
// application's look, the title); the panel draws a plain title bar only while the skin asks for one.
import QtQuick

Item {
    id: root

    property string title: ""
    property SkinTitledPanel skin: theme.common.titledPanelSkin
    property QtObject skin_data: null
    property Component background: skin.background
    property real borderWidth: skin.border.width
    property color borderColor: skin.border.color
    property real titleHeight: defaultTitleHeight
    property alias titleWidth: titleBar.width
    property real fontPixelSize: theme.font.normalPixelSize
    property color titleBackgroundColor: skin.titleBackgroundColor
    property color titleTextColor: skin.textColor
    property bool lhsTitleBar: false
    property real radius: theme.common.radius
    property color color: "transparent"
    // Taken and kept for users that set it; the drawn border is borderWidth and borderColor.
    property QmlTypeBorder border: QmlTypeBorder {
    }
    readonly property alias loadedBackground: backgroundLoader.item
    readonly property real defaultTitleHeight: skin.titleHeight

    // The background finds these by name: the loader is its context object.
    Loader {
        id: backgroundLoader

        readonly property string title: root.title
        readonly property var skin_data: root.skin_data
        readonly property real borderWidth: root.borderWidth
        readonly property color borderColor: root.borderColor
        readonly property color titleBackgroundColor: root.titleBackgroundColor
        readonly property color titleTextColor: root.titleTextColor
        readonly property real cornerRadius: root.radius
        readonly property real fontPixelSize: root.fontPixelSize
        readonly property real titleHeight: root.titleHeight
        readonly property color panelColor: root.color

        anchors.fill: parent
        sourceComponent: root.background
    }

    Rectangle {
        id: titleBar
        visible: root.skin.showDefaultTitle
        enabled: visible
        width: root.lhsTitleBar ? Math.round(70 * widthScalingFactor) : root.width
        height: root.lhsTitleBar ? root.height : Math.round(70 * heightScalingFactor)
        color: root.titleBackgroundColor
        radius: root.radius

        // Squares the lower corners: only the upper two show rounded.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.height / 2
            color: parent.color
        }
        Text {
            anchors.centerIn: parent
            rotation: root.lhsTitleBar ? -90 : 0
            text: root.title
            color: root.titleTextColor
            font.family: theme.font.normalFamily || Qt.application.font.family
            font.pixelSize: root.fontPixelSize
        }
    }
}
