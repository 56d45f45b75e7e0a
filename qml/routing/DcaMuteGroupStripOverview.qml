// The content of a DCA's or mute group's routing strip: the name plates of its members, scrolled by
// arrows at the ends; a touch opens the group's assignment page.
pragma ComponentBehavior: Bound
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    // qmllint disable unqualified
    readonly property var hostStrip: strip
    // qmllint enable unqualified
    readonly property var channel: hostStrip ? hostStrip.channel : null
    readonly property bool isDca: !!channel && channel.uiChannelType === Channel.DCA
    readonly property int groupBit: channel ? channel.channelNumber - 1 : 0
    readonly property real plateHeight: 2 * GuiSettings.fontSettings.smallPixelSize
    readonly property real arrowHeight: Math.round(30 * heightScalingFactor)
    readonly property alias list: list

    function isMember(candidate) {
        if (!candidate || !candidate.isAudioChannel)
            return false;
        const driver = isDca ? candidate.dcaBfAssignDriver : candidate.muteGroupBfAssignDriver;
        return !!driver && (driver.value & (1 << groupBit)) !== 0;
    }
    function step(rows) {
        list.contentY = Math.max(list.originY, Math.min(list.contentY + rows * plateHeight, list.originY + list.contentHeight - list.height));
    }

    MouseArea {
        objectName: "stripOverviewArea"
        anchors.fill: parent
        onReleased: {
            if (containsMouse)
                root.hostStrip.dcaMuteGroupStripClickedSignal();
        }
    }
    ListView {
        id: list
        objectName: "memberList"
        // The view's own highlight draws nothing here, so it jumps to the current entry: gliding there, it
        // would redraw the window on every step of the way (seconds, across a long list).
        highlightMoveDuration: 0
        highlightResizeDuration: 0
        y: root.arrowHeight
        width: root.width
        height: root.height - 2 * root.arrowHeight
        clip: true
        interactive: false
        model: ConnectionInterface.channelManager ? ConnectionInterface.channelManager.muteGroupOrDCAEligibleChannels : null

        delegate: Item {
            id: member

            required property var qtObject
            readonly property bool shown: root.isMember(qtObject)

            width: list.width
            height: shown ? root.plateHeight : 0
            visible: shown

            // Every channel that can be a member has a row, and the view makes them all (a hidden row takes
            // no room): only a member's row makes its plate, or a bank of these strips lays out the texts of
            // every channel in each.
            DelegateRepeater {
                rows: member.shown ? 1 : 0

                DcaMuteGroupStripContents {
                    anchors.fill: parent
                    anchors.topMargin: 1
                    channel: member.qtObject
                }
            }
        }
    }
    ScrollButton {
        objectName: "scrollUp"
        width: root.width
        height: root.arrowHeight
        source: "qrc:/UpChevron"
        visible: list.contentY > list.originY
        onPressAndHold: root.step(-1)
    }
    ScrollButton {
        objectName: "scrollDown"
        y: root.height - height
        width: root.width
        height: root.arrowHeight
        source: "qrc:/DownChevron"
        visible: list.contentY + list.height < list.originY + list.contentHeight - 1
        onPressAndHold: root.step(1)
    }
}
