// Answers whether the user logged in on the console may do what its screen guards, and names the missing
// permission; offline, and until the connection to a console is complete, everything is permitted. Given
// the drivers a control writes, it asks the write gate's own table for their rights, so that the cover
// and the gate that tests the control's messages cannot disagree.
import QtQuick
import ConnectionInterfaceSingleton

Item {
    id: root

    property bool hasPermission: true
    property string noPermissionText: ""
    property int permissionType: -1
    // The parameter drivers whose writes are guarded: the rights are those the write gate asks of their
    // messages now, in place of permissionType.
    property var writeDrivers: []
    property bool ignoreSelectChannelUpdate: false
    property bool ignoreSelectMixChannelUpdate: true
    // Where the selected channel and mix are read; tests may hand in their own selection object.
    property var selection: ConnectionInterface.channelManager ? ConnectionInterface.channelManager.selected : undefined
    property var selectedChannel: ignoreSelectChannelUpdate ? 0 : (selection ? selection.channel : undefined)
    property var selectedMixChannel: ignoreSelectMixChannelUpdate ? 0 : (selection ? selection.mix : undefined)

    signal permissionChanged(bool isPermitted)

    function isAllowed(UserId, permission) {
        return ConnectionInterface.userPermissionManager.isAllowed(UserId, [permission]);
    }
    function isAllowedForCurrentUser(permission) {
        return ConnectionInterface.userPermissionManager.isAllowedForCurrentUser([permission]);
    }
    // Read from the list itself: a change handler of the list may run before a binding on it is renewed.
    function guardsWrites() {
        return writeDrivers.length > 0;
    }
    // The rights the gate asks of the guarded drivers' writes, each once.
    function writeRights() {
        const rights = [];
        const manager = ConnectionInterface.userPermissionManager;
        for (const driver of writeDrivers) {
            for (const right of driver ? manager.writeRights(driver) : []) {
                if (rights.indexOf(right) < 0)
                    rights.push(right);
            }
        }
        return rights;
    }
    function validatePermission() {
        if (guardsWrites())
            return ConnectionInterface.userPermissionManager.isAllowedForCurrentUser(writeRights());
        if (permissionType === -1) {
            console.warn("validatePermission() - either permissionType should be defined or " + "call to function should be overridden");
            return true;
        }
        if (permissionType === -2)
            return true;
        // The manager refuses (and logs) a number it cannot test.
        return ConnectionInterface.userPermissionManager.isAllowedForCurrentUser([permissionType]);
    }
    function validateNoText() {
        if (guardsWrites()) {
            const manager = ConnectionInterface.userPermissionManager;
            const missing = writeRights().find(right => !manager.isAllowedForCurrentUser([right]));
            return missing === undefined ? "" : manager.permissionStrings[missing];
        }
        if (permissionType === -1) {
            console.warn("validateNoText() - either permissionType should be defined or call to " + "function should be overridden");
            return "";
        }
        if (permissionType === -2)
            return "";
        return ConnectionInterface.userPermissionManager.permissionStrings[permissionType];
    }
    // For a control about to write: whether the right is held now; when it is not, the refusal is
    // reported to the person here, so that a caller only has to stop.
    function demand() {
        if (!hasPermission)
            mainPage.userPermissionBlocked(noPermissionText);
        return hasPermission;
    }
    function refreshUserPermissionBindings() {
        const connection = ConnectionInterface.connectionManager;
        if (connection.offlineMode) {
            hasPermission = true;
            noPermissionText = "";
            return;
        }
        let permission = true;
        let text = "";
        if (connection.primaryConnectionComplete) {
            permission = root.validatePermission();
            text = root.validateNoText();
        }
        if (text !== noPermissionText)
            noPermissionText = text === undefined ? "" : text;
        if (permission !== hasPermission) {
            hasPermission = permission;
            root.permissionChanged(hasPermission);
        }
    }
    function refreshOnTrigger() {
        if (permissionType !== -1 || guardsWrites())
            refreshUserPermissionBindings();
    }

    onWriteDriversChanged: refreshOnTrigger()
    onSelectedMixChannelChanged: refreshOnTrigger()
    onSelectedChannelChanged: refreshOnTrigger()
    onPermissionTypeChanged: refreshOnTrigger()
    Component.onCompleted: refreshOnTrigger()

    // A delegate made while its view is being torn down never evaluates these targets; the
    // connections then fall back to this item, which has none of the signals: nothing to say.
    Connections {
        target: ConnectionInterface.userPermissionManager
        ignoreUnknownSignals: true
        function onCurrentUserPermissionChangeSignal() {
            root.refreshOnTrigger();
        }
    }
    Connections {
        target: ConnectionInterface.connectionManager
        ignoreUnknownSignals: true
        function onPrimaryConnectionCompleteChanged() {
            if (ConnectionInterface.connectionManager.primaryConnectionComplete)
                root.refreshOnTrigger();
        }
        // A console's refusal must not outlive its session: offline everything is permitted again.
        function onOfflineModeChanged() {
            root.refreshOnTrigger();
        }
    }
}
