// The strip of one AMM: its slots side by side, sixteen to the width and scrolling sideways beyond, each
// to be dragged to another slot or off the strips; inputs and slots dropped here go to the slot under the
// pointer.
import QtQuick
import VODaz

DropArea {
    id: root

    property var model: null
    property var channelDropManager: null
    property int ammNumber: 0
    property int numberOfDestinationStripsVisible: 16
    property bool dragActive: false
    property bool verticalChannelText: false
    property real mainTextSize: theme.font.smallerThanNormalPixelSize
    property int highlightindex: -1
    // Where a dragged slot travels, so that the strip's clipping does not hide it on its way.
    property Item dragParent: null
    readonly property real gap: horizontalGap / 2
    readonly property real slotWidth: (width - (numberOfDestinationStripsVisible - 1) * gap) / numberOfDestinationStripsVisible
    readonly property alias flickable: flickable

    // What a slot shows and whether it takes presses.
    function getDragChannelData(index, channel) {
        return {
            "enabled": true,
            "color": appColours.kxColor(channel ? channel.channelColorId : 0),
            "borderColor": appColours.uiGrey800,
            "text": channel ? channel.displayName : "",
            "extText": ""
        };
    }
    // The slot under a drag: its x read in the strip's content, so that a scrolled strip takes the slot
    // the pointer is over.
    function slotIndexAt(x) {
        return Math.floor((x - flickable.x + flickable.contentX) / (slotWidth + gap));
    }
    function dropSlot(slot, target) {
        const input = slot.channel ? slot.channel.inputChannel : null;
        if (!channelDropManager)
            return;
        if (!target) {
            if (slot.dragActive)
                channelDropManager.removeChannel(slot.index, ammNumber);
            return;
        }
        if (target.highlightindex === undefined || target.highlightindex < 0 || !input)
            return;
        if (target.highlightindex === slot.index && target.ammNumber === ammNumber)
            return;
        channelDropManager.removeChannel(slot.index, ammNumber);
        channelDropManager.addChannel(target.highlightindex, input.channelIndex, target.ammNumber);
    }

    onPositionChanged: drag => highlightindex = slotIndexAt(drag.x)
    onExited: highlightindex = -1
    onDropped: highlightindex = -1

    Flickable {
        id: flickable
        objectName: "ammStripFlickable"
        anchors.fill: parent
        clip: true
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: !root.dragActive
        contentWidth: Math.max(width, (root.model ? root.model.count : 0) * (root.slotWidth + root.gap) - root.gap)
        contentHeight: height

        // The linter does not follow ids into the delegate without a component-bound pragma, which the
        // formatter of this Qt cuts.
        // qmllint disable unqualified
        DelegateRepeater {
            rows: root.model

            AMMDragChannel {
                id: slot
                required property int index
                required property var model
                readonly property var slotData: root.getDragChannelData(index, channel)
                readonly property bool highlighted: root.containsDrag && root.highlightindex === index
                objectName: "ammSlot" + index
                channel: model.qtObject
                x: index * (root.slotWidth + root.gap)
                width: root.slotWidth
                height: flickable.height
                enabled: slotData.enabled
                dragEnabled: !!channel && !!channel.inputChannel
                dragParent: root.dragParent
                verticalChannelText: root.verticalChannelText
                mainTextSize: root.mainTextSize
                mainText: slotData.text !== "" ? slotData.text : defaultText
                onDragActiveChanged: {
                    root.dragActive = dragActive;
                    // The drag moved the slot: once it is back, its place follows its row again.
                    if (!dragActive)
                        slot.x = Qt.binding(() => slot.index * (root.slotWidth + root.gap));
                }
                onReleased: target => root.dropSlot(slot, target)

                Rectangle {
                    objectName: "highlight"
                    anchors.fill: parent
                    color: "transparent"
                    radius: theme.common.buttonRadius
                    border.color: "white"
                    border.width: Math.max(2, 0.1 * root.mainTextSize)
                    visible: slot.highlighted
                }
                Text {
                    objectName: "slotNumber"
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: root.gap
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: "black"
                    font.pixelSize: root.mainTextSize
                    text: slot.index + 1
                }
            }
        }
        // qmllint enable unqualified
    }
}
