// What the graph panels of the gate and the compressor share: the key-input meter with its scale, a framed
// place for the model's graph, the gain-reduction meter with its scale and the output meters, and the cover
// that refuses every gesture while the user lacks the block's right. The model's graph goes into the frame.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import "Gains.js" as Gains

Item {
    id: root

    default property alias graphData: graphPlace.data
    // The compressor's panel rather than the gate's: its holder, meters, in switch and right.
    property bool forCompressor: false
    readonly property string prefix: forCompressor ? "comp" : "gate"
    // The compressor's ducker lets its graph meet the gain-reduction meter and keeps its scale further out.
    property real frameRightGap: horizontalGap
    property real grScaleGap: horizontalGap
    readonly property var selection: ConnectionInterface.channelManager ? ConnectionInterface.channelManager.selected : null
    readonly property var channel: selection ? selection.channel : null
    readonly property var holder: selection && selection.channelDrivers ? selection.channelDrivers[prefix + "DriverHolder"] : null
    readonly property var inDriver: channel ? channel[prefix + "InDriver"] : null
    readonly property bool blockIn: !!inDriver && !!inDriver.value
    readonly property var gateInDriver: inDriver
    readonly property bool gateIn: blockIn
    readonly property bool isStereoAudio: !!channel && channel.isAudioChannel && !!channel.isStereo
    readonly property int meterWidth: Math.round(15 * widthScalingFactor)
    // A meter the holder lacks shows nothing rather than a resting level.
    readonly property QtObject silentMeter: QtObject {
        readonly property int gain: Gains.MINUS_INFINITY
    }
    // qmllint disable unqualified
    readonly property var permission: forCompressor ? processingCompressorContent.compressorUserPermissionState : gateUserPermissionState
    // qmllint enable unqualified
    readonly property alias graphPlace: graphPlace

    function meterOf(name) {
        return holder && holder[name] ? holder[name] : silentMeter;
    }

    MeterScale {
        id: keyScale
        objectName: "keyScale"
        height: root.height
        meterMinDb: -72
        meterMaxDb: 18
        textHorizontalAlignment: Text.AlignRight
        scaleColor: theme.colors.buttontext
    }
    Meter {
        id: keyMeter
        objectName: "keyMeter"
        x: keyScale.width + 5 * widthScalingFactor
        width: root.meterWidth
        height: root.height
        driver: root.meterOf(root.prefix + "SCMeterDriver")
        meterMinDb: -72
        meterMaxDb: 18
    }
    Rectangle {
        id: frame
        objectName: "graphFrame"
        x: keyMeter.x + keyMeter.width + horizontalGap
        width: grMeter.x - root.frameRightGap - x
        height: root.height
        color: theme.colors.content_background
        border.width: 1
        border.color: "#2F2F2F"

        Item {
            id: graphPlace
            anchors.fill: parent
        }
    }
    GRMeter {
        id: grMeter
        objectName: "grMeter"
        x: grScale.x - width
        width: root.meterWidth
        height: root.height
        driver: root.channel && root.channel[root.prefix + "GRMeterDriver"] ? root.channel[root.prefix + "GRMeterDriver"] : root.silentMeter
        color: root.blockIn ? "red" : "grey"
    }
    MeterScale {
        id: grScale
        objectName: "grScale"
        x: outputMeters.x - root.grScaleGap - width
        height: root.height
        meterMinDb: -30
        meterMaxDb: 0
        textHorizontalAlignment: Text.AlignLeft
        scaleColor: theme.colors.buttontext
    }
    Row {
        id: outputMeters
        objectName: "outputMeters"
        x: root.width - width
        height: root.height
        spacing: horizontalGap

        Meter {
            objectName: "leftMeter"
            width: root.meterWidth
            height: root.height
            driver: root.meterOf(root.prefix + "LMeterDriver")
            meterMinDb: -72
            meterMaxDb: 18
        }
        MeterScale {
            width: horizontalGap
            height: root.height
            meterMinDb: -72
            meterMaxDb: 18
            scaleColor: theme.colors.buttontext
        }
        Meter {
            objectName: "rightMeter"
            width: root.meterWidth
            height: root.height
            driver: root.meterOf(root.prefix + "RMeterDriver")
            visible: root.isStereoAudio
            meterMinDb: -72
            meterMaxDb: 18
        }
    }
    UserPermissionBlocker {
        objectName: "permissionBlocker"
        anchors.fill: parent
        enabled: !!root.permission && !root.permission.hasPermission
        text: root.permission ? root.permission.noPermissionText : ""
    }
}
