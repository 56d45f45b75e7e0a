// A knob of a pitch-correction panel with its draggable read-out and the frame that shows while either is
// held. The slot holds either a plain number or a signed count; a count may be shown mirrored (the number
// shown is `mirroredAt` less the count). The user of the part says what the read-out reads from `raw` and
// `driverValue`. It fills the panel and places its three items by the panel's fractions.
import QtQuick
import GuiSettingsSingleton
import ConnectionInterfaceSingleton

Item {
    id: control

    property Item panel: null
    property var holder: null
    // Names the three items: <name>Rotary, <name>Value (with <name>ValueText and <name>ValueMouseArea)
    // and <name>Highlight.
    property string name: ""
    property int slot: 0
    // [x, y, width] of the knob, [x, y, width, height] of the read-out and of the frame.
    property var knob: [0, 0, 0]
    property var box: [0, 0, 0, 0]
    property var frame: [0, 0, 0, 0]
    property real sensitivity: 1
    property var bounds: [0, 1]
    property bool plain: false
    property int mirroredAt: -1
    property bool invertRotary: false
    property string dialImageUrl: ""
    property string highlightSource: ""
    property color textColour: "#6C8289"
    property string fontFamily: ""
    property string text: ""
    readonly property var driver: holder ? holder.fxParamDriverList.get(slot) : null
    readonly property int raw: driver ? driver.value : 0
    readonly property int driverValue: {
        const signed = ConnectionInterface.unitsHelper.fxToSigned(raw);
        return mirroredAt >= 0 ? mirroredAt - signed : signed;
    }

    // A dragged value keeps its integer part; no control's bounds go below 0.
    function store(value) {
        if (!driver)
            return;
        const whole = Math.trunc(value);
        driver.value = plain ? whole : ConnectionInterface.unitsHelper.fxToOffset(mirroredAt >= 0 ? mirroredAt - whole : whole);
    }

    objectName: name + "Controls"
    anchors.fill: parent

    FxPanelKnob {
        id: rotary
        objectName: control.name + "Rotary"
        holder: control.holder
        paramIndex: control.slot
        x: control.knob[0] * control.width
        y: control.knob[1] * control.height
        width: control.knob[2] * control.width
        height: width
        dialImageUrl: control.dialImageUrl
        invertRotary: control.invertRotary
    }
    Item {
        id: valueBox

        readonly property bool isSelected: valueMouseArea.pressed

        objectName: control.name + "Value"
        x: control.box[0] * control.width
        y: control.box[1] * control.height
        width: control.box[2] * control.width
        height: control.box[3] * control.height

        Text {
            objectName: control.name + "ValueText"
            anchors.centerIn: parent
            horizontalAlignment: Text.AlignHCenter
            text: control.text
            color: control.textColour
            font.family: control.fontFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        }
        DUV_ValueDragArea {
            id: valueMouseArea
            objectName: control.name + "ValueMouseArea"
            anchors.fill: parent
            panel: control.panel
            sensitivity: control.sensitivity
            minimum: control.bounds[0]
            maximum: control.bounds[1]
            currentValue: control.plain ? control.raw : control.driverValue
            onValueDragged: value => control.store(value)
        }
    }
    Image {
        objectName: control.name + "Highlight"
        x: control.frame[0] * control.width
        y: control.frame[1] * control.height
        width: control.frame[2] * control.width
        height: control.frame[3] * control.height
        source: control.highlightSource
        visible: rotary.active || valueBox.isSelected
    }
}
