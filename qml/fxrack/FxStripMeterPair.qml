// The meters of one channel in an FX strip: one centred meter, or a pair either side of the centre while
// the right one shows; the single meter reads the channel's own driver, the pair its left and right ones.
import QtQuick
import VODaz.KXApps

Item {
    id: root

    property var channel: null
    property bool showRight: false
    property real meterWidth: 10
    property real meterSpacing: 0.6 * meterWidth
    property string leftName: ""
    property string rightName: ""

    Meter {
        objectName: root.leftName
        x: root.width / 2 - root.meterWidth / 2 - (root.showRight ? root.meterSpacing : 0)
        width: root.meterWidth
        height: root.height
        driver: root.channel ? (root.showRight ? root.channel.leftMeterDriver : root.channel.meterDriver) : null
        meterMinDb: -40
        meterMaxDb: 18
    }
    Meter {
        objectName: root.rightName
        x: root.width / 2 - root.meterWidth / 2 + root.meterSpacing
        width: root.meterWidth
        height: root.height
        visible: root.showRight
        driver: root.channel ? root.channel.rightMeterDriver : null
        meterMinDb: -40
        meterMaxDb: 18
    }
}
