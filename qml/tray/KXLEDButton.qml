// A key with an LED: the lamp follows the key's driver, or another driver that carries the lamp; a
// release inside toggles the driver unless the key leaves that to its owner.
import QtQuick

Item {
    id: root

    property var driver: defaultDriver
    property var ledDriver: defaultLEDDriver
    property color ledColor: "red"
    property real ledGlassWidthRatio: 0.33
    property real ledGlassHeightRatio: 0.2
    property bool internalDriverComms: true
    property bool userPermissionEnabled: true
    property bool fullGlow: true
    property bool offWhenDisabled: false
    property bool alwaysOn: false
    property alias defaultDriver: internalDriver
    property alias defaultLEDDriver: builtInLamp
    property alias inverseLEDDriver: inverseLamp
    readonly property color lampColor: (offWhenDisabled && !enabled) || !ledDriver ? "transparent" : ledDriver.color

    signal userPermissionBlocked
    signal pressed
    signal touchUpInArea
    signal released

    state: driver && driver.value ? "on" : "off"

    QtObject {
        id: internalDriver
        property int value: 0
    }
    QtObject {
        id: builtInLamp
        readonly property color color: (root.driver && root.driver.value) || root.alwaysOn ? root.ledColor : "transparent"
    }
    QtObject {
        id: inverseLamp
        readonly property color color: root.driver && root.driver.value ? "transparent" : root.ledColor
    }

    Rectangle {
        id: face
        anchors.fill: parent
        color: Qt.rgba(0.94, 0.94, 0.94, 0.9)
        radius: 0.1 * root.height
        border.color: Qt.rgba(0.1, 0.1, 0.1, 1)
        border.width: 0.02 * root.height
    }
    Rectangle {
        id: glow
        anchors.fill: parent
        radius: face.radius
        color: root.lampColor
        opacity: 0.4
        visible: root.fullGlow
    }
    Rectangle {
        id: glass
        width: root.ledGlassWidthRatio * root.width
        height: root.ledGlassHeightRatio * root.height
        anchors.horizontalCenter: parent.horizontalCenter
        y: height
        radius: height / 2
        color: Qt.rgba(0.05, 0.05, 0.05, 0.9)

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: root.lampColor
        }
    }
    Rectangle {
        id: pressVeil
        anchors.fill: parent
        radius: face.radius
        color: Qt.rgba(0, 0, 0, 0.3)
        visible: mouseArea.pressed && mouseArea.containsMouse
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onPressed: root.pressed()
        onReleased: {
            if (!containsMouse) {
                root.released();
                return;
            }
            root.touchUpInArea();
            if (!root.internalDriverComms)
                return;
            if (!root.userPermissionEnabled) {
                root.userPermissionBlocked();
                return;
            }
            root.driver.value = root.driver.value ? 0 : 1;
        }
    }
}
