// The value box: a value as text with a bar along the bottom showing where it lies in its range; a press
// held for a moment and a sideways drag change it, finer the further the pointer is above or below.
import QtQuick
// The gesture target is registered into this module at run time, beside its documents.
import VODaz

Item {
    id: root

    enum Type {
        Default,
        PEQWidth,
        PEQGain,
        NumberOfTypes
    }

    property alias text: valueText.text
    property color textColour: "white"
    // The theme's face unless a user names another: no family at all draws in the platform's default face.
    property string fontFamily: theme.font.normalFamily
    property real fontPixelSize: 10
    // Shadows the window's factor on purpose: users pass their own.
    property real heightScalingFactor: 1.0
    property var driver: defaultDriver
    property var ccDriver: null
    readonly property QtObject defaultDriver: QtObject {
        property real value: 0

        function min() {
            return 0;
        }
        function max() {
            return 100;
        }
    }
    property real valueMin: 0
    property real valueMax: 1.0
    property real margins: 0.0
    // The only two places that read a driver: everything else follows these.
    property int driverValueProperty: getDriverValue(driver ? driver.value : 0)
    property real ccDriverFloatValueProperty: ccDriver ? ccDriver.floatValue : 0
    readonly property real driverFloatValueProperty: valueMax === valueMin ? 0 : Math.min(Math.max((driverValueProperty - valueMin) / (valueMax - valueMin), 0), 1)
    readonly property real currentFloatValue: ccDriver ? ccDriverFloatValueProperty : (driver ? driverFloatValueProperty : 0.0)
    readonly property real floatMaxValue: 1.0
    property int rangeDisplayType: RangeControl.Type.Default
    property real dampingExponent: 1
    property int stepSize: 0
    property bool sendZeroOnMin: false
    property bool hideValue: false
    property bool displayRangeLine: true
    property bool autoTextSizeEnable: false
    property alias autoTextSizeMax: measuringText.font.pixelSize
    property real rangeBarHeight: Math.round(12 * heightScalingFactor)
    property color rangeBarColor: enabled ? "white" : "grey"
    property color highlightColor: "#E2B116"
    property color rangeBackgroundColor: "#2D2D2D"
    property bool midiCCParam: false
    property alias color: box.color
    property alias radius: box.radius
    property alias border: box.border
    readonly property real rangeBarMargin: Math.round(radius / 3) + margins
    readonly property real rangeBarWidth: width - 2 * rangeBarMargin
    readonly property real rangeBarXCenter: rangeBarMargin + rangeBarWidth / 2
    readonly property real rangeBarCenterValue: 0.5
    readonly property bool showDefaultBar: !hideValue && rangeDisplayType === RangeControl.Type.Default
    readonly property bool showPEQWidthBar: !hideValue && rangeDisplayType === RangeControl.Type.PEQWidth
    readonly property bool showPEQGainBar: !hideValue && rangeDisplayType === RangeControl.Type.PEQGain
    readonly property bool showCenterLine: showPEQWidthBar || showPEQGainBar

    signal mouseFocus(bool hasFocus)
    signal valueFromInteraction(real interactionValue)

    // An unassigned MIDI controller (255) is stored for a write of exactly 0.
    function setDriverValue(value) {
        driver.value = (midiCCParam && value === 0) ? 255 : value;
    }
    function getDriverValue(value) {
        return (midiCCParam && value === 255) ? 0 : value;
    }

    // A press ends when what it writes is re-aimed at another parameter or replaced.
    // The gesture target is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    GestureTarget {
        id: gestureTarget
        targets: [root.driver, root.ccDriver]
    }
    // qmllint enable

    Rectangle {
        id: box
        anchors.fill: parent
        opacity: root.enabled ? 1 : 0.3
        color: "black"
        radius: Math.round(4 * root.heightScalingFactor)
        border.color: mouseArea.active ? root.highlightColor : "black"
        border.width: 1
    }

    Text {
        id: valueText
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: root.displayRangeLine ? rangeLine.top : parent.bottom
        anchors.margins: box.border.width
        visible: !root.hideValue
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        lineHeight: 0.8
        color: root.textColour
        font.family: root.fontFamily
        font.pixelSize: root.autoTextSizeEnable && measuringText.fits ? root.autoTextSizeMax : root.fontPixelSize
    }

    // Measures the value text at the larger size to see whether it fits.
    Text {
        id: measuringText

        readonly property bool measuring: root.autoTextSizeEnable && valueText.visible
        readonly property bool fits: contentWidth <= valueText.width && contentHeight <= valueText.height

        visible: false
        width: measuring ? valueText.width : 0
        height: measuring ? valueText.height : 0
        text: measuring ? valueText.text : ""
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        lineHeight: 0.8
        font.family: root.fontFamily
        font.pixelSize: root.fontPixelSize
    }

    Rectangle {
        id: track
        x: root.rangeBarMargin
        y: root.height - root.rangeBarMargin - root.rangeBarHeight
        width: root.rangeBarWidth
        height: root.rangeBarHeight
        radius: box.radius / 2
        color: mouseArea.active ? root.highlightColor : root.rangeBackgroundColor
        opacity: mouseArea.active ? 0.5 : 1
    }

    Item {
        id: bars

        readonly property color barColor: mouseArea.active ? root.highlightColor : root.rangeBarColor
        readonly property real position: root.currentFloatValue

        anchors.fill: parent

        Rectangle {
            id: defaultBar
            visible: root.showDefaultBar
            x: root.rangeBarMargin
            y: track.y
            width: bars.position * root.rangeBarWidth
            height: root.rangeBarHeight
            radius: track.radius
            color: bars.barColor
        }
        Rectangle {
            id: widthBarLeft
            visible: root.showPEQWidthBar
            x: root.rangeBarXCenter - width
            y: track.y
            width: bars.position * root.rangeBarWidth / 2
            height: root.rangeBarHeight
            radius: track.radius
            color: bars.barColor
        }
        Rectangle {
            id: widthBarRight
            visible: root.showPEQWidthBar
            x: root.rangeBarXCenter
            y: track.y
            width: bars.position * root.rangeBarWidth / 2
            height: root.rangeBarHeight
            radius: track.radius
            color: bars.barColor
        }
        Rectangle {
            id: gainBar
            visible: root.showPEQGainBar
            x: bars.position >= root.rangeBarCenterValue ? root.rangeBarXCenter : root.rangeBarXCenter - width
            y: track.y
            width: Math.abs(bars.position - root.rangeBarCenterValue) * root.rangeBarWidth
            height: root.rangeBarHeight
            radius: track.radius
            color: bars.barColor
        }
        Rectangle {
            id: centerLine
            visible: root.showCenterLine
            x: root.rangeBarXCenter
            y: track.y
            width: Math.min(2, 0.02 * root.width)
            height: root.rangeBarHeight
            color: bars.barColor
        }
    }

    Rectangle {
        id: rangeLine
        visible: root.displayRangeLine
        x: Math.round(root.radius / 3)
        y: track.y - (Math.round(root.radius / 3) - 2) - height
        width: root.width - 2 * x
        height: box.border.width
        color: box.border.color
    }

    MouseArea {
        id: mouseArea

        property real initialMouseX: 0
        property real initialMouseY: 0
        property real initialValue: 0
        property bool minReached: false
        property bool active: false

        function clamp(position) {
            return Math.min(Math.max(position, 0), 1);
        }
        function start(mouse) {
            initialMouseX = mouse.x;
            initialMouseY = mouse.y;
            if (root.ccDriver)
                initialValue = root.ccDriverFloatValueProperty;
            else
                // Unclamped: a driver value outside the range starts beyond an end, and the first move clamps.
                initialValue = root.valueMax === root.valueMin ? 0 : (root.driverValueProperty - root.valueMin) / (root.valueMax - root.valueMin);
            root.mouseFocus(true);
            active = true;
        }
        function stop() {
            root.mouseFocus(false);
            active = false;
        }
        function move(mouse) {
            const h = root.height;
            const w = root.width;
            const absY = Math.abs(mouse.y - h / 2);
            const deltaX = mouse.x - initialMouseX;
            const deltaY = mouse.y - initialMouseY;
            initialMouseX = mouse.x;
            initialMouseY = mouse.y;
            if (!(Math.abs(deltaX) > Math.abs(deltaY) / 2) || w <= 0)
                return;
            // Finer control further above or below the box.
            const damping = absY <= h / 2 ? 1 : Math.pow(2, -absY * root.dampingExponent / (2 * h));
            const step = deltaX * damping / (4 * w);
            if (root.ccDriver) {
                initialValue = clamp(initialValue + step);
                root.ccDriver.floatValue = initialValue;
                return;
            }
            minReached = initialValue === 0;
            initialValue = clamp(initialValue + step);
            if (!root.driver)
                return;
            const value = (root.sendZeroOnMin && minReached && initialValue === 0) ? 0 : root.valueMin + (root.valueMax - root.valueMin) * initialValue;
            root.setDriverValue(root.stepSize !== 0 ? Math.floor(value / root.stepSize) * root.stepSize : value);
            root.valueFromInteraction(value);
        }

        anchors.fill: parent
        pressAndHoldInterval: isDesktopPlatform ? 0 : 100
        onPressAndHold: mouse => start(mouse)
        onReleased: stop()
        onCanceled: stop()
        onPositionChanged: mouse => {
            if (active)
                move(mouse);
        }
    }
}
