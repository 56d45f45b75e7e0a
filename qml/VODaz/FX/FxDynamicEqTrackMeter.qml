// One band's level of a dynamics program as a vertical meter in a white frame, with a pair of triangle
// markers at the band's threshold on the same scale; a level of -18 dB is the scale's 0 dB point.
import QtQuick
import VODaz.KXApps
import "qrc:/Gains.js" as Gains

Item {
    id: dynEqTrackMeter

    property var driver: null
    property var markerDriver: null
    property real meterMinDb: -50
    property real meterMaxDb: 18
    property real faderMinValue: 31968
    property real faderMaxValue: 33056
    property real rangeRatio: 1 / ((meterMaxDb - meterMinDb) * 256)
    property real threshRangeRatio: 1 / (faderMaxValue - faderMinValue)
    property alias meterColor: meterClip.color
    property alias backgroundColor: backgroundRect.color

    // The last readings: a missing driver leaves the overlay and the markers where they were. Before any
    // reading the whole scale is lit and the markers hang from the column's top.
    QtObject {
        id: reading

        // The FX offset form's 0 dB.
        readonly property int constZeroValue: 32768
        property real levelFraction: 1
        property var thresholdFraction: null
        readonly property real frameBorder: Math.ceil(0.02 * dynEqTrackMeter.width)
        readonly property real markerHeight: 0.1186 * frame.height
        readonly property real markerY: {
            const top = frame.y + meter.anchors.topMargin;
            if (thresholdFraction === null)
                return top;
            return top + (meter.height - markerHeight / 2) - thresholdFraction * meter.height;
        }
    }
    Binding {
        target: reading
        property: "levelFraction"
        when: !!dynEqTrackMeter.driver
        value: {
            const meterDriver = dynEqTrackMeter.driver;
            if (!meterDriver)
                return 1;
            const level = meterDriver.gain - Gains.MINUS_18_DB - dynEqTrackMeter.meterMinDb * 256;
            return Math.min(Math.max(level, 0) * dynEqTrackMeter.rangeRatio, 1);
        }
        restoreMode: Binding.RestoreNone
    }
    Binding {
        target: reading
        property: "thresholdFraction"
        when: !!dynEqTrackMeter.markerDriver
        value: {
            const threshold = dynEqTrackMeter.markerDriver;
            if (!threshold)
                return null;
            return Math.min((threshold.value - dynEqTrackMeter.faderMinValue) * dynEqTrackMeter.threshRangeRatio, 1);
        }
        restoreMode: Binding.RestoreNone
    }

    Rectangle {
        id: frame
        objectName: "frame"
        anchors.centerIn: parent
        width: Math.ceil(0.38 * dynEqTrackMeter.width)
        height: Math.ceil(0.925 * dynEqTrackMeter.height)
        color: "white"
        border.color: "black"
        border.width: reading.frameBorder

        Item {
            id: meter
            objectName: "meter"
            anchors.fill: parent
            anchors.topMargin: Math.max(0.0175 * frame.height, 1 + reading.frameBorder)
            anchors.bottomMargin: anchors.topMargin
            anchors.leftMargin: Math.max(0.15 * frame.width, 1 + reading.frameBorder)
            anchors.rightMargin: anchors.leftMargin

            MeterBackground {
                id: backgroundRect
                objectName: "backgroundRect"
                anchors.fill: parent
            }
            Rectangle {
                id: meterClip
                objectName: "meterClip"
                anchors.top: parent.top
                width: parent.width
                height: meter.height - reading.levelFraction * meter.height
                color: Qt.rgba(0, 0, 0, 0.7)
            }
            Rectangle {
                id: zeroIndicator
                objectName: "zeroIndicator"
                y: meter.height - Math.min((reading.constZeroValue - dynEqTrackMeter.faderMinValue) * dynEqTrackMeter.threshRangeRatio, 1) * meter.height
                width: parent.width
                height: 1
            }
        }
    }
    Image {
        id: leftTrackMarker
        objectName: "leftTrackMarker"
        anchors.right: frame.left
        y: reading.markerY
        width: 0.3862 * frame.width
        height: reading.markerHeight
        source: "qrc:/VODaz/FX/FXDynEq_LeftMeterMarker"
    }
    Image {
        id: rightTrackMarker
        objectName: "rightTrackMarker"
        anchors.left: frame.right
        y: reading.markerY
        width: 0.3862 * frame.width
        height: reading.markerHeight
        source: "qrc:/VODaz/FX/FXDynEq_RightMeterMarker"
    }
}
