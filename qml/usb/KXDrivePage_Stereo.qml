// The USB drive page's stereo tab: the stereo record panel above the stereo playback panel. Everything
// follows the stereo driver's reports; the keys send its commands, each under its permission, and the
// track popup opens a file of the play list or of the recordings.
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
    readonly property bool isMultiTrackInUse: multi.multiPlayActive || multi.multiPlayPaused || multi.multiRecordActive
    readonly property real meterWidth: ((width - 4 * horizontalGap) / 12) * 0.12
    // The track popup's tab last used.
    property int selectedTrackPageIndex: 0
    property int flashInterval: 500
    property real titlePlateWidth: 200
    property real titlePlateSlopeXOverY: -1.112
    readonly property bool trackSelected: stereo.kxDriveUSBKey && (stereo.stereoPlayArmed || stereo.stereoPlayActive || stereo.stereoPlayPaused)
    readonly property bool recordKeyEnabled: recordKey.enabled
    readonly property real keyWidth: Math.round(0.8 * buttonWidth)
    readonly property real keyHeight: Math.round(1.2 * buttonHeight)

    // The name after `name` in the recordings list (folder 0) or the play list; empty for an empty name,
    // a name not in the list and the last one.
    function nextFilenameString(name, folder) {
        const items = (folder === 0 ? usbConfigManager.stereoRecordList : usbConfigManager.stereoPlaybackList).items;
        if (name === "")
            return "";
        for (let i = 0; i < items.count - 1; ++i) {
            if (items.get(i).buttonText === name)
                return items.get(i + 1).buttonText;
        }
        return "";
    }
    function openTrackPopup() {
        popupMgr.createPopup(trackPopup, {
                "kind": "usbTrack"
            });
    }

    UserPermissionItem {
        id: playPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_KXDRIVE_PLAY
    }
    UserPermissionItem {
        id: recordPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_KXDRIVE_REC_STEREO
    }
    BehaviourFlashValue {
        id: pauseFlash
        enabled: root.stereo.stereoPlayPaused
        flashInterval: root.flashInterval
    }

    KXDrivePanel {
        id: recordPanel
        objectName: "stereoRecordPanel"
        width: root.width
        height: (root.height - verticalGap) / 2
        plateColour: appColours.kxRed
        plateIcon: "qrc:/KXDriveRecord"
        titleText: "Stereo Record"
        titlePlateWidth: root.titlePlateWidth
        titlePlateSlopeXOverY: root.titlePlateSlopeXOverY
        statusText: root.stereo.stereoRecordActive ? "Recording..." : recordKey.enabled ? "Idle" : "No Drive"
        fileName: root.stereo.currentRecFilename
        fileNameVisible: recordKeys.enabled && root.stereo.stereoRecordActive

        KXDriveStereoMeter {
            id: recordMeters
            objectName: "recordMeters"
            x: horizontalGap
            y: recordPanel.contentTop
            height: recordPanel.height - y - verticalGap
            meterWidth: root.meterWidth
            leftText: root.meters.outputRoutedNames.items.count > 0 ? root.meters.outputRoutedNames.items.get(0).buttonText : ""
            rightText: root.meters.outputRoutedNames.items.count > 1 ? root.meters.outputRoutedNames.items.get(1).buttonText : ""
            leftMeterDriver: root.meters.stereoRecMeter1
            rightMeterDriver: root.meters.stereoRecMeter2
        }

        Item {
            id: recordContent
            x: recordMeters.x + recordMeters.width + 2 * horizontalGap
            y: recordPanel.contentTop
            width: recordPanel.width - x - horizontalGap
            height: recordPanel.height - y - verticalGap

            KXDriveBufferMeter {
                id: recordBuffer
                objectName: "recordBuffer"
                anchors.right: parent.right
                textWidth: buttonWidth
                errorCount: root.stereo.errorCount
                meterValue: root.stereo.usbRecordLoad
            }
            Text {
                objectName: "errorString"
                anchors.right: recordBuffer.left
                anchors.rightMargin: horizontalGap
                width: parent.width - recordBuffer.width - horizontalGap
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideLeft
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                text: root.stereo.errorString
            }

            // It only shows how far the recording has come.
            KXDriveTimeline {
                objectName: "recordTimeline"
                anchors.bottom: recordKeys.top
                anchors.bottomMargin: verticalGap
                width: parent.width
                currentTime: root.stereo.currentRecTime
                totalTime: root.stereo.totalRecTime
            }

            Row {
                id: recordKeys
                objectName: "recordKeys"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                spacing: horizontalGap
                enabled: root.stereo.kxDriveUSBKey && !root.isMultiTrackInUse
                opacity: enabled ? 1 : 0.5

                KXDriveTransportKey {
                    objectName: "recordStopKey"
                    width: root.keyWidth
                    height: root.keyHeight
                    enabled: !root.stereo.stereoRecordStopped
                    rowEnabled: recordKeys.enabled
                    activeColour: appColours.uiCyan
                    activeIcon: "qrc:/Stop_White"
                    inactiveIcon: "qrc:/Stop"
                    permission: recordPermission
                    onAction: root.stereo.stereoRecordCmdStop()
                }
                KXDriveTransportKey {
                    id: recordKey
                    objectName: "recordKey"
                    width: root.keyWidth
                    height: root.keyHeight
                    enabled: !root.stereo.stereoRecordActive && !root.stereo.kxDriveUSBFull
                    rowEnabled: recordKeys.enabled
                    activeColour: appColours.uiRed
                    activeIcon: "qrc:/Record"
                    inactiveIcon: "qrc:/Record_Black"
                    permission: recordPermission
                    onAction: root.stereo.stereoRecordCmdRecord()
                }
            }
        }
    }

    KXDrivePanel {
        id: playbackPanel
        objectName: "stereoPlaybackPanel"
        y: recordPanel.height + verticalGap
        width: root.width
        height: root.height - y
        plateColour: appColours.kxGreen
        plateIcon: "qrc:/KXDrivePlayback"
        titleText: "Stereo Playback"
        titlePlateWidth: root.titlePlateWidth
        titlePlateSlopeXOverY: root.titlePlateSlopeXOverY
        statusText: !root.stereo.kxDriveUSBKey ? "No Drive" : !playKey.enabled ? "Select Track..." : root.stereo.stereoPlayArmed ? "Ready" : root.stereo.stereoPlayPaused ? "Paused" : "Playing..."
        fileName: root.stereo.stereoPlayArmed || root.stereo.stereoPlayActive ? root.stereo.currentPlayFilename : ""
        fileNameVisible: root.recordKeyEnabled

        KXDriveStereoMeter {
            id: playbackMeters
            objectName: "playbackMeters"
            x: horizontalGap
            y: playbackPanel.contentTop
            height: playbackPanel.height - y - verticalGap
            meterWidth: root.meterWidth
            leftText: "USB L"
            rightText: "USB R"
            leftMeterDriver: root.meters.stereoPlyMeter1
            rightMeterDriver: root.meters.stereoPlyMeter2
        }

        Item {
            id: playbackContent
            x: playbackMeters.x + playbackMeters.width + 2 * horizontalGap
            y: playbackPanel.contentTop
            width: playbackPanel.width - x - horizontalGap
            height: playbackPanel.height - y - verticalGap

            Column {
                objectName: "nextUp"
                visible: root.recordKeyEnabled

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
                    text: root.nextFilenameString(root.stereo.currentPlayFilename, root.stereo.folderIndex)
                }
            }

            KXDriveBufferMeter {
                objectName: "playbackBuffer"
                anchors.right: parent.right
                textWidth: buttonWidth
                showErrors: false
                meterValue: root.stereo.usbPlaybackLoad
            }

            KXDriveTimeline {
                objectName: "playbackTimeline"
                anchors.bottom: playbackKeys.top
                anchors.bottomMargin: verticalGap
                width: parent.width
                driver: root.stereo
                currentTime: root.stereo.currentPlayTime
                totalTime: root.stereo.totalPlayTime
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
                enabled: root.stereo.kxDriveUSBKey
                iconSource: selectTrack.pressed ? "qrc:/Folder_Active" : enabled ? "qrc:/Folder" : "qrc:/Folder_Disabled"
                onClicked: root.openTrackPopup()

                // Choosing a track arms it for playback on the console.
                UserPermissionBlocker {
                    objectName: "selectTrackBlocker"
                    anchors.fill: parent
                    enabled: !playPermission.hasPermission
                    text: playPermission.noPermissionText
                }
            }

            Row {
                id: playbackKeys
                objectName: "playbackKeys"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                spacing: horizontalGap
                enabled: root.trackSelected && !root.isMultiTrackInUse
                opacity: enabled ? 1 : 0.5

                KXDriveTransportKey {
                    objectName: "previousKey"
                    width: root.keyWidth
                    height: root.keyHeight
                    rowEnabled: playbackKeys.enabled
                    activeIcon: "qrc:/Previous"
                    inactiveIcon: "qrc:/Previous"
                    pressedIcon: "qrc:/Previous_Black"
                    pressAction: true
                    permission: playPermission
                    onAction: root.stereo.stereoPlayCmdPrev()
                }
                KXDriveTransportKey {
                    objectName: "playbackStopKey"
                    width: root.keyWidth
                    height: root.keyHeight
                    enabled: !root.stereo.stereoPlayArmed
                    rowEnabled: playbackKeys.enabled
                    activeColour: appColours.uiCyan
                    activeIcon: "qrc:/Stop_White"
                    inactiveIcon: "qrc:/Stop"
                    permission: playPermission
                    onAction: root.stereo.stereoPlayCmdStop()
                }
                KXDriveTransportKey {
                    id: playKey
                    objectName: "playKey"
                    width: root.keyWidth
                    height: root.keyHeight
                    rowEnabled: playbackKeys.enabled
                    enableExternalControl: true
                    externalValue: root.stereo.stereoPlayActive || (root.stereo.stereoPlayPaused && pauseFlash.flashValue)
                    latchOnGradient: theme.colors.greenGradient
                    activeIcon: externalValue ? "qrc:/Pause" : "qrc:/Play"
                    inactiveIcon: "qrc:/Play_Black"
                    permission: playPermission
                    onAction: root.stereo.stereoPlayCmdPlayPause()
                }
                KXDriveTransportKey {
                    objectName: "nextKey"
                    width: root.keyWidth
                    height: root.keyHeight
                    rowEnabled: playbackKeys.enabled
                    activeIcon: "qrc:/Next"
                    inactiveIcon: "qrc:/Next"
                    pressedIcon: "qrc:/Next_Black"
                    pressAction: true
                    permission: playPermission
                    onAction: root.stereo.stereoPlayCmdNext()
                }
            }

            KXDrivePlaybackModeButton {
                objectName: "playbackModeButton"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                usbConfigManager: root.usbConfigManager
                driver: root.stereo
                permission: playPermission
            }
        }
    }

    // The holder closes through its parent, the popup host's loader, and the linter follows no ids into
    // the component without a component-bound pragma, which the formatter of this Qt cuts.
    // qmllint disable
    Component {
        id: trackPopup
        TrackSelectPopup {
            objectName: "trackSelectPopup"
            routingModel: [root.usbConfigManager.stereoPlaybackList, root.usbConfigManager.stereoRecordList]
            permission: playPermission
            Component.onCompleted: selectPage(root.selectedTrackPageIndex)
            // The file's own number in the console's list: the row is not that where the list has gaps.
            onApply: (type, index) => {
                const list = routingModel[pageIndex];
                const item = list.items.get(index);
                if (!item)
                    return;
                root.selectedTrackPageIndex = pageIndex;
                list.currentIndex = index;
                root.stereo.sendStereoPlayOpenCmd(pageIndex === 0, item.value);
            }
        }
    }
    // qmllint enable
}
