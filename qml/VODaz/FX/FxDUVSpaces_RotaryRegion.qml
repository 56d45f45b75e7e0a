// A rotary of the spaces reverb's pages: the panel's ring and pointer pictures turned over a position from
// 0 to 1, with the value as text across its middle. Given a slot it turns its own translator over the
// slot's bounds; given a driver instead (the linked width and length) it turns that.
import QtQuick
import VODaz
import GuiSettingsSingleton

Item {
    id: region

    // The panel root; named by type it would make the two documents depend on each other.
    required property var panel
    // Fractions of the panel; the region is square, its side a fraction of the panel's width.
    property real fx: 0
    property real fy: 0
    property real size: 0
    property int paramIndex: -1
    property var driver: paramIndex >= 0 ? slotTranslator : null
    property string text: ""
    // The whole part of the single-precision position, so a value stored on an exact step can read one less.
    readonly property string percentText: driver ? Math.floor(100 * driver.floatValue) + "%" : ""
    readonly property alias active: rotary.active

    // The translator type is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    property QtObject slotTranslator: QmlFloatTranslator {
        min: region.panel.holder && region.paramIndex >= 0 ? region.panel.holder.fxParamMin(region.paramIndex) : 0
        max: region.panel.holder && region.paramIndex >= 0 ? region.panel.holder.fxParamMax(region.paramIndex) : 1
        driver: region.paramIndex >= 0 ? region.panel.slotDriver(region.paramIndex) : null
    }

    // qmllint enable
    signal pressed
    signal released

    x: fx * panel.width
    y: fy * panel.height
    width: size * panel.width
    height: width

    ImageRotaryControl {
        id: rotary
        objectName: region.objectName + "Rotary"
        anchors.fill: parent
        baseImageUrl: region.panel.rotaryTrack
        baseImageHighlightUrl: region.panel.rotaryTrackSelected
        dialImageUrl: region.panel.rotaryPointer
        dialImageHighlightUrl: region.panel.rotaryPointerSelected
        driver: region.driver
        onPressed: region.pressed()
        onReleased: region.released()
    }
    Text {
        objectName: region.objectName + "Text"
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: region.panel.uiThemeColour
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.largePixelSize
        text: region.text
    }
}
