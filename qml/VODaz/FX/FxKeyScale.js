// Choosing a harmoniser's key or scale: while the panel is locked to the console's global key and scale,
// the choice goes to the global driver first; it always goes to the program's own slot, as a signed FX value.
// A program that wants another write between the two passes it as beforeSlot.
.pragma library

function choose(locked, globalDriver, slotDriver, value, unitsHelper, beforeSlot) {
    if (locked && globalDriver)
        globalDriver.value = value;
    if (beforeSlot)
        beforeSlot();
    if (slotDriver)
        slotDriver.value = unitsHelper.fxToOffset(value);
}
