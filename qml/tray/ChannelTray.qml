// A horizontally scrolling bank of channel strips over a channel list: it snaps to whole strips, does not
// scroll while a strip's fader is held or while bank scrolling is locked, and builds the strips outside
// the visible window without drivers.
pragma ComponentBehavior: Bound
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton

Item {
    id: root

    property int numberOfChannelsVisible: 8
    property real channelWidth: 100
    property var channels: null
    property real verticalGap: GuiSettings.verticalGap
    property real horizontalGap: GuiSettings.horizontalGap
    property real heightScalingFactor: GuiSettings.heightScalingFactor
    property real widthScalingFactor: GuiSettings.widthScalingFactor
    property real cornerRadius: 0
    property real firstItemX: 0
    property int scrollTime: 50
    // Whether the list keeps strips made beyond its window (48 strip widths on each side).
    property bool cacheStrips: true
    readonly property int leftmostVisibleItemIndex: Math.trunc((list.contentX - list.originX - firstItemX) / (channelWidth + horizontalGap))
    readonly property alias list: list
    // Counts the changes of the bank's rows (inserted, removed, moved).
    property int bankRevision: 0

    signal actionDoubleClicked

    function setLeftmostVisibleItemIndex(index) {
        scrollAnimation.stop();
        list.keptIndex = index;
        list.positionViewAtIndex(index, ListView.Beginning);
    }
    function scrollToGroup(index, groupSize) {
        let target = index * groupSize;
        if (target + groupSize > list.count)
            target = Math.max(0, list.count - groupSize);
        if (target === leftmostVisibleItemIndex)
            return;
        const from = Math.max(0, target < leftmostVisibleItemIndex ? target + 1 : target - 1);
        scrollAnimation.stop();
        list.positionViewAtIndex(target, ListView.Beginning);
        scrollAnimation.to = list.contentX;
        list.positionViewAtIndex(from, ListView.Beginning);
        list.keptIndex = target;
        scrollAnimation.start();
    }
    // When the strips change width the list keeps the strip that was leftmost at the left edge.
    function keepLeftmostStrip() {
        if (scrollAnimation.running || list.moving || list.count === 0)
            return;
        list.forceLayout();
        list.positionViewAtIndex(Math.min(list.keptIndex, list.count - 1), ListView.Beginning);
    }

    // Another bank starts at its first strip.
    onChannelsChanged: list.keptIndex = 0
    // Off the window the list lays itself out only when told: the strips beyond its window are made one
    // after the other, each asking for the next.
    onCacheStripsChanged: {
        if (cacheStrips && !root.Window.window)
            list.forceLayout();
    }
    onChannelWidthChanged: keepTimer.restart()
    onHorizontalGapChanged: keepTimer.restart()

    ChannelOptionsMenu {
        id: options
    }
    UserPermissionItem {
        id: prePostPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_ROUTING_ASSIGN_PREPOST
    }
    Connections {
        target: ConnectionInterface.connectionManager
        function onCleanupSignal() {
            root.setLeftmostVisibleItemIndex(0);
        }
    }
    Connections {
        target: root.channels
        function onRowsInserted() {
            ++root.bankRevision;
        }
        function onRowsRemoved() {
            ++root.bankRevision;
        }
        function onRowsMoved() {
            ++root.bankRevision;
        }
        function onModelReset() {
            ++root.bankRevision;
        }
    }
    // Once the list has laid the strips out again.
    Timer {
        id: keepTimer
        interval: 0
        onTriggered: root.keepLeftmostStrip()
    }
    // Off the window, once a strip is made: the list lays itself out again and asks for the next.
    Timer {
        id: offWindowLayout
        interval: 0
        onTriggered: list.forceLayout()
    }
    NumberAnimation {
        id: scrollAnimation
        target: list
        property: "contentX"
        duration: root.scrollTime
    }

    ListView {
        id: list

        // Faders held down; the list scrolls by hand only while none is.
        property int heldFaders: 0
        // The strip put at the left edge last, by hand or by a call.
        property int keptIndex: 0

        function contentsPressed(pressed) {
            heldFaders = Math.max(0, heldFaders + (pressed ? 1 : -1));
        }

        anchors.fill: parent
        orientation: ListView.Horizontal
        // The view's own highlight draws nothing here and the tray keeps its place by itself (keptIndex), so
        // the highlight is not moved at all: every new bank makes its first strip current, and a move of the
        // highlight, even at once, runs an animation for frames after the picture that change nothing.
        highlightFollowsCurrentItem: false
        spacing: root.horizontalGap
        snapMode: ListView.SnapToItem
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        cacheBuffer: root.cacheStrips ? Math.max(0, Math.round(48 * (root.channelWidth + root.horizontalGap))) : 0
        interactive: heldFaders === 0 && !PersistentLocalSettings.lockBankScrolling.value
        // A copy of the bank, taken whenever its rows change: a bank changed in place while the list is
        // still making strips for it leaves the list cancelling rows the bank no longer has.
        model: root.channels && root.bankRevision >= 0 ? root.channels.toVarArray() : []
        onMovementEnded: keptIndex = root.leftmostVisibleItemIndex
        // A changed bank keeps the strip that was leftmost.
        onModelChanged: keepTimer.restart()
        // Strips that change width make the list move its origin and drift.
        onOriginXChanged: keepTimer.restart()

        delegate: ChannelItem {
            id: strip

            required property int index
            required property var modelData
            readonly property bool inWindow: index >= root.leftmostVisibleItemIndex && index < root.leftmostVisibleItemIndex + root.numberOfChannelsVisible + 0.5
            // Made: from then on the strip follows the tray's state only while in the window.
            property bool made: false

            channel: modelData
            width: root.channelWidth
            height: inWindow ? list.height : 0
            // Outside the window a strip is not drawn at all: clipped away, it would still cost every
            // frame its nodes.
            visible: inWindow
            verticalGap: root.verticalGap
            horizontalGap: root.horizontalGap
            heightScalingFactor: root.heightScalingFactor
            widthScalingFactor: root.widthScalingFactor
            flickableContainer: list
            disableSwipesOnFaderMeter: PersistentLocalSettings.lockBankScrolling.value
            userPermissionPrePost: prePostPermission.hasPermission
            userPermissionPrePostText: prePostPermission.noPermissionText
            Component.onCompleted: {
                made = true;
                if (!root.Window.window)
                    offWindowLayout.restart();
            }
            onActionRightClicked: options.openForChannel(channel)
            onActionDoubleClicked: {
                if (PersistentLocalSettings.doubleClickMenu.value)
                    options.openForChannel(channel);
                root.actionDoubleClicked();
            }

            // The tray's state, taken while the strip is in the window (and as it is made): a strip outside
            // it is not laid out again for every move of the bar, and catches up when it scrolls in.
            Binding on state {
                when: strip.inWindow || !strip.made
                value: root.state === "" ? "normal" : root.state
                restoreMode: Binding.RestoreNone
            }
        }
    }

    // Touch-pad gestures on macOS arrive as touches of 2 to 10 points; elsewhere this stays off.
    MultiPointTouchArea {
        anchors.fill: parent
        enabled: Qt.platform.os === "osx"
        visible: enabled
        minimumTouchPoints: 2
        maximumTouchPoints: 10
        mouseEnabled: false
    }
}
