// The data page in the real main window of an offline session, over the real show, scene and working
// folder managers and real folders under the run's temporary home: reached from the title bar's "Utility"
// and "Data", its tabs, the show page's buttons, store, recall, overwrite, rename, delete, share and
// templates, the scene files' copies with their flashes and title-bar messages, the working folder browser
// and its folder chooser, the firmware page online, the failed writes that keep every file, and Escape on
// every popup and question of the page.
import QtQuick
import QtTest
import VODaz
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"
import ".."

KXTestCase {
    id: testCase
    name: "DataPage"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var normal: ConnectionInterface.connectionManager.normalConnection
    readonly property var fs: ConnectionInterface.workingFSManager
    readonly property var showManager: ConnectionInterface.showManager
    readonly property var sceneManager: ConnectionInterface.sceneManager
    property var window: null
    property int folderCount: 0

    SignalSpy {
        id: acceptedSpy
        signalName: "acceptedSignal"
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
        compare(findChild(window.contentItem, "utilityData"), null, "the data page is made when first shown");
    }
    function cleanupTestCase() {
        normal.logoutSignal();
        tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
        window.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
        UrlCatcher.clear();
    }
    function cleanup() {
        Disk.clearFileSizeLimit();
        closePopups();
        normal.isOffline = true;
        const page = dataPage();
        page.selectTab(UtilityData.Shows);
        page.showFileManager.saveOnlyMode = false;
    }

    // ---- the way there ----
    function child(parent, name) {
        const found = findChild(parent, name);
        verify(found, name);
        return found;
    }
    function showPage(name) {
        waitForItemPolished(window.mainPage.titleBar);
        mouseClick(child(window.mainPage.titleBar, "pageButton_" + name));
        // A page's first visit is chosen once the frame with its pressed button is drawn.
        tryCompare(ConnectionInterface.menu, "selectedPage", MenuManager[name], 5000, name);
    }
    function utilityPage() {
        showPage("Utility");
        return child(window.contentItem, "utilityPage");
    }
    // Offline: "Data"; online: "Firmware".
    function dataPage() {
        const page = utilityPage();
        const subPage = ConnectionInterface.connectionManager.offlineMode ? UtilityPage.Data : UtilityPage.Firmware;
        const button = child(page, "subPage" + subPage);
        waitForItemPolished(button.parent);
        mouseClick(button);
        compare(page.currentSubPage, subPage);
        const data = child(page, "utilityData");
        verify(data.visible);
        return data;
    }
    function showFiles() {
        const page = dataPage();
        mouseClick(tabOf(page, UtilityData.Shows));
        const shows = page.showFileManager;
        verify(shows && shows.visible);
        waitForItemPolished(shows);
        return shows;
    }
    function sceneFiles() {
        const page = dataPage();
        mouseClick(tabOf(page, UtilityData.Scenes));
        const scenes = page.sceneFileManager;
        verify(scenes && scenes.visible);
        waitForItemPolished(scenes);
        return scenes;
    }
    // The tab's rectangle; its label is the child named "label".
    function tabOf(page, tab) {
        const tabs = child(page, "dataTabMenu").children[0].children;
        for (let i = 0; i < tabs.length; ++i) {
            if (tabs[i].index === tab && tabs[i].selected !== undefined)
                return tabs[i];
        }
        return null;
    }

    // ---- folders ----
    function url(path) {
        return "file://" + path;
    }
    // A fresh working folder, made the working folder. Each gets a name of its own: a folder removed and
    // made again under the working folder's own name is not watched anew.
    function useWorkingFolder(name) {
        const path = Disk.freshFolder(name + "_" + (++folderCount));
        verify(fs.createValidWorkingDirectory(url(path)));
        fs.workingDirUrl = url(path);
        verify(fs.workingDirIsValid);
        return path;
    }
    function showFolder(working, number) {
        return working + "/KXP-SHW/SHOW" + String(number).padStart(4, "0");
    }
    // Shows written behind the page's back appear once the folder watch has seen them.
    function writeShows(working, kinds) {
        for (let i = 0; i < kinds.length; ++i)
            verify(Disk.writeShow(showFolder(working, i), "Show " + i, kinds[i]));
        tryCompare(showManager.shows.items, "count", kinds.length, 5000);
    }

    // ---- popups ----
    function popups() {
        return child(window.contentItem, "popupManager").popups();
    }
    function topPopup() {
        const list = popups();
        return list.length > 0 ? list[list.length - 1].object : null;
    }
    function closePopups() {
        for (const popup of popups())
            popup.destroy();
        wait(0);
    }
    // The dialog on top, with its lines.
    function dialogWith(line1, line2) {
        const dialog = topPopup();
        verify(dialog, "a dialog: " + line1);
        compare(dialog.line1Text, line1);
        compare(dialog.line2Text, line2);
        return dialog;
    }
    // Presses a dialog's button: the right-hand (confirming) one or the other.
    function answer(dialog, right) {
        const box = dialog.dialogRect;
        const count = dialog.buttonModel.count;
        const x = count > 1 ? box.width * (right ? 0.75 : 0.25) : box.width / 2;
        const before = popups().length;
        mouseClick(box, x, box.height - 10);
        tryVerify(() => popups().length < before || topPopup() !== dialog, 5000, "the dialog closes");
    }
    function typeName(name) {
        const field = child(topPopup(), "textInput");
        tryVerify(() => field.activeFocus, 5000, "the name field takes the keys");
        for (const key of name)
            keyClick(key);
        keyClick(Qt.Key_Return);
    }
    function row(list, index) {
        const view = list.listView;
        view.positionViewAtIndex(index, ListView.Contain);
        view.forceLayout();
        const rows = view.contentItem.children;
        for (let i = 0; i < rows.length; ++i) {
            if (rows[i].index === index)
                return rows[i];
        }
        return null;
    }
    function clickRow(list, index, button) {
        const item = row(list, index);
        verify(item, "row " + index);
        mouseClick(item, item.width / 2, item.height / 2, button === undefined ? Qt.LeftButton : button);
    }
    // Chooses the reveal entry of the menu that a right-click opened.
    function reveal() {
        const menu = topPopup();
        tryCompare(menu, "opacity", 1, 5000);
        mouseClick(child(menu, "menuButton_" + ConnectionInterface.fileIO.revealFileString));
    }
    function button(page, name) {
        return child(page, name + "Button");
    }

    // ---- the page ----

    // Utility, Data, then each tab: the show page, the scene files and the libraries' place, above the
    // working folder's line; online the firmware page alone.
    function test_reachedFromTheTitleBar() {
        const page = dataPage();
        compare(page.currentTab, UtilityData.Shows);
        const labels = [];
        for (let tab = 0; tab < UtilityData.Count; ++tab)
            labels.push(child(tabOf(page, tab), "label").text);
        compare(labels, ["Shows", "Scenes", "Libraries"]);
        verify(page.showFileManager.visible);
        verify(child(page, "workingDirectoryBrowser").visible);
        mouseClick(tabOf(page, UtilityData.Scenes));
        verify(page.sceneFileManager.visible);
        verify(!page.showFileManager.visible);
        mouseClick(tabOf(page, UtilityData.Libraries));
        verify(page.librariesPlace.visible);
        verify(child(page, "libraryFileManager").visible);
        verify(!page.sceneFileManager.visible);
        verify(!page.firmwarePage || !page.firmwarePage.visible, "no firmware page offline");
        normal.isOffline = false;
        const online = dataPage();
        compare(online, page, "one page for both sessions");
        verify(!child(page, "offlineContent").visible);
        verify(page.firmwarePage && page.firmwarePage.visible);
        compare(page.firmwarePage.width, page.width);
    }

    // ---- the show page ----
    function test_buttonsThatRespond_data() {
        const all = ["recall", "share", "storeNew", "overwrite", "delete", "newShow"];
        return [{
                "tag": "no show selected, folder valid",
                "shows": 0,
                "valid": true,
                "saveOnly": false,
                "shown": all,
                "responding": ["storeNew", "newShow"]
            }, {
                "tag": "a show selected",
                "shows": 1,
                "valid": true,
                "saveOnly": false,
                "shown": all,
                "responding": all
            }, {
                "tag": "no valid folder",
                "shows": 0,
                "valid": false,
                "saveOnly": false,
                "shown": all,
                "responding": ["newShow"]
            }, {
                "tag": "save-only mode",
                "shows": 1,
                "valid": true,
                "saveOnly": true,
                "shown": ["storeNew", "overwrite"],
                "responding": ["storeNew", "overwrite"]
            }];
    }
    function test_buttonsThatRespond(data) {
        const page = showFiles();
        if (data.valid) {
            const working = useWorkingFolder("responding");
            writeShows(working, Array(data.shows).fill(2));
        } else {
            fs.workingDirUrl = url(Disk.freshFolder("noLayout"));
            verify(!fs.workingDirIsValid);
        }
        page.saveOnlyMode = data.saveOnly;
        compare(page.bShowSelected, data.shows > 0);
        for (const name of ["recall", "share", "storeNew", "overwrite", "delete", "newShow"]) {
            const shown = data.shown.indexOf(name) >= 0;
            compare(button(page, name).visible, shown, name + " shown");
            if (!shown)
                continue;
            const before = popups().length;
            mouseClick(button(page, name));
            const responded = popups().length > before || UrlCatcher.urls().length > 0;
            compare(responded, data.responding.indexOf(name) >= 0, name);
            closePopups();
            UrlCatcher.clear();
        }
        // The name editor and the list stay in save-only mode too.
        verify(child(page, "nameEditor").visible);
        compare(child(page, "nameEditor").enabled, data.shows > 0);
        verify(page.showList.visible);
    }

    // The list: each show's number in four digits and the type of an earlier-layout or unusable show.
    function test_showList() {
        const page = showFiles();
        const working = useWorkingFolder("list");
        writeShows(working, [2, 1, 0]);
        const texts = [];
        for (let index = 0; index < 3; ++index) {
            const item = row(page.showList, index);
            texts.push([child(item, "name").text, child(item, "value").text, child(item, "typeText").text].join("|"));
        }
        compare(texts, ["Show 0|0000|", "Show 1|0001|KX V1", "Show 2|0002|Invalid"]);
        compare(page.selectedShowName, "Show 0", "the first show is chosen");
        compare(child(page, "nameEditor").boxText, "Show 0");
        clickRow(page.showList, 2);
        compare(page.selectedShowName, "Show 2");
        compare(child(page, "nameEditor").boxText, "Show 2");
        compare(showManager.shows.currentIndex, 2);
    }

    // Store New asks for a name and writes the show; the list shows it.
    function test_storeNew() {
        const page = showFiles();
        const working = useWorkingFolder("store");
        mouseClick(button(page, "storeNew"));
        compare(topPopup().objectName, "showNameDialog");
        compare(topPopup().dialogText, "Enter new show name:");
        compare(topPopup().maximumLength, 16);
        typeName("Matinee");
        tryCompare(showManager.shows.items, "count", 1, 5000);
        compare(popups().length, 0);
        compare(Disk.entries(working + "/KXP-SHW"), ["SHOW0000"]);
        compare(Disk.entries(showFolder(working, 0)).indexOf("NVDATA.DAT") >= 0, true);
        compare(page.selectedShowName, "Matinee");
        compare(page.lastStoreNewIndex, -1);
    }

    // A hundred shows leave no room: the store fails before any name is asked.
    function test_storeWhenFull() {
        const page = showFiles();
        const working = useWorkingFolder("full");
        for (let number = 0; number < 100; ++number)
            verify(Disk.makeFolder(showFolder(working, number)));
        tryCompare(showManager.shows.items, "count", 100, 5000);
        mouseClick(button(page, "storeNew"));
        answer(dialogWith("Show store failed", "Storage full"), false);
        compare(popups().length, 0, "no name is asked");
        compare(Disk.entries(working + "/KXP-SHW").length, 100);
    }

    // The recall's result: its title and what failed to import; an unusable show changes nothing.
    function test_recall_data() {
        return [{
                "tag": "every file loads",
                "kind": 2,
                "badScenes": 0,
                "badLibraries": 0,
                "title": "Show Recall",
                "body": "Success",
                "recalled": true
            }, {
                "tag": "two libraries fail",
                "kind": 2,
                "badScenes": 0,
                "badLibraries": 2,
                "title": "Show Recall",
                "body": "Failed to import: 2 libraries",
                "recalled": true
            }, {
                "tag": "one scene and one library fail",
                "kind": 2,
                "badScenes": 1,
                "badLibraries": 1,
                "title": "Show Recall",
                "body": "Failed to import: 1 scene and 1 library",
                "recalled": true
            }, {
                "tag": "an invalid show",
                "kind": 0,
                "badScenes": 0,
                "badLibraries": 0,
                "title": "Show Recall Failed",
                "body": "Current state invalid",
                "recalled": false
            }];
    }
    function test_recall(data) {
        const page = showFiles();
        const working = useWorkingFolder("recall");
        const folder = showFolder(working, 0);
        verify(Disk.writeShow(folder, "Recalled", data.kind));
        // A name of each case's own, so that an earlier recall cannot pass for this one.
        const name = "From show " + folderCount;
        verify(Disk.writeScene(folder + "/SCENE004.DAT", name, true));
        for (let i = 0; i < data.badScenes; ++i)
            verify(Disk.writeScene(folder + "/SCENE00" + i + ".DAT", "", false));
        for (let i = 0; i < data.badLibraries; ++i)
            verify(Disk.writeFile(folder + "/LIB00" + i + ".DAT", "not a library"));
        tryCompare(showManager.shows.items, "count", 1, 5000);
        const slot = () => sceneManager.fullSceneMenuModel.items.get(4).buttonText;
        const before = slot();
        verify(before !== name);
        mouseClick(button(page, "recall"));
        answer(dialogWith("Show", "All current settings, scenes and libraries will be overwritten.<br>Are you sure you want to proceed?"), true);
        const result = dialogWith(data.title, data.body);
        compare(result.buttonModel.count, 1, "OK only");
        verify(!result.showHorizontalButtonDivider);
        answer(result, false);
        compare(slot(), data.recalled ? name : before);
    }

    // Overwriting a show of the earlier layout offers a new show instead; the show stays as it was.
    function test_earlierLayoutShowOffersANewShow() {
        const page = showFiles();
        const working = useWorkingFolder("earlier");
        writeShows(working, [1]);
        const before = Disk.snapshot(working);
        mouseClick(button(page, "overwrite"));
        answer(dialogWith("V1 show cannot be overwritten.", "Store a new show instead?"), true);
        compare(topPopup().objectName, "showNameDialog", "the new show's name is asked");
        closePopups();
        compare(Disk.snapshot(working), before);
    }

    // An overwrite writes the show anew; one that cannot be written is told and keeps every file.
    function test_overwrite_data() {
        return [{
                "tag": "written",
                "blocked": false
            }, {
                "tag": "the write fails",
                "blocked": true
            }];
    }
    function test_overwrite(data) {
        const page = showFiles();
        const working = useWorkingFolder("overwrite");
        writeShows(working, [2]);
        verify(Disk.writeFile(showFolder(working, 0) + "/NOTES.TXT", "kept"));
        const before = Disk.snapshot(working);
        mouseClick(button(page, "overwrite"));
        const question = dialogWith("Overwrite Show contents", "Are you sure you want to continue?");
        // No file of the show can be written whole.
        if (data.blocked)
            verify(Disk.limitFileSize(1000));
        answer(question, true);
        Disk.clearFileSizeLimit();
        const after = Disk.snapshot(working);
        if (data.blocked) {
            answer(dialogWith("Show store failed", "Cannot write to file path"), false);
            compare(after, before);
        } else {
            compare(popups().length, 0, "nothing to tell");
            verify(after["KXP-SHW/SHOW0000/NVDATA.DAT"] !== before["KXP-SHW/SHOW0000/NVDATA.DAT"], "the state written anew");
            compare(after["KXP-SHW/SHOW0000/NOTES.TXT"], before["KXP-SHW/SHOW0000/NOTES.TXT"]);
            compare(after["KXP-SHW/SHOW0000/SHOW.DAT"], before["KXP-SHW/SHOW0000/SHOW.DAT"], "the name kept");
        }
    }

    // Rename through the name editor, and delete after the question.
    function test_renameAndDelete() {
        const page = showFiles();
        const working = useWorkingFolder("rename");
        writeShows(working, [2, 2]);
        clickRow(page.showList, 1);
        mouseClick(child(page, "nameEditor"));
        compare(topPopup().dialogText, "Enter show name:");
        keyClick(Qt.Key_Backspace);
        typeName("Encore");
        compare(page.selectedShowName, "Encore");
        compare(child(page, "nameEditor").boxText, "Encore");
        compare(showManager.shows.items.get(showManager.shows.indexForValue(1)).buttonText, "Encore");
        mouseClick(button(page, "delete"));
        answer(dialogWith("Delete Show", "Are you sure you want to continue?"), false);
        compare(Disk.entries(working + "/KXP-SHW"), ["SHOW0000", "SHOW0001"], "kept when declined");
        mouseClick(button(page, "delete"));
        answer(dialogWith("Delete Show", "Are you sure you want to continue?"), true);
        compare(Disk.entries(working + "/KXP-SHW"), ["SHOW0000"]);
        tryCompare(showManager.shows.items, "count", 1, 5000);
    }

    // A show whose folder also holds the person's own files: the question before the delete names them,
    // declined it keeps everything, and confirmed it takes the show with the files it named.
    function test_deleteNamesThePersonsFiles() {
        const page = showFiles();
        const working = useWorkingFolder("persons");
        writeShows(working, [2]);
        const folder = showFolder(working, 0);
        verify(Disk.writeFile(folder + "/NOTES.TXT", "the person's notes"));
        verify(Disk.makeFolder(folder + "/Photos"));
        const before = Disk.snapshot(working);
        const question = "Its folder also holds files that are not the show's, deleted with it: NOTES.TXT, Photos<br>Are you sure you want to continue?";
        mouseClick(button(page, "delete"));
        answer(dialogWith("Delete Show", question), false);
        compare(Disk.snapshot(working), before, "kept when declined");
        mouseClick(button(page, "delete"));
        answer(dialogWith("Delete Show", question), true);
        compare(Disk.entries(working + "/KXP-SHW"), []);
        tryCompare(showManager.shows.items, "count", 0, 5000);
    }

    // Share hands the zipped show to the desktop; a right-click on a show reveals its folder.
    function test_shareAndReveal() {
        const page = showFiles();
        const working = useWorkingFolder("share");
        writeShows(working, [2]);
        mouseClick(button(page, "share"));
        compare(UrlCatcher.urls().length, 1);
        verify(UrlCatcher.urls()[0].startsWith("file://"), UrlCatcher.urls()[0]);
        UrlCatcher.clear();
        clickRow(page.showList, 0, Qt.RightButton);
        reveal();
        compare(UrlCatcher.urls(), [url(showFolder(working, 0))]);
    }

    // New... opens the template picker; Create New asks before the template replaces the state.
    function test_newShowFromTemplate() {
        const page = showFiles();
        mouseClick(button(page, "newShow"));
        const picker = topPopup();
        compare(picker.objectName, "templatePicker");
        const list = child(picker, "templateList");
        compare(list.count(), 3);
        mouseClick(child(picker, "createNewButton"));
        const question = dialogWith("Current Show/Scene/Library changes will be lost.", "Are you sure you want to continue?");
        tryVerify(() => popups().length === 1, 5000, "the picker is closed");
        answer(question, false);
        compare(popups().length, 0);
    }

    // While the show manager is busy a layer with its reason takes every press.
    function test_busyLayer() {
        showFiles();
        ShowFeed.recallStarted();
        const layer = topPopup();
        compare(layer.objectName, "showBusyLayer");
        compare(child(layer, "busyText").text, "Recalling show\nPlease wait");
        compare(popups()[popups().length - 1].name, "MainPageBlockingPopUp");
        mouseClick(layer, 5, 5);
        compare(topPopup(), layer, "a press does not close it");
        ShowFeed.recallDone();
        tryVerify(() => popups().length === 0, 5000, "gone once the recall is done");
    }

    // ---- the scene files ----
    function localRowOf(slot) {
        return sceneManager.filteredSceneMenuModel.indexForValue(slot);
    }
    // Puts a scene named name into the console's slot, by way of a working file of the given number, and
    // waits for the local list to show it.
    function storeScene(working, number, slot, name) {
        const files = sceneManager.storageSceneMenuModel;
        const count = files.items.count;
        verify(Disk.writeScene(working + "/KXP-SCN/SCENE" + String(number).padStart(3, "0") + ".DAT", name, true));
        tryCompare(files.items, "count", count + 1, 5000);
        verify(sceneManager.overwriteLocal(slot, files.indexForValue(number)));
        tryCompare(sceneManager.fullSceneMenuModel.items.get(slot), "buttonText", name, 5000);
    }

    // Copies both ways: the target list flashes and the title bar tells the copy.
    function test_copiesBothWays() {
        const page = sceneFiles();
        const working = useWorkingFolder("scenes");
        verify(Disk.writeScene(working + "/KXP-SCN/SCENE000.DAT", "Verse", true));
        tryCompare(sceneManager.storageSceneMenuModel.items, "count", 1, 5000);
        const titleBar = window.mainPage.titleBar;
        clickRow(page.workingListBox, 0);
        compare(page.masterMenu, page.constWorkingList);
        const toLocal = button(page, "toLocal");
        compare(toLocal.buttonText, "< To Local");
        const flashed = child(page, "localFlash");
        let started = false;
        flashed.started.connect(() => started = true);
        mouseClick(toLocal);
        verify(started, "the local list flashes");
        compare(titleBar.informationMessage, "Copied Verse");
        compare(String(titleBar.informationColour), String(Qt.color("lime")));
        storeScene(working, 9, 7, "Chorus");
        clickRow(page.localListBox, localRowOf(7));
        compare(page.masterMenu, page.constLocalList);
        mouseClick(button(page, "toWorking"));
        compare(titleBar.informationMessage, "Copied Chorus");
        tryCompare(sceneManager.storageSceneMenuModel.items, "count", 3, 5000);
        compare(Disk.entries(working + "/KXP-SCN"), ["SCENE000.DAT", "SCENE001.DAT", "SCENE009.DAT"]);
    }

    // A working file that fails its checks is marked and can be chosen, but not copied to the console.
    function test_invalidWorkingFile() {
        const page = sceneFiles();
        const working = useWorkingFolder("invalidScene");
        verify(Disk.writeScene(working + "/KXP-SCN/SCENE003.DAT", "", false));
        tryCompare(sceneManager.storageSceneMenuModel.items, "count", 1, 5000);
        const item = row(page.workingListBox, 0);
        verify(child(item, "invalidMark").visible);
        compare(child(item, "fileNumber").text, "003");
        clickRow(page.workingListBox, 0);
        compare(page.workingListBox.currentIndex, 0, "chosen");
        verify(!button(page, "toLocal").enabled);
        verify(button(page, "delete").enabled);
    }

    // The overwrite variants: which list has the focus, and whether the local row holds a scene.
    function test_overwrites_data() {
        return [{
                "tag": "local focused, local row empty: overwritten at once",
                "focus": "local",
                "localStored": false,
                "text": "< To Local",
                "question": ""
            }, {
                "tag": "local focused, local row stored: asked first",
                "focus": "local",
                "localStored": true,
                "text": "<   Overwrite\nLocal",
                "question": "The local Scene file contents will be overwritten\nAre you sure you want to proceed?"
            }, {
                "tag": "working focused: asked first",
                "focus": "working",
                "localStored": true,
                "text": "Overwrite\nWorking   >",
                "question": "The Scene file contents on working will be overwritten\nAre you sure you want to proceed?"
            }];
    }
    function test_overwrites(data) {
        const page = sceneFiles();
        const working = useWorkingFolder("overwriteScene");
        verify(Disk.writeScene(working + "/KXP-SCN/SCENE005.DAT", "Bridge", true));
        tryCompare(sceneManager.storageSceneMenuModel.items, "count", 1, 5000);
        const slot = 20;
        const bridge = () => sceneManager.storageSceneMenuModel.indexForValue(5);
        if (data.localStored)
            storeScene(working, 9, slot, "Outro");
        else
            sceneManager.deleteScene(slot);
        tryCompare(sceneManager.fullSceneMenuModel.items.get(slot), "buttonText", data.localStored ? "Outro" : "", 5000);
        const before = Disk.snapshot(working);
        if (data.focus === "local") {
            clickRow(page.workingListBox, bridge());
            clickRow(page.localListBox, localRowOf(slot));
        } else {
            clickRow(page.localListBox, localRowOf(slot));
            clickRow(page.workingListBox, bridge());
        }
        const target = data.focus === "local" ? button(page, "toLocal") : button(page, "toWorking");
        compare(target.buttonText, data.text);
        const flash = child(page, data.focus === "local" ? "localFlash" : "workingFlash");
        let flashes = 0;
        flash.started.connect(() => ++flashes);
        mouseClick(target);
        if (data.question !== "")
            answer(dialogWith("Scene:" + (data.focus === "local" ? "Outro" : "Bridge"), data.question), true);
        else
            compare(popups().length, 0, "no question");
        compare(flashes, 1);
        if (data.focus === "local") {
            tryCompare(sceneManager.fullSceneMenuModel.items.get(slot), "buttonText", "Bridge", 5000);
            compare(Disk.snapshot(working), before);
        } else {
            verify(Disk.snapshot(working)["KXP-SCN/SCENE005.DAT"] !== before["KXP-SCN/SCENE005.DAT"]);
        }
    }

    // A working overwrite that cannot be written does not flash, is told in red, and keeps the file.
    function test_failedOverwriteIsTold() {
        const page = sceneFiles();
        const working = useWorkingFolder("failedScene");
        verify(Disk.writeScene(working + "/KXP-SCN/SCENE002.DAT", "Stays", true));
        tryCompare(sceneManager.storageSceneMenuModel.items, "count", 1, 5000);
        storeScene(working, 9, 30, "Refused");
        clickRow(page.localListBox, localRowOf(30));
        clickRow(page.workingListBox, sceneManager.storageSceneMenuModel.indexForValue(2));
        let flashes = 0;
        child(page, "workingFlash").started.connect(() => ++flashes);
        const before = Disk.snapshot(working);
        mouseClick(button(page, "toWorking"));
        const question = dialogWith("Scene:Stays", "The Scene file contents on working will be overwritten\nAre you sure you want to proceed?");
        verify(Disk.limitFileSize(1000));
        answer(question, true);
        Disk.clearFileSizeLimit();
        compare(flashes, 0);
        compare(window.mainPage.titleBar.informationMessage, "Failed to copy Refused");
        compare(String(window.mainPage.titleBar.informationColour), String(Qt.color("red")));
        compare(Disk.snapshot(working), before);
        // The manager's own report of the failed save.
        answer(dialogWith("Scene Overwrite Working", "Failed to save scene: a file could not be written"), false);
    }

    function test_deleteWorkingFile() {
        const page = sceneFiles();
        const working = useWorkingFolder("deleteScene");
        verify(Disk.writeScene(working + "/KXP-SCN/SCENE001.DAT", "Gone", true));
        tryCompare(sceneManager.storageSceneMenuModel.items, "count", 1, 5000);
        clickRow(page.localListBox, 0);
        verify(!button(page, "delete").enabled, "only with the working list's focus");
        clickRow(page.workingListBox, 0);
        mouseClick(button(page, "delete"));
        answer(dialogWith("Scene:Gone", "The selected Scene file on working will be deleted\nAre you sure you want to proceed?"), true);
        compare(Disk.entries(working + "/KXP-SCN"), []);
        tryCompare(sceneManager.storageSceneMenuModel.items, "count", 0, 5000);
    }

    // ---- the working folder ----
    function browser() {
        return child(dataPage(), "workingDirectoryBrowser");
    }
    function chooser() {
        const item = browser().fileDialogItem;
        acceptedSpy.target = item;
        acceptedSpy.clear();
        return item;
    }

    // The folder in white, or the request in orange; a right-click reveals only a valid folder.
    function test_browserLine_data() {
        return [{
                "tag": "valid",
                "valid": true
            }, {
                "tag": "no valid folder",
                "valid": false
            }];
    }
    function test_browserLine(data) {
        const line = browser();
        const path = data.valid ? useWorkingFolder("line") : Disk.freshFolder("lineless");
        if (!data.valid)
            fs.workingDirUrl = url(path);
        const text = child(line, "pathText");
        compare(text.text, data.valid ? path : "Set valid working directory!");
        compare(String(text.color), String(Qt.color(data.valid ? "white" : "Orange")));
        compare(child(line, "caption").text, "Working directory");
        mouseClick(child(line, "pathBox"), 10, 10, Qt.RightButton);
        compare(popups().length, data.valid ? 1 : 0);
        if (data.valid)
            reveal();
        compare(UrlCatcher.urls(), data.valid ? [url(path)] : []);
    }

    // Browse opens the folder chooser, which a cancel closes with nothing changed.
    function test_browseOpensTheChooser() {
        const line = browser();
        const path = useWorkingFolder("browse");
        const item = chooser();
        mouseClick(child(line, "browseButton"));
        verify(item.showDialog);
        verify(child(line, "browseButton").on, "latched while open");
        compare(item.folderDialog.title, "Choose working folder");
        compare(String(item.folderDialog.currentFolder), url(path));
        item.folderDialog.reject();
        verify(!item.showDialog);
        compare(String(fs.workingDirUrl), url(path));
        compare(acceptedSpy.count, 0);
    }

    // The chosen folder: valid, empty, holding shows of the older layout, or the shows folder of a
    // working folder.
    function test_chosenFolder_data() {
        return [{
                "tag": "a valid working folder",
                "shows": 0,
                "valid": true,
                "questions": [],
                "working": "chosen",
                "left": ["KXP-LIB", "KXP-SCN", "KXP-SHW"]
            }, {
                "tag": "an empty folder gets the layout",
                "shows": 0,
                "valid": false,
                "questions": [["Selected folder has incorrect layout", "Create Working Directory structure?", true]],
                "working": "chosen",
                "left": ["KXP-LIB", "KXP-SCN", "KXP-SHW"]
            }, {
                "tag": "the layout declined",
                "shows": 0,
                "valid": false,
                "questions": [["Selected folder has incorrect layout", "Create Working Directory structure?", false]],
                "working": "before",
                "left": []
            }, {
                "tag": "older shows moved, originals removed",
                "shows": 2,
                "valid": false,
                "questions": [["Selected folder has incorrect layout", "Create Working Directory structure?", true], ["All Shows successfully copied to new working directory", "Remove originals?", true]],
                "working": "chosen",
                "left": ["KXP-LIB", "KXP-SCN", "KXP-SHW"]
            }, {
                "tag": "older shows moved, originals kept",
                "shows": 2,
                "valid": false,
                "questions": [["Selected folder has incorrect layout", "Create Working Directory structure?", true], ["All Shows successfully copied to new working directory", "Remove originals?", false]],
                "working": "chosen",
                "left": ["KXP-LIB", "KXP-SCN", "KXP-SHW", "SHOW0001", "SHOW0002"]
            }];
    }
    function test_chosenFolder(data) {
        const before = useWorkingFolder("before");
        const chosen = Disk.freshFolder("chosen");
        if (data.valid)
            verify(fs.createValidWorkingDirectory(url(chosen)));
        for (let number = 1; number <= data.shows; ++number)
            verify(Disk.writeShow(chosen + "/SHOW000" + number, "Old " + number, 2));
        const original = Disk.snapshot(chosen);
        const item = chooser();
        item.folderChosen(url(chosen));
        for (const question of data.questions)
            answer(dialogWith(question[0], question[1]), question[2]);
        compare(popups().length, 0, "nothing more is asked");
        compare(Disk.entries(chosen), data.left);
        compare(String(fs.workingDirUrl), url(data.working === "chosen" ? chosen : before));
        compare(acceptedSpy.count, data.working === "chosen" ? 1 : 0);
        if (data.shows > 0) {
            const moved = Disk.snapshot(chosen + "/KXP-SHW");
            for (const path in original)
                compare(moved[path], original[path], "moved whole: " + path);
            tryCompare(showManager.shows.items, "count", 2, 5000);
        }
    }

    // Shows whose copies do not compare equal to their originals are not offered for removal.
    function test_failedMoveKeepsTheOriginals() {
        useWorkingFolder("beforeFailed");
        const chosen = Disk.freshFolder("failedMove");
        verify(Disk.writeShow(chosen + "/SHOW0001", "Old", 2));
        // A file of the same name already where the copy goes: the copy fails.
        verify(Disk.writeFile(chosen + "/KXP-SHW/SHOW0001/NVDATA.DAT", "other"));
        const original = Disk.snapshot(chosen + "/SHOW0001");
        const item = chooser();
        item.folderChosen(url(chosen));
        answer(dialogWith("Selected folder has incorrect layout", "Create Working Directory structure?"), true);
        answer(dialogWith("Copy Error", "Failed to copy Show directory SHOW0001"), false);
        compare(popups().length, 0, "no removal is offered");
        compare(Disk.snapshot(chosen + "/SHOW0001"), original);
    }

    // The shows folder of a working folder offers the parent; declined, the chosen folder itself is offered
    // the layout.
    function test_showsFolderOffersItsParent_data() {
        return [{
                "tag": "parent taken",
                "take": true
            }, {
                "tag": "parent declined",
                "take": false
            }];
    }
    function test_showsFolderOffersItsParent(data) {
        useWorkingFolder("elsewhere");
        const parentFolder = Disk.freshFolder("parent");
        verify(fs.createValidWorkingDirectory(url(parentFolder)));
        const item = chooser();
        item.folderChosen(url(parentFolder + "/KXP-SHW"));
        answer(dialogWith("Use Parent Directory?", "A valid structure was found in the parent directory"), data.take);
        if (data.take) {
            compare(popups().length, 0);
            compare(String(fs.workingDirUrl), url(parentFolder));
            compare(acceptedSpy.count, 1);
        } else {
            answer(dialogWith("Selected folder has incorrect layout", "Create Working Directory structure?"), false);
            compare(acceptedSpy.count, 0);
            verify(String(fs.workingDirUrl) !== url(parentFolder));
        }
    }

    function test_otherModeChangesNothing() {
        const path = useWorkingFolder("mode");
        const item = chooser();
        item.fileMode = "openFile";
        ignoreWarning("Unexpected fileMode openFile");
        item.folderChosen(url(Disk.freshFolder("ignored")));
        item.fileMode = "setFolder";
        compare(popups().length, 0);
        compare(String(fs.workingDirUrl), url(path));
        compare(acceptedSpy.count, 0);
    }

    // ---- the firmware page ----

    // Online the firmware page shows both versions; Update asks as the offer does and starts the update.
    function test_firmwarePage() {
        FirmwareFeed.setConsole(11, 1234, true);
        normal.isOffline = false;
        const page = dataPage().firmwarePage;
        verify(page.visible);
        const text = child(page, "versionText").text;
        verify(text.indexOf("Current Unit Firmware Version: V" + ConnectionInterface.boxVersionAndRevision) >= 0, text);
        verify(text.indexOf("App Bundled Firmware Version:" + ConnectionInterface.bundleVersionString) >= 0, text);
        const update = child(page, "updateButton");
        verify(update.enabled);
        mouseClick(update);
        const question = dialogWith("Update Firmware", "The App contains a newer firmware bundle<br>Would you like to install this remotely?");
        answer(question, false);
        verify(!window.connectionPages.uiConnectionStateMachine.otaModeState.active, "declined");
        FirmwareFeed.reset();
    }

    PopupEscapeWalker {
        id: escapeWalker
        test: testCase
        window: testCase.window
    }
    // Escape leaves each name dialog, the template picker and the show's menu as a press beside them does,
    // and answers each question of the shows, the scene files, the working folder and the firmware as its
    // No does: every file as it was, the working folder kept, nothing revealed and no update started.
    function test_escapeLeavesEveryPopupAndQuestion_data() {
        // What a case keeps: the working folder's files, and the folder itself.
        let working = "";
        let files = null;
        const prepare = shows => {
            working = useWorkingFolder("escape");
            if (shows > 0)
                writeShows(working, new Array(shows).fill(2));
            files = Disk.snapshot(working);
        };
        const kept = () => JSON.stringify(Disk.snapshot(working)) === JSON.stringify(files) && String(fs.workingDirUrl) === url(working) && UrlCatcher.urls().length === 0;
        return [{
                "tag": "Enter new show name:",
                "name": "showNameDialog",
                "open": () => {
                    const page = showFiles();
                    prepare(0);
                    mouseClick(button(page, "storeNew"));
                },
                "unchanged": kept
            }, {
                "tag": "Enter show name:",
                "name": "",
                "open": () => {
                    const page = showFiles();
                    prepare(1);
                    mouseClick(child(page, "nameEditor"));
                },
                "unchanged": kept
            }, {
                "tag": "Overwrite Show contents",
                "name": "",
                "open": () => {
                    const page = showFiles();
                    prepare(1);
                    mouseClick(button(page, "overwrite"));
                },
                "unchanged": kept
            }, {
                "tag": "Delete Show",
                "name": "",
                "open": () => {
                    const page = showFiles();
                    prepare(1);
                    mouseClick(button(page, "delete"));
                },
                "unchanged": kept
            }, {
                "tag": "the show's menu",
                "name": "",
                "open": () => {
                    const page = showFiles();
                    prepare(1);
                    clickRow(page.showList, 0, Qt.RightButton);
                },
                "unchanged": kept
            }, {
                "tag": "New Show",
                "name": "templatePicker",
                "open": () => {
                    const page = showFiles();
                    prepare(0);
                    mouseClick(button(page, "newShow"));
                },
                "unchanged": kept
            }, {
                "tag": "Current Show/Scene/Library changes will be lost.",
                "name": "",
                "open": () => {
                    const page = showFiles();
                    prepare(0);
                    mouseClick(button(page, "newShow"));
                    tryVerify(() => topPopup() && topPopup().objectName === "templatePicker", 5000, "the template picker");
                    mouseClick(child(topPopup(), "createNewButton"));
                },
                "unchanged": kept
            }, {
                "tag": "The selected Scene file on working will be deleted",
                "name": "",
                "open": () => {
                    const page = sceneFiles();
                    prepare(0);
                    verify(Disk.writeScene(working + "/KXP-SCN/SCENE001.DAT", "Kept", true));
                    files = Disk.snapshot(working);
                    tryCompare(sceneManager.storageSceneMenuModel.items, "count", 1, 5000);
                    clickRow(page.workingListBox, 0);
                    mouseClick(button(page, "delete"));
                },
                "unchanged": kept
            }, {
                "tag": "Selected folder has incorrect layout",
                "name": "",
                "open": () => {
                    prepare(0);
                    chooser().folderChosen(url(Disk.freshFolder("escapeChosen")));
                },
                "unchanged": kept
            }, {
                "tag": "Update Firmware",
                "name": "",
                "online": true,
                "open": () => {
                    FirmwareFeed.setConsole(11, 1234, true);
                    normal.isOffline = false;
                    mouseClick(child(dataPage().firmwarePage, "updateButton"));
                },
                "unchanged": () => !window.connectionPages.uiConnectionStateMachine.otaModeState.active
            }];
    }
    function test_escapeLeavesEveryPopupAndQuestion(data) {
        try {
            escapeWalker.check(data.name, data.open, data.unchanged);
        } finally {
            if (data.online)
                FirmwareFeed.reset();
        }
    }
}
