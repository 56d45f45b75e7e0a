// The host of the processing page's channel tray: it shows the standard bank, custom strip or console
// layer that the left column chose, sizes the strips to whole pixels, follows the bar with the tray's
// state, and remembers where each bank was scrolled to.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import PersistentLocalSettingsSingleton

Rectangle {
    id: root

    property int channelBankSelectionIndex: 0
    property int customSelectionIndex: -1
    property int gap: horizontalGap
    property real widthFactor: widthScalingFactor
    property real heightFactor: heightScalingFactor
    readonly property bool isCustomStrip: !ConnectionInterface.connectionManager.offlineMode && !PersistentLocalSettings.followDeskLayers.value
    readonly property var layerManager: ConnectionInterface.layerManager
    readonly property var channels: {
        if (!layerManager)
            return null;
        if (channelBankSelectionIndex === -1)
            return layerManager.getLayerChannels(customSelectionIndex, isCustomStrip);
        const bank = layerManager.stdBankTypeList.get(channelBankSelectionIndex);
        return bank ? bank.channelList : null;
    }
    readonly property int stripCount: Math.max(1, PersistentLocalSettings.numberOfChannelsInTray.value)
    // Whole pixels: a fractional strip width adds up along the list and leaves the last strips out of reach.
    readonly property int stripWidth: Math.max(1, Math.round((width - (stripCount + 1) * gap) / stripCount))
    readonly property alias tray: tray
    // The leftmost strip of each standard bank and of each custom strip or layer.
    property var standardPositions: [0, 0, 0, 0, 0, 0]
    property var customPositions: [0, 0, 0, 0, 0, 0]
    // The remembered position of the list the tray shows; while another list is put in place the tray's
    // movements are not the user's and are not remembered.
    property var shownPositions: null
    property int shownIndex: -1
    readonly property bool restoring: restoreTimer.running

    function scrollToGroup(index, groupSize) {
        tray.scrollToGroup(index, groupSize);
    }
    function remember() {
        if (restoring || !shownPositions || shownIndex < 0 || shownIndex >= shownPositions.length)
            return;
        shownPositions[shownIndex] = tray.leftmostVisibleItemIndex;
    }
    function restore() {
        const custom = channelBankSelectionIndex === -1;
        shownPositions = custom ? customPositions : standardPositions;
        shownIndex = custom ? customSelectionIndex : channelBankSelectionIndex;
        if (shownIndex >= 0 && shownIndex < shownPositions.length)
            tray.setLeftmostVisibleItemIndex(shownPositions[shownIndex]);
    }

    color: "transparent"
    border.color: "black"
    border.width: 1
    radius: cornerRadius

    onChannelsChanged: restoreTimer.restart()
    Component.onCompleted: restore()

    // Once the tray has the new list.
    Timer {
        id: restoreTimer
        interval: 0
        onTriggered: root.restore()
    }

    ChannelTray {
        id: tray
        objectName: "channelTray"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.gap
        width: root.gap * (root.stripCount - 1) + root.stripWidth * root.stripCount
        height: root.height - 2 * root.gap
        channels: root.channels
        numberOfChannelsVisible: root.stripCount
        channelWidth: root.stripWidth
        horizontalGap: root.gap
        verticalGap: root.gap
        heightScalingFactor: root.heightFactor
        widthScalingFactor: root.widthFactor
        cornerRadius: root.radius
        state: {
            switch (ConnectionInterface.menu.barPosition) {
            case "top":
                return "extended";
            case "bottom":
                return "minimal";
            }
            return "normal";
        }
        onLeftmostVisibleItemIndexChanged: root.remember()
    }
}
