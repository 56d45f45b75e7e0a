// The modal page of a show push or pull: a second connection to the console (the sync connection) through
// the shared connection pages, and the sync page once it is up. When the user was online the sync
// connection takes over the normal one, and a failure hands the console back to a normal connection.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton

Item {
    id: root

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonWidth: 112
    property int buttonHeight: 70
    property bool quickConnect: false
    property bool firstTime: true
    property alias syncOptions: syncOptions
    property bool persistent: true
    property var connectionManager: ConnectionInterface.connectionManager
    property var syncConnection: ConnectionInterface.connectionManager.syncConnection
    property var normalConnection: ConnectionInterface.connectionManager.normalConnection
    property Theme theme: Theme_Velloq_Plus {
    }
    readonly property alias connectionPages: connectionPages
    readonly property alias panel: panel
    readonly property var stateMachine: connectionPages.uiConnectionStateMachine
    property Item focusBeforeSync: null

    signal quit(var isAuthenticated)
    signal quitAndQuickConnectAsVelloq

    // A press outside the panel, and Escape: the way back while no sync runs yet.
    function cancel() {
        if (root.stateMachine.disconnectedState.active) {
            root.quit(false);
        } else if (root.stateMachine.authenticationState.active) {
            root.syncConnection.cancelConnectionAttempt();
            root.quit(false);
        } else {
            console.log("loginPageComponent onPressed ignored");
        }
    }

    anchors.fill: parent
    Component.onCompleted: ConnectionInterface.showManager.syncManager.resetDeskRdy()

    Connections {
        target: root.stateMachine
        function onDisconnected() {
            if (!root.firstTime)
                return;
            root.firstTime = false;
            if (!root.quickConnect)
                return;
            root.normalConnection.disconnectForSync();
            root.syncConnection.quickConnect(root.normalConnection.hostIPAddress);
        }
        function onConnectionFailureSignal() {
            if (root.quickConnect)
                root.connectionManager.requestLogoutDueToSyncConnectionFailure();
        }
        function onFailureAcknowledged() {
            if (root.quickConnect)
                root.quitAndQuickConnectAsVelloq();
        }
    }

    // The chooser's way back, as a press outside the panel while disconnected.
    Connections {
        target: connectionPages.loginPage
        function onCancelled() {
            root.quit(false);
        }
    }

    MouseArea {
        objectName: "syncOutsideArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: root.cancel()
    }

    Rectangle {
        id: panel
        objectName: "syncPanel"
        anchors.centerIn: parent
        width: parent.width * 0.75
        height: parent.height * 0.9
        gradient: root.theme.colors.backgroundGradient
        border.width: root.theme.common.popup_border.width
        border.color: root.theme.common.popup_border.color
        radius: root.theme.common.popup_radius

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        ConnectionPages {
            id: connectionPages
            objectName: "syncConnectionPages"
            anchors.fill: parent
            mainPage: mainWindow.mainPage
            isPrimaryConnection: false
            connectionStatus: root.syncConnection
            isModal: true
            modalText: root.syncOptions.isPush ? "Show Push" : "Show Pull"
            isPush: root.syncOptions.isPush
            uiConnectionStateMachine.initialState: root.syncConnection.currentState === ConnectionStatus.ConnectingState ? connectionPages.uiConnectionStateMachine.connectingState : connectionPages.uiConnectionStateMachine.disconnectedState

            ConnectionWarningPage {
                objectName: "syncEstablishingPage"
                visible: connectionPages.uiConnectionStateMachine.quickConnectingState.active
                color: "transparent"
                text: "Establishing Sync Connection"
            }
        }

        SyncOptions {
            id: syncOptions
            objectName: "syncOptions"
            anchors.fill: parent
            visible: root.stateMachine.mainPageIsVisible
            horizontalGap: root.horizontalGap
            verticalGap: root.verticalGap
            heightScalingFactor: root.heightScalingFactor
            widthScalingFactor: root.widthScalingFactor
            cornerRadius: root.cornerRadius
            buttonWidth: root.buttonWidth
            buttonHeight: root.buttonHeight
            Keys.onBackPressed: event => event.accepted = true
            onLogoutClicked: root.quit(true)
            onVisibleChanged: {
                if (visible) {
                    root.focusBeforeSync = root.Window.activeFocusItem;
                    forceActiveFocus(Qt.OtherFocusReason);
                } else if (root.focusBeforeSync) {
                    root.focusBeforeSync.forceActiveFocus(Qt.OtherFocusReason);
                    root.focusBeforeSync = null;
                }
            }
        }

        ConnectionWarningPage {
            objectName: "syncConnectionWarningPage"
            visible: root.stateMachine.connectionWarningState.active || root.stateMachine.preAuthenticatedConnectionWarningState.active
            color: Qt.rgba(0.1, 0.1, 0.1, 0.8)
            text: "Warning - connection problem...please wait"
        }
    }
}
