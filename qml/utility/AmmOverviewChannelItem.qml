// One AMM slot in detail: the input it holds with its colour and name, its On/Off switch, its priority
// fader beside the input's AMM send meter, and the mute mark; an empty slot is a dark box.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import "AmmInputState.js" as AmmInputState

Rectangle {
    id: root

    property var ammChannel: null
    property int ammIndex: 0
    property bool bypass: false
    property int selectedAmm: 0
    readonly property bool hasInputChannel: !!ammChannel && !!ammChannel.inputChannel
    readonly property var channel: hasInputChannel ? ammChannel.inputChannel : ammChannel
    readonly property bool active: !!ammChannel && !!ammChannel.activeDriver && ammChannel.activeDriver.value !== 0
    readonly property bool muted: hasInputChannel && AmmInputState.isMuted(channel, ConnectionInterface.channelManager)
    readonly property real textSize: GuiSettings.fontSettings.normalPixelSize

    color: hasInputChannel ? theme.colors.titled_panel_color : "#020202"
    border.color: "#3f3f3f"
    border.width: 2
    radius: theme.common.buttonRadius

    Item {
        id: content
        objectName: "content"
        anchors.fill: parent
        anchors.margins: root.border.width
        visible: root.hasInputChannel

        Rectangle {
            id: titleBar
            objectName: "titleBar"
            width: parent.width
            height: Math.round(0.16 * parent.height)
            radius: root.radius
            color: root.channel ? appColours.kxColor(root.channel.channelColorId) : "black"

            Rectangle {
                id: designatorBox
                x: horizontalGap / 2
                y: verticalGap / 2
                width: parent.width - horizontalGap
                height: parent.height / 2 - verticalGap / 2
                color: "black"

                Text {
                    objectName: "designatorText"
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 6
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: root.textSize
                    text: root.channel ? root.channel.shortDesignator : ""
                }
            }
            Text {
                objectName: "nameText"
                anchors.top: designatorBox.bottom
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: horizontalGap / 2
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.Fit
                minimumPixelSize: 6
                color: root.channel ? appColours.kxTextColor(root.channel.channelColorId) : "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: root.textSize
                text: root.channel ? (root.channel.channelName !== "" ? root.channel.channelName : root.channel.shortDesignator) : ""
            }
        }

        LatchingButton {
            id: onOffButton
            objectName: "onOffButton"
            x: horizontalGap
            y: titleBar.height + verticalGap
            width: parent.width - 2 * horizontalGap
            height: Math.round(0.09 * parent.height)
            driver: root.ammChannel ? root.ammChannel.activeDriver : null
            text: on ? "On" : "Off"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: root.textSize
            latchingTextColor: "black"
            latchOnGradient: Gradient {
                GradientStop {
                    position: 0.0
                    color: "#43C3CB"
                }
                GradientStop {
                    position: 1.0
                    color: "#00A3AD"
                }
            }
        }

        AmmOverviewChannelFader {
            id: fader
            objectName: "priorityFader"
            x: horizontalGap
            y: onOffButton.y + onOffButton.height + verticalGap
            width: Math.round(0.55 * (parent.width - 2 * horizontalGap))
            height: parent.height - y - verticalGap
            ammChannel: root.ammChannel
        }

        Rectangle {
            objectName: "meterTrack"
            anchors.left: fader.right
            anchors.leftMargin: horizontalGap
            anchors.top: fader.top
            anchors.topMargin: Math.round(0.12 * fader.height) + verticalGap
            anchors.bottom: fader.bottom
            width: Math.round(0.15 * (parent.width - 2 * horizontalGap))
            color: "#002144"

            MeterController {
                objectName: "ammSendMeter"
                anchors.fill: parent
                visible: root.active && !root.bypass && !root.muted
                color: "#007FBB"
                meterMinDb: -40
                meterMaxDb: 10
                showZeroIndicator: false
                driver: root.hasInputChannel ? root.channel.ammSendMeterDriver : null
            }
        }

        VectorImage {
            objectName: "muteIcon"
            anchors.right: parent.right
            anchors.rightMargin: horizontalGap
            anchors.bottom: parent.bottom
            anchors.bottomMargin: verticalGap
            width: Math.round(0.18 * parent.width)
            height: width
            source: "qrc:/AMMMuteIcon"
            visible: root.muted
        }
    }
}
