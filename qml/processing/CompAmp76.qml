// The 76 amplifier's rack front: input, output, attack and release knobs on their breakpoint laws, the
// column of ratio buttons with ALL, the VU meter with its gain-reduction/output/output +8 buttons and the
// unit switch that also chooses the black or silver face. The meter buttons write a view shared by all
// channels and kept in DataCache.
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
    readonly property var unitDriver: holderDriver("a76ABStateDriver")
    readonly property var ratioStateDriver: holderDriver("a76RatioStateDriver")
    // The unit switch is on (silver) for every value but 1.
    readonly property bool silver: !!unitDriver && unitDriver.value !== 1
    readonly property string prefix: silver ? "qrc:/COMPAmp76Silver_" : "qrc:/COMPAmp76_"
    // Ratio state 0 is every ratio button pressed at once.
    readonly property bool allButtons: !!ratioStateDriver && ratioStateDriver.value === 0
    readonly property int meterMode: DataCache.compAMP76_GrOutOut8
    readonly property alias meter: meter
    readonly property alias outputTable: outputTable
    readonly property alias reductionTable: reductionTable
    readonly property alias output8Table: output8Table

    function holderDriver(name) {
        return driverHolder && driverHolder[name] ? driverHolder[name] : null;
    }
    // Rows of a radio strip whose pictures are named after each button, in the current picture set.
    function stripRows(names, values, withAll) {
        const rows = [];
        for (let i = 0; i < names.length; ++i) {
            const row = {
                "driverVal": values[i],
                "switchOn": prefix + names[i] + "On",
                "switchOff": prefix + names[i] + "Off"
            };
            if (withAll)
                row.switchAll = prefix + names[i] + "All";
            rows.push(row);
        }
        return rows;
    }
    // The scale goes first and the source after it, so the needle never reads one mode's level on the
    // other mode's scale.
    function applyMeterMode() {
        const reducing = meterMode === 0;
        meter.invert = reducing;
        meter.thresholdModel = reducing ? reductionTable : meterMode === 2 ? output8Table : outputTable;
        meter.driver = (reducing ? holderDriver("compGRVUMeterDriver") : holderDriver("compHighestMeterDriver")) || silentMeter;
    }

    onMeterModeChanged: applyMeterMode()
    onDriverHolderChanged: applyMeterMode()
    Component.onCompleted: {
        const levels = NeedleTable.fromSegments(-72, [[-20, 6], [-10, 8], [-7, 5], [-3, 14], [0, 15], [1, 6], [2, 5], [3, 7], [18, 9]]);
        NeedleTable.fill(outputTable, levels);
        NeedleTable.fill(reductionTable, levels.slice().reverse());
        NeedleTable.fill(output8Table, levels.map(threshold => threshold + 0x800));
        applyMeterMode();
    }

    ListModel {
        id: outputTable
    }
    ListModel {
        id: reductionTable
    }
    ListModel {
        id: output8Table
    }
    QtObject {
        id: meterView
        property int value: DataCache.compAMP76_GrOutOut8
        onValueChanged: {
            if (DataCache.compAMP76_GrOutOut8 !== value)
                DataCache.compAMP76_GrOutOut8 = value;
        }
    }

    Image {
        objectName: "background"
        anchors.fill: parent
        sourceSize.width: Math.max(1, Math.round(width))
        sourceSize.height: Math.max(1, Math.round(height))
        source: root.prefix + "Background"
    }
    ImageRotaryControl {
        objectName: "inputKnob"
        x: 0.0287 * root.width
        y: 0.3871 * root.height
        width: 0.1724 * root.width
        height: width
        startAngle: -72.5
        rotationRange: 320
        driver: root.holderDriver("nonLinearInGainDriver")
        baseImageUrl: root.prefix + "InputDial"
        baseImageHighlightUrl: root.prefix + "InputDialPressed"
        dialImageUrl: root.prefix + "DialPointer"
    }
    ImageRotaryControl {
        objectName: "outputKnob"
        x: 0.2342 * root.width
        y: 0.3871 * root.height
        width: 0.1724 * root.width
        height: width
        startAngle: -72.5
        rotationRange: 320
        driver: root.holderDriver("nonLinearOutGainDriver")
        baseImageUrl: root.prefix + "OutputDial"
        baseImageHighlightUrl: root.prefix + "OutputDialPressed"
        dialImageUrl: root.prefix + "DialPointer"
    }
    ImageRotaryControl {
        objectName: "attackKnob"
        x: 0.4468 * root.width
        y: 0.2097 * root.height
        width: 0.1063 * root.width
        height: width
        startAngle: -70
        rotationRange: 320
        driver: root.holderDriver("nonLinearA76AttackDriver")
        baseImageUrl: root.prefix + "AttackDial"
        baseImageHighlightUrl: root.prefix + "AttackDialPressed"
        dialImageUrl: root.prefix + "SmallDialPointer"
    }
    ImageRotaryControl {
        objectName: "releaseKnob"
        x: 0.4468 * root.width
        y: 0.5419 * root.height
        width: 0.1063 * root.width
        height: width
        startAngle: -70
        rotationRange: 320
        driver: root.holderDriver("nonLinearA76ReleaseDriver")
        baseImageUrl: root.prefix + "ReleaseDial"
        baseImageHighlightUrl: root.prefix + "ReleaseDialPressed"
        dialImageUrl: root.prefix + "SmallDialPointer"
    }
    // The meter's window lights blue while all ratio buttons are in.
    Rectangle {
        objectName: "blueLayer"
        x: 498 / 696 * root.width
        y: 70 / 310 * root.height
        width: 166 / 696 * root.width
        height: 81.5 / 310 * root.height
        color: Qt.rgba(7 / 255, 123 / 255, 176 / 255, 1)
        opacity: 0.5
        visible: root.allButtons
    }
    AnalogueMeter {
        id: meter
        objectName: "vuMeter"
        x: 0.7184 * root.width
        y: 0.3323 * root.height
        width: 0.2371 * root.width
        height: 0.1548 * root.height
        driver: root.silentMeter
        plusDeltaTimesFactor: invert && root.allButtons
        startAngle: -52
        rotationRange: 107
        needleImageAngle: 0
        originYMultiple: 1.73
        needleHOffset: root.width / 696
    }
    RadioButtonStrip {
        objectName: "meterStrip"
        x: 0.7428 * root.width
        y: 0.6097 * root.height
        width: 0.1897 * root.width
        height: 0.1419 * root.height
        driver: meterView
        model: root.stripRows(["GR", "OUT", "OUT8"], [0, 1, 2], false)
    }
    RadioButtonStrip {
        objectName: "ratioStrip"
        x: 0.5920 * root.width
        y: 0.2290 * root.height
        width: 0.0891 * root.width
        height: 0.5161 * root.height
        vertical: true
        driver: root.ratioStateDriver
        forceAllOn: root.allButtons
        model: root.stripRows(["20", "12", "8", "4"], [4, 3, 2, 1], true)
    }
    RackLamp {
        objectName: "allButton"
        x: 0.5920 * root.width
        y: 0.7452 * root.height
        width: 0.0891 * root.width
        height: 0.1710 * root.height
        lit: root.allButtons
        litSource: root.prefix + "AllOn"
        darkSource: root.prefix + "AllOff"

        MouseArea {
            anchors.fill: parent
            onPressed: {
                if (root.ratioStateDriver)
                    root.ratioStateDriver.value = 0;
            }
        }
    }
    ImageToggleSwitch {
        objectName: "unitSwitch"
        x: 0.7902 * root.width
        y: 0.8000 * root.height
        width: 0.0833 * root.width
        height: 0.1355 * root.height
        driver: root.unitDriver
        fxValues: [1, 0]
        upIsOn: false
        imageOff: "qrc:/COMPAmp76_Toggle"
        imageOn: "qrc:/COMPAmp76Silver_Toggle"
    }
    UserPermissionBlocker {
        objectName: "permissionBlocker"
        x: 0.0216 * root.width
        y: 0.1419 * root.height
        width: 0.6710 * root.width
        height: 0.7903 * root.height
        enabled: !!root.permission && !root.permission.hasPermission
        text: root.permission ? root.permission.noPermissionText : ""
    }
    UserPermissionBlocker {
        objectName: "unitBlocker"
        x: 0.7800 * root.width
        y: 0.7710 * root.height
        width: 0.0985 * root.width
        height: 0.1750 * root.height
        enabled: !!root.permission && !root.permission.hasPermission
        text: root.permission ? root.permission.noPermissionText : ""
    }
}
