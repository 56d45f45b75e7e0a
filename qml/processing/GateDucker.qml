// The gate's ducker panel: the ducking curve with its threshold and depth handles between the gate's meters.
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
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
        fontFamily: GuiSettings.fontSettings.normalFamily
        dragHandleWidth: 35 * widthScalingFactor
        bypassedFill: Qt.rgba(116 / 255, 128 / 255, 128 / 255, 0.58)
        bypassedLine: Qt.rgba(128 / 255, 128 / 255, 128 / 255, 1)
        activeFill: "#9000AAFF"
        activeLine: "#009AFF"
        kxPlusTheme: true
        color: theme.colors.content_background
        thresholdLineColor: appColours.kxYellow
        depthLineColor: appColours.kxRed
        duckerMode: true
        thresholdDriver: root.holder ? root.holder.duckerThresholdDriver : defaultThresholdDriver
        depthDriver: root.holder ? root.holder.duckerDepthDriver : defaultDepthDriver
        bypassDriver: root.gateInDriver ? root.gateInDriver : defaultBypassDriver
        typeDriver: QtObject {
            readonly property int integerValue: 1
            readonly property bool value: true
        }
        onActionDoubleClicked: {
            if (PersistentLocalSettings.doubleClickMenu.value)
                copyPasteResetGate();
        }
        onActionRightClicked: copyPasteResetGate()
    }
    // qmllint enable unqualified
}
