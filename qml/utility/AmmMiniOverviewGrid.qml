// The overview of one AMM: its In/Out switch and, group by group, each slot's state and AMM send level;
// a release on a group selects it for the detail below.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import "AmmInputState.js" as AmmInputState

TitledPanel {
    id: root

    property var ammModel: null
    property var ammBypassDriver: null
    property bool ammOverviewSelected: false
    property int groupCount: 3
    property int ammGridIndex: 1
    property color ammBorderColor: "#FF2A00"
    property int selectedGroup: 0
    readonly property bool bypassed: !!ammBypassDriver && ammBypassDriver.value !== 0
    readonly property var channelManager: ConnectionInterface.channelManager
    readonly property real groupGap: horizontalGap

    signal groupSelected(int groupIndex)

    // The slot of a row of the AMM's list, re-read when the list is rebuilt.
    function slotAt(row) {
        if (!ammModel || row >= ammModel.count)
            return null;
        return ammModel.get(row);
    }

    title: "AMM " + ammGridIndex
    borderColor: ammBorderColor

    UserPermissionItem {
        id: overviewPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_AMM_OVERVIEW
    }

    Rectangle {
        objectName: "selectedFill"
        anchors.fill: parent
        anchors.margins: root.borderWidth
        radius: root.radius
        visible: root.ammOverviewSelected
        gradient: Gradient {
            GradientStop {
                position: 0.0
                color: "transparent"
            }
            GradientStop {
                position: 1.0
                color: root.ammGridIndex === 1 ? "#80FF2A00" : "#809000FF"
            }
        }
    }

    LatchingButton {
        id: inOutButton
        objectName: "inOutButton"
        anchors.right: parent.right
        anchors.rightMargin: 2 * horizontalGap
        y: Math.round((root.titleHeight - height) / 2)
        width: Math.round(1.5 * buttonWidth / 2)
        height: Math.round(0.8 * root.titleHeight)
        skin: theme.common.inOutBypassSkin
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
        // The driver holds the bypass, the switch shows the AMM in: it is lit while not bypassed.
        driver: null
        enableExternalControl: true
        externalValue: !root.bypassed
        text: root.bypassed ? "Out" : "In"
        userPermissionEnabled: overviewPermission.hasPermission
        assignDriverValue: function (newValue) {
            if (root.ammBypassDriver)
                root.ammBypassDriver.value = root.bypassed ? 0 : 1;
        }
        onUserPermissionBlocked: mainPage.userPermissionBlocked(overviewPermission.noPermissionText)
    }

    Row {
        id: groups
        x: 2 * horizontalGap
        y: root.titleHeight + verticalGap
        width: root.width - 4 * horizontalGap
        height: root.height - y - 2 * verticalGap
        spacing: root.groupGap

        // The linter does not follow ids into the delegate without a component-bound pragma, which the
        // formatter of this Qt cuts.
        // qmllint disable unqualified
        DelegateRepeater {
            rows: root.groupCount

            Item {
                id: group
                required property int index
                readonly property bool selected: root.ammOverviewSelected && root.selectedGroup === index
                readonly property real barHeight: Math.max(2, Math.round(6 * heightScalingFactor))
                objectName: "group" + index
                width: (groups.width - (root.groupCount - 1) * root.groupGap) / root.groupCount
                height: groups.height

                Rectangle {
                    objectName: "topBar"
                    width: parent.width
                    height: group.barHeight
                    radius: height / 2
                    color: group.selected ? theme.colors.buttontext : "transparent"
                }
                Row {
                    id: slots
                    y: 2 * group.barHeight
                    width: parent.width
                    height: parent.height - 4 * group.barHeight

                    Repeater {
                        model: 8

                        Item {
                            id: cell
                            required property int index
                            readonly property var slot: root.slotAt(group.index * 8 + index)
                            readonly property var input: slot ? slot.inputChannel : null
                            readonly property bool active: !!slot && !!slot.activeDriver && slot.activeDriver.value !== 0
                            readonly property bool muted: AmmInputState.isMuted(input, root.channelManager)
                            readonly property real markWidth: Math.max(2, width - Math.max(2, Math.round(0.25 * width)))
                            objectName: "cell" + index
                            width: slots.width / 8
                            height: slots.height

                            Rectangle {
                                id: onMark
                                objectName: "onMark"
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: cell.markWidth
                                height: width
                                radius: 2
                                color: {
                                    if (!cell.input)
                                        return theme.ammFaderTrackColor;
                                    if (!cell.active)
                                        return "#122618";
                                    return cell.muted ? "#C53933" : "#00D243";
                                }
                            }
                            Rectangle {
                                objectName: "meterTrack"
                                anchors.horizontalCenter: parent.horizontalCenter
                                y: onMark.height + verticalGap / 2
                                width: cell.markWidth
                                height: parent.height - y
                                color: cell.input ? "#002144" : theme.ammFaderTrackColor

                                MeterController {
                                    objectName: "ammSendMeter"
                                    anchors.fill: parent
                                    visible: !!cell.input && cell.active && !root.bypassed
                                    color: "#007FBB"
                                    meterMinDb: -40
                                    meterMaxDb: 10
                                    showZeroIndicator: false
                                    driver: cell.input ? cell.input.ammSendMeterDriver : null
                                }
                            }
                        }
                    }
                }
                Rectangle {
                    objectName: "bottomBar"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: group.barHeight
                    radius: height / 2
                    color: group.selected ? theme.colors.buttontext : "transparent"
                }
                MouseArea {
                    anchors.fill: parent
                    onReleased: {
                        if (containsMouse)
                            root.groupSelected(group.index);
                    }
                }
            }
        }
        // qmllint enable unqualified
    }
}
