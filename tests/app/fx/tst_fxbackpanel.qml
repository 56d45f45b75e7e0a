// The classic and DUV back panels on the real rack page: the routing editor's edit, apply and cancel cycle
// with the real back-panel driver (its routes read as frames at the tick), the DUV side-chain source through
// the real popup and package, and the DUV panel's blockers.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "../qml"

FxRackHarness {
    id: testCase
    name: "FxBackPanel"

    readonly property int routerDest: 11
    readonly property int routingParam: 13

    // FX return n (or DUV return n), unassigned and its return without a source, with the back panel shown.
    // The popups open in the main window's popup host, which takes presses only while shown.
    function openBack(select, number, sourceless) {
        mainWindow.visible = true;
        verify(select === "duv" ? FxPanelRig.selectDuvReturn(number) : FxPanelRig.selectFxReturn(number));
        const unit = FxPanelRig.selectedUnit();
        const returnIndex = unit < 8 ? 64 + unit : unit + 48;
        FxPanelRig.recall({
                "routes": [[unit, 0, 0]],
                "sources": sourceless === false ? [[returnIndex, 3, 1]] : [[returnIndex, 0, 0]]
            });
        const page = makePage();
        clickCentre(findChild(page, "fxPanelSideToggle"));
        const loaderName = page.driverHolder.duvBackPanelOptions ? "duvBackPanelLoader" : "fxBackPanelLoader";
        const loader = findChild(page, loaderName);
        tryVerify(() => loader.status === Loader.Ready, 5000, "the back panel is made");
        tryCompare(findChild(loader.item, "routingTypeButton"), "text", "Unassigned");
        return loader.item;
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
    // "Routing Type": mark row i, then "Apply".
    function chooseMode(panel, row) {
        clickCentre(findChild(panel, "routingTypeButton"));
        const popup = waitPopup("routingTypePopup");
        compare(popup.popupTitle, "Routing Type");
        compare(popup.confirmButtonText, "Apply");
        compare(popup.cachedIndex, panel.backPanelDriver.routingModeModel.currentIndex, "opens on the edited mode");
        clickCentre(findChild(popup, "rows").itemAt(row));
        clickCentre(findChild(popup, "confirmButton"));
        waitClosed("routingTypePopup");
    }
    // Taps a row above or below the centre line until the drum rests on the wanted row.
    function pickRow(picker, row) {
        settle(picker);
        const physics = findChild(picker, "pickerPhysics");
        for (let guard = 0; picker.menuModel.currentIndex !== row && guard < 30; ++guard) {
            const before = picker.menuModel.currentIndex;
            const step = row > before ? 1 : -1;
            mouseClick(picker, picker.width / 2, picker.height / 2 + step * picker.itemHeight);
            tryVerify(() => picker.menuModel.currentIndex !== before && !physics.running, 5000, "the picker moves a row");
        }
        compare(picker.menuModel.currentIndex, row);
    }
    function pickerText(picker) {
        const model = picker.menuModel;
        return model.items.get(model.currentIndex).buttonText;
    }
    function shownPickers(panel) {
        return ["insertTypeButton", "directOutTypeButton", "channelButton"].filter(name => shown(findChild(panel, name)));
    }
    function litButtons(panel) {
        const apply = findChild(panel, "applyButton");
        const cancel = findChild(panel, "cancelButton");
        compare(cancel.enabled, apply.enabled);
        compare(apply.opacity, apply.enabled ? 1.0 : 0.5);
        compare(cancel.opacity, apply.opacity);
        return apply.enabled;
    }
    function sentAfterTick() {
        TestConsole.runTicks();
        return FxPanelRig.sent();
    }
    function routingFrames(frames) {
        return frames.filter(frame => frame.indexOf("f7 0b 0b 0c") === 0 || frame.indexOf("f7 0b 0b 0d") === 0);
    }

    // A unit without a program, FX or DUV: its rear, not the empty rack's front picture under the routing
    // editor.
    function test_unassigned_data() {
        return [{
                "tag": "FX unit",
                "select": "fx"
            }, {
                "tag": "DUV unit",
                "select": "duv"
            }];
    }
    function test_unassigned(data) {
        const panel = openBack(data.select, 1);
        compare(findChild(panel, "insertInfoButton").text, "Unassigned");
        compare(findChild(panel, "rearPicture").source.toString(), "qrc:/VODaz/FX/Empty_Rack_Backpanel", "no program: the empty rack's rear");
        compare(shownPickers(panel), []);
        verify(!litButtons(panel));
        const applyButton = findChild(panel, "applyButton");
        mouseClick(applyButton, applyButton.width / 2, applyButton.height / 2);
        compare(routingFrames(sentAfterTick()), [], "a dimmed Apply sends nothing");
    }

    // Every classic type, and no program, has its rear picture among the resources, at the size the panel
    // is drawn for.
    function test_rearPictures() {
        const panel = openBack("fx", 1);
        const picture = findChild(panel, "rearPicture");
        for (let type = 0; type < panel.rearPictures.length; ++type) {
            picture.source = fxContainer.fxSourcePrefix + panel.rearPictures[type];
            tryCompare(picture, "status", Image.Ready, 5000, panel.rearPictures[type]);
            compare(picture.sourceSize, Qt.size(1392, 584), panel.rearPictures[type]);
        }
    }

    // Mix->Return starts at the unit's own send, or at group 1 where the unit has none.
    function test_mixReturnStartsAtTheUnitsSource_data() {
        return [{
                "tag": "unit 0",
                "select": "fx",
                "number": 1,
                "type": "FX Send",
                "pickers": ["directOutTypeButton"]
            }, {
                "tag": "unit 5",
                "select": "fx",
                "number": 6,
                "type": "Group",
                "pickers": ["directOutTypeButton"]
            }, {
                "tag": "DUV unit without a program",
                "select": "duv",
                "number": 1,
                "type": "DUV Send",
                "pickers": ["directOutTypeButton"]
            }];
    }
    function test_mixReturnStartsAtTheUnitsSource(data) {
        const panel = openBack(data.select, data.number);
        compare(panel.objectName, "fxBackPanel", "a unit without a program has the classic back");
        const page = fxContainer;
        FxPanelRig.clearSent();
        chooseMode(panel, 2);
        compare(findChild(panel, "routingTypeButton").text, "Mix->Return");
        compare(shownPickers(panel), data.pickers);
        compare(pickerText(findChild(panel, "directOutTypeButton")), data.type);
        verify(litButtons(panel));
        compare(findChild(panel, "insertInfoButton").text, "Unassigned", "the info shows the applied routing");
        compare(findChild(page, "extendedControls").routingMode, 0, "the strip follows the applied routing only");
        compare(routingFrames(sentAfterTick()), [], "an edit sends nothing");
    }

    function test_sameModeOrAppliedChannelChangesNothing() {
        const panel = openBack("fx", 1);
        chooseMode(panel, 1);
        const channel = findChild(panel, "channelButton");
        compare(channel.menuModel.currentIndex, 0, "Insert starts at input 1");
        pickRow(channel, 1);
        chooseMode(panel, 1);
        compare(channel.menuModel.currentIndex, 1, "choosing the current mode keeps the edit");
        clickCentre(findChild(panel, "applyButton"));
        verify(!litButtons(panel));
        pickRow(channel, 2);
        verify(litButtons(panel));
        pickRow(channel, 1);
        verify(!litButtons(panel), "back on the applied channel");
    }

    function test_applyInsertMain() {
        const panel = openBack("fx", 1);
        const page = fxContainer;
        page.state = "extended";
        chooseMode(panel, 1);
        const type = findChild(panel, "insertTypeButton");
        pickRow(type, 3);
        compare(pickerText(type), "Main");
        compare(shownPickers(panel), ["insertTypeButton", "channelButton"]);
        FxPanelRig.clearSent();
        clickCentre(findChild(panel, "applyButton"));
        const driver = panel.backPanelDriver;
        compare(driver.sourceChannel.uiChannelType, Channel.MAIN_LR);
        compare(findChild(panel, "insertInfoButton").text, "Insert - " + driver.sourceChannel.designator);
        verify(!litButtons(panel));
        const strip = findChild(page, "fxInsertControlsLoader");
        verify(strip.active, "the insert strip at once");
        tryVerify(() => strip.status === Loader.Ready);
        const frames = sentAfterTick().filter(frame => frame.indexOf("7f 08 17 00 00 00 10 10 0d 68 00 00 00") === 0);
        compare(frames.length, 1, FxPanelRig.sent().join("\n"));
    }

    // FX return 2 fed from input 3's direct output: the return gets its channel source only when it had none.
    function test_applyMixReturnDirectOut_data() {
        return [{
                "tag": "return without a source",
                "sourceless": true,
                "frames": 2
            }, {
                "tag": "return already fed",
                "sourceless": false,
                "frames": 1
            }];
    }
    function test_applyMixReturnDirectOut(data) {
        const panel = openBack("fx", 2, data.sourceless);
        chooseMode(panel, 2);
        const type = findChild(panel, "directOutTypeButton");
        pickRow(type, type.menuModel.items.count - 1);
        compare(pickerText(type), "Ip Direct Out");
        pickRow(findChild(panel, "channelButton"), 2);
        FxPanelRig.clearSent();
        clickCentre(findChild(panel, "applyButton"));
        compare(findChild(panel, "insertInfoButton").text, "IP Dir Out - " + panel.backPanelDriver.sourceChannel.designator);
        const frames = routingFrames(sentAfterTick());
        compare(frames.length, data.frames, frames.join("\n"));
        verify(frames[0].indexOf("f7 0b 0b 0d 02 ") === 0 && frames[0].endsWith(" 01 2b"), "input 3 into unit 1: " + frames[0]);
        if (data.sourceless)
            compare(frames[1], "f7 0b 0b 0d 01 16 41 20");
        FxPanelRig.clearSent();
        compare(routingFrames(sentAfterTick()), [], "sent once");
    }

    function test_applyUnassignedRemovesTheStrip() {
        const panel = openBack("fx", 2);
        const page = fxContainer;
        page.state = "extended";
        FxPanelRig.injectParam(routerDest, routingParam, 4, 5, 0x2B01);
        tryCompare(findChild(panel, "routingTypeButton"), "text", "Insert");
        tryVerify(() => findChild(page, "fxInsertControlsLoader").status === Loader.Ready, 5000, "the insert strip");
        chooseMode(panel, 0);
        compare(shownPickers(panel), []);
        FxPanelRig.clearSent();
        clickCentre(findChild(panel, "applyButton"));
        compare(findChild(panel, "insertInfoButton").text, "Unassigned");
        verify(!findChild(page, "fxInsertControlsLoader").active, "strip removed");
        compare(routingFrames(sentAfterTick()), ["f7 0b 0b 0c 00 00 01 2b", "f7 0b 0b 0c 00 00 41 20"]);
    }

    // A console report stands for the applied state; Cancel returns to it, a new report replaces an edit.
    function test_cancelAndReport() {
        const panel = openBack("fx", 2);
        FxPanelRig.injectParam(routerDest, routingParam, 4, 5, 0x2B01);
        const channel = findChild(panel, "channelButton");
        tryCompare(channel.menuModel, "currentIndex", 4);
        compare(pickerText(findChild(panel, "insertTypeButton")), "Input");
        chooseMode(panel, 2);
        pickRow(findChild(panel, "directOutTypeButton"), 1);
        verify(litButtons(panel));
        FxPanelRig.clearSent();
        clickCentre(findChild(panel, "cancelButton"));
        compare(findChild(panel, "routingTypeButton").text, "Insert");
        compare(shownPickers(panel), ["insertTypeButton", "channelButton"]);
        compare(pickerText(findChild(panel, "insertTypeButton")), "Input");
        compare(channel.menuModel.currentIndex, 4);
        verify(!litButtons(panel));
        compare(routingFrames(sentAfterTick()), [], "Cancel sends nothing");
        chooseMode(panel, 0);
        verify(litButtons(panel));
        FxPanelRig.injectParam(routerDest, routingParam, 4, 5, 0x2B01);
        tryCompare(findChild(panel, "routingTypeButton"), "text", "Insert");
        tryCompare(channel.menuModel, "currentIndex", 4);
        verify(!litButtons(panel), "the report replaced the edit");
    }

    PopupEscapeWalker {
        id: escapeWalker
        test: testCase
        window: testCase.mainWindow
    }
    // Escape leaves the routing type list as its close tab does: no edit, nothing sent.
    function test_escapeLeavesTheRoutingType() {
        const panel = openDuvBack(1);
        FxPanelRig.clearSent();
        escapeWalker.check("routingTypePopup", () => clickCentre(findChild(panel, "routingTypeButton")));
        compare(findChild(panel, "routingTypeButton").text, "Unassigned");
        verify(!litButtons(panel), "no routing edit");
        compare(routingFrames(sentAfterTick()), [], "nothing sent");
    }

    // The DUV back of a unit running a DUV program.
    function openDuvBack(number) {
        verify(FxPanelRig.selectDuvReturn(number));
        FxPanelRig.recall({
                "programs": [[FxPanelRig.selectedUnit(), 43]]
            });
        const panel = openBack("duv", number);
        compare(panel.objectName, "duvBackPanel");
        return panel;
    }
    function sideChainLines(panel) {
        return [findChild(panel, "sidechainTypeText").text, findChild(panel, "sidechainSourceText").text];
    }
    function openSideChain(panel) {
        clickCentre(findChild(panel, "sidechainTypeButton"));
        return waitPopup("sideChainPopup");
    }

    function test_duvUnassignedKeepsSideChainAndMidi() {
        const panel = openDuvBack(1);
        verify(!shown(findChild(panel, "patchingPanel")), "no picker frame while unassigned");
        verify(shown(findChild(panel, "sidechainTypeButton")));
        verify(shown(findChild(panel, "midiTypeButton")));
        compare(sideChainLines(panel), ["Unassigned", ""]);
        chooseMode(panel, 1);
        verify(shown(findChild(panel, "patchingPanel")));
        compare(shownPickers(panel), ["insertTypeButton", "channelButton"]);
    }

    function test_sideChainEdit() {
        const panel = openDuvBack(1);
        const sideChain = panel.sideChainPackage;
        let popup = openSideChain(panel);
        compare(popup.titleText, "Unassigned");
        compare(popup.selectedMajorIndex, 0);
        clickCentre(findChild(popup, "category2"));
        compare(popup.selectedMajorIndex, 2);
        compare(popup.selectedMinorIndex, 0, "a category opens on its first row");
        clickCentre(findChild(popup, "category3"));
        clickCentre(findChild(popup, "item2"));
        clickCentre(findChild(popup, "actionButton"));
        waitClosed("sideChainPopup");
        const third = sideChain.scMatrixModel.items.get(2).buttonText;
        compare(sideChainLines(panel), ["Matrix", third]);
        verify(!panel.backPanelDriver.showApplyCancel);
        verify(litButtons(panel), "a side-chain edit alone lights Apply and Cancel");
        popup = openSideChain(panel);
        compare(popup.selectedMajorIndex, 3);
        compare(popup.selectedMinorIndex, 2, "opens on the package's current row, not on a row found by value");
        compare(popup.titleText, "Side Chain: " + third);
        clickCentre(findChild(popup, "category0"));
        clickCentre(findChild(popup, "actionButton"));
        waitClosed("sideChainPopup");
        compare(sideChainLines(panel), ["Unassigned", ""]);
        verify(!litButtons(panel), "the applied source again");
        popup = openSideChain(panel);
        clickCentre(findChild(popup, "category1"));
        clickCentre(findChild(popup, "actionButton"));
        waitClosed("sideChainPopup");
        FxPanelRig.clearSent();
        clickCentre(findChild(panel, "applyButton"));
        const frames = sentAfterTick();
        // The unit's unchanged (unassigned) routing again, then input 1 as its side-chain source.
        compare(routingFrames(frames), ["f7 0b 0b 0c 00 00 08 2b", "f7 0b 0b 0c 00 00 38 20", "f7 0b 0b 0d 00 0d 08 2f"]);
        tryVerify(() => !sideChain.isSourceIndexDirty, 5000, "the console's answer clears the edit");
        compare(sideChainLines(panel), ["Input", sideChain.scInputModel.items.get(0).buttonText]);
    }

    function test_sideChainCancel() {
        const panel = openDuvBack(1);
        const popup = openSideChain(panel);
        clickCentre(findChild(popup, "category3"));
        clickCentre(findChild(popup, "actionButton"));
        waitClosed("sideChainPopup");
        compare(sideChainLines(panel)[0], "Matrix");
        clickCentre(findChild(panel, "cancelButton"));
        compare(sideChainLines(panel), ["Unassigned", ""]);
        verify(!litButtons(panel));
    }

    function test_sideChainLeftTitle() {
        const panel = openDuvBack(2);
        compare(panel.fxChannel.channelName, "", "the rig's returns carry no name");
        const popup = openSideChain(panel);
        compare(popup.leftTitleText, "DUV Unit 2");
        clickCentre(findChild(popup, "closeArea"));
        waitClosed("sideChainPopup");
    }

    // A routing edit made with the patch right, the right then withdrawn by the console: Apply refuses and
    // sends nothing, on the classic back panel (under its blocker) and the DUV one (outside its blocker).
    function test_applyTestsTheRightWhenPressed_data() {
        return [{
                "tag": "classic back panel",
                "select": "fx",
                "number": 1
            }, {
                "tag": "DUV back panel",
                "select": "duv",
                "number": 1
            }];
    }
    function test_applyTestsTheRightWhenPressed(data) {
        const panel = data.select === "duv" ? openDuvBack(data.number) : openBack(data.select, data.number);
        goOnlineWithout([]);
        if (data.select === "duv") {
            // The side chain from input 1.
            const popup = openSideChain(panel);
            clickCentre(findChild(popup, "category1"));
            clickCentre(findChild(popup, "actionButton"));
            waitClosed("sideChainPopup");
        } else {
            // An insert on the main mix.
            chooseMode(panel, 1);
            pickRow(findChild(panel, "insertTypeButton"), 3);
        }
        verify(litButtons(panel), "an edit is pending");
        goOnlineWithout([QtUserPermissionManager.USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX]);
        TestConsole.runTicks();
        FxPanelRig.clearSent();
        mainPage.refusals = [];
        clickCentre(findChild(panel, "applyButton"));
        compare(mainPage.refusals.length, 1, "refused");
        verify(mainPage.refusals[0].indexOf("Output/Insert/FX Patch") >= 0, mainPage.refusals[0]);
        compare(routingFrames(sentAfterTick()), [], "no route is sent");
        verify(litButtons(panel), "the edit stays for Cancel");
    }

    function test_duvWithoutPatchPermission() {
        const panel = openDuvBack(1);
        chooseMode(panel, 1);
        goOnlineWithout([QtUserPermissionManager.USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX]);
        const channel = findChild(panel, "channelButton");
        const before = channel.menuModel.currentIndex;
        for (const name of ["routingTypeButton", "channelButton", "sidechainTypeButton"]) {
            mainPage.refusals = [];
            clickCentre(findChild(panel, name));
            compare(mainPage.refusals.length, 1, name);
            verify(mainPage.refusals[0].indexOf("Output/Insert/FX Patch") >= 0, mainPage.refusals[0]);
        }
        compare(channel.menuModel.currentIndex, before);
        verify(!popupNamed("routingTypePopup") && !popupNamed("sideChainPopup"), "no popup opened");
        mainPage.refusals = [];
        clickCentre(findChild(panel, "midiTypeButton"));
        const midi = waitPopup("midiPopup");
        compare(midi.duvUnit, 1);
        compare(midi.uiFxType, fxContainer.fxType);
        compare(mainPage.refusals, []);
        verify(litButtons(panel), "Apply is not blocked");
    }
}
