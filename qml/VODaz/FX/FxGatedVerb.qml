// The front panel of the gated reverb: the decay filters, predelay and diffusion knobs, the attack, hold
// and release knobs that share the 500 ms limit printed over them, the pattern and width switches and the
// gate envelope on the unit's display.
import QtQuick
import VODaz

Item {
    id: root

    // Attack, hold and release together never pass this position sum when dragged.
    readonly property real c_TIME_LIMIT: 1.000001
    readonly property var holder: driverHolder

    anchors.fill: parent

    ListModel {
        id: triSwitchTopModel
        objectName: "triSwitchTopModel"

        ListElement {
            driverVal: 32768
            image: "qrc:/VODaz/FX/FXGatedVerb_TriSwitch_Up"
        }
        ListElement {
            driverVal: 32784
            image: "qrc:/VODaz/FX/FXGatedVerb_TriSwitch_Centre"
        }
        ListElement {
            driverVal: 32800
            image: "qrc:/VODaz/FX/FXGatedVerb_TriSwitch_Down"
        }
    }
    ListModel {
        id: triSwitchMiddleModel
        objectName: "triSwitchMiddleModel"

        ListElement {
            driverVal: 32768
            image: "qrc:/VODaz/FX/FXGatedVerb_TriSwitch_Up"
        }
        ListElement {
            driverVal: 32784
            image: "qrc:/VODaz/FX/FXGatedVerb_TriSwitch_Centre"
        }
        ListElement {
            driverVal: 32800
            image: "qrc:/VODaz/FX/FXGatedVerb_TriSwitch_Down"
        }
    }

    Image {
        objectName: "background"
        anchors.fill: parent
        source: "qrc:/VODaz/FX/FXGatedVerb_Background"
    }
    FxPanelText {
        objectName: "title"
        holder: root.holder
        isTitle: true
        x: 0.0675 * root.width
        y: 0.2175 * root.height
        width: 0.2256 * root.width
        height: 0.1096 * root.height
    }
    Item {
        id: progNameRegion
        objectName: "progNameRegion"
        x: 0.0675 * root.width
        y: 0.3699 * root.height
        width: 0.2256 * root.width
        height: 0.1096 * root.height

        FxPanelText {
            id: progNameText
            objectName: "progNameText"
            anchors.fill: parent
            holder: root.holder
        }
    }
    PointerKnob {
        id: locutControl
        objectName: "locutControl"
        paramIndex: 7
        x: 0.0891 * root.width
    }
    PointerKnob {
        id: hicutControl
        objectName: "hicutControl"
        paramIndex: 8
        x: 0.2026 * root.width
    }
    FxGatedVerbGraph {
        id: gatedVerbGraph
        objectName: "gatedVerbGraph"
        x: 0.3348 * root.width
        y: 0.1199 * root.height
        width: 0.4167 * root.width
        height: 0.3425 * root.height
        predelay: predelayControl.position() * 170
        attack: attackControl.position() * 500
        hold: holdControl.position() * 500
        release: releaseControl.position() * 500
    }
    PointerKnob {
        id: predelayControl
        objectName: "predelayControl"
        paramIndex: 0
        x: 0.3391 * root.width
    }
    TimeKnob {
        id: attackControl
        objectName: "attackControl"
        paramIndex: 2
        x: 0.4526 * root.width
        others: [holdControl, releaseControl]
    }
    TimeKnob {
        id: holdControl
        objectName: "holdControl"
        paramIndex: 3
        x: 0.5661 * root.width
        others: [attackControl, releaseControl]
    }
    TimeKnob {
        id: releaseControl
        objectName: "releaseControl"
        paramIndex: 4
        x: 0.6796 * root.width
        others: [attackControl, holdControl]
    }
    TriSwitch {
        id: triSwitchTop
        objectName: "triSwitchTop"
        paramIndex: 1
        y: 0.1199 * root.height
        switchModel: triSwitchTopModel
    }
    TriSwitch {
        id: triSwitchMiddle
        objectName: "triSwitchMiddle"
        paramIndex: 5
        y: 0.3425 * root.height
        switchModel: triSwitchMiddleModel
    }
    PointerKnob {
        id: diffusionControl
        objectName: "diffusionControl"
        paramIndex: 6
        x: 0.8290 * root.width
    }

    component GatedVerbKnob: FxPanelKnob {
        // The knob's position as its translator holds it; the graph follows these. The translator's type
        // is registered from C++ at run time, which the linter cannot see.
        // qmllint disable
        function position() {
            return driver ? driver.floatValue : 0;
        }

        // qmllint enable
        holder: root.holder
        y: 0.6986 * root.height
        width: 0.0675 * root.width
        height: width
    }
    component PointerKnob: GatedVerbKnob {
        dialImageUrl: "qrc:/VODaz/FX/FXGatedVerb_RotaryPointer"
        dialImageHighlightUrl: "qrc:/VODaz/FX/FXGatedVerb_RotaryPointerPressed"
    }
    component TimeKnob: GatedVerbKnob {
        property var others: []

        // The dragged time gives way to the other two so that the three stay within the limit. Times from
        // the console may already pass it; then the knob goes no lower than its minimum.
        function validate(value) {
            let rest = 0;
            for (const knob of others)
                rest += knob.position();
            const allowed = value + rest > root.c_TIME_LIMIT ? root.c_TIME_LIMIT - rest : value;
            return Math.min(1, Math.max(0, allowed));
        }

        dialImageUrl: "qrc:/VODaz/FX/FXGatedVerb_RotaryLined"
        dialImageHighlightUrl: "qrc:/VODaz/FX/FXGatedVerb_RotaryLinedPressed"
    }
    component TriSwitch: CycleImageSwitch {
        property int paramIndex: 0

        x: 0.8046 * root.width
        width: 0.0589 * root.width
        height: 0.1986 * root.height
        driver: root.holder ? root.holder.fxParamDriverList.get(paramIndex) : null
    }
}
