// The 16 VU compressor's rack front: threshold, compression and gain knobs, the below/above lamps of the
// side-chain level against the threshold, and the dB meter whose source (input, output or gain reduction)
// the strip under it chooses. The strip's choice is a view shared by all channels and kept in DataCache.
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
    // A meter the holder lacks shows nothing rather than a resting level.
    readonly property QtObject silentMeter: QtObject {
        readonly property int gain: Gains.MINUS_INFINITY
    }
    readonly property var scMeter: holderDriver("compSCMeterDriver") || silentMeter
    readonly property var thresholdDriver: holderDriver("thresholdDriver")
    readonly property bool above: !!thresholdDriver && scMeter.gain >= Gains.uwordToGain(thresholdDriver.value)
    readonly property int meterMode: DataCache.comp16VU_InputOutputGain
    readonly property bool gainMode: meterMode === 2
    readonly property alias meter: meter
    readonly property alias levelTable: levelTable
    readonly property alias gainTable: gainTable

    function holderDriver(name) {
        return driverHolder && driverHolder[name] ? driverHolder[name] : null;
    }
    // The level table: five stored points, then −40 to −30 dB in steps of 10/11 dB, −30 to −20 dB in steps
    // of 5/6 dB, and from −20 dB 47 steps of 10/11 dB; each rounded to the nearest 1/256 dB.
    function levelThresholds() {
        const levels = [0x3800, 0x3E66, 0x4314, 0x489E, 0x4E27];
        const dB = [];
        for (let i = 0; i <= 11; ++i)
            dB.push(-40 + i * 10 / 11);
        for (let i = 1; i <= 12; ++i)
            dB.push(-30 + i * 5 / 6);
        for (let i = 1; i <= 47; ++i)
            dB.push(-20 + i * 10 / 11);
        for (const level of dB)
            levels.push(0x8000 + Math.round(level * 256));
        return levels;
    }
    function fill(model, thresholds) {
        model.clear();
        for (const threshold of thresholds)
            model.append({
                    "threshold": threshold
                });
    }

    Component.onCompleted: {
        const levels = levelThresholds();
        fill(levelTable, levels);
        // The gain-reduction scale reads the table up to 0 dB backwards.
        fill(gainTable, levels.slice(0, 51).reverse());
    }

    ListModel {
        id: levelTable
    }
    ListModel {
        id: gainTable
    }
    // The strip writes the shared view choice.
    QtObject {
        id: meterView
        property int value: DataCache.comp16VU_InputOutputGain
        onValueChanged: {
            if (DataCache.comp16VU_InputOutputGain !== value)
                DataCache.comp16VU_InputOutputGain = value;
        }
    }

    Image {
        anchors.fill: parent
        sourceSize.width: Math.max(1, Math.round(width))
        sourceSize.height: Math.max(1, Math.round(height))
        source: "qrc:/COMP16VU_Background"
    }
    RackLamp {
        objectName: "belowLamp"
        x: 0.0603 * root.width
        y: 0.2161 * root.height
        width: 0.0489 * root.width
        height: 0.1065 * root.height
        lit: !root.above
        litSource: "qrc:/COMP16VU_LEDOn"
        darkSource: "qrc:/COMP16VU_LEDOff"
    }
    RackLamp {
        objectName: "aboveLamp"
        x: 0.1221 * root.width
        y: 0.2161 * root.height
        width: 0.0489 * root.width
        height: 0.1065 * root.height
        lit: root.above
        litSource: "qrc:/COMP16VU_LEDOn"
        darkSource: "qrc:/COMP16VU_LEDOff"
    }
    RackKnob {
        objectName: "thresholdKnob"
        x: 0.0632 * root.width
        y: 0.3968 * root.height
        width: 0.1049 * root.width
        levelDriver: root.thresholdDriver
        rangeMin: levelDriver ? levelDriver.min() : 0
        rangeMax: levelDriver ? levelDriver.max() : 1
        dialImageUrl: "qrc:/COMP16VU_ThresholdPointer"
        dialImageHighlightUrl: "qrc:/COMP16VU_ThresholdPointerPressed"
    }
    RackKnob {
        objectName: "compressionKnob"
        x: 0.2356 * root.width
        y: 0.3613 * root.height
        width: 0.1365 * root.width
        levelDriver: root.holderDriver("ratioDriver")
        rangeMin: levelDriver ? levelDriver.min() : 0
        rangeMax: levelDriver ? levelDriver.max() : 1
        dialImageUrl: "qrc:/COMP16VU_CompressionPointer"
        dialImageHighlightUrl: "qrc:/COMP16VU_CompressionPointerPressed"
    }
    RackKnob {
        objectName: "gainKnob"
        x: 0.4411 * root.width
        y: 0.3968 * root.height
        width: 0.1049 * root.width
        levelDriver: root.holderDriver("signedGainDriver")
        rangeMin: 28160
        rangeMax: 37376
        dialImageUrl: "qrc:/COMP16VU_GainPointer"
        dialImageHighlightUrl: "qrc:/COMP16VU_GainPointerPressed"
    }
    AnalogueMeter {
        id: meter
        objectName: "dbMeter"
        x: 0.6279 * root.width
        y: 0.3516 * root.height
        width: 0.3017 * root.width
        height: 0.2129 * root.height
        clip: true
        driver: {
            switch (root.meterMode) {
            case 1:
                return root.holderDriver("compHighestMeterDriver") || root.silentMeter;
            case 2:
                return root.holderDriver("compGRVUMeterDriver") || root.silentMeter;
            }
            return root.scMeter;
        }
        invert: root.gainMode
        thresholdModel: root.gainMode ? gainTable : levelTable
        startAngle: -36
        rotationRange: root.gainMode ? 45.33 : 68
        needleHOffset: root.gainMode ? 3 * root.width / 696 : 0
        needleImageAngle: 0
        originYMultiple: 2.65
    }
    RadioButtonStrip {
        objectName: "meterStrip"
        x: 0.6422 * root.width
        y: 0.7516 * root.height
        width: 0.2802 * root.width
        height: 0.1419 * root.height
        driver: meterView
        model: [{
                "driverVal": 0,
                "switchOn": "qrc:/COMP16VU_InputOn",
                "switchOff": "qrc:/COMP16VU_InputOff"
            }, {
                "driverVal": 1,
                "switchOn": "qrc:/COMP16VU_OutputOn",
                "switchOff": "qrc:/COMP16VU_OutputOff"
            }, {
                "driverVal": 2,
                "switchOn": "qrc:/COMP16VU_GainOn",
                "switchOff": "qrc:/COMP16VU_GainOff"
            }]
    }
    UserPermissionBlocker {
        objectName: "permissionBlocker"
        x: 0.0144 * root.width
        y: 0.2797 * root.height
        width: 0.5776 * root.width
        height: 0.4341 * root.height
        enabled: !!root.permission && !root.permission.hasPermission
        text: root.permission ? root.permission.noPermissionText : ""
    }
}
