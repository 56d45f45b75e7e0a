// The two popups of the FX rack over the real MIDI manager and FX holder: a DUV unit's MIDI set-up (its
// channel edited in the manager's cache, the clash cross, Apply to the console and every other way out
// back to the console's values, the controller rows per program, the permission) and the global key and
// scale (the notes lit from the holder's lists, the writes of a note and a scale, closing only outside).
import QtQuick
import QtTest
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import KXTest

FxRackHarness {
    id: testCase
    name: "FxGlobalPopups"

    readonly property int destMidi: 31
    readonly property int paramMidiMain: 13
    readonly property int paramMidiDuv: 25
    readonly property int firstDuvChannel: 8
    readonly property int destFx: 23
    readonly property int paramKey: 17
    readonly property int paramScale: 18
    readonly property int vocalTuner: 20
    readonly property int vocalTunerProgram: 30
    readonly property var manager: ConnectionInterface.midiManager

    Component {
        id: midiComponent
        MidiPopup {
        }
    }
    // As the rack page holds it: the popup inside an item that forwards closePopup() to the host.
    Component {
        id: keyComponent
        Item {
            function closePopup() {
                parent.closePopup();
            }
            anchors.fill: parent

            GlobalKeyScalePopup {
                objectName: "globalKeyScalePopup"
            }
        }
    }
    SignalSpy {
        id: focusSpy
        signalName: "mouseFocus"
    }
    SignalSpy {
        id: keySpy
        signalName: "globalKeyChanged"
    }
    SignalSpy {
        id: closedSpy
        signalName: "closed"
    }

    // The console: main MIDI channel as given (its DAW channel the next), the DUV units on the given
    // channels (255 for none); a recall loads them into the manager's cache.
    function consoleMidi(main, duvChannels) {
        ConsoleFeed.param32(destMidi, paramMidiMain, main);
        for (let unit = 0; unit < 4; ++unit)
            ConsoleFeed.param(destMidi, paramMidiDuv, firstDuvChannel + unit, duvChannels[unit]);
        ConsoleFeed.sceneRecall();
        tryVerify(() => JSON.stringify(channels()) === JSON.stringify(duvChannels), 5000, "the recall loads the cache");
        compare(manager.showApplyCancel, false);
    }
    function channels() {
        return Array.from(manager.duvMidiChannels);
    }
    function popupNamed(name) {
        return findChild(mainWindow.contentItem, name);
    }
    function waitPopup(name) {
        let popup = null;
        tryVerify(() => !!(popup = popupNamed(name)), 5000, name + " opens");
        return popup;
    }
    function waitClosed(name) {
        tryVerify(() => !popupNamed(name), 5000, name + " closes");
    }
    // What a MIDI popup is opened on, as the back panel gives its unit's holder: it announces a re-aim.
    QtObject {
        id: unitTarget
        signal targetChanged
    }

    // The popups open in the main window's popup host, which takes presses only while shown.
    function openMidi(unit, type) {
        mainWindow.visible = true;
        popupMgr.createPopup(midiComponent, {
                "duvUnit": unit,
                "uiFxType": type,
                "targets": [unitTarget]
            });
        const popup = popupMgr.popups()[popupMgr.popups().length - 1].object;
        verify(popup, "the MIDI popup is made");
        return popup;
    }
    // Holds the channel box until it takes the drag, then moves it to the given channel (-1 for none,
    // pushed past the left end).
    function dragChannel(popup, channel) {
        const box = findChild(popup, "channelBox");
        settle(box);
        focusSpy.target = box;
        focusSpy.clear();
        const y = box.height / 2;
        mousePress(box, 10, y);
        focusSpy.wait(5000);
        // The range of 16 steps is swept by four widths of travel; a pixel more keeps off the step's edge.
        const dx = channel < 0 ? -5 * box.width : Math.round(((channel + 1) / 16 - box.currentFloatValue) * 4 * box.width) + 1;
        mouseMove(box, 10 + dx, y);
        mouseRelease(box, 10 + dx, y);
    }
    function rowTexts(popup) {
        const rows = [];
        for (let i = 0; i < 6; ++i) {
            const row = findChild(popup, "parameterRow" + i);
            const cc = findChild(row, "ccNumber");
            rows.push(findChild(row, "parameterName").text + (cc.visible ? "=" + cc.text : ""));
        }
        return rows;
    }
    // Frames of one FX console-wide setting sent since the last clear.
    function fxGlobalFrames(param) {
        TestConsole.runTicks();
        return FxPanelRig.sent().map(frame => frame.split(" ").map(hex => parseInt(hex, 16))).filter(bytes => bytes.length >= 4 && bytes[1] === destFx && bytes[3] === param);
    }

    // From the DUV back panel's "Midi Setup": the unit and program of the selected return.
    function test_midiFromBackPanel() {
        consoleMidi(0, [255, 255, 255, 255]);
        mainWindow.visible = true;
        verify(FxPanelRig.selectDuvReturn(2));
        FxPanelRig.recall({
                "programs": [[FxPanelRig.selectedUnit(), vocalTunerProgram]]
            });
        const page = makePage();
        clickCentre(findChild(page, "fxPanelSideToggle"));
        const loader = findChild(page, "duvBackPanelLoader");
        tryVerify(() => loader.status === Loader.Ready, 5000, "the back panel is made");
        clickCentre(findChild(loader.item, "midiTypeButton"));
        const popup = waitPopup("midiPopup");
        compare(popup.title, "Midi Setup");
        compare(popup.duvUnit, 2);
        compare(popup.uiFxType, vocalTuner);
        compare(popup.contentWidth, 6 * page.buttonWidth);
        compare(popup.contentHeight, 7 * page.buttonHeight);
        compare(findChild(popup, "channelLabel").text, "DUV 2 MIDI Channel");
        compare(rowTexts(popup), ["Key=0", "Scale=1", "Retune=2", "Transition=3", "Correction=4", "Bypass=5"]);
        clickCentre(findChild(popup, "closeTab"));
        waitClosed("midiPopup");
    }

    // What the box shows and where a drag leaves the unit's channel, the cross and Apply; the other units
    // stay as the console has them.
    function test_midiChannel_data() {
        return [{
                "tag": "unit 2 from none to channel 5",
                "unit": 2,
                "main": 0,
                "start": [3, 255, 7, 9],
                "shown": "N/A",
                "to": 4,
                "after": [3, 4, 7, 9],
                "text": "5",
                "cross": false
            }, {
                "tag": "fully left is none again",
                "unit": 1,
                "main": 0,
                "start": [5, 255, 255, 255],
                "shown": "6",
                "to": -1,
                "after": [255, 255, 255, 255],
                "text": "N/A",
                "cross": false
            }, {
                "tag": "none pushed further left stays none",
                "unit": 1,
                "main": 0,
                "start": [255, 255, 255, 255],
                "shown": "N/A",
                "to": -1,
                "after": [255, 255, 255, 255],
                "text": "N/A",
                "cross": false
            }, {
                "tag": "the main channel clashes",
                "unit": 3,
                "main": 6,
                "start": [255, 255, 2, 255],
                "shown": "3",
                "to": 6,
                "after": [255, 255, 6, 255],
                "text": "7",
                "cross": true
            }, {
                "tag": "the DAW channel after the main one clashes",
                "unit": 4,
                "main": 6,
                "start": [255, 255, 255, 2],
                "shown": "3",
                "to": 7,
                "after": [255, 255, 255, 7],
                "text": "8",
                "cross": true
            }, {
                "tag": "the DAW channel of main 16 wraps to channel 1",
                "unit": 1,
                "main": 15,
                "start": [3, 255, 255, 255],
                "shown": "4",
                "to": 0,
                "after": [0, 255, 255, 255],
                "text": "1",
                "cross": true
            }];
    }
    function test_midiChannel(data) {
        consoleMidi(data.main, data.start);
        const popup = openMidi(data.unit, vocalTuner);
        const box = findChild(popup, "channelBox");
        const cross = findChild(popup, "crossRed");
        compare(findChild(popup, "channelLabel").text, "DUV " + data.unit + " MIDI Channel");
        compare(box.text, data.shown);
        if (data.shown === "N/A")
            compare(box.currentFloatValue, 0, "none sits at the bottom of the range");
        verify(!cross.visible);
        dragChannel(popup, data.to);
        compare(channels(), data.after);
        compare(box.text, data.text);
        compare(cross.visible, data.cross);
        // Apply waits for a change that clashes with nothing.
        const open = !data.cross && JSON.stringify(data.after) !== JSON.stringify(data.start);
        for (const name of ["applyButton", "cancelButton"]) {
            const button = findChild(popup, name);
            compare(button.enabled, open, name);
            compare(button.opacity, open ? 1.0 : 0.5, name);
        }
        popup.closePopup();
        compare(channels(), data.start, "closing drops the edit");
    }

    // Apply sends the cache and keeps it; every other way out reloads it: Cancel, the close tab, a press
    // beside the panel, Escape, and the host's own ways (its unit re-aimed, every popup closed as a lost
    // connection closes them, the host destroyed).
    function test_midiClosePaths_data() {
        return [{
                "tag": "Apply",
                "press": "applyButton",
                "kept": true
            }, {
                "tag": "Cancel",
                "press": "cancelButton",
                "kept": false
            }, {
                "tag": "close tab",
                "press": "closeTab",
                "kept": false
            }, {
                "tag": "background",
                "press": "modalMouseBlock",
                "kept": false
            }, {
                "tag": "Escape",
                "press": "",
                "kept": false
            }, {
                "tag": "its unit re-aimed",
                "host": () => unitTarget.targetChanged(),
                "kept": false
            }, {
                "tag": "every popup closed",
                "host": () => popupMgr.destroyAllNonPersistentWindows(),
                "kept": false
            }, {
                "tag": "its host destroyed",
                "host": () => popupMgr.popups()[popupMgr.popups().length - 1].destroy(),
                "kept": false
            }];
    }
    function test_midiClosePaths(data) {
        consoleMidi(0, [255, 255, 255, 255]);
        const popup = openMidi(2, vocalTuner);
        dragChannel(popup, 4);
        compare(manager.duvMidiChannels[1], 4);
        verify(manager.showApplyCancel);
        const target = data.press ? findChild(popup, data.press) : null;
        if (data.host) {
            data.host();
        } else if (data.press === "") {
            mainWindow.visible = true;
            mainWindow.requestActivate();
            tryVerify(() => mainWindow.active, 5000, "the main window takes the keys");
            keyClick(Qt.Key_Escape);
        } else if (data.press === "modalMouseBlock") {
            mainWindow.visible = true;
            mouseClick(target, 5, 5);
        } else {
            clickCentre(target);
        }
        tryVerify(() => !findChild(mainWindow.contentItem, "midiContent"), 5000, "the popup closes");
        compare(manager.duvMidiChannels[1], data.kept ? 4 : 255);
        compare(manager.showApplyCancel, false);
        TestConsole.runTicks();
        compare(TestConsole.mirrorValueOf(destMidi, paramMidiDuv, firstDuvChannel + 1), data.kept ? 4 : 255);
    }

    // With nothing changed both buttons are off, and closing leaves the console's values.
    function test_midiNothingChanged() {
        consoleMidi(0, [255, 9, 255, 255]);
        const popup = openMidi(2, vocalTuner);
        for (const name of ["applyButton", "cancelButton"]) {
            const button = findChild(popup, name);
            settle(button);
            verify(!button.enabled, name);
            compare(button.opacity, 0.5, name);
        }
        clickCentre(findChild(popup, "closeTab"));
        tryVerify(() => !findChild(mainWindow.contentItem, "midiContent"), 5000, "the close tab closes");
        compare(channels(), [255, 9, 255, 255]);
    }

    // Six rows always; names and their numbers only where the program has MIDI parameters.
    function test_midiRows_data() {
        return [{
                "tag": "vocal gridder",
                "type": 19,
                "rows": ["Key=0", "Scale=1", "Speed=2", "Time Tolerance=3", "Pitch Tolerance=4", "Bypass=5"]
            }, {
                "tag": "hybrid shifter",
                "type": 21,
                "rows": ["Left Semitone=0", "Left Formant=1", "Right Semitone=2", "Right Formant=3", "Width=4", "Bypass=5"]
            }, {
                "tag": "two-voice harmoniser",
                "type": 22,
                "rows": ["Key=0", "Scale=1", "", "", "", ""]
            }, {
                "tag": "four-voice harmoniser",
                "type": 23,
                "rows": ["Key=0", "Scale=1", "", "", "", ""]
            }, {
                "tag": "saturator",
                "type": 24,
                "rows": ["", "", "", "", "", ""]
            }, {
                "tag": "no program",
                "type": 0,
                "rows": ["", "", "", "", "", ""]
            }];
    }
    function test_midiRows(data) {
        consoleMidi(0, [255, 255, 255, 255]);
        const popup = openMidi(1, data.type);
        compare(rowTexts(popup), data.rows);
        const list = findChild(popup, "parameterList");
        settle(list);
        for (let i = 0; i < 6; ++i) {
            const row = findChild(popup, "parameterRow" + i);
            compare(row.y, i * list.height / 6);
            compare(row.height, list.height / 6);
        }
    }

    // A unit number outside 1 to 4 reads none and writes nothing.
    function test_midiUnitOutOfRange_data() {
        return [{
                "tag": "0",
                "unit": 0
            }, {
                "tag": "5",
                "unit": 5
            }];
    }
    function test_midiUnitOutOfRange(data) {
        consoleMidi(0, [3, 4, 5, 6]);
        const popup = openMidi(data.unit, vocalTuner);
        compare(findChild(popup, "channelBox").text, "N/A");
        verify(!findChild(popup, "crossRed").visible);
        dragChannel(popup, 10);
        compare(channels(), [3, 4, 5, 6]);
        verify(!manager.showApplyCancel);
    }

    // Without the MIDI right (or without any valid user) the box refuses and tells why; Apply and
    // Cancel still follow the manager.
    function test_midiWithoutPermission_data() {
        return [{
                "tag": "MIDI denied",
                "users": "denied"
            }, {
                "tag": "no valid current user",
                "users": "none"
            }];
    }
    function test_midiWithoutPermission(data) {
        consoleMidi(0, [255, 255, 255, 255]);
        if (data.users === "denied") {
            goOnlineWithout([QtUserPermissionManager.USER_PERMISSION_MIDI]);
        } else {
            UsersFeed.clearUsers();
            goOnline(true);
        }
        const popup = openMidi(1, vocalTuner);
        const permission = popup.permission;
        verify(!permission.hasPermission);
        verify(permission.noPermissionText !== "");
        const box = findChild(popup, "channelBox");
        settle(box);
        mousePress(box, 10, box.height / 2);
        compare(mainPage.refusals, [permission.noPermissionText]);
        mouseMove(box, 10 + 2 * box.width, box.height / 2);
        mouseRelease(box, 10 + 2 * box.width, box.height / 2);
        compare(channels(), [255, 255, 255, 255]);
        verify(!findChild(popup, "applyButton").enabled);
        // An edit made elsewhere still lights them.
        manager.setDUVMidiChannels(0, 4);
        verify(findChild(popup, "applyButton").enabled);
        verify(findChild(popup, "cancelButton").enabled);
        clickCentre(findChild(popup, "cancelButton"));
        tryVerify(() => !findChild(mainWindow.contentItem, "midiContent"), 5000, "Cancel closes");
        compare(channels(), [255, 255, 255, 255]);
    }

    // An edit made with the MIDI right, which the console then withdraws: Apply refuses and applies nothing.
    function test_midiApplyTestsTheRightWhenPressed() {
        consoleMidi(0, [255, 255, 255, 255]);
        goOnline(true);
        const popup = openMidi(1, vocalTuner);
        manager.setDUVMidiChannels(0, 4);
        manager.evaluateApplyCancelFromQML();
        const apply = findChild(popup, "applyButton");
        verify(apply.enabled, "an edit is pending");
        goOnlineWithout([QtUserPermissionManager.USER_PERMISSION_MIDI]);
        TestConsole.runTicks();
        FxPanelRig.clearSent();
        mainPage.refusals = [];
        clickCentre(apply);
        TestConsole.runTicks();
        compare(mainPage.refusals, [popup.permission.noPermissionText]);
        compare(FxPanelRig.sent(), [], "nothing is sent");
        verify(!!findChild(mainWindow.contentItem, "midiContent"), "the popup stays for Cancel");
        clickCentre(findChild(popup, "cancelButton"));
        tryVerify(() => !findChild(mainWindow.contentItem, "midiContent"), 5000, "Cancel closes");
        compare(channels(), [255, 255, 255, 255]);
    }

    // From the rack page's "Global Key" of a DUV return: the notes, the scales, and the close tab.
    function test_keyFromRackPage() {
        mainWindow.visible = true;
        verify(FxPanelRig.selectDuvReturn(1));
        const page = makePage();
        clickCentre(findChild(page, "globalKeyButton"));
        const popup = waitPopup("globalKeyScalePopup");
        compare(findChild(popup, "titleText").text, "Global Key");
        const sharps = [0, 1, 2, 3, 4, 5].map(i => findChild(popup, "sharp" + i));
        const naturals = [0, 1, 2, 3, 4, 5, 6].map(i => findChild(popup, "natural" + i));
        compare(sharps.map(button => button.text), ["C#", "D#", "", "F#", "G#", "A#"]);
        compare(sharps.map(button => button.spacerButton), [false, false, true, false, false, false]);
        compare(naturals.map(button => button.text), ["C", "D", "E", "F", "G", "A", "B"]);
        const scales = findChild(popup, "scaleList");
        compare(scales.count, 3);
        compare([0, 1, 2].map(i => scales.model.get(i).buttonText), ["Major", "Minor", "Chromatic"]);
        closedSpy.target = popup;
        closedSpy.clear();
        clickCentre(findChild(popup, "closeTab"));
        waitClosed("globalKeyScalePopup");
        compare(closedSpy.count, 1);
        compare(closedSpy.signalArguments[0][0], true);
    }

    function openKey() {
        mainWindow.visible = true;
        verify(FxPanelRig.selectDuvReturn(1));
        const page = makePage();
        verify(page.driverHolder.globalKeyDriver, "the key driver");
        popupMgr.createPopup(keyComponent);
        const popup = waitPopup("globalKeyScalePopup");
        keySpy.target = page.driverHolder;
        keySpy.clear();
        return popup;
    }
    function litNotes(popup) {
        const lit = [];
        for (let i = 0; i < 6; ++i) {
            if (findChild(popup, "sharp" + i).externalValue)
                lit.push(findChild(popup, "sharp" + i).text);
        }
        for (let i = 0; i < 7; ++i) {
            if (findChild(popup, "natural" + i).externalValue)
                lit.push(findChild(popup, "natural" + i).text);
        }
        return lit;
    }

    // A note writes its key once and lights alone; the lit note writes nothing but is announced again;
    // the spacer takes no click.
    function test_keyNotes_data() {
        return [{
                "tag": "F# from C",
                "from": 0,
                "press": "sharp3",
                "key": 6,
                "lit": ["F#"],
                "frames": 1,
                "announced": true
            }, {
                "tag": "B from A#",
                "from": 10,
                "press": "natural6",
                "key": 11,
                "lit": ["B"],
                "frames": 1,
                "announced": true
            }, {
                "tag": "the lit note again",
                "from": 6,
                "press": "sharp3",
                "key": 6,
                "lit": ["F#"],
                "frames": 0,
                "announced": true
            }, {
                "tag": "the spacer",
                "from": 4,
                "press": "sharp2",
                "key": 4,
                "lit": ["E"],
                "frames": 0,
                "announced": false
            }];
    }
    function test_keyNotes(data) {
        FxPanelRig.setGlobal(paramKey, data.from);
        const popup = openKey();
        const holder = fxContainer.driverHolder;
        compare(holder.globalKeyDriver.value, data.from);
        FxPanelRig.clearSent();
        keySpy.clear();
        const button = findChild(popup, data.press);
        settle(button);
        mouseClick(button, button.width / 2, button.height / 2);
        compare(holder.globalKeyDriver.value, data.key);
        compare(litNotes(popup), data.lit);
        // A new key is announced once more as the driver's value comes back.
        compare(keySpy.count > 0, data.announced, "announced " + keySpy.count + " times");
        compare(fxGlobalFrames(paramKey).length, data.frames);
        if (data.frames)
            compare(TestConsole.mirrorValueOf(destFx, paramKey, 0), data.key);
        verify(popupNamed("globalKeyScalePopup"), "a note leaves the popup open");
    }

    // The console's key lights its note; a key beyond B lights none.
    function test_keyFromConsole() {
        const popup = openKey();
        const table = [[1, ["C#"]], [9, ["A"]], [12, []], [5, ["F"]], [255, []]];
        for (const row of table) {
            FxPanelRig.setGlobal(paramKey, row[0]);
            compare(litNotes(popup), row[1], "key " + row[0]);
        }
    }

    function scalePoint(list, index) {
        return {
            "x": list.margins + index * (list.itemWidth + list.margins) + list.itemWidth / 2,
            "y": list.height / 2
        };
    }
    // A press writes the scale; the console's scale moves the selection, also after a press.
    function test_keyScale() {
        FxPanelRig.setGlobal(paramScale, 0);
        const popup = openKey();
        const list = findChild(popup, "scaleList");
        const driver = fxContainer.driverHolder.globalScaleDriver;
        compare(list.currentIndex, 0);
        settle(list);
        FxPanelRig.clearSent();
        const chromatic = scalePoint(list, 2);
        mouseClick(list, chromatic.x, chromatic.y);
        compare(driver.value, 2);
        compare(list.currentIndex, 2);
        compare(fxGlobalFrames(paramScale).length, 1);
        compare(TestConsole.mirrorValueOf(destFx, paramScale, 0), 2);
        FxPanelRig.setGlobal(paramScale, 1);
        compare(list.currentIndex, 1, "the console's scale moves the selection");
        FxPanelRig.setGlobal(paramScale, 0);
        compare(list.currentIndex, 0);
    }

    // Clicks on the window, its title and its content keep the popup; a click beside it closes it.
    function test_keyClosesOnlyOutside() {
        const popup = openKey();
        const window = findChild(popup, "popupWindow");
        settle(window);
        const inside = [[window, 3, window.height / 2], [window, window.width / 2, window.height - 3], [findChild(popup, "titleRegion"), 10, 10], [findChild(popup, "contentRegion"), 5, 5]];
        for (const spot of inside) {
            mouseClick(spot[0], spot[1], spot[2]);
            verify(popupNamed("globalKeyScalePopup"), spot[0].objectName + " keeps it open");
        }
        mouseClick(popup, 5, 5);
        waitClosed("globalKeyScalePopup");
    }
}
