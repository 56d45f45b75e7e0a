// The routing page's overview bank: one routing strip per channel of the bank, eight to a page. A touch
// on a strip selects its channel; a touch on one of its elements also opens the element's page.
pragma ComponentBehavior: Bound
import QtQuick
import ConnectionInterfaceSingleton

Item {
    id: root

    // qmllint disable unqualified
    readonly property var panel: routingTopPanel
    // qmllint enable unqualified
    readonly property var selection: ConnectionInterface.channelManager ? ConnectionInterface.channelManager.selected : null
    readonly property var selectedChannel: selection ? selection.channel : null
    // In the window and not hidden: made ahead of its first show, it lies out of the window, seen by no one.
    readonly property bool shown: visible && Window.window !== null
    // The panel's list once the overview is made, then held while it is not shown: an overview out of
    // sight follows no bank change, and takes up the list again when it shows.
    property var channels: null
    // The strips' list: a copy of the panel's list, taken whenever it changes while the overview shows (a
    // list changed in place while the view is still making strips for it leaves the view cancelling rows
    // it no longer has), and once ahead of the first show. Out of sight it keeps its strips, and takes up
    // the list again when it shows only if the list changed meanwhile: a copy taken anew remakes every
    // strip.
    property var strips: []
    property bool stripsTaken: false
    readonly property int columns: 8
    readonly property real stripWidth: width / columns
    readonly property int leftmostVisibleIndex: stripWidth > 0 ? Math.round((list.contentX - list.originX) / stripWidth) : 0
    readonly property alias list: list

    function takeUpList() {
        if ((!shown && stripsTaken) || !channels)
            return;
        const list = channels.toVarArray();
        if (list.length !== strips.length || list.some((channel, i) => channel !== strips[i]))
            strips = list;
        stripsTaken = list.length > 0;
    }
    function scrollToIndex(index) {
        if (index < 0)
            return;
        scrollAnimation.stop();
        list.positionViewAtIndex(Math.floor(index / columns) * columns, ListView.Beginning);
    }
    function scrollToSelectedChannel() {
        if (!channels || !selectedChannel)
            return;
        // qmllint disable unqualified
        const remembered = selectedChannelIndex;
        // qmllint enable unqualified
        if (remembered >= 0 && remembered < channels.count && channels.get(remembered) === selectedChannel)
            scrollToIndex(remembered);
        else
            scrollToIndex(channels.lastIndexOf(selectedChannel));
    }
    function scrollToGroup(index, groupSize) {
        if (!channels)
            return;
        let target = index * groupSize;
        if (target + groupSize > channels.count)
            target = Math.max(0, channels.count - groupSize);
        if (target === leftmostVisibleIndex)
            return;
        const from = target < leftmostVisibleIndex ? target + 1 : Math.max(0, target - 1);
        scrollAnimation.stop();
        list.positionViewAtIndex(target, ListView.Beginning);
        scrollAnimation.to = list.contentX;
        list.positionViewAtIndex(from, ListView.Beginning);
        scrollAnimation.start();
    }
    function select(channel) {
        if (selection && channel)
            selection.channel = channel;
    }
    function stripClicked(channel) {
        select(channel);
        panel.routingOverviewStripClicked();
    }
    // The element's page opens on the machine of the channel it belongs to.
    function elementClicked(index, channel, signalName) {
        select(channel);
        // qmllint disable unqualified
        selectedChannelIndex = index;
        // qmllint enable unqualified
        panel.machineFor(channel.uiChannelType)[signalName]();
    }

    // An overview not shown scrolls nowhere: its timer and its list's filling would draw the window again,
    // changing nothing, after every change of the selection or the bank elsewhere. It finds its place when
    // it shows.
    onShownChanged: {
        takeUpList();
        if (shown)
            scrollTimer.restart();
    }
    onChannelsChanged: {
        takeUpList();
        if (shown)
            scrollTimer.restart();
    }
    onSelectedChannelChanged: {
        if (shown)
            scrollTimer.restart();
    }
    Component.onCompleted: {
        takeUpList();
        scrollTimer.restart();
    }

    // Once the list has its strips.
    Timer {
        id: scrollTimer
        interval: 0
        onTriggered: root.scrollToSelectedChannel()
    }

    Binding {
        target: root
        property: "channels"
        when: !!root.panel && (root.shown || root.channels === null)
        value: root.panel ? root.panel.channels : null
        restoreMode: Binding.RestoreNone
    }
    Connections {
        target: root.channels
        function onCountChanged() {
            root.takeUpList();
        }
    }
    // Kept hidden while a detail page shows, it leaves the bank's jumps to the page that shows.
    Connections {
        target: root.panel
        enabled: root.shown
        function onScrollToGroupSignal(scrollIndex, scrollGroupSize) {
            root.scrollToGroup(scrollIndex, scrollGroupSize);
        }
    }
    NumberAnimation {
        id: scrollAnimation
        target: list
        property: "contentX"
        duration: 50
    }

    ListView {
        id: list
        objectName: "routingOverviewList"
        // The view's own highlight draws nothing here, so it jumps to the current entry: gliding there, it
        // would redraw the window on every step of the way (seconds, across a long list).
        highlightMoveDuration: 0
        highlightResizeDuration: 0
        anchors.fill: parent
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        snapMode: ListView.SnapToItem
        clip: true
        // Far strips stay made, so that a jump to them finds them.
        cacheBuffer: Math.max(0, Math.round(49 * root.stripWidth))
        model: root.strips

        delegate: Item {
            id: cell

            required property int index
            required property var modelData

            width: modelData ? root.stripWidth : 0
            height: list.height
            // The strips the cache buffer keeps beyond the view stay hidden: showing or hiding the page then
            // walks only the strips in sight.
            visible: !!modelData && x + width > list.contentX && x < list.contentX + list.width

            RoutingStripItem {
                id: strip
                anchors.fill: parent
                channel: cell.modelData
                held: !root.shown
                onBackgroundClickedSignal: root.stripClicked(cell.modelData)
                onSettingsClickedSignal: root.elementClicked(cell.index, cell.modelData, "settingsClickedSignal")
                onSendsClickedSignal: root.elementClicked(cell.index, cell.modelData, "sendsClickedSignal")
                onMatrixSourcesClickedSignal: root.elementClicked(cell.index, cell.modelData, "matrixSourcesClickedSignal")
                onDcaMuteGroupClickedSignal: root.elementClicked(cell.index, cell.modelData, "dcaMuteGroupClickedSignal")
                onDcaMuteGroupStripClickedSignal: root.elementClicked(cell.index, cell.modelData, "dcaMuteGroupStripRoutingClickedSignal")
            }
            Rectangle {
                anchors.fill: parent
                color: "green"
                opacity: 0.1
                visible: strip.isSelectedChannel
            }
        }
    }
}
