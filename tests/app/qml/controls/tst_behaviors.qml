// The timed behaviours: how long a lock holds and what it reports, and how a flash drives its parent's
// opacity, stops, runs for ever, or waits while hidden.
import QtQuick
import QtTest
import KXTest
import VODaz
import "qrc:/"

KXTestCase {
    id: testCase
    name: "Behaviors"
    width: 200
    height: 200
    visible: true
    when: windowShown

    Component {
        id: lockComponent
        BehaviorLockTimeout {
        }
    }
    Component {
        id: flashComponent
        Rectangle {
            property alias behavior: flash
            width: 10
            height: 10
            opacity: 0.7
            BehaviorFlashOpacity {
                id: flash
            }
        }
    }
    SignalSpy {
        id: startedSpy
        signalName: "started"
    }
    SignalSpy {
        id: finishedSpy
        signalName: "finished"
    }
    SignalSpy {
        id: updateSpy
        signalName: "update"
    }
    SignalSpy {
        id: lockedSpy
        signalName: "isLockedChanged"
    }

    function init() {
        WarningCheck.failOnWarnings();
        for (const spy of [startedSpy, finishedSpy, updateSpy, lockedSpy])
            spy.clear();
    }

    function watch(target) {
        for (const spy of [startedSpy, finishedSpy])
            spy.target = target;
        if (target instanceof BehaviorLockTimeout)
            lockedSpy.target = target;
        else
            updateSpy.target = target;
    }

    // The lock counts whole 10 ms ticks: finished() comes after ceil(duration / 10 ms) of them, at least one,
    // while the lock is still held.
    function test_lockTicks_data() {
        return [{
                "tag": "0 s",
                "duration": 0,
                "ticks": 1
            }, {
                "tag": "0.015 s",
                "duration": 0.015,
                "ticks": 2
            }, {
                "tag": "0.05 s",
                "duration": 0.05,
                "ticks": 5
            },];
    }
    function test_lockTicks(data) {
        const lock = createTemporaryObject(lockComponent, testCase, {
                "lockDuration": data.duration
            });
        watch(lock);
        let lockedAtFinish = null;
        lock.finished.connect(() => lockedAtFinish = lock.isLocked);
        const timer = lock.resources[0];
        let ticks = 0;
        timer.triggered.connect(() => ++ticks);
        lock.lock();
        verify(lock.isLocked);
        compare(startedSpy.count, 1);
        tryCompare(lock, "isLocked", false);
        compare(ticks, data.ticks);
        compare(finishedSpy.count, 1);
        compare(lockedAtFinish, true);
    }

    // A second lock() restarts the full count: with the default 3 s, 300 ticks after it whenever it comes,
    // two starts, one finish. The ticks are counted, not the time: a QML timer ticks at most once per
    // animation frame, so on a loaded machine the count runs slower than the clock, never faster.
    function test_lockAgainRestarts() {
        const lock = createTemporaryObject(lockComponent, testCase);
        watch(lock);
        const timer = lock.resources[0];
        let ticks = 0;
        timer.triggered.connect(() => ++ticks);
        lock.lock();
        tryVerify(() => ticks >= 20, 30000);
        verify(lock.isLocked);
        const ticksBefore = ticks;
        const relocked = Date.now();
        lock.lock();
        compare(timer.timeout, 3000);
        tryCompare(lock, "isLocked", false, 60000);
        compare(ticks - ticksBefore, 300);
        const held = Date.now() - relocked;
        verify(held >= 2990, held);
        compare(startedSpy.count, 2);
        compare(finishedSpy.count, 1);
        compare(lockedSpy.count, 2);
    }

    // With the defaults: opacity from sin(0) = 0, then at every 30 ms tick |sin| of a phase grown by 0.03 x pi,
    // so up to near 1 at the 17th tick and back to about 0 at the 33rd; one finished() once 1000 ms have
    // passed, and no update after it. A QML timer ticks at most once per animation frame, so on a loaded
    // machine some ticks never come and the curve gets less far in the second: it is checked tick by tick
    // against the ticks that came, and as a whole when all of them came.
    function test_flashDefaults() {
        const owner = createTemporaryObject(flashComponent, testCase);
        const flash = owner.behavior;
        watch(flash);
        const opacities = [];
        flash.update.connect(() => opacities.push(owner.opacity));
        let updatesAtFinish = -1;
        flash.finished.connect(() => updatesAtFinish = opacities.length);
        const begun = Date.now();
        flash.startFlashSequence();
        compare(owner.opacity, 0);
        compare(startedSpy.count, 1);
        tryCompare(finishedSpy, "count", 1, 30000);
        const ran = Date.now() - begun;
        verify(ran >= 990, ran);
        const ticks = opacities.length;
        compare(updatesAtFinish, ticks, "finished() after the last update");
        verify(ticks > 5, ticks);
        verify(ticks <= Math.floor(ran / 30) + 1, "no more ticks than 30 ms steps in " + ran + " ms: " + ticks);
        for (let k = 1; k <= ticks; ++k)
            fuzzyCompare(opacities[k - 1], Math.abs(Math.sin(k * 0.03 * Math.PI)), 1e-9);
        if (ticks >= 33) {
            verify(Math.max(...opacities) > 0.95, Math.max(...opacities));
            verify(owner.opacity < 0.5, owner.opacity);
        }
        const updates = updateSpy.count;
        verify(!flash.resources[1].running, "the update timer stopped");
        wait(100);
        compare(finishedSpy.count, 1);
        compare(updateSpy.count, updates);
    }

    // Each update sets |sin| of a phase grown by interval x 0.001 x speed x pi per tick.
    function test_flashPhaseStep() {
        const owner = createTemporaryObject(flashComponent, testCase);
        const flash = owner.behavior;
        flash.speed = 0.5;
        flash.flashUpdateInterval = 40;
        watch(flash);
        flash.startFlashSequence();
        updateSpy.wait(1000);
        const ticks = updateSpy.count;
        fuzzyCompare(owner.opacity, Math.abs(Math.sin(ticks * 0.04 * 0.5 * Math.PI)), 1e-9);
    }

    // speed 0.5 for ever: still flashing well past several durations, never finished.
    function test_flashForever() {
        const owner = createTemporaryObject(flashComponent, testCase);
        const flash = owner.behavior;
        flash.speed = 0.5;
        flash.flashForever = true;
        flash.flashDuration = 100;
        watch(flash);
        flash.startFlashSequence();
        wait(500);
        const updates = updateSpy.count;
        tryVerify(() => updateSpy.count > updates + 3);
        compare(finishedSpy.count, 0);
    }

    // Hidden, the phase runs on but the parent's opacity stays and no update() is emitted; shown again,
    // the opacity jumps to the running phase.
    function test_flashHidden() {
        const owner = createTemporaryObject(flashComponent, testCase);
        const flash = owner.behavior;
        flash.flashForever = true;
        watch(flash);
        flash.startFlashSequence();
        flash.visible = false;
        const timer = flash.resources[1];
        let ticks = 0;
        timer.triggered.connect(() => ++ticks);
        tryVerify(() => ticks >= 5);
        compare(owner.opacity, 0);
        compare(updateSpy.count, 0);
        flash.visible = true;
        updateSpy.wait(1000);
        verify(owner.opacity > 0);
    }
}
