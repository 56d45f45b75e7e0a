// The pages of one connection and the state machine that chooses among them: the unit chooser while
// disconnected, "Connecting...", the user login, and the two failure pages.
import QtQuick
import ConnectionInterfaceSingleton

Item {
    id: root

    property var mainPage: null
    property bool isPrimaryConnection: true
    property var connectionStatus: ConnectionInterface.connectionManager.normalConnection
    property bool isModal: false
    property string modalText: ""
    property bool isPush: false
    property alias uiConnectionStateMachine: uiConnectionStateMachine
    property alias loginPage: loginPage
    property alias userSelectionPage: userSelectionPage

    anchors.fill: parent

    MVSafeArea {
        id: safeArea

        UIConnectionStateMachine {
            id: uiConnectionStateMachine
            isPrimaryConnection: root.isPrimaryConnection
            mainPage: root.mainPage
            connectingPage: connectingPage
            userSelectionPage: userSelectionPage
            failedToConnectPage: failedToConnectPage
            connectionFailedPage: connectionFailedPage
            connectionStatus: root.connectionStatus
        }
        LoginPage {
            id: loginPage
            objectName: "loginPage"
            anchors.fill: parent
            visible: uiConnectionStateMachine.disconnectedState.active
            connectionStatus: root.connectionStatus
            isModal: root.isModal
            modalText: root.modalText
        }
        ConnectingPage {
            id: connectingPage
            objectName: "connectingPage"
            anchors.fill: parent
            visible: uiConnectionStateMachine.connectingState.active
            focus: visible
            Keys.onBackPressed: event => event.accepted = true
        }
        UserSelectionPage {
            id: userSelectionPage
            objectName: "userSelectionPage"
            anchors.fill: parent
            visible: false
            connectionStatus: root.connectionStatus
            loginPageObject: loginPage
            isModal: root.isModal
            modalText: root.modalText
            isPush: root.isPush
        }
        FailedToConnectPage {
            id: failedToConnectPage
            objectName: "failedToConnectPage"
            anchors.fill: parent
            visible: uiConnectionStateMachine.failedToConnectState.active
            connectionStatus: root.connectionStatus
            focus: visible
            Keys.onBackPressed: event => event.accepted = true
        }
        ConnectionFailedPage {
            id: connectionFailedPage
            objectName: "connectionFailedPage"
            anchors.fill: parent
            visible: uiConnectionStateMachine.connectionFailureState.active
            focus: visible
            Keys.onBackPressed: event => event.accepted = true
        }
    }
}
