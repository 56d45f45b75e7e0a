// The small overview of the selected channel's compressor in the processing area's chain overview: a
// miniature of the Peak/RMS or ducker curve, or the model's icon, with the gain-reduction and output meters.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import "CompRatios.js" as CompRatios
import "qrc:/Gains.js" as Gains

Item {
    id: root

    property var channel: ConnectionInterface.channelManager && ConnectionInterface.channelManager.selected ? ConnectionInterface.channelManager.selected.channel : null
    property var channelDrivers: ConnectionInterface.channelManager && ConnectionInterface.channelManager.selected ? ConnectionInterface.channelManager.selected.channelDrivers : null
    property color activeLineColor: "#009AFF"
    property color activeFillColor: "#9000AAFF"
    property color bypassedColor: Qt.rgba(128 / 255, 128 / 255, 128 / 255, 1)
    property int compType: 0
    property int compIn: 0
    // The host's descriptor of the type: which curve or icon stands for it.
    property var compData: null
    property int panelWidth: Math.round(180 * widthScalingFactor)
    property int smallMeterWidth: Math.trunc(Math.round(10 * widthScalingFactor) / 1.5)
    property int smallMeterGap: Math.trunc(Math.round(5 * widthScalingFactor) / 1.5)
    property int standardWidth: Math.trunc(panelWidth - 4 * smallMeterWidth - 3 * smallMeterGap)
    readonly property var holder: channelDrivers ? channelDrivers.compDriverHolder : null
    readonly property bool hasComp: !!channel && !!channel.hasComp
    readonly property var compInDriver: channel ? channel.compInDriver : null
    readonly property bool channelCompIn: !!compInDriver && !!compInDriver.value
    readonly property bool isStereo: !!channel && !!channel.isStereo
    readonly property bool isDucker: compType === CompDriverHolder.COMP_TYPE_DUCKER
    readonly property bool isManual: compType === CompDriverHolder.COMP_TYPE_MANUAL_PEAK || compType === CompDriverHolder.COMP_TYPE_MANUAL_RMS
    readonly property string labelText: {
        switch (compType) {
        case CompDriverHolder.COMP_TYPE_DUCKER:
            return "Ducker";
        case CompDriverHolder.COMP_TYPE_MANUAL_PEAK:
            return "Peak";
        case CompDriverHolder.COMP_TYPE_MANUAL_RMS:
            return "RMS";
        }
        return "";
    }
    // A meter the holder lacks shows nothing rather than a resting level.
    readonly property QtObject silentMeter: QtObject {
        readonly property int gain: Gains.MINUS_INFINITY
    }
    readonly property alias graphArea: compContent
    readonly property alias meters: meters

    function holderDriver(name) {
        return hasComp && holder && holder[name] ? holder[name] : null;
    }
    function meterOf(name) {
        return holder && holder[name] ? holder[name] : silentMeter;
    }

    anchors.fill: parent

    Item {
        id: compContent
        objectName: "thumbnailGraphArea"
        x: root.isDucker ? 2 * horizontalGap + root.standardWidth - height : 2 * horizontalGap
        y: root.smallMeterGap
        width: root.isDucker ? height : root.standardWidth
        height: root.height - 2 * root.smallMeterGap

        FinishingLoader {
            objectName: "thumbnailCompLoader"
            anchors.fill: parent
            // A miniature only shows: a tap goes through to the host's area.
            enabled: false
            wantedActive: root.isManual
            wantedVisible: !!root.compData && !!root.compData.compressorGraph
            sourceComponent: CompGraph {
                overviewMode: true
                bypassedFill: Qt.rgba(116 / 255, 128 / 255, 128 / 255, 0.58)
                bypassedLine: root.bypassedColor
                activeFill: root.activeFillColor
                activeLine: root.activeLineColor
                enableDragHandles: false
                drawScale: false
                drawDragHandles: false
                kxPlusTheme: true
                ratios: CompRatios.ratios
                maxDB: 20
                minDB: -72
                maxMakeupGainDB: 18
                minMakeupGainDB: 0
                maxThresholdDB: 18
                minThresholdDB: -46
                knee: root.holderDriver("softKneeDriver") ? root.holder.softKneeDriver.value : 0
                bypass: !root.channelCompIn
                ratioDriver: root.holderDriver("ratioDriver")
                gainDriver: root.holderDriver("makeUpGainDriver")
                thresholdDriver: root.holderDriver("thresholdDriver")
            }
        }
        FinishingLoader {
            objectName: "thumbnailDuckerLoader"
            anchors.fill: parent
            enabled: false
            wantedActive: root.isDucker
            sourceComponent: GateGraph {
                overviewMode: true
                color: "transparent"
                bypassedFill: Qt.rgba(116 / 255, 128 / 255, 128 / 255, 0.58)
                bypassedLine: root.bypassedColor
                activeFill: root.activeFillColor
                activeLine: root.activeLineColor
                fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                fontFamily: GuiSettings.fontSettings.normalFamily
                type: root.compType
                thresholdDriver: root.holderDriver("duckerThresholdDriver") ? root.holder.duckerThresholdDriver : defaultThresholdDriver
                depthDriver: root.holderDriver("duckerDepthDriver") ? root.holder.duckerDepthDriver : defaultDepthDriver
                typeDriver: root.holderDriver("typeDriver")
                bypassDriver: root.hasComp && root.compInDriver ? root.compInDriver : defaultBypassDriver
            }
        }
    }
    Item {
        id: meterColumn
        x: compContent.x + compContent.width
        y: root.smallMeterGap
        width: 0
        height: root.height - 2 * root.smallMeterGap

        Row {
            id: meters
            objectName: "thumbnailMeters"
            anchors.horizontalCenter: parent.horizontalCenter
            height: parent.height
            spacing: root.smallMeterGap

            GRMeter {
                objectName: "thumbnailGRMeter"
                width: root.smallMeterWidth
                height: meters.height
                driver: root.channel && root.channel.compGRMeterDriver ? root.channel.compGRMeterDriver : root.silentMeter
                color: root.channelCompIn ? "red" : root.bypassedColor
            }
            Meter {
                objectName: "thumbnailLeftMeter"
                width: root.smallMeterWidth
                height: meters.height
                driver: root.meterOf(root.isStereo ? "compLMeterDriver" : "compHighestMeterDriver")
                meterMinDb: -40
                meterMaxDb: 18
            }
            Meter {
                id: rightMeter
                objectName: "thumbnailRightMeter"
                width: root.smallMeterWidth
                height: meters.height
                driver: root.meterOf("compRMeterDriver")
                visible: root.isStereo
                meterMinDb: -40
                meterMaxDb: 18
            }
        }
    }
    Text {
        objectName: "thumbnailLabel"
        x: 2 * horizontalGap
        anchors.verticalCenter: parent.verticalCenter
        text: root.labelText
        visible: root.labelText !== ""
        color: root.compIn !== 0 ? root.activeLineColor : root.bypassedColor
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.smallerThanNormalPixelSize
    }
    VectorImage {
        objectName: "thumbnailModelImage"
        x: 2 * horizontalGap
        anchors.verticalCenter: parent.verticalCenter
        width: root.width / 1.5
        height: root.height / 1.5
        imageWidth: 300
        imageHeight: 100
        fillMode: Image.PreserveAspectFit
        source: root.compData ? (root.compIn !== 0 ? root.compData.altImage : root.compData.altBypassedImage) : ""
        opacity: root.compIn !== 0 ? 1.0 : 0.6
        visible: !!root.compData && (!!root.compData.showAltImage || !!root.compData.overlayAltImage) && String(source) !== ""
    }
}
