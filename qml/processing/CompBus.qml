// The bus compressor's rack front: the needle of the gain reduction, the level bars of the key input and
// the output (one output column on a mono channel), and the stepped attack, release and ratio knobs with
// the threshold and make-up knobs. Every control edits the console; the whole front is guarded.
import QtQuick
import VODaz
import VODaz.KXApps
import GuiSettingsSingleton
import "RackNeedleTable.js" as NeedleTable

RackFront {
    id: root

    readonly property bool stereo: !!channel && !!channel.isStereo
    readonly property alias meter: meter
    readonly property alias reductionTable: reductionTable
    // The bars' scale, −30 to +18 dB in 1/256 dB.
    readonly property int barMin: -7680
    readonly property int barMax: 4608
    // The columns of two bars each: the peak drawn first, the level over it.
    readonly property var barColumns: [{
            "name": "sideChainBars",
            "x": 0.7415,
            "peak": "compPeakSCMeterDriver",
            "level": "compSCMeterDriver",
            "peakColour": "#FCA24E",
            "shown": true
        }, {
            "name": "leftBars",
            "x": stereo ? 0.8224 : 0.8310,
            "peak": "compPeakLMeterDriver",
            "level": "compLMeterDriver",
            "peakColour": "#FCA24E",
            "shown": true
        }, {
            "name": "rightBars",
            "x": 0.8395,
            "peak": "compPeakRMeterDriver",
            "level": "compRMeterDriver",
            "peakColour": "#ff7b00",
            "shown": stereo
        }]

    // The bar's share of its column; below the scale there is no bar.
    function barShare(gain) {
        if (gain < barMin)
            return 0;
        return (Math.min(gain, barMax) - barMin) / (barMax - barMin);
    }

    // +18 dB, 0 dB, then down to −4 dB in 13 steps, to −16 in 42, to −20 in 13 and to −30 in 5.
    Component.onCompleted: {
        const table = NeedleTable.fromSegments(0, [[-4, 13], [-16, 42], [-20, 13], [-30, 5]]);
        table.unshift(0x8000 + 18 * 256);
        NeedleTable.fill(reductionTable, table);
    }

    ListModel {
        id: reductionTable
    }

    Image {
        objectName: "background"
        anchors.fill: parent
        sourceSize.width: Math.max(1, Math.round(width))
        sourceSize.height: Math.max(1, Math.round(height))
        source: root.stereo ? "qrc:/COMPBus_BG_Stereo" : "qrc:/COMPBus_BG_Mono"
    }
    Image {
        x: 0.2188 * root.width
        y: 0.0976 * root.height
        width: 0.2756 * root.width
        height: 0.1627 * root.height
        clip: true
        sourceSize.width: Math.max(1, Math.round(width))
        sourceSize.height: Math.max(1, Math.round(height))
        source: "qrc:/COMPBus_Meter_BG"
    }
    AnalogueMeter {
        id: meter
        objectName: "reductionMeter"
        x: 0.2188 * root.width
        y: 0.1049 * root.height
        width: 0.2756 * root.width
        height: 0.1646 * root.height
        driver: root.reduction
        invert: true
        clipToEnd: true
        thresholdModel: reductionTable
        startAngle: 57
        rotationRange: -107
        needleImageAngle: 0
        originYMultiple: 1.239
        needleHOffset: root.width / 440
        needleColor: "#BBBBBB"
        needleWidth: 3
    }
    // The bars read their column and the front by id from within the delegates.
    // qmllint disable unqualified
    DelegateRepeater {
        rows: root.barColumns

        Item {
            id: column

            required property var modelData
            readonly property bool metering: column.visible && GuiSettings.metersEnabled

            objectName: modelData.name
            x: modelData.x * root.width
            y: 0.2857 * root.height
            width: 0.0114 * root.width
            height: 0.3128 * root.height
            visible: modelData.shown

            DelegateRepeater {
                rows: [[column.modelData.peak, column.modelData.peakColour], [column.modelData.level, "#ff4e00"]]

                Rectangle {
                    required property var modelData
                    readonly property var source: root.meterOf(modelData[0])

                    anchors.bottom: parent.bottom
                    width: column.width
                    height: column.height * (column.metering ? root.barShare(source.gain) : 0)
                    color: modelData[1]
                }
            }
        }
    }
    // qmllint enable unqualified
    BusKnob {
        objectName: "attackKnob"
        x: 0.1349 * root.width
        y: 0.4774 * root.height
        width: 0.1364 * root.width
        step: 5
        startAngle: 7
        rotationRange: 166
        levelDriver: root.holderDriver("attackDriver")
        rangeMax: 5
    }
    BusKnob {
        objectName: "thresholdKnob"
        x: 0.1349 * root.width
        y: 0.7577 * root.height
        width: 0.1364 * root.width
        startAngle: -65
        rotationRange: 310
        levelDriver: root.holderDriver("thresholdDriver")
        rangeMax: 120
    }
    BusKnob {
        objectName: "releaseKnob"
        x: 0.4332 * root.width
        y: 0.4774 * root.height
        width: 0.1364 * root.width
        step: 4
        startAngle: 22
        rotationRange: 137
        levelDriver: root.holderDriver("releaseDriver")
        rangeMax: 4
    }
    BusKnob {
        objectName: "ratioKnob"
        x: 0.4332 * root.width
        y: 0.7577 * root.height
        width: 0.1364 * root.width
        step: 3
        startAngle: 46
        rotationRange: 91
        levelDriver: root.holderDriver("ratioDriver")
        rangeMax: 3
    }
    BusKnob {
        objectName: "makeUpKnob"
        x: 0.7315 * root.width
        y: 0.7577 * root.height
        width: 0.1364 * root.width
        startAngle: -65
        rotationRange: 310
        levelDriver: root.holderDriver("makeUpGainDriver")
        rangeMin: 31488
        rangeMax: 36608
    }
    UserPermissionBlocker {
        objectName: "permissionBlocker"
        anchors.fill: parent
        enabled: root.blocked
        text: root.blockedText
    }

    component BusKnob: RackKnob {
        baseImageUrl: "qrc:/COMPBus_RotaryBG"
        baseImageHighlightUrl: "qrc:/COMPBus_RotaryPointerPressed"
        dialImageUrl: "qrc:/COMPBus_RotaryPointer"
    }
}
