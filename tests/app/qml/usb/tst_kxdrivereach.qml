// The USB drive page as a person reaches it in the real main window: title bar "Utility", the sub-page
// "KX Drive" of an online session, made on that first visit with the utility page's sizes, and its tabs.
import QtQuick
import QtTest
import VODaz
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

KXTestCase {
    id: testCase
    name: "KXDriveReach"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var normal: ConnectionInterface.connectionManager.normalConnection
    property var window: null

    function initTestCase() {
        WarningCheck.failOnWarnings();
        PersistentLocalSettings.eulaAccepted.value = true;
        // No firmware offer over the page when the session goes online.
        PersistentLocalSettings.otaHideMessage.value = true;
        compare(windowComponent.status, Component.Ready, windowComponent.errorString());
        window = windowComponent.createObject(null);
        verify(window);
        Frame.drawn(window.contentItem);
        normal.isOffline = true;
        normal.startingEditorSignal();
        tryVerify(() => window.mainPage.visible, 5000, "the main page once the offline session is up");
    }
    function cleanupTestCase() {
        normal.logoutSignal();
        tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
        window.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
    }
    function cleanup() {
        normal.isOffline = true;
    }

    // The tabs of the menu, in order.
    function tabsOf(menu) {
        const tabs = [];
        const row = menu.children[0];
        for (let i = 0; i < row.children.length; ++i) {
            if ("selected" in row.children[i])
                tabs.push(row.children[i]);
        }
        return tabs;
    }

    // One run of the application, sessions ended and opened in turn: the "Stereo" and "Multitrack" labels
    // are there and shown on their tabs, in letters of another colour than the tab, every time the page
    // shows, in each session.
    function test_tabLabelsInEverySession() {
        const titleBar = () => window.mainPage.titleBar;
        for (let session = 1; session <= 6; ++session) {
            if (session > 1) {
                normal.logoutSignal();
                tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
                normal.isOffline = true;
                normal.startingEditorSignal();
                tryVerify(() => window.mainPage && window.mainPage.visible, 10000, "the main page of session " + session);
            }
            normal.isOffline = false;
            Frame.drawn(window.contentItem);
            mouseClick(findChild(titleBar(), "pageButton_Utility"));
            tryCompare(ConnectionInterface.menu, "selectedPage", MenuManager.Utility);
            const utility = findChild(window.contentItem, "utilityPage");
            verify(utility && utility.visible, "session " + session);
            const entry = findChild(utility, "subPage" + UtilityPage.KXDrive);
            tryVerify(() => entry.visible, 5000, "KX Drive entry, session " + session);
            mouseClick(entry);
            const page = utility.kxDrivePage;
            verify(page && page.visible, "session " + session);
            const menu = findChild(page, "kxDriveTabMenu");
            Frame.drawn(window.contentItem);
            const tabs = tabsOf(menu);
            compare(tabs.length, 2);
            const expected = ["Stereo", "Multitrack"];
            for (let index = 0; index < 2; ++index) {
                const label = findChild(tabs[index], "label");
                const where = expected[index] + ", session " + session;
                compare(label.text, expected[index], where);
                verify(label.visible && label.opacity > 0 && label.contentWidth > 0, where);
                verify(label.contentHeight <= tabs[index].height, where);
                verify(!Qt.colorEqual(label.color, tabs[index].color), "letters of another colour: " + where);
            }
            mouseClick(findChild(titleBar(), "pageButton_Processing"));
            tryCompare(ConnectionInterface.menu, "selectedPage", MenuManager.Processing);
        }
    }

    function test_reachedFromTheTitleBar() {
        // Online only: the session here has no console behind it, so the steps are quick.
        normal.isOffline = false;
        const titleBar = window.mainPage.titleBar;
        Frame.drawn(window.contentItem);
        mouseClick(findChild(titleBar, "pageButton_Utility"));
        // A page's first visit is chosen once the frame with its pressed button is drawn.
        tryCompare(ConnectionInterface.menu, "selectedPage", MenuManager.Utility);
        const utility = findChild(window.contentItem, "utilityPage");
        verify(utility && utility.visible);
        compare(utility.kxDrivePage, null, "made on the first visit");
        const entry = findChild(utility, "subPage" + UtilityPage.KXDrive);
        verify(entry.visible);
        compare(entry.titleText, "KX Drive");
        mouseClick(entry);
        const page = utility.kxDrivePage;
        verify(page && page.visible);
        for (const name of ["heightScalingFactor", "widthScalingFactor", "cornerRadius", "horizontalGap", "verticalGap", "buttonHeight", "buttonWidth"])
            compare(page[name], utility[name], name);
        verify(page.stereoPage.visible);
        const menu = findChild(page, "kxDriveTabMenu");
        mouseClick(menu, menu.width * 3 / 4, menu.height / 2);
        verify(page.multitrackPage.visible && !page.stereoPage.visible);
        mouseClick(menu, menu.width / 4, menu.height / 2);
        verify(page.stereoPage.visible);
    }
}
