// The push button: which gestures signal a tap, when the overlay shows, the disabled colours and the
// caption box, with real pointer events in the application theme.
import QtQuick
import QtTest
import KXTest
import VODaz

KXTestCase {
    id: testCase
    name: "StandardButton"
    width: 400
    height: 300
    visible: true
    when: windowShown

    property var mainWin: null
    readonly property Item theme: mainWin ? mainWin.theme : null
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")

    Component {
        id: buttonComponent
        StandardButton {
            x: 50
            y: 50
            width: 100
            height: 40
            text: "Apply"
        }
    }
    Component {
        id: insetButton
        StandardButton {
            x: 50
            y: 50
            width: 200
            height: 50
            text: "Apply"
            skin: SkinButton {
                textInset: 0.1
            }
        }
    }

    SignalSpy {
        id: pressedSpy
        signalName: "pressedSignal"
    }

    function initTestCase() {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        mainWin = rootDocument.createObject(null, {width: 2048, height: 1426, visible: false});
        verify(mainWin);
    }

    function cleanupTestCase() {
        mainWin.destroy();
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function makeButton(properties) {
        const button = createTemporaryObject(buttonComponent, testCase, properties || {});
        verify(button);
        pressedSpy.clear();
        pressedSpy.target = button;
        return button;
    }

    function overlayShown(button) {
        for (const child of Array.from(button.children))
            if (child.color !== undefined && child.text === undefined && child.visible)
                return true;
        return false;
    }

    function test_gesture_data() {
        // Each step: [kind, x, y] in the button's coordinates.
        return [
            {tag: "release inside", steps: [["press", 50, 20], ["release", 50, 20]], signals: 1},
            {tag: "release outside", steps: [["press", 50, 20], ["move", 150, 20], ["release", 150, 20]], signals: 0},
            {tag: "out and back in", steps: [["press", 50, 20], ["move", 150, 20], ["move", 60, 20], ["release", 60, 20]], signals: 1},
            {tag: "drag inside", steps: [["press", 10, 20], ["move", 90, 30], ["release", 90, 30]], signals: 1},
            {tag: "disabled", properties: {enabled: false}, steps: [["press", 50, 20], ["release", 50, 20]], signals: 0},
        ];
    }

    function test_gesture(data) {
        const button = makeButton(data.properties);
        for (const step of data.steps) {
            if (step[0] === "press") {
                mousePress(button, step[1], step[2]);
                compare(overlayShown(button), button.enabled, "overlay while pressed inside");
                compare(pressedSpy.count, 0, "nothing at the press");
            } else if (step[0] === "move") {
                mouseMove(button, step[1], step[2], -1, Qt.LeftButton);
                compare(overlayShown(button), step[1] < button.width && button.enabled, "overlay follows the pointer");
            } else {
                mouseRelease(button, step[1], step[2]);
            }
        }
        compare(pressedSpy.count, data.signals);
        verify(!overlayShown(button));
    }

    function test_hover_data() {
        return [
            {tag: "hover tracking", properties: {mouseHover: true}, shown: true},
            {tag: "no hover tracking", properties: {}, shown: false},
            {tag: "disabled", properties: {mouseHover: true, enabled: false}, shown: false},
        ];
    }

    function test_hover(data) {
        const button = makeButton(data.properties);
        mouseMove(button, 50, 20);
        compare(overlayShown(button), data.shown);
        mouseMove(button, 200, 20);
        verify(!overlayShown(button));
    }

    function test_disabledColours() {
        const button = makeButton({enabled: false});
        compare(button.border.color, button.skin.border.disabledColor);
        compare(button.fontColor, button.skin.border.disabledColor);
        button.enabled = true;
        compare(button.fontColor, button.skin.textColor);
        compare(button.border.color, button.skin.border.color);
    }

    function test_captionBox() {
        const button = createTemporaryObject(insetButton, testCase);
        let caption = null;
        for (const child of Array.from(button.children))
            if (child.text === "Apply")
                caption = child;
        verify(caption);
        compare(caption.width, 180);
        compare(caption.height, 45);
        // Centred, on whole pixels.
        compare(caption.x, 10);
        fuzzyCompare(caption.y, 2.5, 0.5);
        compare(caption.minimumPixelSize, 6);
    }
}
