// A knob of an FX panel: the dial turns one parameter slot of the running program through a translator
// over that slot's bounds, as the holder serves them, or over bounds the panel states itself. A slot
// with equal bounds stays at 0; without a holder the translator keeps its own range and, having no
// driver, sends nothing.
import QtQuick
import VODaz

ImageRotaryControl {
    id: knob

    property var holder: null
    property int paramIndex: 0
    property int minimum: holder ? holder.fxParamMin(paramIndex) : 0
    property int maximum: holder ? holder.fxParamMax(paramIndex) : 100
    property int translatorStep: 0

    objectName: "fxKnob" + paramIndex
    // The translator type is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    driver: QmlFloatTranslator {
        property int paramIndex: knob.paramIndex

        min: knob.minimum
        max: knob.maximum
        step: knob.translatorStep
        driver: knob.holder ? knob.holder.fxParamDriverList.get(paramIndex) : null
    }
    // qmllint enable
}
