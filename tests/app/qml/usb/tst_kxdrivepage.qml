// The USB drive page over the real USB configuration manager, its drivers and meter model, with the drive's
// reports fed as the console sends them and the commands' ticks run by hand: the tabs, what each state
// shows and enables, the tracks of each sample rate, the file choosers and the file number they open,
// the next-up names, the pause flash, the seek, the times, the playback mode, and every guarded key with
// and without its permission.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"
import ".."

KXTestCase {
    id: testCase
    name: "KXDrivePage"
    width: 1818
    height: 1416
    visible: true
    when: windowShown

    // Transport states as the console reports them.
    readonly property int stopped: 1
    readonly property int armed: 2
    readonly property int active: 3
    readonly property int paused: 4
    readonly property int playRight: QtUserPermissionManager.USER_PERMISSION_KXDRIVE_PLAY
    readonly property int stereoRecordRight: QtUserPermissionManager.USER_PERMISSION_KXDRIVE_REC_STEREO
    readonly property int multiRecordRight: QtUserPermissionManager.USER_PERMISSION_KXDRIVE_REC_MULTITRACK
    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property var appColours: mainWindow ? mainWindow.appColours : null
    readonly property bool isDesktopPlatform: false
    readonly property var popupMgr: mainWindow ? Array.from(mainWindow.contentItem.children).find(child => typeof child.createPopup === "function") : null
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")
    readonly property var usb: ConnectionInterface.usbConfigManager
    readonly property var stereo: usb.kxDriveStereoDriver
    readonly property var multi: usb.kxDriveMultiDriver
    readonly property var connection: ConnectionInterface.connectionManager
    property QtObject mainPage: QtObject {
        property var refusals: []
        function userPermissionBlocked(text) {
            refusals.push(text);
        }
    }

    Component {
        id: pageComponent
        KXDrivePage {
            width: 1818
            height: 1416
        }
    }

    function initTestCase() {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        mainWindow = rootDocument.createObject(null, {
                "width": 2048,
                "height": 1536,
                "visible": true
            });
        verify(mainWindow);
        tryVerify(() => mainWindow.contentItem.width === 2048);
    }
    function cleanupTestCase() {
        mainWindow.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
        mainPage.refusals = [];
        DriveFeed.setKey(false);
        for (const transport of ["stereoPlay", "stereoRecord", "multiPlay", "multiRecord"])
            DriveFeed.transport(transport, stopped, {});
        DriveFeed.statistics([]);
        DriveFeed.error(false, 0);
        DriveFeed.error(true, 0);
        DriveFeed.playbackMode(false, 4);
        DriveFeed.playbackMode(true, 4);
        DriveFeed.routedNames(true, []);
        DriveFeed.routedNames(false, []);
        usb.resetCache();
        usb.setSampleRateIndex(0);
    }
    function cleanup() {
        popupMgr.destroyAllNonPersistentWindows();
        connection.primaryConnectionComplete = false;
        connection.normalConnection.isOffline = true;
        for (const right of [playRight, stereoRecordRight, multiRecordRight])
            UsersFeed.grant(0, right, true);
        usb.setSampleRateIndex(0);
        usb.resetCache();
        TestConsole.runTicks();
    }

    // The page, on a tab; rights given before it opens (the permission items check them as they start).
    function makePage(tab, denied) {
        if (denied !== undefined) {
            for (const right of [playRight, stereoRecordRight, multiRecordRight])
                UsersFeed.grant(0, right, right !== denied);
            connection.normalConnection.isOffline = false;
            connection.primaryConnectionComplete = true;
        }
        const page = createTemporaryObject(pageComponent, testCase);
        verify(page);
        page.selectTab(tab || 0);
        Frame.drawn(page);
        return page;
    }
    function tabOf(page, tab) {
        return tab === 1 ? page.multitrackPage : page.stereoPage;
    }
    function control(page, tab, name) {
        const item = findChild(tabOf(page, tab), name);
        verify(item, name);
        return item;
    }
    function statusOf(page, panel) {
        return findChild(findChild(page, panel), "status").text;
    }
    function withDrive() {
        DriveFeed.setKey(true);
        verify(stereo.kxDriveUSBKey && multi.kxDriveUSBKey);
    }
    // The commands a gesture sent: their payloads, once the drivers' tick has run.
    function sentBy(gesture) {
        TestConsole.runTicks();
        const before = TestConsole.sentCount();
        gesture();
        TestConsole.runTicks();
        return TestConsole.sentMessages().slice(before).map(message => message.bytes);
    }
    function openPopupContent(name) {
        const popups = popupMgr.popups();
        verify(popups.length === 1, "one popup open");
        const content = findChild(popups[0], name);
        verify(content, name);
        Frame.drawn(content);
        return content;
    }
    function clickRow(popup, row) {
        const rows = findChild(popup, "rows");
        waitForItemPolished(rows.parent);
        mouseClick(rows.itemAt(row));
    }

    function test_tabs() {
        const page = makePage(0);
        compare(page.flashInterval, 500);
        compare(page.implicitWidth, 2048);
        compare(page.implicitHeight, 1416);
        compare(page.widthScalingFactor, 1818 / 2048);
        const menu = findChild(page, "kxDriveTabMenu");
        compare(menu.labelForIndex(0), "Stereo");
        compare(menu.labelForIndex(1), "Multitrack");
        verify(page.stereoPage.visible && !page.multitrackPage.visible);
        mouseClick(menu, menu.width * 3 / 4, menu.height / 2);
        compare(page.menuIndex, 1);
        verify(!page.stereoPage.visible && page.multitrackPage.visible);
        compare(findChild(page, "multitrackPanel").titleText, "Multitrack");
        const plates = [["stereoRecordPanel", "Stereo Record", appColours.kxRed], ["stereoPlaybackPanel", "Stereo Playback", appColours.kxGreen], ["multitrackPanel", "Multitrack", appColours.kxGreen]];
        for (const [panel, title, colour] of plates) {
            const plate = findChild(findChild(page, panel), "titlePlate");
            compare(plate.titleText, title);
            compare(plate.fillColor, colour);
            compare(plate.width, page.titlePlateWidth);
        }
    }

    function test_noDrive() {
        withDrive();
        DriveFeed.stereoRecordings(["a", "b"]);
        DriveFeed.stereoPlaylist(["p"]);
        DriveFeed.projects(["m"]);
        compare(usb.stereoRecordList.items.count, 2);
        DriveFeed.setKey(false);
        const page = makePage(0);
        compare(statusOf(page, "stereoRecordPanel"), "No Drive");
        compare(statusOf(page, "stereoPlaybackPanel"), "No Drive");
        compare(statusOf(page, "multitrackPanel"), "No Drive");
        for (const [tab, row] of [[0, "recordKeys"], [0, "playbackKeys"], [1, "multitrackKeys"]]) {
            verify(!control(page, tab, row).enabled, row);
            compare(control(page, tab, row).opacity, 0.5, row);
        }
        verify(!control(page, 0, "selectTrackButton").enabled);
        verify(!control(page, 1, "selectTrackButton").enabled);
        for (const list of [usb.stereoRecordList, usb.stereoPlaybackList, usb.multiRecordList])
            compare(list.items.count, 0);
    }

    // Each case: the stereo and multitrack states besides a drive and an armed stereo play, and which rows
    // are on.
    function test_transportsExcludeEachOther_data() {
        return [{
                "tag": "nothing runs",
                "states": {},
                "stereoRows": true,
                "multiRow": true
            }, {
                "tag": "multitrack playing",
                "states": {
                    "multiPlay": active
                },
                "stereoRows": false,
                "multiRow": true
            }, {
                "tag": "multitrack paused",
                "states": {
                    "multiPlay": paused
                },
                "stereoRows": false,
                "multiRow": true
            }, {
                "tag": "multitrack recording",
                "states": {
                    "multiRecord": active
                },
                "stereoRows": false,
                "multiRow": true
            }, {
                "tag": "stereo paused",
                "states": {
                    "stereoPlay": paused
                },
                "stereoRows": true,
                "multiRow": false
            }, {
                "tag": "stereo playing",
                "states": {
                    "stereoPlay": active
                },
                "stereoRows": true,
                "multiRow": false
            }, {
                "tag": "stereo recording",
                "states": {
                    "stereoRecord": active
                },
                "stereoRows": true,
                "multiRow": false
            }];
    }
    function test_transportsExcludeEachOther(data) {
        withDrive();
        DriveFeed.transport("stereoPlay", armed, {
                "total": 1000,
                "name": "p"
            });
        for (const transport in data.states)
            DriveFeed.transport(transport, data.states[transport], {
                    "total": 1000,
                    "name": "x"
                });
        const page = makePage(0);
        compare(control(page, 0, "recordKeys").enabled, data.stereoRows);
        compare(control(page, 0, "playbackKeys").enabled, data.stereoRows);
        compare(control(page, 1, "multitrackKeys").enabled, data.multiRow);
        compare(control(page, 1, "multitrackKeys").opacity, data.multiRow ? 1 : 0.5);
    }

    // Each case: the reports, then the stereo record, stereo playback and multitrack statuses.
    function test_statuses_data() {
        return [{
                "tag": "drive, nothing chosen",
                "states": {},
                "record": "Idle",
                "playback": "Select Track...",
                "multitrack": "Select Track..."
            }, {
                "tag": "recording",
                "states": {
                    "stereoRecord": active
                },
                "record": "Recording...",
                "playback": "Select Track...",
                "multitrack": "Select Track..."
            }, {
                "tag": "stereo armed",
                "states": {
                    "stereoPlay": armed
                },
                "record": "Idle",
                "playback": "Ready",
                "multitrack": "Select Track..."
            }, {
                "tag": "stereo paused",
                "states": {
                    "stereoPlay": paused
                },
                "record": "Idle",
                "playback": "Paused",
                "multitrack": "Select Track..."
            }, {
                "tag": "stereo playing",
                "states": {
                    "stereoPlay": active
                },
                "record": "Idle",
                "playback": "Playing...",
                "multitrack": "Select Track..."
            }, {
                "tag": "drive full",
                "states": {
                    "stereoRecord": stopped
                },
                "full": true,
                "record": "No Drive",
                "playback": "Select Track...",
                "multitrack": "Select Track..."
            }, {
                "tag": "multitrack armed",
                "states": {
                    "multiPlay": armed
                },
                "record": "Idle",
                "playback": "Select Track...",
                "multitrack": "Ready"
            }, {
                "tag": "multitrack paused",
                "states": {
                    "multiPlay": paused
                },
                "record": "No Drive",
                "playback": "Select Track...",
                "multitrack": "Paused"
            }, {
                "tag": "multitrack playing",
                "states": {
                    "multiPlay": active
                },
                "record": "No Drive",
                "playback": "Select Track...",
                "multitrack": "Playing..."
            }, {
                "tag": "multitrack recording",
                "states": {
                    "multiRecord": active
                },
                "record": "No Drive",
                "playback": "Select Track...",
                "multitrack": "Recording..."
            }];
    }
    function test_statuses(data) {
        withDrive();
        for (const transport in data.states)
            DriveFeed.transport(transport, data.states[transport], {
                    "total": 1000,
                    "name": "x",
                    "full": data.full === true
                });
        const page = makePage(0);
        compare(statusOf(page, "stereoRecordPanel"), data.record);
        compare(statusOf(page, "stereoPlaybackPanel"), data.playback);
        compare(statusOf(page, "multitrackPanel"), data.multitrack);
    }

    function test_fileNames() {
        withDrive();
        DriveFeed.stereoRecordings(["a", "b", "c"]);
        DriveFeed.transport("stereoRecord", active, {
                "total": 5000,
                "name": "Rec 7"
            });
        DriveFeed.transport("stereoPlay", active, {
                "total": 5000,
                "name": "b"
            });
        const page = makePage(0);
        const recordName = findChild(findChild(page, "stereoRecordPanel"), "fileName");
        verify(recordName.visible, "the file being recorded shows while the drive records");
        compare(recordName.text, "Rec 7");
        const playName = findChild(findChild(page, "stereoPlaybackPanel"), "fileName");
        compare(playName.text, "b");
        verify(!playName.visible, "playback's name shows while Record can act");
        DriveFeed.transport("stereoRecord", stopped, {});
        verify(!recordName.visible);
        verify(playName.visible);
    }

    function test_sampleRateEnablesTheUpperTracks() {
        const page = makePage(1);
        const tracks = index => findChild(page.multitrackPage, "track" + index);
        for (const index of [0, 15])
            compare(tracks(index).opacity, 1);
        for (const index of [16, 31]) {
            compare(tracks(index).opacity, 0.3);
            compare(findChild(tracks(index), "label").color, Qt.color("black"));
        }
        usb.setSampleRateIndex(1);
        verify(usb.cacheModified, "chosen, not applied");
        for (const index of [16, 31]) {
            compare(tracks(index).opacity, 1);
            compare(findChild(tracks(index), "label").color, Qt.color("white"));
        }
        compare(findChild(tracks(31), "number").text, "32");
    }

    // Playing, the tracks show what goes to the console's inputs; otherwise what the console sends.
    function test_trackLabelsAndMeters() {
        withDrive();
        const inputs = [];
        const outputs = [];
        for (let i = 0; i < 48; ++i) {
            inputs.push("In " + i);
            outputs.push("Out " + i);
        }
        DriveFeed.routedNames(true, inputs);
        DriveFeed.routedNames(false, outputs);
        const page = makePage(1);
        const meters = usb.meterDriverHolder;
        const track = findChild(page.multitrackPage, "track5");
        compare(findChild(track, "label").text, "Out 5");
        compare(findChild(track, "meter").driver, meters.multiTrackRecordMeters.get(5));
        DriveFeed.transport("multiPlay", active, {
                "total": 1000,
                "name": "mt"
            });
        compare(findChild(track, "label").text, "In 5");
        compare(findChild(track, "meter").driver, meters.multiTrackPlayMeters.get(5));
        // The stereo record meters are labelled with the first two.
        const pair = findChild(page.stereoPage, "recordMeters");
        compare(pair.leftText, "Out 0");
        compare(pair.rightText, "Out 1");
        compare(pair.leftMeterDriver, meters.stereoRecMeter1);
        compare(findChild(page.stereoPage, "playbackMeters").leftText, "USB L");
    }

    // Each case: the track popup's tab, the row picked, and the open command's file number and flag. The
    // recordings list has a hole: its third row is the console's entry 3.
    function test_trackPopupOpensTheEntry_data() {
        return [{
                "tag": "Playback row 1",
                "tab": 0,
                "row": 1,
                "index": 1,
                "flag": 1
            }, {
                "tag": "Record row 1",
                "tab": 1,
                "row": 1,
                "index": 1,
                "flag": 0
            }, {
                "tag": "Record row 2, past the hole",
                "tab": 1,
                "row": 2,
                "index": 3,
                "flag": 0
            }];
    }
    function test_trackPopupOpensTheEntry(data) {
        withDrive();
        DriveFeed.stereoPlaylist(["p0", "p1", "p2"]);
        DriveFeed.stereoRecordings(["r0", "r1", "", "r3"]);
        const page = makePage(0);
        mouseClick(control(page, 0, "selectTrackButton"));
        const popup = openPopupContent("trackSelectPopup");
        compare(popup.pageIndex, 0, "first on Playback");
        mouseClick(findChild(popup, "tab" + data.tab));
        clickRow(popup, data.row);
        const sent = sentBy(() => mouseClick(findChild(popup, "confirmButton")));
        compare(sent, [[0x19, 0x19, 0x0E, 0x05, data.index, 0, data.flag]]);
        tryVerify(() => popupMgr.popups().length === 0);
        compare((data.tab === 0 ? usb.stereoPlaybackList : usb.stereoRecordList).currentIndex, data.row);
        // The next time it opens on the tab last used.
        mouseClick(control(page, 0, "selectTrackButton"));
        compare(openPopupContent("trackSelectPopup").pageIndex, data.tab);
    }

    // The multitrack chooser and the file chooser open the console's entry, not the row.
    function test_otherChoosersOpenTheEntry_data() {
        return [{
                "tag": "multitrack Track Select",
                "expected": [0x19, 0x19, 0x10, 0x05, 3, 0, 0]
            }, {
                "tag": "file chooser, projects",
                "chooser": true,
                "multi": true,
                "expected": [0x19, 0x19, 0x10, 0x05, 3, 0, 0]
            }, {
                "tag": "file chooser, recordings",
                "chooser": true,
                "multi": false,
                "recordings": true,
                "expected": [0x19, 0x19, 0x0E, 0x05, 3, 0, 0]
            }];
    }
    function test_otherChoosersOpenTheEntry(data) {
        withDrive();
        DriveFeed.projects(["m0", "m1", "", "m3"]);
        DriveFeed.stereoRecordings(["r0", "r1", "", "r3"]);
        const page = makePage(1);
        let sent;
        if (!data.chooser) {
            mouseClick(control(page, 1, "selectTrackButton"));
            const popup = openPopupContent("trackSelectPopup");
            compare(popup.popupTitle, "Track Select");
            compare(popup.confirmButtonText, "Select");
            clickRow(popup, 2);
            sent = sentBy(() => mouseClick(findChild(popup, "confirmButton")));
            compare(usb.multiRecordList.currentIndex, 2);
        } else {
            page.openPlaybackSelect(data.multi);
            const chooser = openPopupContent("playbackSelect");
            compare(findChild(chooser, "listToggle").visible, !data.multi);
            if (data.recordings)
                mouseClick(findChild(chooser, "listToggle"));
            compare(chooser.shownList, data.multi ? usb.multiRecordList : usb.stereoRecordList);
            const select = findChild(chooser, "selectButton");
            verify(!select.enabled, "nothing chosen yet");
            const box = chooser.listBox;
            box.listView.forceLayout();
            compare(findChild(box.listView.itemAtIndex(2), "name").text, data.multi ? "3) m3" : "3) r3");
            mouseClick(findChild(box.listView.itemAtIndex(2), "body"));
            verify(select.enabled);
            sent = sentBy(() => mouseClick(select));
        }
        compare(sent, [data.expected]);
        tryVerify(() => popupMgr.popups().length === 0);
    }

    function test_fileChooserWithoutFiles() {
        withDrive();
        const page = makePage(0);
        page.openPlaybackSelect(false);
        const chooser = openPopupContent("playbackSelect");
        const message = findChild(chooser, "emptyMessage");
        verify(message.visible);
        compare(message.text, "No tracks found.");
        verify(!findChild(chooser, "selectButton").enabled);
        compare(chooser.listBox.fontSizeValidationString, "WWWWWWWWWWWWWWWW");
    }

    // Reports that come while the track popup is open: a list refilled shorter, then the drive removed.
    function test_reportsWhileTheTrackPopupIsOpen() {
        withDrive();
        DriveFeed.stereoPlaylist(["p0", "p1", "p2", "p3"]);
        const page = makePage(0);
        mouseClick(control(page, 0, "selectTrackButton"));
        const popup = openPopupContent("trackSelectPopup");
        clickRow(popup, 3);
        const confirm = findChild(popup, "confirmButton");
        verify(confirm.enabled);
        DriveFeed.stereoPlaylist(["q0", "q1"]);
        compare(popup.popup.rowCount, 2);
        verify(!confirm.enabled, "the row chosen is gone");
        clickRow(popup, 1);
        verify(confirm.enabled);
        DriveFeed.setKey(false);
        compare(popup.popup.rowCount, 0);
        verify(!confirm.enabled);
        compare(sentBy(() => mouseClick(confirm)), []);
    }

    // Each case: the file playing and the stereo folder; the name after it in the recordings list.
    function test_nextUp_data() {
        return [{
                "tag": "first",
                "name": "a",
                "next": "b"
            }, {
                "tag": "last",
                "name": "c",
                "next": ""
            }, {
                "tag": "not in the list",
                "name": "zz",
                "next": ""
            }, {
                "tag": "none",
                "name": "",
                "next": ""
            }];
    }
    function test_nextUp(data) {
        withDrive();
        DriveFeed.stereoRecordings(["a", "b", "c"]);
        DriveFeed.stereoPlaylist(["c", "a"]);
        DriveFeed.projects(["a", "b", "c"]);
        DriveFeed.transport("stereoPlay", armed, {
                "total": 1000,
                "name": data.name
            });
        DriveFeed.transport("multiPlay", armed, {
                "total": 1000,
                "name": data.name
            });
        const page = makePage(0);
        compare(stereo.folderIndex, 0);
        compare(findChild(page.stereoPage, "nextName").text, data.next);
        compare(findChild(page.multitrackPage, "nextName").text, data.next);
        compare(page.stereoPage.nextFilenameString("c", 1), "a", "folder 1 reads the play list");
    }

    function test_playFlashesWhilePaused() {
        withDrive();
        DriveFeed.transport("stereoPlay", active, {
                "total": 1000,
                "name": "a"
            });
        const page = makePage(0);
        const play = control(page, 0, "playKey");
        verify(play.on, "latched while playing");
        compare(findChild(play, "icon").source, Qt.url("qrc:/Pause"));
        DriveFeed.transport("stereoPlay", paused, {
                "total": 1000,
                "name": "a"
            });
        const changes = [];
        play.onChanged.connect(() => changes.push(Date.now()));
        tryVerify(() => changes.length >= 3, 5000, "it flashes");
        for (let i = 1; i < changes.length; ++i)
            verify(changes[i] - changes[i - 1] >= 400, "every 500 ms: " + (changes[i] - changes[i - 1]));
        DriveFeed.transport("stereoPlay", armed, {
                "total": 1000,
                "name": "a"
            });
        verify(!play.on);
        compare(findChild(play, "icon").source, Qt.url("qrc:/Play"));
    }

    // Each case: the tab, the control, the states that let it act, the permission it needs and the command
    // one press sends with it.
    function test_guardedControls_data() {
        const stereoPlaying = {
            "stereoPlay": active
        };
        const multiPlaying = {
            "multiPlay": active
        };
        return [{
                "tag": "stereo record Stop",
                "tab": 0,
                "control": "recordStopKey",
                "states": {
                    "stereoRecord": armed
                },
                "right": stereoRecordRight,
                "command": [0x19, 0x19, 0x0F, 1, 0xFF, 0, 0, 0]
            }, {
                "tag": "stereo Record",
                "tab": 0,
                "control": "recordKey",
                "states": {},
                "right": stereoRecordRight,
                "command": [0x19, 0x19, 0x0F, 3, 0xFF, 0, 0, 0]
            }, {
                "tag": "stereo Previous",
                "tab": 0,
                "control": "previousKey",
                "states": stereoPlaying,
                "right": playRight,
                "command": [0x19, 0x19, 0x0E, 0, 0xFF, 0, 0, 0]
            }, {
                "tag": "stereo Stop",
                "tab": 0,
                "control": "playbackStopKey",
                "states": stereoPlaying,
                "right": playRight,
                "command": [0x19, 0x19, 0x0E, 1, 0xFF, 0, 0, 0]
            }, {
                "tag": "stereo Play",
                "tab": 0,
                "control": "playKey",
                "states": stereoPlaying,
                "right": playRight,
                "command": [0x19, 0x19, 0x0E, 2, 0xFF, 0, 0, 0]
            }, {
                "tag": "stereo Next",
                "tab": 0,
                "control": "nextKey",
                "states": stereoPlaying,
                "right": playRight,
                "command": [0x19, 0x19, 0x0E, 4, 0xFF, 0, 0, 0]
            }, {
                "tag": "multitrack Previous",
                "tab": 1,
                "control": "previousKey",
                "states": multiPlaying,
                "right": playRight,
                "command": [0x19, 0x19, 0x10, 0, 0xFF, 0, 0, 0]
            }, {
                "tag": "multitrack Stop while playing",
                "tab": 1,
                "control": "stopKey",
                "states": multiPlaying,
                "right": playRight,
                "command": [0x19, 0x19, 0x10, 1, 0xFF, 0, 0, 0]
            }, {
                "tag": "multitrack Stop while recording",
                "tab": 1,
                "control": "stopKey",
                "states": {
                    "multiRecord": active
                },
                "right": multiRecordRight,
                "command": [0x19, 0x19, 0x11, 1, 0xFF, 0, 0, 0]
            }, {
                "tag": "multitrack Play",
                "tab": 1,
                "control": "playKey",
                "states": multiPlaying,
                "right": playRight,
                "command": [0x19, 0x19, 0x10, 2, 0xFF, 0, 0, 0]
            }, {
                "tag": "multitrack Record",
                "tab": 1,
                "control": "recordKey",
                "states": {},
                "right": multiRecordRight,
                "command": [0x19, 0x19, 0x11, 3, 0xFF, 0, 0, 0]
            }, {
                "tag": "multitrack Next",
                "tab": 1,
                "control": "nextKey",
                "states": multiPlaying,
                "right": playRight,
                "command": [0x19, 0x19, 0x10, 4, 0xFF, 0, 0, 0]
            }];
    }
    function test_guardedControls(data) {
        for (const permitted of [true, false]) {
            withDrive();
            for (const transport in data.states)
                DriveFeed.transport(transport, data.states[transport], {
                        "total": 1000,
                        "name": "a"
                    });
            mainPage.refusals = [];
            const page = makePage(data.tab, permitted ? -1 : data.right);
            const key = control(page, data.tab, data.control);
            verify(key.enabled, "the key can act");
            const sent = sentBy(() => mouseClick(key));
            if (permitted) {
                compare(sent, [data.command]);
                compare(mainPage.refusals, []);
            } else {
                compare(sent, [], "refused: nothing sent");
                compare(mainPage.refusals, [ConnectionInterface.userPermissionManager.permissionStrings[data.right]]);
            }
            page.destroy();
            cleanup();
        }
    }

    // The seek and the playback-mode key are covered without the play permission; the track choosers
    // are not guarded.
    function test_coveredControls_data() {
        return [{
                "tag": "stereo seek",
                "tab": 0,
                "control": "playbackTimeline"
            }, {
                "tag": "stereo playback mode",
                "tab": 0,
                "control": "playbackModeButton"
            }, {
                "tag": "multitrack seek",
                "tab": 1,
                "control": "multitrackTimeline"
            }, {
                "tag": "multitrack playback mode",
                "tab": 1,
                "control": "playbackModeButton"
            }];
    }
    function test_coveredControls(data) {
        withDrive();
        DriveFeed.transport("stereoPlay", data.tab === 0 ? active : stopped, {
                "total": 100000,
                "current": 50000,
                "name": "a"
            });
        DriveFeed.transport("multiPlay", data.tab === 1 ? active : stopped, {
                "total": 100000,
                "current": 50000,
                "name": "a"
            });
        const page = makePage(data.tab, playRight);
        const target = control(page, data.tab, data.control);
        const item = target.seek || target;
        const sent = sentBy(() => {
                mousePress(item, item.width / 2, item.height / 2);
                mouseMove(item, item.width * 3 / 4, item.height / 2, -1, Qt.LeftButton);
                mouseRelease(item, item.width * 3 / 4, item.height / 2);
            });
        compare(sent, []);
        compare(mainPage.refusals, [ConnectionInterface.userPermissionManager.permissionStrings[playRight]]);
        compare(popupMgr.popups().length, 0, "no popup opens");
        if (target.seek)
            fuzzyCompare(target.seek.shownValue, 0.5, 0.001);
    }

    // Each case: the play report's total and current time and what a drag to three quarters sends.
    function test_seek_data() {
        return [{
                "tag": "a file of 200 s",
                "total": 200000,
                "current": 0,
                "sent": true
            }, {
                "tag": "a file without length",
                "total": 0,
                "current": 0,
                "sent": false
            }];
    }
    function test_seek(data) {
        withDrive();
        DriveFeed.transport("stereoPlay", armed, {
                "total": data.total,
                "current": data.current,
                "name": "a"
            });
        const page = makePage(0);
        const seek = control(page, 0, "playbackTimeline").seek;
        verify(seek.enabled);
        compare(seek.shownValue, 0);
        const knob = seek.faderKnob;
        compare(sentBy(() => mouseClick(knob)), [], "a tap sends nothing");
        const from = knob.mapToItem(testCase, knob.width / 2, knob.height / 2);
        const to = from.x + 0.75 * seek.totalRange;
        const sent = sentBy(() => {
                mousePress(testCase, from.x, from.y);
                mouseMove(testCase, (from.x + to) / 2, from.y, -1, Qt.LeftButton);
                mouseMove(testCase, to, from.y, -1, Qt.LeftButton);
                mouseRelease(testCase, to, from.y);
            });
        if (data.sent) {
            compare(sent.length, 1);
            const position = sent[0][4] | (sent[0][5] << 8) | (sent[0][6] << 16) | (sent[0][7] << 24);
            compare(sent[0].slice(0, 4), [0x19, 0x19, 0x0E, 0x06]);
            verify(Math.abs(position - 150000) <= 300, "at three quarters of 200 s: " + position);
        } else {
            compare(sent, []);
            compare(seek.shownValue, 0, "the knob goes back to the start");
            compare(knob.x, seek.maxPosition);
        }
        verify(!isNaN(seek.shownValue));
    }

    // Each case: the reports and the elapsed and remaining texts of a panel.
    function test_times_data() {
        return [{
                "tag": "playback",
                "transport": "stereoPlay",
                "timeline": "playbackTimeline",
                "tab": 0,
                "total": 150000,
                "current": 60000,
                "elapsed": "00:01:00",
                "remaining": "00:01:30"
            }, {
                "tag": "recording",
                "transport": "stereoRecord",
                "timeline": "recordTimeline",
                "tab": 0,
                "total": 7200000,
                "current": 3599600,
                "elapsed": "01:00:00",
                "remaining": "01:00:00"
            }, {
                "tag": "multitrack recording",
                "transport": "multiRecord",
                "timeline": "multitrackTimeline",
                "tab": 1,
                "total": 150000,
                "current": 60000,
                "elapsed": "00:01:00",
                "remaining": "00:01:30"
            }, {
                "tag": "past the end, as the units helper gives it",
                "transport": "stereoPlay",
                "timeline": "playbackTimeline",
                "tab": 0,
                "total": 1000,
                "current": 3000,
                "elapsed": "00:00:03",
                "remaining": ConnectionInterface.unitsHelper.getStringForValue(-2000, UnitsHelper.TIME_HHMMSS, 0)
            }];
    }
    function test_times(data) {
        withDrive();
        DriveFeed.transport(data.transport, active, {
                "total": data.total,
                "current": data.current,
                "name": "a"
            });
        const page = makePage(data.tab);
        const timeline = control(page, data.tab, data.timeline);
        compare(findChild(timeline, "elapsed").text, "Elapsed: " + data.elapsed);
        compare(findChild(timeline, "remaining").text, "Remaining: " + data.remaining);
        compare(findChild(timeline, "elapsed").color, Qt.color("#43adff"));
    }

    function test_playbackMode_data() {
        return [{
                "tag": "stereo",
                "tab": 0,
                "driver": "stereo",
                "transport": 0x0E
            }, {
                "tag": "multitrack",
                "tab": 1,
                "driver": "multi",
                "transport": 0x10
            }];
    }
    function test_playbackMode(data) {
        const driver = data.tab === 0 ? stereo : multi;
        const page = makePage(data.tab);
        const button = control(page, data.tab, "playbackModeButton");
        compare(findChild(button, "modeText").text, "", "no mode reported yet");
        mouseClick(button);
        const popup = openPopupContent("playbackModePopup");
        compare(popup.popupTitle, "Playback Mode");
        clickRow(popup, 2);
        const sent = sentBy(() => mouseClick(findChild(popup, "confirmButton")));
        compare(sent, [[0x19, 0x19, data.transport, 0x07, 2, 0, 0, 0, 0]]);
        compare(driver.playbackMode, 2);
        compare(findChild(button, "modeText").text, "Repeat\nAll");
    }

    // A session with a drive playing in "Play All" ends: the page shows nothing of it for the next console,
    // which may have no drive and report no mode.
    function test_theNextSessionShowsNothingOfTheLastDrive() {
        withDrive();
        DriveFeed.stereoPlaylist(["p0"]);
        DriveFeed.projects(["m0"]);
        DriveFeed.playbackMode(false, 0);
        DriveFeed.playbackMode(true, 0);
        DriveFeed.transport("stereoPlay", active, {
                "total": 60000,
                "current": 1000,
                "name": "p0"
            });
        const page = makePage(0);
        const modeTexts = [0, 1].map(tab => findChild(control(page, tab, "playbackModeButton"), "modeText"));
        compare(modeTexts.map(text => text.text), ["Play\nAll", "Play\nAll"]);
        verify(stereo.stereoPlayActive);
        connection.cleanupSignal();
        compare(modeTexts.map(text => text.text), ["", ""]);
        verify(stereo.stereoPlayStopped);
        compare(stereo.currentPlayFilename, "");
        for (const panel of ["stereoRecordPanel", "stereoPlaybackPanel", "multitrackPanel"])
            compare(statusOf(page, panel), "No Drive", panel);
        for (const list of [usb.stereoRecordList, usb.stereoPlaybackList, usb.multiRecordList])
            compare(list.items.count, 0);
    }

    PopupEscapeWalker {
        id: escapeWalker
        test: testCase
        window: testCase.mainWindow
    }
    // Escape leaves each list popup of the two tabs as its close tab does, sending nothing.
    function test_escapeClosesPopups_data() {
        const rows = [];
        for (const [tab, name] of [[0, "stereo"], [1, "multitrack"]]) {
            rows.push({
                    "tag": "Playback Mode, " + name,
                    "tab": tab,
                    "button": "playbackModeButton",
                    "name": "playbackModePopup"
                });
            rows.push({
                    "tag": "Track Select, " + name,
                    "tab": tab,
                    "button": "selectTrackButton",
                    "name": "trackSelectPopup"
                });
        }
        return rows;
    }
    function test_escapeClosesPopups(data) {
        withDrive();
        DriveFeed.stereoPlaylist(["p0", "p1", "p2"]);
        DriveFeed.projects(["m0", "m1", "", "m3"]);
        const page = makePage(data.tab);
        const sent = sentBy(() => escapeWalker.check(data.name, () => mouseClick(control(page, data.tab, data.button))));
        compare(sent, [], "nothing sent");
    }

    function test_errorsAndBufferUse() {
        withDrive();
        DriveFeed.transport("stereoRecord", active, {
                "total": 1000,
                "name": "r",
                "errors": 4
            });
        DriveFeed.error(false, 1);
        DriveFeed.statistics([[50, 1], [100, 1], [0, 0], [0, 0], [0, 0], [0, 0]]);
        const page = makePage(0);
        const buffer = findChild(page.stereoPage, "recordBuffer");
        compare(buffer.errorCount, 4);
        compare(findChild(buffer, "errors").text, "Errors: 4");
        compare(buffer.meterValue, stereo.usbRecordLoad);
        compare(findChild(page.stereoPage, "playbackBuffer").meterValue, stereo.usbPlaybackLoad);
        compare(findChild(findChild(page, "stereoRecordPanel"), "errorString").text, stereo.errorString);
        verify(stereo.errorString !== "");
        DriveFeed.error(false, 0);
        compare(findChild(findChild(page, "stereoRecordPanel"), "errorString").text, "");
    }
}
