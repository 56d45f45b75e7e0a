// The compressor's ducker panel: the ducking curve with its threshold and depth handles between the
// compressor's meters. The threshold stops at -46 dB, the lowest the compressor's ducker accepts.
import QtQuick
import VODaz.KXApps
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton
import VODaz.KXApps.Externals.HostGUI
import "Gains.js" as Gains

DynamicsGraphPanel {
    id: root

    readonly property alias graph: graph

    forCompressor: true
    frameRightGap: 0
    grScaleGap: 2 * horizontalGap
    // qmllint disable unqualified
    GateGraph {
        id: graph
        objectName: "duckerGraph"
        anchors.fill: parent
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
        fontFamily: GuiSettings.fontSettings.normalFamily
        dragHandleWidth: 35 * widthScalingFactor
        bypassedFill: Qt.rgba(116 / 255, 128 / 255, 128 / 255, 0.58)
        bypassedLine: Qt.rgba(128 / 255, 128 / 255, 128 / 255, 1)
        activeFill: "#9000AAFF"
        activeLine: "#009AFF"
        kxPlusTheme: true
        color: theme.colors.content_background
        thresholdLineColor: SharedAppColours.kxYellow
        depthLineColor: SharedAppColours.kxRed
        duckerMode: true
        minThresholdDragValue: Gains.MINUS_46_DB
        thresholdDriver: root.holder ? root.holder.duckerThresholdDriver : defaultThresholdDriver
        depthDriver: root.holder ? root.holder.duckerDepthDriver : defaultDepthDriver
        bypassDriver: root.inDriver ? root.inDriver : defaultBypassDriver
        typeDriver: QtObject {
            readonly property int integerValue: 1
            readonly property bool value: true
        }
        onActionDoubleClicked: {
            if (PersistentLocalSettings.doubleClickMenu.value)
                processingCompressorContent.copyPasteResetCompressor();
        }
        onActionRightClicked: processingCompressorContent.copyPasteResetCompressor()
    }
    // qmllint enable unqualified
}
