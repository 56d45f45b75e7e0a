// The press-and-hold switch with real pointer events and the real clock: when a hold switches, what
// a short hold, a hold outside and a hold held on do, the default hold time and the phantom-power look.
import QtQuick
import QtTest
import KXTest
import VODaz

KXTestCase {
    id: testCase
    name: "LatchingHoldButton"
    width: 400
    height: 300
    visible: true
    when: windowShown

    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property bool isDesktopPlatform: false
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")

    Component {
        id: buttonComponent
        LatchingHoldButton {
            x: 50
            y: 50
            width: 100
            height: 40
            text: "48V"
        }
    }
    Component {
        id: plainDriver
        QtObject {
            property var value: false
        }
    }

    SignalSpy {
        id: holdSpy
        signalName: "pressAndHold"
    }

    function initTestCase() {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        mainWindow = rootDocument.createObject(null, {width: 2048, height: 1426, visible: false});
        verify(mainWindow);
    }

    function cleanupTestCase() {
        mainWindow.destroy();
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function makeButton(properties, start) {
        const driver = createTemporaryObject(plainDriver, testCase, {value: start === undefined ? false : start});
        const button = createTemporaryObject(buttonComponent, testCase, Object.assign({driver: driver}, properties || {}));
        verify(button);
        holdSpy.clear();
        holdSpy.target = button.mouseArea;
        return button;
    }

    function test_holdSwitchesOnceAtTheHoldTime_data() {
        return [
            {tag: "off to on", start: false, written: true},
            {tag: "any non-zero number is on: writes false", start: 2, written: false},
        ];
    }

    function test_holdSwitchesOnceAtTheHoldTime(data) {
        const button = makeButton({holdTime: 1000}, data.start);
        compare(button.state, data.start ? "on" : "off");
        const started = Date.now();
        mousePress(button, 50, 20);
        tryVerify(() => button.progress > 0.3, 3000, "progress rises while held");
        tryCompare(button.driver, "value", data.written, 3000);
        // The press-and-hold timer is a coarse one, which may fire up to 5 % early.
        verify(Date.now() - started >= 950, "switched after " + (Date.now() - started) + " ms");
        // Switched while still held, and the progress went back to 0.
        verify(button.mouseArea.pressed);
        compare(button.progress, 0);
        compare(button.state, data.written ? "on" : "off");
        // Holding on for longer than another hold time does not switch back.
        holdSpy.clear();
        wait(1200);
        compare(button.driver.value, data.written);
        compare(button.progress, 0);
        mouseRelease(button, 50, 20);
        compare(button.driver.value, data.written);
        compare(button.progress, 0);
    }

    function test_shortPressWritesNothing() {
        const button = makeButton({holdTime: 1000});
        mousePress(button, 50, 20);
        tryVerify(() => button.progress >= 4 / 32, 3000);
        // Released well inside the hold time.
        wait(300);
        mouseRelease(button, 50, 20);
        compare(button.progress, 0);
        compare(holdSpy.count, 0);
        compare(button.driver.value, false);
    }

    function test_outsideAtTheHoldTimeWritesNothing() {
        const button = makeButton({holdTime: 1000});
        const started = Date.now();
        mousePress(button, 50, 20);
        mouseMove(button, 150, 20, -1, Qt.LeftButton);
        tryCompare(button, "progress", 1, 3000);
        tryVerify(() => Date.now() - started > 1100, 3000);
        mouseMove(button, 50, 20, -1, Qt.LeftButton);
        mouseRelease(button, 50, 20);
        compare(button.driver.value, false);
        compare(button.state, "off");
        compare(button.progress, 0);
    }

    function test_noDriverWritesNothing() {
        const button = makeButton({holdTime: 300});
        button.driver = null;
        compare(button.state, "off");
        mousePress(button, 50, 20);
        holdSpy.wait(3000);
        mouseRelease(button, 50, 20);
        compare(button.state, "off");
    }

    function test_disabledTakesNoPress() {
        const button = makeButton({holdTime: 300, enabled: false});
        mousePress(button, 50, 20);
        verify(!button.mouseArea.pressed);
        mouseRelease(button, 50, 20);
        compare(button.progress, 0);
        compare(button.driver.value, false);
    }

    function test_tickInterval_data() {
        return [
            {tag: "no hold time given", properties: {}, holdTime: 1000, tick: 31},
            {tag: "1500", properties: {holdTime: 1500}, holdTime: 1500, tick: 46},
        ];
    }

    function test_tickInterval(data) {
        const button = makeButton(data.properties);
        compare(button.holdTime, data.holdTime);
        compare(button.mouseArea.pressAndHoldInterval, data.holdTime);
        const timer = findChild(button, "tickTimer");
        verify(timer);
        compare(timer.interval, data.tick);
        verify(!timer.running);
    }

    function test_phantomPowerLook() {
        const button = makeButton({skin: theme.common.phantomPowerButton}, true);
        compare(button.state, "on");
        compare(button.textColor, Qt.color("black"));
        const body = grabImage(button).pixel(10, 20);
        verify(body.r > 0.5 && body.g < 0.1 && body.b < 0.1, "on body " + body);
        button.driver.value = false;
        const off = grabImage(button).pixel(10, 20);
        verify(!(off.r > 0.5 && off.g < 0.1), "off body " + off);
    }
}
