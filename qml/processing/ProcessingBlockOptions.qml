// The copy, paste and reset menu of one block of the selected channel's processing, and the refusal a
// user without the block's right gets instead; the menu tests the right again when a paste or reset is
// chosen. Its title may be cut short, so it names no channel for certain: it closes unanswered when the
// selection moves to another channel or the channel is paired, split or goes.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton

QtObject {
    id: root

    readonly property var channel: {
        const manager = ConnectionInterface.channelManager;
        return manager && manager.selected ? manager.selected.channel : null;
    }
    // The right that guards the block; null guards nothing.
    property var permission: null

    // The equaliser right of the channel: inputs and groups, other mixes, FX channels where the screen
    // guards them, else none.
    function eqPermissionType(guardsFx) {
        if (!channel)
            return -2;
        if (channel.isInputGroupChannel)
            return QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_EQ;
        if (channel.isMixNotGroupChannel)
            return QtUserPermissionManager.USER_PERMISSION_MIX_EQ;
        if (guardsFx && channel.isFXChannel)
            return QtUserPermissionManager.USER_PERMISSION_FX_PARAMS;
        return -2;
    }
    function channelTitle() {
        if (!channel)
            return "";
        return channel.channelName !== "" ? channel.channelName : channel.designator;
    }
    function blocked() {
        return !!permission && !permission.hasPermission;
    }
    function refuse() {
        mainPage.userPermissionBlocked(permission ? permission.noPermissionText : "");
    }
    function open(blockName, cprType) {
        if (blocked()) {
            refuse();
            return;
        }
        if (!channel)
            return;
        mainPage.showItemOptionsDialog({
                "kind": "blockOptions",
                "targets": [ConnectionInterface.channelManager.selected, channel],
                "title": blockName + " " + channelTitle(),
                "channelIndex": channel.channelIndex,
                "copyPasteReset": {
                    "cprType": cprType,
                    "canCopy": true,
                    "canPaste": true,
                    "canReset": true,
                    "writeRights": permission && permission.permissionType >= 0 ? [permission.permissionType] : []
                }
            });
    }
}
