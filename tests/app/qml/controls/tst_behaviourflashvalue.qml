// The flash beat: it flips from its creation on when created enabled, stops and keeps its value when it
// or its parent is disabled, and starts a full interval after it is enabled again. A second beat that
// keeps running is the clock that shows a stopped one stays still, without a fixed sleep.
import QtQuick
import QtTest
import KXTest
import VODaz.KXApps

KXTestCase {
    id: testCase
    name: "BehaviourFlashValue"
    visible: true
    when: windowShown

    // The flips of one beat, as milliseconds since a start mark.
    Component {
        id: beatComponent
        Item {
            id: holder
            property alias beat: flash
            property real mark: Date.now()
            property var flips: []
            BehaviourFlashValue {
                id: flash
                flashInterval: 500
                onFlashValueChanged: holder.flips.push(Date.now() - holder.mark)
            }
        }
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function makeBeat(properties) {
        const holder = createTemporaryObject(beatComponent, testCase, properties || {});
        verify(holder);
        return holder;
    }
    // Qt's coarse timers may fire up to 5% early; a loaded machine only makes them late.
    function compareFlipTimes(holder, interval, count) {
        tryVerify(() => holder.flips.length >= count, 10 * interval * count, "flips: " + JSON.stringify(holder.flips));
        for (let i = 0; i < count; ++i)
            verify(holder.flips[i] >= 0.95 * (i + 1) * interval - 10, "flip " + (i + 1) + " at " + holder.flips[i] + " ms");
    }
    // Waits for two flips of a running clock beat of the given interval (500 ms unless given): at least two
    // such intervals pass.
    function waitTwoBeats(interval) {
        const clock = makeBeat();
        clock.beat.flashInterval = interval || 500;
        tryVerify(() => clock.flips.length >= 2, 10000);
    }

    // Created enabled, it flashes at once: 500, 1000, 1500 ms, alternating.
    function test_createdEnabled() {
        const holder = makeBeat();
        compare(holder.beat.flashValue, false);
        compareFlipTimes(holder, 500, 3);
        compare(holder.beat.flashInterval, 500);
    }

    function test_disabled_data() {
        return [
            {tag: "itself", parent: false},
            {tag: "through its parent", parent: true}
        ];
    }
    // Disabled, it keeps the last value and does not flip; enabled again, it counts a full interval. A short
    // interval, as the rule is the same for any (the default one is timed above).
    function test_disabled(data) {
        const interval = 150;
        const holder = makeBeat();
        holder.beat.flashInterval = interval;
        tryVerify(() => holder.flips.length >= 1, 5000);
        const target = data.parent ? holder : holder.beat;
        target.enabled = false;
        compare(holder.beat.enabled, false);
        const kept = holder.beat.flashValue;
        const flips = holder.flips.length;
        waitTwoBeats(interval);
        compare(holder.flips.length, flips);
        compare(holder.beat.flashValue, kept);

        holder.flips = [];
        holder.mark = Date.now();
        target.enabled = true;
        compareFlipTimes(holder, interval, 2);
        compare(holder.beat.flashValue, holder.flips.length % 2 === 0 ? kept : !kept);
    }

    // Created disabled, it waits; a changed interval takes effect.
    function test_createdDisabled() {
        const holder = makeBeat({enabled: false});
        waitTwoBeats(300);
        compare(holder.flips, []);
        holder.beat.flashInterval = 300;
        holder.mark = Date.now();
        holder.enabled = true;
        compareFlipTimes(holder, 300, 2);
    }
}
