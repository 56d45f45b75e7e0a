// A scrolling row of destination strips that takes strips dropped on it: it reports the slot under the
// pointer, highlights it, and hands additions, moves and removals of its own strips to a drag manager.
import QtQuick
import VODaz
import GuiSettingsSingleton

DropArea {
    id: root

    property var channelDropManager: null
    property int ammNumber: 0
    property int numberOfDestinationStripsVisible: 16
    property bool dragActive: false
    property bool canHighlight: true
    property bool selectedChannelIsInDestination: false
    property bool verticalChannelText: false
    property int highlightindex: -1
    property alias boundsBehavior: flickable.boundsBehavior
    property var model: null
    property color bottomTextColor: "transparent"
    property bool disableSpacerChannelDrag: false
    property bool disableSpacerBlankText: false
    // Where a dragged strip travels, so that the row's clipping does not hide it on its way.
    property Item dragParent: null
    property color color: GuiSettings.panelColor
    readonly property real space: horizontalGap / 2
    readonly property real stripWidth: (width - space * (numberOfDestinationStripsVisible - 1)) / numberOfDestinationStripsVisible
    readonly property alias flickable: flickable

    // What a strip shows and whether it takes presses; a row may override it.
    function getDragChannelData(index, channel) {
        return {
            "enabled": !!channel,
            "color": appColours.kxColor(channel ? channel.channelColorId : 0),
            "borderColor": appColours.uiGrey800,
            "text": channel ? "" : "Spacer " + (index + 1),
            "extText": ""
        };
    }
    function isSpacer(channel) {
        return !!channel && channel.uiChannelType === Channel.SPACER;
    }
    // The strip under a drag, read in the row's content so that a scrolled row takes the strip the
    // pointer is over.
    function stripIndexAt(x) {
        return Math.floor((x - flickable.x + flickable.contentX) / (stripWidth + space));
    }
    function dropStrip(strip, target) {
        if (!channelDropManager)
            return;
        // A strip carried off its own row may still name the row as its target: the row holds it, so no
        // exit reaches the row. Where its centre lies decides.
        if (target === root && !root.contains(strip.mapToItem(root, strip.width / 2, strip.height / 2)))
            target = null;
        if (!target) {
            if (strip.dragActive)
                channelDropManager.removeChannel(strip.index, ammNumber);
            return;
        }
        const input = strip.channel ? strip.channel.inputChannel : null;
        if (target.highlightindex === undefined || target.highlightindex < 0 || !input)
            return;
        if (target.highlightindex === strip.index && target.ammNumber === ammNumber)
            return;
        channelDropManager.removeChannel(strip.index, ammNumber);
        channelDropManager.addChannel(target.highlightindex, input.channelIndex, target.ammNumber);
    }

    onPositionChanged: drag => highlightindex = stripIndexAt(drag.x)
    onExited: highlightindex = -1
    onDropped: highlightindex = -1

    Rectangle {
        anchors.fill: parent
        color: root.color
    }
    Flickable {
        id: flickable
        objectName: "dropAreaFlickable"
        anchors.fill: parent
        clip: true
        flickableDirection: Flickable.HorizontalFlick
        interactive: !root.dragActive
        contentWidth: Math.max(width, (root.model ? root.model.count : 0) * (root.stripWidth + root.space) - root.space)
        contentHeight: height

        // The linter does not follow ids into the delegate without a component-bound pragma, which the
        // formatter of this Qt cuts.
        // qmllint disable unqualified
        DelegateRepeater {
            rows: root.model

            DragChannel {
                id: strip
                required property int index
                required property var model
                readonly property var stripData: root.getDragChannelData(index, channel)
                readonly property bool highlighted: root.canHighlight && root.containsDrag && root.highlightindex === index
                objectName: "dropStrip" + index
                channel: model.qtObject
                x: index * (root.stripWidth + root.space)
                width: root.stripWidth
                height: flickable.height
                requiresPressAndHold: true
                enabled: stripData.enabled && !(channel && channel.inUse === true)
                showDesignatorAtTop: enabled
                dragEnabled: !(root.disableSpacerChannelDrag && root.isSpacer(channel))
                disableSpacerText: root.disableSpacerBlankText
                dragParent: root.dragParent
                verticalChannelText: root.verticalChannelText
                mainText: stripData.text !== "" ? stripData.text : defaultText
                bottomTextColor: root.bottomTextColor.a > 0 ? root.bottomTextColor : "black"
                onDragActiveChanged: {
                    root.dragActive = dragActive;
                    root.selectedChannelIsInDestination = dragActive;
                    // The drag moved the strip: once it is back, its place follows its row again.
                    if (!dragActive)
                        strip.x = Qt.binding(() => strip.index * (root.stripWidth + root.space));
                }
                onReleased: target => root.dropStrip(strip, target)

                Rectangle {
                    objectName: "highlight"
                    anchors.fill: parent
                    color: "transparent"
                    radius: theme.common.buttonRadius
                    border.color: "white"
                    border.width: 2
                    visible: strip.highlighted
                }
            }
        }
        // qmllint enable unqualified
    }
}
