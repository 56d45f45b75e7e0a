// A knob of the gate's front plates: a dial over a range of a holder's level driver, its position linear in
// that range, with the level written below it.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

ImageRotaryControl {
    id: root

    // The holder's driver; none leaves the knob at rest.
    property var levelDriver: null
    property int rangeMin: 0
    property int rangeMax: 1
    property real textPixelSize: GuiSettings.fontSettings.normalPixelSize
    readonly property alias translator: translator
    // Where the knob stands in its range, 0 to 1.
    // qmllint disable
    readonly property real position: translator.floatValue
    // qmllint enable
    readonly property alias valueText: valueText

    dialImageHighlightUrl: "qrc:/GateSourceExpander_Rotary_Selected"
    // The translator type is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    driver: QmlFloatTranslator {
        id: translator
        min: root.rangeMin
        max: root.rangeMax
        driver: root.levelDriver
    }

    // qmllint enable
    Text {
        id: valueText
        objectName: "knobValue"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.height + 0.2 * root.height
        height: 0.3 * root.height
        verticalAlignment: Text.AlignVCenter
        text: ConnectionInterface.unitsHelper.getStringForValue(root.levelDriver ? root.levelDriver.value : 0, UnitsHelper.GAIN_OFFSET_DB, 1)
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: root.textPixelSize
    }
}
