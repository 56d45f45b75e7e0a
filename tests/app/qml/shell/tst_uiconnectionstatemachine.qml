// The screens' connection state machine over a stand-in connection status and pages: every path of a
// console session (connecting, login, failure, warnings, quick connection, firmware mode) and of the
// offline session, as a table of (events from the start) → state, connected flag and calls made.
import QtQuick
import QtTest
import KXTest
import VODaz
import ConnectionInterfaceSingleton
import "qrc:/"

KXTestCase {
    id: testCase
    name: "UIConnectionStateMachine"

    readonly property var manager: ConnectionInterface.connectionManager

    // The status as the machine reads it: its state, online flag and signals; counts disconnect requests.
    Component {
        id: statusComponent
        QtObject {
            property int currentState: ConnectionStatus.DisconnectedState
            property bool isOffline: false
            property string hostIPAddress: "127.0.0.1"
            property int disconnects: 0

            signal startingConnectionSignal
            signal startingEditorSignal
            signal connectionProcceedSignal
            signal logoutSignal

            function disconnectFromHost() {
                ++disconnects;
            }
        }
    }
    Component {
        id: userPageComponent
        QtObject {
            property bool visible: false
            property string loggedInAs: "someone"
            property bool remembered: false
            property bool singleUser: false
            property int validations: 0
            property bool showMissingUserAlert: false
            property string missingUserAlertText: ""

            signal cancelledSignal
            signal userSelectedSignal

            function autoLogin() {
                return remembered;
            }
            function singleUserNoPasswordSkipLogin() {
                if (singleUser)
                    userSelectedSignal();
                return singleUser;
            }
            function validateCachedUser() {
                ++validations;
            }
        }
    }
    Component {
        id: okPageComponent
        QtObject {
            signal okSignal
        }
    }
    Component {
        id: machineComponent
        UIConnectionStateMachine {
            isPrimaryConnection: false
        }
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function makeMachine(primary) {
        const status = createTemporaryObject(statusComponent, testCase);
        const userPage = createTemporaryObject(userPageComponent, testCase);
        const failedToConnect = createTemporaryObject(okPageComponent, testCase);
        const connectionFailed = createTemporaryObject(okPageComponent, testCase);
        const machine = createTemporaryObject(machineComponent, testCase, {
                "isPrimaryConnection": primary === true,
                "connectionStatus": status,
                "userSelectionPage": userPage,
                "failedToConnectPage": failedToConnect,
                "connectionFailedPage": connectionFailed
            });
        tryVerify(() => machine.disconnectedState.active, 5000, "starts disconnected");
        return {
            "machine": machine,
            "status": status,
            "userPage": userPage,
            "failedToConnect": failedToConnect,
            "connectionFailed": connectionFailed
        };
    }
    function setStatus(fixture, state) {
        fixture.status.currentState = state;
        fixture.status.currentStateChanged();
    }
    // One named event of the table.
    function apply(fixture, event) {
        const status = fixture.status;
        switch (event) {
        case "start":
            status.startingConnectionSignal();
            break;
        case "startEditor":
            status.startingEditorSignal();
            break;
        case "proceed":
            status.connectionProcceedSignal();
            break;
        case "remembered":
            fixture.userPage.remembered = true;
            break;
        case "singleUser":
            fixture.userPage.singleUser = true;
            break;
        case "userSelected":
            fixture.userPage.userSelectedSignal();
            break;
        case "cancel":
            fixture.userPage.cancelledSignal();
            break;
        case "logout":
            status.logoutSignal();
            break;
        case "offline":
            status.isOffline = true;
            break;
        case "lowTTL":
            testCase.manager.lowTTLWarningSignal(true);
            break;
        case "TTLok":
            testCase.manager.lowTTLWarningSignal(false);
            break;
        case "quickConnectFailed":
            testCase.manager.quickConnectFailedSignal();
            break;
        case "ok":
            fixture.failedToConnect.okSignal();
            fixture.connectionFailed.okSignal();
            break;
        // The console takes the logged-in user out of use.
        case "deactivated":
            ConnectionInterface.userPermissionManager.currentUserDeactivatedSignal("Stage");
            break;
        default:
            setStatus(fixture, ConnectionStatus[event]);
        }
        wait(0);
    }

    function test_paths_data() {
        return [
            {
                "tag": "a console start waits for the handshake",
                "events": ["start"],
                "state": "connectingState",
                "connected": false
            },
            {
                "tag": "the handshake done shows the user page",
                "events": ["start", "proceed"],
                "state": "showUserPageState",
                "connected": false,
                "userPageShown": true
            },
            {
                "tag": "a picked user connects",
                "events": ["start", "proceed", "userSelected"],
                "state": "connectedState",
                "connected": true
            },
            {
                "tag": "a remembered login skips the user page",
                "events": ["remembered", "start", "proceed"],
                "state": "connectedState",
                "connected": true,
                "loggedInAs": ConnectionInterface.connectionManager.remembered.userName
            },
            {
                "tag": "a single user without password skips the user page",
                "events": ["singleUser", "start", "proceed"],
                "state": "connectedState",
                "connected": true
            },
            {
                "tag": "the offline session connects without authentication",
                "events": ["startEditor"],
                "state": "connectedState",
                "connected": true
            },
            {
                "tag": "a console lost while connected shows the failure page",
                "events": ["start", "proceed", "userSelected", "DisconnectedState"],
                "state": "connectionFailureState",
                "connected": false
            },
            {
                "tag": "its Ok returns to the chooser",
                "events": ["start", "proceed", "userSelected", "CleanupState", "ok"],
                "state": "disconnectedState",
                "connected": false
            },
            {
                "tag": "a failed attempt shows the failed-to-connect page",
                "events": ["start", "CleanupState"],
                "state": "failedToConnectState",
                "connected": false
            },
            {
                "tag": "logout waits for the status to disconnect",
                "events": ["startEditor", "ConnectedState", "logout"],
                "state": "waitingForDisconnectState",
                "connected": false,
                "disconnects": 1
            },
            {
                "tag": "and then returns to the chooser",
                "events": ["startEditor", "ConnectedState", "logout", "DisconnectedState"],
                "state": "disconnectedState",
                "connected": false,
                "disconnects": 1
            },
            {
                "tag": "cancel on the user page with the status already disconnected returns at once",
                "events": ["start", "proceed", "DisconnectedState", "cancel"],
                "state": "disconnectedState",
                "connected": false,
                "disconnects": 1
            },
            {
                "tag": "cancel with the console still connected waits",
                "events": ["start", "proceed", "ConnectedState", "cancel"],
                "state": "waitingForDisconnectState",
                "connected": false,
                "disconnects": 1
            },
            {
                "tag": "a low time-to-live warns while connected",
                "events": ["start", "proceed", "userSelected", "ConnectedState", "lowTTL"],
                "state": "connectionWarningState",
                "connected": true
            },
            {
                "tag": "the warning clears back to connected",
                "events": ["start", "proceed", "userSelected", "ConnectedState", "lowTTL", "TTLok"],
                "state": "connectedState",
                "connected": true
            },
            {
                "tag": "a state change during the warning fails the connection",
                "events": ["start", "proceed", "userSelected", "ConnectedState", "lowTTL", "IgnoreDisconnectState"],
                "state": "connectionFailureState",
                "connected": false
            },
            {
                "tag": "a warning that finds the console already gone fails at once",
                "events": ["start", "proceed", "userSelected", "lowTTL"],
                "state": "connectionFailureState",
                "connected": false
            },
            {
                "tag": "offline, a low time-to-live changes nothing",
                "events": ["startEditor", "offline", "lowTTL"],
                "state": "connectedState",
                "connected": true
            },
            {
                "tag": "a warning during authentication",
                "events": ["start", "proceed", "ConnectingState", "lowTTL"],
                "state": "preAuthenticatedConnectionWarningState",
                "connected": false
            },
            {
                "tag": "authentication resumes when the warning clears first",
                "events": ["start", "proceed", "ConnectingState", "lowTTL", "TTLok"],
                "state": "showUserPageState",
                "connected": false
            },
            {
                "tag": "a state change during that warning fails the connection",
                "events": ["start", "proceed", "ConnectingState", "lowTTL", "CleanupState"],
                "state": "connectionFailureState",
                "connected": false
            },
            {
                "tag": "firmware mode from connecting",
                "events": ["start", "OTAModeState"],
                "state": "otaModeState",
                "connected": false
            },
            {
                "tag": "firmware mode left by logout",
                "events": ["start", "OTAModeState", "logout"],
                "state": "waitingForDisconnectState",
                "connected": false,
                "disconnects": 1
            },
            {
                "tag": "a quick connection from the chooser",
                "events": ["QuickConnectingState"],
                "state": "quickConnectingState",
                "connected": false
            },
            {
                "tag": "a quick connection that succeeds",
                "events": ["QuickConnectingState", "ConnectedState"],
                "state": "connectedState",
                "connected": true
            },
            {
                "tag": "a quick connection failing on the primary connection",
                "primary": true,
                "events": ["QuickConnectingState", "quickConnectFailed"],
                "state": "connectionFailureState",
                "connected": false
            },
            {
                "tag": "a failing quick connection of a secondary machine is not its own",
                "events": ["QuickConnectingState", "quickConnectFailed"],
                "state": "quickConnectingState",
                "connected": false
            },
            {
                "tag": "the logged-in user deactivated by the console returns to the user page, saying why",
                "primary": true,
                "events": ["start", "proceed", "userSelected", "ConnectedState", "deactivated"],
                "state": "showUserPageState",
                "connected": false,
                "userPageShown": true,
                "validations": 2,
                "loggedInAs": "",
                "alert": "User Stage was deactivated on the console: log in again",
                "mainPageIsVisible": false
            },
            {
                "tag": "and a login there connects again",
                "primary": true,
                "events": ["start", "proceed", "userSelected", "ConnectedState", "deactivated", "userSelected"],
                "state": "connectedState",
                "connected": true
            },
            {
                "tag": "offline, a deactivation changes nothing",
                "primary": true,
                "events": ["startEditor", "offline", "deactivated"],
                "state": "connectedState",
                "connected": true
            },
            {
                "tag": "a deactivation is the primary connection's alone",
                "events": ["start", "proceed", "userSelected", "ConnectedState", "deactivated"],
                "state": "connectedState",
                "connected": true
            },
            {
                "tag": "ignore-disconnect keeps the primary main page",
                "primary": true,
                "events": ["startEditor", "IgnoreDisconnectState"],
                "state": "ignoreDisconnectState",
                "connected": false,
                "mainPageIsVisible": true
            }
        ];
    }
    function test_paths(data) {
        const fixture = makeMachine(data.primary);
        const machine = fixture.machine;
        for (const event of data.events)
            apply(fixture, event);
        const state = data.state;
        tryVerify(() => machine[state].active, 2000, "in " + state);
        compare(machine.isConnected, data.connected);
        compare(fixture.status.disconnects, data.disconnects || 0, "disconnect requests");
        if (data.userPageShown !== undefined) {
            compare(fixture.userPage.visible, data.userPageShown);
            compare(fixture.userPage.validations, data.validations || 1);
        }
        if (data.alert !== undefined) {
            verify(fixture.userPage.showMissingUserAlert, "the page says why");
            compare(fixture.userPage.missingUserAlertText, data.alert);
        }
        if (data.loggedInAs !== undefined)
            compare(fixture.userPage.loggedInAs, data.loggedInAs);
        if (data.mainPageIsVisible !== undefined)
            compare(machine.mainPageIsVisible, data.mainPageIsVisible);
    }

    function test_signalsAndUserPage() {
        const fixture = makeMachine(false);
        const machine = fixture.machine;
        const spy = createTemporaryObject(signalSpyComponent, testCase, {
                "target": machine,
                "signalName": "connected"
            });
        const failures = createTemporaryObject(signalSpyComponent, testCase, {
                "target": machine,
                "signalName": "failureAcknowledged"
            });
        apply(fixture, "start");
        compare(fixture.userPage.loggedInAs, "", "connecting clears the login");
        apply(fixture, "proceed");
        tryVerify(() => fixture.userPage.visible);
        apply(fixture, "userSelected");
        tryCompare(spy, "count", 1);
        verify(!fixture.userPage.visible, "leaving authentication hides the user page");
        apply(fixture, "DisconnectedState");
        apply(fixture, "ok");
        tryCompare(failures, "count", 1);
    }
    Component {
        id: signalSpyComponent
        SignalSpy {
        }
    }
}
