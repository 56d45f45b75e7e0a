// The MIDI page over the real MIDI manager, the console's values fed as the console sends them: a fresh
// offline session on each model shows no clash, a DUV unit dragged onto the main channel shows the red
// cross and keeps Apply off, the DAW channel follows the main channel, the fader law chosen in the list
// popup enables Apply and Cancel takes it back, and the permission covers the value boxes and the
// drop-down but not Apply and Cancel.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"
import ".."

KXTestCase {
    id: testCase
    name: "MIDI"
    width: 2048
    height: 1416
    visible: true
    when: windowShown

    readonly property int destMidi: 31
    readonly property int paramMain: 13
    readonly property int paramLaw: 24
    readonly property int paramDuv: 25
    readonly property int midiPermission: QtUserPermissionManager.USER_PERMISSION_MIDI
    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property var appColours: mainWindow ? mainWindow.appColours : null
    readonly property bool isDesktopPlatform: false
    readonly property var popupMgr: mainWindow ? Array.from(mainWindow.contentItem.children).find(child => typeof child.createPopup === "function") : null
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")
    readonly property var manager: ConnectionInterface.midiManager
    readonly property var connection: ConnectionInterface.connectionManager
    property QtObject mainPage: QtObject {
        property var refusals: []
        function userPermissionBlocked(text) {
            refusals.push(text);
        }
    }

    Component {
        id: pageComponent
        MIDI {
            width: 1838
            height: 1416
        }
    }
    SignalSpy {
        id: focusSpy
        signalName: "mouseFocus"
    }

    function initTestCase() {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        // Shown: the list popup opens in it and takes real clicks there.
        mainWindow = rootDocument.createObject(null, {
                "width": 2048,
                "height": 1536,
                "visible": true
            });
        verify(mainWindow);
        tryVerify(() => mainWindow.contentItem.width === 2048);
        verify(popupMgr);
        verify(manager);
    }
    function cleanupTestCase() {
        mainWindow.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
        // The console: main channel 1, linear law, no DUV unit on a channel; a recall loads them.
        ConsoleFeed.param32(destMidi, paramMain, 0);
        ConsoleFeed.param32(destMidi, paramLaw, 0);
        for (let unit = 0; unit < 4; ++unit)
            ConsoleFeed.param(destMidi, paramDuv, 8 + unit, 255);
        ConsoleFeed.sceneRecall();
        compare(manager.showApplyCancel, false);
        mainPage.refusals = [];
    }
    function cleanup() {
        ConsoleModelFeed.restoreShow();
        popupMgr.destroyAllNonPersistentWindows();
        connection.primaryConnectionComplete = false;
        connection.normalConnection.isOffline = true;
        UsersFeed.grant(0, midiPermission, true);
    }

    function makePage() {
        const page = createTemporaryObject(pageComponent, testCase);
        verify(page);
        return page;
    }
    function button(page, name) {
        return findChild(page, name);
    }

    // A press held until the box takes the drag, then a move to the right by the given share of a full sweep.
    function dragBox(box, steps) {
        focusSpy.target = box;
        focusSpy.clear();
        const y = box.height / 2;
        mousePress(box, 10, y);
        focusSpy.wait();
        // The range is swept by four widths of travel; a pixel more keeps the step off its edge.
        mouseMove(box, 10 + steps * 4 * box.width / (box.valueMax - box.valueMin) + 1, y);
        mouseRelease(box, 10 + steps * 4 * box.width / (box.valueMax - box.valueMin) + 1, y);
    }

    function test_aFreshOfflineSessionShowsNoClash_data() {
        return [{
                "tag": "KX1+",
                "box": 11
            }, {
                "tag": "KX2+",
                "box": 12
            }, {
                "tag": "KX3+",
                "box": 13
            }];
    }
    // The model's own default show, as an offline session starts on it: no DUV unit on a MIDI channel, so
    // no cross; Apply is off only because nothing was edited, and the first edit turns it on.
    function test_aFreshOfflineSessionShowsNoClash(data) {
        verify(ConsoleModelFeed.startFreshSession(data.box));
        const page = makePage();
        for (let unit = 0; unit < 4; ++unit) {
            compare(manager.duvMidiChannels[unit], 255, "DUV " + (unit + 1));
            compare(manager.duvMidiChannelUnavailable[unit], false, "DUV " + (unit + 1));
            verify(!findChild(page, "crossRed" + unit).visible, "DUV " + (unit + 1));
            compare(findChild(page, "duvBox" + unit).text, "N/A");
        }
        compare(manager.showApplyCancel, false);
        verify(!button(page, "applyButton").enabled);
        // Three steps up from none: channel 3, clear of the main channel 1 and the DAW channel 2.
        dragBox(findChild(page, "duvBox1"), 3);
        compare(manager.duvMidiChannels[1], 2);
        compare(manager.showApplyCancel, true);
        verify(button(page, "applyButton").enabled);
        mouseClick(button(page, "cancelButton"));
    }

    function test_aUnitOnTheMainChannelShowsTheCrossAndKeepsApplyOff() {
        const page = makePage();
        const box = findChild(page, "duvBox1");
        const cross = findChild(page, "crossRed1");
        compare(box.text, "N/A");
        verify(!cross.visible);
        // From none one step up is channel 1, the main channel.
        dragBox(box, 1);
        compare(manager.duvMidiChannels[1], 0);
        compare(box.text, "1");
        verify(cross.visible);
        verify(!findChild(page, "crossRed0").visible);
        verify(!button(page, "applyButton").enabled);
        verify(!button(page, "cancelButton").enabled);
        compare(button(page, "applyButton").opacity, 0.5);
        // Two more steps: channel 3 clashes with nothing.
        dragBox(box, 2);
        compare(manager.duvMidiChannels[1], 2);
        verify(!cross.visible);
        verify(button(page, "applyButton").enabled);
        mouseClick(button(page, "cancelButton"));
        compare(manager.duvMidiChannels[1], 255);
        verify(!button(page, "applyButton").enabled);
    }

    function test_theDawChannelFollowsTheMainChannel_data() {
        return [{
                "tag": "main 1",
                "main": 0,
                "daw": "2"
            }, {
                "tag": "main 16",
                "main": 15,
                "daw": "1"
            }];
    }
    function test_theDawChannelFollowsTheMainChannel(data) {
        const page = makePage();
        manager.mainMidiChannel = data.main;
        compare(findChild(page, "dawChannelText").text, data.daw);
        compare(findChild(page, "mainChannelBox").text, String(data.main + 1));
    }

    PopupEscapeWalker {
        id: escapeWalker
        test: testCase
        window: testCase.mainWindow
    }
    // Escape leaves the fader-law list as its close tab does: the law stays, nothing waits to be applied.
    function test_escapeLeavesTheFaderLaw() {
        const page = makePage();
        const dropDown = findChild(page, "faderLawDropDown");
        escapeWalker.check("faderLawPopup", () => mouseClick(dropDown));
        compare(dropDown.text, "Linear Taper");
        verify(!manager.showApplyCancel, "nothing to apply");
    }

    function test_theFaderLawIsChosenInTheListAndCancelTakesItBack() {
        const page = makePage();
        const dropDown = findChild(page, "faderLawDropDown");
        compare(dropDown.text, "Linear Taper");
        mouseClick(dropDown);
        const popups = popupMgr.popups();
        compare(popups.length, 1);
        const popup = findChild(popups[0], "faderLawPopup");
        verify(popup);
        compare(findChild(popup, "titleText").text, "NPRN Fader Law");
        waitForItemPolished(findChild(popup, "rows").parent);
        mouseClick(findChild(popup, "rows").itemAt(1));
        mouseClick(findChild(popup, "confirmButton"));
        tryVerify(() => popupMgr.popups().length === 0);
        compare(dropDown.text, "Audio Taper");
        verify(button(page, "applyButton").enabled);
        verify(button(page, "cancelButton").enabled);
        mouseClick(button(page, "cancelButton"));
        compare(dropDown.text, "Linear Taper");
        verify(!button(page, "applyButton").enabled);
    }

    function test_withoutThePermissionTheBoxesAndTheDropDownRefuse() {
        UsersFeed.grant(0, midiPermission, false);
        connection.normalConnection.isOffline = false;
        connection.primaryConnectionComplete = true;
        const page = makePage();
        verify(!page.permission.hasPermission);
        for (const name of ["duvBox0", "duvBox3", "mainChannelBox", "faderLawDropDown"]) {
            const control = findChild(page, name);
            mouseClick(control);
            compare(mainPage.refusals.length, 1, name);
            compare(mainPage.refusals[0], page.permission.noPermissionText);
            mainPage.refusals = [];
        }
        compare(popupMgr.popups().length, 0, "the list did not open");
        // Apply and Cancel are not covered, but Apply writes only with the right: the pending edit stays
        // and the refusal is reported; Cancel, which writes nothing, still drops it.
        manager.mainMidiChannel = 4;
        manager.evaluateApplyCancelFromQML();
        verify(manager.showApplyCancel, "an edit is pending");
        TestConsole.runTicks();
        TestConsole.clearSent();
        mouseClick(button(page, "applyButton"));
        TestConsole.runTicks();
        compare(mainPage.refusals.length, 1);
        compare(mainPage.refusals[0], page.permission.noPermissionText);
        verify(manager.showApplyCancel, "the edit is still pending");
        compare(TestConsole.sentMessages().length, 0, "nothing was sent");
        mainPage.refusals = [];
        mouseClick(button(page, "cancelButton"));
        verify(!manager.showApplyCancel);
        compare(mainPage.refusals.length, 0);
    }
}
