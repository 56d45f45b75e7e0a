// What every dynamics control column shares: the block's holder of the selected channel, the sizes of its
// value boxes, and the cover that refuses every gesture while the user lacks the block's right.
import QtQuick
import ConnectionInterfaceSingleton

Item {
    id: root

    // The compressor's column rather than the gate's.
    property bool forCompressor: false
    readonly property var channelDrivers: {
        const manager = ConnectionInterface.channelManager;
        return manager && manager.selected ? manager.selected.channelDrivers : null;
    }
    readonly property var gateHolder: channelDrivers ? channelDrivers.gateDriverHolder : null
    readonly property var compHolder: channelDrivers ? channelDrivers.compDriverHolder : null
    property var driverHolder: forCompressor ? compHolder : gateHolder
    property int rangeControlWidth: Math.round(120 * widthScalingFactor)
    property int rangeControlHeight: Math.round(70 * heightScalingFactor)
    property int rangeContainerWidth: Math.round(140 * widthScalingFactor)
    property int rangeContainerHeight: Math.round(120 * heightScalingFactor)
    // The screens are found by their ids; the compressor's carries its right once it is built.
    // qmllint disable unqualified
    readonly property var permission: forCompressor ? processingCompressorContent.compressorUserPermissionState : processingGateContent.gateUserPermissionState
    readonly property string screenState: forCompressor ? processingCompressorContent.state : processingGateContent.state
    // qmllint enable unqualified

    // The holder's driver of that name; none while there is no holder.
    function holderDriver(name) {
        return driverHolder ? driverHolder[name] : null;
    }

    UserPermissionBlocker {
        objectName: "permissionBlocker"
        anchors.fill: parent
        z: 1
        enabled: !!root.permission && !root.permission.hasPermission
        text: root.permission ? root.permission.noPermissionText : ""
    }
}
