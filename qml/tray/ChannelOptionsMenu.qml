// The copy, paste and reset options of a strip's channel: which processing rights they need, which block
// kind they act on, and opening them through the main page (never on the routing page).
import QtQuick
import VODaz
import ConnectionInterfaceSingleton

QtObject {
    id: root

    // The processing rights a channel's options need.
    function permissions(channel) {
        const type = channel.uiChannelType;
        if (type === Channel.INPUT || type === Channel.GROUP)
            return [QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PROCESSING, QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_EQ, QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PREAMP];
        if (channel.isMixChannel)
            return [QtUserPermissionManager.USER_PERMISSION_MIX_PROCESSING, QtUserPermissionManager.USER_PERMISSION_MIX_EQ, QtUserPermissionManager.USER_PERMISSION_MIX_PREAMP];
        if (type === Channel.FX_RETURN || type === Channel.DUV_RETURN)
            return [QtUserPermissionManager.USER_PERMISSION_FX_PARAMS];
        if (type === Channel.DCA)
            return [QtUserPermissionManager.USER_PERMISSION_ROUTING_DCA_MUTE_ASSIGN];
        return [];
    }
    // The text of the first of the rights the current user lacks, "" when he holds them all. As at every
    // permission gate, offline and until the connection to a console is complete all is allowed.
    function missingRight(rights) {
        const connection = ConnectionInterface.connectionManager;
        if (connection.offlineMode || !connection.primaryConnectionComplete)
            return "";
        const manager = ConnectionInterface.userPermissionManager;
        const missing = rights.find(right => !manager.isAllowedForCurrentUser([right]));
        return missing === undefined ? "" : manager.permissionStrings[missing];
    }
    // The block kind of a channel's options; -1 for none.
    function copyPasteType(channel) {
        switch (channel.uiChannelType) {
        case Channel.INPUT:
        case Channel.FX_RETURN:
        case Channel.DUV_RETURN:
            return CopyPasteResetDriver.CPR_TYPE_IPCHANNEL;
        case Channel.MAIN_LR:
        case Channel.MATRIX:
        case Channel.AUX:
        case Channel.GROUP:
            return CopyPasteResetDriver.CPR_TYPE_MIXCHANNEL;
        case Channel.DCA:
            return CopyPasteResetDriver.CPR_TYPE_DCA_ASSIGN;
        }
        return -1;
    }
    function onRoutingPage() {
        return ConnectionInterface.menu.selectedPage === MenuManager.Routing;
    }
    function refuse(text) {
        if (typeof mainPage !== "undefined" && mainPage)
            mainPage.userPermissionBlocked(text);
    }
    // The menu tests the rights again when a paste or reset is chosen. Its title may be cut short: it
    // closes unanswered when its channel is paired, split or goes, or when what targets answers (given
    // by a strip that follows the selection) moves.
    function show(channel, title, type, rights, targets) {
        if (typeof mainPage === "undefined" || !mainPage)
            return;
        mainPage.showItemOptionsDialog({
                "kind": "channelOptions",
                "targets": targets || [channel],
                "title": title,
                "channelIndex": channel.channelIndex,
                "copyPasteReset": {
                    "cprType": type,
                    "canCopy": true,
                    "canPaste": true,
                    "canReset": true,
                    "writeRights": rights || []
                }
            });
    }
    // A tray strip's options.
    function openForChannel(channel) {
        if (!channel || onRoutingPage())
            return;
        const missing = missingRight(permissions(channel));
        if (missing !== "") {
            refuse(missing);
            return;
        }
        const type = copyPasteType(channel);
        if (type < 0)
            return;
        const name = channel.channelName !== "" ? channel.channelName : channel.designator;
        show(channel, (channel.uiChannelType === Channel.DCA ? "Assignments " : "Processing ") + name, type, permissions(channel));
    }
}
