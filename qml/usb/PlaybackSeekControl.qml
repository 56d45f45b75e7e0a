// The seek fader of a drive transport: a knob on a track that follows a driver's value between min and max.
// A drag moves the knob at once, damped by any movement across the track, and writes the driver only once,
// on release; a tap without movement writes nothing, and two quick taps are a double click.
import QtQuick
import VODaz

Item {
    id: root

    property bool horizontal: false
    property real trackThickness: 3
    property real trackLength: 200
    // Any object with floatValue, and min() and max() where its range is not 0 to 1.
    property var driver: QtObject {
        property real floatValue: 0
    }
    property real min: driver && typeof driver.min === "function" ? driver.min() : 0
    property real max: driver && typeof driver.max === "function" ? driver.max() : 1
    property real faderYThreshold: 0
    property real faderXYThresholdRatio: 1.0
    property bool glowOnTouch: true
    property bool tftConnectable: false
    property bool externalCancel: false
    property alias faderKnob: knob
    property alias faderBackground: track
    property alias touchArea: touchArea
    property alias glow: glow

    readonly property real maxPosition: trackThickness / 2
    readonly property real minPosition: horizontal ? width - knob.width - trackThickness / 2 : height - knob.height
    readonly property real totalRange: minPosition - maxPosition
    readonly property real range: max - min
    // The driver's value on 0 to 1, or where the drag has taken the knob while touched; never NaN.
    readonly property real driverFraction: {
        const value = driver ? Number(driver.floatValue) : 0;
        const fraction = range !== 0 ? (value - min) / range : 0;
        return isFinite(fraction) ? Math.max(0, Math.min(1, fraction)) : 0;
    }
    readonly property real shownValue: drag.touched ? (range !== 0 ? (drag.target - min) / range : 0) : driverFraction

    signal driverValueUpdate(real value)
    signal doubleClicked

    enabled: false
    implicitWidth: horizontal ? trackLength : knob.width
    implicitHeight: horizontal ? knob.height : trackLength

    // The gesture's state: where it started, where the knob was, the value it is heading for.
    QtObject {
        id: drag

        property bool touched: false
        // Set once the knob has been taken somewhere, or the press has been held a while.
        property bool moved: false
        property bool following: false
        property real target: 0
        property point start
        property real startKnob: 0
        property real damping: 1
        property int pressesWithoutMove: 0
        property double firstPressTime: 0
    }

    Rectangle {
        id: track
        objectName: "track"
        x: root.horizontal ? knob.width / 2 : (root.width - width) / 2
        y: root.horizontal ? (root.height - height) / 2 : knob.height / 2
        width: root.horizontal ? root.width - knob.width : root.trackThickness
        height: root.horizontal ? root.trackThickness : root.height - knob.height
        gradient: theme.colors.backgroundGradient

        Rectangle {
            objectName: "fill"
            width: root.horizontal ? (root.enabled ? Math.max(0, knob.x - 2) : 0) : parent.width
            height: root.horizontal ? parent.height : (root.enabled ? Math.max(0, parent.height - (knob.y + knob.height / 2 - track.y)) : 0)
            anchors.bottom: root.horizontal ? undefined : parent.bottom
            color: "#43adff"
        }
    }

    Rectangle {
        id: knob
        objectName: "knob"
        x: root.horizontal ? root.minPosition - (1 - root.shownValue) * root.totalRange : (root.width - width) / 2
        y: root.horizontal ? (root.height - height) / 2 : root.minPosition - root.shownValue * root.totalRange
        width: Math.round(128 * heightScalingFactor)
        height: width
        radius: width / 2
        visible: root.enabled
        color: Qt.rgba(1, 1, 1, 0.4)
        border.color: theme.colors.titled_panel_bordercolor
        border.width: 1

        Rectangle {
            anchors.centerIn: parent
            width: root.horizontal ? 3 : parent.width - 2 * parent.border.width
            height: root.horizontal ? parent.height - 2 * parent.border.width : 3
            color: "white"
        }
    }

    Item {
        id: glow
        objectName: "glow"
        anchors.fill: parent
        visible: root.glowOnTouch && drag.touched
        opacity: drag.damping

        Rectangle {
            x: track.x
            y: track.y + (track.height - height) / 2
            width: track.width
            height: Math.max(track.height, knob.height / 4)
            radius: height / 2
            color: Qt.rgba(0x43 / 255, 0xad / 255, 1, 0.5)
        }
        Rectangle {
            x: knob.x
            y: knob.y
            width: knob.width
            height: knob.height
            radius: knob.radius
            color: Qt.rgba(0x43 / 255, 0xad / 255, 1, 0.5)
        }
    }

    // After a quarter second held, the knob follows every movement along.
    Timer {
        id: moveTimer
        interval: 250
        onTriggered: drag.moved = true
    }

    MouseArea {
        id: touchArea
        objectName: "touchArea"
        anchors.fill: parent
        preventStealing: true
        onPressed: mouse => {
            if (root.tftConnectable) {
                if (root.driver && typeof root.driver.requestToggleExternalControl === "function")
                    root.driver.requestToggleExternalControl();
                return;
            }
            drag.start = Qt.point(mouse.x, mouse.y);
            drag.startKnob = root.horizontal ? knob.x : knob.y;
            drag.target = root.min + root.shownValue * root.range;
            drag.damping = 1;
            drag.moved = false;
            drag.following = false;
            drag.touched = true;
            if (drag.pressesWithoutMove === 0)
                drag.firstPressTime = Date.now();
            ++drag.pressesWithoutMove;
            moveTimer.restart();
        }
        onPositionChanged: mouse => {
            if (!drag.touched)
                return;
            const along = root.horizontal ? mouse.x - drag.start.x : mouse.y - drag.start.y;
            const across = root.horizontal ? mouse.y - drag.start.y : mouse.x - drag.start.x;
            if (!drag.moved && !drag.following) {
                if (Math.abs(along) <= root.faderYThreshold || Math.abs(along) <= root.faderXYThresholdRatio * Math.abs(across))
                    return;
                drag.following = true;
            }
            drag.pressesWithoutMove = 0;
            const spread = root.horizontal ? touchArea.height : touchArea.width;
            drag.damping = spread > 0 ? Math.exp(-Math.abs(across) / spread) : 1;
            const damped = along * drag.damping;
            if (Math.abs(damped) <= 1 || root.totalRange <= 0)
                return;
            drag.start = Qt.point(mouse.x, mouse.y);
            const target = Math.max(root.maxPosition, Math.min(root.minPosition, drag.startKnob + damped));
            const fromMin = (root.minPosition - target) / root.totalRange;
            drag.target = root.min + (root.horizontal ? 1 - fromMin : fromMin) * root.range;
            drag.startKnob = root.horizontal ? knob.x : knob.y;
            drag.moved = true;
        }
        onReleased: {
            if (!drag.touched)
                return;
            moveTimer.stop();
            const moved = drag.moved;
            drag.moved = false;
            drag.touched = false;
            if (moved) {
                if (root.driver)
                    root.driver.floatValue = drag.target;
                root.driverValueUpdate(drag.target);
            }
            if (drag.pressesWithoutMove >= 2) {
                if (Date.now() - drag.firstPressTime < 500) {
                    drag.pressesWithoutMove = 0;
                    root.doubleClicked();
                } else {
                    drag.pressesWithoutMove = 1;
                    drag.firstPressTime = Date.now();
                }
            }
        }
        onCanceled: {
            moveTimer.stop();
            drag.moved = false;
            drag.touched = false;
        }
    }
}
