// A knob of a compressor's rack front: a square pointer picture over a range of a holder's driver, its
// position linear in that range.
import QtQuick
import VODaz

ImageRotaryControl {
    id: root

    // The holder's driver; none leaves the knob at rest.
    property var levelDriver: null
    property int rangeMin: 0
    property int rangeMax: 1
    readonly property alias translator: translator

    height: width
    // The translator type is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    driver: QmlFloatTranslator {
        id: translator
        min: root.rangeMin
        max: root.rangeMax
        driver: root.levelDriver
    }
    // qmllint enable
}
