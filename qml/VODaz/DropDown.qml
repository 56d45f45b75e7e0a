// A closed combo box: the current choice at the left and a chevron box at the right; it holds no list,
// its user opens one on pressedSignal.
import QtQuick

Rectangle {
    id: root

    property SkinDropDown skin: theme.common.dropDownSkin
    property string text: ""
    // The theme's face unless a user names another: no family at all draws in the platform's default face.
    property string fontFamily: theme.font.normalFamily
    property real fontPixelSize: 10
    property color fontColor: enabled ? skin.textColor : border.color
    property bool mouseHover: false
    property alias pressed: mouseArea.pressed
    property color highlightColor: skin.hoverColor

    signal pressedSignal

    border.color: enabled ? skin.border.color : skin.border.disabledColor
    border.width: skin.border.width
    color: skin.mainColor
    gradient: skin.gradient
    width: skin.width
    height: skin.height
    radius: skin.radius

    // A long text runs on under the right box, which covers it: nothing is elided.
    Text {
        x: Math.max(10, 0.01 * root.width)
        anchors.verticalCenter: parent.verticalCenter
        width: root.width * (1 - root.skin.textInset)
        height: root.height * (1 - root.skin.textInset)
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        font.family: root.fontFamily
        font.pixelSize: root.fontPixelSize
        fontSizeMode: root.skin.font.sizeMode
        minimumPixelSize: 6
        color: root.fontColor
        text: root.text
    }

    Rectangle {
        id: rightBox
        anchors.top: parent.top
        anchors.right: parent.right
        width: root.height
        height: root.height
        color: root.skin.mainColor

        VectorImage {
            id: chevron
            objectName: "chevron"
            anchors.centerIn: parent
            width: 0.3 * rightBox.width
            height: 0.3 * rightBox.height
            imageWidth: 9
            imageHeight: 5
            fillMode: Image.PreserveAspectFit
            source: "qrc:/DropDown"
            rotation: root.pressed ? 180 : 0
            smooth: true
            antialiasing: true
            layer.enabled: true
            layer.smooth: true
            layer.mipmap: true
            layer.samples: 4
        }
    }

    Rectangle {
        id: separator
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: rightBox.left
        width: root.skin.border.width
        color: root.border.color
    }

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.highlightColor
        visible: (mouseArea.pressed || root.mouseHover) && mouseArea.containsMouse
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
