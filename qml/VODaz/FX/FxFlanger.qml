// The front panel of the flanger: a five-row LFO selector whose top row is manual, a speed knob that
// edits the manual LFO position instead while the selector stands on manual, depth and regenerate
// knobs, two switches and a three-way emulation selector, each switch with its lamp beside it. Unlike
// the lever switches of the other panels, these light only at their own exact value.
import QtQuick
import VODaz

Rectangle {
    id: root

    readonly property var holder: driverHolder
    readonly property int manualValue: 32832
    readonly property int offValue: 32768
    readonly property int onValue: 32784
    readonly property var lfoDriver: slotDriver(0)
    readonly property bool manual: lfoDriver !== null && lfoDriver.value === manualValue

    function slotDriver(slot) {
        return holder ? holder.fxParamDriverList.get(slot) : null;
    }

    anchors.fill: parent
    color: "silver"
    radius: fxContainer.cornerRadius

    Image {
        objectName: "background"
        anchors.fill: parent
        source: "qrc:/VODaz/FX/FXFlanger_Background"
    }
    FlangerText {
        objectName: "title"
        isTitle: true
        y: 0.7911 * root.height
    }
    FlangerText {
        id: progNameRegion
        objectName: "progNameRegion"
        y: 0.8870 * root.height
    }
    Item {
        id: lfoTypeSwitchBank
        objectName: "lfoTypeSwitchBank"
        x: 0.0675 * root.width
        y: 0.1644 * root.height
        width: 0.1507 * root.width
        height: 0.7535 * root.height

        DelegateRepeater {
            rows: [[root.manualValue, "Green"], [32768, "Red"], [32784, "Red"], [32800, "Red"], [32816, "Red"]]

            FlangerPosition {
                required property var modelData
                required property int index

                objectName: "lfoRow" + index
                driver: root.lfoDriver
                value: modelData[0]
                lampColour: modelData[1]
                y: index * height
                width: 0.0920 * root.width
                height: 0.1507 * root.height
                pictureHeight: 0.5682 * height
                lampX: 0.6719 * width
                lampY: 0.0455 * height
                lampWidth: 0.2500 * width
                lampHeight: 0.3636 * height
            }
        }
    }
    Image {
        id: manualLamp
        objectName: "manualLamp"
        x: 0.3707 * root.width
        y: 0.3253 * root.height
        width: 0.0230 * root.width
        height: 0.0548 * root.height
        source: root.manual ? "qrc:/VODaz/FX/FXFlanger_LEDGreenOn" : "qrc:/VODaz/FX/FXFlanger_LEDRedOn"
    }
    FlangerKnobRegion {
        id: speedRegion
        objectName: "speedRegion"
        x: 0.2773 * root.width
        y: 0.4007 * root.height

        // Both knobs stay made, each with its own translator: the selector only swaps which one shows.
        FlangerKnob {
            id: speedControl
            objectName: "speedControl"
            paramIndex: 2
            visible: !speedControlManual.visible
        }
        FlangerKnob {
            id: speedControlManual
            objectName: "speedControlManual"
            paramIndex: 12
            visible: root.manual
        }
    }
    FlangerPosition {
        id: stereoSplitSwitch
        objectName: "stereoSplitSwitch"
        driver: root.slotDriver(1)
        toggles: true
        x: 0.3003 * root.width
        y: 0.7671 * root.height
        width: 0.0862 * root.width
        height: 0.0856 * root.height
    }
    FlangerKnobRegion {
        id: depthRegion
        objectName: "depthRegion"
        x: 0.4871 * root.width
        y: 0.1815 * root.height

        FlangerKnob {
            id: depthControl
            objectName: "depthControl"
            paramIndex: 3
        }
    }
    FlangerPosition {
        id: stereoSpreadSwitch
        objectName: "stereoSpreadSwitch"
        driver: root.slotDriver(4)
        toggles: true
        x: 0.5101 * root.width
        y: 0.6301 * root.height
        width: 0.0862 * root.width
        height: 0.0856 * root.height
    }
    FlangerKnobRegion {
        id: regenerateRegion
        objectName: "regenerateRegion"
        x: 0.7586 * root.width
        y: 0.1849 * root.height

        FlangerKnob {
            id: regenerateControl
            objectName: "regenerateControl"
            paramIndex: 5
        }
    }
    Item {
        id: emulationType
        objectName: "emulationType"
        x: 0.6810 * root.width
        y: 0.6301 * root.height
        width: 0.2701 * root.width
        height: 0.0856 * root.height

        Repeater {
            model: [32784, 32800, 32816]

            FlangerPosition {
                required property int modelData
                required property int index

                objectName: "emulationPosition" + index
                driver: root.slotDriver(11)
                value: modelData
                lampColour: "Yellow"
                x: index * width
                width: 0.0920 * root.width
                height: 0.0856 * root.height
                lampX: 0.7031 * width
            }
        }
    }

    component FlangerText: FxPanelText {
        holder: root.holder
        x: 0.3980 * root.width
        width: 0.2342 * root.width
        height: 0.0753 * root.height
    }
    component FlangerKnobRegion: Item {
        width: 0.1049 * root.width
        height: width
    }
    component FlangerKnob: FxPanelKnob {
        holder: root.holder
        anchors.fill: parent
        dialImageUrl: "qrc:/VODaz/FX/FXFlanger_RotaryPointer"
        dialImageHighlightUrl: "qrc:/VODaz/FX/FXFlanger_RotaryPointerPressed"
    }
    // A switch picture with its lamp: lit at exactly its value. A selector position writes its value;
    // a two-position switch (toggles) writes the on value from off and the off value from anything else.
    component FlangerPosition: Item {
        id: position

        property var driver: null
        property int value: root.onValue
        property bool toggles: false
        property string lampColour: "Red"
        property real pictureWidth: (toggles ? 0.6462 : 0.6563) * width
        property real pictureHeight: height
        property real lampX: 0.7538 * width
        property real lampY: 0.0800 * height
        property real lampWidth: (toggles ? 0.2462 : 0.2500) * width
        property real lampHeight: 0.6400 * height
        readonly property bool lit: driver !== null && driver.value === value

        Image {
            objectName: "picture"
            width: position.pictureWidth
            height: position.pictureHeight
            source: position.lit ? "qrc:/VODaz/FX/FXFlanger_SwitchOn" : "qrc:/VODaz/FX/FXFlanger_SwitchOff"

            MouseArea {
                anchors.fill: parent
                onReleased: {
                    if (!containsMouse || !position.driver)
                        return;
                    if (position.toggles)
                        position.driver.value = position.driver.value === root.offValue ? root.onValue : root.offValue;
                    else
                        position.driver.value = position.value;
                }
            }
        }
        Image {
            objectName: "lamp"
            x: position.lampX
            y: position.lampY
            width: position.lampWidth
            height: position.lampHeight
            source: "qrc:/VODaz/FX/FXFlanger_LED" + position.lampColour + (position.lit ? "On" : "Off")
        }
    }
}
