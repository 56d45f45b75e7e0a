// The front panel of the doubler: delay separation, thickness, auto-pan speed and depth, and two lever
// switches, wide and double or quad track. The wide switch sits on a parameter of 21 positions: it
// writes only the first two and reads every position but the first as "on".
import QtQuick

Item {
    id: root

    readonly property var holder: driverHolder
    readonly property real verticalSwitchWidth: 0.03 * width
    readonly property real verticalSwitchHeight: 2.54 * verticalSwitchWidth
    readonly property real switchWidth: verticalSwitchHeight
    readonly property real switchHeight: verticalSwitchWidth

    anchors.fill: parent

    Image {
        objectName: "background"
        anchors.fill: parent
        source: "qrc:/VODaz/FX/FXADT_Background"
    }
    FxPanelText {
        objectName: "title"
        holder: root.holder
        isTitle: true
        x: 0.1437 * root.width
        y: 0.4110 * root.height
        width: 0.2802 * root.width
        height: 0.1199 * root.height
    }
    FxPanelText {
        id: progNameRegion
        objectName: "progNameRegion"
        holder: root.holder
        x: 0.1437 * root.width
        y: 0.5651 * root.height
        width: 0.2802 * root.width
        height: 0.1199 * root.height
    }
    AdtKnob {
        id: delaySepRegion
        objectName: "delaySepRegion"
        paramIndex: 5
        x: 0.4799 * root.width
        y: 0.2192 * root.height
    }
    AdtKnob {
        id: thicknessRegion
        objectName: "thicknessRegion"
        paramIndex: 3
        x: 0.5977 * root.width
        y: 0.2192 * root.height
    }
    AdtKnob {
        id: speedRegion
        objectName: "speedRegion"
        paramIndex: 7
        x: 0.7572 * root.width
        y: 0.2192 * root.height
    }
    AdtKnob {
        id: depthRegion
        objectName: "depthRegion"
        paramIndex: 8
        x: 0.7572 * root.width
        y: 0.6130 * root.height
    }
    AdtSwitch {
        id: wideSwitch
        objectName: "wideSwitch"
        paramIndex: 4
        image_x: 0.5402 * root.width
        image_y: 0.6986 * root.height
    }
    AdtSwitch {
        id: trackSwitch
        objectName: "trackSwitch"
        paramIndex: 6
        image_x: 0.2471 * root.width
        image_y: 0.8082 * root.height
    }

    component AdtKnob: FxPanelKnob {
        holder: root.holder
        width: 0.0805 * root.width
        height: width
        dialImageUrl: "qrc:/VODaz/FX/FXADT_RotaryInactive"
        dialImageHighlightUrl: "qrc:/VODaz/FX/FXADT_RotaryActive"
    }
    component AdtSwitch: FxPanelSwitch {
        holder: root.holder
        isVertical: false
        image_width: root.switchWidth
        image_height: root.switchHeight
        imageOff: "qrc:/VODaz/FX/FXADT_HSwitchLeft"
        imageOn: "qrc:/VODaz/FX/FXADT_HSwitchRight"
    }
}
