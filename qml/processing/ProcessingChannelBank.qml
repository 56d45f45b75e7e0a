// The host of the processing page's channel tray: it shows the standard bank, custom strip or console
// layer that the left column chose, sizes the strips to whole pixels and follows the bar with the tray's
// state. Each list chosen keeps a tray of its own, with its strips and where it was scrolled to: a
// tray not shown is kept off the window, where it makes the strips beyond its window while nothing is
// drawn, and a return to the list only puts its tray back.
pragma ComponentBehavior: Bound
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
    readonly property var channels: channelsOf(channelBankSelectionIndex, customSelectionIndex)
    readonly property int stripCount: Math.max(1, PersistentLocalSettings.numberOfChannelsInTray.value)
    // Whole pixels: a fractional strip width adds up along the list and leaves the last strips out of reach.
    readonly property int stripWidth: Math.max(1, Math.round((width - (stripCount + 1) * gap) / stripCount))
    // The tray of the list shown.
    readonly property var tray: shownTray
    // The leftmost strip the tray shows; 0 until the first tray is made.
    readonly property int leftmostVisibleItemIndex: shownTray ? shownTray.leftmostVisibleItemIndex : 0
    property var shownTray: null
    property bool complete: false
    // The trays made, by list ("s" and the standard bank's index, or "c" and the custom one's), the most
    // recently shown last.
    property var trays: []
    readonly property int keptTrays: 6
    readonly property string trayState: {
        switch (ConnectionInterface.menu.barPosition) {
        case "top":
            return "extended";
        case "bottom":
            return "minimal";
        }
        return "normal";
    }

    function channelsOf(bankIndex, customIndex) {
        if (!layerManager)
            return null;
        if (bankIndex === -1)
            return layerManager.getLayerChannels(customIndex, isCustomStrip);
        const bank = layerManager.stdBankTypeList.get(bankIndex);
        return bank ? bank.channelList : null;
    }
    function scrollToGroup(index, groupSize) {
        tray.scrollToGroup(index, groupSize);
    }
    // Shows the chosen list's tray, made at once the first time; the tray shown before leaves the window.
    function showChosen() {
        if (!complete)
            return;
        const key = channelBankSelectionIndex === -1 ? "c" + customSelectionIndex : "s" + channelBankSelectionIndex;
        let chosen = trays.find(entry => entry.key === key);
        if (chosen && chosen.tray === shownTray)
            return;
        if (shownTray)
            shownTray.park();
        if (chosen) {
            trays.splice(trays.indexOf(chosen), 1);
        } else {
            chosen = {
                "key": key,
                "tray": trayComponent.createObject(root, {
                        "bankIndex": channelBankSelectionIndex,
                        "customIndex": customSelectionIndex
                    })
            };
        }
        trays.push(chosen);
        // The least recently shown beyond the kept number go; they are off the window.
        while (trays.length > keptTrays)
            trays.shift().tray.destroy();
        chosen.tray.show();
        shownTray = chosen.tray;
    }

    color: "transparent"
    border.color: "black"
    border.width: 1
    radius: cornerRadius

    onChannelBankSelectionIndexChanged: showChosen()
    onCustomSelectionIndexChanged: showChosen()
    Component.onCompleted: {
        complete = true;
        showChosen();
    }

    Component {
        id: trayComponent

        ChannelTray {
            id: kept

            required property int bankIndex
            required property int customIndex

            // Back in the host, drawn; the strips it made while away are kept.
            function show() {
                parent = root;
                visible = true;
            }
            // Out of the window: nothing it makes from now on is drawn, so it may make the strips beyond
            // its window.
            function park() {
                visible = false;
                parent = null;
                cacheStrips = true;
            }

            objectName: "channelTray"
            x: (root.width - width) / 2
            y: root.gap
            width: root.gap * (root.stripCount - 1) + root.stripWidth * root.stripCount
            height: root.height - 2 * root.gap
            // A tray shown before it was ever away makes only the strips it shows: made in the window, the
            // others would draw the window again and again while nothing on it changes.
            cacheStrips: false
            channels: root.channelsOf(bankIndex, customIndex)
            numberOfChannelsVisible: root.stripCount
            channelWidth: root.stripWidth
            horizontalGap: root.gap
            verticalGap: root.gap
            heightScalingFactor: root.heightFactor
            widthScalingFactor: root.widthFactor
            cornerRadius: root.radius
            state: root.trayState
        }
    }
}
