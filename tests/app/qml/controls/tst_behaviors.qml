// The timed behaviours: how long a lock holds and what it reports, and how a flash drives its parent's
// opacity, stops, runs for ever, or waits while hidden.
import QtQuick
import QtTest
import KXTest
import VODaz
import "qrc:/"

TestCase {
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

    // A second lock() restarts the full count: 2 s + 3 s locked, two starts, one finish.
    function test_lockAgainRestarts() {
        const lock = createTemporaryObject(lockComponent, testCase);
        watch(lock);
        const begun = Date.now();
        lock.lock();
        wait(2000);
        verify(lock.isLocked);
        lock.lock();
        tryCompare(lock, "isLocked", false, 10000);
        const held = Date.now() - begun;
        verify(held >= 5000, held);
        verify(held < 12000, held);
        compare(startedSpy.count, 2);
        compare(finishedSpy.count, 1);
        compare(lockedSpy.count, 2);
    }

    // With the defaults: opacity from sin(0) = 0, up to near 1 and back down, in 30 ms steps, then one
    // finished() about 1000 ms after the start.
    function test_flashDefaults() {
        const owner = createTemporaryObject(flashComponent, testCase);
        watch(owner.behavior);
        let peak = 0;
        owner.behavior.update.connect(() => peak = Math.max(peak, owner.opacity));
        const begun = Date.now();
        owner.behavior.startFlashSequence();
        compare(owner.opacity, 0);
        compare(startedSpy.count, 1);
        finishedSpy.wait(3000);
        const ran = Date.now() - begun;
        verify(ran >= 990, ran);
        verify(ran < 1800, ran);
        verify(peak > 0.95, peak);
        verify(updateSpy.count > 5);
        verify(owner.opacity < 0.5, owner.opacity);
        const updates = updateSpy.count;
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
