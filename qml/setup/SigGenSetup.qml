// The signal generator: its signal type, frequency, level and mute, its output meter, and the mixes it is
// routed into.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Rectangle {
    id: root

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: theme.common.buttonRadius
    property int horizontalGap: 10
    property int verticalGap: 10
    readonly property var sigGen: ConnectionInterface.setupDriverModels ? ConnectionInterface.setupDriverModels.sigGen : null
    readonly property var typeModel: sigGen ? sigGen.signalTypeMenuModel : null
    readonly property int currentType: typeModel ? typeModel.currentIndex : 0
    readonly property bool showFreq: currentType === 0 || currentType === 3
    readonly property var channelManager: ConnectionInterface.channelManager

    function getChannelState(audioChannel) {
        return !!audioChannel && !!audioChannel.sigGenInDriver && audioChannel.sigGenInDriver.value !== 0;
    }
    function setChannelState(audioChannel, state) {
        if (audioChannel && audioChannel.sigGenInDriver)
            audioChannel.sigGenInDriver.value = state ? 1 : 0;
    }
    function chooseType(index) {
        if (!sigGen)
            return;
        typeModel.currentIndex = index;
        sigGen.signalTypeDriver.value = index;
    }
    function unitText(driver, unit, exponent) {
        return driver ? ConnectionInterface.unitsHelper.getStringForValue(driver.value, unit, exponent) : "";
    }

    color: theme.colors.window

    UserPermissionItem {
        id: permission
        permissionType: QtUserPermissionManager.USER_PERMISSION_AUDIO_SIGGEN
    }

    // The linter does not follow ids into inline components without a component-bound pragma, which the
    // formatter of this Qt cuts.
    // qmllint disable unqualified
    component Caption: Text {
        anchors.horizontalCenter: parent.horizontalCenter
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }
    // One destination button per channel of a list, sized to the cells of the grid it fills.
    component Destinations: DelegateRepeater {
        id: destinations

        property var channels: null
        property bool forceVisible: false

        rows: channels

        ChannelNameButton {
            required property var model
            readonly property var grid: parent
            objectName: "destination" + (model.qtObject ? model.qtObject.channelIndex : -1)
            width: (grid.width - (grid.columns - 1) * grid.spacing) / grid.columns
            height: (grid.height - (grid.rows - 1) * grid.spacing) / grid.rows
            channel: model.qtObject
            channelTypeFirstIndex: destinations.channels && destinations.channels.count > 0 ? destinations.channels.get(0).channelIndex : 0
            forceButtonVisibility: destinations.forceVisible
            onSetChannelState: (channel, state) => root.setChannelState(channel, state)
        }
    }

    // qmllint enable unqualified
    FolderBackgroundAlt {
        id: openFolder
        objectName: "signalFolder"
        width: Math.round(0.45 * root.width) - root.horizontalGap
        height: root.height
        openFolderView: true

        Row {
            id: tileRow
            objectName: "signalTypeTiles"
            readonly property real tileWidth: width / 4
            anchors.horizontalCenter: parent.horizontalCenter
            y: theme.common.buttonHeight
            width: Math.min(openFolder.width - 4 * root.horizontalGap, 4 * (openFolder.height / 2 - y - theme.common.buttonHeight))
            height: tileWidth + 0.9 * theme.common.buttonHeight

            // The linter does not follow ids into the delegate without a component-bound pragma, which the
            // formatter of this Qt cuts.
            // qmllint disable unqualified
            DelegateRepeater {
                rows: root.typeModel ? root.typeModel.items : null

                Rectangle {
                    id: tile

                    required property int index
                    required property var model
                    readonly property bool current: index === root.currentType

                    objectName: "signalTile" + index
                    width: tileRow.tileWidth
                    height: tileRow.height
                    color: "black"
                    border.color: "black"
                    border.width: 1

                    VectorImage {
                        x: 1
                        y: 1
                        width: parent.width - 2
                        height: parent.height - label.height - 2
                        source: "qrc:/" + tile.model.subtext
                        fillMode: Image.PreserveAspectFit
                        opacity: tile.current ? 1.0 : 0.5
                    }
                    Rectangle {
                        id: label
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: theme.common.buttonHeight
                        gradient: Gradient {
                            GradientStop {
                                position: 0
                                color: "#343638"
                            }
                            GradientStop {
                                position: 1
                                color: "#2a2c2e"
                            }
                        }

                        Text {
                            anchors.fill: parent
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            fontSizeMode: Text.Fit
                            minimumPixelSize: 6
                            text: tile.model.buttonText
                            color: tile.current ? "white" : "grey"
                            font.family: GuiSettings.fontSettings.normalFamily
                            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onReleased: {
                            if (containsMouse)
                                root.chooseType(tile.index);
                        }
                    }
                }
            }
            // qmllint enable unqualified
        }
        Row {
            objectName: "signalControls"
            anchors.horizontalCenter: parent.horizontalCenter
            y: openFolder.height / 2 + 2 * root.verticalGap
            spacing: 2 * root.horizontalGap

            Column {
                spacing: root.verticalGap
                visible: root.showFreq

                Caption {
                    text: "Freq"
                }
                RangeControl {
                    objectName: "freqControl"
                    width: Math.round(160 * root.widthScalingFactor)
                    height: Math.round(80 * root.heightScalingFactor)
                    enabled: root.showFreq
                    heightScalingFactor: root.heightScalingFactor
                    driver: root.sigGen ? root.sigGen.freqDriver : defaultDriver
                    valueMin: root.sigGen ? root.sigGen.freqMin : 0
                    valueMax: root.sigGen ? root.sigGen.freqMax : 1
                    dampingExponent: 4
                    fontFamily: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                    text: root.unitText(root.sigGen ? root.sigGen.freqDriver : null, UnitsHelper.FREQ_HZ, 2)
                }
            }
            Column {
                spacing: root.verticalGap

                Caption {
                    text: "Level"
                }
                RangeControl {
                    objectName: "levelControl"
                    width: Math.round(160 * root.widthScalingFactor)
                    height: Math.round(80 * root.heightScalingFactor)
                    heightScalingFactor: root.heightScalingFactor
                    driver: root.sigGen ? root.sigGen.levelDriver : defaultDriver
                    valueMin: root.sigGen ? root.sigGen.levelMin : 0
                    valueMax: root.sigGen ? root.sigGen.levelMax : 1
                    fontFamily: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                    text: root.unitText(root.sigGen ? root.sigGen.levelDriver : null, UnitsHelper.GAIN_OFFSET_DB, 1)
                }
            }
            LatchingButton {
                objectName: "muteButton"
                anchors.bottom: parent.bottom
                width: Math.round(160 * root.widthScalingFactor)
                height: Math.round(120 * root.heightScalingFactor)
                text: "Mute"
                driver: root.sigGen ? root.sigGen.muteDriver : null
                latchingColor: Qt.rgba(1, 0, 0, 0.8)
                latchOnGradient: null
                latchingTextColor: "white"
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            }
        }
        UserPermissionBlocker {
            objectName: "sigGenBlocker"
            anchors.fill: parent
            visible: !permission.hasPermission
            text: permission.noPermissionText
        }
    }
    Rectangle {
        id: meterPanel
        objectName: "sigGenMeterPanel"
        x: openFolder.width + root.horizontalGap
        y: (root.height - height) / 2
        width: Math.round(0.1 * root.width)
        height: Math.round(0.6 * root.height)
        color: theme.colors.titled_panel_color
        radius: root.cornerRadius

        MeterScale {
            x: root.horizontalGap
            y: root.verticalGap
            width: parent.width / 2 - root.horizontalGap
            height: parent.height - 2 * root.verticalGap
            meterMinDb: -40
            meterMaxDb: 18
            textHorizontalAlignment: Text.AlignRight
        }
        Meter {
            objectName: "sigGenMeter"
            x: parent.width / 2 + root.horizontalGap / 2
            y: root.verticalGap
            width: parent.width / 4
            height: parent.height - 2 * root.verticalGap
            driver: root.sigGen ? root.sigGen.meterDriver : null
            meterMinDb: -40
            meterMaxDb: 18
        }
    }
    FolderBackgroundAlt {
        id: closedFolder
        objectName: "destinationFolder"
        x: meterPanel.x + meterPanel.width + root.horizontalGap
        width: root.width - x
        height: root.height
        openFolderView: false

        Grid {
            id: busGrid
            objectName: "busDestinations"
            x: 2 * root.horizontalGap
            y: closedFolder.topOverlayHeight + root.verticalGap
            width: closedFolder.width - 4 * root.horizontalGap
            height: (closedFolder.height - 2 * closedFolder.topOverlayHeight) * 0.5
            rows: 3
            columns: 4
            spacing: root.horizontalGap

            Destinations {
                channels: root.channelManager ? root.channelManager.configuredAuxChannels : null
            }
            Destinations {
                channels: root.channelManager ? root.channelManager.configuredGroupChannels : null
            }
        }
        Row {
            x: busGrid.x
            y: busGrid.y + busGrid.height + 2 * root.verticalGap
            width: busGrid.width
            height: closedFolder.height - closedFolder.topOverlayHeight - y - root.verticalGap
            spacing: 2 * root.horizontalGap

            ChannelNameButton {
                objectName: "mainDestination"
                width: (parent.width - parent.spacing) / 4
                height: (parent.height - root.verticalGap) / 2
                channel: root.channelManager ? root.channelManager.mainLRChannel : null
                channelTypeFirstIndex: channel ? channel.channelIndex : 0
                onSetChannelState: (channel, state) => root.setChannelState(channel, state)
            }
            Grid {
                objectName: "matrixDestinations"
                width: parent.width - parent.spacing - (parent.width - parent.spacing) / 4
                height: parent.height
                rows: 2
                columns: 3
                spacing: root.horizontalGap

                Destinations {
                    channels: root.channelManager ? root.channelManager.matrixChannels : null
                    forceVisible: true
                }
            }
        }
        UserPermissionBlocker {
            anchors.fill: parent
            visible: !permission.hasPermission
            text: permission.noPermissionText
        }
    }
}
