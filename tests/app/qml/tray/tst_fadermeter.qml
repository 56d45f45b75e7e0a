// The touch fader with real pointer events: the vertical threshold, press-and-hold, the finer response
// of a sideways-moved finger, the ends of the travel, how a drag ends (its target changed under it among
// them), taps and double taps, and the meter's level while meters are switched off.
import QtQuick
import QtTest
import KXTest
import GuiSettingsSingleton
import "qrc:/"

KXTestCase {
    id: testCase
    name: "FaderMeter"
    width: 600
    height: 500
    visible: true
    when: windowShown

    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property bool isDesktopPlatform: false
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")
    // The knob's travel: 360 high less the 40 high knob.
    readonly property real travel: 320

    Component {
        id: floatDriver
        QtObject {
            property real floatValue: 0.5
            property var writes: []

            // What a driver tells when it is re-aimed at another parameter.
            signal targetChanged

            onFloatValueChanged: writes.push(floatValue)
        }
    }
    Component {
        id: faderComponent
        FaderMeter {
            x: 100
            y: 20
            width: 80
            height: 360
            knobWidth: 36
            knobHeight: 40
            faderYThreshold: 10
            // A quarter of a 400-wide window sideways quarters the response.
            faderInteractionFallOff: 8 / 400
        }
    }
    SignalSpy {
        id: singleSpy
        signalName: "singleClick"
    }
    SignalSpy {
        id: doubleSpy
        signalName: "doubleClicked"
    }
    SignalSpy {
        id: movedSpy
        signalName: "faderMoved"
    }

    function initTestCase() {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        mainWindow = rootDocument.createObject(null, {
                "width": 2048,
                "height": 1426,
                "visible": false
            });
        verify(mainWindow);
    }
    function cleanupTestCase() {
        mainWindow.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
    }

    function makeFader() {
        const driver = createTemporaryObject(floatDriver, testCase);
        const fader = createTemporaryObject(faderComponent, testCase, {
                "faderDriver": driver
            });
        for (const spy of [singleSpy, doubleSpy, movedSpy]) {
            spy.target = fader;
            spy.clear();
        }
        return fader;
    }
    // Presses on the knob's centre and holds still until the fader takes hold.
    function holdKnob(fader) {
        const y = fader.knobY + 20;
        mousePress(fader, 40, y);
        tryVerify(() => fader.faderActiveFlag, 2000);
        return y;
    }

    function test_smallDragReleasedQuicklyDoesNotMove() {
        const fader = makeFader();
        const y = fader.knobY + 20;
        mousePress(fader, 40, y);
        mouseMove(fader, 40, y - 5);
        mouseMove(fader, 41, y - 8);
        mouseRelease(fader, 41, y - 8);
        compare(fader.faderDriver.writes, []);
        verify(!fader.faderActiveFlag);
    }
    function test_dragPastTheThresholdMovesStepByStep() {
        const fader = makeFader();
        const y = fader.knobY + 20;
        mousePress(fader, 40, y);
        mouseMove(fader, 40, y - 5);
        mouseMove(fader, 40, y - 10); // the threshold: active from here
        verify(fader.faderActiveFlag);
        mouseMove(fader, 40, y - 15); // the first step counts one pixel
        mouseMove(fader, 40, y - 20);
        mouseRelease(fader, 40, y - 20);
        fuzzyCompare(fader.faderDriver.floatValue, 0.5 + 6 / travel, 1e-6);
        verify(movedSpy.count >= 4);
        verify(!fader.faderActiveFlag);
    }
    // Each case: how an active drag ends: released, deactivated, or what it writes changed under it (its
    // driver re-aimed at another parameter, or another driver in its place). Afterwards the fader is
    // inactive, shows its driver's value as it is now, and the held mouse moving on writes nothing (to
    // either driver) until the next press.
    function test_dragEnds_data() {
        return [{
                "tag": "release",
                "end": "release"
            }, {
                "tag": "deactivate()",
                "end": "deactivate"
            }, {
                "tag": "driver re-aimed",
                "end": "reaim"
            }, {
                "tag": "driver replaced",
                "end": "replace"
            }];
    }
    function test_dragEnds(data) {
        const fader = makeFader();
        const pressedOn = fader.faderDriver;
        const y = holdKnob(fader);
        mouseMove(fader, 40, y - 5);
        verify(pressedOn.writes.length > 0, "the drag writes");
        const other = createTemporaryObject(floatDriver, testCase, {
                "floatValue": 0.25
            });
        switch (data.end) {
        case "release":
            mouseRelease(fader, 40, y - 5);
            break;
        case "deactivate":
            fader.deactivate();
            break;
        case "reaim":
            // The driver reads its new parameter's value, then tells the re-aim.
            pressedOn.floatValue = 0.25;
            pressedOn.targetChanged();
            break;
        case "replace":
            fader.faderDriver = other;
            break;
        }
        verify(!fader.faderActiveFlag);
        const written = [pressedOn.writes.length, other.writes.length];
        if (data.end !== "release") {
            for (let step = 1; step <= 5; ++step)
                mouseMove(fader, 40, y - 5 - 20 * step);
            mouseRelease(fader, 40, y - 105);
        }
        compare([pressedOn.writes.length, other.writes.length], written, "nothing written after the end");
        verify(!fader.faderActiveFlag);
        if (data.end === "reaim" || data.end === "replace")
            compare(fader.knobY, Math.round(travel * 0.75), "the knob shows the new target's value");
    }
    function test_sidewaysMovementAtTheThresholdDoesNotActivate() {
        const fader = makeFader();
        const y = fader.knobY + 20;
        mousePress(fader, 40, y);
        mouseMove(fader, 60, y - 12); // |dy| is not above |dx|
        verify(!fader.faderActiveFlag);
        mouseRelease(fader, 60, y - 12);
    }
    function test_holdingStillActivatesWithoutMoving() {
        const fader = makeFader();
        const y = holdKnob(fader);
        mouseRelease(fader, 40, y);
        compare(fader.faderDriver.writes, []);
        verify(!fader.faderActiveFlag);
    }
    function test_fineControl_data() {
        return [{
                "tag": "straight",
                "dx": 0,
                "moved": 1 + 40
            }, {
                "tag": "a quarter window sideways",
                "dx": 100,
                "moved": 0.25 + 40 / 4
            }];
    }
    function test_fineControl(data) {
        const fader = makeFader();
        const y = holdKnob(fader);
        mouseMove(fader, 40 + data.dx, y);
        mouseMove(fader, 40 + data.dx, y + 4);
        mouseMove(fader, 40 + data.dx, y + 44);
        mouseRelease(fader, 40 + data.dx, y + 44);
        fuzzyCompare(fader.faderDriver.floatValue, 0.5 - data.moved / travel, 1e-6);
    }
    function test_travelEnds() {
        const fader = makeFader();
        const y = holdKnob(fader);
        for (let i = 1; i <= 8; ++i)
            mouseMove(fader, 40, y - 100 * i);
        compare(fader.faderDriver.floatValue, 1);
        compare(fader.knobY, 0);
        for (let i = 1; i <= 12; ++i)
            mouseMove(fader, 40, y - 800 + 100 * i);
        compare(fader.faderDriver.floatValue, 0);
        compare(fader.knobY, travel);
        mouseRelease(fader, 40, y + 400);
    }
    function test_tapsAndDoubleTaps() {
        const fader = makeFader();
        const y = fader.knobY + 20;
        mouseClick(fader, 40, y);
        compare(singleSpy.count, 0, "a tap waits for a second one");
        singleSpy.wait(2000);
        compare(doubleSpy.count, 0);
        singleSpy.clear();
        mouseClick(fader, 40, y);
        mouseClick(fader, 40, y);
        compare(doubleSpy.count, 1);
        // A later tap's click is the only one: the double tap left none pending.
        mouseClick(fader, 40, y + 100);
        singleSpy.wait(2000);
        compare(singleSpy.count, 1, "a double tap is not also a tap");
        compare(fader.faderDriver.writes, []);
    }
    function test_meterShowsItsMinimumWhileMetersAreOff() {
        GuiSettings.metersEnabled = true;
        const fader = makeFader();
        fader.meterDriver = {
            "gain": 5 * 256
        };
        compare(fader.meterValue, 5 * 256);
        GuiSettings.metersEnabled = false;
        compare(fader.meterValue, -40 * 256);
        GuiSettings.metersEnabled = true;
    }
}
