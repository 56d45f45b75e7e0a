// The value box for a plain number: the owner binds the number into value and receives every change
// the user makes through valueChangedByUser; the box never writes value itself, so the bar moves only
// when the owner's model does.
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

    property real value: 0
    // The drivers the owner writes the box's changes to: a drag ends when one of them is re-aimed or
    // replaced.
    property var targets: []
    property real valueMin: 0
    property real valueMax: 1.0
    property bool midiCCParam: false
    // A fraction is dropped, toward zero.
    property int valueProperty: getValue(value)
    property alias text: valueText.text
    property color textColour: "white"
    // The theme's face unless a user names another: no family at all draws in the platform's default face.
    property string fontFamily: theme.font.normalFamily
    property real fontPixelSize: 10
    property bool autoTextSizeEnable: false
    property alias autoTextSizeMax: measuringText.font.pixelSize
    property real dampingExponent: 1
    property int stepSize: 0
    property bool sendZeroOnMin: false
    property int rangeDisplayType: RangeControl.Type.Default
    property bool hideValue: false
    property bool displayRangeLine: true
    // Shadows the window's factor on purpose: users pass their own.
    property real heightScalingFactor: 1.0
    property real margins: 0.0
    property real rangeBarHeight: Math.round(12 * heightScalingFactor)
    property color rangeBarColor: enabled ? "white" : "grey"
    property color highlightColor: "#E2B116"
    property color rangeBackgroundColor: "#2D2D2D"
    property alias color: box.color
    property alias radius: box.radius
    property alias border: box.border
    readonly property real floatMaxValue: 1.0
    readonly property real rangeBarMargin: Math.round(radius / 3) + margins
    readonly property real rangeBarWidth: width - 2 * rangeBarMargin
    readonly property real rangeBarXCenter: rangeBarMargin + rangeBarWidth / 2
    readonly property real rangeBarCenterValue: 0.5
    readonly property bool showDefaultBar: !hideValue && rangeDisplayType === RangeControl.Type.Default
    readonly property bool showPEQWidthBar: !hideValue && rangeDisplayType === RangeControl.Type.PEQWidth
    readonly property bool showPEQGainBar: !hideValue && rangeDisplayType === RangeControl.Type.PEQGain
    readonly property bool showCenterLine: showPEQWidthBar || showPEQGainBar
    readonly property real currentFloatValue: valueMax === valueMin ? 0.0 : Math.max(0.0, Math.min((valueProperty - valueMin) / (valueMax - valueMin), 1.0))

    signal mouseFocus(var hasFocus)
    signal valueChangedByUser(real value)

    // At or below the minimum a MIDI controller is unassigned, which the console stores as 255.
    function setValue(val) {
        root.valueChangedByUser((midiCCParam && val <= valueMin) ? 255 : val);
    }
    function getValue(val) {
        return (midiCCParam && val === 255) ? valueMin : val;
    }

    // A press ends when what it writes is re-aimed at another parameter or replaced.
    // The gesture target is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    GestureTarget {
        id: gestureTarget
        targets: root.targets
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

        function start(mouse) {
            initialMouseX = mouse.x;
            initialMouseY = mouse.y;
            initialValue = root.currentFloatValue;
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
            if (!(Math.abs(deltaX) > Math.abs(deltaY) / 2) || w <= 0 || h <= 0)
                return;
            // Finer control further above or below the box: halved just outside it, and again each half-height.
            const damping = absY <= h / 2 ? 1 : 1 / Math.pow(2, (absY / (h / 2)) * root.dampingExponent);
            minReached = initialValue === 0;
            initialValue = Math.min(1.0, Math.max(0, initialValue + deltaX * damping / (w * 4)));
            let val = (root.sendZeroOnMin && minReached && initialValue === 0) ? 0 : root.valueMin + (root.valueMax - root.valueMin) * initialValue;
            if (root.stepSize !== 0)
                val = Math.floor(val / root.stepSize) * root.stepSize;
            root.setValue(val);
            root.valueChangedByUser(Math.round(val));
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
