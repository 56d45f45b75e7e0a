// The tab menu, the submenu item and the check box with real pointer events: which release calls
// selectTab or clicks, the underline and label rules, the extra tab component, a menu without the user's
// functions, the selection frame, and where a release toggles the check box.
import QtQuick
import QtTest
import KXTest
import VODaz
import "qrc:/"

KXTestCase {
    id: testCase
    name: "TabMenu"
    width: 800
    height: 400
    visible: true
    when: windowShown

    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property bool isDesktopPlatform: false
    readonly property real widthScalingFactor: 1.0
    readonly property real heightScalingFactor: 1.0
    readonly property real cornerRadius: 6
    readonly property int horizontalGap: 10
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")

    property var selections: []

    Component {
        id: tabMenuComponent
        HorizontalTabMenuWithUnderline {
            x: 100
            width: 600
            height: 60
            model: 4
            selectedIndex: 2
            function labelForIndex(index) {
                return ["Inputs", "Mixes", "FX", "Matrices"][index];
            }
            function selectTab(index) {
                testCase.selections.push(index);
            }
        }
    }

    // Neither labelForIndex nor selectTab is in scope here.
    Component {
        id: bareTabMenu
        HorizontalTabMenuWithUnderline {
            width: 300
            height: 60
            model: 3
        }
    }

    Component {
        id: dottedTabMenu
        HorizontalTabMenuWithUnderline {
            width: 600
            height: 60
            model: 2
            extraTabComponent: Rectangle {
                objectName: "dot"
                readonly property real x0: parent.labelX
                readonly property int tab: parent.tabIndex
                width: 8
                height: 8
            }
            function labelForIndex(index) {
                return "Tab " + index;
            }
        }
    }

    // A page whose labels come from a source that does not tell its changes, and that cannot give them
    // yet when the page is made (a session's data not in, a page made ahead before its session).
    Component {
        id: latePage
        Item {
            property var store: ({})
            readonly property Item menu: lateMenu
            width: 600
            height: 60
            HorizontalTabMenuWithUnderline {
                id: lateMenu
                anchors.fill: parent
                model: 2
                function labelForIndex(index) {
                    return store.names[index];
                }
            }
        }
    }

    Component {
        id: submenuComponent
        SubmenuSelectionItem {
            x: 100
            y: 100
            width: 260
            height: 90
            titleText: "Scene\nManager"
        }
    }

    Component {
        id: checkboxComponent
        KXCheckbox {
            x: 100
            y: 100
            height: 48
            text: "Remember Me?"
            checkIndicator: "qrc:/CheckboxTick"
        }
    }

    SignalSpy {
        id: clickedSpy
        signalName: "clicked"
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
        selections = [];
        clickedSpy.clear();
    }

    function tab(menu, index) {
        const tabs = [];
        const row = menu.children[0];
        for (let i = 0; i < row.children.length; ++i) {
            if ("selected" in row.children[i])
                tabs.push(row.children[i]);
        }
        verify(index < tabs.length, "tab " + index);
        return tabs[index];
    }

    function test_tabLook() {
        const menu = createTemporaryObject(tabMenuComponent, testCase);
        const first = tab(menu, 0);
        const selected = tab(menu, 2);
        compare(first.width, (600 - 3) / 4, "equal tabs with a gap of 1 between them");
        compare(first.height, 58);
        compare(selected.color, Qt.color("#191A1C"));
        compare(first.color, theme.colors.titled_panel_color);
        compare(findChild(selected, "label").color, Qt.color("white"));
        compare(findChild(first, "label").color, Qt.color("#5F686C"));
        compare(findChild(selected, "label").text, "FX");
        verify(findChild(selected, "underline").visible);
        verify(!findChild(first, "underline").visible);
        compare(findChild(selected, "underline").color, theme.colors.left_panel_highlight_border);
    }

    function test_underlineAndLabels_data() {
        return [
            {tag: "height 4", height: 4, underline: 1, labels: false},
            {tag: "height 8", height: 8, underline: 3, labels: false},
            {tag: "height 60", height: 60, underline: 3, labels: true},
        ];
    }

    function test_underlineAndLabels(data) {
        const menu = createTemporaryObject(tabMenuComponent, testCase, {height: data.height});
        compare(menu.underlineRectHeight, data.underline);
        compare(menu.isTextVisible, data.labels);
        compare(findChild(tab(menu, 0), "label").visible, data.labels);
    }

    function test_releases_data() {
        return [
            {tag: "release on the pressed, selected tab", press: 2, release: 2, calls: [2]},
            {tag: "release on another tab", press: 2, release: 3, calls: []},
            {tag: "release on an unselected tab", press: 0, release: 0, calls: [0]},
        ];
    }

    function test_releases(data) {
        const menu = createTemporaryObject(tabMenuComponent, testCase);
        const pressed = tab(menu, data.press);
        const released = tab(menu, data.release);
        const to = released.mapToItem(pressed, released.width / 2, released.height / 2);
        mousePress(pressed, pressed.width / 2, pressed.height / 2);
        mouseMove(pressed, to.x, to.y, -1, Qt.LeftButton);
        mouseRelease(pressed, to.x, to.y);
        compare(selections, data.calls);
        compare(menu.selectedIndex, 2, "the menu never changes its selection itself");
    }

    function test_withoutTheUsersFunctions() {
        const menu = createTemporaryObject(bareTabMenu, testCase);
        const first = tab(menu, 0);
        compare(findChild(first, "label").text, "");
        mouseClick(first, 10, 10);
        compare(selections, []);
    }

    // Labels the user could not give when the menu was made show once it is shown or moved into the
    // window, whichever way the page was made.
    function test_labelsTakenWhenShown_data() {
        return [
            {tag: "made hidden, then shown", outOfWindow: false},
            {tag: "made out of the window, then moved in", outOfWindow: true}
        ];
    }
    function test_labelsTakenWhenShown(data) {
        const page = createTemporaryObject(latePage, data.outOfWindow ? null : testCase, {visible: data.outOfWindow});
        verify(page);
        compare(findChild(tab(page.menu, 0), "label").text, "");
        page.store.names = ["Stereo", "Multitrack"];
        if (data.outOfWindow)
            page.parent = testCase;
        else
            page.visible = true;
        compare(findChild(tab(page.menu, 0), "label").text, "Stereo");
        compare(findChild(tab(page.menu, 1), "label").text, "Multitrack");
    }

    function test_extraTabComponent() {
        const menu = createTemporaryObject(dottedTabMenu, testCase);
        for (let index = 0; index < 2; ++index) {
            const dot = findChild(tab(menu, index), "dot");
            verify(dot);
            compare(dot.tab, index);
            compare(dot.x0, findChild(tab(menu, index), "label").x);
        }
    }

    function test_submenuItemClicksOnAnyRelease_data() {
        return [
            {tag: "inside", dx: 0, dy: 0},
            {tag: "released outside", dx: 400, dy: 200},
        ];
    }

    function test_submenuItemClicksOnAnyRelease(data) {
        const item = createTemporaryObject(submenuComponent, testCase);
        clickedSpy.target = item;
        mousePress(item, 50, 40);
        mouseMove(item, 50 + data.dx, 40 + data.dy, -1, Qt.LeftButton);
        mouseRelease(item, 50 + data.dx, 40 + data.dy);
        compare(clickedSpy.count, 1);
    }

    function test_selectionFrame() {
        const item = createTemporaryObject(submenuComponent, testCase);
        const canvas = findChild(item, "canvas");
        verify(canvas);
        const frame = canvas.parent;
        verify(!frame.visible, "no frame while not selected");
        item.isSelected = true;
        verify(frame.visible);
        compare(frame.x, -30, "the frame reaches three gaps to the left");
        compare(frame.lineWidth, 3);
        // The frame's gradient starts in teal at its left.
        tryVerify(() => {
                const pixel = grabImage(item).pixel(5, 45);
                return pixel.g > pixel.r && pixel.g > 0.2;
            });
        item.hideCanvas = true;
        verify(!canvas.visible);
    }

    function test_checkboxToggles_data() {
        return [
            {tag: "tap on the box", pressX: 24, releaseX: 24, toggled: true},
            {tag: "tap on the label", pressX: 120, releaseX: 120, toggled: false},
            {tag: "press on the box, release outside", pressX: 24, releaseX: 200, toggled: false},
        ];
    }

    function test_checkboxToggles(data) {
        const box = createTemporaryObject(checkboxComponent, testCase);
        mousePress(box, data.pressX, 24);
        mouseMove(box, data.releaseX, 24, -1, Qt.LeftButton);
        mouseRelease(box, data.releaseX, 24);
        compare(box.checked, data.toggled);
        compare(findChild(box, "tick").visible, data.toggled);
    }

    function test_checkboxLook() {
        const box = createTemporaryObject(checkboxComponent, testCase);
        const square = findChild(box, "box");
        const label = findChild(box, "label");
        compare(square.width, 48);
        compare(square.radius, 4.8);
        compare(square.border.width, 0.03 * 48);
        compare(label.x, 48 * 1.4);
        compare(box.width, 48 + label.contentWidth);
        compare(label.color, theme.colors.checkbox_text);
        box.checked = true;
        const tick = findChild(box, "tick");
        tryCompare(tick.children[0], "status", Image.Ready);
        const image = grabImage(testCase);
        const origin = square.mapToItem(testCase, 0, 0);
        let ticked = false;
        for (let x = 4; x < 44 && !ticked; ++x) {
            const pixel = image.pixel(origin.x + x, origin.y + x);
            ticked = pixel.b > pixel.r + 0.3;
        }
        verify(ticked, "the tick draws");
    }
}
