// The opto compressor's rack front: the input/output and gain-reduction needles, the meter, attack and
// recovery bat switches with their legends, the transient and burn buttons, and the threshold, ratio and
// gain knobs. The ratio knob has seven detents on the ratio list. The meter's input/output choice is a
// view shared by all channels and kept in DataCache.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import "Gains.js" as Gains
import "RackNeedleTable.js" as NeedleTable

Item {
    id: root

    readonly property var selection: ConnectionInterface.channelManager ? ConnectionInterface.channelManager.selected : null
    readonly property var driverHolder: selection && selection.channelDrivers ? selection.channelDrivers.compDriverHolder : null
    // qmllint disable unqualified
    readonly property var permission: processingCompressorContent.compressorUserPermissionState
    // qmllint enable unqualified
    readonly property QtObject silentMeter: QtObject {
        readonly property int gain: Gains.MINUS_INFINITY
    }
    readonly property bool showsInput: !!DataCache.compOpto_InputOutput
    // The ratio indices of the knob's detents: 1, 1.25, 1.8, 3, 4.7 and 8 to 1, and infinity.
    readonly property var ratioDetents: [0, 7, 14, 20, 27, 34, 40]
    readonly property alias levelTable: levelTable
    readonly property alias reductionTable: reductionTable

    function holderDriver(name) {
        return driverHolder && driverHolder[name] ? driverHolder[name] : null;
    }

    Component.onCompleted: {
        const levels = NeedleTable.fromSegments(-72, [[-20, 3], [-10, 8], [-5, 15], [-3, 8], [-1, 11], [0, 6], [6, 14], [9, 4], [18, 6]]);
        NeedleTable.fill(levelTable, levels);
        NeedleTable.fill(reductionTable, levels.slice().reverse());
    }

    ListModel {
        id: levelTable
    }
    ListModel {
        id: reductionTable
    }
    QtObject {
        id: inputOutputView
        property int value: DataCache.compOpto_InputOutput
        onValueChanged: {
            if (DataCache.compOpto_InputOutput !== value)
                DataCache.compOpto_InputOutput = value;
        }
    }
    ListModel {
        id: batPositions
        ListElement {
            driverVal: 0
            image: "qrc:/COMPOpto_TriSwitch_Up"
        }
        ListElement {
            driverVal: 1
            image: "qrc:/COMPOpto_TriSwitch_Centre"
        }
        ListElement {
            driverVal: 2
            image: "qrc:/COMPOpto_TriSwitch_Down"
        }
    }

    // The legend beside a bat switch: the picture of the switch's position.
    component Legend: RackLamp {
        property int position: 0

        source: ["qrc:/COMPOpto_TriTextFast", "qrc:/COMPOpto_TriTextMed", "qrc:/COMPOpto_TriTextSlow"][Math.max(0, Math.min(2, position))]
    }

    Image {
        anchors.fill: parent
        sourceSize.width: Math.max(1, Math.round(width))
        sourceSize.height: Math.max(1, Math.round(height))
        source: "qrc:/COMPOpto_Background"
    }
    AnalogueMeter {
        objectName: "levelMeter"
        x: 0.0837 * root.width
        y: 0.1484 * root.height
        width: 0.3093 * root.width
        height: 0.1645 * root.height
        driver: root.showsInput ? (root.holderDriver("compSCMeterDriver") || root.silentMeter) : (root.holderDriver("compHighestMeterDriver") || root.silentMeter)
        thresholdModel: levelTable
        startAngle: -28
        rotationRange: 56
        needleImageAngle: 0
        originYMultiple: 2.39
        needleHOffset: root.width / 440
    }
    AnalogueMeter {
        objectName: "reductionMeter"
        x: 0.6070 * root.width
        y: 0.1484 * root.height
        width: 0.3093 * root.width
        height: 0.1645 * root.height
        driver: root.holderDriver("compGRVUMeterDriver") || root.silentMeter
        invert: true
        thresholdModel: reductionTable
        startAngle: -28
        rotationRange: 56
        needleImageAngle: 0
        originYMultiple: 2.39
        needleHOffset: 1.5 * root.width / 440
    }
    ImageToggleSwitch {
        objectName: "inputOutputSwitch"
        x: 0.2140 * root.width
        y: 0.4516 * root.height
        width: 0.0581 * root.width
        height: 0.1323 * root.height
        driver: inputOutputView
        fxValues: [0, 1]
        upIsOn: true
        imageOff: "qrc:/COMPOpto_TriSwitch_Up"
        imageOn: "qrc:/COMPOpto_TriSwitch_Down"
    }
    RackLamp {
        objectName: "inputOutputLegend"
        x: 0.1279 * root.width
        y: 0.4484 * root.height
        width: 0.0860 * root.width
        height: 0.1355 * root.height
        lit: root.showsInput
        litSource: "qrc:/COMPOpto_TriTextInput"
        darkSource: "qrc:/COMPOpto_TriTextOutput"
    }
    CycleImageSwitch {
        id: attackSwitch
        objectName: "attackSwitch"
        x: 0.4744 * root.width
        y: 0.4516 * root.height
        width: 0.0535 * root.width
        height: 0.1323 * root.height
        switchModel: batPositions
        driver: root.holderDriver("optoAttackStateDriver")
    }
    Legend {
        objectName: "attackLegend"
        x: 0.5279 * root.width
        y: 0.4484 * root.height
        width: 0.0651 * root.width
        height: 0.1355 * root.height
        position: attackSwitch.selectedIndex
    }
    CycleImageSwitch {
        id: recoverySwitch
        objectName: "recoverySwitch"
        x: 0.6791 * root.width
        y: 0.4516 * root.height
        width: 0.0581 * root.width
        height: 0.1323 * root.height
        switchModel: batPositions
        driver: root.holderDriver("optoRecoveryStateDriver")
    }
    Legend {
        objectName: "recoveryLegend"
        x: 0.7465 * root.width
        y: 0.4484 * root.height
        width: 0.0651 * root.width
        height: 0.1355 * root.height
        position: recoverySwitch.selectedIndex
    }
    ImageToggleSwitch {
        objectName: "transientSwitch"
        x: 0.8488 * root.width
        y: 0.3903 * root.height
        width: 0.1256 * root.width
        height: 0.0871 * root.height
        driver: root.holderDriver("optoTransientDriver")
        fxValues: [0, 1]
        upIsOn: false
        imageOff: "qrc:/COMPOpto_TransientOff"
        imageOn: "qrc:/COMPOpto_TransientOn"
    }
    ImageToggleSwitch {
        objectName: "burnSwitch"
        x: 0.8488 * root.width
        y: 0.5355 * root.height
        width: 0.1256 * root.width
        height: 0.0806 * root.height
        driver: root.holderDriver("optoBurnDriver")
        fxValues: [0, 1]
        upIsOn: false
        imageOff: "qrc:/COMPOpto_BurnOff"
        imageOn: "qrc:/COMPOpto_BurnOn"
    }
    RackKnob {
        objectName: "thresholdKnob"
        x: 0.0977 * root.width
        y: 0.6774 * root.height
        width: 0.1698 * root.width
        levelDriver: root.holderDriver("thresholdDriver")
        rangeMin: levelDriver ? levelDriver.min() : 0
        rangeMax: levelDriver ? levelDriver.max() : 1
        dialImageUrl: "qrc:/COMPOpto_RotaryPointer"
        dialImageHighlightUrl: "qrc:/COMPOpto_RotaryPointerPressed"
    }
    ImageRotarySwitch {
        objectName: "ratioKnob"
        x: 0.4163 * root.width
        y: 0.6774 * root.height
        width: 0.1698 * root.width
        height: width
        positionCount: root.ratioDetents.length
        valueModel: root.ratioDetents.map(index => ({
                        "value": index
                    }))
        driver: root.holderDriver("ratioDriver")
        dialImageUrl: "qrc:/COMPOpto_RotaryPointer"
        baseImageHighlightUrl: "qrc:/COMPOpto_RotaryPointerPressed"
        rotateBaseImageHighlighted: true
    }
    RackKnob {
        objectName: "gainKnob"
        x: 0.7372 * root.width
        y: 0.6774 * root.height
        width: 0.1698 * root.width
        levelDriver: root.holderDriver("signedGainDriver")
        rangeMin: 28160
        rangeMax: 37376
        dialImageUrl: "qrc:/COMPOpto_RotaryPointer"
        dialImageHighlightUrl: "qrc:/COMPOpto_RotaryPointerPressed"
    }
    UserPermissionBlocker {
        objectName: "permissionBlocker"
        x: 0.3455 * root.width
        y: 0.3581 * root.height
        width: 0.65 * root.width
        height: 0.6387 * root.height
        enabled: !!root.permission && !root.permission.hasPermission
        text: root.permission ? root.permission.noPermissionText : ""
    }
    UserPermissionBlocker {
        objectName: "thresholdBlocker"
        x: 0
        y: 0.6258 * root.height
        width: 0.3455 * root.width
        height: 0.3710 * root.height
        enabled: !!root.permission && !root.permission.hasPermission
        text: root.permission ? root.permission.noPermissionText : ""
    }
}
