// One soft key of a strip: the key sends a press and a release to the console, its LED shows the key's
// colour as the console lights it.
import QtQuick
import ConnectionInterfaceSingleton

Item {
    id: root

    property var channel: null
    property real roundRadius: 10
    readonly property var indicatorLeds: ConnectionInterface.indicators ? ConnectionInterface.indicators.paflSoftKeyLedDriver : null

    KXLEDButton {
        id: key
        anchors.fill: parent
        internalDriverComms: false
        ledDriver: root.enabled && root.channel && root.indicatorLeds ? root.indicatorLeds.softKeyColorProxies.get(root.channel.channelIndex) : defaultLEDDriver
        driver: root.enabled && root.channel && root.channel.recallDriver ? root.channel.recallDriver : defaultDriver
        onPressed: driver.value = 1
        onTouchUpInArea: driver.value = 0
    }
}
