// The 16T compressor's rack front: input/output and gain-reduction LED rows, the lamps that place the
// side-chain level against the threshold (with a 6 dB window around it at the soft knee), and the
// threshold, compression and output knobs. The meter row's input/output choice is a view shared by all
// channels and kept in DataCache.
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
    readonly property var scMeter: holderDriver("compSCMeterDriver") || silentMeter
    readonly property var thresholdDriver: holderDriver("thresholdDriver")
    readonly property var kneeDriver: holderDriver("softKneeDriver")
    readonly property bool showsInput: !!DataCache.comp16T_InputOutput
    // Which of the below, middle and above lamps is lit.
    readonly property var lamps: thresholdDriver ? lampStates(scMeter.gain, Gains.uwordToGain(thresholdDriver.value), !!kneeDriver && !!kneeDriver.value) : [false, false, false]

    function holderDriver(name) {
        return driverHolder && driverHolder[name] ? driverHolder[name] : null;
    }
    // The soft knee starts 6 dB below the threshold and ends 6 dB above it; the hard knee has no middle.
    function lampStates(level, threshold, soft) {
        const knee = soft ? 6 * 256 : 0;
        return [level < threshold - knee, soft && level > threshold - knee && level < threshold + knee, level > threshold + knee];
    }

    // No reading yet is no reduction, not a full one: the row stays dark.
    QtObject {
        id: reduction
        readonly property var source: root.channel ? root.channel.compGRMeterDriver : null
        readonly property int gain: source && source.gain !== Gains.MINUS_INFINITY ? source.gain : 0
    }
    QtObject {
        id: inputOutputView
        property int value: DataCache.comp16T_InputOutput
        onValueChanged: {
            if (DataCache.comp16T_InputOutput !== value)
                DataCache.comp16T_InputOutput = value;
        }
    }
    ListModel {
        id: levelMarks
        Component.onCompleted: {
            for (const mark of [-40, -30, -20, -15, -10, -8, -6, -5, -4, -3, -2, -1, 0, 1, 2, 4, 6, 10, 20])
                append({
                        "value": mark,
                        "ledIndex": mark < 0 ? 0 : 1
                    });
        }
    }
    ListModel {
        id: reductionMarks
        Component.onCompleted: {
            for (const mark of [-40, -30, -20, -15, -10, -8, -6, -5, -4, -3, -2, -1])
                append({
                        "value": mark,
                        "ledIndex": 0
                    });
        }
    }
    ListModel {
        id: levelLeds
        ListElement {
            ledOn: "qrc:/COMP16T_LedYellowOn"
            ledOff: "qrc:/COMP16T_LedYellowOff"
        }
        ListElement {
            ledOn: "qrc:/COMP16T_LedRedOn"
            ledOff: "qrc:/COMP16T_LedRedOff"
        }
    }
    // Reversed: a mark at or below the reduction shows dark, so the row lights from the right as the
    // reduction grows.
    ListModel {
        id: reductionLeds
        ListElement {
            ledOn: "qrc:/COMP16T_LedRedOff"
            ledOff: "qrc:/COMP16T_LedRedOn"
        }
    }

    Image {
        anchors.fill: parent
        sourceSize.width: Math.max(1, Math.round(width))
        sourceSize.height: Math.max(1, Math.round(height))
        source: "qrc:/COMP16T_Background"
    }
    RackLamp {
        objectName: "inLamp"
        x: 0.3750 * root.width
        y: 0.0839 * root.height
        width: 0.0259 * root.width
        height: 0.0581 * root.height
        lit: root.showsInput
        litSource: "qrc:/COMP16T_LedRedOn"
        darkSource: "qrc:/COMP16T_LedRedOff"
    }
    RackLamp {
        objectName: "outLamp"
        x: 0.3750 * root.width
        y: 0.1548 * root.height
        width: 0.0259 * root.width
        height: 0.0581 * root.height
        lit: !root.showsInput
        litSource: "qrc:/COMP16T_LedRedOn"
        darkSource: "qrc:/COMP16T_LedRedOff"
    }
    LEDMeter {
        objectName: "levelMeter"
        x: 0.4784 * root.width
        y: 0.1226 * root.height
        ledWidth: 0.0259 * root.width
        ledHeight: 0.0581 * root.height
        driver: root.showsInput ? root.scMeter : (root.holderDriver("compHighestMeterDriver") || root.silentMeter)
        valuemodel: levelMarks
        ledModel: levelLeds
    }
    LEDMeter {
        objectName: "reductionMeter"
        x: 0.4784 * root.width
        y: 0.2452 * root.height
        ledWidth: 0.0259 * root.width
        ledHeight: 0.0581 * root.height
        driver: reduction
        valuemodel: reductionMarks
        ledModel: reductionLeds
    }
    ImageToggleSwitch {
        objectName: "inputOutputSwitch"
        x: 0.3966 * root.width
        y: 0.3000 * root.height
        width: 0.0805 * root.width
        height: 0.1806 * root.height
        driver: inputOutputView
        upIsOn: false
        imageOff: "qrc:/COMP16T_ButtonIn"
        imageOn: "qrc:/COMP16T_ButtonOut"
    }
    RackKnob {
        objectName: "thresholdKnob"
        x: 0.1006 * root.width
        y: 0.5484 * root.height
        width: 0.1020 * root.width
        levelDriver: root.thresholdDriver
        rangeMin: levelDriver ? levelDriver.min() : 0
        rangeMax: levelDriver ? levelDriver.max() : 1
        dialImageUrl: "qrc:/COMP16T_RotaryPointer"
        dialImageHighlightUrl: "qrc:/COMP16T_RotaryPointerPressed"
    }
    RackLamp {
        objectName: "belowLamp"
        x: 0.3003 * root.width
        y: 0.5774 * root.height
        width: 0.0259 * root.width
        height: 0.0581 * root.height
        lit: root.lamps[0]
        litSource: "qrc:/COMP16T_LedGreenOn"
        darkSource: "qrc:/COMP16T_LedGreenOff"
    }
    RackLamp {
        objectName: "middleLamp"
        x: 0.3333 * root.width
        y: 0.5774 * root.height
        width: 0.0259 * root.width
        height: 0.0581 * root.height
        lit: root.lamps[1]
        litSource: "qrc:/COMP16T_LedYellowOn"
        darkSource: "qrc:/COMP16T_LedYellowOff"
    }
    RackLamp {
        objectName: "aboveLamp"
        x: 0.3664 * root.width
        y: 0.5774 * root.height
        width: 0.0259 * root.width
        height: 0.0581 * root.height
        lit: root.lamps[2]
        litSource: "qrc:/COMP16T_LedRedOn"
        darkSource: "qrc:/COMP16T_LedRedOff"
    }
    ImageToggleSwitch {
        objectName: "kneeSwitch"
        x: 0.2931 * root.width
        y: 0.7258 * root.height
        width: 0.1336 * root.width
        height: 0.2258 * root.height
        driver: root.kneeDriver
        fxValues: [0, 1]
        upIsOn: false
        imageOff: "qrc:/COMP16T_KneeOff"
        imageOn: "qrc:/COMP16T_KneeOn"
    }
    RackKnob {
        objectName: "compressionKnob"
        x: 0.5201 * root.width
        y: 0.5484 * root.height
        width: 0.1020 * root.width
        levelDriver: root.holderDriver("ratioDriver")
        rangeMin: levelDriver ? levelDriver.min() : 0
        rangeMax: levelDriver ? levelDriver.max() : 1
        dialImageUrl: "qrc:/COMP16T_RotaryPointer"
        dialImageHighlightUrl: "qrc:/COMP16T_RotaryPointerPressed"
    }
    RackKnob {
        objectName: "outputKnob"
        x: 0.7888 * root.width
        y: 0.5484 * root.height
        width: 0.1020 * root.width
        levelDriver: root.holderDriver("signedGainDriver")
        rangeMin: 28160
        rangeMax: 37376
        dialImageUrl: "qrc:/COMP16T_RotaryPointer"
        dialImageHighlightUrl: "qrc:/COMP16T_RotaryPointerPressed"
    }
    UserPermissionBlocker {
        objectName: "permissionBlocker"
        x: 0
        y: 0.4839 * root.height
        width: root.width
        height: 0.5161 * root.height
        enabled: !!root.permission && !root.permission.hasPermission
        text: root.permission ? root.permission.noPermissionText : ""
    }
}
