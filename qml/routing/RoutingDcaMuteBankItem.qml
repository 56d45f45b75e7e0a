// One tile of a DCA or mute-group bank: the group's title, an "Assign" switch for the selected channel's
// membership, and "View", which opens the group's assignment popup over the routing page.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    property int index: 0
    property bool isDca: true
    property var selectedChannel: null
    // The routing page the popup covers.
    property var routingPanel: null
    readonly property var channelManager: ConnectionInterface.channelManager
    readonly property var groupChannels: channelManager ? (isDca ? channelManager.dcaChannels : channelManager.muteGroupChannels) : null
    readonly property var assignDriver: selectedChannel ? ((isDca ? selectedChannel.dcaBfAssignDriver : selectedChannel.muteGroupBfAssignDriver) || null) : null
    readonly property bool assigned: !!assignDriver && (assignDriver.value & (1 << index)) !== 0
    readonly property int rowHeight: Math.round(70 * heightScalingFactor)
    readonly property alias assignButton: assignButton
    readonly property alias viewButton: viewButton

    // The popup outlives the tile (a configuration change builds the bank anew): the popup manager makes
    // its document, and the popup follows the routing page by itself. It shows in the frame and page the
    // last one closed left, given all it shows, its first tab included: made anew, the page and its grid
    // of every input cost more than all else a press on View does.
    function openView() {
        popupMgr.createPopup("qrc:/DcaMuteGroupAssignPopup.qml", {
                "kind": "dcaMuteAssign",
                "isDca": isDca,
                "parentContainerChannels": groupChannels,
                "parentContainerChannelIndex": index,
                "routingPanel": routingPanel,
                "currentSubPage": DcaMuteGroupAssign.SubPage.Input,
                "reuse": true
            });
    }

    UserPermissionItem {
        id: permission
        permissionType: QtUserPermissionManager.USER_PERMISSION_ROUTING_DCA_MUTE_ASSIGN
    }
    // The DCA's name plate finds its list and row here by name.
    Loader {
        id: dcaTitle

        readonly property var parentContainerChannels: root.groupChannels
        readonly property int parentContainerChannelIndex: root.index

        width: root.width
        height: Math.round(110 * heightScalingFactor)
        active: root.isDca
        source: "qrc:/ChannelInfoRect.qml"
    }
    MuteGroupTitle {
        width: root.width
        height: dcaTitle.height
        visible: !root.isDca
        channels: root.isDca ? null : root.groupChannels
        channelIndex: root.index
    }
    LatchingButton {
        id: assignButton
        objectName: "assignButton"
        y: dcaTitle.height + verticalGap
        width: root.width
        height: root.rowHeight
        text: "Assign"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
        enableExternalControl: true
        externalValue: root.assigned
        userPermissionEnabled: permission.hasPermission
        assignDriverValue: newValue => {
            if (root.assignDriver)
                root.assignDriver.setAssignState(!root.assigned, root.index);
        }
        onUserPermissionBlocked: mainPage.userPermissionBlocked(permission.validateNoText())
    }
    StandardButton {
        id: viewButton
        objectName: "viewButton"
        y: assignButton.y + assignButton.height + verticalGap
        width: root.width
        height: root.rowHeight
        text: "View"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
        onPressedSignal: root.openView()
    }
}
