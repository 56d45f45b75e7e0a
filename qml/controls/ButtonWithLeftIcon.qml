// A push button with an icon at its left and a caption to its right, behind a permission gate. The icon
// gives way to a long caption down to a floor, and a column sharing longestTextWidth keeps one icon size.
import QtQuick
import VODaz
import GuiSettingsSingleton

Rectangle {
    id: root

    property url iconSource
    property string buttonText: ""
    property string fontFamily: GuiSettings.fontSettings.normalFamily
    property int fontPixelSize: 0
    property color textColor: theme.colors.buttontext
    property bool userPermissionEnabled: true
    property real longestTextWidth: 0

    signal clicked
    signal userPermissionBlocked

    gradient: theme.common.standardButtonSkin.gradient
    radius: theme.common.buttonRadius
    border.color: theme.common.border.color
    border.width: theme.common.border.width
    opacity: enabled ? 1.0 : 0.5

    VectorImage {
        id: icon
        objectName: "icon"

        readonly property real margin: Math.max(8, Math.floor(0.20 * root.height))
        readonly property real available: root.width - Math.max(root.longestTextWidth, caption.implicitWidth) - 3 * margin

        x: margin
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0.40 * root.height, Math.min(0.55 * root.height, available))
        height: width
        fillMode: Image.PreserveAspectFit
        source: root.iconSource
    }

    Text {
        id: caption
        anchors.left: icon.right
        anchors.leftMargin: icon.margin
        anchors.right: parent.right
        anchors.rightMargin: icon.margin
        height: parent.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: root.fontFamily
        font.pixelSize: root.fontPixelSize > 0 ? root.fontPixelSize : GuiSettings.fontSettings.normalPixelSize
        color: root.textColor
        text: root.buttonText
    }

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: Qt.rgba(0, 0, 0, 0.3)
        visible: mouseArea.pressed && mouseArea.containsMouse && root.enabled
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        enabled: root.enabled
        onReleased: {
            if (!containsMouse)
                return;
            if (root.userPermissionEnabled)
                root.clicked();
            else
                root.userPermissionBlocked();
        }
    }
}
