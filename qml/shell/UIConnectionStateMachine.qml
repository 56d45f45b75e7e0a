// The screens' view of one connection: follows the state of its status and adds the states only the
// screens know (authentication, the warning overlays, the acknowledgement of a failure).
import QtQuick
import QtQml.StateMachine as DSM
import VODaz
import ConnectionInterfaceSingleton

DSM.StateMachine {
    id: root

    property bool isPrimaryConnection: true
    property var mainPage: null
    property var connectingPage: null
    property var userSelectionPage: null
    property var failedToConnectPage: null
    property var connectionFailedPage: null
    property var connectionStatus: null
    property bool isConnected: false
    readonly property bool mainPageIsVisible: isConnected || (isPrimaryConnection && ignoreDisconnectState.active)
    property alias disconnectedState: disconnectedState
    property alias connectingState: connectingState
    property alias authenticationState: authenticationState
    property alias failedToConnectState: failedToConnectState
    property alias connectionFailureState: connectionFailureState
    property alias showUserPageState: showUserPageState
    property alias connectionWarningState: connectionWarningState
    property alias preAuthenticatedConnectionWarningState: preAuthenticatedConnectionWarningState
    property alias quickConnectingState: quickConnectingState
    property alias otaModeState: otaModeState
    // Also reached by name, for the tests and the pages that follow the machine.
    property alias connectedState: connectedState
    property alias ignoreDisconnectState: ignoreDisconnectState
    property alias waitingForDisconnectState: waitingForDisconnectState
    readonly property var connectionManager: ConnectionInterface.connectionManager
    // The user the console took out of use under this session, until the login page has said so.
    property string deactivatedUserName: ""

    signal disconnected
    signal connecting
    signal connected
    signal connectionWarning
    signal jumpToConnectionFailureState
    signal failedToConnectSignal
    signal connectionFailureSignal
    signal failureAcknowledged
    // What the status, the pages and the connection manager report, passed on by the Connections below:
    // the transitions listen to these, which stay valid while the objects behind them come and go.
    signal statusStartingConnection
    signal statusStartingEditor
    signal statusStateChanged
    signal statusProceed
    signal statusLogout
    signal userCancelled
    signal userSelected
    signal failedToConnectAcknowledged
    signal connectionFailedAcknowledged
    signal lowTTLWarning(bool low)
    signal currentUserDeactivated

    function statusState() {
        return connectionStatus ? connectionStatus.currentState : ConnectionStatus.DisconnectedState;
    }
    function statusIs(state) {
        return statusState() === state;
    }
    function statusOnline() {
        return connectionStatus !== null && !connectionStatus.isOffline;
    }
    function statusGone() {
        return statusIs(ConnectionStatus.DisconnectedState) || statusIs(ConnectionStatus.CleanupState);
    }
    function disconnectFromHost() {
        if (connectionStatus)
            connectionStatus.disconnectFromHost();
    }
    function destroyPopups() {
        if (typeof popupMgr !== "undefined" && popupMgr)
            popupMgr.destroyAllNonPersistentWindows();
    }

    initialState: disconnectedState
    running: true

    Connections {
        target: root.connectionManager
        function onQuickConnectFailedSignal() {
            if (root.isPrimaryConnection)
                root.jumpToConnectionFailureState();
        }
        function onLowTTLWarningSignal(low) {
            root.lowTTLWarning(low);
        }
    }
    Connections {
        target: root.connectionStatus
        function onStartingConnectionSignal() {
            root.statusStartingConnection();
        }
        function onStartingEditorSignal() {
            root.statusStartingEditor();
        }
        function onCurrentStateChanged() {
            root.statusStateChanged();
        }
        function onConnectionProcceedSignal() {
            root.statusProceed();
        }
        function onLogoutSignal() {
            root.statusLogout();
        }
    }
    Connections {
        target: ConnectionInterface.userPermissionManager
        function onCurrentUserDeactivatedSignal(userName) {
            if (!root.isPrimaryConnection || !connectedState.active || !root.statusOnline())
                return;
            root.deactivatedUserName = userName;
            root.currentUserDeactivated();
        }
    }
    Connections {
        target: root.userSelectionPage
        function onCancelledSignal() {
            root.userCancelled();
        }
        function onUserSelectedSignal() {
            root.userSelected();
        }
    }
    Connections {
        target: root.failedToConnectPage
        function onOkSignal() {
            root.failedToConnectAcknowledged();
        }
    }
    Connections {
        target: root.connectionFailedPage
        function onOkSignal() {
            root.connectionFailedAcknowledged();
        }
    }

    DSM.State {
        id: disconnectedState
        objectName: "disconnectedState"

        onEntered: {
            if (root.isPrimaryConnection) {
                root.connectionManager.primaryConnectionComplete = false;
                root.destroyPopups();
            }
            root.disconnected();
        }

        DSM.SignalTransition {
            targetState: connectingState
            signal: root.statusStartingConnection
        }
        DSM.SignalTransition {
            targetState: connectedState
            signal: root.statusStartingEditor
            onTriggered: root.connecting()
        }
        DSM.SignalTransition {
            targetState: quickConnectingState
            signal: root.statusStateChanged
            guard: root.statusIs(ConnectionStatus.QuickConnectingState)
        }
    }

    DSM.State {
        id: quickConnectingState
        objectName: "quickConnectingState"

        DSM.SignalTransition {
            targetState: connectedState
            signal: root.statusStateChanged
            guard: root.statusIs(ConnectionStatus.ConnectedState)
        }
        DSM.SignalTransition {
            targetState: connectionFailureState
            signal: root.jumpToConnectionFailureState
        }
        DSM.SignalTransition {
            targetState: failedToConnectState
            signal: root.statusStateChanged
            guard: root.statusIs(ConnectionStatus.CleanupState)
        }
    }

    DSM.State {
        id: ignoreDisconnectState
        objectName: "ignoreDisconnectState"

        DSM.SignalTransition {
            targetState: connectedState
            signal: root.statusStateChanged
            guard: root.statusIs(ConnectionStatus.ConnectedState)
        }
        DSM.SignalTransition {
            targetState: connectionFailureState
            signal: root.jumpToConnectionFailureState
        }
        DSM.SignalTransition {
            targetState: quickConnectingState
            signal: root.statusStateChanged
            guard: root.statusIs(ConnectionStatus.QuickConnectingState)
        }
    }

    DSM.State {
        id: connectingState
        objectName: "connectingState"
        initialState: dummyConnectingState

        onEntered: {
            root.connecting();
            if (root.userSelectionPage)
                root.userSelectionPage.loggedInAs = "";
        }

        DSM.State {
            id: dummyConnectingState
        }
        DSM.SignalTransition {
            targetState: authenticationState
            signal: root.statusProceed
        }
        DSM.SignalTransition {
            targetState: failedToConnectState
            signal: root.statusStateChanged
            guard: root.statusIs(ConnectionStatus.CleanupState)
        }
        DSM.SignalTransition {
            targetState: otaModeState
            signal: root.statusStateChanged
            guard: root.statusIs(ConnectionStatus.OTAModeState)
        }
    }

    DSM.State {
        id: otaModeState
        objectName: "otaModeState"

        DSM.SignalTransition {
            targetState: waitingForDisconnectState
            signal: root.statusLogout
            onTriggered: {
                root.isConnected = false;
                root.disconnectFromHost();
            }
        }
        DSM.SignalTransition {
            targetState: connectionFailureState
            signal: root.statusStateChanged
            guard: root.statusGone()
            onTriggered: root.isConnected = false
        }
        DSM.SignalTransition {
            targetState: connectionWarningState
            signal: root.lowTTLWarning
            guard: low
        }
        DSM.SignalTransition {
            targetState: ignoreDisconnectState
            signal: root.statusStateChanged
            guard: root.statusIs(ConnectionStatus.IgnoreDisconnectState)
            onTriggered: root.isConnected = false
        }
    }

    DSM.State {
        id: authenticationState
        objectName: "authenticationState"
        initialState: checkAutoLoginState

        onExited: {
            if (root.userSelectionPage)
                root.userSelectionPage.visible = false;
        }

        DSM.State {
            id: checkAutoLoginState

            signal skipAuthenticationSignal
            signal showUserPageSignal

            onEntered: {
                const page = root.userSelectionPage;
                if (page && page.autoLogin()) {
                    const remembered = root.connectionManager.remembered;
                    page.loggedInAs = remembered.userName;
                    ConnectionInterface.userPermissionManager.setCurrentUserId(remembered.userID);
                    skipAuthenticationSignal();
                } else {
                    showUserPageSignal();
                }
            }

            DSM.SignalTransition {
                targetState: connectedState
                signal: checkAutoLoginState.skipAuthenticationSignal
            }
            DSM.SignalTransition {
                targetState: showUserPageState
                signal: checkAutoLoginState.showUserPageSignal
            }
        }
        DSM.State {
            id: showUserPageState
            objectName: "showUserPageState"

            onEntered: {
                const page = root.userSelectionPage;
                if (page && !page.singleUserNoPasswordSkipLogin()) {
                    page.visible = true;
                    page.validateCachedUser();
                    if (root.deactivatedUserName !== "") {
                        page.missingUserAlertText = "User " + root.deactivatedUserName + " was deactivated on the console: log in again";
                        page.showMissingUserAlert = true;
                    }
                }
                root.deactivatedUserName = "";
            }
        }
        DSM.SignalTransition {
            targetState: waitingForDisconnectState
            signal: root.userCancelled
            onTriggered: root.disconnectFromHost()
        }
        DSM.SignalTransition {
            targetState: connectedState
            signal: root.userSelected
        }
        DSM.SignalTransition {
            targetState: preAuthenticatedConnectionWarningState
            signal: root.lowTTLWarning
            guard: low && root.statusOnline()
        }
    }

    DSM.State {
        id: preAuthenticatedConnectionWarningState
        objectName: "preAuthenticatedConnectionWarningState"

        signal jumpToConnectionFailure

        onEntered: {
            if (root.statusGone())
                jumpToConnectionFailure();
        }

        DSM.SignalTransition {
            targetState: authenticationState
            signal: root.lowTTLWarning
            guard: !low
        }
        DSM.SignalTransition {
            targetState: connectionFailureState
            signal: root.statusStateChanged
        }
        DSM.SignalTransition {
            targetState: connectionFailureState
            signal: preAuthenticatedConnectionWarningState.jumpToConnectionFailure
        }
    }

    DSM.State {
        id: connectedState
        objectName: "connectedState"

        onEntered: {
            root.isConnected = true;
            if (root.isPrimaryConnection)
                root.connectionManager.primaryConnectionComplete = true;
            root.connected();
        }

        DSM.SignalTransition {
            targetState: waitingForDisconnectState
            signal: root.statusLogout
            onTriggered: {
                root.isConnected = false;
                root.disconnectFromHost();
            }
        }
        DSM.SignalTransition {
            targetState: connectionFailureState
            signal: root.statusStateChanged
            guard: root.statusGone()
            onTriggered: root.isConnected = false
        }
        DSM.SignalTransition {
            targetState: otaModeState
            signal: root.statusStateChanged
            guard: root.statusIs(ConnectionStatus.OTAModeState)
        }
        // The console took the logged-in user out of use: that user's rights are gone already; the
        // session goes back to the user login and says why.
        DSM.SignalTransition {
            targetState: showUserPageState
            signal: root.currentUserDeactivated
            guard: root.statusOnline()
            onTriggered: {
                root.isConnected = false;
                root.destroyPopups();
                if (root.userSelectionPage)
                    root.userSelectionPage.loggedInAs = "";
            }
        }
        DSM.SignalTransition {
            targetState: connectionWarningState
            signal: root.lowTTLWarning
            guard: low && root.statusOnline()
        }
        DSM.SignalTransition {
            targetState: quickConnectingState
            signal: root.statusStateChanged
            guard: root.statusIs(ConnectionStatus.QuickConnectingState)
            onTriggered: root.isConnected = false
        }
        DSM.SignalTransition {
            targetState: ignoreDisconnectState
            signal: root.statusStateChanged
            guard: root.statusIs(ConnectionStatus.IgnoreDisconnectState)
            onTriggered: root.isConnected = false
        }
    }

    DSM.State {
        id: waitingForDisconnectState
        objectName: "waitingForDisconnectState"

        signal jumpToDisconnected

        onEntered: {
            if (root.statusIs(ConnectionStatus.DisconnectedState))
                jumpToDisconnected();
        }

        DSM.SignalTransition {
            targetState: disconnectedState
            signal: waitingForDisconnectState.jumpToDisconnected
        }
        DSM.SignalTransition {
            targetState: disconnectedState
            signal: root.statusStateChanged
            guard: root.statusIs(ConnectionStatus.DisconnectedState)
        }
    }

    DSM.State {
        id: failedToConnectState
        objectName: "failedToConnectState"

        onEntered: root.failedToConnectSignal()

        DSM.SignalTransition {
            targetState: disconnectedState
            signal: root.failedToConnectAcknowledged
            onTriggered: root.failureAcknowledged()
        }
    }

    DSM.State {
        id: connectionFailureState
        objectName: "connectionFailureState"

        onEntered: {
            root.destroyPopups();
            root.isConnected = false;
            root.connectionFailureSignal();
        }

        DSM.SignalTransition {
            targetState: disconnectedState
            signal: root.connectionFailedAcknowledged
            onTriggered: root.failureAcknowledged()
        }
    }

    DSM.State {
        id: connectionWarningState
        objectName: "connectionWarningState"

        signal jumpToConnectionFailure

        onEntered: {
            root.connectionWarning();
            if (root.statusGone())
                jumpToConnectionFailure();
        }

        DSM.SignalTransition {
            targetState: connectedState
            signal: root.lowTTLWarning
            guard: !low
        }
        DSM.SignalTransition {
            targetState: connectionFailureState
            signal: root.statusStateChanged
        }
        DSM.SignalTransition {
            targetState: connectionFailureState
            signal: connectionWarningState.jumpToConnectionFailure
        }
    }
}
