// One band's gain meter of a dynamics program as a horizontal bar from the left edge, aligned so that
// -18 dB reads as empty; a panel rotates it by 180 degrees to make a cut meter grow from the right.
import QtQuick
import "qrc:/Gains.js" as Gains

Item {
    id: dynEqMeter

    property var driver: null
    property real meterMinDb: 0
    property real meterMaxDb: 16
    property alias backgroundColor: backgroundRect.color
    property alias meterColor: meterClip.color
    property real rangeRatio: 1 / ((meterMaxDb - meterMinDb) * 256)

    // The bar's last fraction: a missing driver leaves the bar where it was, and no bar before any reading.
    QtObject {
        id: reading

        property real fraction: 0
    }
    Binding {
        target: reading
        property: "fraction"
        when: !!dynEqMeter.driver
        value: dynEqMeter.driver ? Math.min((dynEqMeter.driver.gain - Gains.MINUS_18_DB) * dynEqMeter.rangeRatio, 1.0) : 0
        restoreMode: Binding.RestoreNone
    }

    Rectangle {
        id: backgroundRect
        objectName: "backgroundRect"
        anchors.fill: parent
        color: "#550000"
    }
    Rectangle {
        id: meterClip
        objectName: "meterClip"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.margins: 1 * mainWindow.widthScalingFactor
        // The four pixels are the bar's fixed inset, not scaled with the window.
        width: reading.fraction * (dynEqMeter.width - 4)
        color: "#FF0000"
    }
}
