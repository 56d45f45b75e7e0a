// One channel's strip of the meters page: colour, number or designator and name, the level meter (a pair
// for a stereo channel) against its dB scale, compressor and gate reduction, and the MUTE and PAFL lamps.
import QtQuick
import VODaz
import VODaz.KXApps
import VODaz.KXApps.Externals.HostGUI
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Rectangle {
    id: root

    property var channel: null
    property int verticalGap: 10
    property int horizontalGap: 10
    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property bool useSimpleIndex: false
    // Where the moving parts (level and reduction meters) are drawn: an item lying over the strip's
    // parent, so the strips beneath can be cached while the meters move; the strip itself when null.
    property Item movingLayer: null
    readonly property alias movingParts: movingParts
    readonly property bool validChannel: channel !== null && channel.isValid && channel.uiChannelType !== Channel.SPACER
    readonly property bool audio: validChannel && channel.isAudioChannel
    // True from the strip's first channel on, shown or made ahead of the page's first show: its meters
    // are made then and kept while the page is hidden (they read their drivers only while visible).
    property bool shown: false
    property bool showGRMeters: audio
    property int meterWidth: Math.max(5, Math.floor(15 * widthScalingFactor))
    property int grMeterWidth: Math.max(2, Math.floor(9 * widthScalingFactor))
    readonly property real meterMinDb: -40
    readonly property real meterMaxDb: 18
    property int buttonHeight: Math.trunc(height / 10)
    property real buttonRadius: Math.min(radius, buttonHeight / 3)
    property var channelManager: ConnectionInterface.channelManager
    property var flashTimer: ConnectionInterface.indicators ? ConnectionInterface.indicators.globalFlashTimer : null
    property var paflLamps: ConnectionInterface.indicators ? ConnectionInterface.indicators.paflSoftKeyLedDriver : null
    readonly property bool isSoftKey: validChannel && (channel.uiChannelType === Channel.SOFTKEY || channel.uiChannelType === Channel.SOFTKEY_ARRAY)
    readonly property bool isMuteGroup: validChannel && (channel.uiChannelType === Channel.MUTEGROUP || channel.uiChannelType === Channel.MUTEGROUP_ARRAY)
    readonly property bool ownMute: validChannel && !!channel.muteDriver && channel.muteDriver.value !== 0
    readonly property bool dcaAsserted: audio && assertedBy(channel.dcaBfAssignDriver, channelManager ? channelManager.dcaGroupAssertBitField : null)
    readonly property bool muteGroupAsserted: audio && assertedBy(channel.muteGroupBfAssignDriver, channelManager ? channelManager.muteGroupAssertBitField : null)
    readonly property bool muteLit: {
        if (!validChannel)
            return false;
        if (channel.uiChannelType === Channel.MIDI)
            return !!channel.muteLedDriver && channel.muteLedDriver.value !== 0;
        return ownMute || dcaAsserted || muteGroupAsserted;
    }
    readonly property bool muteFlashMask: (!dcaAsserted && !muteGroupAsserted) || (flashTimer !== null && (ownMute ? flashTimer.longFlashOn : flashTimer.shortFlashOn))
    readonly property bool muteShown: muteLit && muteFlashMask && !isSoftKey
    readonly property var paflLampDriver: {
        if (!validChannel)
            return null;
        if (channel.uiChannelType === Channel.DCA)
            return paflLamps ? paflLamps.dcaPaflProxies.get(channel.channelIndex) : null;
        if (channel.isAudioChannel)
            return paflLamps ? paflLamps.paflProxies.get(channel.channelIndex) : null;
        return channel.paflLedDriver !== undefined ? channel.paflLedDriver : null;
    }
    readonly property bool paflShown: paflLampDriver !== null && !!paflLampDriver.value && !isSoftKey && !isMuteGroup

    function assertedBy(assignDriver, assertField) {
        return !!assignDriver && !!assertField && (assignDriver.value & assertField.bf) !== 0;
    }
    function indexText() {
        if (!validChannel)
            return "";
        if (!useSimpleIndex)
            return channel.shortDesignator;
        let number = channel.channelNumber;
        if (channel.uiChannelType === Channel.GROUP && channelManager && channelManager.configuredAuxChannels)
            number += channelManager.configuredAuxChannels.count;
        return String(number);
    }
    // The largest size up to the normal one at which the text fits its box less a gap.
    function fittedPixelSize(metrics, boxWidth) {
        const p = GuiSettings.fontSettings.normalPixelSize;
        const t = metrics.advanceWidth;
        return t > 0 ? Math.max(1, Math.min(p, p * (boxWidth - horizontalGap) / t)) : p;
    }

    objectName: channel ? "meterItem_" + channel.channelTypeName + channel.channelNumber : "meterItem"
    visible: validChannel
    color: validChannel ? SharedAppColours.kxDarkColor(channel.channelColorId) : "transparent"
    state: "normal"
    states: [
        State {
            name: "normal"
        },
        State {
            name: "minimal"
        }
    ]

    Binding {
        target: root
        property: "shown"
        when: root.validChannel
        value: true
        restoreMode: Binding.RestoreNone
    }
    TextMetrics {
        id: indexMetrics
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        text: indexLabel.text
    }
    TextMetrics {
        id: nameMetrics
        font.family: theme.font.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        text: nameLabel.text
    }

    Rectangle {
        id: header
        width: root.width
        height: 2 * root.buttonHeight
        color: root.validChannel ? SharedAppColours.kxColor(root.channel.channelColorId) : "transparent"

        Rectangle {
            id: indexBox
            x: root.horizontalGap / 2
            // Never on a half pixel: a half-pixel edge rounds the other way in the tray's cached layer,
            // which is drawn upside down; the box and its label lie a 64th lower, where both round alike.
            y: root.verticalGap / 2 + 1 / 64
            width: root.width - root.horizontalGap
            height: root.buttonHeight
            color: SharedAppColours.kxBlack

            Text {
                id: indexLabel
                objectName: "indexText"
                anchors.centerIn: parent
                visible: root.validChannel
                text: root.indexText()
                color: theme.colors.buttontext
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: root.fittedPixelSize(indexMetrics, indexBox.width)
            }
        }
        Text {
            id: nameLabel
            objectName: "nameText"
            anchors.top: indexBox.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: !root.validChannel ? "" : (root.channel.channelName !== "" ? root.channel.channelName : root.channel.shortDesignator)
            color: root.validChannel ? SharedAppColours.kxTextColor(root.channel.channelColorId) : "white"
            font.family: theme.font.normalFamily
            font.pixelSize: root.fittedPixelSize(nameMetrics, width)
        }
    }

    // The loaded pieces read the strip's properties through its id; a bound component would not load
    // inside a delegate here, so the linter's unqualified-access check is off for them.
    // qmllint disable unqualified
    Item {
        id: meterArea
        y: header.height + 3 * root.verticalGap
        width: root.width
        height: Math.max(0, lampRow.y - root.verticalGap - y)

        Loader {
            id: scaleLoader
            x: 16 * root.widthScalingFactor
            height: parent.height
            active: root.audio
            sourceComponent: MeterScale {
                meterMinDb: root.meterMinDb
                meterMaxDb: root.meterMaxDb
                textHorizontalAlignment: Text.AlignRight
            }
        }
    }
    // Over the meter area wherever it is drawn; it goes and hides with the strip.
    Item {
        id: movingParts
        parent: root.movingLayer ? root.movingLayer : root
        x: (root.movingLayer ? root.x : 0) + meterArea.x
        y: (root.movingLayer ? root.y : 0) + meterArea.y
        width: meterArea.width
        height: meterArea.height
        visible: root.visible

        FinishingLoader {
            id: monoLoader
            objectName: "monoMeter"
            x: scaleLoader.x + scaleLoader.width + 10 * root.widthScalingFactor
            width: root.meterWidth
            height: parent.height
            wantedActive: root.shown && root.audio && !root.channel.isStereo
            sourceComponent: Meter {
                driver: root.channel.meterDriver
                meterMinDb: root.meterMinDb
                meterMaxDb: root.meterMaxDb
            }
        }
        FinishingLoader {
            id: stereoLoader
            objectName: "stereoMeters"
            x: scaleLoader.x + scaleLoader.width + 5 * root.widthScalingFactor
            width: root.meterWidth + 8 * root.widthScalingFactor
            height: parent.height
            wantedActive: root.shown && root.audio && root.channel.isStereo
            sourceComponent: Item {
                Meter {
                    objectName: "leftMeter"
                    width: 0.66 * root.meterWidth
                    height: parent.height
                    driver: root.channel.leftMeterDriver
                    meterMinDb: root.meterMinDb
                    meterMaxDb: root.meterMaxDb
                }
                Meter {
                    objectName: "rightMeter"
                    x: 0.66 * root.meterWidth + 5 * root.widthScalingFactor
                    width: 0.66 * root.meterWidth
                    height: parent.height
                    driver: root.channel.rightMeterDriver
                    meterMinDb: root.meterMinDb
                    meterMaxDb: root.meterMaxDb
                }
            }
        }
        FinishingLoader {
            id: compLoader
            objectName: "compGR"
            readonly property real scaleHeight: parent.height
            x: (monoLoader.active ? monoLoader.x + monoLoader.width : stereoLoader.x + stereoLoader.width) + root.horizontalGap
            y: parent.height - scaleHeight * 10 / 58 - height
            width: root.grMeterWidth
            height: scaleHeight * 30 / 58
            wantedActive: root.showGRMeters && root.state !== "minimal" && root.channel.hasComp
            sourceComponent: GRMeter {
                driver: root.channel.compGRMeterDriver ? root.channel.compGRMeterDriver : null
                color: root.channel.compInDriver && root.channel.compInDriver.value ? "red" : "grey"
            }
        }
        FinishingLoader {
            id: gateLoader
            objectName: "gateGR"
            x: compLoader.x
            y: parent.height - height
            width: root.grMeterWidth
            height: root.grMeterWidth
            wantedActive: root.showGRMeters && root.state !== "minimal" && root.channel.hasGate
            sourceComponent: GRIndicator {
                grMeterDriver: root.channel.gateGRMeterDriver ? root.channel.gateGRMeterDriver : null
                inDriver: root.channel.gateInDriver ? root.channel.gateInDriver : null
            }
        }
    }

    // qmllint enable unqualified
    Item {
        id: lampRow
        readonly property real sideMargin: root.width / 30
        readonly property real nominalWidth: (root.width - 3 * sideMargin) / 2
        readonly property int lampPixelSize: theme.font.verySmallPixelSize
        y: root.height - height
        width: root.width
        height: root.buttonHeight

        Rectangle {
            id: muteLamp
            objectName: "muteLamp"
            x: lampRow.sideMargin
            y: root.verticalGap * 0.5
            width: Math.max(lampRow.nominalWidth, muteText.implicitWidth + 2 * border.width)
            height: lampRow.height - root.verticalGap
            visible: root.muteShown
            color: SharedAppColours.kxRed
            radius: root.buttonRadius
            border.color: "black"
            border.width: 0.125 * lampRow.lampPixelSize

            Text {
                id: muteText
                anchors.centerIn: parent
                text: "MUTE"
                color: "white"
                font.bold: true
                font.family: theme.font.normalFamily
                font.pixelSize: lampRow.lampPixelSize
            }
        }
        Rectangle {
            id: paflLamp
            objectName: "paflLamp"
            x: root.width - lampRow.sideMargin - width
            y: root.verticalGap * 0.5
            width: Math.max(lampRow.nominalWidth, paflText.implicitWidth + 2 * border.width)
            height: lampRow.height - root.verticalGap
            visible: root.paflShown
            color: SharedAppColours.kxYellow
            border.color: "black"
            border.width: 0.125 * lampRow.lampPixelSize

            Text {
                id: paflText
                anchors.centerIn: parent
                text: "PAFL"
                color: "black"
                font.bold: true
                font.family: theme.font.normalFamily
                font.pixelSize: lampRow.lampPixelSize
            }
        }
    }
}
