// The one-octave row of note keys of a pitch-correction panel: above each key the picture of its note's
// state, read from the note's parameter; a click steps the state round the list of state pictures and marks
// the key and scale as custom. It fills the panel and places the keys by the panel's fractions.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton

Item {
    id: keys

    // The note parameters, C to B, and the custom-scale flag (a plain 0 or 1).
    property var noteDrivers: []
    property int customParam: -1
    // One entry per state; "" shows no picture.
    property var stateImages: [""]
    // How far a sharp key's press highlight stops short of its bottom edge: a share of the key's width
    // plus a number of pixels.
    property real sharpMarginOfWidth: 0
    property real sharpMarginPixels: 0
    readonly property int const_NUMBER_OF_KEYS: 12
    readonly property var holder: fxContainer ? fxContainer.driverHolder : null

    function getDriver(param) {
        return holder && param >= 0 ? holder.fxParamDriverList.get(param) : null;
    }
    // The next state round the list; a state outside it starts again at the first, so no click ever
    // writes a state the program does not have.
    function nextState(state) {
        const count = stateImages.length;
        return state >= 0 && state < count - 1 ? state + 1 : 0;
    }

    anchors.fill: parent

    DelegateRepeater {
        id: pianoKeys
        objectName: "pianoKeys"
        rows: keys.const_NUMBER_OF_KEYS

        Item {
            id: pianoDelegate
            objectName: "pianoDelegate"

            required property int index
            readonly property var driver: keys.getDriver(keys.noteDrivers[index] === undefined ? -1 : keys.noteDrivers[index])
            readonly property int driverValue: driver ? ConnectionInterface.unitsHelper.fxToSigned(driver.value) : 0
            readonly property bool keySelected: pianoKeyMouseArea.pressed

            width: 0.1681 * keys.width
            height: 0.6758 * keys.height

            Item {
                objectName: "pianoStateContainer"
                x: (0.0019 + 0.0832 * pianoDelegate.index) * keys.width
                y: 0.6772 * keys.height
                width: 0.0803 * keys.width
                height: 0.0865 * keys.height

                Image {
                    objectName: "pianoStateImage"
                    anchors.centerIn: parent
                    width: 0.9 * parent.width
                    height: 0.9 * parent.height
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                    source: pianoDelegate.driverValue >= 0 && pianoDelegate.driverValue < keys.stateImages.length ? keys.stateImages[pianoDelegate.driverValue] : ""
                }
            }
            Item {
                id: pianoNoteContainer
                objectName: "pianoNoteContainer"

                function isSharpKey() {
                    return [1, 3, 6, 8, 10].indexOf(pianoDelegate.index) >= 0;
                }

                x: (0.0013 + 0.0832 * pianoDelegate.index) * keys.width
                y: 0.7767 * keys.height
                width: 0.0816 * keys.width
                height: 0.2118 * keys.height

                Canvas {
                    id: pianoKeyHighlighted
                    objectName: "pianoKeyHighlighted"

                    property int radius: 9

                    anchors.fill: parent
                    anchors.bottomMargin: pianoNoteContainer.isSharpKey() ? keys.sharpMarginOfWidth * pianoNoteContainer.width + keys.sharpMarginPixels : 0
                    opacity: 0.3
                    visible: pianoDelegate.keySelected

                    onPaint: {
                        const ctx = getContext("2d");
                        const w = width;
                        const h = height;
                        const r = radius;
                        ctx.clearRect(0, 0, w, h);
                        ctx.fillStyle = "#e89a8b";
                        ctx.beginPath();
                        ctx.moveTo(0, 0);
                        ctx.lineTo(0, h - r);
                        ctx.arcTo(0, h, r, h, r);
                        ctx.lineTo(w - r, h);
                        ctx.arcTo(w, h, w, h - r, r);
                        ctx.lineTo(w, 0);
                        ctx.closePath();
                        ctx.fill();
                    }
                    onWidthChanged: requestPaint()
                    onHeightChanged: requestPaint()
                    Component.onCompleted: requestPaint()
                }
                DUV_PianoNoteWidget {
                    objectName: "pianoKeyNote"
                    indexValue: pianoDelegate.index
                    colorOverlay: pianoDelegate.keySelected ? "#000000" : (pianoNoteContainer.isSharpKey() ? "#989898" : "#4E4D4D")
                }
                MouseArea {
                    id: pianoKeyMouseArea
                    objectName: "pianoKeyMouseArea"
                    anchors.fill: parent
                    onClicked: {
                        if (!pianoDelegate.driver)
                            return;
                        pianoDelegate.driver.value = ConnectionInterface.unitsHelper.fxToOffset(keys.nextState(pianoDelegate.driverValue));
                        const custom = keys.getDriver(keys.customParam);
                        if (custom)
                            custom.value = 1;
                    }
                }
            }
        }
    }
}
