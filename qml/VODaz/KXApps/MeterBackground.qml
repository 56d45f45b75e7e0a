// The scale behind a bar meter: green, yellow and red zones whose heights are proportional to their widths
// in dB, on the same linear scale the meter's clip overlay uses.
import QtQuick
import VODaz.KXApps.Externals.HostGUI

Rectangle {
    id: root

    property real meterMinDb: -40
    property real meterMaxDb: 18
    property real greenZoneStartDb: meterMinDb
    property real yellowZoneStartDb: 3
    property real redZoneStartDb: 15
    readonly property real greenZoneDb: Math.max(0, yellowZoneStartDb - greenZoneStartDb)
    readonly property real yellowZoneDb: Math.max(0, redZoneStartDb - yellowZoneStartDb)
    readonly property real redZoneDb: Math.max(0, meterMaxDb - redZoneStartDb)
    readonly property real totalZoneDb: greenZoneDb + yellowZoneDb + redZoneDb
    readonly property AppColours colours: SharedAppColours

    function zoneHeight(zoneDb: real): real {
        return totalZoneDb > 0 ? height * zoneDb / totalZoneDb : 0;
    }

    Rectangle {
        id: redZone
        objectName: "redZone"
        anchors.top: parent.top
        width: parent.width
        height: root.zoneHeight(root.redZoneDb)
        color: root.colours.uiRed1000
    }

    Rectangle {
        id: yellowZone
        objectName: "yellowZone"
        anchors.top: redZone.bottom
        width: parent.width
        height: root.zoneHeight(root.yellowZoneDb)
        color: root.colours.uiYellow1000
    }

    Rectangle {
        objectName: "greenZone"
        anchors.top: yellowZone.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        color: root.colours.uiGreen1000
    }
}
