// What every compressor rack front stands on: the selected channel and its compressor holder, the
// screen's permission and meters that read nothing where the holder lacks a driver (the needle tables
// are written with RackNeedleTable.js).
import QtQuick
import ConnectionInterfaceSingleton
import "Gains.js" as Gains

Item {
    id: root

    readonly property var selection: ConnectionInterface.channelManager ? ConnectionInterface.channelManager.selected : null
    readonly property var channel: selection ? selection.channel : null
    readonly property var driverHolder: selection && selection.channelDrivers ? selection.channelDrivers.compDriverHolder : null
    // qmllint disable unqualified
    readonly property var permission: processingCompressorContent.compressorUserPermissionState
    // qmllint enable unqualified
    readonly property bool blocked: !!permission && !permission.hasPermission
    readonly property string blockedText: permission ? permission.noPermissionText : ""
    // A meter the holder lacks shows nothing rather than a resting level.
    readonly property QtObject silentMeter: QtObject {
        readonly property int gain: Gains.MINUS_INFINITY
    }
    // The channel's gain reduction; no reading (minus infinity, or an empty meter word below it) is no
    // reduction, not a full one.
    readonly property QtObject reduction: QtObject {
        readonly property var source: root.channel ? root.channel.compGRMeterDriver : null
        readonly property int gain: source && source.gain > Gains.MINUS_INFINITY ? source.gain : 0
    }

    function holderDriver(name) {
        return driverHolder && driverHolder[name] ? driverHolder[name] : null;
    }
    function meterOf(name) {
        return holderDriver(name) || silentMeter;
    }
}
