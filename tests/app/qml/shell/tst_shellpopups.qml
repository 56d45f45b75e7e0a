// The shell's menus through the real popup manager: the context menu's placement (upwards near the bottom
// of the window), its entries and the right click on its modal layer; the drop-down list's rows; the copy,
// paste and reset menu's confirmations and texts; the apply and cancel pair.
import QtQuick
import QtTest
import KXTest
import VODaz
import VODaz.KXApps
import VODaz.KXApps.Externals.HostGUI
import PersistentLocalSettingsSingleton
import "qrc:/"

KXTestCase {
    id: testCase
    name: "ShellPopups"
    width: 1024
    height: 714
    visible: true
    when: windowShown

    property bool isDesktopPlatform: false
    property real cornerRadius: 6 * widthScalingFactor
    property real widthScalingFactor: width / 2048
    property real heightScalingFactor: height / 1426
    readonly property Theme theme: Theme_Velloq_Plus {
    }
    readonly property var appColours: appWindow.appColours
    readonly property alias popupMgr: manager
    readonly property alias mainPage: pageStandIn

    AppWindow {
        id: appWindow

        property AppColours appColours: AppColours {
        }

        visible: false
    }
    // What the copy menu reports its answers to.
    Item {
        id: pageStandIn

        readonly property QtObject titleBar: QtObject {
            property var messages: []

            function showInformationMessage(text, colour) {
                messages.push([text, colour === undefined ? "white" : colour]);
            }
        }

        anchors.fill: parent
    }
    // Below the popups: where a right click lands once the modal layer lets it through.
    MouseArea {
        id: below
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onPressed: mouse => manager.createPopup(menuComponent, {
                "position": Qt.point(mouse.x, mouse.y),
                "state": "shown",
                "menuItems": [
                    {
                        "text": "Again"
                    }
                ]
            })
    }
    PopupManager {
        id: manager
    }
    Component {
        id: menuComponent
        PopupMenu {
        }
    }
    Component {
        id: dropDownComponent
        DropDownMenu {
        }
    }
    Component {
        id: optionsComponent
        ItemOptionsDialog {
        }
    }
    Component {
        id: applyCancelComponent
        Item {
            width: 600
            height: 60

            ApplyCancel {
            }
        }
    }

    function init() {
        WarningCheck.failOnWarnings();
        PersistentLocalSettings.doubleClickMenu.value = false;
    }
    function cleanup() {
        manager.destroyAllNonPersistentWindows();
        tryVerify(() => manager.popups().length === 0);
    }
    function openMenu(descriptor) {
        manager.createPopup(menuComponent, descriptor);
        const menu = descriptor.object.object;
        // The column of entries is laid out on the next frame.
        Frame.drawn(menu);
        return menu;
    }

    function test_desktopPlacement_data() {
        return [
            {
                "tag": "high in the window: below the pointer",
                "y": 100,
                "upwards": false
            },
            {
                "tag": "near the bottom: above the pointer",
                "y": 690,
                "upwards": true
            }
        ];
    }
    function test_desktopPlacement(data) {
        const menu = openMenu({
                "position": Qt.point(300, data.y),
                "state": "shown",
                "titleText": "Options",
                "menuItems": [
                    {
                        "text": "One"
                    },
                    {
                        "text": "Two"
                    }
                ]
            });
        const frame = menu.frame;
        compare(frame.x, 301);
        if (data.upwards)
            compare(frame.y, data.y - (frame.height + 1));
        else
            compare(frame.y, data.y + 1);
        verify(frame.y + frame.height <= testCase.height);
        compare(frame.width, 1.171875 * 160 * widthScalingFactor);
        compare(frame.border.width, 2);
    }

    function test_touchModeCentres() {
        PersistentLocalSettings.doubleClickMenu.value = true;
        const menu = openMenu({
                "state": "shown",
                "showInTopRegion": true,
                "menuItems": [
                    {
                        "text": "One"
                    }
                ]
            });
        const frame = menu.frame;
        compare(menu.buttonWidth, 256 * widthScalingFactor);
        compare(frame.x, (testCase.width - frame.width) / 2);
        compare(frame.y, (testCase.height - frame.height) / 2 - testCase.height / 4);
        compare(frame.border.width, 3);
    }

    // Hidden entries take no room; a disabled one does nothing; a press on an entry runs it and closes.
    function test_entries() {
        let ran = [];
        const menu = openMenu({
                "position": Qt.point(100, 100),
                "state": "shown",
                "menuItems": [
                    {
                        "text": "Run",
                        "action": () => ran.push("Run")
                    },
                    {
                        "text": "Hidden",
                        "visible": false,
                        "action": () => ran.push("Hidden")
                    },
                    {
                        "text": "Off",
                        "enabled": false,
                        "action": () => ran.push("Off")
                    }
                ]
            });
        const closed = createTemporaryObject(spyComponent, testCase, {
                "target": menu,
                "signalName": "closed"
            });
        tryCompare(menu, "opacity", 1);
        const run = findChild(menu, "menuButton_Run");
        const off = findChild(menu, "menuButton_Off");
        compare(off.y, run.y + run.height, "the hidden entry takes no height");
        compare(off.opacity, 0.3);
        mouseClick(off);
        compare(ran, []);
        mouseClick(run);
        compare(ran, ["Run"]);
        compare(closed.count, 1);
        tryVerify(() => manager.popups().length === 0);
    }

    // The right click closes the open menu and goes on to what lies below, which opens the next one.
    function test_rightClickOnTheModalLayerOpensTheNextMenu() {
        openMenu({
                "position": Qt.point(100, 100),
                "state": "shown",
                "menuItems": [
                    {
                        "text": "First"
                    }
                ]
            });
        const first = manager.popups()[0];
        mouseClick(testCase, 600, 500, Qt.RightButton);
        tryVerify(() => manager.popups().length === 1 && manager.popups()[0] !== first);
        const next = manager.popups()[0].object;
        compare(next.position, Qt.point(600, 500));
        verify(findChild(next, "menuButton_Again"));
    }

    function test_dropDownRows() {
        let ran = [];
        const menu = createTemporaryObject(dropDownComponent, testCase, {
                "activeModel": [
                    {
                        "buttonText": "Live",
                        "action": entry => ran.push(entry.buttonText + ":" + menu.state)
                    },
                    {
                        "buttonText": "Dead",
                        "subText": "not now",
                        "enabled": false,
                        "action": entry => ran.push(entry.buttonText)
                    }
                ]
            });
        menu.state = "visible";
        tryCompare(menu, "height", 2 * menu.rowHeight + menu.separatorHeight);
        mouseClick(findChild(menu, "dropDownRow_Dead"));
        compare(ran, []);
        compare(menu.state, "visible", "a disabled row leaves the menu open");
        mouseClick(findChild(menu, "dropDownRow_Live"));
        compare(ran, ["Live:hidden"], "the menu is hidden before the action runs");
        tryCompare(menu, "visible", false);
    }

    function test_itemOptionsConfirmations_data() {
        return [
            {
                "tag": "copy refused changes nothing",
                "entry": "Copy",
                "confirm": "copyConfirm",
                "success": ""
            },
            {
                "tag": "copy",
                "entry": "Copy",
                "success": "Copied\nGate",
                "failure": "Failed to Copy\nGate"
            },
            {
                "tag": "paste refused still sets its texts",
                "entry": "Paste",
                "confirm": "pasteConfirm",
                "success": "Pasted\nGate",
                "failure": "Failed to Paste\nGate"
            },
            {
                "tag": "reset refused still sets its texts",
                "entry": "Reset",
                "confirm": "resetConfirm",
                "success": "Reset\nGate",
                "failure": "Failed to Reset\nGate"
            }
        ];
    }
    function test_itemOptionsConfirmations(data) {
        const dialog = createTemporaryObject(optionsComponent, testCase);
        let asked = 0;
        const options = {
            "cprType": 0,
            "canCopy": true,
            "canPaste": true,
            "canReset": true
        };
        if (data.confirm)
            options[data.confirm] = () => {
                ++asked;
                return false;
            };
        dialog.itemDescriptor = {
            "title": "Gate",
            "channelIndex": 3,
            "copyPasteReset": options
        };
        const menu = dialog.createMenu({
                "position": Qt.point(50, 50),
                "state": "shown"
            });
        compare(menu.titleText, "Gate");
        compare(menu.menuItems.map(entry => entry.text + (entry.visible ? "" : " (hidden)")), ["Copy", "Paste", "Reset"]);
        const entry = menu.menuItems.find(item => item.text === data.entry);
        entry.action();
        compare(asked, data.confirm ? 1 : 0);
        compare(dialog.successMessageText, data.success);
        compare(dialog.failedMessageText, data.failure || "");
    }

    // Entries the item does not offer are hidden; the dialog's closed follows the menu's.
    function test_itemOptionsOffersWhatTheItemAllows() {
        const dialog = createTemporaryObject(optionsComponent, testCase);
        const closed = createTemporaryObject(spyComponent, testCase, {
                "target": dialog,
                "signalName": "closed"
            });
        dialog.itemDescriptor = {
            "title": "EQ",
            "channelIndex": 0,
            "copyPasteReset": {
                "cprType": 0,
                "canCopy": true,
                "canPaste": false,
                "canReset": false
            }
        };
        const menu = dialog.createMenu({
                "position": Qt.point(50, 50),
                "state": "shown"
            });
        compare(menu.menuItems.map(entry => entry.visible), [true, false, false]);
        compare(menu.menuItems[0].enabled, dialog.copyEnabled, "enabled as the driver allows");
        menu.closed();
        compare(closed.count, 1);
    }

    function test_applyCancel() {
        const holder = createTemporaryObject(applyCancelComponent, testCase);
        const pair = holder.children[0];
        const apply = findChild(pair, "applyButton");
        const cancel = findChild(pair, "cancelButton");
        compare(apply.width, 200);
        compare(cancel.x - (apply.x + apply.width), 60, "one button height between them");
        const applied = createTemporaryObject(spyComponent, testCase, {
                "target": pair,
                "signalName": "applySignal"
            });
        const cancelled = createTemporaryObject(spyComponent, testCase, {
                "target": pair,
                "signalName": "cancelSignal"
            });
        mousePress(apply);
        mouseRelease(apply);
        mousePress(cancel);
        mouseRelease(cancel);
        compare(applied.count, 1);
        compare(cancelled.count, 1);
        pair.en = false;
        compare(apply.opacity, 0.5);
        mousePress(apply);
        mouseRelease(apply);
        compare(applied.count, 1, "disabled");
    }

    Component {
        id: spyComponent
        SignalSpy {
        }
    }
}
