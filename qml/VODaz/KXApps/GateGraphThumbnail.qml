// The small overview of the selected channel's gate in the processing area's chain overview: a miniature
// of the curve of the gate's model, the model's name picture, and the gain-reduction and level meters.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import "qrc:/Gains.js" as Gains

Item {
    id: root

    property var channel: ConnectionInterface.channelManager && ConnectionInterface.channelManager.selected ? ConnectionInterface.channelManager.selected.channel : null
    property var channelDrivers: ConnectionInterface.channelManager && ConnectionInterface.channelManager.selected ? ConnectionInterface.channelManager.selected.channelDrivers : null
    property color activeLineColor: "#009AFF"
    property color activeFillColor: "#9000AAFF"
    property color bypassedColor: Qt.rgba(128 / 255, 128 / 255, 128 / 255, 1)
    property int gateType: 0
    property int gateIn: 0
    property int panelWidth: Math.round(180 * widthScalingFactor)
    property int smallMeterWidth: Math.trunc(Math.round(10 * widthScalingFactor) / 1.5)
    property int smallMeterGap: Math.trunc(Math.round(5 * widthScalingFactor) / 1.5)
    property int standardWidth: Math.trunc(panelWidth - 4 * smallMeterWidth - 3 * smallMeterGap)
    property string gateTextImageSrc: {
        const suffix = gateIn !== 0 ? "_Text" : "_Bypassed_Text";
        switch (gateType) {
        case 2:
            return "qrc:/DTE" + suffix;
        case 3:
            return "qrc:/SRCEXP" + suffix;
        case 4:
            return "qrc:/EXP" + suffix;
        }
        return "";
    }
    readonly property var holder: channelDrivers ? channelDrivers.gateDriverHolder : null
    readonly property bool hasGate: !!channel && !!channel.hasGate
    readonly property var gateInDriver: channel ? channel.gateInDriver : null
    readonly property bool channelGateIn: !!gateInDriver && !!gateInDriver.value
    readonly property bool isStereo: !!channel && !!channel.isStereo
    // A meter the holder lacks shows nothing rather than a resting level.
    readonly property QtObject silentMeter: QtObject {
        readonly property int gain: Gains.MINUS_INFINITY
    }
    readonly property alias graphArea: graphArea
    readonly property alias meters: meters

    function holderDriver(name) {
        return holder && holder[name] ? holder[name] : null;
    }
    function meterOf(name) {
        return holder && holder[name] ? holder[name] : silentMeter;
    }

    anchors.fill: parent

    Item {
        id: graphArea
        objectName: "thumbnailGraphArea"
        x: root.gateType === 1 ? 2 * horizontalGap + root.standardWidth - height : 2 * horizontalGap
        y: root.smallMeterGap
        width: root.gateType === 1 ? height : root.standardWidth - (root.gateType === 2 ? root.smallMeterWidth + root.smallMeterGap : 0)
        height: root.height - 2 * root.smallMeterGap

        FinishingLoader {
            objectName: "thumbnailGraphLoader"
            anchors.fill: parent
            // A miniature only shows: a tap goes through to the host's area.
            enabled: false
            anchors.rightMargin: root.gateType === 2 ? horizontalGap : 0
            wantedComponent: {
                switch (root.gateType) {
                case 0:
                case 1:
                    return gateGraph;
                case 2:
                    return dteGraph;
                case 4:
                    return expanderGraph;
                }
                return null;
            }
        }
    }
    Component {
        id: gateGraph
        GateGraph {
            overviewMode: true
            color: "transparent"
            bypassedFill: Qt.rgba(116 / 255, 128 / 255, 128 / 255, 0.58)
            bypassedLine: root.bypassedColor
            activeFill: root.activeFillColor
            activeLine: root.activeLineColor
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            fontFamily: GuiSettings.fontSettings.normalFamily
            type: root.gateType
            thresholdDriver: root.hasGate && root.holder ? root.holder.thresholdDriver : defaultThresholdDriver
            depthDriver: root.hasGate && root.holder ? root.holder.depthDriver : defaultDepthDriver
            typeDriver: root.hasGate && root.holder ? root.holder.typeDriver : null
            bypassDriver: root.hasGate && root.gateInDriver ? root.gateInDriver : defaultBypassDriver
        }
    }
    Component {
        id: dteGraph
        GateDTE_Graph {
            overviewMode: true
            upperThresholdDriver: root.holderDriver("thresholdDriver")
            lowerThresholdDriver: root.holderDriver("lowerThresholdDriver")
            depthDriver: root.holderDriver("depthDriver")
            lineColor: root.channelGateIn ? root.activeLineColor : root.bypassedColor
            fillColor: root.channelGateIn ? root.activeFillColor : root.bypassedColor
        }
    }
    Component {
        id: expanderGraph
        GateExpander_Graph {
            overviewMode: true
            displayGraph: true
            ratioMode: true
            upperThresholdDriver: root.holderDriver("thresholdDriver")
            depthDriver: root.holderDriver("depthDriver")
            ratioDriver: root.holderDriver("ratioDriver")
            lineColor: root.channelGateIn ? root.activeLineColor : root.bypassedColor
            fillColor: root.channelGateIn ? root.activeFillColor : root.bypassedColor
        }
    }
    VectorImage {
        objectName: "gateTextImage"
        anchors.verticalCenter: parent.verticalCenter
        width: root.width / 1.5
        height: root.height / 1.5
        imageWidth: 300
        imageHeight: 100
        fillMode: Image.PreserveAspectFit
        source: root.gateTextImageSrc
        visible: root.gateTextImageSrc !== ""
    }
    Text {
        objectName: "duckerText"
        x: 2 * horizontalGap
        anchors.verticalCenter: parent.verticalCenter
        text: "Ducker"
        visible: root.gateType === 1
        color: root.gateIn !== 0 ? root.activeLineColor : root.bypassedColor
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.smallPixelSize
    }
    Row {
        id: meters
        objectName: "thumbnailMeters"
        x: 2 * horizontalGap + root.standardWidth
        y: root.smallMeterGap
        height: root.height - 2 * root.smallMeterGap
        spacing: root.smallMeterGap

        GRMeter {
            objectName: "thumbnailGRMeter"
            width: root.smallMeterWidth
            height: meters.height
            driver: root.channel && root.channel.gateGRMeterDriver ? root.channel.gateGRMeterDriver : root.silentMeter
            color: root.channelGateIn ? "red" : root.bypassedColor
        }
        Meter {
            objectName: "thumbnailLeftMeter"
            width: root.smallMeterWidth
            height: meters.height
            driver: root.meterOf(root.isStereo ? "gateLMeterDriver" : "gateHighestMeterDriver")
            meterMinDb: -40
            meterMaxDb: 18
        }
        Meter {
            objectName: "thumbnailRightMeter"
            width: root.smallMeterWidth
            height: meters.height
            driver: root.meterOf("gateRMeterDriver")
            visible: root.isStereo
            meterMinDb: -40
            meterMaxDb: 18
        }
    }
}
