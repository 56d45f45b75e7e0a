// The on/off switch: shows a driver's flag (or a state its user supplies) by a latched face over its
// background and writes the opposite flag when tapped; a permission gate can refuse the tap.
import QtQuick
// The gesture target is registered into this module at run time, beside its documents.
import VODaz

Rectangle {
    id: root

    property Theme theme: mainWindow.theme
    property SkinLatchingButton skin: theme.common.latchingButtonSkin
    property bool latchBackground: true
    property string text: ""
    // The theme's face unless a user names another: no family at all draws in the platform's default face.
    // The linter sees the theme's font block as a plain item, without its families.
    // qmllint disable
    property string fontFamily: theme.font.normalFamily
    // qmllint enable
    property real fontPixelSize: 10
    property alias latchingColor: latchLayer.color
    property alias highlightColor: pressOverlay.color
    property alias mouseArea: mouseArea
    property var driver: defaultDriver
    // What a tap writes: the driver, or what an owner's write hook writes instead. A press ends when one
    // of them is re-aimed or replaced.
    property var targets: [driver]
    property bool enableExternalControl: false
    property bool externalValue: false
    property bool fontBold: false
    property alias defaultDriver: internalDriver
    property real iconScale: 0.5
    property real iconWidthScaleLimit: 0.2
    property color textColor: skin.textColor
    property bool autoTextColorEnable: false
    property color latchingTextColor: skin.latchTextColor
    property color latchingBorderColor: skin.latchBorder.color
    property Gradient latchOnGradient: skin.onGradient
    property Gradient latchOffGradient: skin.offGradient
    property int textHAlignment: Text.AlignHCenter
    property int textVAlignment: Text.AlignVCenter
    property real textMargins: 0
    property bool isOverrideTextColor: false
    property bool autoTextSizeEnable: false
    property alias autoTextSizeMax: measuringText.font.pixelSize
    property alias buttonIcon: icon.source
    property alias buttonIconImage: icon
    property alias buttonIconFillMode: icon.fillMode
    property bool userPermissionEnabled: true
    property bool initialValue: false
    property bool on: enableExternalControl ? externalValue : state === "on"
    property bool isHovering: mouseArea.containsMouse && !mouseArea.pressed
    property bool safeSwitchOffMode: false
    // A value, not a function, so that an instance can replace it.
    property var assignDriverValue: function (newValue) {
        if (root.driver)
            root.driver.value = newValue;
    }

    signal clicked
    signal userPermissionBlocked

    function setOff() {
        if (!driver)
            return;
        driver.value = false;
        userPermissionEnabled = true;
        clicked();
    }
    function offOnText() {
        return state === "on" ? "On" : "Off";
    }
    function captionColor() {
        if (!latchLayer.visible)
            return textColor;
        const light = (latchingColor.r + latchingColor.g + latchingColor.b) / 3 > 0.5;
        return !isOverrideTextColor && autoTextColorEnable && light ? "black" : latchingTextColor;
    }
    // The write hook is a value that holds a function, which the linter takes for a possible non-method.
    // qmllint disable
    function tap() {
        if (!userPermissionEnabled) {
            userPermissionBlocked();
            return;
        }
        if (state === "on") {
            assignDriverValue(false);
        } else {
            assignDriverValue(true);
            if (safeSwitchOffMode)
                userPermissionEnabled = false;
        }
        clicked();
    }

    // qmllint enable
    border.color: skin.border.color
    border.width: skin.border.width
    color: skin.mainColor
    gradient: latchOffGradient
    width: skin.width
    height: skin.height
    radius: skin.radius
    state: driver && driver.value ? "on" : "off"

    QtObject {
        id: internalDriver
        property bool value: root.initialValue
    }
    // A press ends when what it writes is re-aimed at another parameter or replaced.
    // The gesture target is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    GestureTarget {
        id: gestureTarget
        targets: root.targets
    }
    // qmllint enable

    VectorImage {
        id: icon

        readonly property real side: Math.min(root.iconWidthScaleLimit * root.width, root.iconScale * root.height)

        imageWidth: 48
        imageHeight: 48
        width: side
        height: side
        anchors.right: parent.right
        anchors.rightMargin: 0.1 * root.width
        anchors.verticalCenter: parent.verticalCenter
        visible: String(source) !== ""
    }

    Rectangle {
        id: latchLayer
        anchors.fill: parent
        radius: root.radius
        visible: root.on
        gradient: root.latchBackground ? root.latchOnGradient : root.latchOffGradient
        color: root.skin.latchColor
        border.width: root.skin.border.width
        border.color: root.latchBackground ? root.latchingBorderColor : root.latchingColor
    }

    Item {
        id: textArea
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        // By the icon's source, not its visibility: a button hidden with its screen keeps its layout.
        width: String(icon.source) !== "" ? root.width - (icon.width + icon.anchors.rightMargin) : root.width

        // Measures the caption at the larger size to see whether it fits.
        Text {
            id: measuringText
            visible: false
            width: root.autoTextSizeEnable ? textArea.width : 0
            height: root.autoTextSizeEnable ? textArea.height : 0
            text: root.autoTextSizeEnable ? root.text : ""
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            lineHeight: 0.8
            font.family: root.fontFamily
            font.bold: root.fontBold
            font.pixelSize: root.fontPixelSize
        }

        // The caption exists only while there is a text; the linter does not follow ids into the
        // component without a component-bound pragma, which the formatter of this Qt cuts.
        // qmllint disable unqualified
        Loader {
            id: captionLoader
            anchors.fill: parent
            anchors.margins: root.textMargins
            active: root.text !== ""
            sourceComponent: Text {
                text: root.text
                horizontalAlignment: root.textHAlignment
                verticalAlignment: root.textVAlignment
                lineHeight: 0.8
                color: root.captionColor()
                font.family: root.fontFamily
                font.bold: root.fontBold
                font.pixelSize: root.autoTextSizeEnable && measuringText.contentWidth <= root.width ? root.autoTextSizeMax : root.fontPixelSize
            }
        }
        // qmllint enable unqualified
    }

    Rectangle {
        id: pressOverlay
        anchors.fill: parent
        radius: root.radius
        color: Qt.rgba(0, 0, 0, 0.3)
        visible: mouseArea.pressed && mouseArea.containsMouse && root.userPermissionEnabled && root.enabled
    }

    // Acts on the release inside, not on Qt's clicked: that one is dropped after a handled long press.
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onReleased: {
            if (containsMouse)
                root.tap();
        }
    }
}
