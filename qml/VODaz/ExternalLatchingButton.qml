// A button with the latched look of the latching button that shows state its user binds to externalValue
// and only reports taps; as a spacer it is an inert, transparent gap in a row of buttons.
import QtQuick

Rectangle {
    id: root

    property Theme theme: mainWindow.theme
    property SkinLatchingButton skin: theme.common.latchingButtonSkin
    property string text: ""
    // The theme's face unless a user names another: no family at all draws in the platform's default face.
    // The linter sees the theme's font block as a plain item, without its families.
    // qmllint disable
    property string fontFamily: theme.font.normalFamily
    // qmllint enable
    property real fontPixelSize: 10
    property bool fontBold: false
    property color textColor: skin.textColor
    property bool autoTextColorEnable: false
    property bool autoTextSizeEnable: false
    property bool externalValue: false
    property bool spacerButton: false
    property alias buttonIcon: icon.source
    property alias buttonIconImage: icon
    property real iconScale: 0.5
    property real iconWidthScaleLimit: 0.2
    property bool latchBackground: true
    property color latchingTextColor: spacerButton ? "transparent" : skin.latchTextColor
    property color latchingBorderColor: spacerButton ? "transparent" : skin.latchBorder.color
    property Gradient latchOnGradient: spacerButton ? null : skin.onGradient
    property Gradient latchOffGradient: spacerButton ? null : skin.offGradient
    property int textHAlignment: Text.AlignHCenter
    property int textVAlignment: Text.AlignVCenter
    property real textMargins: 0
    property alias mouseArea: mouseArea
    property alias latchingColor: latchLayer.color
    property alias highlightColor: pressOverlay.color
    property alias autoTextSizeMax: measuringText.font.pixelSize

    signal clicked

    function captionColor() {
        if (!latchLayer.visible)
            return textColor;
        const light = (latchingColor.r + latchingColor.g + latchingColor.b) / 3 > 0.5;
        return autoTextColorEnable && light ? "black" : latchingTextColor;
    }

    width: skin.width
    height: skin.height
    radius: skin.radius
    border.width: skin.border.width
    border.color: spacerButton ? "transparent" : skin.border.color
    color: spacerButton ? "transparent" : skin.mainColor
    gradient: latchOffGradient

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
        visible: root.externalValue && !root.spacerButton
        gradient: root.latchBackground ? root.latchOnGradient : root.latchOffGradient
        color: root.skin.latchColor
        border.width: root.skin.border.width
        border.color: root.latchBackground ? root.latchingBorderColor : root.color
    }

    Item {
        id: textArea
        anchors.centerIn: parent
        height: root.height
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

        // qmllint disable unqualified
        Loader {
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
        visible: mouseArea.pressed && mouseArea.containsMouse && root.enabled && !root.spacerButton
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        enabled: root.enabled && !root.spacerButton
        onReleased: {
            if (containsMouse)
                root.clicked();
        }
    }
}
