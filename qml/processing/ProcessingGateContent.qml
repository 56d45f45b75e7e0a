// The gate screen of the selected channel: the side chain, the panel of the channel's gate model with its
// control columns, the gate's In/Out switch and, in the extended state, its gain-reduction history.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import MainActivitySingleton

Rectangle {
    id: root

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonHeight: 70
    property int buttonWidth: 200
    property int rangeControlWidth: Math.round(200 * widthScalingFactor)
    property int rangeControlHeight: Math.round(70 * heightScalingFactor)
    property int histogramHeight: Math.round(210 * heightScalingFactor)
    property int leftRegionWidth: Math.round(250 * widthScalingFactor)
    property int sideChainWidth: Math.round(380 * widthScalingFactor)
    property var channel: ConnectionInterface.channelManager && ConnectionInterface.channelManager.selected ? ConnectionInterface.channelManager.selected.channel : null
    readonly property var channelDrivers: ConnectionInterface.channelManager && ConnectionInterface.channelManager.selected ? ConnectionInterface.channelManager.selected.channelDrivers : null
    readonly property var holder: channelDrivers ? channelDrivers.gateDriverHolder : null
    property int gateType: holder && holder.typeDriver ? holder.typeDriver.value : 0
    property var gateModel: gateType >= 0 && gateType < gateModels.count ? gateModels.get(gateType) : null
    readonly property string modelSource: gateModel ? gateModel.source : ""
    property bool bShowControls: modelSource === "GateStandard" || modelSource === "GateDucker" || modelSource === "GateExpander"
    property bool bHasLHSLogo: modelSource === "GateDucker" || modelSource === "GateExpander"
    property alias gateUserPermissionState: gatePermission
    // The extended-only parts show while the bar is at the bottom and the window is not being resized.
    readonly property bool showExtended: state === "extended" && !ConnectionInterface.guiResizing
    readonly property string logoSource: modelSource === "GateDucker" ? "qrc:/GateDucker_Logo" : (modelSource === "GateExpander" ? "qrc:/GateExpander_Logo" : "")
    readonly property var gateInDriver: channel ? channel.gateInDriver : null
    readonly property bool gateIn: !!gateInDriver && !!gateInDriver.value
    // The screen builds its parts the first time it shows, or ahead of that in the window's idle time
    // (asynchronously then, out of sight).
    readonly property bool shown: madeMark.item !== null
    readonly property alias sideChain: sideChain
    readonly property alias leftColumn: leftColumn
    readonly property alias rightColumn: rightColumn
    readonly property alias panelRegion: panelRegion
    readonly property alias panelLoader: panelLoader
    readonly property alias historyStrip: historyStrip
    readonly property alias historyGraph: historyGraph
    readonly property alias inRegion: inRegion
    readonly property alias inButton: inButton
    readonly property alias logoArea: logoArea

    function copyPasteResetGate() {
        options.open("Gate", CopyPasteResetDriver.CPR_TYPE_GATE);
    }

    color: theme.colors.titled_panel_color
    radius: cornerRadius

    ListModel {
        id: gateModels
        ListElement {
            source: "GateStandard"
        }
        ListElement {
            source: "GateDucker"
        }
        ListElement {
            source: "GateDTE"
        }
        ListElement {
            source: "GateSourceExpander"
        }
        ListElement {
            source: "GateExpander"
        }
    }
    UserPermissionItem {
        id: gatePermission
        permissionType: {
            const channel = root.channel;
            if (channel && channel.isInputGroupChannel)
                return QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PROCESSING;
            if (channel && channel.isMixNotGroupChannel)
                return QtUserPermissionManager.USER_PERMISSION_MIX_PROCESSING;
            return -2;
        }
    }
    ProcessingBlockOptions {
        id: options
        permission: gatePermission
    }
    KeptLoader {
        id: madeMark
        wanted: root.visible
        aheadRank: 1
        sourceComponent: QtObject {
        }
    }

    SideChain {
        id: sideChain
        objectName: "gateSideChain"
        x: root.horizontalGap
        y: root.verticalGap
        width: root.sideChainWidth
        height: root.state === "extended" && !ConnectionInterface.guiResizing ? 0.6 * root.height : root.height - 2 * root.verticalGap
        sideChainPackage: root.holder ? root.holder.gateSideChainDriverPackage : null
        sideChainEQPackage: root.channelDrivers ? root.channelDrivers.scGateDriverHolder : null
        radius: root.cornerRadius
    }
    Item {
        id: leftColumn
        objectName: "gateLeftColumn"
        x: sideChain.x + sideChain.width + root.horizontalGap
        y: root.verticalGap
        width: root.leftRegionWidth
        height: (root.showExtended && root.modelSource === "GateStandard" ? panelRegion.y + panelRegion.height : root.height) - root.verticalGap - y
        visible: root.bShowControls

        FinishingLoader {
            objectName: "stdLeftLoader"
            anchors.fill: parent
            wantedActive: root.shown && root.bShowControls && root.modelSource === "GateStandard"
            asynchronous: !root.visible
            sourceComponent: DynamicsStdControlsLeft {
                dynamicsType: DynamicsStdControlsLeft.GATE
            }
        }
        FinishingLoader {
            objectName: "duckerLeftLoader"
            anchors.fill: parent
            wantedActive: root.shown && root.bShowControls && root.modelSource === "GateDucker"
            asynchronous: !root.visible
            sourceComponent: DynamicsDuckerControlsLeft {
                dynamicsType: DynamicsDuckerControlsLeft.GATE
            }
        }
        FinishingLoader {
            objectName: "expanderLeftLoader"
            anchors.fill: parent
            wantedActive: root.shown && root.bShowControls && root.modelSource === "GateExpander"
            asynchronous: !root.visible
            sourceComponent: DynamicsExpanderControlsLeft {
            }
        }
        Item {
            id: logoArea
            objectName: "gateLogoArea"
            y: leftColumn.height - height
            width: root.leftRegionWidth
            height: root.histogramHeight
            visible: root.showExtended && root.logoSource !== ""

            VectorImage {
                objectName: "gateLogo"
                anchors.centerIn: parent
                width: 0.8 * parent.width
                height: 0.8 * parent.height
                imageWidth: 320
                imageHeight: 100
                fillMode: Image.PreserveAspectFit
                source: root.logoSource
            }
        }
    }
    Item {
        id: rightColumn
        objectName: "gateRightColumn"
        x: root.width - root.horizontalGap - width
        y: root.verticalGap
        width: root.rangeControlWidth
        height: panelRegion.y + panelRegion.height - (inRegion.height - root.verticalGap) - y

        FinishingLoader {
            objectName: "stdRightLoader"
            anchors.fill: parent
            wantedActive: root.shown && root.bShowControls && root.modelSource === "GateStandard"
            asynchronous: !root.visible
            sourceComponent: DynamicsStdControlsRight {
                dynamicsType: DynamicsStdControlsRight.GATE
            }
        }
        FinishingLoader {
            objectName: "duckerRightLoader"
            anchors.fill: parent
            wantedActive: root.shown && root.bShowControls && root.modelSource === "GateDucker"
            asynchronous: !root.visible
            sourceComponent: DynamicsDuckerControlsRight {
                dynamicsType: DynamicsDuckerControlsRight.GATE
            }
        }
        FinishingLoader {
            objectName: "expanderRightLoader"
            anchors.fill: parent
            wantedActive: root.shown && root.bShowControls && root.modelSource === "GateExpander"
            asynchronous: !root.visible
            sourceComponent: DynamicsExpanderControlsRight {
            }
        }
    }
    Rectangle {
        id: panelRegion
        objectName: "gatePanelRegion"
        x: (root.bShowControls ? leftColumn.x + leftColumn.width : sideChain.x + sideChain.width) + root.horizontalGap
        y: root.verticalGap
        width: (root.bShowControls ? rightColumn.x : root.width) - root.horizontalGap - x
        height: (root.showExtended ? spacer.y : root.height) - root.verticalGap - y
        radius: root.cornerRadius
        color: theme.colors.content_background
        border.width: 2
        border.color: "black"

        FinishingLoader {
            id: panelLoader
            objectName: "gatePanelLoader"
            anchors.fill: parent
            anchors.margins: root.verticalGap
            wantedActive: root.shown && root.modelSource !== ""
            asynchronous: !root.visible
            wantedSource: root.modelSource !== "" ? root.modelSource + ".qml" : ""
        }
    }
    Item {
        id: spacer
        x: panelRegion.x
        y: historyStrip.y - height
        width: panelRegion.width
        height: Math.round(90 * root.heightScalingFactor)
        visible: root.showExtended
    }
    Rectangle {
        id: historyStrip
        objectName: "gateHistoryStrip"
        x: root.bHasLHSLogo ? panelRegion.x : sideChain.x + sideChain.width + root.horizontalGap
        y: root.height - root.verticalGap - height
        width: (root.bShowControls ? panelRegion.x + panelRegion.width : inRegion.x - root.horizontalGap) - x
        height: root.histogramHeight
        color: "black"
        radius: root.cornerRadius
        visible: root.showExtended

        VectorImage {
            anchors.fill: parent
            imageWidth: 1000
            imageHeight: 210
            source: root.gateIn ? "qrc:/Histogram_IN" : "qrc:/Histogram_OUT"
        }
        // The metering item is registered from C++ at run time, which the linter cannot see.
        // qmllint disable
        HistoryGraphItem {
            id: historyGraph
            objectName: "gateHistoryGraph"
            x: 0.0405 * historyStrip.width
            y: 0.0125 * historyStrip.height
            width: historyStrip.width - x - 0.0021 * historyStrip.width
            height: historyStrip.height - 2 * y
            numDataPointsToDisplay: Math.max(1, Math.round(width))
            barColor: root.gateIn ? "#80FF0000" : "#80808080"
            historyMeteringDriver: root.channel && root.channel.isAudioChannel ? root.channel.gateGRMeterDriver : null
            visible: !ConnectionInterface.connectionManager.offlineMode

            Connections {
                target: MainActivity
                function onAppPausedChanged() {
                    historyGraph.refreshData();
                }
            }
        }
        // qmllint enable
    }
    Item {
        id: inRegion
        objectName: "gateInRegion"

        readonly property real rightMargin: root.horizontalGap + 100 * root.widthScalingFactor - width / 2
        // qmllint disable unqualified
        readonly property int sharedRangeControlHeight: processingCompressorContent.rangeControlHeight

        // qmllint enable unqualified
        x: root.width - rightMargin - width
        y: root.height - (root.showExtended ? root.histogramHeight / 2 - root.rangeControlHeight / 2 : rightMargin) - height
        width: root.rangeControlWidth
        height: sharedRangeControlHeight + GuiSettings.fontSettings.normalPixelSize + root.verticalGap

        LatchingButton {
            id: inButton
            objectName: "gateInButton"
            anchors.centerIn: parent
            width: Math.round(100 * root.widthScalingFactor)
            height: inRegion.sharedRangeControlHeight
            text: driver && driver.value ? "In" : "Out"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            skin: theme.common.inOutBypassSkin
            userPermissionEnabled: gatePermission.hasPermission
            onUserPermissionBlocked: mainPage.userPermissionBlocked(gatePermission.noPermissionText)

            // A channel without the property keeps the button's own driver; one whose driver is null is out.
            Binding on driver  {
                when: !!root.channel && root.channel.gateInDriver !== undefined
                value: root.channel ? root.channel.gateInDriver : null
            }
        }
    }

    states: [
        State {
            name: "normal"
        },
        State {
            name: "extended"
        }
    ]
}
