// The compressor screen of the selected channel: the side chain, the panel of the channel's compressor
// model with its control columns, the compressor's In/Out switch and, in the extended state, its
// gain-reduction history and parallel path.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import MainActivitySingleton
import PersistentLocalSettingsSingleton

Rectangle {
    id: root

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 4 * heightScalingFactor
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonHeight: 70
    property int buttonWidth: 200
    property int rangeControlWidth: Math.round(200 * widthScalingFactor)
    property int rangeControlHeight: Math.round(70 * heightScalingFactor)
    property int leftRegionWidth: Math.round(250 * widthScalingFactor)
    property int histogramHeight: Math.round(210 * heightScalingFactor)
    property int sideChainWidth: Math.round(380 * widthScalingFactor)
    property var channel: ConnectionInterface.channelManager && ConnectionInterface.channelManager.selected ? ConnectionInterface.channelManager.selected.channel : null
    readonly property var channelDrivers: ConnectionInterface.channelManager && ConnectionInterface.channelManager.selected ? ConnectionInterface.channelManager.selected.channelDrivers : null
    readonly property var compDriverHolder: channelDrivers ? channelDrivers.compDriverHolder : null
    property var sideChainPackage: compDriverHolder ? compDriverHolder.compSideChainDriverPackage : null
    property int compressorType: compDriverHolder && compDriverHolder.typeDriver ? compDriverHolder.typeDriver.value : 0
    // A type outside the table (a bad record) has no row, and the screen then loads no panel.
    property var compressorModel: compressorType >= 0 && compressorType < compModels.count ? compModels.get(compressorType) : null
    readonly property string modelSource: compressorModel ? compressorModel.source : ""
    property bool bShowControls: modelSource === "CompRMS" || modelSource === "CompDucker"
    property bool bHideSideChain: modelSource === "CompAmp76" || modelSource === "CompVozOruvar" || modelSource === "CompStortion"
    property alias compressorUserPermissionState: compPermission
    // The extended-only parts show while the bar is at the bottom and the window is not being resized.
    readonly property bool showExtended: state === "extended" && !ConnectionInterface.guiResizing
    readonly property var compInDriver: channel ? channel.compInDriver : null
    readonly property bool compIn: !!compInDriver && !!compInDriver.value
    // The screen builds its parts the first time it shows, or ahead of that in the window's idle time
    // (asynchronously then, out of sight).
    readonly property bool shown: madeMark.item !== null
    readonly property alias sideChain: sideChain
    readonly property alias leftColumn: leftColumn
    readonly property alias rightColumn: rightColumn
    readonly property alias compressorContainer: compressorContainer
    readonly property alias componentFixedRegion: componentFixedRegion
    readonly property alias compHistogramRectangle: compHistogramRectangle
    readonly property alias historyGraph: historyGraph
    readonly property alias parallelPathRegion: parallelPathRegion
    readonly property alias inButtonRegion: inButtonRegion
    readonly property alias inButton: inButton
    readonly property alias logoArea: logoArea

    function copyPasteResetCompressor() {
        options.open("Compressor", CopyPasteResetDriver.CPR_TYPE_COMP);
    }
    // Fits the model's panel into the box: a fixed-ratio model keeps its aspect and locks to whichever side
    // of the box is the tighter one; a free model takes the whole box. Both keep a margin of two gaps.
    function recalculateDimensions() {
        const margin = 2 * verticalGap;
        const boxWidth = compressorContainer.width;
        const boxHeight = compressorContainer.height;
        const model = compressorModel;
        if (model && model.fixedRatio) {
            if (boxHeight * model.ratio > boxWidth) {
                componentFixedRegion.width = boxWidth - margin;
                componentFixedRegion.height = (boxWidth - margin) * model.invRatio - margin;
            } else {
                componentFixedRegion.width = boxHeight * model.ratio - margin;
                componentFixedRegion.height = boxHeight - margin;
            }
        } else {
            componentFixedRegion.width = boxWidth - margin;
            componentFixedRegion.height = boxHeight - margin;
        }
    }

    color: theme.colors.titled_panel_color
    radius: cornerRadius
    onCompressorModelChanged: recalculateDimensions()

    ListModel {
        id: compModels
        ListElement {
            source: "CompRMS"
            fixedRatio: false
            ratio: 0
            invRatio: 0
        }
        ListElement {
            source: "CompRMS"
            fixedRatio: false
            ratio: 0
            invRatio: 0
        }
        ListElement {
            source: "CompOpto"
            fixedRatio: true
            ratio: 1.38709678
            invRatio: 0.720930233
        }
        ListElement {
            source: "Comp16T"
            fixedRatio: true
            ratio: 2.24516129
            invRatio: 0.445402299
        }
        ListElement {
            source: "Comp16VU"
            fixedRatio: true
            ratio: 2.24516129
            invRatio: 0.445402299
        }
        ListElement {
            source: "CompDucker"
            fixedRatio: false
            ratio: 0
            invRatio: 0
        }
        ListElement {
            source: "CompAmp76"
            fixedRatio: true
            ratio: 2.24516129
            invRatio: 0.445402299
        }
        ListElement {
            source: "CompDyna"
            fixedRatio: true
            ratio: 1.258064516
            invRatio: 0.794871795
        }
        ListElement {
            source: "CompVozOruvar"
            fixedRatio: true
            ratio: 2.24516129
            invRatio: 0.445402299
        }
        ListElement {
            source: "CompBus"
            fixedRatio: true
            ratio: 1.258064516
            invRatio: 0.794871795
        }
        ListElement {
            source: "CompStortion"
            fixedRatio: true
            ratio: 2.32883642
            invRatio: 0.42939899
        }
    }
    UserPermissionItem {
        id: compPermission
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
        permission: compPermission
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
        objectName: "compSideChain"
        x: root.horizontalGap
        y: root.verticalGap
        width: root.sideChainWidth
        height: root.showExtended ? 0.6 * root.height : root.height - 2 * root.verticalGap
        visible: !root.bHideSideChain
        sideChainPackage: root.sideChainPackage
        sideChainEQPackage: root.channelDrivers ? root.channelDrivers.scCompDriverHolder : null
        radius: root.cornerRadius
    }
    Item {
        id: leftColumn
        objectName: "compLeftColumn"
        x: !root.bHideSideChain ? sideChain.x + sideChain.width + root.horizontalGap : root.horizontalGap
        y: root.verticalGap
        width: root.leftRegionWidth
        height: (root.showExtended && root.modelSource === "CompRMS" ? compressorContainer.y + compressorContainer.height : root.height) - root.verticalGap - y
        visible: root.bShowControls

        FinishingLoader {
            objectName: "stdLeftLoader"
            anchors.fill: parent
            wantedActive: root.shown && root.bShowControls && root.modelSource === "CompRMS"
            asynchronous: !root.visible
            sourceComponent: DynamicsStdControlsLeft {
                dynamicsType: DynamicsStdControlsLeft.COMP
            }
        }
        FinishingLoader {
            objectName: "duckerLeftLoader"
            anchors.fill: parent
            wantedActive: root.shown && root.bShowControls && root.modelSource === "CompDucker"
            asynchronous: !root.visible
            sourceComponent: DynamicsDuckerControlsLeft {
                dynamicsType: DynamicsDuckerControlsLeft.COMP
            }
        }
        Item {
            id: logoArea
            objectName: "compLogoArea"
            y: leftColumn.height - height
            width: root.leftRegionWidth
            height: root.histogramHeight
            visible: root.showExtended && root.modelSource === "CompDucker"

            VectorImage {
                objectName: "compDuckerLogo"
                anchors.centerIn: parent
                width: 0.8 * parent.width
                height: 0.8 * parent.height
                imageWidth: 320
                imageHeight: 100
                fillMode: Image.PreserveAspectFit
                source: "qrc:/COMPDucker_Logo"
            }
        }
    }
    Item {
        id: rightColumn
        objectName: "compRightColumn"
        x: root.width - root.horizontalGap - width
        y: root.verticalGap
        width: root.rangeControlWidth
        height: compressorContainer.y + compressorContainer.height - (inButtonRegion.height - root.verticalGap) - y

        FinishingLoader {
            objectName: "stdRightLoader"
            anchors.fill: parent
            wantedActive: root.shown && root.modelSource === "CompRMS"
            asynchronous: !root.visible
            sourceComponent: DynamicsStdControlsRight {
                dynamicsType: DynamicsStdControlsRight.COMP
            }
        }
        FinishingLoader {
            objectName: "duckerRightLoader"
            anchors.fill: parent
            wantedActive: root.shown && root.modelSource === "CompDucker"
            asynchronous: !root.visible
            sourceComponent: DynamicsDuckerControlsRight {
                dynamicsType: DynamicsDuckerControlsRight.COMP
            }
        }
    }
    Rectangle {
        id: compressorContainer
        objectName: "compressorContainer"

        readonly property bool stopsAtParallelPath: root.bHideSideChain || root.modelSource === "Comp16T" || root.modelSource === "Comp16VU"

        x: (root.bShowControls ? leftColumn.x + leftColumn.width : (root.bHideSideChain ? 0 : sideChain.x + sideChain.width)) + root.horizontalGap
        y: root.verticalGap
        width: (root.showExtended && !root.bShowControls ? root.width : rightColumn.x) - root.horizontalGap - x
        height: (root.showExtended ? (stopsAtParallelPath ? parallelPathRegion.y : spacer.y) : root.height) - root.verticalGap - y
        radius: root.cornerRadius
        color: theme.colors.content_background
        border.width: 2
        border.color: "black"
        onWidthChanged: root.recalculateDimensions()
        onHeightChanged: root.recalculateDimensions()

        // Under the panel, so that a panel's own gestures come first.
        MouseArea {
            objectName: "compOptionsArea"
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onDoubleClicked: {
                if (PersistentLocalSettings.doubleClickMenu.value)
                    root.copyPasteResetCompressor();
            }
            onReleased: mouse => {
                if (mouse.button === Qt.RightButton && !PersistentLocalSettings.doubleClickMenu.value)
                    root.copyPasteResetCompressor();
            }
        }
        FinishingLoader {
            id: componentFixedRegion
            objectName: "componentFixedRegion"
            anchors.centerIn: parent
            wantedActive: root.shown && root.modelSource !== ""
            asynchronous: !root.visible
            wantedSource: active ? root.modelSource + ".qml" : ""
            onSourceChanged: root.recalculateDimensions()
        }
    }
    Item {
        id: spacer
        objectName: "compSpacer"
        x: compressorContainer.x
        y: compHistogramRectangle.y - root.verticalGap - height
        width: compressorContainer.width
        height: Math.round(90 * root.heightScalingFactor)
        visible: root.showExtended
    }
    Rectangle {
        id: compHistogramRectangle
        objectName: "compHistogramRectangle"
        x: root.modelSource === "CompDucker" ? compressorContainer.x : parallelPathRegion.x + parallelPathRegion.width + root.horizontalGap
        y: root.height - root.verticalGap - height
        width: (root.bShowControls ? compressorContainer.x + compressorContainer.width : inButtonRegion.x - root.horizontalGap) - x
        height: root.histogramHeight
        color: "black"
        radius: root.cornerRadius
        clip: true
        visible: root.showExtended

        VectorImage {
            anchors.fill: parent
            imageWidth: 1000
            imageHeight: 210
            source: root.compIn ? "qrc:/Histogram_IN" : "qrc:/Histogram_OUT"
        }
        // The metering item is registered from C++ at run time, which the linter cannot see.
        // qmllint disable
        HistoryGraphItem {
            id: historyGraph
            objectName: "compHistoryGraph"
            x: 0.0405 * compHistogramRectangle.width
            y: 0.0125 * compHistogramRectangle.height
            width: compHistogramRectangle.width - x - 0.0021 * compHistogramRectangle.width
            height: compHistogramRectangle.height - 2 * y
            numDataPointsToDisplay: Math.max(1, Math.round(width))
            barColor: root.compIn ? "#80FF0000" : "#80808080"
            historyMeteringDriver: root.channel && root.channel.isAudioChannel ? root.channel.compGRMeterDriver : null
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
    ParallelPath {
        id: parallelPathRegion
        objectName: "compParallelPath"
        x: root.horizontalGap
        y: compHistogramRectangle.y + compHistogramRectangle.height - root.verticalGap - height
        width: root.sideChainWidth
        height: 2 * root.histogramHeight
        radius: root.cornerRadius
        visible: compHistogramRectangle.visible
    }
    Item {
        id: inButtonRegion
        objectName: "inButtonRegion"

        readonly property real rightMargin: root.horizontalGap + 100 * root.widthScalingFactor - width / 2

        x: root.width - rightMargin - width
        y: root.height - (root.showExtended ? (root.histogramHeight - root.rangeControlHeight) / 2 : rightMargin) - height
        width: root.rangeControlWidth
        height: root.rangeControlHeight + GuiSettings.fontSettings.normalPixelSize + root.verticalGap

        LatchingButton {
            id: inButton
            objectName: "compInButton"
            anchors.centerIn: parent
            width: Math.round(100 * root.widthScalingFactor)
            height: root.rangeControlHeight
            text: driver && driver.value ? "In" : "Out"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            skin: theme.common.inOutBypassSkin
            userPermissionEnabled: compPermission.hasPermission
            onUserPermissionBlocked: mainPage.userPermissionBlocked(compPermission.noPermissionText)

            // A channel without the property keeps the button's own driver; one whose driver is null is out.
            Binding on driver  {
                when: !!root.channel && root.channel.compInDriver !== undefined
                value: root.channel ? root.channel.compInDriver : null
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
