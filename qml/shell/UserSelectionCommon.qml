// What every user login page shares: the remembered login, the local password check against the hash
// the console keeps for each user, the permission the session needs, and the alerts of a refusal.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton

Item {
    id: root

    property bool showMissingUserAlert: false
    property string missingUserAlertText: ""
    property bool isModal: false
    property string modalText: ""
    property bool isPush: false
    property string loggedInAs: ""
    property var connectionStatus: null
    property var loginPageObject: null
    readonly property var permissionManager: ConnectionInterface.userPermissionManager
    readonly property var remembered: ConnectionInterface.connectionManager.remembered
    readonly property var userModel: permissionManager.userNameModel
    readonly property int syncPermission: isPush ? QtUserPermissionManager.USER_PERMISSION_DATASYNC_PUSH : QtUserPermissionManager.USER_PERMISSION_DATASYNC_PULL
    readonly property int requiredPermission: isModal ? syncPermission : permissionManager.appPermission
    // Set once the user has picked from the list since the page was shown.
    property bool userPicked: false
    readonly property var selectedItem: userModel.itemAtCurrentIndex
    readonly property int selectedUserId: selectedItem ? selectedItem.value : 0
    readonly property string selectedUserName: selectedItem ? selectedItem.buttonText : ""
    // Read again whenever the remembered login or the host changes.
    readonly property bool hostRemembered: {
        const inputs = [remembered.unitIP, remembered.userName, remembered.userID, connectionStatus ? connectionStatus.hostIPAddress : ""];
        return inputs.length > 0 && connectionStatus !== null && connectionStatus.isHostRemebered(connectionStatus.hostIPAddress);
    }
    readonly property string selectedIPAddress: loginPageObject ? loginPageObject.selectedIPAddress : ""
    readonly property var selectedUserPermission: selectedUserPermissionItem
    readonly property var rememberedUserPermission: rememberedUserPermissionItem
    readonly property alias noPermissionAlert: noPermissionAlert
    readonly property alias invalidPasswordAlert: invalidPasswordAlert
    readonly property alias passwordRequiredAlert: passwordRequiredAlert
    // The page's own password field and "Remember Me?" box.
    property string passwordText: ""
    property bool rememberMeChecked: false
    property bool passwordFieldEnabled: true

    signal userSelectedSignal
    signal cancelledSignal

    function passwordMatches(userId, password) {
        if (userId < 0 || userId > 11)
            return false;
        const calculator = authentication.calculator;
        const stored = calculator.createInt(ConnectionInterface.getPEQBandState(userId), ConnectionInterface.getGEQBandState(userId));
        const hash = authentication.encryptPassword(password);
        const matches = calculator.isEqual(hash, stored);
        calculator.destroyInt(hash);
        calculator.destroyInt(stored);
        return matches;
    }
    function userPasswordIsEmpty(userId) {
        return passwordMatches(userId, "");
    }
    function autoLogin() {
        return hostRemembered && permissionManager.isActiveUser(remembered.userID) && rememberedUserPermission.isAllowed && passwordMatches(remembered.userID, remembered.password);
    }
    // Only the password prompt is skipped: the one user is refused, on the page, the right a login
    // needs as a login would refuse it (read now, not from the item that evaluates later).
    function singleUserNoPasswordSkipLogin() {
        const only = userModel.items.count === 1 ? userModel.items.get(0) : null;
        if (!only || !userPasswordIsEmpty(only.value))
            return false;
        if (!permissionManager.isAllowed(only.value, [requiredPermission])) {
            noPermissionAlert.line2Text = permissionManager.permissionStrings[requiredPermission];
            noPermissionAlert.state = "shown";
            return false;
        }
        loggedInAs = only.buttonText;
        permissionManager.setCurrentUserId(only.value);
        userSelectedSignal();
        return true;
    }
    function clearRemembered() {
        rememberMeChecked = false;
        remembered.clear();
    }
    function validateCachedUser() {
        showMissingUserAlert = false;
        if (!hostRemembered) {
            clearRemembered();
            return;
        }
        if (!permissionManager.isActiveUser(remembered.userID)) {
            missingUserAlertText = "Could not find user : " + remembered.userName;
            clearRemembered();
            showMissingUserAlert = true;
        } else if (!passwordMatches(remembered.userID, remembered.password)) {
            invalidPasswordAlert.state = "shown";
            clearRemembered();
        } else if (!rememberedUserPermission.isAllowed) {
            noPermissionAlert.line2Text = rememberedUserPermission.permissionString;
            noPermissionAlert.state = "shown";
            clearRemembered();
        }
    }
    function validateUserSelection() {
        if (userPicked)
            passwordFieldEnabled = !userPasswordIsEmpty(selectedUserId);
    }
    // Typographic marks that phones and some keyboards put in place of the plain ones.
    function normalisePassword(password) {
        return password.replace(/[\u2018\u2019]/g, "'").replace(/\u2013/g, "---").replace(/\u2014/g, "--");
    }
    function attemptLogin() {
        const ipAddress = selectedIPAddress;
        const userId = selectedUserId;
        const userName = selectedUserName;
        const password = normalisePassword(passwordText);
        if (!selectedUserPermission.isAllowed) {
            noPermissionAlert.line2Text = selectedUserPermission.permissionString;
            noPermissionAlert.state = "shown";
        } else if (passwordMatches(userId, password)) {
            if (rememberMeChecked)
                remembered.init(ipAddress, userName, userId, password);
            loggedInAs = userName;
            permissionManager.setCurrentUserId(userId);
            userSelectedSignal();
        } else if (password.length > 0) {
            invalidPasswordAlert.state = "shown";
        } else {
            passwordRequiredAlert.state = "shown";
        }
        passwordText = "";
    }

    Authentication {
        id: authentication
    }
    // Registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    QmlUserPermission {
        id: selectedUserPermissionItem
        manager: root.permissionManager
        permission: root.requiredPermission
        userId: root.selectedUserId
    }
    QmlUserPermission {
        id: rememberedUserPermissionItem
        manager: root.permissionManager
        permission: root.requiredPermission
        userId: root.remembered.userID >= 0 && root.hostRemembered ? root.remembered.userID : 0
        enabled: root.connectionStatus !== null && !root.connectionStatus.isOffline && root.remembered.userID >= 0 && root.hostRemembered
    }
    // qmllint enable

    AlertDialog {
        id: noPermissionAlert
        objectName: "noPermissionAlert"
        anchors.fill: parent
        z: 10
        line1Text: "<b>User Permissions</b><br><br>Current user does not have<br>permission to modify this setting:"
        onClosed: state = "hidden"
    }
    AlertDialog {
        id: invalidPasswordAlert
        objectName: "invalidPasswordAlert"
        anchors.fill: parent
        z: 10
        line1Text: "Invalid Password"
        line2Text: "An incorrect password was entered for this user."
        onClosed: state = "hidden"
    }
    AlertDialog {
        id: passwordRequiredAlert
        objectName: "passwordRequiredAlert"
        anchors.fill: parent
        z: 10
        line1Text: "Password Required"
        line2Text: "Please enter a valid password"
        onClosed: state = "hidden"
    }
}
