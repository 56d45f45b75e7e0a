// The button with a left icon, the close cross and the permission blocker with real pointer events: the
// icon's size rule, the permission gate, closing the popup that holds the cross, what the blocker takes
// from the panel below, and the icons the project draws for these widgets.
import QtQuick
import QtTest
import KXTest
import VODaz
import GuiSettingsSingleton
import "qrc:/"

KXTestCase {
    id: testCase
    name: "IconButtons"
    width: 800
    height: 500
    visible: true
    when: windowShown

    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property bool isDesktopPlatform: false
    readonly property real widthScalingFactor: 1.0
    readonly property real heightScalingFactor: 1.0
    readonly property real cornerRadius: 6
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")

    // The main document's permission alert, as the blocker reaches it.
    property var blockedTexts: []
    readonly property QtObject mainPage: QtObject {
        function userPermissionBlocked(text) {
            testCase.blockedTexts.push(text);
        }
    }

    PopupManager {
        id: popupMgr
    }

    Component {
        id: iconButtonComponent
        ButtonWithLeftIcon {
            x: 10
            y: 10
            width: 400
            height: 100
            fontPixelSize: 20
            iconSource: "qrc:/Cross"
        }
    }

    Component {
        id: crossDialog
        Item {
            property alias cross: cross
            CrossCloseButton {
                id: cross
                width: 200
                height: 100
            }
        }
    }

    Component {
        id: blockedPanel
        Item {
            id: panel
            property alias blocker: blocker
            property int presses: 0
            property int wheels: 0
            width: 300
            height: 200
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onPressed: panel.presses++
                onWheel: panel.wheels++
            }
            UserPermissionBlocker {
                id: blocker
                anchors.fill: parent
                text: "Insert FX"
            }
        }
    }

    Component {
        id: iconComponent
        Rectangle {
            property alias image: image
            width: 48
            height: 48
            color: "#808080"
            VectorImage {
                id: image
                anchors.fill: parent
                imageWidth: 48
                imageHeight: 48
            }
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
        blockedTexts = [];
    }

    function cleanup() {
        popupMgr.destroyAllNonPersistentWindows();
        tryVerify(() => popupMgr.popups().length === 0);
    }

    function makeButton(properties) {
        const button = createTemporaryObject(iconButtonComponent, testCase, properties || {});
        verify(button);
        clickedSpy.clear();
        clickedSpy.target = button;
        blockedSpy.clear();
        blockedSpy.target = button;
        return button;
    }

    function test_iconSide_data() {
        return [
            {tag: "room for the target", textWidth: 50, side: 55},
            {tag: "a long caption shrinks it", textWidth: 300, side: 400 - 300 - 60},
            {tag: "never below the floor", textWidth: 320, side: 40},
        ];
    }

    function test_iconSide(data) {
        const button = makeButton({longestTextWidth: data.textWidth});
        const icon = findChild(button, "icon");
        compare(icon.width, data.side);
        compare(icon.height, data.side);
        compare(icon.x, 20, "the margin is a fifth of the height");
        verify(Math.abs(icon.y - (100 - data.side) / 2) < 0.51, "vertically centred");
    }

    function test_columnSharesTheIconSize() {
        const narrow = makeButton({buttonText: "Delete"});
        const wide = makeButton({buttonText: "Store New And Overwrite The Old One", y: 120});
        verify(findChild(narrow, "icon").width > findChild(wide, "icon").width, "alone, the captions decide");
        const widest = Math.max(narrow.children[1].implicitWidth, wide.children[1].implicitWidth);
        narrow.longestTextWidth = widest;
        wide.longestTextWidth = widest;
        compare(findChild(narrow, "icon").width, findChild(wide, "icon").width);
    }

    function test_taps_data() {
        return [
            {tag: "permitted", permitted: true, enabled: true, inside: true, clicked: 1, blocked: 0},
            {tag: "refused", permitted: false, enabled: true, inside: true, clicked: 0, blocked: 1},
            {tag: "released outside", permitted: true, enabled: true, inside: false, clicked: 0, blocked: 0},
            {tag: "disabled", permitted: true, enabled: false, inside: true, clicked: 0, blocked: 0},
        ];
    }

    function test_taps(data) {
        const button = makeButton({userPermissionEnabled: data.permitted, enabled: data.enabled});
        compare(button.opacity, data.enabled ? 1.0 : 0.5);
        mousePress(button, 200, 50);
        const overlay = button.children[2];
        compare(overlay.visible, data.enabled, "the press overlay");
        const releaseY = data.inside ? 50 : 300;
        mouseMove(button, 200, releaseY, -1, Qt.LeftButton);
        mouseRelease(button, 200, releaseY);
        compare(clickedSpy.count, data.clicked);
        compare(blockedSpy.count, data.blocked);
    }

    function test_crossClosesItsPopup() {
        const descriptor = {};
        popupMgr.createPopup(crossDialog, descriptor);
        const cross = descriptor.object.object.cross;
        const icon = findChild(cross, "cross");
        compare(icon.source, "qrc:/Cross");
        compare(cross.itemWidth, icon.width + 2 * 1.5 * GuiSettings.fontSettings.largePixelSize);
        mousePress(cross, 150, 50);
        verify(findChild(cross, "pressedDisc").visible);
        mouseMove(cross, 150, 300, -1, Qt.LeftButton);
        mouseRelease(cross, 150, 300);
        compare(popupMgr.popups().length, 1, "a release outside closes nothing");
        mouseClick(cross, 150, 50);
        tryVerify(() => popupMgr.popups().length === 0);
    }

    function test_blocker_data() {
        return [
            {tag: "enabled", enabled: true, text: "Insert FX"},
            {tag: "enabled, empty text", enabled: true, text: ""},
            {tag: "disabled", enabled: false, text: "Insert FX"},
        ];
    }

    function test_blocker(data) {
        const panel = createTemporaryObject(blockedPanel, testCase, {x: 50, y: 50});
        panel.blocker.text = data.text;
        panel.blocker.enabled = data.enabled;
        mouseClick(panel, 100, 100);
        mouseClick(panel, 100, 100, Qt.RightButton);
        mouseWheel(panel, 100, 100, 0, -120);
        compare(panel.presses, data.enabled ? 0 : 2);
        compare(panel.wheels, data.enabled ? 0 : 1);
        compare(blockedTexts, data.enabled ? [data.text, data.text] : []);
        compare(panel.blocker.cursorShape, Qt.ForbiddenCursor);
    }

    function test_blockerReportsAReleaseOutside() {
        const panel = createTemporaryObject(blockedPanel, testCase, {x: 50, y: 50});
        mousePress(panel, 100, 100);
        mouseMove(panel, 500, 400, -1, Qt.LeftButton);
        mouseRelease(panel, 500, 400);
        compare(blockedTexts, ["Insert FX"]);
    }

    // The drawn icons load under their suffix-less names and draw something.
    function test_icons_data() {
        return [
            {tag: "Cross", source: "qrc:/Cross"},
            {tag: "PencilIcon", source: "qrc:/PencilIcon"},
            {tag: "CheckboxTick", source: "qrc:/CheckboxTick"},
        ];
    }

    function test_icons(data) {
        const icon = createTemporaryObject(iconComponent, testCase);
        icon.image.source = data.source;
        tryCompare(icon.image.children[0], "status", Image.Ready);
        const image = grabImage(icon);
        let drawn = 0;
        for (let y = 0; y < 48; y += 2) {
            for (let x = 0; x < 48; x += 2) {
                if (!Qt.colorEqual(image.pixel(x, y), "#808080"))
                    ++drawn;
            }
        }
        verify(drawn > 10, "drawn samples: " + drawn);
    }
}
