// The horizontal bar of the harmoniser panels: an upper-case caption and, below it, a bar as long as the
// driver's value, laid over the slot that the panel's picture draws. A horizontal drag changes the value
// relative to the value at the press.
import QtQuick
import GuiSettingsSingleton
import ConnectionInterfaceSingleton
import "internal"

Item {
    id: sliderRoot
    objectName: "sliderRoot"

    property var driver: null
    property string title: ""
    property string fontFamily: GuiSettings.fontSettings.normalFamily
    // The enclosing panel's scale, which both panels also hand over explicitly.
    property int rootUIScale: parent && parent.uiScale !== undefined ? parent.uiScale : 0
    property int fontPixelSize: ConnectionInterface.menu.barPosition === "middle" || rootUIScale < 375 ? GuiSettings.fontSettings.smallPixelSize : GuiSettings.fontSettings.normalPixelSize
    property bool sliderSelected: sliderMouseArea.pressed
    property color themeColour: "#cccbcb"
    property color selectedColour: "#ffa000"
    property color rotaryColour: "#cf5a57"
    // Accepted from the panels; the bar has no border or rounding and takes its length from the widget.
    property color highlightedColour: "#ff48b0"
    property color inactiveBorderColour: "#2c0000"
    property color sliderBorderColour: "#740025"
    property int uiRadius: 0
    property int borderWidth: 0
    property int sliderWidth: parent ? parent.width * 0.85 : 0

    readonly property real trackInset: 0.075 * width
    readonly property real trackWidth: Math.max(0, width - 2 * trackInset)

    width: parent ? parent.width * 0.1330 : 0
    height: parent ? parent.height * 0.1118 : 0

    Text {
        id: caption
        objectName: "sliderCaption"
        width: parent.width
        height: 0.18 * parent.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: sliderRoot.title.toUpperCase()
        color: sliderRoot.sliderSelected ? sliderRoot.selectedColour : sliderRoot.themeColour
        font.family: sliderRoot.fontFamily
        font.pixelSize: sliderRoot.fontPixelSize
    }

    // Drawn unclamped: a raw value outside the parameter's bounds shows as such.
    Rectangle {
        objectName: "sliderBar"
        x: sliderRoot.trackInset
        y: caption.height + 0.43 * sliderRoot.height
        height: 0.17 * sliderRoot.height
        width: sliderRoot.trackWidth * (sliderRoot.driver ? sliderRoot.driver.floatValue : 0)
        color: sliderRoot.sliderSelected ? sliderRoot.selectedColour : sliderRoot.rotaryColour
    }

    DuvDragArea {
        id: sliderMouseArea
        objectName: "sliderMouseArea"
        anchors.fill: parent
        driver: sliderRoot.driver
    }
}
