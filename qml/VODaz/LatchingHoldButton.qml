// A guarded on/off switch (phantom power): it switches only once a press has been held for holdTime
// with the pointer inside, and shows the hold's progress meanwhile.
import QtQuick

Rectangle {
    id: root

    property SkinLatchingButton skin: theme.common.latchingButtonSkin
    property string text: ""
    // The theme's face unless a user names another: no family at all draws in the platform's default face.
    property string fontFamily: theme.font.normalFamily
    property real fontPixelSize: 10
    property alias mouseArea: mouseArea
    property var driver: internalDriver
    // No skin carries a hold time; users set their own, this is the fallback.
    property real holdTime: 1000
    property color textColor: state === "on" ? skin.latchTextColor : skin.textColor
    property real progress: 0
    property Gradient onGradient: skin.onGradient
    property Gradient offGradient: skin.offGradient

    state: driver && driver.value ? "on" : "off"
    gradient: state === "on" ? onGradient : offGradient
    border.width: skin.border.width
    width: skin.width
    height: skin.height
    radius: skin.radius

    QtObject {
        id: internalDriver
        property bool value: false
    }

    // The caption exists only while there is a text; the linter does not follow ids into the component.
    // qmllint disable unqualified
    Loader {
        anchors.centerIn: parent
        active: root.text !== ""
        sourceComponent: Text {
            text: root.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            lineHeight: 0.8
            color: root.textColor
            font.family: root.fontFamily
            font.pixelSize: root.fontPixelSize
        }
    }
    // qmllint enable unqualified

    Rectangle {
        id: pressOverlay
        anchors.fill: parent
        radius: root.radius
        color: Qt.rgba(0, 0, 0, 0.3)
        visible: mouseArea.pressed && mouseArea.containsMouse
    }

    MouseArea {
        id: mouseArea

        // The current press has already switched.
        property bool locked: false

        anchors.fill: parent
        pressAndHoldInterval: root.holdTime
        onPressed: {
            root.progress = 0;
            locked = false;
        }
        onPressAndHold: {
            if (!containsMouse || locked)
                return;
            root.progress = 0;
            locked = true;
            if (root.driver)
                root.driver.value = root.state !== "on";
        }
        onReleased: {
            root.progress = 0;
            locked = false;
        }
        onCanceled: {
            root.progress = 0;
            locked = false;
        }

        Timer {
            id: tickTimer
            objectName: "tickTimer"
            interval: Math.floor(root.holdTime / 32)
            repeat: true
            running: mouseArea.pressed
            onTriggered: root.progress = mouseArea.locked ? 0 : Math.min(1, root.progress + 1 / 32)
        }
    }
}
