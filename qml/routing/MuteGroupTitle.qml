// The title of a mute-group tile: the group's name in bold white on black; a tap opens the name editor
// for a user allowed to name strips.
import QtQuick
import VODaz
import VODaz.KXApps
import GuiSettingsSingleton

Rectangle {
    id: root

    property var channels: null
    property int channelIndex: -1
    readonly property var channel: channels && channelIndex >= 0 ? channels.get(channelIndex) || null : null

    function openEditor() {
        if (!permission.demand())
            return;
        popupMgr.createPopup("qrc:/ChannelRenameDialog.qml", {
                "kind": "channelRename",
                "channels": channels,
                "channelIndex": channelIndex
            });
    }

    color: "black"
    radius: cornerRadius

    UserPermissionItem {
        id: permission
        permissionType: QtUserPermissionManager.USER_PERMISSION_STRIP_NAME_COLOUR
    }
    Text {
        anchors.fill: parent
        anchors.margins: 2
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.Fit
        minimumPixelSize: 4
        text: root.channel ? (root.channel.channelName !== "" ? root.channel.channelName : root.channel.shortDesignator) : ""
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        font.bold: true
    }
    MouseArea {
        anchors.fill: parent
        onReleased: {
            if (containsMouse)
                root.openEditor();
        }
    }
}
