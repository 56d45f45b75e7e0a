// What the two tap-delay panels share of their tap-tempo section: the mode, link and lock read from
// their slots, the three tap timers, the tempo of slot 0 and the longest note it allows, a tap and the
// copies a drag makes while the unit is locked to the global tempo. It keeps nothing of its own.
import QtQuick

QtObject {
    id: section

    property var holder: null
    property int modeSlot: 13
    property int linkSlot: 9
    property int lockSlot: 10
    readonly property int offValue: 32768
    readonly property var globalTapTimer: holder ? holder.globalTapTempoTimer : null
    readonly property var leftTapTimer: holder ? holder.leftTapTempoTimer : null
    readonly property var rightTapTimer: holder ? holder.rightTapTempoTimer : null
    readonly property bool bpmMode: slotValue(modeSlot) !== offValue
    readonly property bool linked: slotValue(linkSlot) !== offValue
    readonly property bool locked: slotValue(lockSlot) !== offValue
    readonly property int beatsPerMinute: slotValue(0) > 0 ? Math.floor(60000 / slotValue(0)) : 0
    readonly property int noteLimit: getMaximumNoteForBPM(beatsPerMinute)
    // The timer a click on each region taps.
    readonly property var leftRegionTimer: locked ? globalTapTimer : leftTapTimer
    readonly property var rightRegionTimer: locked ? globalTapTimer : linked ? leftTapTimer : rightTapTimer
    readonly property int rightRegionSlot: linked ? 0 : 1
    readonly property var leftNoteDriver: holder ? holder.leftBpmDriver : null
    readonly property var rightNoteDriver: holder ? (linked ? holder.leftBpmDriver : holder.rightBpmDriver) : null
    readonly property var globalDriver: globalTapTimer ? globalTapTimer.driver : null

    function slotDriver(slot) {
        return holder ? holder.fxParamDriverList.get(slot) : null;
    }
    function slotValue(slot) {
        const driver = slotDriver(slot);
        return driver ? driver.value : 0;
    }
    function slotMin(slot) {
        return holder ? holder.fxParamMin(slot) : 0;
    }
    function slotMax(slot) {
        return holder ? holder.fxParamMax(slot) : 0;
    }
    // Thresholds in beats per minute below which each list index is the longest note allowed.
    function getMaximumNoteForBPM(bpm) {
        const limits = [[30, 7], [34, 6], [45, 5], [60, 4], [67, 3], [89, 2], [134, 1]];
        const row = limits.find(limit => bpm < limit[0]);
        return row ? row[1] : 0;
    }
    // Every write of a tap timer's value is one tap.
    function tap(timer) {
        if (timer)
            timer.value = timer.value ? 0 : 1;
    }
    // While locked, a dragged value goes to the targets as well, in their order.
    function globalSync(value, targets) {
        if (!locked)
            return;
        for (const target of targets) {
            if (target)
                target.value = value;
        }
    }
}
