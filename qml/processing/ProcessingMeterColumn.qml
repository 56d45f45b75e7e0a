// A block's level meters beside their dB scale: the left meter, the scale, and the right meter only
// while the block has one.
import QtQuick
import VODaz.KXApps

Item {
    id: root

    property var leftDriver: null
    property var rightDriver: null
    property real meterMinDb: -40
    property real meterMaxDb: 18
    property color scaleColor: "white"
    readonly property real meterWidth: Math.round(width / 4)

    Meter {
        objectName: "leftMeter"
        width: root.meterWidth
        height: root.height
        driver: root.leftDriver
        meterMinDb: root.meterMinDb
        meterMaxDb: root.meterMaxDb
    }
    MeterScale {
        objectName: "meterScale"
        x: root.meterWidth
        width: root.width - 2 * root.meterWidth
        height: root.height
        meterMinDb: root.meterMinDb
        meterMaxDb: root.meterMaxDb
        scaleColor: root.scaleColor
    }
    Meter {
        objectName: "rightMeter"
        x: root.width - root.meterWidth
        width: root.meterWidth
        height: root.height
        driver: root.rightDriver
        visible: !!root.rightDriver
        meterMinDb: root.meterMinDb
        meterMaxDb: root.meterMaxDb
    }
}
