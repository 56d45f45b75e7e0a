// A slim fader drawn from rectangles: a lit track from the zero end to a round knob, over whatever object
// with a floatValue (0..1) it is given. It shows that value and lets the shared fader interaction area
// change it; it never writes anything itself and knows nothing of parameters or units.
import QtQuick
import VODaz.KXApps

Item {
    id: faderItem

    property QtObject driver: QtObject {
        property real floatValue: 0.5
    }
    property bool horizontalAlignment: false
    readonly property real crossSize: horizontalAlignment ? height : width
    property real trackThickness: Math.max(3, 0.075 * crossSize)
    // Even sizes keep the knob and its dot centred on whole pixels.
    property real faderKnobSize: Math.round(crossSize * 0.8 / 2) * 2
    // A value out of range parks the knob at the nearer end.
    property real clamped: driver ? Math.max(0, Math.min(driver.floatValue, 1)) : 0
    property real inverseClamped: 1 - clamped
    readonly property bool active: faderInteractionCtrl.faderActiveFlag

    Item {
        id: backingTrack
        objectName: "backingTrack"

        // The travel of the knob's centre.
        anchors.fill: parent
        anchors.margins: 0.0725 * (faderItem.horizontalAlignment ? faderItem.width : faderItem.height)

        Rectangle {
            id: track
            objectName: "track"

            width: faderItem.horizontalAlignment ? faderKnob.x + faderKnob.width / 2 - backingTrack.x : faderItem.trackThickness
            height: faderItem.horizontalAlignment ? faderItem.trackThickness : backingTrack.y + backingTrack.height - (faderKnob.y + faderKnob.height / 2)
            anchors.horizontalCenter: faderItem.horizontalAlignment ? undefined : parent.horizontalCenter
            anchors.bottom: faderItem.horizontalAlignment ? undefined : parent.bottom
            anchors.verticalCenter: faderItem.horizontalAlignment ? parent.verticalCenter : undefined
            anchors.left: faderItem.horizontalAlignment ? parent.left : undefined
            radius: faderItem.trackThickness / 2
            color: faderItem.active ? "#FFA000" : "#57DEC7"
        }
    }
    Rectangle {
        id: faderKnob
        objectName: "faderKnob"

        readonly property real knobRadius: faderItem.faderKnobSize / 2

        x: faderItem.horizontalAlignment ? Math.round(backingTrack.x - knobRadius + faderItem.clamped * backingTrack.width) : Math.round(backingTrack.x + ((backingTrack.width - faderItem.trackThickness / 2) - faderItem.faderKnobSize) / 2)
        y: faderItem.horizontalAlignment ? Math.round(backingTrack.y + (backingTrack.height - faderItem.faderKnobSize) / 2) : Math.round(backingTrack.y - knobRadius + faderItem.inverseClamped * backingTrack.height) - faderItem.trackThickness / 2
        width: faderItem.faderKnobSize
        height: width
        radius: width / 2
        border.width: 2
        border.color: faderItem.active ? "#80FFA000" : "black"
        gradient: Gradient {
            GradientStop {
                position: 0
                color: "#317A98"
            }
            GradientStop {
                position: 1
                color: "#14373C"
            }
        }

        Rectangle {
            objectName: "faderKnobDot"
            anchors.centerIn: parent
            width: Math.round(faderItem.faderKnobSize * 0.6 / 2) * 2
            height: width
            radius: width / 2
            color: faderItem.active ? "#FFA000" : "#93C8C8"
        }
    }
    Item {
        id: faderInteractionRegion

        // Half a knob beyond every edge, so a touch just beside the slim fader still takes it.
        anchors.fill: parent
        anchors.margins: -(faderKnob.width / 2)

        FaderInteractionArea {
            id: faderInteractionCtrl
            objectName: "faderInteractionCtrl"
            faderKnob: faderKnob
            faderDriverInternal: faderItem.driver
            horizontalFader: faderItem.horizontalAlignment
        }
    }
}
