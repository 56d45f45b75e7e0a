// The drop-down and the external latching button with real pointer events in the application theme:
// which gestures report, the held chevron, the disabled and spacer looks, and the latched look that
// follows only the bound state.
import QtQuick
import QtTest
import KXTest
import VODaz

KXTestCase {
    id: testCase
    name: "DropDownAndExternalButton"
    width: 400
    height: 300
    visible: true
    when: windowShown

    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property bool isDesktopPlatform: false
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")

    Component {
        id: dropDownComponent
        DropDown {
            x: 20
            y: 20
            width: 220
            height: 40
            text: "Linear"
            fontPixelSize: 16
        }
    }
    Component {
        id: externalComponent
        ExternalLatchingButton {
            x: 20
            y: 20
            width: 100
            height: 40
            text: "C#"
        }
    }

    SignalSpy {
        id: spy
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

    function make(component, properties, signalName) {
        const item = createTemporaryObject(component, testCase, properties || {});
        verify(item);
        spy.clear();
        spy.signalName = signalName;
        spy.target = item;
        return item;
    }

    function gesture(item, kind) {
        mousePress(item, 30, 20);
        if (kind === "leave" || kind === "return")
            mouseMove(item, item.width + 40, 20, -1, Qt.LeftButton);
        if (kind === "return")
            mouseMove(item, 35, 22, -1, Qt.LeftButton);
        const x = kind === "leave" ? item.width + 40 : 30;
        mouseRelease(item, x, 20);
    }

    function test_gestures_data() {
        return [
            {tag: "drop-down: release inside", component: dropDownComponent, signalName: "pressedSignal", gesture: "tap", count: 1},
            {tag: "drop-down: release outside", component: dropDownComponent, signalName: "pressedSignal", gesture: "leave", count: 0},
            {tag: "drop-down: out and back", component: dropDownComponent, signalName: "pressedSignal", gesture: "return", count: 1},
            {tag: "drop-down: disabled", component: dropDownComponent, properties: {enabled: false}, signalName: "pressedSignal", gesture: "tap", count: 0},
            {tag: "external: release inside", component: externalComponent, signalName: "clicked", gesture: "tap", count: 1},
            {tag: "external: release outside", component: externalComponent, signalName: "clicked", gesture: "leave", count: 0},
            {tag: "external: disabled", component: externalComponent, properties: {enabled: false}, signalName: "clicked", gesture: "tap", count: 0},
            {tag: "external: spacer", component: externalComponent, properties: {spacerButton: true}, signalName: "clicked", gesture: "tap", count: 0},
        ];
    }

    function test_gestures(data) {
        const item = make(data.component, data.properties, data.signalName);
        gesture(item, data.gesture);
        compare(spy.count, data.count);
        if (data.component === externalComponent)
            compare(item.externalValue, false, "a tap never latches by itself");
        else
            compare(findChild(item, "chevron").rotation, 0);
    }

    function test_chevronTurnsWhileHeld() {
        const dropDown = make(dropDownComponent, {}, "pressedSignal");
        const chevron = findChild(dropDown, "chevron");
        compare(chevron.rotation, 0);
        mousePress(dropDown, 30, 20);
        verify(dropDown.pressed);
        compare(chevron.rotation, 180);
        mouseRelease(dropDown, 30, 20);
        compare(chevron.rotation, 0);
        compare(spy.count, 1);
    }

    function test_dropDownLook_data() {
        return [
            {tag: "narrow: margin 10", width: 220, margin: 10},
            {tag: "2000 wide: margin 20", width: 2000, margin: 20},
        ];
    }

    function test_dropDownLook(data) {
        const dropDown = make(dropDownComponent, {width: data.width, text: "A text far too long for the room left of the box"}, "pressedSignal");
        let text = null;
        for (const child of Array.from(dropDown.children))
            if (child.text !== undefined)
                text = child;
        verify(text);
        compare(text.x, data.margin);
        compare(text.elide, Text.ElideNone);
        compare(text.color, dropDown.skin.textColor);
        dropDown.enabled = false;
        compare(dropDown.border.color, dropDown.skin.border.disabledColor);
        compare(text.color, dropDown.skin.border.disabledColor);
    }

    // Pixels of the right box clearly lighter than the box itself.
    function chevronPixels(dropDown) {
        const image = grabImage(dropDown);
        const box = image.pixel(dropDown.width - 3, 3);
        let light = 0;
        for (let x = dropDown.width - dropDown.height; x < dropDown.width; ++x)
            for (let y = 0; y < dropDown.height; ++y) {
                const p = image.pixel(x, y);
                if (p.r > box.r + 0.3 && p.g > box.g + 0.3 && p.b > box.b + 0.3)
                    ++light;
            }
        return light;
    }

    function test_chevronIsDrawn() {
        const dropDown = make(dropDownComponent, {}, "pressedSignal");
        // The right box is as wide as the button is high; the chevron image loads on its own.
        tryVerify(() => chevronPixels(dropDown) > 3, 3000, "no chevron drawn");
    }

    function test_externalValueDrivesTheLook() {
        const button = make(externalComponent, {}, "clicked");
        const before = grabImage(button).pixel(50, 5);
        button.externalValue = true;
        const latched = grabImage(button).pixel(50, 5);
        verify(String(before) !== String(latched), "latched look shows at once: " + before + " / " + latched);
        gesture(button, "tap");
        compare(spy.count, 1);
        compare(button.externalValue, true);
    }

    function test_spacerIsAnInertGap() {
        const button = make(externalComponent, {spacerButton: true, externalValue: true, text: ""}, "clicked");
        compare(button.width, 100);
        verify(!button.mouseArea.enabled);
        mousePress(button, 30, 20);
        const image = grabImage(button);
        mouseRelease(button, 30, 20);
        // Nothing but the window's own background shows through the gap.
        const background = grabImage(testCase).pixel(350, 250);
        for (const [x, y] of [[1, 1], [50, 20], [98, 38]])
            compare(String(image.pixel(x, y)), String(background), "background at " + x + "," + y);
        compare(spy.count, 0);
    }
}
