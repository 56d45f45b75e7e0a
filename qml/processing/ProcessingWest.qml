// The left column of the processing page: the selected channel's name plate, then, by where the bar
// sits, the processing tabs, the lists that choose what the channel tray shows, or the channel's routing
// strip with the spring menu of banks below it.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton

Item {
    id: root

    // The page whose bank selection the lists show and write.
    property var page: null
    readonly property bool isCustomStrip: !ConnectionInterface.connectionManager.offlineMode && !PersistentLocalSettings.followDeskLayers.value
    readonly property var menu: ConnectionInterface.menu
    readonly property var channelManager: ConnectionInterface.channelManager
    readonly property var layerManager: ConnectionInterface.layerManager
    readonly property var selectedChannel: channelManager && channelManager.selected ? channelManager.selected.channel : null
    readonly property bool noChannelSelected: !selectedChannel || selectedChannel.uiChannelType === Channel.UNUSED
    readonly property bool isProcessing: page ? page.isProcessing : menu.selectedPage !== MenuManager.Routing
    readonly property string barPosition: menu.barPosition
    readonly property alias processingTypeIndex: tabList.currentIndex
    property real lowerMenuY: 0
    property real springMenulowerMenuY: 0
    // The routing page, once made; the side panel shows which of its pages is open.
    property var routingPanel: null
    // Whether the routing page shows its overview bank (then it has no side panel).
    readonly property bool showingRoutingOverview: !routingPanel || routingPanel.showingRoutingOverview
    property string layersToggleState: "std"
    readonly property bool springMenuOpen: bankButton.driver.value
    readonly property int channelBankSelectionIndex: page ? page.channelBankSelectionIndex : 0
    readonly property int customSelectionIndex: page ? page.customSelectionIndex : -1
    readonly property real widthFactor: width / 200
    readonly property real heightFactor: height / 1406
    readonly property int rowHeight: Math.round(70 * heightFactor)
    readonly property int plateHeight: Math.round(120 * heightFactor)
    readonly property int columnGap: Math.round(10 * heightFactor)
    readonly property real listFontSize: GuiSettings.fontSettings.normalPixelSize
    readonly property var customModel: layerManager ? (isCustomStrip ? layerManager.customStripTypeList : layerManager.layerStripTypeList) : null
    readonly property int customCount: customModel ? customModel.count : 0
    readonly property string middleSource: {
        if (noChannelSelected)
            return "";
        if (!isProcessing)
            return showingRoutingOverview ? "" : "qrc:/RoutingStripItem.qml";
        if (barPosition !== "bottom")
            return "";
        switch (selectedChannel.uiChannelType) {
        case Channel.DCA:
        case Channel.MUTEGROUP:
        case Channel.MUTEGROUP_ARRAY:
            return "qrc:/RoutingStripItem.qml";
        case Channel.SOFTKEY:
        case Channel.SOFTKEY_ARRAY:
            return "";
        }
        return "qrc:/ExtendedLeftPanelContent.qml";
    }
    readonly property string bankButtonText: {
        const entry = customSelectionIndex < 0 ? (layerManager ? layerManager.stdBankTypeList.get(channelBankSelectionIndex) : null) : customModel ? customModel.get(customSelectionIndex) : null;
        return entry ? entry.buttonText : "";
    }
    readonly property alias tabList: tabList
    readonly property alias standardList: standardList
    readonly property alias customList: customList
    readonly property alias springStandardList: springStandardList
    readonly property alias springCustomList: springCustomList
    readonly property alias layersToggle: layersToggle
    readonly property alias bankButton: bankButton
    readonly property alias middleContent: middleContent

    signal settingsClicked
    signal matrixSourcesClicked
    signal dcaMuteGroupClicked
    signal sendsClicked
    signal dcaMuteGroupStripClicked
    signal backgroundClicked

    function setProcessingType(typeId) {
        tabList.currentIndex = menu.getProcessingTypeIndex(typeId);
    }
    function closeSpringBankMenu() {
        if (bankButton.driver.value)
            bankButton.driver.value = false;
    }
    function chooseStandardBank(index) {
        if (!page)
            return;
        page.channelBankSelectionIndex = index;
        if (index >= 0) {
            layersToggleState = "std";
            page.customSelectionIndex = -1;
        }
    }
    function chooseCustomBank(index) {
        if (!page)
            return;
        page.customSelectionIndex = index;
        if (index >= 0) {
            layersToggleState = "custom";
            page.channelBankSelectionIndex = -1;
        }
    }

    // One kind of the side panel's content, made when first wanted, or ahead of that once the person
    // rests, and kept; the channel reaches its item when it is made and then only while it shows.
    component WestMiddleLoader: KeptLoader {
        id: kept

        property string kind: ""
        property var channel: null

        anchors.fill: parent
        aheadRank: 2
        source: kind
        // Made ahead, out of sight: it takes the channel of that moment.
        onItemChanged: {
            if (item && !visible)
                item.channel = channel;
        }

        Binding {
            target: kept.item
            property: "channel"
            value: kept.channel
            when: kept.visible && kept.item !== null
            restoreMode: Binding.RestoreNone
        }
    }

    onBarPositionChanged: closeSpringBankMenu()
    onIsProcessingChanged: closeSpringBankMenu()
    onSelectedChannelChanged: closeSpringBankMenu()

    Connections {
        target: ConnectionInterface
        function onGuiResizingChanged() {
            if (ConnectionInterface.guiResizing)
                root.closeSpringBankMenu();
        }
    }
    Connections {
        target: root.menu
        function onForceRefreshSelectedProcessingIndexSignal() {
            tabList.currentIndex = root.menu.selectedProcessingIndex;
        }
    }
    Connections {
        target: ConnectionInterface.connectionManager
        function onCleanupSignal() {
            root.setProcessingType(ProcessingType.CHANNEL);
            root.layersToggleState = "std";
        }
    }

    // The name plate finds its list and row here by name.
    Loader {
        id: namePlate

        // The no-selection channel belongs to no list.
        readonly property var parentContainerChannels: root.channelManager && root.selectedChannel && root.selectedChannel.uiChannelType !== Channel.UNUSED ? root.channelManager.configuredChannelsForUIChannelType(root.selectedChannel.uiChannelType) : null
        readonly property int parentContainerChannelIndex: parentContainerChannels ? parentContainerChannels.indexOf(root.selectedChannel) : -1

        objectName: "westNamePlate"
        width: root.width
        height: root.plateHeight
        source: "qrc:/ChannelInfoRect.qml"
    }
    SelectionList {
        id: tabList
        objectName: "processingTabList"
        y: namePlate.height + root.columnGap
        width: root.width
        model: root.menu.processingTypeList
        itemHeight: root.rowHeight
        font: GuiSettings.fontSettings.normalFamily
        fontPixelSize: root.listFontSize
        visible: root.barPosition === "middle"
        enabled: visible
        currentIndex: 0
        onCurrentIndexChanged: {
            if (currentIndex >= 0)
                root.menu.selectedProcessingIndex = currentIndex;
        }
    }
    VectorImage {
        id: duvLabel
        objectName: "duvLabel"
        y: (root.barPosition === "middle" ? tabList.y + tabList.height : customList.y + customList.height) + root.columnGap
        width: root.width
        height: 0.4513889 * width
        imageWidth: 288
        imageHeight: 130
        source: "qrc:/DUVLabel"
        visible: !root.noChannelSelected && root.barPosition !== "bottom" && (root.selectedChannel.uiChannelType === Channel.DUV_SEND || root.selectedChannel.uiChannelType === Channel.DUV_RETURN)
    }
    SelectionList {
        id: standardList
        objectName: "standardBankList"
        y: root.lowerMenuY
        width: root.width
        model: root.layerManager ? root.layerManager.stdBankTypeList : null
        itemHeight: root.rowHeight
        font: GuiSettings.fontSettings.normalFamily
        fontPixelSize: root.listFontSize
        visible: root.barPosition === "top" || (root.barPosition === "middle" && root.layersToggleState === "std")
        enabled: visible
        onPressed: root.chooseStandardBank(currentIndex)
    }
    SelectionList {
        id: customList
        objectName: "customBankList"
        y: root.barPosition === "top" ? namePlate.height + root.columnGap : root.lowerMenuY
        width: root.width
        model: root.customModel
        itemHeight: root.rowHeight
        listColor: "white"
        font: GuiSettings.fontSettings.normalFamily
        fontPixelSize: root.listFontSize
        visible: root.barPosition === "top" || (root.barPosition === "middle" && root.layersToggleState === "custom")
        enabled: visible
        onPressed: root.chooseCustomBank(currentIndex)
    }
    Binding {
        target: standardList
        property: "currentIndex"
        value: root.channelBankSelectionIndex
    }
    Binding {
        target: customList
        property: "currentIndex"
        value: root.customSelectionIndex
    }
    StandardButton {
        id: layersToggle
        objectName: "layersToggle"
        y: root.lowerMenuY + root.rowHeight * root.customCount + root.rowHeight
        width: root.width
        height: root.rowHeight
        text: root.layersToggleState === "std" ? (root.isCustomStrip ? "Custom" : "Layers") : "Standard"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: root.listFontSize
        visible: root.barPosition === "middle"
        enabled: visible
        onPressedSignal: root.layersToggleState = root.layersToggleState === "std" ? "custom" : "std"
    }

    // The channel's routing strip as a side panel, or the processing blocks in small; nothing while the
    // spring menu lies over it. Each kind is made when first wanted and kept, so that going between the
    // processing and routing pages only shows the other; a hidden one stops following the channel and
    // catches up when it shows again.
    Item {
        id: middleContent

        readonly property string source: root.middleSource
        readonly property Loader current: source === "" ? null : (source === extendedContent.kind ? extendedContent : stripContent)
        readonly property var item: current ? current.item : null
        readonly property int status: current ? current.status : Loader.Null

        objectName: "westMiddleContent"
        y: namePlate.height
        width: root.width
        height: Math.round(1116 * root.heightFactor)
        visible: !root.springMenuOpen

        WestMiddleLoader {
            id: extendedContent
            kind: "qrc:/ExtendedLeftPanelContent.qml"
            wanted: middleContent.current === extendedContent
            channel: root.selectedChannel
            onLoaded: item.processingTypeIndex = Qt.binding(() => root.processingTypeIndex)
        }
        WestMiddleLoader {
            id: stripContent
            kind: "qrc:/RoutingStripItem.qml"
            wanted: middleContent.current === stripContent
            channel: root.selectedChannel
            onLoaded: {
                item.isSidePanel = true;
                item.routingPanel = Qt.binding(() => root.routingPanel);
            }
        }
    }
    Connections {
        target: middleContent.item
        ignoreUnknownSignals: true
        function onSettingsClickedSignal() {
            root.settingsClicked();
        }
        function onMatrixSourcesClickedSignal() {
            root.matrixSourcesClicked();
        }
        function onDcaMuteGroupClickedSignal() {
            root.dcaMuteGroupClicked();
        }
        function onSendsClickedSignal() {
            root.sendsClicked();
        }
        function onDcaMuteGroupStripClickedSignal() {
            root.dcaMuteGroupStripClicked();
        }
        function onBackgroundClickedSignal() {
            if (!root.isProcessing)
                root.backgroundClicked();
        }
        function onSmallChannelPressed() {
            root.setProcessingType(ProcessingType.CHANNEL);
        }
        function onSmallHPFPressed() {
            root.setProcessingType(ProcessingType.HPF);
        }
        function onSmallGateGraphPressed() {
            root.setProcessingType(ProcessingType.GATE);
        }
        function onSmallInsertPressed() {
            root.setProcessingType(ProcessingType.INSERT);
        }
        function onSmallGEQGraphPressed() {
            root.setProcessingType(ProcessingType.GEQ);
        }
        function onSmallPEQGraphPressed() {
            root.setProcessingType(ProcessingType.PEQ);
        }
        function onSmallCompressorGraphPressed() {
            root.setProcessingType(ProcessingType.COMPRESSOR);
        }
    }

    // The spring menu of banks at "bottom": it slides up over the side panel while open.
    Item {
        id: springArea
        objectName: "springArea"
        width: root.width
        height: Math.max(0, arrow.restY - root.columnGap)
        clip: true
        visible: root.barPosition === "bottom"
        onHeightChanged: {
            springAnimation.stop();
            springContent.y = root.springMenuOpen ? 0 : height;
        }

        Item {
            id: springContent
            objectName: "springContent"
            width: springArea.width
            height: springArea.height
            y: springArea.height

            Rectangle {
                anchors.fill: parent
                gradient: theme.colors.backgroundGradient
            }
            SelectionList {
                id: springCustomList
                objectName: "springCustomList"
                y: Math.round(180 * root.heightFactor)
                width: root.width
                model: customList.model
                itemHeight: root.rowHeight
                listColor: "white"
                font: GuiSettings.fontSettings.normalFamily
                fontPixelSize: root.listFontSize
                enabled: root.barPosition === "bottom"
                onPressed: root.chooseCustomBank(currentIndex)
            }
            SelectionList {
                id: springStandardList
                objectName: "springStandardList"
                y: springCustomList.y + springCustomList.height + root.rowHeight
                width: root.width
                model: standardList.model
                itemHeight: root.rowHeight
                font: GuiSettings.fontSettings.normalFamily
                fontPixelSize: root.listFontSize
                enabled: root.barPosition === "bottom"
                onPressed: root.chooseStandardBank(currentIndex)
            }
            Binding {
                target: springStandardList
                property: "currentIndex"
                value: root.channelBankSelectionIndex
            }
            Binding {
                target: springCustomList
                property: "currentIndex"
                value: root.customSelectionIndex
            }
        }
        SpringAnimation {
            id: springAnimation
            target: springContent
            property: "y"
            spring: 3
            damping: 0.2
            mass: 0.5
        }
        Connections {
            target: root
            function onSpringMenuOpenChanged() {
                springAnimation.stop();
                springAnimation.to = root.springMenuOpen ? 0 : springArea.height;
                springAnimation.start();
            }
        }
    }
    Shape {
        id: arrow

        readonly property bool open: root.springMenuOpen
        readonly property real restY: bankButton.y - height - root.columnGap

        objectName: "springArrow"
        x: (root.width - width) / 2
        y: restY + (open ? height / 2 : 0)
        width: bankButton.width / 2
        height: bankButton.height / 1.61
        rotation: open ? 180 : 0
        visible: root.barPosition === "bottom"

        Behavior on rotation {
            NumberAnimation {
                duration: 100
                easing.type: Easing.InOutQuad
            }
        }
        Behavior on y {
            NumberAnimation {
                duration: 100
                easing.type: Easing.InOutQuad
            }
        }

        ShapePath {
            fillColor: "white"
            strokeColor: "transparent"
            startX: 0
            startY: arrow.height

            PathLine {
                x: arrow.width / 2
                y: 0
            }
            PathLine {
                x: arrow.width
                y: arrow.height
            }
            PathLine {
                x: 0
                y: arrow.height
            }
        }
    }
    LatchingButton {
        id: bankButton
        objectName: "bankButton"
        y: Math.round(1336 * root.heightFactor)
        width: root.width
        height: root.rowHeight
        text: root.bankButtonText
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: root.listFontSize
        visible: root.barPosition === "bottom"
        mouseArea.enabled: false
    }
    // A tap on the button or the arrow opens or closes the menu.
    MouseArea {
        objectName: "bankButtonArea"
        x: 0
        y: arrow.restY
        width: root.width
        height: bankButton.y + bankButton.height - y
        visible: root.barPosition === "bottom"
        onReleased: {
            if (containsMouse)
                bankButton.driver.value = !bankButton.driver.value;
        }
    }
}
