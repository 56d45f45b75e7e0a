// The utility page in the real main window of an offline session started as the connection status starts
// it: reached from the title bar's "Utility", its sub-pages offline and online with the correction to MIDI
// when it shows, and its MIDI and AMM pages opened on a console with one AMM or two, without a warning.
import QtQuick
import QtTest
import VODaz
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

KXTestCase {
    id: testCase
    name: "UtilityPage"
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
        showPage("Processing");
    }

    function showPage(name) {
        // The bar lays its buttons out again when the session goes on or off line: the button is taken once
        // the bar has placed it.
        let button = null;
        tryVerify(() => {
                button = findChild(window.mainPage.titleBar, "pageButton_" + name);
                if (!button || !button.visible)
                    return false;
                for (let item = button; item; item = item.parent) {
                    if (isPolishScheduled(item))
                        return false;
                }
                return true;
            }, 5000, "the title bar's " + name + " button in its place");
        mouseClick(button);
        // A page's first visit is chosen once the frame with its pressed button is drawn.
        tryCompare(ConnectionInterface.menu, "selectedPage", MenuManager[name], 5000, name);
    }
    function utilityPage() {
        showPage("Utility");
        const page = findChild(window.contentItem, "utilityPage");
        verify(page, "the utility page in its place");
        verify(page.visible);
        return page;
    }
    // The titles of the shown sub-page buttons, top to bottom.
    function shownSubPages(page) {
        const shown = [];
        for (let subPage = 0; subPage < UtilityPage.Count; ++subPage) {
            const button = findChild(page, "subPage" + subPage);
            if (button && button.visible)
                shown.push(button);
        }
        if (shown.length > 0)
            waitForItemPolished(shown[0].parent);
        return shown.sort((a, b) => a.y - b.y).map(button => button.titleText);
    }

    function test_reachedFromTheTitleBarOnMidi() {
        const page = utilityPage();
        compare(findChild(window.contentItem, "utilityPagePlace").visible, true);
        compare(page.currentSubPage, UtilityPage.MIDI);
        verify(page.midiPage && page.midiPage.visible);
        compare(page.ammPage, null, "the AMM page is made when first chosen");
        mouseClick(findChild(page, "subPage" + UtilityPage.AMM));
        compare(page.currentSubPage, UtilityPage.AMM);
        verify(page.ammPage && page.ammPage.visible);
        verify(!page.midiPage.visible);
    }

    // Each case: the session, the sub-page chosen before the page was left, the sub-page shown when it
    // shows again and the place that shows it.
    function test_subPages_data() {
        const rows = [];
        const offline = [UtilityPage.MIDI, UtilityPage.AMM, UtilityPage.MIDI, UtilityPage.Data, UtilityPage.MIDI];
        const online = [UtilityPage.MIDI, UtilityPage.AMM, UtilityPage.KXDrive, UtilityPage.MIDI, UtilityPage.Firmware];
        const names = ["MIDI", "AMM", "KX Drive", "Data", "Firmware"];
        for (let subPage = 0; subPage < UtilityPage.Count; ++subPage) {
            rows.push({
                    "tag": "offline, " + names[subPage],
                    "offline": true,
                    "chosen": subPage,
                    "shown": offline[subPage]
                });
            rows.push({
                    "tag": "online, " + names[subPage],
                    "offline": false,
                    "chosen": subPage,
                    "shown": online[subPage]
                });
        }
        return rows;
    }
    function test_subPages(data) {
        const page = utilityPage();
        showPage("Processing");
        verify(!page.visible);
        page.currentSubPage = data.chosen;
        normal.isOffline = data.offline;
        showPage("Utility");
        compare(page.currentSubPage, data.shown);
        compare(shownSubPages(page), data.offline ? ["MIDI", "Data", "AMM"] : ["MIDI", "AMM", "KX Drive", "Firmware"]);
        verify(findChild(page, "subPage" + data.shown).isSelected);
        const places = {
            [UtilityPage.MIDI]: "midiLoader",
            [UtilityPage.AMM]: "ammLoader",
            [UtilityPage.KXDrive]: "kxDrivePagePlace",
            [UtilityPage.Data]: "utilityDataPlace",
            [UtilityPage.Firmware]: "utilityDataPlace"
        };
        for (const name of ["midiLoader", "ammLoader", "kxDrivePagePlace", "utilityDataPlace"])
            compare(findChild(page, name).visible, name === places[data.shown], name);
    }

    function test_theAmmPageOpensWithOneOrTwoAmms_data() {
        return [{
                "tag": "one AMM offline",
                "count": 1,
                "offline": true
            }, {
                "tag": "two AMMs offline",
                "count": 2,
                "offline": true
            }, {
                "tag": "one AMM online",
                "count": 1,
                "offline": false
            }, {
                "tag": "two AMMs online",
                "count": 2,
                "offline": false
            }];
    }
    function test_theAmmPageOpensWithOneOrTwoAmms(data) {
        normal.isOffline = data.offline;
        ConsoleFeed.param32(22, 15, data.count === 1 ? 2 : 1);
        ConsoleFeed.param32(22, 15, data.count);
        const page = utilityPage();
        // The online session here has no console behind it and may end at any moment: the sub-page and
        // the tabs are chosen through the pages rather than by pointer.
        page.currentSubPage = UtilityPage.AMM;
        const amm = page.ammPage;
        verify(amm);
        for (const tab of [AMM.InputAssign, AMM.Setup, AMM.Overview]) {
            amm.selectTab(tab);
            compare(amm.currentTab, tab);
            Frame.drawn(amm);
        }
        compare(findChild(amm, "overviewGrids").twoAmms, data.count === 2);
        compare(ConnectionInterface.ammManager.amm1ChannelModel.count, data.count === 2 ? 24 : 48);
        page.currentSubPage = UtilityPage.MIDI;
        verify(page.midiPage);
    }
}
