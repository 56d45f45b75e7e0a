// The gate's expander panel: the expansion curve with its threshold, depth and ratio handles between the
// gate's meters.
import QtQuick
import VODaz.KXApps
import PersistentLocalSettingsSingleton

DynamicsGraphPanel {
    id: root

    readonly property alias graph: graph

    // qmllint disable unqualified
    GateExpander_Graph {
        id: graph
        objectName: "expanderGraph"
        anchors.fill: parent
        displayGraph: true
        ratioMode: true
        upperThresholdDriver: root.holder ? root.holder.thresholdDriver : null
        depthDriver: root.holder ? root.holder.depthDriver : null
        ratioDriver: root.holder ? root.holder.ratioDriver : null
        lineColor: root.gateIn ? "#009AFF" : "grey"
        fillColor: root.gateIn ? "#9000AAFF" : "grey"
        onActionDoubleClicked: {
            if (PersistentLocalSettings.doubleClickMenu.value)
                copyPasteResetGate();
        }
        onActionRightClicked: copyPasteResetGate()
    }
    // qmllint enable unqualified
}
