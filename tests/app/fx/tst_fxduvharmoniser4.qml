// The four-voice harmoniser's panel on a DUV return: choosing a key or scale locked and unlocked, the lock
// button, the key glyph's source, opening and closing the pop-up, and the pop-up keeping presses from the
// controls beneath it.
import QtQuick
import QtTest
import KXTest

FxRackHarness {
    id: testCase
    name: "FxDUVHarmoniser4"

    function openPanel() {
        verify(FxPanelRig.selectDuvReturn(1));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 34);
        FxPanelRig.fillProgramSlots();
        const panel = frontPanel(page);
        verify(panel, "the four-voice panel is loaded");
        compare(panel.objectName, "fxDUVHarmoniser4");
        waitForLayout(panel);
        return panel;
    }
    function waitForLayout(item) {
        tryVerify(() => {
                if (!shown(item) || item.width <= 0 || item.height <= 0)
                    return false;
                for (let it = item; it; it = it.parent) {
                    if (isPolishScheduled(it))
                        return false;
                }
                return true;
            }, 5000, "laid out");
    }
    function click(panel, name) {
        const item = findChild(panel, name);
        verify(item, name);
        waitForLayout(item);
        mouseClick(item);
    }
    function pressBox(panel) {
        const box = findChild(panel, "keyScaleArea");
        mousePress(box, box.width / 2, box.height * 0.9);
        mouseRelease(box, box.width / 2, box.height * 0.9);
    }
    function openPopup(panel) {
        const popup = findChild(panel, "keyPopup");
        pressBox(panel);
        verify(popup.visible, "the pop-up opens");
        return popup;
    }
    function setLock(on) {
        FxPanelRig.setSlot(29, on ? 32784 : 32768);
    }
    function keyGlyph(panel) {
        return findChild(findChild(panel, "keyGlyph"), "vecImage");
    }

    function test_layout() {
        const panel = openPanel();
        fuzzyCompare(panel.width / panel.height, 2.3, 0.05);
        const sliders = [[1, 0.0882], [2, 0.2706], [27, 0.4529], [26, 0.6334], [25, 0.8157]];
        for (const [slot, y] of sliders) {
            const slider = findChild(panel, "slider_" + slot);
            fuzzyCompare(slider.x, 0.8606 * panel.width, 1e-6);
            fuzzyCompare(slider.y, y * panel.height, 1e-6);
            verify(slider.driver.driver === driverHolder.fxParamDriverList.get(slot), "slider on slot " + slot);
        }
        verify(!findChild(panel, "keyPopup").visible, "hidden at load");
        compare(findChild(panel, "globalKeyButton").source, "qrc:/VODaz/FX/FxDUVHarmoniser4_GlobalKey_OFF");
        compare(findChild(panel, "scaleText").text, "Major");
    }

    // Locked: the global key first (the slot still holds the old key then), then the slot.
    function test_lockedKeyChoice() {
        const panel = openPanel();
        setLock(true);
        FxPanelRig.setGlobal(17, 7);
        tryCompare(driverHolder.globalKeyDriver, "value", 7);
        openPopup(panel);
        let slotWhenGlobalChanged = null;
        const seen = () => slotWhenGlobalChanged = slotValue(23);
        driverHolder.globalKeyDriver.valueChanged.connect(seen);
        click(panel, "popupKey2");
        driverHolder.globalKeyDriver.valueChanged.disconnect(seen);
        compare(driverHolder.globalKeyDriver.value, 2);
        compare(slotWhenGlobalChanged, 32768, "the global key was written before the slot");
        compare(slotValue(23), 32800);
        verify(findChild(panel, "keyPopup").visible, "a choice leaves the pop-up open");
        compare(keyGlyph(panel).value, 2);
        verify(findChild(panel, "popupKey2").selected);
    }

    // Unlocked, only the slot; locking copies nothing, and a global key set elsewhere leaves the slot alone.
    function test_unlockedKeyThenLock() {
        const panel = openPanel();
        FxPanelRig.setGlobal(17, 7);
        tryCompare(driverHolder.globalKeyDriver, "value", 7);
        openPopup(panel);
        click(panel, "popupKey2");
        compare(slotValue(23), 32800);
        compare(driverHolder.globalKeyDriver.value, 7, "unlocked: the global key stays");
        click(panel, "globalKeyButton");
        compare(slotValue(29), 32784);
        compare(findChild(panel, "globalKeyButton").source, "qrc:/VODaz/FX/FxDUVHarmoniser4_GlobalKey_ON");
        compare(keyGlyph(panel).value, 7, "locked: the glyph shows the global key");
        FxPanelRig.setGlobal(17, 9);
        tryCompare(keyGlyph(panel), "value", 9);
        click(panel, "globalKeyButton");
        compare(slotValue(29), 32768);
        compare(slotValue(23), 32800, "the slot still holds D");
        compare(keyGlyph(panel).value, 2);
    }

    function test_keyGlyphSource_data() {
        return [{
                "tag": "unlocked follows slot 23",
                "locked": false,
                "slot": 32816,
                "global": 5,
                "shown": 3
            }, {
                "tag": "locked follows the global key",
                "locked": true,
                "slot": 32816,
                "global": 5,
                "shown": 5
            }];
    }
    function test_keyGlyphSource(data) {
        const panel = openPanel();
        setLock(data.locked);
        FxPanelRig.setGlobal(17, data.global);
        tryCompare(driverHolder.globalKeyDriver, "value", data.global);
        FxPanelRig.setSlot(23, data.slot);
        compare(keyGlyph(panel).value, data.shown);
        // A later change of slot 23 shows only while unlocked.
        FxPanelRig.setSlot(23, 32768 + 16 * 11);
        compare(keyGlyph(panel).value, data.locked ? data.global : 11);
    }

    function test_scale_data() {
        return [{
                "tag": "unlocked, Minor",
                "locked": false,
                "button": "scaleButtonMinor",
                "global": 0,
                "globalAfter": 0,
                "slot": 32784,
                "text": "Minor"
            }, {
                "tag": "locked, Minor",
                "locked": true,
                "button": "scaleButtonMinor",
                "global": 0,
                "globalAfter": 1,
                "slot": 32784,
                "text": "Minor"
            }, {
                "tag": "locked, chromatic, then Major",
                "locked": true,
                "button": "scaleButtonMajor",
                "global": 2,
                "globalAfter": 0,
                "slot": 32768,
                "text": "Major"
            }];
    }
    function test_scale(data) {
        const panel = openPanel();
        setLock(data.locked);
        FxPanelRig.setGlobal(18, data.global);
        tryCompare(driverHolder.globalScaleDriver, "value", data.global);
        FxPanelRig.setSlot(24, 32784);
        openPopup(panel);
        const major = findChild(panel, "scaleButtonMajor");
        const minor = findChild(panel, "scaleButtonMinor");
        if (data.global === 2) {
            // Chromatic: no button lit, and the text reads Minor.
            verify(!major.selected && !minor.selected);
            verify(Qt.colorEqual(major.color, panel.uiInactiveBorderColour));
            verify(Qt.colorEqual(minor.color, panel.uiInactiveBorderColour));
            compare(findChild(panel, "scaleText").text, "Minor");
        }
        FxPanelRig.setSlot(24, 32768);
        FxPanelRig.clearWrites();
        click(panel, data.button);
        compare(slotValue(24), data.slot);
        compare(driverHolder.globalScaleDriver.value, data.globalAfter);
        compare(findChild(panel, "scaleText").text, data.text);
        const chosen = findChild(panel, data.button);
        verify(chosen.selected);
        verify(Qt.colorEqual(chosen.color, panel.uiRedRectBackgroundColour));
        verify(Qt.colorEqual(chosen.border.color, panel.uiHighlightedColour));
    }

    function test_popupToggle() {
        const panel = openPanel();
        const popup = findChild(panel, "keyPopup");
        const box = findChild(panel, "keyScaleArea");
        // Acting on the press, not on the release.
        mousePress(box, box.width / 2, box.height * 0.9);
        verify(popup.visible, "the press opens it");
        mouseRelease(box, box.width / 2, box.height * 0.9);
        verify(popup.visible);
        pressBox(panel);
        verify(!popup.visible, "a second press closes it");
        pressBox(panel);
        verify(popup.visible);
        click(panel, "globalKeyButton");
        verify(popup.visible, "the lock button leaves it open");
        compare(slotValue(29), 32784);
        click(panel, "globalKeyButton");
        compare(slotValue(29), 32768);
        verify(popup.visible);
    }

    // The pop-up covers the lower three sliders and the voices' formant, gain and pan: drags there write
    // nothing.
    function test_popupTakesPresses() {
        const panel = openPanel();
        openPopup(panel);
        const targets = [findChild(panel, "slider_27"), findChild(panel, "slider_26"), findChild(panel, "slider_25")];
        for (let i = 0; i < 4; ++i) {
            const voice = findChild(panel, "voiceWidget" + i);
            targets.push(findChild(voice, "formantRoot"), findChild(voice, "gainRotary"), findChild(voice, "pan"));
        }
        FxPanelRig.clearWrites();
        for (const target of targets) {
            mousePress(target, target.width / 2, target.height / 2);
            mouseMove(target, target.width / 2 + 60, target.height / 2 - 60);
            mouseMove(target, target.width / 2 + 120, target.height / 2 - 120);
            mouseRelease(target, target.width / 2 + 120, target.height / 2 - 120);
        }
        compare(JSON.stringify(FxPanelRig.writes()), "[]");
        // Closed again, the same drag on a slider writes.
        pressBox(panel);
        const slider = targets[0];
        mousePress(slider, slider.width / 2, slider.height / 2);
        mouseMove(slider, slider.width / 2 + 60, slider.height / 2);
        mouseRelease(slider, slider.width / 2 + 60, slider.height / 2);
        verify(FxPanelRig.writes().some(w => w.slot === 27), JSON.stringify(FxPanelRig.writes()));
    }
}
