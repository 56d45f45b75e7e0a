// The note a pitch-correction program corrects to, in the middle of its arc meter: a positive meter level
// (1 = C ... 12 = B) shows its glyph at once at full opacity; a level of 0 or less fades it out over a second.
// While the program is bypassed a "Bypass" caption takes its place and the display goes on underneath.
// It fills the panel and places its two items by the panel's fractions.
import QtQuick
import GuiSettingsSingleton

Item {
    id: display

    property var meter: null
    property bool bypassActive: false
    property string fontFamily: ""
    property color captionColour: "#6C8289"
    readonly property int const_NUMBER_OF_KEYS: 12

    anchors.fill: parent

    Item {
        id: noteText
        objectName: "noteText"

        readonly property var meter: display.meter
        readonly property int meterLevel: meter ? meter.gain : 0
        property int displayedNoteIndex: 0
        readonly property int noteIndex: displayedNoteIndex >= 1 && displayedNoteIndex <= display.const_NUMBER_OF_KEYS ? displayedNoteIndex - 1 : 0
        property real noteOpacity: 0.0
        readonly property real fadeStep: 0.05
        readonly property alias fadeTimer: fadeTimer

        x: 0.4391 * display.width
        y: 0.1727 * display.height
        width: 0.1205 * display.width
        height: 0.2579 * display.height
        visible: !bypassText.visible && noteOpacity > 0

        onMeterLevelChanged: {
            if (meterLevel > 0) {
                displayedNoteIndex = meterLevel;
                noteOpacity = 1.0;
                fadeTimer.stop();
            } else if (!fadeTimer.running) {
                fadeTimer.start();
            }
        }

        DUV_PianoNoteWidget {
            objectName: "noteGlyph"
            indexValue: noteText.noteIndex
            colorOverlay: "#6D8389"
            opacity: noteText.noteOpacity
            visible: noteText.displayedNoteIndex > 0
        }
        Timer {
            id: fadeTimer
            objectName: "fadeTimer"
            interval: 50
            repeat: true
            onTriggered: {
                noteText.noteOpacity = Math.max(0, noteText.noteOpacity - noteText.fadeStep);
                if (noteText.noteOpacity <= 0) {
                    stop();
                    noteText.displayedNoteIndex = 0;
                }
            }
        }
    }
    Item {
        id: bypassText
        objectName: "bypassText"
        x: 0.4360 * display.width
        y: 0.2369 * display.height
        width: 0.1255 * display.width
        height: 0.1037 * display.height
        visible: display.bypassActive

        Text {
            anchors.centerIn: parent
            horizontalAlignment: Text.AlignHCenter
            text: "Bypass"
            color: display.captionColour
            font.family: display.fontFamily
            font.pixelSize: GuiSettings.fontSettings.largePixelSize
        }
    }
}
