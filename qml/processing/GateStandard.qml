// The standard gate's panel: the gate curve with its threshold and depth handles between the gate's meters.
import QtQuick
import VODaz.KXApps
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton

DynamicsGraphPanel {
    id: root

    readonly property alias graph: graph

    // qmllint disable unqualified
    GateGraph {
        id: graph
        objectName: "gateGraph"
        anchors.fill: parent
        anchors.margins: 0.293 * cornerRadius
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
        fontFamily: GuiSettings.fontSettings.normalFamily
        dragHandleWidth: 35 * widthScalingFactor
        radius: 0
        bypassedFill: Qt.rgba(116 / 255, 128 / 255, 128 / 255, 0.58)
        bypassedLine: Qt.rgba(128 / 255, 128 / 255, 128 / 255, 1)
        activeFill: "#9000AAFF"
        activeLine: "#009AFF"
        kxPlusTheme: true
        color: theme.colors.content_background
        thresholdLineColor: appColours.kxYellow
        depthLineColor: appColours.kxRed
        thresholdDriver: root.holder ? root.holder.thresholdDriver : defaultThresholdDriver
        depthDriver: root.holder ? root.holder.depthDriver : defaultDepthDriver
        bypassDriver: root.channel && root.channel.hasGate && root.gateInDriver ? root.gateInDriver : defaultBypassDriver
        onActionDoubleClicked: {
            if (PersistentLocalSettings.doubleClickMenu.value)
                copyPasteResetGate();
        }
        onActionRightClicked: copyPasteResetGate()
    }
    // qmllint enable unqualified
}
