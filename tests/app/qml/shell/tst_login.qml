// The user login over the console's real user records: the local password check (the screens' hash
// against the console's), the login rules and alerts, the remembered login, and the page's own controls.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

KXTestCase {
    id: testCase
    name: "Login"
    width: 1024
    height: 714
    visible: true
    when: windowShown

    // The names the pages read from the main window.
    property bool isDesktopPlatform: false
    property real widthScalingFactor: width / 2048
    property real heightScalingFactor: height / 1426
    readonly property Theme theme: appWindow.theme
    readonly property QtObject mainWindow: QtObject {
        readonly property int horizontalGap: 5
        readonly property int verticalGap: 5
        readonly property int buttonWidth: 100
        readonly property int buttonHeight: 35
    }
    readonly property var remembered: ConnectionInterface.connectionManager.remembered
    readonly property var permissions: ConnectionInterface.userPermissionManager
    readonly property string host: "10.0.0.7"

    AppWindow {
        id: appWindow
        visible: false
    }
    Authentication {
        id: authentication
    }
    // The connection as the login reads it: an online console at `host`; the remembered login is the
    // connection manager's own.
    Component {
        id: statusComponent
        QtObject {
            property string hostIPAddress: testCase.host
            property bool isOffline: false

            function isHostRemebered(address) {
                return ConnectionInterface.connectionManager.normalConnection.isHostRemebered(address);
            }
        }
    }
    Component {
        id: chooserComponent
        QtObject {
            property string selectedIPAddress: testCase.host
        }
    }
    Component {
        id: pageComponent
        UserSelectionPage {
            width: testCase.width
            height: testCase.height
        }
    }
    SignalSpy {
        id: selectedSpy
        signalName: "userSelectedSignal"
    }

    function init() {
        WarningCheck.failOnWarnings();
        remembered.clear();
    }
    function makePage(users) {
        UsersFeed.setUsers(users);
        const page = createTemporaryObject(pageComponent, testCase, {
                "connectionStatus": createTemporaryObject(statusComponent, testCase),
                "loginPageObject": createTemporaryObject(chooserComponent, testCase)
            });
        selectedSpy.target = page;
        selectedSpy.clear();
        return page;
    }
    function pick(page, userId) {
        const model = permissions.userNameModel;
        model.currentIndex = model.indexForValue(userId);
        page.userPicked = true;
        page.validateUserSelection();
    }
    function hashEquals(hash, value) {
        const calculator = authentication.calculator;
        const expected = calculator.createInt(Math.floor(value / 65536), value % 65536);
        const equal = calculator.isEqual(hash, expected);
        calculator.destroyInt(expected);
        return equal;
    }

    function test_hashAgreesWithTheConsole_data() {
        return [
            {
                "tag": "empty",
                "password": "",
                "pinned": 0x508CE5E5
            },
            {
                "tag": "three letters",
                "password": "abc",
                "pinned": 0x1F7FA5B5
            },
            {
                "tag": "16 characters",
                "password": "0123456789abcdef",
                "pinned": 0xC01A3E6A
            },
            {
                "tag": "20 characters (the first 16 count)",
                "password": "0123456789abcdefWXYZ",
                "pinned": 0xC01A3E6A
            },
            {
                "tag": "Latin-1 letter",
                "password": "caf\u00e9",
                "pinned": 0x9FEFBBBC
            },
            {
                "tag": "spaces",
                "password": " a b c "
            },
            {
                "tag": "outside Latin-1",
                "password": "pa\u20acs"
            }
        ];
    }
    function test_hashAgreesWithTheConsole(data) {
        const hash = authentication.encryptPassword(data.password);
        const console = parseInt(UsersFeed.consoleHash(data.password), 16);
        verify(hashEquals(hash, console), "the console's hash " + console.toString(16));
        if (data.pinned !== undefined)
            compare(console, data.pinned);
        authentication.calculator.destroyInt(hash);
    }

    function test_loginRules_data() {
        const velloq = QtUserPermissionManager.USER_PERMISSION_APP_VELLOQ;
        const users = [
            {
                "id": 0,
                "name": "Admin",
                "password": "root"
            },
            {
                "id": 1,
                "name": "Bob",
                "password": "secret"
            },
            {
                "id": 2,
                "name": "Dash",
                "password": "a--b---c"
            },
            {
                "id": 3,
                "name": "Quote",
                "password": "it's"
            },
            {
                "id": 4,
                "name": "Guest",
                "password": "",
                "denied": [velloq]
            }
        ];
        return [
            {
                "tag": "right password",
                "users": users,
                "user": 1,
                "typed": "secret",
                "loggedIn": "Bob"
            },
            {
                "tag": "wrong password",
                "users": users,
                "user": 1,
                "typed": "secrex",
                "alert": "invalidPasswordAlert"
            },
            {
                "tag": "empty password for a user with one",
                "users": users,
                "user": 1,
                "typed": "",
                "alert": "passwordRequiredAlert"
            },
            {
                "tag": "em and en dashes for hyphens",
                "users": users,
                "user": 2,
                "typed": "a\u2014b\u2013c",
                "loggedIn": "Dash"
            },
            {
                "tag": "hyphens typed as such",
                "users": users,
                "user": 2,
                "typed": "a--b---c",
                "loggedIn": "Dash"
            },
            {
                "tag": "a curly apostrophe",
                "users": users,
                "user": 3,
                "typed": "it\u2019s",
                "loggedIn": "Quote"
            },
            {
                "tag": "a user without the application's permission",
                "users": users,
                "user": 4,
                "typed": "",
                "alert": "noPermissionAlert",
                "alertText": "App: KX+ Velloq"
            },
            {
                "tag": "remember me stores the login",
                "users": users,
                "user": 1,
                "typed": "secret",
                "remember": true,
                "loggedIn": "Bob"
            }
        ];
    }
    function test_loginRules(data) {
        const page = makePage(data.users);
        pick(page, data.user);
        tryVerify(() => page.selectedUserPermission.isAllowed === (data.alert !== "noPermissionAlert"));
        page.rememberMeChecked = data.remember === true;
        page.passwordText = data.typed;
        page.attemptLogin();
        compare(page.passwordText, "", "the field is cleared every time");
        if (data.loggedIn !== undefined) {
            compare(selectedSpy.count, 1);
            compare(page.loggedInAs, data.loggedIn);
            compare(permissions.currentUser.userId, data.user);
        } else {
            compare(selectedSpy.count, 0);
            compare(page[data.alert].state, "shown");
            if (data.alertText !== undefined)
                compare(page[data.alert].line2Text, permissions.permissionStrings[QtUserPermissionManager.USER_PERMISSION_APP_VELLOQ]);
        }
        if (data.remember) {
            compare(remembered.unitIP, host);
            compare(remembered.userName, data.loggedIn);
            compare(remembered.userID, data.user);
            compare(remembered.password, data.typed);
        } else {
            compare(remembered.unitIP, "");
        }
    }

    function test_rememberedLogin_data() {
        return [
            {
                "tag": "still valid: logs in by itself",
                "active": true,
                "stored": "pw",
                "autoLogin": true
            },
            {
                "tag": "user deactivated since",
                "active": false,
                "stored": "pw",
                "autoLogin": false,
                "missing": "Could not find user : Carol"
            },
            {
                "tag": "password changed since",
                "active": true,
                "stored": "old",
                "autoLogin": false,
                "alert": "invalidPasswordAlert"
            }
        ];
    }
    function test_rememberedLogin(data) {
        const page = makePage([
                {
                    "id": 0,
                    "name": "Admin",
                    "password": "root"
                },
                {
                    "id": 2,
                    "name": "Carol",
                    "password": "pw",
                    "active": data.active
                }
            ]);
        remembered.init(host, "Carol", 2, data.stored);
        tryVerify(() => permissions.isActiveUser(2) === data.active);
        if (data.active)
            tryVerify(() => page.rememberedUserPermission.isAllowed);
        compare(page.autoLogin(), data.autoLogin);
        page.validateCachedUser();
        if (data.autoLogin) {
            compare(remembered.userName, "Carol", "a valid login is kept");
            verify(!page.showMissingUserAlert);
            return;
        }
        compare(remembered.unitIP, "", "the remembered login is forgotten");
        if (data.missing !== undefined) {
            verify(page.showMissingUserAlert);
            compare(page.missingUserAlertText, data.missing);
        } else {
            compare(page[data.alert].state, "shown");
        }
    }

    function test_singleUserWithoutPassword_data() {
        return [
            {
                "tag": "one user, no password",
                "users": [
                    {
                        "id": 0,
                        "name": "Solo",
                        "password": ""
                    }
                ],
                "skips": true
            },
            {
                "tag": "one user with a password",
                "users": [
                    {
                        "id": 0,
                        "name": "Solo",
                        "password": "x"
                    }
                ],
                "skips": false
            },
            {
                "tag": "two users",
                "users": [
                    {
                        "id": 0,
                        "name": "Solo",
                        "password": ""
                    },
                    {
                        "id": 1,
                        "name": "Duo",
                        "password": ""
                    }
                ],
                "skips": false
            }
        ];
    }
    function test_singleUserWithoutPassword(data) {
        const page = makePage(data.users);
        tryCompare(permissions.userNameModel.items, "count", data.users.length);
        compare(page.singleUserNoPasswordSkipLogin(), data.skips);
        compare(selectedSpy.count, data.skips ? 1 : 0);
        compare(page.loggedInAs, data.skips ? "Solo" : "");
    }

    // Typed on the keyboard, with the Log In button pressed by the pointer.
    function test_typedPasswordAndLogInButton() {
        const page = makePage([
                {
                    "id": 0,
                    "name": "Admin",
                    "password": "root"
                },
                {
                    "id": 1,
                    "name": "Bob",
                    "password": "ok"
                }
            ]);
        pick(page, 1);
        const field = findChild(page, "passwordField");
        verify(field.enabled);
        field.forceActiveFocus();
        keyClick(Qt.Key_O);
        keyClick(Qt.Key_K);
        compare(page.passwordText, "ok");
        const button = findChild(page, "logInButton");
        tryCompare(button, "opacity", 1);
        mouseClick(button);
        compare(selectedSpy.count, 1);
        compare(page.loggedInAs, "Bob");
        compare(field.text, "");
    }

    // Return (or Enter) typed in the password field is one login attempt: one alert for a wrong password,
    // one login for the right one, and no second alert over either.
    function test_returnInThePasswordFieldIsOneAttempt_data() {
        return [
            {
                "tag": "Return, wrong password",
                "key": Qt.Key_Return,
                "typed": "no",
                "alert": "invalidPasswordAlert"
            },
            {
                "tag": "Enter, wrong password",
                "key": Qt.Key_Enter,
                "typed": "no",
                "alert": "invalidPasswordAlert"
            },
            {
                "tag": "Return, empty password",
                "key": Qt.Key_Return,
                "typed": "",
                "alert": "passwordRequiredAlert"
            },
            {
                "tag": "Return, right password",
                "key": Qt.Key_Return,
                "typed": "ok",
                "loggedIn": true
            }
        ];
    }
    function test_returnInThePasswordFieldIsOneAttempt(data) {
        const page = makePage([
                {
                    "id": 0,
                    "name": "Admin",
                    "password": "root"
                },
                {
                    "id": 1,
                    "name": "Bob",
                    "password": "ok"
                }
            ]);
        pick(page, 1);
        tryVerify(() => page.selectedUserPermission.isAllowed);
        const field = findChild(page, "passwordField");
        field.forceActiveFocus();
        for (const letter of data.typed)
            keyClick(letter);
        compare(page.passwordText, data.typed);
        keyClick(data.key);
        compare(selectedSpy.count, data.loggedIn ? 1 : 0);
        for (const alert of ["invalidPasswordAlert", "passwordRequiredAlert", "noPermissionAlert"])
            compare(page[alert].state, alert === data.alert ? "shown" : "hidden", alert);
    }

    // A user whose password is empty needs none: the field is dimmed and disabled.
    function test_passwordFieldFollowsThePickedUser() {
        const page = makePage([
                {
                    "id": 0,
                    "name": "Admin",
                    "password": "root"
                },
                {
                    "id": 1,
                    "name": "Open",
                    "password": ""
                }
            ]);
        pick(page, 1);
        const field = findChild(page, "passwordField");
        verify(!field.enabled);
        compare(field.parent.opacity, 0.2);
        pick(page, 0);
        verify(field.enabled);
    }
}
