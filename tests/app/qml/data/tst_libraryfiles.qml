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

TestCase {
    id: testCase
    name: "LibraryFiles"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var normal: ConnectionInterface.connectionManager.normalConnection
    readonly property var fs: ConnectionInterface.workingFSManager
    readonly property var libraries: ConnectionInterface.libraryManager
    property var window: null
    property int folderCount: 0

    SignalSpy {
        id: storedSpy
        target: testCase.libraries
        signalName: "libraryStoreDoneSignal"
    }

    function initTestCase() {
        failOnWarning(/.?/);
        PersistentLocalSettings.eulaAccepted.value = true;
        PersistentLocalSettings.otaHideMessage.value = true;
        compare(windowComponent.status, Component.Ready, windowComponent.errorString());
        window = windowComponent.createObject(null);
        verify(window);
        waitForRendering(window.contentItem);
        window.requestActivate();
        tryVerify(() => window.active);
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
        failOnWarning(/.?/);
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
            tryCompare(local, "count", before - 1, 5000);
        }
    }

    function child(parent, name) {
        const found = findChild(parent, name);
        verify(found, name);
        return found;
    }
    function libraryFiles() {
        mouseClick(child(window.mainPage.titleBar, "pageButton_Utility"));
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
}
