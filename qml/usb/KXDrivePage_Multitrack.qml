// The USB drive page's multitrack tab: one panel with the 32 track meters, the project's place and the
// transport keys. Everything follows the multitrack driver's reports; the keys send its commands, each
// under its permission, and "Track Select" opens a project.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    property var usbConfigManager: ConnectionInterface.usbConfigManager
    readonly property var stereo: usbConfigManager.kxDriveStereoDriver
    readonly property var multi: usbConfigManager.kxDriveMultiDriver
    readonly property var meters: usbConfigManager.meterDriverHolder
    readonly property bool isStereoTrackInUse: stereo.stereoPlayActive || stereo.stereoPlayPaused || stereo.stereoRecordActive
    property int flashInterval: 500
    property real titlePlateWidth: 200
    property real titlePlateSlopeXOverY: -1.112
    readonly property bool playing: multi.multiPlayActive || multi.multiPlayPaused
    readonly property bool recording: multi.multiRecordActive
    readonly property bool trackSelected: multi.kxDriveUSBKey && (multi.multiPlayArmed || playing)
    // Tracks 17 to 32 exist at 48 kHz only: the rate chosen, whether applied or not.
    readonly property bool allTracks: usbConfigManager.sampleRateModel.currentIndex === 1
    readonly property var trackNames: playing ? meters.inputRoutedNames.items : meters.outputRoutedNames.items
    readonly property var trackMeters: playing ? meters.multiTrackPlayMeters : meters.multiTrackRecordMeters
    readonly property real keyWidth: Math.round(0.8 * buttonWidth)
    readonly property real keyHeight: Math.round(1.2 * buttonHeight)
    // Without a drive nothing can be chosen or played, whatever state the transports last reported.
    readonly property string statusText: {
        if (!multi.kxDriveUSBKey)
            return "No Drive";
        if (multi.multiPlayStopped && !recording)
            return "Select Track...";
        if (multi.multiPlayPaused)
            return "Paused";
        if (multi.multiPlayArmed || multi.multiRecordArmed)
            return "Ready";
        if (multi.multiPlayActive)
            return "Playing...";
        if (recording)
            return "Recording...";
        return "No Drive";
    }

    // The project after `name` in the project list; empty for an empty name, one not in the list and the
    // last one.
    function nextFilenameString(name) {
        const items = usbConfigManager.multiRecordList.items;
        if (name === "")
            return "";
        for (let i = 0; i < items.count - 1; ++i) {
            if (items.get(i).buttonText === name)
                return items.get(i + 1).buttonText;
        }
        return "";
    }
    function openTrackSelect() {
        popupMgr.createPopup(trackSelectPopup, {
                "kind": "usbTrackSelect"
            });
    }

    UserPermissionItem {
        id: playPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_KXDRIVE_PLAY
    }
    UserPermissionItem {
        id: recordPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_KXDRIVE_REC_MULTITRACK
    }
    BehaviourFlashValue {
        id: pauseFlash
        enabled: root.multi.multiPlayPaused
        flashInterval: root.flashInterval
    }

    KXDrivePanel {
        id: panel
        objectName: "multitrackPanel"
        anchors.fill: parent
        plateColour: appColours.kxGreen
        plateIcon: "qrc:/KXDrivePlayback"
        titleText: "Multitrack"
        titlePlateWidth: root.titlePlateWidth
        titlePlateSlopeXOverY: root.titlePlateSlopeXOverY
        statusText: root.statusText
        fileName: root.multi.multiRecordArmed || root.recording || root.multi.multiPlayArmed || root.playing || root.multi.multiPlayStopped ? root.multi.currentPlayFilename : ""
        fileNameVisible: playKey.enabled || recordKey.enabled

        Item {
            id: content
            x: horizontalGap
            y: panel.contentTop
            width: panel.width - 2 * horizontalGap
            height: panel.height - y - verticalGap

            Column {
                objectName: "nextUp"
                visible: playKey.enabled || recordKey.enabled

                Text {
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                    text: "Next up"
                }
                Text {
                    objectName: "nextName"
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.largePixelSize
                    text: root.nextFilenameString(root.multi.currentPlayFilename)
                }
            }

            KXDriveBufferMeter {
                id: buffer
                objectName: "multitrackBuffer"
                anchors.right: parent.right
                textWidth: buttonWidth
                errorCount: root.multi.errorCount
                meterValue: root.multi.multiPlayActive ? root.multi.usbPlaybackLoad : root.multi.usbRecordLoad
            }
            Text {
                objectName: "errorString"
                anchors.right: buffer.left
                anchors.rightMargin: horizontalGap
                width: parent.width / 2 - buffer.width
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideLeft
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                text: root.multi.errorString
            }

            Grid {
                id: trackGrid
                objectName: "trackGrid"
                y: buffer.height + verticalGap
                width: parent.width
                height: timeline.y - y - verticalGap
                columns: 16

                // The linter does not follow ids into the delegate without a component-bound pragma, which
                // the formatter of this Qt cuts.
                // qmllint disable unqualified
                Repeater {
                    model: 32

                    Item {
                        id: track

                        required property int index
                        readonly property bool shown: index < 16 || root.allTracks
                        readonly property var item: root.trackNames.count > index ? root.trackNames.get(index) : null

                        objectName: "track" + index
                        width: trackGrid.width / 16
                        height: trackGrid.height / 2
                        enabled: shown
                        opacity: shown ? 1 : 0.3
                        // Faded as one picture: faded part by part, the meter's dark cover would let its lit
                        // bar show through.
                        layer.enabled: !shown

                        Text {
                            objectName: "label"
                            x: meter.x - (width + height) / 2 - horizontalGap / 2
                            y: meter.y + (meter.height - height) / 2
                            width: meter.height
                            height: number.height
                            rotation: 90
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            color: track.shown ? "white" : "black"
                            font.family: GuiSettings.fontSettings.normalFamily
                            font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                            text: track.item ? track.item.buttonText : ""
                        }

                        Meter {
                            id: meter
                            objectName: "meter"
                            x: (track.width - width) / 2 + number.height / 2
                            y: verticalGap
                            width: Math.round(20 * widthScalingFactor)
                            height: number.y - y - verticalGap / 2
                            driver: root.trackMeters.get(track.index)
                            meterMinDb: -40
                            meterMaxDb: 18
                            showZeroIndicator: true
                        }

                        Text {
                            id: number
                            objectName: "number"
                            anchors.horizontalCenter: meter.horizontalCenter
                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: verticalGap
                            color: track.shown ? "white" : "black"
                            font.family: GuiSettings.fontSettings.normalFamily
                            font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                            text: track.index + 1
                        }
                    }
                }
                // qmllint enable unqualified
            }

            KXDriveTimeline {
                id: timeline
                objectName: "multitrackTimeline"
                anchors.bottom: keys.top
                anchors.bottomMargin: verticalGap
                width: parent.width
                driver: root.multi
                currentTime: root.recording ? root.multi.currentRecTime : root.multi.currentPlayTime
                totalTime: root.recording ? root.multi.totalRecTime : root.multi.totalPlayTime
                seekEnabled: root.trackSelected
                permission: playPermission
            }

            ButtonWithLeftIcon {
                id: selectTrack
                objectName: "selectTrackButton"
                anchors.bottom: parent.bottom
                width: Math.round(1.5 * buttonWidth)
                height: root.keyHeight
                buttonText: "Select track"
                enabled: root.multi.kxDriveUSBKey && !root.recording
                iconSource: selectTrack.pressed ? "qrc:/Folder_Active" : enabled ? "qrc:/Folder" : "qrc:/Folder_Disabled"
                onClicked: root.openTrackSelect()

                // Choosing a project arms it for playback on the console.
                UserPermissionBlocker {
                    objectName: "selectTrackBlocker"
                    anchors.fill: parent
                    enabled: !playPermission.hasPermission
                    text: playPermission.noPermissionText
                }
            }

            Row {
                id: keys
                objectName: "multitrackKeys"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                spacing: horizontalGap
                enabled: root.stereo.kxDriveUSBKey && !root.isStereoTrackInUse
                opacity: enabled ? 1 : 0.5

                KXDriveTransportKey {
                    objectName: "previousKey"
                    width: root.keyWidth
                    height: root.keyHeight
                    enabled: !root.recording && root.multi.currentPlayFilename !== ""
                    rowEnabled: keys.enabled
                    activeIcon: "qrc:/Previous"
                    inactiveIcon: "qrc:/Previous"
                    pressedIcon: "qrc:/Previous_Black"
                    pressAction: true
                    permission: playPermission
                    onAction: root.multi.multiPlayCmdPrev()
                }
                // It stops whatever runs, under that operation's permission.
                KXDriveTransportKey {
                    objectName: "stopKey"
                    width: root.keyWidth
                    height: root.keyHeight
                    enabled: root.recording || root.playing
                    rowEnabled: keys.enabled
                    activeColour: appColours.uiCyan
                    activeIcon: "qrc:/Stop_White"
                    inactiveIcon: "qrc:/Stop"
                    permission: root.recording ? recordPermission : playPermission
                    onAction: {
                        if (root.recording)
                            root.multi.multiRecordCmdStop();
                        else if (!root.multi.multiPlayArmed)
                            root.multi.multiPlayCmdStop();
                    }
                }
                KXDriveTransportKey {
                    id: playKey
                    objectName: "playKey"
                    width: root.keyWidth
                    height: root.keyHeight
                    enabled: !root.recording && root.trackSelected
                    rowEnabled: keys.enabled
                    enableExternalControl: true
                    externalValue: root.multi.multiPlayActive || (root.multi.multiPlayPaused && pauseFlash.flashValue)
                    latchOnGradient: theme.colors.greenGradient
                    activeIcon: externalValue ? "qrc:/Pause" : "qrc:/Play"
                    inactiveIcon: "qrc:/Play_Black"
                    permission: playPermission
                    onAction: root.multi.multiPlayCmdPlayPause()
                }
                KXDriveTransportKey {
                    id: recordKey
                    objectName: "recordKey"
                    width: root.keyWidth
                    height: root.keyHeight
                    enabled: !root.recording && !root.playing
                    // Playing, it keeps its colour, dimmed.
                    rowEnabled: keys.enabled && !root.playing
                    opacity: keys.enabled && root.playing ? 0.5 : 1
                    activeColour: appColours.uiRed
                    activeIcon: "qrc:/Record"
                    inactiveIcon: "qrc:/Record_Black"
                    permission: recordPermission
                    onAction: root.multi.multiRecordCmdRecord()
                }
                KXDriveTransportKey {
                    objectName: "nextKey"
                    width: root.keyWidth
                    height: root.keyHeight
                    enabled: !root.recording && root.multi.currentPlayFilename !== ""
                    rowEnabled: keys.enabled
                    activeIcon: "qrc:/Next"
                    inactiveIcon: "qrc:/Next"
                    pressedIcon: "qrc:/Next_Black"
                    pressAction: true
                    permission: playPermission
                    onAction: root.multi.multiPlayCmdNext()
                }
            }

            KXDrivePlaybackModeButton {
                objectName: "playbackModeButton"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                usbConfigManager: root.usbConfigManager
                driver: root.multi
                permission: playPermission
            }
        }
    }

    // The holder closes through its parent, the popup host's loader, and the linter follows no ids into
    // the component without a component-bound pragma, which the formatter of this Qt cuts.
    // qmllint disable
    Component {
        id: trackSelectPopup
        Item {
            function closePopup() {
                parent.closePopup();
            }

            CommonPopup {
                id: projectPopup
                objectName: "trackSelectPopup"
                popupTitle: "Track Select"
                confirmButtonText: "Select"
                routingModel: root.usbConfigManager.multiRecordList.items
                cachedIndex: root.usbConfigManager.multiRecordList.currentIndex
                confirmButtonEnabled: projectPopup.cachedIndex >= 0 && projectPopup.cachedIndex < projectPopup.rowCount
                permission: playPermission
                // The project's own number in the console's list: the row is not that where the list has gaps.
                onApply: (type, index) => {
                    const list = root.usbConfigManager.multiRecordList;
                    const item = list.items.get(index);
                    if (!item)
                        return;
                    list.currentIndex = index;
                    root.multi.sendMultiPlayOpenCmd(item.value);
                }
            }
        }
    }
    // qmllint enable
}
