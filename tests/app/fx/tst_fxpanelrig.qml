// The FX panels' rig itself, which every panel test leans on: console-side slot values reach the mirror
// and the slot drivers, a recall fills a program's slots, and a panel's write goes to the console.
import QtQuick
import QtTest
import KXTest

FxRackHarness {
    name: "FxPanelRig"

    function test_selection() {
        verify(FxPanelRig.selectFxReturn(1));
        const fxUnit = FxPanelRig.selectedUnit();
        verify(fxUnit >= 0);
        verify(FxPanelRig.selectDuvReturn(1));
        verify(FxPanelRig.selectedUnit() !== fxUnit);
        FxPanelRig.reset();
        compare(FxPanelRig.selectedUnit(), -1, "main LR after reset");
    }

    function test_slotFromTheConsole() {
        verify(FxPanelRig.selectFxReturn(1));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 2);
        FxPanelRig.clearWrites();
        FxPanelRig.setSlot(3, 1234);
        compare(FxPanelRig.slot(3), 1234);
        const writes = FxPanelRig.writes().filter(w => w.slot === 3);
        compare(writes.length, 1);
        compare(writes[0].value, 1234);
        compare(page.driverHolder.fxParamDriverList.get(3).value, 1234);
    }

    function test_fillProgramSlots() {
        verify(FxPanelRig.selectFxReturn(2));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 2);
        FxPanelRig.fillProgramSlots();
        for (let slot = 0; slot < 4; ++slot)
            compare(FxPanelRig.slot(slot), page.driverHolder.fxParamMin(slot), "slot " + slot);
    }

    function test_writeReachesTheConsole() {
        verify(FxPanelRig.selectFxReturn(1));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 2);
        TestConsole.runTicks();
        FxPanelRig.clearSent();
        page.driverHolder.fxParamDriverList.get(0).value = 77;
        TestConsole.runTicks();
        const frames = FxPanelRig.sent();
        verify(frames.length > 0, "the slot's change is sent");
        // A short parameter frame: start byte, then destination, parameter, unit, slot and the value.
        const value = "4d 00";
        verify(frames.some(frame => frame.indexOf(value) > 0), frames.join("\n"));
    }
}
