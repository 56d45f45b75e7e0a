// What the gate's front plates share: the largest plate of aspect 1.277 : 1 centred in the panel, its
// drawn background, the places of its controls as fractions of that picture, and the cover that refuses
// every gesture on the plate while the user lacks the gate's right.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import "Gains.js" as Gains

Item {
    id: root

    default property alias plateData: plateImage.data
    property url plateSource: ""
    readonly property real aspect: 1.277
    readonly property var selection: ConnectionInterface.channelManager ? ConnectionInterface.channelManager.selected : null
    readonly property var channel: selection ? selection.channel : null
    readonly property var holder: selection && selection.channelDrivers ? selection.channelDrivers.gateDriverHolder : null
    readonly property var gateInDriver: channel ? channel.gateInDriver : null
    readonly property bool gateIn: !!gateInDriver && !!gateInDriver.value
    // A meter the holder lacks shows nothing rather than a resting level.
    readonly property QtObject silentMeter: QtObject {
        readonly property int gain: Gains.MINUS_INFINITY
    }
    // qmllint disable unqualified
    readonly property var permission: gateUserPermissionState
    // qmllint enable unqualified
    readonly property alias plate: plate
    readonly property alias plateImage: plateImage

    function meterOf(name) {
        return holder && holder[name] ? holder[name] : silentMeter;
    }
    function holderDriver(name) {
        return holder ? holder[name] : null;
    }

    Item {
        id: plate
        objectName: "plate"
        anchors.centerIn: parent
        width: root.width / root.aspect <= root.height ? root.width : root.height * root.aspect
        height: root.width / root.aspect <= root.height ? root.width / root.aspect : root.height

        VectorImage {
            id: plateImage
            objectName: "plateImage"
            anchors.fill: parent
            anchors.margins: GuiSettings.fixedGap
            imageWidth: 1277
            imageHeight: 1000
            source: root.plateSource
        }
        UserPermissionBlocker {
            objectName: "permissionBlocker"
            anchors.fill: parent
            enabled: !!root.permission && !root.permission.hasPermission
            text: root.permission ? root.permission.noPermissionText : ""
        }
    }
}
