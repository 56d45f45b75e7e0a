// The push button: a skinned rectangle with a centred caption that signals a tap released inside it.
import QtQuick

Rectangle {
    id: root

    property SkinButton skin: theme.common.standardButtonSkin
    property string text: ""
    // The theme's face unless a user names another: no family at all draws in the platform's default face.
    property string fontFamily: theme.font.normalFamily
    property real fontPixelSize: 10
    property color fontColor: enabled ? skin.textColor : border.color
    property bool mouseHover: false
    property alias pressed: mouseArea.pressed
    property color highlightColor: skin.hoverColor
    // Room kept clear between the caption and either side; a caption too long for what is left shrinks to fit.
    property real textPadding: 0

    // Emitted at the release inside the button, despite the name.
    signal pressedSignal

    border.color: enabled ? skin.border.color : skin.border.disabledColor
    border.width: skin.border.width
    color: skin.mainColor
    gradient: skin.gradient
    width: skin.width
    height: skin.height
    radius: skin.radius

    Text {
        id: caption
        anchors.centerIn: parent
        width: root.width * (1 - root.skin.textInset) - 2 * root.textPadding
        height: root.height * (1 - root.skin.textInset)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: root.textPadding > 0 ? Text.HorizontalFit : root.skin.font.sizeMode
        minimumPixelSize: 6
        font.family: root.fontFamily
        font.pixelSize: root.fontPixelSize
        color: root.fontColor
        text: root.text
    }

    Rectangle {
        id: overlay
        anchors.fill: parent
        radius: root.radius
        color: root.highlightColor
        visible: mouseArea.containsMouse && (mouseArea.pressed || mouseArea.hoverEnabled)
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: root.enabled && root.mouseHover && root.visible
        onReleased: {
            if (containsMouse)
                root.pressedSignal();
        }
    }
}
