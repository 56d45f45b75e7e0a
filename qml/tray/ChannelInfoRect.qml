// The name plate of a channel: its short designator over its name in its colour; a tap opens the name
// and colour editor for a user allowed to name strips.
import QtQuick
import VODaz
import VODaz.KXApps
import VODaz.KXApps.Externals.HostGUI
import GuiSettingsSingleton

Rectangle {
    id: root

    // qmllint disable unqualified
    // The list and row come from the context of the loader that shows the plate.
    readonly property var channels: typeof parentContainerChannels !== "undefined" ? parentContainerChannels : null
    readonly property int channelIndex: typeof parentContainerChannelIndex !== "undefined" ? parentContainerChannelIndex : -1
    // qmllint enable unqualified
    readonly property var channel: channels && channelIndex >= 0 ? channels.get(channelIndex) : null
    property int fontPixelSize: GuiSettings.fontSettings.smallPixelSize
    readonly property alias permission: permission

    function openEditor() {
        if (!permission.hasPermission) {
            if (typeof mainPage !== "undefined" && mainPage)
                mainPage.userPermissionBlocked(permission.noPermissionText);
            return;
        }
        if (!channel || !channel.canName || typeof popupMgr === "undefined" || !popupMgr)
            return;
        const settings = {
            "kind": "channelRename",
            "channelIndex": channelIndex
        };
        if (channels)
            settings.channels = channels;
        popupMgr.createPopup("qrc:/ChannelRenameDialog.qml", settings);
    }

    color: channel ? SharedAppColours.kxColor(channel.channelColorId) : "black"
    border.color: "black"
    border.width: 1
    UserPermissionItem {
        id: permission
        permissionType: QtUserPermissionManager.USER_PERMISSION_STRIP_NAME_COLOUR
    }
    Rectangle {
        id: upper
        x: 1
        y: 1
        width: root.width - 2
        height: root.height / 2 - 1
        color: "black"

        Text {
            anchors.centerIn: parent
            visible: upper.height > 1.2 * root.fontPixelSize
            text: root.channel ? root.channel.shortDesignator : ""
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: root.fontPixelSize
        }
    }
    Text {
        id: lower
        anchors.top: upper.bottom
        anchors.bottom: parent.bottom
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        visible: height > 1.2 * root.fontPixelSize
        text: root.channel ? (root.channel.channelName !== "" ? root.channel.channelName : root.channel.shortDesignator) : ""
        color: root.channel ? SharedAppColours.kxTextColor(root.channel.channelColorId) : "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: root.fontPixelSize
    }
    MouseArea {
        anchors.fill: parent
        onReleased: {
            if (containsMouse)
                root.openEditor();
        }
    }
}
