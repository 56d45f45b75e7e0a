// The compressor panel of the Peak and RMS models: the draggable transfer curve between the compressor's
// meters. Both models share it; the columns beside it tell them apart.
import QtQuick
import VODaz.KXApps
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton
import "qrc:/qt/qml/VODaz/KXApps/CompRatios.js" as CompRatios

DynamicsGraphPanel {
    id: root

    readonly property alias graph: graph

    forCompressor: true

    // The graph's curve properties alias its back-end, a type registered from C++ at run time, and the
    // ratio list comes from the module's script by its resource path: the linter can see neither.
    // qmllint disable
    CompGraph {
        id: graph
        objectName: "compGraph"
        anchors.fill: parent
        anchors.margins: 0.293 * cornerRadius
        bypassedFill: Qt.rgba(116 / 255, 128 / 255, 128 / 255, 0.58)
        bypassedLine: Qt.rgba(128 / 255, 128 / 255, 128 / 255, 1)
        activeFill: "#9000AAFF"
        activeLine: "#009AFF"
        enableDragHandles: true
        drawScale: true
        drawDragHandles: true
        dragHandleWidth: 35 * widthScalingFactor
        kxPlusTheme: true
        thresholdLineColor: "#00C864"
        ratioLineColor: "#0090FF"
        makeupGainLineColor: "#FF0064"
        scaleFontFamily: GuiSettings.fontSettings.normalFamily
        scaleFontPixelSize: GuiSettings.fontSettings.normalPixelSize
        minorScaleLine: Qt.rgba(40 / 255, 56 / 255, 58 / 255, 1)
        majorScaleLine: Qt.rgba(120 / 255, 140 / 255, 140 / 255, 1)
        ratios: CompRatios.ratios
        maxDB: 20
        minDB: -72
        maxMakeupGainDB: 18
        minMakeupGainDB: 0
        maxThresholdDB: 18
        minThresholdDB: -46
        knee: root.holder && root.holder.softKneeDriver ? root.holder.softKneeDriver.value : 0
        bypass: !root.blockIn
        ratioDriver: root.holder ? root.holder.ratioDriver : null
        gainDriver: root.holder ? root.holder.makeUpGainDriver : null
        thresholdDriver: root.holder ? root.holder.thresholdDriver : null
        onActionDoubleClicked: {
            if (PersistentLocalSettings.doubleClickMenu.value)
                processingCompressorContent.copyPasteResetCompressor();
        }
        onActionRightClicked: processingCompressorContent.copyPasteResetCompressor()
    }
    // qmllint enable
}
