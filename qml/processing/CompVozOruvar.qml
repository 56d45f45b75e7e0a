// The levelling amplifier's rack front: gain and peak reduction, the emphasis trim, the limit switch, the
// unit switch that the background shows, the key source of the compressor's side chain, and the VU
// meter whose mode (output +10, gain reduction, output +4) a three-position knob chooses. The mode is a
// view shared by all channels and kept in DataCache; every control sits under the permission cover.
import QtQuick
import VODaz
import VODaz.KXApps
import GuiSettingsSingleton
import "RackNeedleTable.js" as NeedleTable

RackFront {
    id: root

    // 0 output +10, 1 gain reduction, 2 output +4.
    readonly property int gainReductionMode: DataCache.compVozOruvar_GainReduction
    readonly property var unitDriver: holderDriver("a76ABStateDriver")
    readonly property bool unitOn: !!unitDriver && unitDriver.value !== 1
    readonly property alias meter: meter
    readonly property alias plus10Table: plus10Table
    readonly property alias plus4Table: plus4Table
    readonly property alias reductionTable: reductionTable
    readonly property alias sideChainButton: sideChainButton

    // A knob position below a quarter is output +10, above three quarters output +4, gain reduction
    // between them.
    function setMeterMode(position) {
        const mode = position < 0.25 ? 0 : position > 0.75 ? 2 : 1;
        if (mode !== DataCache.compVozOruvar_GainReduction)
            DataCache.compVozOruvar_GainReduction = mode;
    }

    Component.onCompleted: {
        const segments = [[-20, 4], [-10, 1], [0, 6], [3, 5], [4, 2], [5, 3], [8, 12], [9, 5], [11, 12], [12, 7], [13, 10], [28, 6]];
        const levels = NeedleTable.fromSegments(-62, segments);
        NeedleTable.fill(plus10Table, levels);
        // The other scales are the same needle read 6 and 10 dB lower.
        NeedleTable.fill(plus4Table, levels.map(threshold => threshold - 6 * 256));
        NeedleTable.fill(reductionTable, levels.map(threshold => threshold - 10 * 256).reverse());
    }

    ListModel {
        id: plus10Table
    }
    ListModel {
        id: plus4Table
    }
    ListModel {
        id: reductionTable
    }
    // The knob's face of the mode: a position of half a turn per mode.
    QtObject {
        id: meterModeObject
        readonly property int value: root.gainReductionMode
        property real floatValue: root.gainReductionMode / 2
        onFloatValueChanged: {
            root.setMeterMode(floatValue);
            floatValue = Qt.binding(() => root.gainReductionMode / 2);
        }
    }

    Image {
        objectName: "background"
        anchors.fill: parent
        sourceSize.width: Math.max(1, Math.round(width))
        sourceSize.height: Math.max(1, Math.round(height))
        source: root.unitOn ? "qrc:/COMPVozOruvar_BackgroundA" : "qrc:/COMPVozOruvar_BackgroundB"
    }
    Item {
        id: meterWindow
        x: 0.3664 * root.width
        y: 0.3806 * root.height
        width: 0.2701 * root.width
        height: 0.2839 * root.height
        clip: true

        VectorImage {
            objectName: "modeLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 0.05 * meterWindow.height
            width: 0.5 * meterWindow.width
            height: 0.2 * meterWindow.height
            imageWidth: 200
            imageHeight: 40
            fillMode: Image.PreserveAspectFit
            source: ["qrc:/COMPVozOruvar_Output_Plus_10", "qrc:/COMPVozOruvar_Gain_Reduction", "qrc:/COMPVozOruvar_Output_Plus_4"][Math.max(0, Math.min(2, root.gainReductionMode))]
        }
        AnalogueMeter {
            id: meter
            objectName: "vuMeter"

            readonly property bool reductionMode: root.gainReductionMode === 1

            y: meterWindow.height / 2
            width: meterWindow.width
            height: meterWindow.height
            // The scale and its direction change with the source, so that no reading meets the other
            // mode's table.
            invert: reductionMode
            clipToEnd: reductionMode
            thresholdModel: reductionMode ? reductionTable : root.gainReductionMode === 2 ? plus4Table : plus10Table
            driver: reductionMode ? root.meterOf("compGRVUMeterDriver") : root.meterOf("compHighestMeterDriver")
            startAngle: -48
            rotationRange: 98
            needleImageAngle: 0
            originYMultiple: 1.1
            needleColor: "#AA000000"
            needleWidth: 3
        }
    }
    VozKnob {
        objectName: "gainKnob"
        x: 0.1624 * root.width
        y: 0.5387 * root.height
        width: 0.1250 * root.width
        levelDriver: root.holderDriver("makeUpGainDriver")
        rangeMax: 100
    }
    VozKnob {
        objectName: "peakReductionKnob"
        x: 0.7184 * root.width
        y: 0.5387 * root.height
        width: 0.1250 * root.width
        levelDriver: root.holderDriver("levelAmpPeakDriver")
        rangeMax: 100
    }
    VozKnob {
        objectName: "emphasisPot"
        x: 0.0316 * root.width
        y: 0.2742 * root.height
        width: 0.0876 * root.width
        levelDriver: root.holderDriver("r37Driver")
        rangeMax: 31
        baseImageUrl: "qrc:/COMPVozOruvar_Pot_BG"
        baseImageHighlightUrl: "qrc:/COMPVozOruvar_Pot_BG_Pressed"
        dialImageUrl: "qrc:/COMPVozOruvar_Pot_Pointer"
    }
    ImageRotaryControl {
        objectName: "meterModeKnob"
        x: 0.7974 * root.width
        y: 0.1419 * root.height
        width: 0.1250 * root.width
        height: width
        step: 2
        startAngle: 45
        rotationRange: 90
        driver: meterModeObject
        baseImageUrl: "qrc:/COMPVozOruvar_Rotary_BG"
        baseImageHighlightUrl: "qrc:/COMPVozOruvar_Rotary_Selected"
        dialImageUrl: "qrc:/COMPVozOruvar_Rotary_Pointer"
    }
    ImageToggleSwitch {
        objectName: "unitSwitch"
        x: 0.1803 * root.width
        y: 0.3048 * root.height
        width: 0.0884 * root.width
        height: 0.0984 * root.height
        driver: root.unitDriver
        fxValues: [1, 0]
        upIsOn: false
    }
    Image {
        x: 0.0388 * root.width
        y: 0.1032 * root.height
        width: 0.2730 * root.width
        height: 0.1081 * root.height
        sourceSize.width: Math.max(1, Math.round(width))
        sourceSize.height: Math.max(1, Math.round(height))
        source: "qrc:/COMPVozOruvar_SideChain"

        SideChainSourceButton {
            id: sideChainButton
            objectName: "sideChainButton"
            anchors.fill: parent
            gradient: null
            color: "transparent"
            fontColor: "black"
            // qmllint disable unqualified
            radius: cornerRadius
            sideChainPackage: processingCompressorContent.sideChainPackage
            permission: processingCompressorContent.compressorUserPermissionState
            // qmllint enable unqualified
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            popupLeftTitleColor: "#00000000"
            popupLeftTitleTextColor: "white"
            socketIndex: root.channel ? root.channel.channelIndex : 0
        }
    }
    ImageToggleSwitch {
        objectName: "limitSwitch"
        x: 0.0445 * root.width
        y: 0.6774 * root.height
        width: 0.0661 * root.width
        height: 0.1645 * root.height
        driver: root.holderDriver("levelAmpLimitDriver")
        fxValues: [0, 1]
        upIsOn: false
        imageOff: "qrc:/COMPVozOruvar_ToggleDown"
        imageOn: "qrc:/COMPVozOruvar_ToggleUp"
    }
    UserPermissionBlocker {
        objectName: "permissionBlocker"
        anchors.fill: parent
        enabled: root.blocked
        text: root.blockedText
    }

    component VozKnob: RackKnob {
        startAngle: -45
        rotationRange: 275
        baseImageUrl: "qrc:/COMPVozOruvar_Rotary_BG"
        baseImageHighlightUrl: "qrc:/COMPVozOruvar_Rotary_Selected"
        dialImageUrl: "qrc:/COMPVozOruvar_Rotary_Pointer"
    }
}
