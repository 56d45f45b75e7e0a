// The double VU meter of the saturator panels: four needles (input above, output below; left needles
// pivot left of the meter area, right ones right of it, mirrored) on the holder's four saturator meters,
// under the meter frame. Each panel gives the area, the frame and the needles' heights as fractions.
import QtQuick

Item {
    id: root

    property var holder: null
    property string frameSource: ""
    property real areaX: 0
    property real areaY: 0
    property real areaWidth: 0
    property real areaHeight: 0
    property real frameX: 0
    property real frameY: 0
    property real frameWidth: 0
    property real frameHeight: 0
    property real topNeedleYRatio: 0.25
    property real bottomNeedleYRatio: 0.75
    // The holder's four meters as it publishes them; none before it has.
    readonly property var drivers: holder && holder.duvSaturatorMeters ? holder.duvSaturatorMeters : []

    anchors.fill: parent

    Item {
        id: meters
        objectName: "meters"

        readonly property real horizontalOffsetRatio: 0.15
        readonly property real topNeedleYRatio: root.topNeedleYRatio
        readonly property real bottomNeedleYRatio: root.bottomNeedleYRatio
        readonly property real needleLength: 0.52

        x: root.areaX * root.width
        y: root.areaY * root.height
        width: root.areaWidth * root.width
        height: root.areaHeight * root.height

        Needle {
            objectName: "leftInMeter"
            meter: 0
            origin: Qt.point(-meters.horizontalOffsetRatio * meters.width, meters.topNeedleYRatio * meters.height)
        }
        Needle {
            objectName: "rightInMeter"
            meter: 1
            isFlip: true
            origin: Qt.point((1 + meters.horizontalOffsetRatio) * meters.width, meters.topNeedleYRatio * meters.height)
        }
        Needle {
            objectName: "leftOutMeter"
            meter: 2
            origin: Qt.point(-meters.horizontalOffsetRatio * meters.width, meters.bottomNeedleYRatio * meters.height)
        }
        Needle {
            objectName: "rightOutMeter"
            meter: 3
            isFlip: true
            origin: Qt.point((1 + meters.horizontalOffsetRatio) * meters.width, meters.bottomNeedleYRatio * meters.height)
        }
    }
    Image {
        id: metersFrame
        objectName: "metersFrame"
        x: root.frameX * root.width
        y: root.frameY * root.height
        width: root.frameWidth * root.width
        height: root.frameHeight * root.height
        source: root.frameSource
    }

    component Needle: DUV_MultiMeterVUMeterWidget {
        property int meter: 0

        driver: root.drivers.length > meter ? root.drivers[meter] : null
        length: Math.trunc(meters.needleLength * meters.width)
    }
}
