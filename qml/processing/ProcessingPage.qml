// The page on which the selected channel is worked on: the left column, the processing screen of the
// selected tab over the bar of mini meters with its swipe handle and the channel tray, and the mix panel
// on the right. On the routing page the routing screens take the processing screen's place.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton

Item {
    id: root

    property int channelBankSelectionIndex: 0
    property int customSelectionIndex: -1
    readonly property var menu: ConnectionInterface.menu
    readonly property var selection: ConnectionInterface.channelManager ? ConnectionInterface.channelManager.selected : null
    readonly property var selectedChannel: selection ? selection.channel : null
    readonly property bool noChannelSelected: !selectedChannel || selectedChannel.uiChannelType === Channel.UNUSED
    // The page shows the processing and the routing pages: it is the processing page whenever the routing
    // page is not chosen, also while another page hides it (leaving the routing page for another page
    // returns the bar there, out of sight).
    readonly property bool isProcessing: menu.selectedPage !== MenuManager.Routing
    property string lastProcessingBarState: "middle"
    // The processing screens show: false before the bar leaves for the routing page, true again only once
    // it is back, so the screens never follow the bar's trip (see the handler below).
    property bool screensShown: isProcessing
    // The screens of the page find it, its sizes and its gaps by these names.
    readonly property Item processingPage: root
    readonly property real widthScalingFactor: width / implicitWidth
    readonly property real heightScalingFactor: height / implicitHeight
    readonly property real cornerRadius: 10 * widthScalingFactor
    readonly property int horizontalGap: Math.round(10 * widthScalingFactor)
    readonly property int verticalGap: Math.round(10 * heightScalingFactor)
    readonly property int buttonHeight: Math.round(70 * heightScalingFactor)
    readonly property int buttonWidth: Math.round(200 * widthScalingFactor)
    readonly property int panelHeight: Math.round(1406 * heightScalingFactor)
    readonly property int topSwipePosition: Math.round(30 * heightScalingFactor)
    readonly property int middleSwipePosition: Math.round(628 * heightScalingFactor)
    readonly property int bottomSwipePosition: Math.round(1196 * heightScalingFactor)
    readonly property int barHeight: Math.round(140 * heightScalingFactor)
    readonly property alias west: west
    readonly property alias topPanel: topPanel
    readonly property alias swipeButton: swipeButton
    readonly property alias bar: bar
    readonly property alias middleContent: middleContent
    readonly property alias channelBank: channelBank
    readonly property alias mixPanel: mixPanel
    readonly property var routingPanel: routingLoader.item

    signal titleMenuBackClickedSignal(int pageType)
    signal libButtonClicked

    function setMixChannel(channel) {
        if (selection && channel && (!selection.mix || selection.mix.channelIndex !== channel.channelIndex))
            selection.mix = channel;
    }
    function groupPressed(index) {
        channelBank.scrollToGroup(index, 8);
        if (routingPanel && routingPanel.visible)
            routingPanel.scrollToGroupSignal(index, 8);
    }

    implicitWidth: 2048
    implicitHeight: 1416

    onTitleMenuBackClickedSignal: pageType => {
        if (pageType === MenuManager.Routing && routingPanel)
            routingPanel.deselect();
    }
    onLibButtonClicked: mainPage.openLibraryPopup()
    // In this order whatever order the bindings on isProcessing are taken up in: the screens hide before
    // the bar moves to the bottom, and show after it is back.
    onIsProcessingChanged: {
        if (!isProcessing) {
            screensShown = false;
            lastProcessingBarState = swipeButton.state;
            swipeButton.state = "bottom";
        } else {
            swipeButton.state = lastProcessingBarState;
            screensShown = true;
        }
    }
    Component.onCompleted: {
        if (!isProcessing)
            swipeButton.state = "bottom";
    }

    Connections {
        target: ConnectionInterface.connectionManager
        function onCleanupSignal() {
            root.channelBankSelectionIndex = 0;
            root.customSelectionIndex = -1;
            swipeButton.state = "middle";
            root.lastProcessingBarState = "middle";
        }
    }

    ProcessingWest {
        id: west
        objectName: "processingWest"
        x: root.horizontalGap
        width: root.buttonWidth
        height: root.panelHeight
        page: root
        lowerMenuY: root.middleSwipePosition + (channelBank.y - swipeButton.y)
        springMenulowerMenuY: channelBank.y
        routingPanel: root.routingPanel
        onSettingsClicked: {
            if (root.routingPanel)
                root.routingPanel.selectSettings();
        }
        onMatrixSourcesClicked: {
            if (root.routingPanel)
                root.routingPanel.selectMatrixSources();
        }
        onDcaMuteGroupClicked: {
            if (root.routingPanel)
                root.routingPanel.selectDcaMuteGroup();
        }
        onSendsClicked: {
            if (root.routingPanel)
                root.routingPanel.selectSends();
        }
        onDcaMuteGroupStripClicked: {
            routingLoader.make();
            root.routingPanel.selectDcaMuteGroupStripRouting();
        }
        onBackgroundClicked: {
            if (root.routingPanel)
                root.routingPanel.deselect();
        }
    }

    Item {
        id: middleColumn
        objectName: "processingMiddleColumn"
        x: west.x + west.width + root.horizontalGap
        width: Math.round(1518 * root.widthScalingFactor)
        height: root.height

        ProcessingTopPanel {
            id: topPanel
            objectName: "processingTopPanel"
            width: parent.width
            visible: root.menu.barPosition !== "top" && root.screensShown && !root.noChannelSelected

            // Hidden (on the routing page), it keeps the height it was last shown with: the bar's move to
            // the bottom does not lay the hidden screen out again.
            Binding on height {
                when: topPanel.visible
                value: Math.max(0, bar.y)
                restoreMode: Binding.RestoreNone
            }
        }
        // Made when the routing page first shows, or ahead of it, and kept.
        KeptLoader {
            id: routingLoader
            objectName: "routingPanelLoader"
            width: parent.width
            // Above the bar, which the routing page always puts at the bottom: laid out for it from the
            // start, also while made ahead behind the processing page.
            height: Math.max(0, root.bottomSwipePosition + swipeButton.height / 2 - root.barHeight / 2)
            wanted: !root.isProcessing
            aheadRank: 2
            source: "qrc:/RoutingTopPanel.qml"
            onLoaded: item.objectName = "routingTopPanel"
        }
        Connections {
            target: root.routingPanel
            function onRoutingOverviewStripClicked() {
                west.closeSpringBankMenu();
            }
        }
        Binding {
            target: root.routingPanel
            property: "channels"
            value: ConnectionInterface.layerManager ? ConnectionInterface.layerManager.setRoutingChannelListModel(channelBank.channels) : null
        }
        Rectangle {
            id: bar
            objectName: "processingBar"
            y: swipeButton.y + swipeButton.height / 2 - height / 2
            width: parent.width
            height: root.barHeight
            color: swipeButton.dragging ? theme.colors.background : "transparent"
            border.color: "black"
            border.width: 1

            ProcessingMiddleContent {
                id: middleContent
                objectName: "processingMiddleContent"
                anchors.fill: parent
                channels: channelBank.channels
                leftmostVisibleIndex: channelBank.leftmostVisibleItemIndex
                visibleCount: channelBank.stripCount
                onGroupPressed: index => root.groupPressed(index)
            }
        }
        RectangularGlow {
            objectName: "barGlow"
            x: bar.x
            y: bar.y
            width: bar.width
            height: bar.height
            color: Qt.rgba(1, 1, 1, 0.5)
            glowRadius: 20
            spread: 0.01
            cornerRadius: root.cornerRadius
            visible: swipeButton.dragging
        }
        ProcessingChannelBank {
            id: channelBank
            objectName: "processingChannelBank"
            y: bar.y + bar.height + root.verticalGap
            width: parent.width
            height: Math.max(0, parent.height - y)
            color: swipeButton.dragging ? theme.colors.background : "transparent"
            channelBankSelectionIndex: root.channelBankSelectionIndex
            customSelectionIndex: root.customSelectionIndex
        }
        ProcessingSwipeButton {
            id: swipeButton
            objectName: "processingSwipeButton"
            x: (parent.width - width) / 2
            width: 100 * Math.min(root.widthScalingFactor, root.heightScalingFactor)
            height: width
            visible: root.isProcessing
            topPosition: root.topSwipePosition
            middlePosition: root.middleSwipePosition
            bottomPosition: root.bottomSwipePosition
            upThreshold: root.middleSwipePosition - Math.round(200 * root.heightScalingFactor)
            downThreshold: root.middleSwipePosition + Math.round(200 * root.heightScalingFactor)
        }
    }

    ProcessingMixPanel {
        id: mixPanel
        objectName: "processingMixPanel"
        x: root.width - width
        width: Math.round(290 * root.widthScalingFactor)
        height: root.height
        titleBarHeight: mainPage && mainPage.titleBar ? mainPage.titleBar.height : 0
    }
}
