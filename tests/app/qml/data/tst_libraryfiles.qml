// The library files page in the real main window of an offline session, over the real library manager,
// its offline responder and real folders: reached from "Utility", "Data", "Libraries"; its rows with the
// type, the file number and the mark of a file that fails its checks; the copies to the working folder,
// told in the title bar, also when the write fails.
import QtQuick
import QtTest
import VODaz
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

KXTestCase {
    id: testCase
    name: "LibraryFiles"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var normal: ConnectionInterface.connectionManager.normalConnection
    readonly property var fs: ConnectionInterface.workingFSManager
    readonly property var libraries: ConnectionInterface.libraryManager
    property var window: null
    property int folderCount: 0
    readonly property int kInputLibrary: 1

    SignalSpy {
        id: storedSpy
        target: testCase.libraries
        signalName: "libraryStoreDoneSignal"
    }

    function initTestCase() {
        WarningCheck.failOnWarnings();
        PersistentLocalSettings.eulaAccepted.value = true;
        PersistentLocalSettings.otaHideMessage.value = true;
        compare(windowComponent.status, Component.Ready, windowComponent.errorString());
        window = windowComponent.createObject(null);
        verify(window);
        Frame.drawn(window.contentItem);
        window.requestActivate();
        tryVerify(() => window.active);
        normal.isOffline = true;
        normal.startingEditorSignal();
        tryVerify(() => window.mainPage.visible, 5000, "the main page once the offline session is up");
        // Stores and deletes are answered by the offline responders, ticked by the tests.
        TestConsole.installResponders();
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
        Disk.clearFileSizeLimit();
        const popups = child(window.contentItem, "popupManager").popups();
        for (const popup of popups)
            popup.destroy();
        // No user library stays for the next case.
        const local = libraries.userLibModel.items;
        while (local.count > 0) {
            const before = local.count;
            libraries.qmlHelper.deleteLibrary(local.get(0).value);
            answered(() => local.count === before - 1, "the library is deleted");
        }
    }

    // Runs the console's ticks until the condition holds: the responder answers at a tick.
    function answered(condition, message) {
        tryVerify(() => {
                TestConsole.runTicks();
                return condition();
            }, 5000, message);
    }
    function child(parent, name) {
        const found = findChild(parent, name);
        verify(found, name);
        return found;
    }
    function libraryFiles() {
        mouseClick(child(window.mainPage.titleBar, "pageButton_Utility"));
        // A page's first visit is chosen once the frame with its pressed button is drawn.
        tryCompare(ConnectionInterface.menu, "selectedPage", MenuManager.Utility);
        const utility = child(window.contentItem, "utilityPage");
        const button = child(utility, "subPage" + UtilityPage.Data);
        waitForItemPolished(button.parent);
        mouseClick(button);
        const data = child(utility, "utilityData");
        data.selectTab(UtilityData.Libraries);
        const page = child(data, "libraryFileManager");
        verify(page.visible);
        waitForItemPolished(page);
        return page;
    }
    function useWorkingFolder(name) {
        const path = Disk.freshFolder(name + "_" + (++folderCount));
        verify(fs.createValidWorkingDirectory("file://" + path));
        fs.workingDirUrl = "file://" + path;
        verify(fs.workingDirIsValid);
        return path;
    }
    function row(list, index) {
        const view = list.listView;
        view.positionViewAtIndex(index, ListView.Contain);
        view.forceLayout();
        const rows = view.contentItem.children;
        for (let i = 0; i < rows.length; ++i)
            if (rows[i].index === index)
                return rows[i];
        return null;
    }
    function clickRow(list, index) {
        const item = row(list, index);
        verify(item, "row " + index);
        mouseClick(item, item.width / 2, item.height / 2);
    }
    function test_listsAndAnInvalidFile() {
        const page = libraryFiles();
        compare(page.localPanelTitle, "Local Library Files");
        compare(page.workingPanelTitle, "Working Library Files");
        const working = useWorkingFolder("invalid");
        verify(Disk.writeFile(working + "/KXP-LIB/LIB007.DAT", "not a library"));
        tryCompare(libraries.storageUserLibModel.items, "count", 1, 5000);
        const mark = child(row(page.workingListBox, 0), "invalidMark");
        verify(mark.visible);
        compare(child(row(page.workingListBox, 0), "fileNumber").text, "007");
        clickRow(page.workingListBox, 0);
        compare(page.workingListBox.currentIndex, 0, "an invalid file can be chosen");
        compare(child(page, "toLocalButton").enabled, false);
    }

    // "To Working >" writes the chosen user library as a file of the working folder and says so in lime; a
    // write that fails writes nothing, does not flash, and is told in red.
    function test_copyToWorking_data() {
        return [{
                "tag": "written",
                "limit": 0,
                "message": "Copied Kick",
                "colour": "lime"
            }, {
                "tag": "write fails",
                "limit": 1000,
                "message": "Failed to copy Kick",
                "colour": "red"
            }];
    }
    function test_copyToWorking(data) {
        const page = libraryFiles();
        const working = useWorkingFolder("copy");
        const input = ConnectionInterface.channelManager.configuredChannelsForUIChannelType(Channel.INPUT).get(0);
        verify(input, "an input to store from");
        storedSpy.clear();
        libraries.qmlHelper.storeLibraryFromChannel(input, kInputLibrary, "Kick");
        answered(() => storedSpy.count === 1, "the store is answered");
        tryCompare(page.localModel.items, "count", 1, 5000);
        clickRow(page.localListBox, 0);
        let flashes = 0;
        child(page, "workingFlash").started.connect(() => ++flashes);
        const before = Disk.snapshot(working);
        if (data.limit > 0)
            verify(Disk.limitFileSize(data.limit));
        waitForItemPolished(page);
        mouseClick(child(page, "toWorkingButton"));
        Disk.clearFileSizeLimit();
        compare(window.mainPage.titleBar.informationMessage, data.message);
        compare(String(window.mainPage.titleBar.informationColour), String(Qt.color(data.colour)));
        if (data.limit > 0) {
            compare(flashes, 0, "no flash for a failed copy");
            compare(Disk.snapshot(working), before, "nothing written");
        } else {
            verify(flashes > 0, "the working list flashes");
            tryCompare(libraries.storageUserLibModel.items, "count", 1, 5000);
        }
    }
}
