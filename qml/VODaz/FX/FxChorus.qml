// The front panel of the stereo chorus: rate and depth in the middle, pan speed and depth on the right,
// and four lever switches. LFO WAVE and WIDE sit on parameters wider than two positions: they write only
// the first two and read every value but the first as "on".
import QtQuick

Rectangle {
    id: root

    readonly property var holder: driverHolder

    anchors.fill: parent
    color: holder ? holder.colorFromUIFxType(holder.uiFxType) : "transparent"
    radius: fxContainer.cornerRadius

    Image {
        objectName: "background"
        anchors.fill: parent
        source: "qrc:/VODaz/FX/FXChorus_Background"
    }
    ChorusText {
        objectName: "title"
        isTitle: true
        y: 0.2414 * root.height
    }
    ChorusText {
        id: progNameRegion
        objectName: "progNameRegion"
        y: 0.4144 * root.height
    }
    ChorusLever {
        id: lfoSplitSwitch
        objectName: "lfoSplitSwitch"
        paramIndex: 1
        image_x: 0.1293 * root.width
    }
    ChorusLever {
        id: wideSwitch
        objectName: "wideSwitch"
        paramIndex: 4
        image_x: 0.2155 * root.width
    }
    ChorusLever {
        id: mvoiceSwitch
        objectName: "mvoiceSwitch"
        paramIndex: 5
        image_x: 0.2989 * root.width
    }
    ChorusKnob {
        id: rateRegion
        objectName: "rateRegion"
        paramIndex: 2
        x: 0.4540 * root.width
    }
    ChorusKnob {
        id: depthRegion
        objectName: "depthRegion"
        paramIndex: 3
        x: 0.6149 * root.width
    }
    FxPanelSwitch {
        id: lfoShapeSwitch
        objectName: "lfoShapeSwitch"
        holder: root.holder
        paramIndex: 0
        isVertical: false
        image_x: 0.4670 * root.width
        image_y: 0.7500 * root.height
        image_width: 0.0833 * root.width
        image_height: 0.0822 * root.height
        imageOff: "qrc:/VODaz/FX/FXChorus_HSwitchLeft"
        imageOn: "qrc:/VODaz/FX/FXChorus_HSwitchRight"
    }
    ChorusPanKnob {
        id: panSpeedRegion
        objectName: "panSpeedRegion"
        paramIndex: 8
        y: 0.2740 * root.height
    }
    ChorusPanKnob {
        id: panDepthRegion
        objectName: "panDepthRegion"
        paramIndex: 9
        y: 0.6267 * root.height
    }

    component ChorusText: FxPanelText {
        holder: root.holder
        x: 0.0618 * root.width
        width: 0.3290 * root.width
        height: 0.1199 * root.height
        minimumSize: theme.font.smallPixelSize
        elide: Text.ElideNone
        color: "black"
    }
    component ChorusLever: FxPanelSwitch {
        holder: root.holder
        isVertical: true
        image_y: 0.6575 * root.height
        image_width: 0.0316 * root.width
        image_height: 0.1918 * root.height
        imageOff: "qrc:/VODaz/FX/FXChorus_VSwitchUp"
        imageOn: "qrc:/VODaz/FX/FXChorus_VSwitchDown"
    }
    component ChorusKnob: FxPanelKnob {
        holder: root.holder
        y: 0.4384 * root.height
        width: 0.0934 * root.width
        height: width
        dialImageUrl: "qrc:/VODaz/FX/FXChorus_RotaryPointer"
        dialImageHighlightUrl: "qrc:/VODaz/FX/FXChorus_RotaryPointerPressed"
    }
    component ChorusPanKnob: FxPanelKnob {
        holder: root.holder
        x: 0.8103 * root.width
        width: 0.0790 * root.width
        height: width
        dialImageUrl: "qrc:/VODaz/FX/FXChorus_RotaryPointerSmall"
        dialImageHighlightUrl: "qrc:/VODaz/FX/FXChorus_RotaryPointerPressedSmall"
    }
}
