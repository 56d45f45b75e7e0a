// The knob: a dial image turned over a base image by dragging; it reads and writes a position 0..1 in
// its driver's floatValue. A null driver (a holder clearing its members before deleting its drivers)
// reads as position 0 and takes no writes.
import QtQuick
// The gesture target is registered into this module at run time, beside its documents.
import VODaz

Item {
    id: root

    property real startAngle: -45
    property real rotationRange: 270
    property real markerImageAngle: 90
    property real step: 1.0
    property real dampingFactor: 4
    property QtObject driver: defaultDriver
    property bool snapValueToStep: false
    property real angle: visible ? angleValue() * rotationRange + startAngle - markerImageAngle : 0
    property string baseImageUrl: ""
    property string baseImageHighlightUrl: ""
    property string dialImageUrl: ""
    property string dialImageHighlightUrl: dialImageUrl
    property alias baseImage: baseImage
    property alias active: mouseArea.active
    property bool invertRotary: false
    property bool disableSwipes: false

    signal pressed
    signal released

    function validate(value) {
        return value;
    }
    function invertValue(value) {
        return 1.0 - value;
    }
    // Any object with a floatValue serves as the driver.
    // qmllint disable
    function driverPosition() {
        return driver ? driver.floatValue : 0;
    }
    // qmllint enable
    // Whole steps over 0..1 at a precision of 1000; halves round up.
    function snapToStep(value) {
        const stepWidth = 1000 / step;
        return Math.round((value * 1000) / stepWidth) * stepWidth / 1000;
    }
    function angleValue() {
        const position = invertRotary ? invertValue(driverPosition()) : driverPosition();
        if (!snapValueToStep || step < 1)
            return position;
        return validate(snapToStep(position));
    }

    width: 20
    height: 20

    QtObject {
        id: defaultDriver
        property real floatValue: 0
    }
    // A press ends when what it writes is re-aimed at another parameter or replaced.
    // The gesture target is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    GestureTarget {
        id: gestureTarget
        targets: [root.driver]
    }
    // qmllint enable

    VectorImage {
        id: baseImage
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        source: root.baseImageUrl
    }

    Image {
        id: baseHighlight
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        source: root.baseImageHighlightUrl
        visible: root.baseImageHighlightUrl !== "" && root.active
    }

    VectorImage {
        id: dialImage
        anchors.centerIn: parent
        width: root.width
        height: root.height
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        source: root.dialImageUrl
        transform: Rotation {
            origin.x: dialImage.width / 2
            origin.y: dialImage.height / 2
            angle: root.angle
        }
    }

    VectorImage {
        id: dialHighlight
        anchors.centerIn: parent
        width: root.width
        height: root.height
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        source: root.dialImageHighlightUrl
        visible: root.dialImageHighlightUrl !== "" && root.active
        transform: Rotation {
            origin.x: dialImage.width / 2
            origin.y: dialImage.height / 2
            angle: root.angle
        }
    }

    MouseArea {
        id: mouseArea

        property int referenceX: 0
        property int referenceY: 0
        property real startValue: 0
        property bool active: false

        anchors.fill: parent
        preventStealing: root.disableSwipes
        onPressed: mouse => {
            referenceX = Math.trunc(mouse.x);
            referenceY = Math.trunc(mouse.y);
            startValue = root.driverPosition();
            active = true;
            root.pressed();
        }
        onPositionChanged: mouse => {
            if (!active)
                return;
            const sign = root.invertRotary ? -1 : 1;
            const dx = sign * (mouse.x - referenceX);
            const dy = -sign * (mouse.y - referenceY);
            const d = Math.abs(dx) > Math.abs(dy) ? dx : dy;
            const candidate = Math.min(1.0, Math.max(0, startValue + d / (root.width * root.dampingFactor)));
            const written = root.step > 1 ? root.snapToStep(candidate) : candidate;
            if (root.driver)
                root.driver.floatValue = root.validate(written);
            referenceX = Math.trunc(mouse.x);
            referenceY = Math.trunc(mouse.y);
            startValue = candidate;
        }
        onReleased: {
            active = false;
            root.released();
        }
    }
}
