// What the two picture switches share: the "on"/"off" state read from a driver's value, the picture of
// the lever's position and the click that writes the other state's value. The picture may sit inset in
// the touch area.
import QtQuick

Item {
    id: root

    property var driver: defaultDriver
    property alias defaultDriverValue: defaultDriver.value
    property var fxValues: null
    property bool upIsOn: true
    readonly property bool up: upIsOn ? state === "on" : state === "off"
    property string imageOn: ""
    property string imageOff: ""
    property bool isVertical: true
    readonly property MouseArea mouseArea: pointerArea
    property real pictureInset: 0

    signal pressedSignal

    // A value outside the list counts as "on": only the exact off value is "off".
    function driverState() {
        if (!root.driver)
            return "off";
        if (root.fxValues)
            return root.driver.value === root.fxValues[0] ? "off" : "on";
        return root.driver.value ? "on" : "off";
    }

    state: driverState()

    QtObject {
        id: defaultDriver

        property var value: 0
    }

    Image {
        objectName: "picture"
        anchors.fill: parent
        anchors.margins: root.pictureInset
        source: root.up ? root.imageOff : root.imageOn
        sourceSize.width: Math.max(1, Math.ceil(width))
        sourceSize.height: Math.max(1, Math.ceil(height))
    }

    MouseArea {
        id: pointerArea

        anchors.fill: parent
        // Only a release still inside is a click; with no driver there is nothing to flip.
        onReleased: {
            if (!containsMouse || !root.driver)
                return;
            const idx = root.state === "on" ? 0 : 1;
            root.driver.value = root.fxValues ? root.fxValues[idx] : idx;
            root.pressedSignal();
        }
    }

    states: [
        State {
            name: "on"
        },
        State {
            name: "off"
        }
    ]
}
