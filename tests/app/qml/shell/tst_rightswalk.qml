// The rights walk over the session's own ways in and on: the session menu of a live session with its
// "Start Sync Session?" question, and the user login of a console, of a show push and of a show pull,
// each with a console that has one user without a password. With the right withdrawn, pulling the show
// starts nothing, even when the right goes while the question is open; and the login that skips its
// prompt for the one user is refused that right as a login would be: nobody is logged in and the console
// is not told of a user. With the right held, the pull opens the sync pages and the login logs the user in.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"
import "../processing"

RightsWalkCase {
    id: testCase
    name: "ShellRightsWalk"

    // The scope names the login page reads, as the window gives them.
    readonly property var mainWindow: window
    readonly property var theme: window ? window.theme : null
    readonly property real widthScalingFactor: window ? window.widthScalingFactor : 1
    readonly property real heightScalingFactor: window ? window.heightScalingFactor : 1
    readonly property bool isDesktopPlatform: window ? window.isDesktopPlatform : true
    readonly property var sessionMenu: window ? window.mainPage.sessionMenu : null
    // The sync pages the pull opened, counted by a stand-in that connects nowhere.
    property int syncPagesOpened: 0

    Component {
        id: syncPagesStandIn
        Item {
            property bool persistent: true
            property bool quickConnect: false
            property real heightScalingFactor: 1
            property real widthScalingFactor: 1
            property int horizontalGap: 0
            property int verticalGap: 0
            property real buttonWidth: 0
            property real buttonHeight: 0
            property real cornerRadius: 0
            readonly property QtObject syncOptions: QtObject {
                property bool isPush: false
            }

            signal quit(var isAuthenticated)
            signal quitAndQuickConnectAsVelloq

            Component.onCompleted: ++testCase.syncPagesOpened
        }
    }
    Component {
        id: loginPageComponent
        UserSelectionPage {
            objectName: "walkedLoginPage"
            z: 1000
        }
    }
    SignalSpy {
        id: loginSpy
        signalName: "userSelectedSignal"
    }

    function cleanup() {
        const menu = sessionMenu;
        if (!menu)
            return;
        menu.state = "hidden";
        menu.syncConnectionPagesComponent = null;
        menu.syncPagesId = -1;
        menu.dropDown.activeModel = Qt.binding(() => ConnectionInterface.connectionManager.offlineMode ? menu.offlineEntries : menu.onlineEntries);
    }

    // The live session's menu, opened, with its "Pull Show" entry (help and logout lead out of the walk).
    function showSessionMenu() {
        sessionMenu.syncConnectionPagesComponent = syncPagesStandIn;
        sessionMenu.syncPagesId = -1;
        sessionMenu.dropDown.activeModel = [sessionMenu.onlineEntries[0]];
        sessionMenu.state = "visible";
        const drop = sessionMenu.dropDown;
        // Dropped down all the way: while it still grows, its entry lies below its edge and takes no press,
        // and the walk found none (a loaded machine draws the growth over many frames).
        tryVerify(() => drop.visible && drop.fullHeight > 0 && drop.height === drop.fullHeight && drop.opacity === 1 && !isPolishScheduled(drop), 5000, "the session menu drops down");
        Frame.drawn(drop);
    }
    function test_sessionMenu() {
        walker.setUsers([]);
        walker.check(() => sessionMenu && sessionMenu.state === "visible" ? sessionMenu.dropDown : null, [rights.USER_PERMISSION_DATASYNC_PULL], {
                "prepare": showSessionMenu,
                "reopen": showSessionMenu,
                "stateOf": () => "sync pages opened " + syncPagesOpened
            });
    }

    function test_login_data() {
        return [{
                "tag": "console login",
                "modal": false,
                "push": false,
                "right": rights.USER_PERMISSION_APP_VELLOQ
            }, {
                "tag": "show push login",
                "modal": true,
                "push": true,
                "right": rights.USER_PERMISSION_DATASYNC_PUSH
            }, {
                "tag": "show pull login",
                "modal": true,
                "push": false,
                "right": rights.USER_PERMISSION_DATASYNC_PULL
            }];
    }
    // The console answers with one user, without a password: the page is entered as the connection's
    // login enters it, and the skip of its prompt is refused as the page's own alert tells.
    function test_login(data) {
        const page = createTemporaryObject(loginPageComponent, window.contentItem, {
                "width": window.contentItem.width,
                "height": window.contentItem.height,
                "isModal": data.modal,
                "isPush": data.push
            });
        verify(page, "the login page");
        loginSpy.target = page;
        loginSpy.clear();
        Frame.drawn(page);
        walker.check(page, [data.right], {
                "user": 0,
                "onlyUser": true,
                "refusals": false,
                "enter": () => page.singleUserNoPasswordSkipLogin(),
                "entryRefused": () => page.noPermissionAlert.state === "shown" ? page.noPermissionAlert.line2Text : "",
                "prepare": () => {
                    page.noPermissionAlert.state = "hidden";
                    page.visible = true;
                },
                "stateOf": () => "logged in " + loginSpy.count + " as \"" + page.loggedInAs + "\""
            });
    }
}
