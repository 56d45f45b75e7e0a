// The bar of mini meters between the processing screen and the channel tray: the tray's channels in
// groups of eight, each group a block of meters; the strips the tray shows are underlined in gold and a
// tap on a group scrolls the tray to it.
pragma ComponentBehavior: Bound
import QtQuick
import VODaz
import VODaz.KXApps
import GuiSettingsSingleton

Item {
    id: root

    property var channels: null
    property int leftmostVisibleIndex: 0
    property int visibleCount: 8
    property real widthFactor: widthScalingFactor
    property real heightFactor: heightScalingFactor
    property int gap: verticalGap
    readonly property int groupSize: 8
    readonly property int channelCount: channels ? channels.count : 0
    readonly property int groupCount: Math.ceil(channelCount / groupSize)
    readonly property int columnWidth: Math.round(20 * widthFactor)
    readonly property int groupWidth: groupSize * columnWidth
    readonly property real spacing: 84 * widthFactor
    readonly property real centreGap: 180 * widthFactor
    // The groups are centred as if there were six of them.
    readonly property real leftGap: (width - (6 * groupWidth + 4 * spacing + centreGap)) / 2
    readonly property SkinMiniMeters skin: theme.velloq.miniGroupMeters
    readonly property color underlineColor: "gold"

    signal groupPressed(int index)

    function groupX(index) {
        return Math.round(leftGap + index * (groupWidth + spacing) + (index >= 3 ? centreGap - spacing : 0));
    }

    DelegateRepeater {
        id: groups
        rows: root.groupCount

        Rectangle {
            id: group

            required property int index
            readonly property int first: index * root.groupSize
            readonly property int columns: Math.min(root.groupSize, root.channelCount - first)

            objectName: "miniMeterGroup" + index
            x: root.groupX(index)
            y: root.gap
            width: root.groupWidth
            height: root.height - 2 * root.gap
            radius: root.skin.containerRadius
            color: root.skin.evenBackground

            DelegateRepeater {
                rows: group.columns

                Rectangle {
                    id: column

                    required property int index
                    readonly property int channelIndex: group.first + index
                    readonly property var channel: root.channels ? root.channels.get(channelIndex) : null
                    readonly property bool underlined: channelIndex >= root.leftmostVisibleIndex && channelIndex < root.leftmostVisibleIndex + root.visibleCount

                    objectName: "miniMeterColumn"
                    x: index * root.columnWidth
                    width: root.columnWidth
                    height: group.height
                    color: index % 2 === 0 ? root.skin.oddBackground : "transparent"
                    visible: !!channel && channel.uiChannelType !== Channel.SPACER

                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 2
                        text: column.channel ? column.channel.channelNumber : ""
                        color: "white"
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: theme.font.tinyPixelSize
                    }
                    Rectangle {
                        objectName: "goldUnderline"
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 3
                        color: root.underlineColor
                        visible: column.underlined
                    }
                }
            }
            // The meter item is registered at run time, which the linter cannot see.
            // qmllint disable
            MiniMeterGroupItem {
                id: meters

                function feed() {
                    setChannels(root.channels, group.first, root.groupSize);
                }

                objectName: "miniMeters"
                y: Math.round(20 * root.heightFactor)
                width: group.width
                height: group.height - Math.round(22 * root.heightFactor)
                enabled: GuiSettings.metersEnabled
                opacity: 0.9
                blockWidth: root.columnWidth - 4
                blockHeight: 3
                Component.onCompleted: feed()

                Connections {
                    target: root
                    function onChannelsChanged() {
                        meters.feed();
                    }
                }
            }
            // qmllint enable
            MouseArea {
                anchors.fill: parent
                onReleased: {
                    if (containsMouse)
                        root.groupPressed(group.index);
                }
            }
        }
    }
}
