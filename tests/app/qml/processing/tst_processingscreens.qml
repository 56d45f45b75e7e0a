// The processing screens in the real main window of an offline session, in both bar states: what the
// equaliser, high-pass and preamp screens show for each kind of channel, the band-type buttons, the
// analyser switch, the slope popup, the source popup and the stereo-image mode popup written through to the
// mirror, the phantom-power hold, an invalid insert, the chain overview's regions and its AMM lamp, and a
// sweep over every kind of channel with each screen shown that logs nothing.
import QtQuick
import QtTest
import VODaz
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"
import ".."

KXTestCase {
    id: testCase
    name: "ProcessingScreens"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var normal: ConnectionInterface.connectionManager.normalConnection
    readonly property var menu: ConnectionInterface.menu
    readonly property var channels: ConnectionInterface.channelManager
    property var window: null
    property var page: null
    readonly property var mainPage: window ? window.mainPage : null
    readonly property Item theme: window ? window.theme : null
    // Console destinations and parameters the screens write.
    readonly property int peqDest: 17
    readonly property int peqLfTypeParam: 15
    readonly property int hpfDest: 14
    readonly property int hpfTypeParam: 14
    readonly property int preampDest: 12
    readonly property int preampStereoModeParam: 17
    readonly property int ammDest: 22
    readonly property int ammAssignParam: 13
    readonly property int ammUnassignParam: 14
    readonly property int ammCountParam: 15
    // The console's input pairs, one bit per pair, on the mixer destination.
    readonly property int inputStereoParam: 13
    // Insert sockets: a local output as send, a local input as return.
    readonly property int insertSendLocal: 26
    readonly property int insertReturnLocal: 1
    // The scope names of the window, for the dialog made here.
    readonly property var mainWindow: window
    readonly property real widthScalingFactor: 1.0
    readonly property real heightScalingFactor: 1.0
    readonly property int buttonHeight: 70
    readonly property int buttonWidth: 200

    function initTestCase() {
        PersistentLocalSettings.eulaAccepted.value = true;
        compare(windowComponent.status, Component.Ready, windowComponent.errorString());
        window = windowComponent.createObject(null, {
                "width": 2048,
                "height": 1426
            });
        verify(window);
        Frame.drawn(window.contentItem);
        normal.isOffline = true;
        normal.startingEditorSignal();
        tryVerify(() => !!findChild(window.contentItem, "processingPage"), 10000, "the session opens on the processing page");
        page = findChild(window.contentItem, "processingPage");
        Frame.drawn(page);
    }
    function cleanupTestCase() {
        normal.logoutSignal();
        tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
        window.destroy();
        window = null;
    }
    function init() {
        WarningCheck.failOnWarnings();
        menu.selectedPage = MenuManager.Processing;
        page.swipeButton.state = "middle";
        channels.selected.channel = channels.inputChannels.get(0);
    }
    function setBar(state) {
        page.swipeButton.state = state;
        tryCompare(menu, "barPosition", state);
    }
    // Shows the screen of a processing tab and answers it once built.
    function showScreen(typeId, placeName) {
        page.west.setProcessingType(typeId);
        const place = findChild(page.topPanel, placeName);
        tryVerify(() => place.visible && !!place.screen, 5000, placeName + " shows its screen (shown type " + page.topPanel.shownType + ", tab " + menu.selectedProcessingIndex + ")");
        return place.screen;
    }
    function showPreamp() {
        page.west.setProcessingType(ProcessingType.CHANNEL);
        const place = page.topPanel.channelContent.preampPlace;
        tryVerify(() => page.topPanel.channelContent.visible && !!place.screen, 5000, "the preamp screen is built");
        return place.screen;
    }
    function channelOfKind(kind) {
        switch (kind) {
        case "input":
            return channels.inputChannels.get(2);
        case "aux":
            for (let i = 0; i < channels.mixChannels.count; ++i) {
                if (channels.mixChannels.get(i).uiChannelType === Channel.AUX)
                    return channels.mixChannels.get(i);
            }
            return null;
        case "group":
            return channels.groupChannels.get(0);
        case "fxReturn":
            return channels.fxReturns.get(0);
        case "duvSend":
            return channels.duvSends.get(0);
        case "matrix":
            return channels.matrixChannels.get(0);
        }
        return null;
    }
    function releaseInside(item) {
        mouseClick(item, item.width / 2, item.height / 2);
    }

    // What the equaliser screen shows of the high-pass filter, by kind of channel and bar state.
    function test_peqVisibility_data() {
        const rows = [];
        const kinds = [["input", true], ["aux", false], ["group", false], ["fxReturn", false], ["duvSend", false], ["matrix", false]];
        for (const state of ["middle", "bottom"]) {
            for (const [kind, hpf] of kinds)
                rows.push({
                        "tag": kind + " at " + state,
                        "kind": kind,
                        "state": state,
                        "hpf": hpf
                    });
        }
        return rows;
    }
    function test_peqVisibility(data) {
        setBar(data.state);
        channels.selected.channel = channelOfKind(data.kind);
        if (!channels.selected.channel.hasPEQ) {
            compare(menu.getProcessingTypeIndex(ProcessingType.PEQ), -1, "no PEQ tab without a PEQ");
            return;
        }
        const screen = showScreen(ProcessingType.PEQ, "processingPEQContent");
        compare(screen.state, data.state === "bottom" ? "extended" : "normal");
        compare(screen.hideHPFContent, !data.hpf);
        compare(screen.graph.bandList[4].drawBand, data.hpf, "the high-pass band is drawn only with a filter");
        if (data.state === "middle") {
            verify(screen.bottomRow.visible);
            compare(findChild(screen.bottomRow, "hpfGroup").visible, data.hpf);
        } else {
            verify(screen.bandRow.visible);
            const hpfPanel = findChild(screen.bandRow, "bandPanel_HPF");
            compare(!!hpfPanel && hpfPanel.visible, data.hpf);
            verify(!!findChild(screen.bandRow, "bandPanel_HF"));
        }
    }

    // The selected band's controls; the HPF group stays without a selection.
    function test_peqSelectedBand() {
        const screen = showScreen(ProcessingType.PEQ, "processingPEQContent");
        const bands = screen.graph.bandList;
        for (let i = 0; i < bands.length; ++i)
            bands[i].bandSelected = false;
        compare(screen.selectedBand, -1);
        verify(!findChild(screen.bottomRow, "bandGroup").visible);
        verify(findChild(screen.bottomRow, "hpfGroup").visible);
        bands[2].bandSelected = true;
        compare(screen.selectedBand, 2);
        verify(findChild(screen.bottomRow, "bandGroup").visible);
        compare(findChild(screen.bottomRow, "bandLabel").text, "HM");
        verify(findChild(screen.bottomRow, "bandWidth").enabled, "a mid band always takes a width");
        bands[2].bandSelected = false;
    }

    // The LF type buttons: a low cut hides the gain, a mid band takes a width; written to the mirror.
    function test_peqBandTypes_data() {
        return [{
                "tag": "low cut",
                "button": "PEQShelfLowIn",
                "local": 11,
                "gain": false,
                "width": false
            }, {
                "tag": "mid",
                "button": "PEQShelfMid",
                "local": 0,
                "gain": true,
                "width": true
            }, {
                "tag": "shelf",
                "button": "PEQShelfHiIn",
                "local": 6,
                "gain": true,
                "width": false
            }];
    }
    function test_peqBandTypes(data) {
        setBar("bottom");
        const input = channelOfKind("input");
        channels.selected.channel = input;
        const screen = showScreen(ProcessingType.PEQ, "processingPEQContent");
        const panel = findChild(screen.bandRow, "bandPanel_LF");
        verify(panel);
        const button = findChild(panel, "typeButton_" + data.button);
        verify(button, data.button);
        releaseInside(button);
        TestConsole.runTicks();
        tryVerify(() => TestConsole.mirrorValueOf(peqDest, peqLfTypeParam, input.channelIndex) === data.local, 5000, "the type in the mirror");
        tryCompare(findChild(panel, "panelGain"), "visible", data.gain);
        compare(findChild(panel, "panelWidth").enabled, data.width);
        verify(String(button.source).endsWith("OnPurple"), "the chosen type is lit");
    }

    function test_peqRtaSwitch() {
        setBar("bottom");
        const screen = showScreen(ProcessingType.PEQ, "processingPEQContent");
        const button = findChild(screen.extendedColumn, "rtaOnOffButton");
        const before = PersistentLocalSettings.showRTA.value;
        compare(button.text, before ? "RTA On" : "RTA Off");
        releaseInside(button);
        compare(PersistentLocalSettings.showRTA.value, !before);
        compare(button.text, !before ? "RTA On" : "RTA Off");
        releaseInside(button);
        compare(PersistentLocalSettings.showRTA.value, before);
    }

    // Every button of the equaliser screens keeps its caption inside its border with room to spare, with the
    // analyser on and off and the bar at either place: a walk over each push button and switch shown.
    function test_captionsInsideTheirButtons_data() {
        const rows = [];
        for (const [type, place] of [[ProcessingType.PEQ, "processingPEQContent"], [ProcessingType.GEQ, "processingGEQContent"]]) {
            for (const state of ["middle", "bottom"])
                rows.push({
                        "tag": place + " at " + state,
                        "type": type,
                        "place": place,
                        "state": state
                    });
        }
        return rows;
    }
    function test_captionsInsideTheirButtons(data) {
        channels.selected.channel = channelOfKind("aux");
        const showRTA = PersistentLocalSettings.showRTA.value;
        try {
            setBar(data.state);
            const screen = showScreen(data.type, data.place);
            const tight = [];
            let walked = 0;
            for (const rta of [false, true]) {
                PersistentLocalSettings.showRTA.value = rta;
                tryVerify(() => !isPolishScheduled(screen) && screen.width > 0, 5000, "the screen is laid out");
                const walk = item => {
                    if (!item.visible)
                        return;
                    const isButton = typeof item.text === "string" && item.text !== "" && (item.pressedSignal !== undefined || item.userPermissionBlocked !== undefined);
                    if (isButton) {
                        const pad = Math.max(2, item.border.width) + 2;
                        const captions = [];
                        const findCaptions = node => {
                            if (node.visible && node.contentWidth !== undefined && node.text === item.text)
                                captions.push(node);
                            for (const child of Array.from(node.children))
                                findCaptions(child);
                        };
                        findCaptions(item);
                        verify(captions.length > 0, item.objectName + " shows its caption");
                        ++walked;
                        for (const caption of captions) {
                            const drawn = paintedRect(caption, item);
                            if (drawn.x < pad || drawn.x + drawn.width > item.width - pad)
                                tight.push(item.objectName + " \"" + item.text + "\": " + Math.round(drawn.x) + " to " + Math.round(drawn.x + drawn.width) + " of " + item.width);
                        }
                        return;
                    }
                    for (const child of Array.from(item.children))
                        walk(child);
                };
                walk(screen);
            }
            verify(walked > 0, "the walk met the screen's buttons");
            compare(tight, [], "every caption clear of its button's border");
        } finally {
            PersistentLocalSettings.showRTA.value = showRTA;
        }
    }

    // The slope button's popup writes the chosen row's value to the type driver and the mirror.
    function test_hpfSlopePopup() {
        const input = channelOfKind("input");
        channels.selected.channel = input;
        const screen = showScreen(ProcessingType.HPF, "processingHPFContent");
        const button = findChild(screen, "hpfSlopeButton");
        compare(button.text, screen.slopeModel.items.get(screen.slopeModel.currentIndex).buttonText);
        releaseInside(button);
        let popup = null;
        tryVerify(() => !!(popup = findChild(window.contentItem, "hpfSlopePopup")), 5000, "the popup opens");
        const target = (screen.slopeModel.currentIndex + 1) % 3;
        popup.cachedIndex = target;
        releaseInside(findChild(popup, "confirmButton"));
        compare(screen.holder.hpfTypeDriver.value, screen.slopeModel.items.get(target).value);
        TestConsole.runTicks();
        tryVerify(() => TestConsole.mirrorValueOf(hpfDest, hpfTypeParam, input.channelIndex) === target, 5000);
        tryVerify(() => !findChild(window.contentItem, "hpfSlopePopup"), 5000, "the popup closes");
        compare(button.text, screen.slopeModel.items.get(target).buttonText);
    }

    // What the preamp screen shows, by kind of channel.
    function test_preampVisibility_data() {
        return [{
                "tag": "input",
                "kind": "input",
                "preamp": true,
                "mixOverlay": false
            }, {
                "tag": "aux",
                "kind": "aux",
                "preamp": true,
                "mixOverlay": true
            }, {
                "tag": "group",
                "kind": "group",
                "preamp": true,
                "mixOverlay": true
            }, {
                "tag": "fx return",
                "kind": "fxReturn",
                "preamp": false,
                "mixOverlay": false
            }, {
                "tag": "DUV send",
                "kind": "duvSend",
                "preamp": false,
                "mixOverlay": false
            }, {
                "tag": "matrix",
                "kind": "matrix",
                "preamp": true,
                "mixOverlay": true
            }];
    }
    function test_preampVisibility(data) {
        channels.selected.channel = channelOfKind(data.kind);
        const screen = showPreamp();
        compare(screen.mainPanel.visible, data.preamp);
        compare(findChild(screen, "preampMeters").visible, data.preamp);
        compare(findChild(screen, "tubeStageArea").visible, data.preamp);
        if (data.preamp) {
            compare(findChild(screen, "mixExternalInput").visible, data.mixOverlay);
            compare(findChild(screen, "addTubeStageButton").visible, !data.mixOverlay && !screen.showTubeStage);
        }
        verify(!screen.stereoImagePanel.visible, "no stereo image at the middle");
    }

    // 48V switches only after a hold of 1.5 s; a tap does nothing.
    function test_phantomHold() {
        const input = channels.inputChannels.get(0);
        ConnectionInterface.ioPatchManager.setInputRoute(input.channelIndex, 1, 0);
        TestConsole.runTicks();
        const screen = showPreamp();
        tryVerify(() => screen.showPreampControls, 5000, "a local socket has a preamp");
        const button = screen.phantomButton;
        const driver = screen.controls.phantomPwrDriver;
        verify(driver);
        verify(button.enabled);
        const before = !!driver.value;
        releaseInside(button);
        compare(!!driver.value, before, "a tap does nothing");
        const started = Date.now();
        mousePress(button, button.width / 2, button.height / 2);
        tryVerify(() => button.progress > 0, 3000, "the hold shows its progress");
        tryVerify(() => !!driver.value !== before, 5000, "a held press switches");
        verify(Date.now() - started >= 1400, "not before the hold time");
        mouseRelease(button, button.width / 2, button.height / 2);
        releaseInside(button);
        compare(!!driver.value, !before);
        mousePress(button, button.width / 2, button.height / 2);
        tryVerify(() => !!driver.value === before, 5000);
        mouseRelease(button, button.width / 2, button.height / 2);
    }

    // A stereo input's image panel at the bottom: the mode popup opens on the current mode and Apply writes
    // the chosen one through to the mirror; the width is hidden for the modes that leave no image.
    function test_stereoImageMode_data() {
        const widths = [true, true, true, true, false, false, false, true];
        const texts = ["L / R", "R / L", "L -Pol / R", "R -Pol / L", "Mono", "L / L", "R / R", "M / S"];
        return texts.map((text, mode) => ({
                    "tag": text,
                    "mode": mode,
                    "width": widths[mode]
                }));
    }
    function test_stereoImageMode(data) {
        setBar("bottom");
        ConsoleFeed.param32(1, inputStereoParam, 1);
        ConsoleFeed.sceneRecall();
        try {
            tryVerify(() => channels.inputChannels.get(0).isStereo, 5000, "inputs 1 and 2 are one stereo input");
            const input = channels.inputChannels.get(0);
            channels.selected.channel = input;
            const screen = showPreamp();
            tryVerify(() => screen.stereoImagePanel.visible, 5000, "a stereo input shows its image at the bottom");
            const driver = screen.holder.stereoModeDriver;
            const start = (data.mode + 1) % 8;
            driver.value = start;
            const button = findChild(screen.stereoImagePanel, "stereoModeButton");
            compare(button.text, screen.stereoModes[start]);
            releaseInside(button);
            let popup = null;
            tryVerify(() => !!(popup = findChild(window.contentItem, "stereoModePopup")), 5000, "the popup opens");
            compare(popup.popupTitle, "Mode");
            compare(popup.rowCount, 8);
            compare(popup.cachedIndex, start, "it opens on the current mode");
            compare(findChild(popup, "confirmButton").text, "Apply");
            popup.cachedIndex = data.mode;
            releaseInside(findChild(popup, "confirmButton"));
            compare(driver.value, data.mode);
            TestConsole.runTicks();
            tryVerify(() => TestConsole.mirrorValueOf(preampDest, preampStereoModeParam, input.channelIndex) === data.mode, 5000, "the mode in the mirror");
            tryVerify(() => !findChild(window.contentItem, "stereoModePopup"), 5000, "the popup closes");
            compare(button.text, data.tag);
            compare(findChild(screen.stereoImagePanel, "stereoWidthControl").visible, data.width);
        } finally {
            ConsoleFeed.param32(1, inputStereoParam, 0);
            ConsoleFeed.sceneRecall();
        }
    }

    // A show recall that starts closes the mode popup unapplied.
    function test_stereoImageModePopupClosesOnRecall() {
        setBar("bottom");
        ConsoleFeed.param32(1, inputStereoParam, 1);
        ConsoleFeed.sceneRecall();
        try {
            tryVerify(() => channels.inputChannels.get(0).isStereo, 5000, "inputs 1 and 2 are one stereo input");
            const input = channels.inputChannels.get(0);
            channels.selected.channel = input;
            const screen = showPreamp();
            tryVerify(() => screen.stereoImagePanel.visible, 5000);
            const before = screen.holder.stereoModeDriver.value;
            releaseInside(findChild(screen.stereoImagePanel, "stereoModeButton"));
            let popup = null;
            tryVerify(() => !!(popup = findChild(window.contentItem, "stereoModePopup")), 5000, "the popup opens");
            popup.cachedIndex = (before + 3) % 8;
            ShowFeed.recallStarted();
            ShowFeed.recallDone();
            tryVerify(() => !findChild(window.contentItem, "stereoModePopup"), 5000, "the popup closes");
            compare(screen.holder.stereoModeDriver.value, before, "nothing applied");
        } finally {
            ConsoleFeed.param32(1, inputStereoParam, 0);
            ConsoleFeed.sceneRecall();
        }
    }

    PopupEscapeWalker {
        id: escapeWalker
        test: testCase
        window: testCase.window
    }
    // Escape leaves each list popup of the processing screens as its close tab does, applying nothing, the
    // channel's name editor as a press beside it does (the name kept), and answers the insert's question
    // as its No does (the insert kept).
    function test_escapeClosesPopups_data() {
        return [{
                "tag": "HPF Slope",
                "name": "hpfSlopePopup",
                "stereo": false,
                "open": () => {
                    channels.selected.channel = channelOfKind("input");
                    releaseInside(findChild(showScreen(ProcessingType.HPF, "processingHPFContent"), "hpfSlopeButton"));
                }
            }, {
                "tag": "preamp stereo Mode",
                "name": "stereoModePopup",
                "stereo": true,
                "open": () => {
                    setBar("bottom");
                    tryVerify(() => channels.inputChannels.get(0).isStereo, 5000, "inputs 1 and 2 are one stereo input");
                    channels.selected.channel = channels.inputChannels.get(0);
                    const screen = showPreamp();
                    tryVerify(() => screen.stereoImagePanel.visible, 5000);
                    releaseInside(findChild(screen.stereoImagePanel, "stereoModeButton"));
                }
            }, {
                "tag": "preamp Source",
                "name": "sourcePopup",
                "stereo": false,
                "open": () => {
                    channels.selected.channel = channelOfKind("input");
                    releaseInside(showPreamp().sourceButton);
                }
            }, {
                "tag": "Enter Channel name for:",
                "name": "",
                "stereo": false,
                "open": () => {
                    channels.selected.channel = channelOfKind("input");
                    releaseInside(findChild(page.west, "westNamePlate").item);
                },
                "unchanged": () => channelOfKind("input").channelName === ""
            }, {
                "tag": "Unassign",
                "name": "",
                "stereo": false,
                "open": () => {
                    const button = showScreen(ProcessingType.INSERT, "processingInsertContent").unassignButton;
                    // Under a loaded machine the screen just shown may still have a layout pass pending.
                    tryVerify(() => {
                            if (!button.enabled || !button.visible)
                                return false;
                            for (let item = button; item; item = item.parent) {
                                if (isPolishScheduled(item))
                                    return false;
                            }
                            return true;
                        }, 5000, "Unassign is usable");
                    releaseInside(button);
                },
                "insert": true,
                "unchanged": () => !showScreen(ProcessingType.INSERT, "processingInsertContent").qtInsertDriver.unassigned
            }];
    }
    function test_escapeClosesPopups(data) {
        if (data.stereo) {
            ConsoleFeed.param32(1, inputStereoParam, 1);
            ConsoleFeed.sceneRecall();
        }
        let editor = null;
        if (data.insert) {
            // A patched insert, which Unassign asks about.
            channels.selected.channel = channelOfKind("input");
            editor = showScreen(ProcessingType.INSERT, "processingInsertContent").qtInsertDriver;
            const pick = (model, value) => model.currentIndex = model.indexForValue(value);
            pick(editor.sendLTypeModel, insertSendLocal);
            pick(editor.sendLIndexModel, 5);
            pick(editor.returnTypeModel, insertReturnLocal);
            pick(editor.returnIndexModel, 3);
            editor.apply();
            TestConsole.runTicks();
            tryVerify(() => !editor.isDirty && !editor.unassigned, 5000, "the insert is patched");
        }
        try {
            escapeWalker.check(data.name, data.open, data.unchanged);
        } finally {
            if (editor) {
                editor.unassign();
                TestConsole.runTicks();
                tryVerify(() => editor.unassigned, 5000, "unassigned again");
            }
            closePopups();
            if (data.stereo) {
                ConsoleFeed.param32(1, inputStereoParam, 0);
                ConsoleFeed.sceneRecall();
            }
        }
    }

    // The source popup opens on the channel's source and applies a new route through the patch manager.
    function test_sourcePopup() {
        const input = channelOfKind("input");
        channels.selected.channel = input;
        const screen = showPreamp();
        releaseInside(screen.sourceButton);
        let popup = null;
        tryVerify(() => !!(popup = findChild(window.contentItem, "sourcePopup")), 5000, "the popup opens");
        const type = screen.controls.sourceType;
        compare(popup.selectedMajorIndex, type === 19 ? 5 : type);
        verify(!popup.actionButton.enabled, "nothing to apply yet");
        compare(popup.actionButton.text, "Apply");
        const sigGen = findChild(popup, "category5");
        releaseInside(sigGen);
        compare(popup.selectedMajorIndex, 5);
        verify(popup.actionButton.enabled);
        releaseInside(popup.actionButton);
        TestConsole.runTicks();
        tryCompare(screen.controls, "sourceType", 19, 5000);
        tryVerify(() => !findChild(window.contentItem, "sourcePopup"), 5000, "the popup closes");
        // It opens on "SigGen" now.
        releaseInside(screen.sourceButton);
        tryVerify(() => !!(popup = findChild(window.contentItem, "sourcePopup")), 5000);
        compare(popup.selectedMajorIndex, 5);
        releaseInside(findChild(popup, "category1"));
        compare(popup.selectedMinorIndex, 0, "a category starts on its first item");
        releaseInside(popup.actionButton);
        TestConsole.runTicks();
        tryCompare(screen.controls, "sourceType", 1, 5000);
    }

    // The GEQ type's colour, logo and text colour; grey knobs while out.
    function test_geqTypes_data() {
        return [{
                "tag": "constant Q",
                "type": 0,
                "colour": Qt.rgba(53 / 255, 51 / 255, 52 / 255, 1),
                "logo": "CONSTANT-GEQ",
                "text": "white"
            }, {
                "tag": "proportional Q",
                "type": 1,
                "colour": Qt.rgba(200 / 255, 202 / 255, 202 / 255, 1),
                "logo": "PROPORTIONAL-Q",
                "text": "black"
            }, {
                "tag": "digital",
                "type": 2,
                "colour": Qt.rgba(65 / 255, 214 / 255, 131 / 255, 1),
                "logo": "DIGI-GEQ",
                "text": "black"
            }, {
                "tag": "hybrid",
                "type": 3,
                "colour": Qt.rgba(37 / 255, 66 / 255, 139 / 255, 1),
                "logo": "HYBRID",
                "text": "white"
            }];
    }
    function test_geqTypes(data) {
        channels.selected.channel = channelOfKind("aux");
        const screen = showScreen(ProcessingType.GEQ, "processingGEQContent");
        screen.typeDriver.value = data.type;
        compare(screen.region.color, data.colour);
        compare(String(screen.logo.source), "qrc:/" + data.logo);
        compare(screen.textColor, Qt.color(data.text));
        compare(findChild(screen.region, "bandLabel").color, Qt.color(data.text));
        screen.inDriver.value = 0;
        compare(screen.knobColour, Qt.color("grey"));
        screen.inDriver.value = 1;
        compare(screen.knobColour, Qt.color(data.text));
    }

    // 28 faders on bands 0 to 27, labelled from 31 Hz to 16 kHz.
    function test_geqFaders() {
        channels.selected.channel = channelOfKind("aux");
        const screen = showScreen(ProcessingType.GEQ, "processingGEQContent");
        compare(screen.faders.count, 28);
        for (const index of [0, 27]) {
            const band = screen.faders.itemAt(index);
            compare(findChild(band, "geqFader").faderDriver, screen.holder.bandGainDrivers.get(index));
            compare(findChild(band, "bandLabel").text, index === 0 ? "31" : "16k");
        }
        verify(screen.faders.itemAt(27).x > screen.faders.itemAt(0).x);
        // The gain scale beside the faders, top to bottom, with its signs.
        const scale = findChild(screen, "gainScale");
        verify(scale);
        const marks = [];
        for (let i = 0; i < scale.children.length; ++i)
            marks.push(scale.children[i]);
        compare(marks.sort((a, b) => a.y - b.y).map(m => m.text), ["+12", "0", "-12"]);
    }

    // A GEQ at 0 dB in every band, as a fresh one, looks flat: every cap at one height, whatever the length
    // of its band's label, on its band's 0 dB mark and level with the scale's "0".
    function test_geqFlat() {
        channels.selected.channel = channelOfKind("aux");
        const screen = showScreen(ProcessingType.GEQ, "processingGEQContent");
        const bands = screen.holder.bandGainDrivers;
        const before = [];
        for (let index = 0; index < screen.faders.count; ++index) {
            before.push(bands.get(index).floatValue);
            bands.get(index).floatValue = 0.5;
        }
        try {
            const zero = Array.from(findChild(screen, "gainScale").children).find(mark => mark.text === "0");
            const zeroY = zero.mapToItem(screen.region, 0, zero.height / 2).y;
            const caps = [];
            for (let index = 0; index < screen.faders.count; ++index) {
                const band = screen.faders.itemAt(index);
                const label = findChild(band, "bandLabel").text;
                const fader = findChild(band, "geqFader");
                const cap = fader.mapToItem(screen.region, 0, fader.knobY + fader.knobHeight / 2).y;
                const mark = findChild(band, "zeroDbMark");
                const markY = mark.mapToItem(screen.region, 0, mark.height / 2).y;
                caps.push([label, cap]);
                verify(Math.abs(markY - cap) <= 1, "band " + label + ": mark at " + markY + ", cap at " + cap);
                verify(Math.abs(zeroY - cap) <= 1, "band " + label + ": the scale's 0 at " + zeroY + ", cap at " + cap);
            }
            compare(caps.filter(cap => cap[1] !== caps[0][1]).map(cap => cap.join(" at ")), [], "every cap level with band 31's at " + caps[0][1]);
        } finally {
            before.forEach((value, index) => bands.get(index).floatValue = value);
        }
    }

    // What the insert screen enables, by kind of channel and patch.
    function test_insertEnable_data() {
        return [{
                "tag": "mono input, unassigned",
                "kind": "input",
                "fx": false
            }, {
                "tag": "mono input, FX unit",
                "kind": "input",
                "fx": true
            }, {
                "tag": "aux, FX unit",
                "kind": "aux",
                "fx": true
            }];
    }
    function test_insertEnable(data) {
        channels.selected.channel = channelOfKind(data.kind);
        const screen = showScreen(ProcessingType.INSERT, "processingInsertContent");
        const editor = screen.qtInsertDriver;
        verify(editor);
        editor.cancel();
        verify(editor.unassigned);
        verify(!screen.inOutButton.visible, "no in/out switch while unassigned");
        verify(findChild(screen, "inOutOutline").visible);
        verify(!screen.unassignButton.enabled);
        verify(!screen.sendRHalf.enabled, "a mono channel has no send R");
        compare(screen.sendRHalf.opacity, 0.5);
        if (data.fx) {
            editor.returnTypeModel.currentIndex = editor.returnTypeModel.indexForValue(24);
            verify(editor.isFxUnit);
            verify(screen.insertIsFX);
            verify(findChild(screen, "insertFxIcon").visible);
            verify(!screen.levelPicker.enabled, "an FX unit has no operating level");
            verify(screen.cancelButton.enabled, "a pending pick can be cancelled");
            releaseInside(screen.cancelButton);
            verify(!editor.isDirty);
        }
        compare(screen.inOutButton.text, "In");
    }

    // An insert with only one end patched is invalid: the red cross and its text, and Unassign still
    // possible; a complete one is valid. The in/out switch shows while a send is patched. Each row is applied and answered offline.
    function test_insertInvalid_data() {
        return [{
                "tag": "send and return",
                "send": insertSendLocal,
                "ret": insertReturnLocal,
                "broken": false
            }, {
                "tag": "a send without a return",
                "send": insertSendLocal,
                "ret": 0,
                "broken": true
            }, {
                "tag": "a return without a send",
                "send": 0,
                "ret": insertReturnLocal,
                "broken": true
            }];
    }
    function test_insertInvalid(data) {
        const input = channelOfKind("input");
        channels.selected.channel = input;
        const screen = showScreen(ProcessingType.INSERT, "processingInsertContent");
        const editor = screen.qtInsertDriver;
        const pick = (model, value) => {
            const index = model.indexForValue(value);
            verify(index >= 0, model.modelName + " lists " + value);
            model.currentIndex = index;
        };
        try {
            pick(editor.sendLTypeModel, data.send);
            if (data.send !== 0)
                pick(editor.sendLIndexModel, 5);
            pick(editor.returnTypeModel, data.ret);
            if (data.ret !== 0)
                pick(editor.returnIndexModel, 3);
            editor.apply();
            TestConsole.runTicks();
            tryVerify(() => !editor.isDirty && editor.insertBroken === data.broken, 5000, "the console's answer is loaded");
            compare(editor.unassigned, data.send === 0, "the editor reads the insert by its send");
            compare(findChild(screen, "insertInvalidCross").visible, data.broken);
            const text = findChild(screen, "insertInvalidText");
            compare(text.visible, data.broken);
            compare(text.text, "Insert Invalid");
            verify(screen.unassignButton.enabled, "a patched or invalid insert can be unassigned");
            compare(screen.inOutButton.visible, data.send !== 0, "only an insert with a send shows its in/out switch");
        } finally {
            editor.unassign();
            TestConsole.runTicks();
            tryVerify(() => editor.unassigned && !editor.insertBroken, 5000, "unassigned again");
        }
        verify(!findChild(screen, "insertInvalidCross").visible);
        verify(!screen.unassignButton.enabled);
    }

    // The chain overview at the bottom: its regions by channel, and its taps choose tabs.
    function test_extendedPanel_data() {
        return [{
                "tag": "input",
                "kind": "input",
                "fx": false
            }, {
                "tag": "fx return",
                "kind": "fxReturn",
                "fx": true
            }];
    }
    function test_extendedPanel(data) {
        setBar("bottom");
        const channel = channelOfKind(data.kind);
        channels.selected.channel = channel;
        tryVerify(() => !!page.west.middleContent.item && String(page.west.middleContent.source) === "qrc:/ExtendedLeftPanelContent.qml", 5000);
        const panel = page.west.middleContent.item;
        compare(findChild(panel, "fxRegion").visible, data.fx);
        compare(panel.indicatorGrid.visible, !data.fx);
        if (data.fx) {
            compare(findChild(panel, "fxUnitName").text, "FX " + channel.channelNumber);
            verify(!findChild(panel, "preampMeters").visible);
        }
    }

    // The AMM lamp of the chain overview: lit only for an input in an AMM whose slot is active and whose
    // AMM is not bypassed. The console assigns the slot; the slot's active switch and the AMM's bypass are
    // the manager's own drivers.
    function test_extendedPanelAmm_data() {
        return [{
                "tag": "in no AMM",
                "assigned": false,
                "active": 1,
                "bypass": 0,
                "on": false
            }, {
                "tag": "in an AMM",
                "assigned": true,
                "active": 1,
                "bypass": 0,
                "on": true
            }, {
                "tag": "in a bypassed AMM",
                "assigned": true,
                "active": 1,
                "bypass": 1,
                "on": false
            }, {
                "tag": "in an AMM, slot inactive",
                "assigned": true,
                "active": 0,
                "bypass": 0,
                "on": false
            }];
    }
    function test_extendedPanelAmm(data) {
        setBar("bottom");
        const input = channels.inputChannels.get(0);
        channels.selected.channel = input;
        tryVerify(() => !!page.west.middleContent.item, 5000);
        const indicator = findChild(page.west.middleContent.item, "indicatorAMM");
        verify(indicator);
        const manager = ConnectionInterface.ammManager;
        const slot = 2;
        const count = manager.ammCount;
        // One AMM of 48 slots, announced afresh so that the manager lays out its lists.
        ConsoleFeed.param32(ammDest, ammCountParam, 2);
        ConsoleFeed.param32(ammDest, ammCountParam, 1);
        compare(manager.ammCount, 1);
        const active = manager.getAmmChannel(slot).activeDriver;
        const wasActive = active.value;
        try {
            if (data.assigned)
                ConsoleFeed.param(ammDest, ammAssignParam, slot, input.channelIndex);
            tryCompare(input, "ammIndex", data.assigned ? slot : -1, 5000);
            active.value = data.active;
            if (data.assigned)
                manager.getAmmBypassDriver(slot).value = data.bypass;
            compare(indicator.on, data.on);
            verify(String(indicator.children[0].source).endsWith(data.on ? "PreAmpThumb_AMMOn" : "PreAmpThumb_AMMOff"));
        } finally {
            if (data.assigned)
                manager.getAmmBypassDriver(slot).value = 0;
            active.value = wasActive;
            ConsoleFeed.param(ammDest, ammUnassignParam, slot, 0);
            ConsoleFeed.param32(ammDest, ammCountParam, count);
        }
        tryCompare(input, "ammIndex", -1, 5000);
        verify(!indicator.on, "off once the input leaves the AMM");
    }

    // A local source shows a gain bar; the shown gain drops 20 dB with the pad while the bar stays.
    // An unassigned source shows only its routing name.
    function test_extendedPanelSource() {
        setBar("bottom");
        const input = channels.inputChannels.get(0);
        const patch = ConnectionInterface.ioPatchManager;
        patch.setInputRoute(input.channelIndex, 1, 0);
        TestConsole.runTicks();
        channels.selected.channel = input;
        tryVerify(() => !!page.west.middleContent.item, 5000);
        const panel = page.west.middleContent.item;
        tryVerify(() => panel.preampControlsVisible, 5000, "a local socket has a preamp");
        verify(panel.gainBar.visible);
        compare(findChild(panel, "gainLabel").text, "Gain");
        const controls = panel.preampControls;
        controls.padDriver.value = 0;
        controls.gainDriver.value = 0x8000 + 30 * 256;
        const unpadded = findChild(panel, "gainValue").text;
        const fill = findChild(panel, "gainFill").width;
        controls.padDriver.value = 1;
        compare(findChild(panel, "gainValue").text, ConnectionInterface.unitsHelper.getStringForValue(0x8000 + 10 * 256, UnitsHelper.GAIN_OFFSET_DB, 0));
        verify(findChild(panel, "gainValue").text !== unpadded);
        compare(findChild(panel, "gainFill").width, fill, "the bar shows the driver's value");
        controls.padDriver.value = 0;
        patch.setInputRoute(input.channelIndex, 0, 0);
        TestConsole.runTicks();
        tryVerify(() => !panel.bSrcAssigned, 5000);
        verify(!panel.gainBar.visible);
        compare(findChild(panel, "sourceText").text, controls.shortRoutingNameForRoutingType(0));
    }

    // Where a text draws its letters, in the item given: its box narrowed to its content by its alignment.
    function paintedRect(text, to) {
        const dx = text.horizontalAlignment === Text.AlignRight ? text.width - text.contentWidth : (text.horizontalAlignment === Text.AlignHCenter ? (text.width - text.contentWidth) / 2 : 0);
        const dy = text.verticalAlignment === Text.AlignBottom ? text.height - text.contentHeight : (text.verticalAlignment === Text.AlignVCenter ? (text.height - text.contentHeight) / 2 : 0);
        const at = text.mapToItem(to, dx, dy);
        return Qt.rect(at.x, at.y, text.contentWidth, text.contentHeight);
    }
    function intersect(a, b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    // The chain overview with each block chosen in turn, for each kind of channel: the chosen block's title
    // draws over none of that block's own texts (the preamp's source and gain lines, the insert's name, the
    // HPF's frequency, an FX unit's name). The input's source is a local socket, so its gain line shows.
    // A block the channel has no tab for cannot be chosen.
    function test_extendedPanelTitlesClear_data() {
        return ["input", "aux", "fxReturn"].map(kind => ({
                        "tag": kind,
                        "kind": kind
                    }));
    }
    function test_extendedPanelTitlesClear(data) {
        setBar("bottom");
        const channel = data.kind === "input" ? channels.inputChannels.get(0) : channelOfKind(data.kind);
        const patch = ConnectionInterface.ioPatchManager;
        if (data.kind === "input") {
            patch.setInputRoute(channel.channelIndex, 1, 0);
            TestConsole.runTicks();
        }
        try {
            channels.selected.channel = channel;
            tryVerify(() => !!page.west.middleContent.item, 5000);
            const panel = page.west.middleContent.item;
            if (data.kind === "input")
                tryVerify(() => panel.gainBar.visible, 5000, "the gain line shows");
            const blocks = [panel.preampRegion].concat(["hpfTab", "gateTab", "insertTab", "geqTab", "peqTab", "compTab"].map(name => findChild(panel, name))).filter(block => block.visible);
            const overlaps = [];
            let walked = 0;
            for (const block of blocks) {
                const typeId = block.typeId !== undefined ? block.typeId : ProcessingType.CHANNEL;
                if (menu.getProcessingTypeIndex(typeId) < 0)
                    continue;
                page.west.setProcessingType(typeId);
                const indicator = Array.from(block.children).find(child => child.refreshCanvas !== undefined);
                tryVerify(() => indicator.visible, 5000, block.objectName + " chosen");
                const title = findChild(indicator, "title");
                const drawn = paintedRect(title, panel);
                const texts = [];
                const walk = item => {
                    if (item === indicator || !item.visible)
                        return;
                    if (item.contentWidth !== undefined && item.font !== undefined && item.text !== "")
                        texts.push(item);
                    for (const child of Array.from(item.children))
                        walk(child);
                };
                walk(block);
                walked += texts.length;
                for (const text of texts) {
                    if (intersect(drawn, paintedRect(text, panel)))
                        overlaps.push(block.objectName + ": \"" + title.text + "\" over \"" + text.text + "\"");
                }
            }
            verify(walked > 0, "the walk met the blocks' texts");
            compare(overlaps, [], "no chosen block's title over its own texts");
        } finally {
            if (data.kind === "input") {
                patch.setInputRoute(channel.channelIndex, 0, 0);
                TestConsole.runTicks();
            }
        }
    }

    function test_extendedPanelTabs() {
        setBar("bottom");
        channels.selected.channel = channelOfKind("aux");
        tryVerify(() => !!page.west.middleContent.item, 5000);
        const panel = page.west.middleContent.item;
        const geqTab = findChild(panel, "geqTab");
        verify(geqTab.visible);
        releaseInside(geqTab);
        compare(menu.selectedProcessingIndex, 2, "the GEQ tab of an aux");
        verify(geqTab.selected);
        releaseInside(panel.preampRegion);
        compare(menu.selectedProcessingIndex, menu.getProcessingTypeIndex(ProcessingType.CHANNEL));
    }

    // The HPF tab's picture follows the slope and shows the bypass.
    function test_extendedPanelHpf() {
        setBar("bottom");
        const input = channelOfKind("input");
        channels.selected.channel = input;
        tryVerify(() => !!page.west.middleContent.item, 5000);
        const tab = findChild(page.west.middleContent.item, "hpfTab");
        const holder = channels.selected.channelDrivers.hpfDriverHolder;
        holder.hpfTypeDriver.value = 0;
        holder.hpfInDriver.value = 1;
        compare(String(findChild(tab, "hpfImage").source), "qrc:/HPF_12");
        compare(tab.opacity, 1);
        holder.hpfInDriver.value = 0;
        compare(String(findChild(tab, "hpfImage").source), "qrc:/HPF_12_Bypassed");
        compare(tab.opacity, 0.38);
        holder.hpfTypeDriver.value = 2;
        compare(String(findChild(tab, "hpfImage").source), "qrc:/HPF_24_Bypassed");
        holder.hpfInDriver.value = 1;
    }

    SignalSpy {
        id: refusalSpy
        signalName: "userPermissionBlocked"
    }
    // As a session comes up online: the permission items evaluate the current user's rights.
    function goOnline(online) {
        const connection = ConnectionInterface.connectionManager;
        if (online) {
            connection.normalConnection.isOffline = false;
            connection.primaryConnectionComplete = true;
        } else {
            connection.primaryConnectionComplete = false;
            connection.normalConnection.isOffline = true;
        }
    }
    function popups() {
        return findChild(window.contentItem, "popupManager").popups();
    }
    function closePopups() {
        for (const popup of popups())
            popup.destroy();
        wait(0);
    }
    // The refusal alerts the main window opens, topmost last.
    function refusals() {
        return popups().map(popup => popup.object).filter(dialog => dialog && dialog.line1Text !== undefined && dialog.line1Text.indexOf("User Permissions") >= 0);
    }
    // A user without the area's right: a press on it reports the right's text, in the alert too, and
    // changes nothing in the console's record and sends nothing. Each row withdraws its right only after
    // going online, so the blockers follow the change live; the alert each refusal opens covers the window
    // and is dismissed before the next row.
    function test_userRights_data() {
        const rights = QtUserPermissionManager;
        return [{
                "tag": "PEQ graph",
                "kind": "input",
                "type": ProcessingType.PEQ,
                "place": "processingPEQContent",
                "area": "peqGraph",
                "right": rights.USER_PERMISSION_INPUT_GRP_EQ
            }, {
                "tag": "PEQ in switch",
                "kind": "input",
                "type": ProcessingType.PEQ,
                "place": "processingPEQContent",
                "area": "peqInSwitchNormal",
                "right": rights.USER_PERMISSION_INPUT_GRP_EQ
            }, {
                "tag": "PEQ in switch, extended",
                "kind": "input",
                "bar": "bottom",
                "type": ProcessingType.PEQ,
                "place": "processingPEQContent",
                "area": "peqInSwitch",
                "right": rights.USER_PERMISSION_INPUT_GRP_EQ
            }, {
                "tag": "PEQ band row, extended, on an aux",
                "kind": "aux",
                "bar": "bottom",
                "type": ProcessingType.PEQ,
                "place": "processingPEQContent",
                "area": "peqBandRow",
                "right": rights.USER_PERMISSION_MIX_EQ
            }, {
                "tag": "HPF screen",
                "kind": "input",
                "type": ProcessingType.HPF,
                "place": "processingHPFContent",
                "area": "",
                "right": rights.USER_PERMISSION_INPUT_GRP_EQ
            }, {
                "tag": "GEQ faders on an aux",
                "kind": "aux",
                "type": ProcessingType.GEQ,
                "place": "processingGEQContent",
                "area": "geqBandArea",
                "right": rights.USER_PERMISSION_MIX_EQ
            }, {
                "tag": "GEQ in switch on an aux",
                "kind": "aux",
                "type": ProcessingType.GEQ,
                "place": "processingGEQContent",
                "area": "geqInSwitchNormal",
                "right": rights.USER_PERMISSION_MIX_EQ
            }, {
                "tag": "GEQ in switch on an aux, extended",
                "kind": "aux",
                "bar": "bottom",
                "type": ProcessingType.GEQ,
                "place": "processingGEQContent",
                "area": "geqInSwitch",
                "right": rights.USER_PERMISSION_MIX_EQ
            }, {
                "tag": "insert send",
                "kind": "input",
                "type": ProcessingType.INSERT,
                "place": "processingInsertContent",
                "area": "sendLHalf",
                "right": rights.USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX
            }, {
                "tag": "insert return",
                "kind": "input",
                "type": ProcessingType.INSERT,
                "place": "processingInsertContent",
                "area": "returnColumn",
                "right": rights.USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX
            }, {
                "tag": "preamp trim",
                "kind": "input",
                "place": "",
                "area": "trimControl",
                "right": rights.USER_PERMISSION_INPUT_GRP_PREAMP
            }, {
                "tag": "preamp delay",
                "kind": "input",
                "place": "",
                "area": "delayControl",
                "right": rights.USER_PERMISSION_INPUT_GRP_PROCESSING
            }, {
                "tag": "preamp trim on an aux",
                "kind": "aux",
                "place": "",
                "area": "trimControl",
                "right": rights.USER_PERMISSION_MIX_PREAMP
            }];
    }
    function test_userRights(data) {
        if (data.bar)
            setBar(data.bar);
        channels.selected.channel = channelOfKind(data.kind);
        const screen = data.place === "" ? showPreamp() : showScreen(data.type, data.place);
        const area = data.area === "" ? screen : findChild(screen, data.area);
        verify(area, data.area);
        tryVerify(() => area.visible && area.width > 0 && area.height > 0, 5000, data.area + " is shown");
        refusalSpy.target = mainPage;
        refusalSpy.clear();
        goOnline(true);
        try {
            UsersFeed.grant(0, data.right, false);
            TestConsole.runTicks();
            TestConsole.keepRecord();
            TestConsole.clearSent();
            mouseClick(area, area.width / 2, area.height / 2);
            compare(refusalSpy.count, 1, "refused once");
            TestConsole.runTicks();
            compare(TestConsole.recordChanges(), [], "the console's record stays as it was");
            compare(TestConsole.sentMessages().length, 0, "nothing is sent");
            const text = ConnectionInterface.userPermissionManager.permissionStrings[data.right];
            compare(refusalSpy.signalArguments[0][0], text);
            const alerts = refusals();
            compare(alerts.length, 1, "one alert");
            compare(alerts[0].line2Text, text);
            closePopups();
            // The right given back lifts the blocker at once.
            UsersFeed.grant(0, data.right, true);
            mouseClick(area, area.width / 2, area.height / 2);
            compare(refusalSpy.count, 1, "permitted again");
        } finally {
            closePopups();
            UsersFeed.grant(0, data.right, true);
            goOnline(false);
            refusalSpy.target = null;
        }
    }

    // A block's copy, paste and reset menu opened with the right, which the console then withdraws: its
    // Reset reports the refusal and writes nothing.
    function test_menuTestsTheRightWhenPressed_data() {
        const rights = QtUserPermissionManager;
        return [{
                "tag": "PEQ on an input",
                "kind": "input",
                "type": ProcessingType.PEQ,
                "place": "processingPEQContent",
                "area": "peqGraph",
                "at": [0.05, 0.95],
                "right": rights.USER_PERMISSION_INPUT_GRP_EQ
            }, {
                "tag": "GEQ on an aux",
                "kind": "aux",
                "type": ProcessingType.GEQ,
                "place": "processingGEQContent",
                "area": "geqRegion",
                "at": [0.6, 0.03],
                "right": rights.USER_PERMISSION_MIX_EQ
            }, {
                "tag": "HPF",
                "kind": "input",
                "type": ProcessingType.HPF,
                "place": "processingHPFContent",
                "area": "hpfGraph",
                "at": [0.5, 0.5],
                "right": rights.USER_PERMISSION_INPUT_GRP_EQ
            }];
    }
    function test_menuTestsTheRightWhenPressed(data) {
        PersistentLocalSettings.doubleClickMenu.value = false;
        UsersFeed.setUsers([{
                    "id": 0,
                    "name": "Admin",
                    "password": ""
                }]);
        channels.selected.channel = channelOfKind(data.kind);
        const screen = showScreen(data.type, data.place);
        const area = findChild(screen, data.area);
        tryVerify(() => area.visible && area.width > 0, 5000, data.area + " is shown");
        refusalSpy.target = mainPage;
        goOnline(true);
        try {
            // Where no band's handle or fader lies.
            mouseClick(area, data.at[0] * area.width, data.at[1] * area.height, Qt.RightButton);
            let reset = null;
            tryVerify(() => !!(reset = findChild(window.contentItem, "menuButton_Reset")), 5000, "the menu opens");
            tryVerify(() => reset.visible && reset.enabled, 5000, "Reset is offered");
            UsersFeed.grant(0, data.right, false);
            TestConsole.runTicks();
            TestConsole.keepRecord();
            TestConsole.clearSent();
            refusalSpy.clear();
            mouseClick(reset);
            TestConsole.runTicks();
            compare(refusalSpy.count, 1, "refused");
            compare(refusalSpy.signalArguments[0][0], ConnectionInterface.userPermissionManager.permissionStrings[data.right]);
            compare(TestConsole.sentMessages().length, 0, "no reset is sent");
            compare(TestConsole.recordChanges(), []);
        } finally {
            closePopups();
            UsersFeed.grant(0, data.right, true);
            goOnline(false);
            refusalSpy.target = null;
        }
    }

    Component {
        id: bareDialog
        Item {
            property bool closed: false
            function closePopup() {
                closed = true;
            }
            width: 400
            height: 400
            RoutingPopupDialog {
                objectName: "dialog"
            }
        }
    }
    // A major index outside the categories is logged and read as the first; no categories give item 0.
    function test_routingPopupBounds() {
        const host = createTemporaryObject(bareDialog, testCase);
        const dialog = findChild(host, "dialog");
        compare(dialog.fetchItemPosition(), 0, "no categories");
        dialog.routingModel = [{
                "buttonText": "A",
                "model": [{
                        "buttonText": "a0",
                        "type": 1,
                        "value": 7
                    }, {
                        "buttonText": "a1",
                        "type": 1,
                        "value": 9
                    }],
                "typeOverride": 1
            }];
        dialog.initialMinorIndex = 9;
        compare(dialog.selectedMinorIndex, 1, "the item with the opener's value");
        ignoreWarning("Selected major index out of bounds: 4");
        dialog.selectedMajorIndex = 4;
        compare(dialog.selectedMajorIndex, 0);
    }

    // Every kind of channel with each screen shown: nothing is logged. The first and the last channel of
    // each list, once each (a list of one has one), each shown in a frame drawn after it was chosen: the
    // frame is asked for, since a choice that draws as the one before asks for none by itself.
    function test_sweep_data() {
        return [{
                "tag": "PEQ",
                "type": ProcessingType.PEQ
            }, {
                "tag": "HPF",
                "type": ProcessingType.HPF
            }, {
                "tag": "GEQ",
                "type": ProcessingType.GEQ
            }, {
                "tag": "Insert",
                "type": ProcessingType.INSERT
            }, {
                "tag": "Channel",
                "type": ProcessingType.CHANNEL
            }];
    }
    function test_sweep(data) {
        for (const state of ["middle", "bottom"]) {
            setBar(state);
            const lists = [channels.inputChannels, channels.mixChannels, channels.fxChannels, channels.matrixChannels, channels.dcaChannels, channels.muteGroupChannels, channels.mainLRChannels];
            for (const list of lists) {
                for (const index of new Set([0, list.count - 1])) {
                    channels.selected.channel = list.get(index);
                    const tab = menu.getProcessingTypeIndex(data.type);
                    if (tab >= 0)
                        menu.selectedProcessingIndex = tab;
                    Frame.drawn(page);
                }
            }
        }
    }
}
