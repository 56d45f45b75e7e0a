// The root of an FX panel test that presses and drags controls as a person does: each gesture waits until
// its control is laid out (shown, sized, no polish pending up its parents), so that a press right after a
// panel is made lands where the control will be.
import QtQuick
import QtTest
import KXTest

FxRackHarness {
    function laidOut(item) {
        settle(item);
        return item;
    }
    // A press at the centre and a release at (dx, dy) from it, after the given number of even moves.
    function drag(item, dx, dy, steps) {
        laidOut(item);
        const x = item.width / 2;
        const y = item.height / 2;
        mousePress(item, x, y);
        const count = steps === undefined ? 20 : steps;
        for (let k = 1; k <= count; ++k)
            mouseMove(item, x + dx * k / count, y + dy * k / count);
        mouseRelease(item, x + dx, y + dy);
    }
    function tap(item) {
        laidOut(item);
        mouseClick(item, item.width / 2, item.height / 2);
    }
    // Pressed inside, released well outside.
    function pressAndLeave(item) {
        laidOut(item);
        mousePress(item, item.width / 2, item.height / 2);
        mouseMove(item, item.width * 3, item.height * 3);
        mouseRelease(item, item.width * 3, item.height * 3);
    }
    // A value from the console; the rig records it as a change of the slot's driver, which is forgotten
    // here so that writes() holds only what the panel writes.
    function consoleSets(slot, raw) {
        FxPanelRig.setSlot(slot, raw);
        FxPanelRig.clearWrites();
    }
    // The slots written since the last clearWrites(), each once, in rising order.
    function writtenSlots() {
        return [...new Set(FxPanelRig.writes().map(w => w.slot))].sort((a, b) => a - b);
    }
}
