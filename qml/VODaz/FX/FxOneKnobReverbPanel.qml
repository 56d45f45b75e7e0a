// The skeleton shared by the one-knob reverbs (hall, room, plate, vocal plate): the predelay knob on the
// left, the large value knob on the right, and between them whichever character selectors the program
// carries: a stepped sub-preset knob, the plate's type switch, and the three colour buttons. Each member
// only states its pictures, slots and places; every place is a fraction of the panel's width or height.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton

Item {
    id: panel

    property color uiThemeColour: "#57dec7"
    readonly property var holder: fxContainer.driverHolder
    // The picture names' common start, which is also the program's document name.
    property string stem: ""
    // "Hall" or "Plate": the highlights' names follow the family the program is built on.
    property string family: "Hall"
    property int valueSlot: 61
    // x, y and width of the value knob's square box, and x, y, width, height of its highlight.
    property var valueBox: [0.7092, 0.3112, 0.2225]
    property var valueHighlight: [0.7086, 0.3055, 0.2231, 0.5303]
    // The sub-preset pictures' suffixes in value order; none for the plates.
    property var subPresets: []
    property var subPresetBox: [0, 0, 0, 0]
    property var subPresetHighlight: [0, 0, 0, 0]
    property bool hasTypeSwitch: false
    property var typeSwitchBox: [0.3912, 0.1772, 0.1947, 0.3314]
    // Colour buttons: no slot means none; the cells lie side by side unless stacked.
    property int colourSlot: -1
    property string colourKind: "HallOK"
    property var colourBox: [0, 0, 0, 0]
    property bool colourStacked: false

    function slotDriver(slot) {
        return holder ? holder.fxParamDriverList.get(slot) : null;
    }

    anchors.fill: parent

    Image {
        objectName: "background"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        source: fxSourcePrefix + panel.stem + "_BackgroundSmall"
    }
    Item {
        objectName: "delayBox"
        x: 0.1016 * panel.width
        y: 0.4193 * panel.height
        width: 0.1366 * panel.width
        height: width

        FxOneKnobRotary {
            id: delayrotary
            objectName: "delayrotary"
            anchors.fill: parent
            holder: panel.holder
            paramIndex: 1
            minimum: 32768
            maximum: 34368
            dialImageUrl: fxSourcePrefix + panel.stem + "_Rotary"
            dialImageHighlightUrl: fxSourcePrefix + panel.stem + "_Rotary"
        }
        Text {
            objectName: "delayReadout"

            readonly property var driver: panel.slotDriver(1)

            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: theme.font.largePixelSize
            font.family: theme.font.normalFamily
            color: panel.uiThemeColour
            text: driver ? ConnectionInterface.unitsHelper.getStringForValue(driver.value, UnitsHelper.FX_LINEAR_OFFSET, 0) : ""
        }
    }
    Image {
        objectName: "selectIndicator" + panel.family + "Delay"
        source: fxSourcePrefix + panel.stem + "_Select"
        x: 0.0992 * panel.width
        y: 0.4135 * panel.height
        width: 0.1403 * panel.width
        height: 0.3343 * panel.height
        visible: delayrotary.active
    }
    FinishingLoader {
        objectName: "characterSelector"
        anchors.fill: parent
        wantedComponent: panel.subPresets.length > 0 ? subPresetComponent : (panel.hasTypeSwitch ? typeSwitchComponent : null)
    }
    Item {
        objectName: "valueBox"
        x: panel.valueBox[0] * panel.width
        y: panel.valueBox[1] * panel.height
        width: panel.valueBox[2] * panel.width
        height: width

        FxOneKnobRotary {
            id: sizeRotary
            objectName: "sizeRotary"
            anchors.fill: parent
            holder: panel.holder
            paramIndex: panel.valueSlot
            dialImageUrl: fxSourcePrefix + panel.stem + "_Rotary"
            dialImageHighlightUrl: fxSourcePrefix + panel.stem + "_Rotary"
        }
        Text {
            objectName: "valueReadout"

            readonly property var driver: panel.slotDriver(panel.valueSlot)

            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: theme.font.largePixelSize
            font.family: theme.font.normalFamily
            color: panel.uiThemeColour
            text: driver ? String(driver.value) : ""
        }
    }
    Image {
        objectName: "selectIndicator" + panel.family + "Size"
        x: panel.valueHighlight[0] * panel.width
        y: panel.valueHighlight[1] * panel.height
        width: panel.valueHighlight[2] * panel.width
        height: panel.valueHighlight[3] * panel.height
        visible: sizeRotary.active
        source: fxSourcePrefix + panel.stem + "_Select"
    }
    FinishingLoader {
        objectName: "colourButtons"
        anchors.fill: parent
        wantedActive: panel.colourSlot >= 0
        sourceComponent: colourComponent
    }

    Component {
        id: subPresetComponent

        Item {
            Image {
                id: hallTypeControl
                objectName: "hallTypeControl"

                readonly property int paramIndex: 60
                property QtObject driver: panel.slotDriver(paramIndex)
                property int subPreset: driver ? driver.value : -1
                property string sourceString: subPreset >= 0 && subPreset < panel.subPresets.length ? panel.stem + "_" + panel.subPresets[subPreset] : ""

                // An unknown sub-preset has no picture; the bare prefix would only log a missing file.
                x: panel.subPresetBox[0] * panel.width
                y: panel.subPresetBox[1] * panel.height
                width: panel.subPresetBox[2] * panel.width
                height: panel.subPresetBox[3] * panel.height
                source: sourceString === "" ? "" : fxSourcePrefix + sourceString

                // The stops do not fall on the values: with n values there are n + 1 stops over the
                // translator's 0 to n - 1, so the two lowest both select the first sub-preset.
                FxPanelKnob {
                    id: rotMouseArea
                    objectName: "rotMouseArea"
                    anchors.fill: parent
                    holder: panel.holder
                    paramIndex: hallTypeControl.paramIndex
                    minimum: 0
                    maximum: panel.subPresets.length - 1
                    step: panel.subPresets.length
                }
            }
            Image {
                objectName: "selectIndicatorHallType"
                x: panel.subPresetHighlight[0] * panel.width
                y: panel.subPresetHighlight[1] * panel.height
                width: panel.subPresetHighlight[2] * panel.width
                height: panel.subPresetHighlight[3] * panel.height
                visible: rotMouseArea.active
                source: fxSourcePrefix + panel.stem + "_Select"
            }
        }
    }
    Component {
        id: typeSwitchComponent

        Item {
            ListModel {
                id: switchModel
                ListElement {
                    driverVal: 0
                    image: "qrc:/VODaz/FX/FxDUVOneKnobPlate_PlateOK_Percussive"
                }
                ListElement {
                    driverVal: 1
                    image: "qrc:/VODaz/FX/FxDUVOneKnobPlate_PlateOK_Sustained"
                }
            }
            CycleImageSwitch {
                id: typeSwitch
                objectName: "typeSwitch"

                property int paramIndex: 58

                switchModel: switchModel
                reverseCycle: true
                x: panel.typeSwitchBox[0] * panel.width
                y: panel.typeSwitchBox[1] * panel.height
                width: panel.typeSwitchBox[2] * panel.width
                height: panel.typeSwitchBox[3] * panel.height
                driver: panel.slotDriver(paramIndex)
            }
        }
    }
    Component {
        id: colourComponent

        Item {
            Item {
                id: mode
                objectName: "mode"

                readonly property QtObject driver: panel.slotDriver(panel.colourSlot)

                x: panel.colourBox[0] * panel.width
                y: panel.colourBox[1] * panel.height
                width: panel.colourBox[2] * panel.width
                height: panel.colourBox[3] * panel.height

                DelegateRepeater {
                    // One record per colour value, each naming its lit and unlit picture.
                    rows: ["Dark", "Natural", "Bright"].map(name => ({
                                    "on": panel.stem + "_" + panel.colourKind + "_On_" + name,
                                    "off": panel.stem + "_" + panel.colourKind + "_Off_" + name
                                }))

                    Item {
                        id: cell

                        required property int index
                        required property var modelData

                        objectName: "colourCell" + index
                        x: panel.colourStacked ? 0 : index * mode.width / 3
                        y: panel.colourStacked ? index * mode.height / 3 : 0
                        width: panel.colourStacked ? mode.width : mode.width / 3
                        height: panel.colourStacked ? mode.height / 3 : mode.height

                        Image {
                            objectName: "colourImage" + cell.index
                            anchors.fill: parent
                            anchors.leftMargin: panel.colourStacked ? 0 : 1
                            anchors.rightMargin: panel.colourStacked ? 0 : 1
                            anchors.topMargin: panel.colourStacked ? 4 : 0
                            anchors.bottomMargin: panel.colourStacked ? 4 : 0
                            source: fxSourcePrefix + (mode.driver && mode.driver.value === cell.index ? cell.modelData.on : cell.modelData.off)

                            MouseArea {
                                anchors.fill: parent
                                onReleased: {
                                    if (!containsMouse || !mode.driver)
                                        return;
                                    mode.driver.value = cell.index;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
