// The dynamic compressor's rack front: input and output LED rows, the gain-reduction row, the logo that
// lights while the compressor is in, the detector switch, the threshold, release and output knobs, and the
// peak lamp. Threshold and release follow the holder's breakpoint laws.
import QtQuick
import VODaz
import VODaz.KXApps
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
    readonly property QtObject silentMeter: QtObject {
        readonly property int gain: Gains.MINUS_INFINITY
    }
    readonly property var highestMeter: holderDriver("compHighestMeterDriver") || silentMeter
    readonly property bool compIn: !!channel && !!channel.compInDriver && !!channel.compInDriver.value

    function holderDriver(name) {
        return driverHolder && driverHolder[name] ? driverHolder[name] : null;
    }

    // No reading yet is no reduction, not a full one: the row stays dark.
    QtObject {
        id: reduction
        readonly property var source: root.channel ? root.channel.compGRMeterDriver : null
        readonly property int gain: source && source.gain !== Gains.MINUS_INFINITY ? source.gain : 0
    }
    ListModel {
        id: levelMarks
        Component.onCompleted: {
            for (const mark of [-30, -15, -12, -9, -6, -3, 0, 3, 9, 12, 15])
                append({
                        "value": mark,
                        "ledIndex": mark <= 0 ? 0 : mark < 15 ? 1 : 2
                    });
        }
    }
    ListModel {
        id: levelLeds
        ListElement {
            ledOn: "qrc:/COMPDyna_SqLedGreenOn"
            ledOff: "qrc:/COMPDyna_SqLedGreenOff"
        }
        ListElement {
            ledOn: "qrc:/COMPDyna_SqLedYellowOn"
            ledOff: "qrc:/COMPDyna_SqLedYellowOff"
        }
        ListElement {
            ledOn: "qrc:/COMPDyna_SqLedRedOn"
            ledOff: "qrc:/COMPDyna_SqLedRedOff"
        }
    }
    ListModel {
        id: reductionMarks
        Component.onCompleted: {
            for (const mark of [-40, -30, -20, -15, -10, -6, -3, -1])
                append({
                        "value": mark,
                        "ledIndex": 0
                    });
        }
    }
    // Reversed: a mark at or below the reduction shows dark, so the row lights from the right as the
    // reduction grows.
    ListModel {
        id: reductionLeds
        ListElement {
            ledOn: "qrc:/COMPDyna_LedRedOff"
            ledOff: "qrc:/COMPDyna_LedGROn"
        }
    }

    Image {
        anchors.fill: parent
        sourceSize.width: Math.max(1, Math.round(width))
        sourceSize.height: Math.max(1, Math.round(height))
        source: "qrc:/COMPDyna_Background"
    }
    LEDMeter {
        objectName: "inputMeter"
        x: 0.3375 * root.width
        y: 0.1065 * root.height
        width: 0.3250 * root.width
        height: 0.0484 * root.height
        ledWidth: 0.0225 * root.width
        ledHeight: 0.0484 * root.height
        ledStride: 0.03 * root.width
        driver: root.holderDriver("compSCMeterDriver") || root.silentMeter
        valuemodel: levelMarks
        ledModel: levelLeds
    }
    LEDMeter {
        objectName: "outputMeter"
        x: 0.3375 * root.width
        y: 0.1742 * root.height
        width: 0.3250 * root.width
        height: 0.0484 * root.height
        ledWidth: 0.0225 * root.width
        ledHeight: 0.0484 * root.height
        ledStride: 0.03 * root.width
        driver: root.highestMeter
        valuemodel: levelMarks
        ledModel: levelLeds
    }
    RackLamp {
        objectName: "logo"
        x: 0.0425 * root.width
        y: 0.3452 * root.height
        width: 0.2625 * root.width
        height: 0.1452 * root.height
        lit: root.compIn
        litSource: "qrc:/COMPDyna_LogoOn"
        darkSource: "qrc:/COMPDyna_LogoOff"
    }
    LEDMeter {
        objectName: "reductionMeter"
        x: 0.3400 * root.width
        y: 0.4097 * root.height
        width: 0.2872 * root.width
        height: 0.0452 * root.height
        ledWidth: 0.0350 * root.width
        ledHeight: 0.0452 * root.height
        ledStride: 0.04 * root.width
        driver: reduction
        valuemodel: reductionMarks
        ledModel: reductionLeds
    }
    ImageToggleSwitch {
        objectName: "detectorSwitch"
        x: 0.7550 * root.width
        y: 0.3097 * root.height
        width: 0.0650 * root.width
        height: 0.1387 * root.height
        driver: root.holderDriver("dynaDetectorDriver")
        upIsOn: true
        imageOff: "qrc:/COMPDyna_DetectorOff"
        imageOn: "qrc:/COMPDyna_DetectorOn"
    }
    ImageRotaryControl {
        objectName: "thresholdKnob"
        x: 0.1088 * root.width
        y: 0.5952 * root.height
        width: 0.1500 * root.width
        height: width
        driver: root.holderDriver("nonLinearDynaThreshDriver")
        dialImageUrl: "qrc:/COMPDyna_RotaryPointer"
        dialImageHighlightUrl: "qrc:/COMPDyna_RotaryPointerPressed"
    }
    ImageRotaryControl {
        objectName: "releaseKnob"
        x: 0.4275 * root.width
        y: 0.5968 * root.height
        width: 0.1475 * root.width
        height: width
        driver: root.holderDriver("nonLinearDynaReleaseDriver")
        dialImageUrl: "qrc:/COMPDyna_RotaryPointer"
        dialImageHighlightUrl: "qrc:/COMPDyna_RotaryPointerPressed"
    }
    RackKnob {
        objectName: "outputKnob"
        x: 0.7375 * root.width
        y: 0.5968 * root.height
        width: 0.1475 * root.width
        levelDriver: root.holderDriver("signedGainDriver")
        rangeMin: 28160
        rangeMax: 37376
        dialImageUrl: "qrc:/COMPDyna_RotaryPointer"
        dialImageHighlightUrl: "qrc:/COMPDyna_RotaryPointerPressed"
    }
    RackLamp {
        objectName: "peakLamp"
        x: 0.8900 * root.width
        y: 0.7645 * root.height
        width: 0.0350 * root.width
        height: 0.0452 * root.height
        lit: root.highestMeter.gain >= 15 * 256
        litSource: "qrc:/COMP16T_LedRedOn"
        darkSource: "qrc:/COMP16T_LedRedOff"
    }
    UserPermissionBlocker {
        objectName: "permissionBlocker"
        anchors.fill: parent
        enabled: !!root.permission && !root.permission.hasPermission
        text: root.permission ? root.permission.noPermissionText : ""
    }
}
