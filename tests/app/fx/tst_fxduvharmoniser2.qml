// The two-voice harmoniser's panel on a DUV return: the detected key, its confidence and its copy into
// the manual key, the automatic key switch, the key and scale choice locked and unlocked, the key
// detection source, and the pop-up over the panel.
import QtQuick
import QtTest
import KXTest
import ConnectionInterfaceSingleton

FxGestureHarness {
    id: testCase
    name: "FxDUVHarmoniser2"

    readonly property int keyPoint: 71
    readonly property int confidencePoint: 70

    function openPanel(edits, duvReturn) {
        const number = duvReturn || 1;
        verify(FxPanelRig.selectDuvReturn(number));
        const unit = FxPanelRig.selectedUnit();
        const values = Object.assign({
                "3": 32784,
                "8": 32784,
                "23": 32768 + 16 * 7,
                "24": 32768,
                "28": 32768,
                "31": 32768
            }, edits || {});
        FxPanelRig.recall({
                "programs": [[unit, 35]],
                "slots": Object.keys(values).map(slot => [unit, Number(slot), values[slot]])
            });
        verify(FxPanelRig.selectDuvReturn(number));
        const page = makePage();
        const panel = frontPanel(page);
        verify(panel, "the two-voice panel is loaded");
        compare(panel.objectName, "duvHarmoniser2");
        laidOut(panel);
        FxPanelRig.clearWrites();
        return panel;
    }
    function part(panel, name) {
        const item = findChild(panel, name);
        verify(item, name);
        return item;
    }
    function detect(key) {
        FxPanelRig.injectFxMeter(keyPoint, key);
        tryCompare(driverHolder.duvHarm2KeyDetection, "gain", key);
    }
    function setGlobals(key, scale) {
        FxPanelRig.setGlobal(17, key);
        FxPanelRig.setGlobal(18, scale);
        tryCompare(driverHolder.globalKeyDriver, "value", key);
        tryCompare(driverHolder.globalScaleDriver, "value", scale);
    }
    function openPopup(panel) {
        const opener = part(panel, "keyPopupButton");
        laidOut(opener);
        mousePress(opener, opener.width / 2, opener.height * 0.95);
        mouseRelease(opener, opener.width / 2, opener.height * 0.95);
        verify(part(panel, "keyPopup").visible, "the pop-up opens");
    }

    function test_layout() {
        const panel = openPanel();
        fuzzyCompare(panel.width / panel.height, 2.3, 0.05);
        const sliders = [["reverbSlider", 1, 0.0882], ["chorusSlider", 2, 0.2706], ["autoExpandSlider", 27, 0.4529], ["pitchVariationSlider", 26, 0.6334], ["timeVariationSlider", 25, 0.8157]];
        for (const [name, slot, y] of sliders) {
            const slider = part(panel, name);
            fuzzyCompare(slider.x, 0.8517 * panel.width, 1e-6);
            fuzzyCompare(slider.y, y * panel.height, 1e-6);
            verify(slider.driver.driver === driverHolder.fxParamDriverList.get(slot), name);
        }
        for (let n = 0; n < 2; ++n) {
            const voice = part(panel, "voiceHolder" + n);
            fuzzyCompare(voice.x, (0.4706 + 0.1969 * n) * panel.width, 1e-6);
            compare(part(panel, "voiceWidget" + n).meterDriver, driverHolder.duvHarm2VoiceMeters[n]);
        }
        const popup = part(panel, "keyPopup");
        verify(!popup.visible);
        fuzzyCompare(popup.y, 0.1544 * panel.height, 1e-6);
        compare(part(panel, "globalKeyImage").source, "qrc:/VODaz/FX/FxDUVHarmoniser2_GlobalKey_OFF");
        compare(part(panel, "copyKeyImage").source, "qrc:/VODaz/FX/FxDUVHarmoniser2_CopyKey_OFF");
        compare(part(panel, "keyPopupImage").source, "qrc:/VODaz/FX/FxDUVHarmoniser2_Manual_Popup_ON");
        compare(part(panel, "scaleText").text, "Major");
        compare(part(panel, "keyGlyph").driverParam, 23);
    }

    function test_detectedKey_data() {
        return [{
                "tag": "C",
                "gain": 0,
                "text": "C Major/A Minor"
            }, {
                "tag": "B",
                "gain": 11,
                "text": "B Major/G# Minor"
            }, {
                "tag": "none",
                "gain": 12,
                "text": "No Key Detected"
            }, {
                "tag": "beyond",
                "gain": 13,
                "text": "No Key Detected"
            }, {
                "tag": "byte 255",
                "gain": 255,
                "text": "No Key Detected"
            }];
    }
    function test_detectedKey(data) {
        const panel = openPanel();
        const text = part(panel, "autokeyKeyText");
        detect(data.gain === 0 ? 5 : 0);
        detect(data.gain);
        compare(text.text, data.text);
        compare(JSON.stringify(FxPanelRig.writes()), "[]");
    }

    function test_confidence_data() {
        return [{
                "tag": "none",
                "gain": 0,
                "lit": 0
            }, {
                "tag": "three",
                "gain": 3,
                "lit": 3
            }, {
                "tag": "above seven",
                "gain": 9,
                "lit": 7
            }];
    }
    function test_confidence(data) {
        const panel = openPanel();
        FxPanelRig.injectFxMeter(confidencePoint, data.gain === 3 ? 5 : 3);
        FxPanelRig.injectFxMeter(confidencePoint, data.gain);
        tryCompare(driverHolder.duvHarm2Confidence, "gain", data.gain);
        for (let i = 0; i < 7; ++i) {
            const segment = part(panel, "confidenceSegment" + i);
            compare(segment.lit, i < data.lit, "segment " + i);
            verify(Qt.colorEqual(segment.color, i < data.lit ? "#ff48b0" : "#2c0000"));
        }
    }

    function test_copyKey_data() {
        return [{
                "tag": "F, major, unlocked",
                "detected": 5,
                "scale": 32768,
                "locked": false,
                "slot23": 32848,
                "global": 4
            }, {
                "tag": "F, minor: D",
                "detected": 5,
                "scale": 32784,
                "locked": false,
                "slot23": 32800,
                "global": 4
            }, {
                "tag": "C#, minor: A#",
                "detected": 1,
                "scale": 32784,
                "locked": false,
                "slot23": 32928,
                "global": 4
            }, {
                "tag": "locked: only the global key, minor after slot 24",
                "detected": 5,
                "scale": 32784,
                "locked": true,
                "slot23": 32880,
                "global": 2
            }, {
                "tag": "no key detected: nothing",
                "detected": 12,
                "scale": 32768,
                "locked": false,
                "slot23": 32880,
                "global": 4
            }, {
                "tag": "no key detected, locked: nothing",
                "detected": 12,
                "scale": 32784,
                "locked": true,
                "slot23": 32880,
                "global": 4
            }];
    }
    function test_copyKey(data) {
        const panel = openPanel({
                "23": 32880,
                "24": data.scale,
                "31": data.locked ? 32784 : 32768
            });
        setGlobals(4, 0);
        detect(data.detected);
        FxPanelRig.clearWrites();
        const copy = part(panel, "copyKeyImage");
        laidOut(copy);
        mousePress(copy, copy.width / 2, copy.height / 2);
        compare(copy.source, "qrc:/VODaz/FX/FxDUVHarmoniser2_CopyKey_ON");
        mouseRelease(copy, copy.width / 2, copy.height / 2);
        compare(copy.source, "qrc:/VODaz/FX/FxDUVHarmoniser2_CopyKey_OFF");
        compare(slotValue(23), data.slot23);
        compare(driverHolder.globalKeyDriver.value, data.global);
        compare(JSON.stringify(writtenSlots()), data.slot23 !== 32880 ? "[23]" : "[]");
        compare(slotValue(24), data.scale, "the scale stays");
        compare(slotValue(28), 32768, "the automatic key switch stays");
    }

    // The meter of a unit that never reported holds minus infinity: nothing to copy.
    function test_copyWithoutData() {
        const panel = openPanel({}, 4);
        compare(driverHolder.duvHarm2KeyDetection.gain, -32767);
        compare(part(panel, "autokeyKeyText").text, "No Key Detected");
        clickCentre(part(panel, "copyKeyImage"));
        compare(slotValue(23), 32768 + 16 * 7);
        compare(JSON.stringify(FxPanelRig.writes()), "[]");
    }

    function test_autoKeyBoxes_data() {
        return [{
                "tag": "off, manual box",
                "auto": 32768,
                "box": "manualKeyTitleRect",
                "written": 32784
            }, {
                "tag": "off, AutoKey box",
                "auto": 32768,
                "box": "autoKeyTitleRect",
                "written": 32784
            }, {
                "tag": "on, manual box",
                "auto": 32784,
                "box": "manualKeyTitleRect",
                "written": 32768
            }, {
                "tag": "on, AutoKey box",
                "auto": 32784,
                "box": "autoKeyTitleRect",
                "written": 32768
            }];
    }
    function test_autoKeyBoxes(data) {
        const panel = openPanel({
                "28": data.auto
            });
        const states = () => [part(panel, "manualKeyStateText").text, part(panel, "autoKeyStateText").text];
        compare(JSON.stringify(states()), data.auto === 32784 ? '["OFF","ON"]' : '["ON","OFF"]');
        clickCentre(part(panel, data.box));
        compare(slotValue(28), data.written);
        compare(JSON.stringify(writtenSlots()), "[28]");
        compare(JSON.stringify(states()), data.written === 32784 ? '["OFF","ON"]' : '["ON","OFF"]');
        const autoOn = data.written === 32784;
        verify(Qt.colorEqual(part(panel, "autoKeyMainRect").border.color, autoOn ? "#ff48b0" : "transparent"));
        verify(Qt.colorEqual(part(panel, "manualKeyRect").border.color, autoOn ? "transparent" : "#ff48b0"));
        compare(part(panel, "keyPopupImage").source, "qrc:/VODaz/FX/FxDUVHarmoniser2_Manual_Popup_" + (autoOn ? "OFF" : "ON"));
    }

    function test_keyAndScaleChoice_data() {
        return [{
                "tag": "note, unlocked",
                "locked": false,
                "button": "popupKey2",
                "slot": 23,
                "raw": 32800,
                "global": 17,
                "globalAfter": 9
            }, {
                "tag": "note, locked",
                "locked": true,
                "button": "popupKey2",
                "slot": 23,
                "raw": 32800,
                "global": 17,
                "globalAfter": 2
            }, {
                "tag": "scale, unlocked",
                "locked": false,
                "button": "minorButton",
                "slot": 24,
                "raw": 32784,
                "global": 18,
                "globalAfter": 0
            }, {
                "tag": "scale, locked",
                "locked": true,
                "button": "minorButton",
                "slot": 24,
                "raw": 32784,
                "global": 18,
                "globalAfter": 1
            }];
    }
    // Locked, the global driver first (the slot still old then), then the slot; unlocked, the slot only.
    function test_keyAndScaleChoice(data) {
        const panel = openPanel({
                "31": data.locked ? 32784 : 32768
            });
        setGlobals(9, 0);
        openPopup(panel);
        const globalDriver = data.global === 17 ? driverHolder.globalKeyDriver : driverHolder.globalScaleDriver;
        let slotWhenGlobalChanged = null;
        const seen = () => slotWhenGlobalChanged = slotValue(data.slot);
        globalDriver.valueChanged.connect(seen);
        const before = slotValue(data.slot);
        clickCentre(part(panel, data.button));
        globalDriver.valueChanged.disconnect(seen);
        compare(slotValue(data.slot), data.raw);
        compare(globalDriver.value, data.globalAfter);
        compare(slotWhenGlobalChanged, data.locked ? before : null);
        verify(part(panel, data.button).selected);
        verify(part(panel, "keyPopup").visible, "a choice leaves the pop-up open");
    }

    // Off-range selections: no key button lit and an empty glyph; the chromatic global scale reads Minor.
    function test_offRangeSelection() {
        const panel = openPanel({
                "31": 32784
            });
        setGlobals(12, 2);
        openPopup(panel);
        for (let n = 0; n < 12; ++n)
            verify(!part(panel, "popupKey" + n).selected, "key " + n);
        compare(findChild(part(panel, "keyGlyph"), "vecImage").source.toString(), "");
        verify(!part(panel, "majorButton").selected && !part(panel, "minorButton").selected);
        compare(part(panel, "scaleText").text, "Minor");
        compare(JSON.stringify(FxPanelRig.writes()), "[]");
    }

    // The lock switch writes slot 31 only; unlocking logs slot 23.
    function test_globalKeySwitch() {
        const panel = openPanel({
                "23": 32768 + 16 * 4
            });
        setGlobals(9, 1);
        const glyph = findChild(part(panel, "keyGlyph"), "vecImage");
        clickCentre(part(panel, "globalKeyImage"));
        compare(slotValue(31), 32784);
        compare(JSON.stringify(writtenSlots()), "[31]");
        compare(part(panel, "globalKeyImage").source, "qrc:/VODaz/FX/FxDUVHarmoniser2_GlobalKey_ON");
        compare(glyph.value, 9);
        compare(part(panel, "scaleText").text, "Minor");
        clickCentre(part(panel, "globalKeyImage"));
        compare(slotValue(31), 32768);
        compare(glyph.value, 4);
        compare(part(panel, "scaleText").text, "Major");
    }

    function test_keyDetectionSource() {
        const panel = openPanel();
        const model = driverHolder.fxSideChainDriverPackage.scRoutingModel;
        const text = part(panel, "keyDetectKeyText");
        const kept = model.currentIndex;
        model.currentIndex = 0;
        compare(text.text, "Unassigned");
        model.currentIndex = -1;
        compare(text.text, "");
        model.currentIndex = model.items.count;
        compare(text.text, "");
        model.currentIndex = kept;
    }

    // While shown, the pop-up takes every press below its top over the sections, voices and sliders; the
    // voices' on/off tabs, the lock switch and the manual title box still act; the rest of the manual key
    // area hides it.
    function test_popupTakesPresses() {
        const panel = openPanel();
        detect(5);
        openPopup(panel);
        const targets = [part(panel, "copyKeyImage"), part(panel, "autoKeyTitleRect"), part(panel, "chorusSlider"), part(panel, "autoExpandSlider"), part(panel, "pitchVariationSlider"), part(panel, "timeVariationSlider")];
        for (let i = 0; i < 2; ++i) {
            const voice = part(panel, "voiceWidget" + i);
            targets.push(findChild(voice, "formantRoot"), findChild(voice, "gainRotary"), findChild(voice, "pan"));
        }
        FxPanelRig.clearWrites();
        const copy = targets[0];
        mousePress(copy, copy.width / 2, copy.height / 2);
        verify(!copy.pressed, "the copy button is not pressed");
        mouseRelease(copy, copy.width / 2, copy.height / 2);
        for (const target of targets) {
            verify(target);
            drag(target, 60, -60);
            tap(target);
        }
        // What the pop-up's own note buttons took aside, nothing beneath it was written.
        compare(JSON.stringify(writtenSlots().filter(slot => slot !== 23 && slot !== 24)), "[]");
        verify(part(panel, "keyPopup").visible);

        // A voice's on/off tab stands above the pop-up's top.
        const tab = findChild(part(panel, "voiceWidget0"), "voiceTitleArea");
        verify(tab, "the voice's on/off tab");
        FxPanelRig.clearWrites();
        tap(tab);
        compare(JSON.stringify(writtenSlots()), "[3]");
        FxPanelRig.clearWrites();
        tap(part(panel, "manualKeyTitleRect"));
        compare(slotValue(28), 32784);
        tap(part(panel, "globalKeyImage"));
        compare(slotValue(31), 32784);
        verify(part(panel, "keyPopup").visible, "the lock and the title box leave it open");
        const opener = part(panel, "keyPopupButton");
        mousePress(opener, opener.width * 0.1, opener.height * 0.6);
        mouseRelease(opener, opener.width * 0.1, opener.height * 0.6);
        verify(!part(panel, "keyPopup").visible, "a press in the manual key area hides it");
    }

    // The pop-up and the copy button's press are the panel's own: back panel and front again forget them.
    function test_backAndFront() {
        let panel = openPanel();
        openPopup(panel);
        const copy = part(panel, "copyKeyImage");
        const page = fxContainer;
        const toggle = findChild(page, "fxPanelSideToggle");
        toggle.isToggledUp = false;
        toggle.isToggledUp = true;
        panel = frontPanel(page);
        verify(panel);
        laidOut(panel);
        verify(!part(panel, "keyPopup").visible);
        compare(part(panel, "copyKeyImage").source, "qrc:/VODaz/FX/FxDUVHarmoniser2_CopyKey_OFF");
    }

    // Clicks in the panel's empty space end there; the view port's small texts follow the size.
    function test_sinksAndViewPort() {
        const beneath = createTemporaryQmlObject("import QtQuick; MouseArea { anchors.fill: parent; z: -1; property int clicks: 0; onClicked: ++clicks }", testCase);
        const panel = openPanel();
        mouseClick(panel, panel.width * 0.45, panel.height * 0.05);
        mouseClick(panel, panel.width * 0.23, panel.height * 0.5);
        compare(beneath.clicks, 0);
        compare(JSON.stringify(FxPanelRig.writes()), "[]");
        verify(panel.standardViewPort, "the bar in the middle");
        ConnectionInterface.menu.barPosition = "top";
        compare(panel.standardViewPort, panel.uiScale < 375);
    }
}
