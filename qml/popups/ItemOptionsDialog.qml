// The copy, paste and reset menu of one processing item: which entries it offers comes from the item's
// descriptor, which of them work from the copy-paste-reset driver; the answer shows in the title bar. A
// paste or reset needs the rights the descriptor names (copyPasteReset.writeRights, or pasteRights and
// resetRights apart), tested when the entry is pressed: the console may take them while the menu is open.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton

Item {
    id: root

    property var itemDescriptor: ({
            "title": "Item Options",
            "channelIndex": 0,
            "copyPasteReset": {
                "cprType": CopyPasteResetDriver.CPR_TYPE_NULL,
                "canCopy": false,
                "canPaste": false,
                "canReset": false
            }
        })
    property bool copyEnabled: false
    property bool pasteEnabled: false
    property bool resetEnabled: false
    property string successMessageText: ""
    property string failedMessageText: ""
    readonly property var driver: ConnectionInterface.copyPasteResetDriver
    readonly property var options: itemDescriptor && itemDescriptor.copyPasteReset ? itemDescriptor.copyPasteReset : ({})
    readonly property string title: itemDescriptor && itemDescriptor.title !== undefined ? itemDescriptor.title : "Item Options"
    readonly property int channelIndex: itemDescriptor && itemDescriptor.channelIndex !== undefined ? itemDescriptor.channelIndex : 0
    readonly property int cprType: options.cprType !== undefined ? options.cprType : CopyPasteResetDriver.CPR_TYPE_NULL
    readonly property var pasteRights: options.pasteRights || options.writeRights || []
    readonly property var resetRights: options.resetRights || options.writeRights || []
    property var menuObject: null

    signal closed

    function recompute() {
        pasteEnabled = driver ? driver.pasteValid(cprType, channelIndex) : false;
        copyEnabled = driver ? driver.copyValid(cprType, channelIndex) : false;
        resetEnabled = driver ? driver.resetValid(cprType, channelIndex) : false;
    }
    // The text of the first of the rights the current user lacks, "" when he holds them all. Offline, and
    // until the connection to a console is complete, everything is allowed, as at every permission gate.
    function missingRight(rights) {
        const connection = ConnectionInterface.connectionManager;
        if (!rights || rights.length === 0 || connection.offlineMode || !connection.primaryConnectionComplete)
            return "";
        const manager = ConnectionInterface.userPermissionManager;
        for (const right of rights) {
            if (right >= 0 && !manager.isAllowedForCurrentUser([right]))
                return manager.permissionStrings[right] || "";
        }
        return "";
    }
    // Refuses (and reports) a write without its rights.
    function refused(rights) {
        const missing = missingRight(rights);
        if (missing === "")
            return false;
        mainPage.userPermissionBlocked(missing);
        return true;
    }
    function copyItem() {
        if (options.copyConfirm && !options.copyConfirm())
            return;
        if (driver)
            driver.copy(cprType, channelIndex);
        successMessageText = "Copied\n" + title;
        failedMessageText = "Failed to Copy\n" + title;
    }
    function pasteItem() {
        if (refused(pasteRights))
            return;
        successMessageText = "Pasted\n" + title;
        failedMessageText = "Failed to Paste\n" + title;
        if (options.pasteConfirm && !options.pasteConfirm())
            return;
        if (driver)
            driver.paste(cprType, channelIndex);
    }
    function resetItem() {
        if (refused(resetRights))
            return;
        successMessageText = "Reset\n" + title;
        failedMessageText = "Failed to Reset\n" + title;
        if (options.resetConfirm && !options.resetConfirm())
            return;
        if (driver)
            driver.reset(cprType, channelIndex);
    }
    function menuEntries() {
        return [{
                "text": "Copy",
                "action": copyItem,
                "visible": options.canCopy === true,
                "enabled": copyEnabled
            }, {
                "text": "Paste",
                "action": pasteItem,
                "visible": options.canPaste === true,
                "enabled": pasteEnabled
            }, {
                "text": "Reset",
                "action": resetItem,
                "visible": options.canReset === true,
                "enabled": resetEnabled
            }];
    }
    // The menu is of the kind the item's descriptor declares, with the targets it gives.
    function createMenu(descriptor) {
        const entries = descriptor || {};
        entries.kind = itemDescriptor.kind;
        if (itemDescriptor.targets)
            entries.targets = itemDescriptor.targets;
        entries.titleText = title;
        entries.menuItems = menuEntries();
        popupMgr.createPopup(menuComponent, entries);
        menuObject = entries.object ? entries.object.object : null;
        if (menuObject)
            menuObject.closed.connect(root.closed);
        return menuObject;
    }

    onItemDescriptorChanged: recompute()
    Component.onCompleted: recompute()

    Component {
        id: menuComponent
        PopupMenu {
            id: menu

            ShowRecallObserver {
                onRecallStart: menu.closePopup()
            }
        }
    }
    Connections {
        target: root.driver
        function onActionResponseSuccess() {
            mainPage.titleBar.showInformationMessage(root.successMessageText);
        }
        function onActionResponseFailed() {
            mainPage.titleBar.showInformationMessage(root.failedMessageText, "red");
        }
    }
}
