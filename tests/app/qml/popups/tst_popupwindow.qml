// The popup frame in the real main window, opened through its popup manager: which presses on the dimmed
// background close it or report, the close tab, a derived popup's own close, and the panel's layout.
import QtQuick
import QtTest
import KXTest
import VODaz
import VODaz.KXApps
import GuiSettingsSingleton

KXTestCase {
    id: testCase
    name: "PopupWindow"
    when: windowShown

    // The names the frame reads from the screen that declares it: here, the main window's own.
    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property int buttonHeight: mainWindow ? mainWindow.buttonHeight : 0
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")
    property var popupMgr: null
    property int ownCloseCalls: 0

    Component {
        id: frameComponent
        PopupWindow {
            title: "Channel Patch"
        }
    }
    Component {
        id: derivedComponent
        PopupWindow {
            function closePopup() {
                ++testCase.ownCloseCalls;
                parent.closePopup();
            }
            hasCloseButton: true
        }
    }
    Component {
        id: contentComponent
        Rectangle {
            color: "red"
        }
    }

    SignalSpy {
        id: pressedSpy
        signalName: "modalBackgroundPressed"
    }
    SignalSpy {
        id: releasedSpy
        signalName: "modalBackgroundReleased"
    }

    function initTestCase() {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        mainWindow = rootDocument.createObject(null, {
                "width": 2048,
                "height": 1426,
                "visible": true
            });
        verify(mainWindow);
        tryVerify(() => mainWindow.contentItem.width === 2048);
        popupMgr = Array.from(mainWindow.contentItem.children).find(child => typeof child.createPopup === "function");
        verify(popupMgr, "the main window holds the popup manager");
    }

    function cleanupTestCase() {
        mainWindow.destroy();
    }

    function init() {
        WarningCheck.failOnWarnings();
        ownCloseCalls = 0;
    }

    function cleanup() {
        popupMgr.destroyAllNonPersistentWindows();
        tryVerify(() => popupMgr.popups().length === 0);
    }

    function open(component, descriptor) {
        const entries = descriptor || {};
        popupMgr.createPopup(component, entries);
        const frame = entries.object.object;
        verify(frame);
        pressedSpy.target = frame;
        releasedSpy.target = frame;
        pressedSpy.clear();
        releasedSpy.clear();
        return frame;
    }

    function inWindow(frame, name, x, y) {
        return findChild(frame, name).mapToItem(mainWindow.contentItem, x, y);
    }

    function isOpen() {
        return popupMgr.popups().length === 1;
    }

    function test_backgroundPress_data() {
        return [{
                "tag": "left outside the panel",
                "modal": true,
                "blocking": false,
                "button": Qt.LeftButton,
                "onTitle": false,
                "pressed": 1,
                "released": 0,
                "stays": false
            }, {
                "tag": "left on the title bar",
                "modal": true,
                "blocking": false,
                "button": Qt.LeftButton,
                "onTitle": true,
                "pressed": 1,
                "released": 0,
                "stays": false
            }, {
                "tag": "blocking, left",
                "modal": true,
                "blocking": true,
                "button": Qt.LeftButton,
                "onTitle": false,
                "pressed": 1,
                "released": 1,
                "stays": true
            }, {
                "tag": "blocking, left on the title bar",
                "modal": true,
                "blocking": true,
                "button": Qt.LeftButton,
                "onTitle": true,
                "pressed": 1,
                "released": 1,
                "stays": true
            }, {
                "tag": "blocking, right goes on to the host",
                "modal": true,
                "blocking": true,
                "button": Qt.RightButton,
                "onTitle": false,
                "pressed": 1,
                "released": 0,
                "stays": false
            }, {
                "tag": "not modal, left",
                "modal": false,
                "blocking": false,
                "button": Qt.LeftButton,
                "onTitle": false,
                "pressed": 0,
                "released": 0,
                "stays": false
            }, {
                "tag": "not modal, blocking, right",
                "modal": false,
                "blocking": true,
                "button": Qt.RightButton,
                "onTitle": false,
                "pressed": 0,
                "released": 0,
                "stays": false
            },];
    }

    function test_backgroundPress(data) {
        const frame = open(frameComponent, {
                "modal": data.modal,
                "backgroundBlocking": data.blocking
            });
        const point = data.onTitle ? inWindow(frame, "titleRegion", 30, 30) : Qt.point(20, 20);
        mousePress(mainWindow.contentItem, point.x, point.y, data.button);
        mouseRelease(mainWindow.contentItem, point.x, point.y, data.button);
        if (data.stays) {
            wait(0);
            verify(isOpen());
        } else {
            tryVerify(() => popupMgr.popups().length === 0);
        }
        compare(pressedSpy.count, data.pressed);
        compare(releasedSpy.count, data.released);
    }

    function test_closeTab() {
        let frame = open(frameComponent);
        verify(!findChild(frame, "closeTab").visible, "hidden by default");
        const hidden = inWindow(frame, "closeTab", 10, 10);
        mouseClick(mainWindow.contentItem, hidden.x, hidden.y);
        tryVerify(() => popupMgr.popups().length === 0, 5000, "the place of the hidden tab is background");
        frame = open(derivedComponent, {
                "backgroundBlocking": true
            });
        const tab = findChild(frame, "closeTab");
        verify(tab.visible);
        compare(tab.width, GuiSettings.buttonHeight);
        compare(tab.height, GuiSettings.buttonHeight);
        const icon = tab.children[0];
        compare(icon.source, "qrc:/CloseIcon");
        compare(icon.status, Image.Ready);
        fuzzyCompare(icon.width, 30 * GuiSettings.heightScalingFactor, 1e-9);
        const centre = inWindow(frame, "closeTab", tab.width / 2, tab.height / 2);
        mousePress(mainWindow.contentItem, centre.x, centre.y);
        mouseMove(mainWindow.contentItem, centre.x - 200, centre.y + 200, -1, Qt.LeftButton);
        mouseRelease(mainWindow.contentItem, centre.x - 200, centre.y + 200);
        wait(0);
        verify(isOpen(), "released outside the tab");
        compare(ownCloseCalls, 0);
        mouseClick(mainWindow.contentItem, centre.x, centre.y);
        tryVerify(() => popupMgr.popups().length === 0);
        compare(ownCloseCalls, 1, "the derived popup's own close runs for the tab");
        compare(pressedSpy.count, 0, "the tab is not background");
    }

    function test_derivedCloseOnBackground() {
        open(derivedComponent);
        mouseClick(mainWindow.contentItem, 20, 20);
        tryVerify(() => popupMgr.popups().length === 0);
        compare(ownCloseCalls, 1);
    }

    function test_layout_data() {
        const gap = GuiSettings.fixedGap;
        return [{
                "tag": "defaults: half the window",
                "set": {},
                "width": 1024,
                "height": 713 + 140 + 2 * gap,
                "content": 713 + 2 * gap,
                "title": 140
            }, {
                "tag": "fractions cut",
                "set": {
                    "contentWidth": 600.9,
                    "contentHeight": 300.7
                },
                "width": 600,
                "height": 300 + 140 + 2 * gap,
                "content": 300 + 2 * gap,
                "title": 140
            }, {
                "tag": "no content height",
                "set": {
                    "contentHeight": 0,
                    "title": ""
                },
                "width": 1024,
                "height": 140 + 2 * gap,
                "content": 2 * gap,
                "title": 140
            }, {
                "tag": "own title bar",
                "set": {
                    "contentWidth": 800,
                    "contentHeight": 210,
                    "titleBarHeight": 64
                },
                "width": 800,
                "height": 210 + 64 + 2 * gap,
                "content": 210 + 2 * gap,
                "title": 64
            },];
    }

    function test_layout(data) {
        const frame = open(frameComponent, Object.assign({
                    "delegate": contentComponent
                }, data.set));
        compare(frame.width, 2048, "the frame fills the window");
        compare(frame.height, 1426);
        const panel = findChild(frame, "panel");
        compare(panel.width, data.width);
        compare(panel.height, data.height);
        // Centred on whole pixels.
        fuzzyCompare(panel.x, (2048 - data.width) / 2, 0.5);
        fuzzyCompare(panel.y, (1426 - data.height) / 2, 0.5);
        compare(findChild(frame, "titleRegion").height, data.title);
        const content = findChild(frame, "innerSpace");
        compare(content.item.width, data.width, "the delegate fills the content area");
        compare(content.item.height, data.content);
        compare(content.y, data.title);
    }

    function test_look() {
        const frame = open(frameComponent, {
                "hasCloseButton": true
            });
        const block = findChild(frame, "modalMouseBlock");
        compare(block.children[0].color, theme.colors.popup_blocker);
        compare(theme.colors.popup_blocker, Qt.rgba(0, 0, 0, 0.66));
        const rect = findChild(frame, "panelRect");
        compare(rect.color, theme.colors.titled_panel_color);
        compare(rect.radius, theme.common.popup_radius);
        compare(rect.border.width, theme.common.popup_border.width);
        compare(rect.border.color, theme.common.popup_border.color);
        const title = findChild(frame, "titleText");
        compare(title.text, "Channel Patch");
        compare(title.color, Qt.color("white"));
        compare(title.font.pixelSize, GuiSettings.fontSettings.normalPixelSize);
        compare(title.font.family, GuiSettings.fontSettings.normalFamily);
        const region = findChild(frame, "titleRegion");
        // Centring snaps to whole pixels: an odd text width leaves half a pixel.
        verify(Math.abs(title.x + title.width / 2 - region.width / 2) <= 0.5, "centred");
    }
}
