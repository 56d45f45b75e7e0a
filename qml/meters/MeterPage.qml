// The meters page: a column of sub-pages (six layers, the input, mix and FX banks, the analyser) beside a
// tray of meter strips for the chosen layer or bank, or the analyser page.
pragma ComponentBehavior: Bound
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import PersistentLocalSettingsSingleton

Item {
    id: root

    enum SubPage {
        LayerA = 0,
        LayerB = 1,
        LayerC = 2,
        LayerD = 3,
        LayerE = 4,
        LayerF = 5,
        Inputs = 6,
        Mix = 7,
        FX = 8,
        RTA = 9,
        Count = 10
    }

    readonly property real heightScalingFactor: height / 1416
    readonly property real widthScalingFactor: width / 2048
    readonly property real panelHeight: Math.round(1416 * heightScalingFactor)
    readonly property real cornerRadius: 10 * widthScalingFactor
    readonly property int horizontalGap: Math.round(10 * widthScalingFactor)
    readonly property int verticalGap: Math.round(10 * heightScalingFactor)
    readonly property int buttonHeight: Math.round(70 * heightScalingFactor)
    readonly property int buttonWidth: Math.round(200 * widthScalingFactor)
    readonly property bool isCustomStrip: !ConnectionInterface.connectionManager.offlineMode && !PersistentLocalSettings.followDeskLayers.value
    property int currentSubPage: MeterPage.Inputs
    readonly property var layerManager: ConnectionInterface.layerManager
    readonly property bool isCustom: currentSubPage < MeterPage.Inputs
    readonly property int selectionIndex: isCustom ? currentSubPage : currentSubPage - MeterPage.Inputs
    readonly property var channels: {
        if (currentSubPage === MeterPage.RTA || !layerManager)
            return null;
        if (isCustom)
            return layerManager.getLayerChannels(selectionIndex, isCustomStrip);
        const bank = layerManager.stdBankTypeList.get(selectionIndex);
        return bank ? bank.channelList : null;
    }
    readonly property bool useSimpleIndex: isCustom ? isCustomStrip : currentSubPage !== MeterPage.Inputs
    readonly property alias tray: tray
    readonly property alias rtaPage: rtaPage

    function getLayerTypeName(index) {
        if (!layerManager)
            return "";
        const entry = (isCustomStrip ? layerManager.customStripTypeList : layerManager.layerStripTypeList).get(index);
        return entry ? entry.buttonText : "";
    }

    implicitWidth: 2048
    implicitHeight: 1416

    Rectangle {
        id: leftPanel
        width: root.buttonWidth
        height: root.height
        color: "black"

        Rectangle {
            id: selectionBorder
            anchors.right: parent.right
            width: Math.min(3, 0.02 * leftPanel.width)
            height: parent.height
            color: theme.colors.left_panel_highlight_border
            visible: theme.common.useSelectionCanvas
        }
        Column {
            id: subPageColumn
            readonly property real allowance: height / 13
            anchors.fill: parent
            spacing: root.verticalGap

            Repeater {
                model: [
                    {page: MeterPage.LayerA, icon: "Layers"},
                    {page: MeterPage.LayerB, icon: "Layers"},
                    {page: MeterPage.LayerC, icon: "Layers"},
                    {page: MeterPage.LayerD, icon: "Layers"},
                    {page: MeterPage.LayerE, icon: "Layers"},
                    {page: MeterPage.LayerF, icon: "Layers"},
                    {page: -1},
                    {page: MeterPage.Inputs, icon: "Inputs", title: "Inputs"},
                    {page: MeterPage.Mix, icon: "Mix", title: "Mix"},
                    {page: MeterPage.FX, icon: "FX", title: "FX"},
                    {page: -1},
                    {page: MeterPage.RTA, icon: "RTA", title: "RTA"},
                    {page: -1}
                ]

                SubmenuSelectionItem {
                    id: entry
                    required property var modelData
                    readonly property bool spacer: modelData.page < 0
                    objectName: spacer ? "" : "subPage" + modelData.page
                    width: subPageColumn.width
                    height: spacer ? subPageColumn.allowance / 4 : subPageColumn.allowance
                    lineWidth: selectionBorder.width
                    enabled: !spacer
                    opacity: spacer ? 0 : 1
                    hideCanvas: spacer
                    isSelected: !spacer && root.currentSubPage === modelData.page
                    iconSource: spacer ? "" : "qrc:/" + modelData.icon + (isSelected ? "On" : "Off")
                    titleText: spacer ? "" : (modelData.page < MeterPage.Inputs ? root.getLayerTypeName(modelData.page) : modelData.title)
                    onClicked: root.currentSubPage = modelData.page
                }
            }
        }
    }

    Item {
        id: mainPanel
        x: leftPanel.width + root.horizontalGap
        width: root.width - x - root.horizontalGap
        height: root.panelHeight

        MeterTray {
            id: tray
            objectName: "meterTray"
            readonly property int numberOfChannelsInRow: 16
            readonly property bool isCustom: root.isCustom
            readonly property int selectionIndex: root.selectionIndex
            channelWidth: mainPanel.width > 0 ? Math.round((mainPanel.width - 17 * root.horizontalGap) / 16) : 1
            x: Math.round((mainPanel.width - width) / 2)
            y: root.verticalGap
            width: 15 * root.horizontalGap + 16 * channelWidth
            height: mainPanel.height - 2 * root.verticalGap
            visible: root.currentSubPage !== MeterPage.RTA
            columnCount: numberOfChannelsInRow
            channels: root.channels
            useSimpleIndex: root.useSimpleIndex
            horizontalGap: root.horizontalGap
            verticalGap: root.verticalGap
            heightScalingFactor: root.heightScalingFactor
            widthScalingFactor: root.widthScalingFactor
            state: "normal"
        }
        RTAPage {
            id: rtaPage
            objectName: "rtaPage"
            x: root.horizontalGap
            y: root.verticalGap
            width: mainPanel.width - 2 * root.horizontalGap
            height: mainPanel.height - 2 * root.verticalGap
            visible: root.currentSubPage === MeterPage.RTA
        }
    }
}
