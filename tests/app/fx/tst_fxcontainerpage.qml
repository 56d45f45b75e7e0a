// The FX rack page over the real holder of the selected strip: which panel each program shows (the empty
// rack until a panel lands), when the panel is made anew, the fit to the artwork, the global column, the
// blockers online, the strip area and the session cache.
import QtQuick
import QtTest
import VODaz
import VODaz.FX
import ConnectionInterfaceSingleton
import KXTest

FxRackHarness {
    id: testCase
    name: "FxContainerPage"

    readonly property string emptyRack: "qrc:/qt/qml/VODaz/FX/FxEmptyRack.qml"

    function holderOf(page) {
        return page.driverHolder;
    }
    function panelSource(page) {
        return findChild(page, "fxPanelLoader").source.toString();
    }

    function test_table() {
        const page = makePage();
        const table = findChild(page, "fxComponents");
        compare(table.count, 30);
        const rows = [[0, "FxEmptyRack", 2.382561, 0.41954], [13, "FxUndertone", 2.382561, 0.41954], [15, "FxEcho", 2.382561, 0.41954], [16, "FxDUVSpaces", 2.3, 0.43478], [23, "FxDUVHarmoniser4", 2.3, 0.43478], [24, "FxDUVSaturator", 2.3, 0.43478], [25, "FxDUVOneKnobSaturator", 2.383285, 0.41958], [29, "FxDUVOneKnobPlateVocal", 2.383285, 0.41958]];
        for (const row of rows) {
            const entry = table.get(row[0]);
            compare(entry.source, row[1], "row " + row[0]);
            compare(entry.aspectRatio, row[2], "row " + row[0]);
            compare(entry.aspectRatioInv, row[3], "row " + row[0]);
        }
    }

    // The program of the selected unit picks the row; with no panel landed yet every one shows the empty
    // rack, and an absent document is never handed to the loader (no warning).
    function test_typeToDocument_data() {
        return [{
                "tag": "empty rack",
                "type": 0,
                "row": "FxEmptyRack"
            }, {
                "tag": "bypass",
                "type": 1,
                "row": "FxEmptyRack"
            }, {
                "tag": "plate",
                "type": 2,
                "row": "FxReverb",
                "landed": true
            }, {
                "tag": "sub harmonic synth",
                "type": 10,
                "row": "FxUndertone",
                "landed": true
            }, {
                "tag": "dynamic EQ",
                "type": 17,
                "row": "FxDynamicEq",
                "landed": true
            }, {
                "tag": "delay",
                "type": 22,
                "row": "FxDelay",
                "landed": true
            }, {
                "tag": "flanger",
                "type": 6,
                "row": "FxFlanger",
                "landed": true
            }, {
                "tag": "chorus",
                "type": 7,
                "row": "FxChorus",
                "landed": true
            }, {
                "tag": "symphonic chorus",
                "type": 9,
                "row": "FxSymphChorus",
                "landed": true
            }, {
                "tag": "phaser",
                "type": 12,
                "row": "FxPhaser",
                "landed": true
            }, {
                "tag": "multiband 4",
                "type": 18,
                "row": "FxMultiband4",
                "landed": true
            }, {
                "tag": "multiband 3",
                "type": 19,
                "row": "FxMultiband3",
                "landed": true
            }, {
                "tag": "no row 25",
                "type": 25,
                "row": "FxEmptyRack"
            }, {
                "tag": "harmoniser 4",
                "type": 34,
                "row": "FxDUVHarmoniser4",
                "landed": true
            }, {
                "tag": "plate reverb",
                "type": 29,
                "row": "FxDUVPlateReverb",
                "landed": true
            }, {
                "tag": "vocal gridder",
                "type": 40,
                "row": "FxDUVVocalGridder",
                "landed": true
            }, {
                "tag": "vocal tuner",
                "type": 30,
                "row": "FxDUVVocalTuner",
                "landed": true
            }, {
                "tag": "harmoniser 2",
                "type": 35,
                "row": "FxDUVHarmoniser2",
                "landed": true
            }, {
                "tag": "vocal shifter",
                "type": 36,
                "row": "FxDUVVocalShifter",
                "landed": true
            }, {
                "tag": "no row 37",
                "type": 37,
                "row": "FxEmptyRack"
            }, {
                "tag": "amp and cabinet",
                "type": 42,
                "row": "FxDUVAmpCabDistortion",
                "landed": true
            }, {
                "tag": "saturator",
                "type": 43,
                "row": "FxDUVSaturator",
                "landed": true
            }, {
                "tag": "no row 45",
                "type": 45,
                "row": "FxEmptyRack"
            }, {
                "tag": "one-knob saturator",
                "type": 46,
                "row": "FxDUVOneKnobSaturator",
                "landed": true
            }, {
                "tag": "one-knob room",
                "type": 47,
                "row": "FxDUVOneKnobRoomSpaces",
                "landed": true
            }, {
                "tag": "one-knob plate",
                "type": 48,
                "row": "FxDUVOneKnobPlate",
                "landed": true
            }, {
                "tag": "one-knob hall",
                "type": 49,
                "row": "FxDUVOneKnobHallSpaces",
                "landed": true
            }, {
                "tag": "one-knob vocal plate",
                "type": 50,
                "row": "FxDUVOneKnobPlateVocal",
                "landed": true
            }, {
                "tag": "spaces reverb",
                "type": 28,
                "row": "FxDUVSpaces",
                "landed": true
            }, {
                "tag": "unknown 200",
                "type": 200,
                "row": "FxEmptyRack"
            }];
    }
    function test_typeToDocument(data) {
        verify(FxPanelRig.selectFxReturn(1));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), data.type);
        compare(page.fxModel.source, data.row);
        verify(frontPanel(page), "a panel is shown");
        if (data.landed) {
            compare(panelSource(page), "qrc:/qt/qml/VODaz/FX/" + data.row + ".qml");
            return;
        }
        compare(panelSource(page), emptyRack, "no panel landed yet");
        compare(frontPanel(page).objectName, "");
        verify(findChild(frontPanel(page), "emptyRackImage"));
    }

    // A program change makes the panel anew even within one kind; another unit running the same kind of
    // program keeps it and shows that unit.
    function test_newInstance() {
        verify(FxPanelRig.selectFxReturn(1));
        const unit = FxPanelRig.selectedUnit();
        FxPanelRig.setProgram(unit, 2);
        const page = makePage();
        const plate = frontPanel(page);
        verify(plate);
        FxPanelRig.setProgram(unit, 3);
        verify(frontPanel(page) !== plate, "Plate to Hall makes a new panel");
        compare(page.fxModel.source, "FxReverb");
        FxPanelRig.recall({
                "programs": [[FxPanelRig.selectedUnit() + 0, 0]]
            });
        verify(FxPanelRig.selectDuvReturn(1));
        const first = FxPanelRig.selectedUnit();
        verify(FxPanelRig.selectDuvReturn(2));
        const second = FxPanelRig.selectedUnit();
        verify(first !== second);
        FxPanelRig.recall({
                "programs": [[first, 43], [second, 43]]
            });
        verify(FxPanelRig.selectDuvReturn(1));
        const panel = frontPanel(page);
        compare(page.fxModel.source, "FxDUVSaturator");
        verify(FxPanelRig.selectDuvReturn(2));
        verify(frontPanel(page) === panel, "the same kind on another unit keeps the panel");
        compare(FxPanelRig.selectedUnit(), second);
    }

    function test_frontBackFront() {
        verify(FxPanelRig.selectFxReturn(1));
        const page = makePage();
        const front = frontPanel(page);
        verify(front);
        const toggle = findChild(page, "fxPanelSideToggle");
        toggle.isToggledUp = false;
        compare(toggle.currentIndex, 1);
        compare(findChild(page, "fxPanelLoader").status, Loader.Null, "the front panel is destroyed");
        verify(findChild(page, "fxBackPanelLoader").active);
        tryCompare(findChild(page, "fxBackPanelLoader"), "status", Loader.Ready, 5000, "the classic back panel");
        toggle.isToggledUp = true;
        verify(frontPanel(page));
        verify(frontPanel(page) !== front, "a new front panel");
    }

    // Skin = page less the column; H x R > W fills the width, else the height.
    function test_fit_data() {
        return [{
                "tag": "classic wide",
                "type": 2,
                "w": 2000,
                "h": 500,
                "rw": 1191.2805,
                "rh": 500
            }, {
                "tag": "classic narrow",
                "type": 2,
                "w": 1000,
                "h": 500,
                "rw": 1000,
                "rh": 419.54
            }, {
                "tag": "DUV narrow",
                "type": 43,
                "w": 1000,
                "h": 500,
                "rw": 1000,
                "rh": 434.78
            }, {
                "tag": "DUV wide",
                "type": 43,
                "w": 2000,
                "h": 500,
                "rw": 1150,
                "rh": 500
            }];
    }
    function test_fit(data) {
        verify(FxPanelRig.selectDuvReturn(1));
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), data.type);
        const page = makePage({
                "width": 100,
                "height": 100
            });
        page.width = data.w + page.rangeControlWidth;
        page.height = data.h;
        const fitted = region(page);
        fuzzyCompare(fitted.width, data.rw, 0.01);
        fuzzyCompare(fitted.height, data.rh, 0.01);
        const loader = findChild(page, "fxPanelLoader");
        compare(loader.width, fitted.width - page.horizontalGap);
        compare(loader.height, fitted.height);
    }

    // Before the first size change, and a type change alone keeps the fit until the next resize.
    function test_fitFollowsSizeOnly() {
        verify(FxPanelRig.selectDuvReturn(1));
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 2);
        const page = makePage({
                "width": 900,
                "height": 500
            });
        compare(region(page).height, 500, "before the first fit: the full height");
        compare(region(page).width, 900 - page.rangeControlWidth);
        page.width = 1000 + page.rangeControlWidth;
        fuzzyCompare(region(page).height, 419.54, 0.01);
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 43);
        fuzzyCompare(region(page).height, 419.54, 0.01);
        page.height = 499;
        page.height = 500;
        fuzzyCompare(region(page).height, 434.78, 0.01);
    }

    function test_keyLabel_data() {
        return [{
                "tag": "F# Minor",
                "key": 6,
                "scale": 1,
                "text": "F# Minor"
            }, {
                "tag": "C Chrom",
                "key": 0,
                "scale": 2,
                "text": "C Chrom"
            }, {
                "tag": "key out of range",
                "key": 12,
                "scale": 0,
                "text": ""
            }, {
                "tag": "scale out of range",
                "key": 0,
                "scale": 3,
                "text": ""
            }];
    }
    function test_keyLabel(data) {
        verify(FxPanelRig.selectDuvReturn(1));
        const page = makePage();
        FxPanelRig.setGlobal(17, data.key);
        FxPanelRig.setGlobal(18, data.scale);
        compare(findChild(page, "globalKeyButton").text, data.text);
    }

    // The key driver is made by the first FX binding; a page bound before follows it.
    function test_keyDriverMadeLater() {
        const page = makePage();
        verify(FxPanelRig.selectDuvReturn(1));
        FxPanelRig.setGlobal(17, 6);
        FxPanelRig.setGlobal(18, 1);
        compare(findChild(page, "globalKeyButton").text, "F# Minor");
    }

    function test_globalColumn_data() {
        return [{
                "tag": "FX return",
                "duv": false
            }, {
                "tag": "DUV return",
                "duv": true
            }];
    }
    function test_globalColumn(data) {
        verify(data.duv ? FxPanelRig.selectDuvReturn(1) : FxPanelRig.selectFxReturn(1));
        const page = makePage();
        compare(shown(findChild(page, "globalKeyButton")), data.duv);
        verify(shown(findChild(page, "globalTapButton")));
        verify(shown(findChild(page, "fxPanelSideToggle")));
        const tap = findChild(page, "globalTapButton");
        compare(tap.width, 0.8 * page.rangeControlWidth);
        compare(tap.height, page.rangeControlHeight);
        const toggle = findChild(page, "fxPanelSideToggle");
        compare(toggle.upperOptionText, "Front\nPanel");
        compare(toggle.lowerOptionText, "Back\nPanel");
        compare(toggle.height, 1.5 * page.buttonHeight);
        if (!data.duv)
            return;
        const before = popupMgr.popups().length;
        clickCentre(findChild(page, "globalKeyButton"));
        compare(popupMgr.popups().length, before + 1, "one popup opens");
        const holder = popupMgr.popups()[before].object;
        compare(holder.objectName, "globalKeyScalePopupHolder");
        holder.closePopup();
        tryVerify(() => popupMgr.popups().length === before, 5000, "closePopup closes it");
    }

    // Each release is one write of the timer's value (reads stay 0, so the button never latches); the
    // label shows the console's tap delay.
    function test_tap() {
        verify(FxPanelRig.selectFxReturn(1));
        const page = makePage();
        const tap = findChild(page, "globalTapButton");
        verify(tap.driver, "the global tap timer");
        verify(tap.driver.driver, "its delay driver");
        FxPanelRig.setGlobal(16, 480);
        compare(tap.text, "480ms");
        let writes = 0;
        const assign = tap.assignDriverValue;
        tap.assignDriverValue = value => {
            ++writes;
            assign(value);
        };
        clickCentre(tap);
        compare(writes, 1);
        compare(tap.state, "off");
        // Coarse: two taps about half a second apart set about that delay (a loaded machine only adds).
        wait(500);
        clickCentre(tap);
        compare(writes, 2);
        const delay = tap.driver.driver.value;
        verify(delay >= 490 && delay < 2000, "delay " + delay);
        compare(tap.text, delay + "ms");
    }

    // Online without "FX Parameters" (44) and "Output/Insert/FX Patch" (11).
    function test_blockers() {
        verify(FxPanelRig.selectFxReturn(1));
        const page = makePage();
        goOnlineWithout([QtUserPermissionManager.USER_PERMISSION_FX_PARAMS, QtUserPermissionManager.USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX]);
        tryVerify(() => findChild(page, "fxFrontPanelBlocker").enabled, 5000, "front panel blocked");
        const fxText = findChild(page, "userPermissionStateFX").noPermissionText;
        verify(fxText.indexOf("FX Parameters") >= 0, fxText);
        clickCentre(findChild(page, "fxFixedRegion"));
        clickCentre(findChild(page, "globalTapButton"));
        compare(mainPage.refusals.length, 2);
        compare(mainPage.refusals[0], fxText);
        compare(mainPage.refusals[1], fxText);

        // The side toggle is not gated; the classic back panel is.
        const toggle = findChild(page, "fxPanelSideToggle");
        clickCentre(toggle);
        tryCompare(toggle, "currentIndex", 1);
        mainPage.refusals = [];
        verify(findChild(page, "fxBackPanelBlocker").enabled);
        clickCentre(findChild(page, "fxFixedRegion"));
        compare(mainPage.refusals.length, 1);
        verify(mainPage.refusals[0].indexOf("Output/Insert/FX Patch") >= 0, mainPage.refusals[0]);

        // A DUV return running no DUV program shows the classic back panel, blocked too; a DUV program
        // shows its own back panel, which keeps its own blockers.
        verify(FxPanelRig.selectDuvReturn(1));
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 0);
        verify(findChild(page, "fxBackPanelBlocker").enabled);
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 43);
        verify(findChild(page, "duvBackPanelLoader").active);
        verify(!findChild(page, "fxBackPanelBlocker").enabled);
        mainPage.refusals = [];
        clickCentre(findChild(page, "fxFixedRegion"));
        compare(mainPage.refusals.length, 0);
    }

    function test_offlineNothingBlocks() {
        verify(FxPanelRig.selectDuvReturn(1));
        const page = makePage();
        clickCentre(findChild(page, "fxFixedRegion"));
        clickCentre(findChild(page, "globalTapButton"));
        compare(mainPage.refusals.length, 0);
        verify(!findChild(page, "fxFrontPanelBlocker").enabled);
        verify(!findChild(page, "globalTapBlocker").enabled);
    }

    function test_stripArea_data() {
        return [{
                "tag": "unassigned",
                "mode": 0
            }, {
                "tag": "insert",
                "mode": 1
            }, {
                "tag": "mix return",
                "mode": 2
            }];
    }
    function test_stripArea(data) {
        verify(FxPanelRig.selectFxReturn(1));
        ConnectionInterface.menu.barPosition = "bottom";
        const page = makePage();
        page.state = Qt.binding(() => ConnectionInterface.menu.barPosition === "bottom" ? "extended" : "normal");
        compare(page.state, "extended");
        const area = findChild(page, "extendedControls");
        verify(area.visible);
        compare(area.height, 2 * page.rangeControlHeight);
        compare(area.width, page.width);
        compare(findChild(page, "fxSkinContainer").height, area.y);
        const mode = area.routingMode;
        compare(findChild(page, "fxInsertControlsLoader").active, mode === 1);
        compare(findChild(page, "fxMixReturnControlsLoader").active, mode === 2);
        compare(findChild(page, "fxInsertControlsLoader").status === Loader.Ready, mode === 1, "the insert strip");
        compare(findChild(page, "fxMixReturnControlsLoader").status === Loader.Ready, mode === 2, "the mix-return strip");
        ConnectionInterface.guiResizing = true;
        verify(!area.visible);
        compare(area.height, 2 * page.rangeControlHeight, "height kept while hidden");
        ConnectionInterface.guiResizing = false;
        ConnectionInterface.menu.barPosition = "middle";
        compare(page.state, "normal");
        verify(!area.visible);
        compare(findChild(page, "fxSkinContainer").height, page.height);
    }

    function test_sessionCache() {
        compare(FxSessionPersistentData.plateReverbSelectedPage, 0);
        compare(FxSessionPersistentData.spacesReverbSelectedPage, 0);
        compare(FxSessionPersistentData.reverb_ExpertView, false);
        compare(FxSessionPersistentData.reverb_ExpertPage, 0);
        compare(FxSessionPersistentData.dynamicEq_ThreshFilter, 1);
        FxSessionPersistentData.plateReverbSelectedPage = 2;
        verify(FxPanelRig.selectFxReturn(1));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 3);
        verify(FxPanelRig.selectFxReturn(2));
        ConnectionInterface.connectionManager.cleanupSignal();
        compare(FxSessionPersistentData.plateReverbSelectedPage, 2);
        FxSessionPersistentData.plateReverbSelectedPage = 0;
    }
}
