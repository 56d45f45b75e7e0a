// The latching button: taps with real pointer events against a real parameter driver, a plain driver,
// no driver and its own write hook; the permission gate, safe switch-off, and the latched look in the
// application theme.
import QtQuick
import QtTest
import VODaz
import KXTest

KXTestCase {
    id: testCase
    name: "LatchingButton"
    width: 400
    height: 300
    visible: true
    when: windowShown

    // The window the button takes its theme from: the real root document's.
    property var mainWindow: null
    readonly property bool isDesktopPlatform: false
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")
    property int nextChannel: 0

    Component {
        id: buttonComponent
        LatchingButton {
            x: 50
            y: 50
            width: 100
            height: 40
            text: "Mute"
        }
    }
    // Shows the latched look while the driver is 0, as bypass switches do.
    Component {
        id: invertedButton
        LatchingButton {
            x: 50
            y: 50
            width: 100
            height: 40
            enableExternalControl: true
            externalValue: driver ? !driver.value : false
        }
    }
    Component {
        id: hookButton
        LatchingButton {
            property var calls: []

            x: 50
            y: 50
            width: 100
            height: 40
            assignDriverValue: function (newValue) {
                calls.push(newValue);
            }
        }
    }
    // A button in a list that scrolls: a vertical drag is taken over by the list.
    Component {
        id: flickedButton
        Flickable {
            property alias button: button

            width: 200
            height: 200
            contentHeight: 600

            LatchingButton {
                id: button
                x: 50
                y: 50
                width: 100
                height: 40
            }
        }
    }
    Component {
        id: plainDriver
        QtObject {
            property int value: 0
        }
    }

    SignalSpy {
        id: clickedSpy
        signalName: "clicked"
    }
    SignalSpy {
        id: blockedSpy
        signalName: "userPermissionBlocked"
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

    // A real parameter driver on a channel no other case has touched, set to value.
    function paramDriver(value) {
        const driver = TestConsole.paramDriver(17, 20 + nextChannel++);
        verify(driver);
        driver.value = value;
        compare(driver.value, value);
        return driver;
    }

    function makeButton(component, properties) {
        const button = createTemporaryObject(component || buttonComponent, testCase, properties || {});
        verify(button);
        clickedSpy.clear();
        clickedSpy.target = button;
        blockedSpy.clear();
        blockedSpy.target = button;
        return button;
    }

    function gesture(button, kind) {
        switch (kind) {
        case "tap":
            mousePress(button, 50, 20);
            verify(button.mouseArea.pressed || !button.enabled);
            mouseRelease(button, 50, 20);
            break;
        case "leave":
            mousePress(button, 50, 20);
            mouseMove(button, 150, 20, -1, Qt.LeftButton);
            mouseRelease(button, 150, 20);
            break;
        case "return":
            mousePress(button, 50, 20);
            mouseMove(button, 150, 20, -1, Qt.LeftButton);
            mouseMove(button, 60, 25, -1, Qt.LeftButton);
            mouseRelease(button, 60, 25);
            break;
        }
    }

    function test_gesture_data() {
        return [
            {tag: "driver switch: tap writes 1", start: 0, gesture: "tap", value: 1, clicked: 1, blocked: 0},
            {tag: "any non-zero is on: tap writes 0", start: 2, gesture: "tap", value: 0, clicked: 1, blocked: 0},
            {tag: "release outside writes nothing", start: 0, gesture: "leave", value: 0, clicked: 0, blocked: 0},
            {tag: "leave and return, release inside", start: 0, gesture: "return", value: 1, clicked: 1, blocked: 0},
            {tag: "permission gate refuses", start: 0, properties: {userPermissionEnabled: false}, gesture: "tap", value: 0, clicked: 0, blocked: 1},
            {tag: "disabled takes no press", start: 1, properties: {enabled: false}, gesture: "tap", value: 1, clicked: 0, blocked: 0},
            {tag: "inverted indication: tap follows the driver", start: 0, component: invertedButton, gesture: "tap", value: 1, clicked: 1, blocked: 0},
        ];
    }

    function test_gesture(data) {
        const driver = paramDriver(data.start);
        const button = makeButton(data.component, Object.assign({driver: driver}, data.properties || {}));
        compare(button.state, data.start ? "on" : "off");
        gesture(button, data.gesture);
        compare(driver.value, data.value);
        compare(clickedSpy.count, data.clicked);
        compare(blockedSpy.count, data.blocked);
        // The look follows the written value at once.
        compare(button.state, data.value ? "on" : "off");
        compare(button.offOnText(), data.value ? "On" : "Off");
        compare(button.on, data.component === invertedButton ? !data.value : !!data.value);
    }

    function test_overlay_data() {
        return [
            {tag: "permitted", properties: {}, shown: true},
            {tag: "refused", properties: {userPermissionEnabled: false}, shown: false},
        ];
    }

    function test_overlay(data) {
        const button = makeButton(buttonComponent, data.properties);
        const base = grabImage(button).pixel(50, 20);
        mousePress(button, 50, 20);
        // The press overlay darkens the unlatched face's grey.
        const pressed = grabImage(button).pixel(50, 20);
        mouseRelease(button, 50, 20);
        compare(pressed.r < base.r - 0.05, data.shown, "pressed " + pressed + " base " + base);
    }

    function test_flickCancelsThePress() {
        const driver = paramDriver(0);
        const list = createTemporaryObject(flickedButton, testCase);
        const button = list.button;
        button.driver = driver;
        clickedSpy.clear();
        clickedSpy.target = button;
        mousePress(button, 50, 20);
        verify(button.mouseArea.pressed);
        for (let y = 25; y <= 120; y += 5)
            mouseMove(button, 50, y, -1, Qt.LeftButton);
        verify(!button.mouseArea.pressed, "the list took the press over");
        mouseRelease(button, 50, 120);
        compare(driver.value, 0);
        compare(clickedSpy.count, 0);
    }

    function test_safeSwitchOff() {
        const driver = paramDriver(0);
        const button = makeButton(buttonComponent, {driver: driver, safeSwitchOffMode: true});
        const events = [];
        button.clicked.connect(() => events.push("clicked"));
        button.userPermissionBlocked.connect(() => events.push("blocked"));
        const values = [];
        gesture(button, "tap");
        values.push(driver.value);
        gesture(button, "tap");
        values.push(driver.value);
        button.setOff();
        values.push(driver.value);
        gesture(button, "tap");
        values.push(driver.value);
        compare(values, [1, 1, 0, 1]);
        compare(events, ["clicked", "blocked", "clicked", "clicked"]);
    }

    function test_writeHook_data() {
        return [
            {tag: "own hook, off", start: 0, calls: [true]},
            {tag: "own hook, on", start: 1, calls: [false]},
        ];
    }

    function test_writeHook(data) {
        const driver = createTemporaryObject(plainDriver, testCase, {value: data.start});
        const button = makeButton(hookButton, {driver: driver});
        gesture(button, "tap");
        compare(button.calls, data.calls);
        compare(driver.value, data.start, "the hook alone writes");
        compare(clickedSpy.count, 1);
    }

    function test_noDriver_data() {
        return [
            {tag: "null", driver: null},
            {tag: "undefined", driver: undefined},
        ];
    }

    function test_noDriver(data) {
        const button = makeButton(buttonComponent, {driver: data.driver});
        compare(button.state, "off");
        gesture(button, "tap");
        gesture(button, "tap");
        compare(clickedSpy.count, 2);
        compare(button.state, "off");
        button.setOff();
        compare(clickedSpy.count, 2, "setOff needs a driver");
    }

    function test_internalValue() {
        const button = makeButton(buttonComponent, {initialValue: true});
        compare(button.state, "on");
        gesture(button, "tap");
        compare(button.defaultDriver.value, false);
        compare(button.state, "off");
        gesture(button, "tap");
        compare(button.state, "on");
    }

    function findCaption(item, text) {
        for (const child of Array.from(item.children)) {
            if (child.text === text && child.color !== undefined && child.font !== undefined)
                return child;
            const found = findCaption(child, text);
            if (found)
                return found;
        }
        return null;
    }

    function test_captionColour_data() {
        return [
            {tag: "light latch colour: black", properties: {autoTextColorEnable: true}, colour: "#000000"},
            {tag: "override keeps the latched text colour", properties: {autoTextColorEnable: true, isOverrideTextColor: true}, colour: "#ff0000"},
            {tag: "no automatic colour", properties: {}, colour: "#ff0000"},
        ];
    }

    function test_captionColour(data) {
        const properties = Object.assign({initialValue: true, latchOnGradient: null, latchingColor: "#F0F0A0", latchingTextColor: "#FF0000"}, data.properties);
        const button = makeButton(buttonComponent, properties);
        const caption = findCaption(button, "Mute");
        verify(caption);
        compare(caption.color.toString(), data.colour);
    }

    function expectColour(pixel, colour, what) {
        const expected = Qt.color(colour);
        const near = Math.abs(pixel.r - expected.r) < 0.04 && Math.abs(pixel.g - expected.g) < 0.04 && Math.abs(pixel.b - expected.b) < 0.04;
        verify(near, what + ": " + pixel + " is not " + colour);
    }

    function test_applicationLook_data() {
        return [
            {tag: "latched", value: true, top: "#43C3CB", bottom: "#00A3AD", caption: "#000000", border: "#000000"},
            {tag: "unlatched", value: false, top: "#585858", bottom: "#303030", caption: "#888888", border: "#000000"},
        ];
    }

    function test_applicationLook(data) {
        const button = makeButton(buttonComponent, {initialValue: data.value, text: ""});
        const image = grabImage(button);
        expectColour(image.pixel(50, 0), data.border, "border");
        expectColour(image.pixel(50, 1), data.top, "top");
        expectColour(image.pixel(50, 38), data.bottom, "bottom");
        button.text = "Mute";
        compare(findCaption(button, "Mute").color.toString(), data.caption);
    }
}
