// The USB drive pages' widgets on their own, in the real main window's scope, with real pointer events:
// the seek fader's tap, drag, damping and double click, the buffer meter's cover, the track popup's tabs
// and its scroll to the cached row, the file list box's palette, selection and empty message, the two-way
// toggle, the title plate and the stereo meter pair.
import QtQuick
import QtTest
import VODaz
import VODaz.KXApps
import GuiSettingsSingleton
import KXTest
import "qrc:/"

KXTestCase {
    id: testCase
    name: "KXDriveWidgets"
    width: 1200
    height: 800
    visible: true
    when: windowShown

    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property bool isDesktopPlatform: false
    readonly property real widthScalingFactor: 1.0
    readonly property real heightScalingFactor: 1.0
    readonly property real cornerRadius: 10
    readonly property int horizontalGap: 10
    readonly property int verticalGap: 10
    readonly property int buttonHeight: 70
    readonly property int buttonWidth: 200
    property var popupMgr: null
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")

    Component {
        id: seekComponent
        PlaybackSeekControl {
            x: 20
            y: 20
            width: 800
            height: 128
            horizontal: true
            enabled: true
        }
    }
    Component {
        id: bufferComponent
        KXDriveBufferMeter {
            x: 20
            y: 20
            textWidth: 400
        }
    }
    Component {
        id: plateComponent
        TitlePlateWithIconTopLeft {
            x: 20
            y: 20
            width: 380
            height: 70
            fillColor: "red"
            iconSource: "qrc:/KXDriveRecord"
            titleText: "Stereo Record"
        }
    }
    Component {
        id: stereoMeterComponent
        KXDriveStereoMeter {
            x: 20
            y: 20
            height: 400
            meterWidth: 25
            leftText: "Mix 1"
            rightText: "Mix 2"
        }
    }
    Component {
        id: toggleComponent
        DualToggleButton {
            x: 20
            y: 20
            width: 200
            height: 140
            driver: QtObject {
                property int value: 0
            }
        }
    }
    Item {
        id: listHolder
        x: 20
        y: 20
        width: 600
        height: 600
    }
    Component {
        id: listComponent
        ProjectListBox {
        }
    }
    // As the stereo page holds it: a popup of its own.
    property var trackLists: []
    Component {
        id: trackPopupComponent
        TrackSelectPopup {
            objectName: "trackSelectPopup"
            routingModel: testCase.trackLists
        }
    }

    SignalSpy {
        id: valueSpy
        signalName: "driverValueUpdate"
    }
    SignalSpy {
        id: doubleSpy
        signalName: "doubleClicked"
    }
    SignalSpy {
        id: toggleSpy
        signalName: "toggle"
    }
    SignalSpy {
        id: applySpy
        signalName: "apply"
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
        verify(popupMgr);
    }
    function cleanupTestCase() {
        mainWindow.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
    }
    function cleanup() {
        popupMgr.destroyAllNonPersistentWindows();
    }

    function menu(names) {
        return MenuFactory.menuModelFromRows(names.map((name, i) => ({
                        "buttonText": name,
                        "value": i
                    })));
    }
    function names(count, prefix) {
        const list = [];
        for (let i = 0; i < count; ++i)
            list.push(prefix + i);
        return list;
    }

    // Each case: the pointer's path from the knob's centre (steps of [dx, dy]) and what follows the
    // release: how many updates, and the value the knob ends on (0 to 1 of the track, from 0.5).
    function test_seekGestures_data() {
        return [{
                "tag": "tap without movement",
                "steps": [],
                "updates": 0,
                "value": 0.5
            }, {
                "tag": "movement within a pixel",
                "steps": [[1, 0]],
                "updates": 0,
                "value": 0.5
            }, {
                "tag": "drag right",
                "steps": [[60, 0], [120, 0], [168, 0]],
                "updates": 1,
                "value": 0.75
            }, {
                "tag": "drag past the end",
                "steps": [[300, 0], [600, 0]],
                "updates": 1,
                "value": 1
            }, {
                "tag": "drag left",
                "steps": [[-100, 0], [-168, 0]],
                "updates": 1,
                "value": 0.25
            }, {
                "tag": "a movement mostly across does not start it",
                "steps": [[20, 60]],
                "updates": 0,
                "value": 0.5
            }];
    }
    function test_seekGestures(data) {
        const seek = createTemporaryObject(seekComponent, testCase);
        seek.driver.floatValue = 0.5;
        valueSpy.target = seek;
        valueSpy.clear();
        const knob = seek.faderKnob;
        // 800 - 128 - 3 pixels of travel: 672 / 4 = 168 pixels a quarter.
        compare(seek.totalRange, 669);
        const start = knob.mapToItem(testCase, knob.width / 2, knob.height / 2);
        const startX = knob.x;
        mousePress(testCase, start.x, start.y);
        let knobMoved = false;
        for (const [dx, dy] of data.steps) {
            mouseMove(testCase, start.x + dx, start.y + dy, -1, Qt.LeftButton);
            knobMoved = knobMoved || knob.x !== startX;
        }
        compare(valueSpy.count, 0, "nothing is sent while the pointer is down");
        compare(knobMoved, data.updates > 0, "the knob follows the drag at once");
        const last = data.steps.length ? data.steps[data.steps.length - 1] : [0, 0];
        mouseRelease(testCase, start.x + last[0], start.y + last[1]);
        compare(valueSpy.count, data.updates);
        if (data.updates > 0) {
            fuzzyCompare(valueSpy.signalArguments[0][0], data.value, 0.01);
            compare(seek.driver.floatValue, valueSpy.signalArguments[0][0], "the driver takes the value on release");
        }
        fuzzyCompare(seek.shownValue, data.value, 0.01);
    }

    // A movement across the track damps the movement along it.
    function test_seekDamping() {
        const seek = createTemporaryObject(seekComponent, testCase);
        seek.driver.floatValue = 0;
        valueSpy.target = seek;
        valueSpy.clear();
        const knob = seek.faderKnob;
        const start = knob.mapToItem(testCase, knob.width / 2, knob.height / 2);
        mousePress(testCase, start.x, start.y);
        mouseMove(testCase, start.x + 300, start.y + 128, -1, Qt.LeftButton);
        mouseRelease(testCase, start.x + 300, start.y + 128);
        compare(valueSpy.count, 1);
        // 300 pixels along damped by exp(-128 / 128) is 110 pixels of 669.
        fuzzyCompare(valueSpy.signalArguments[0][0], 300 * Math.exp(-1) / 669, 0.005);
    }

    function test_seekDoubleClick() {
        const seek = createTemporaryObject(seekComponent, testCase);
        doubleSpy.target = seek;
        doubleSpy.clear();
        valueSpy.target = seek;
        valueSpy.clear();
        mouseClick(seek.faderKnob);
        mouseClick(seek.faderKnob);
        compare(doubleSpy.count, 1);
        compare(valueSpy.count, 0);
    }

    // Disabled, it shows the bare track: no knob, no fill, and a press does nothing.
    function test_seekDisabled() {
        const seek = createTemporaryObject(seekComponent, testCase, {
                "enabled": false
            });
        seek.driver.floatValue = 0.5;
        verify(!seek.faderKnob.visible);
        compare(findChild(seek, "fill").width, 0);
        valueSpy.target = seek;
        valueSpy.clear();
        mousePress(seek, 400, 64);
        mouseMove(seek, 600, 64, -1, Qt.LeftButton);
        mouseRelease(seek, 600, 64);
        compare(valueSpy.count, 0);
        const bare = createTemporaryObject(Qt.createComponent("qrc:/PlaybackSeekControl.qml"), testCase);
        compare(bare.enabled, false, "disabled unless set");
    }

    function test_bufferMeter_data() {
        return [{
                "tag": "a quarter",
                "value": 0.25,
                "cover": 300
            }, {
                "tag": "empty",
                "value": 0,
                "cover": 400
            }, {
                "tag": "over full",
                "value": 1.5,
                "cover": 0
            }];
    }
    function test_bufferMeter(data) {
        const meter = createTemporaryObject(bufferComponent, testCase, {
                "meterValue": data.value
            });
        const cover = findChild(meter, "cover");
        compare(cover.width, data.cover);
        compare(cover.x + cover.width, 400, "covered from the right end");
        compare(findChild(meter, "label").text, "Buffer use");
        if (data.value !== 0.25)
            return;
        // Either side of the quarter the scale has almost one colour: bright to its left, darkened beyond.
        const bar = findChild(meter, "bar");
        Frame.drawn(meter);
        const image = grabImage(testCase);
        const brightness = fraction => {
            const point = bar.mapToItem(testCase, fraction * bar.width, bar.height / 2);
            return image.red(point.x, point.y) + image.green(point.x, point.y) + image.blue(point.x, point.y);
        };
        verify(brightness(0.23) > 1.8 * brightness(0.27), brightness(0.23) + " against " + brightness(0.27));
        verify(brightness(0.02) > 1.8 * brightness(0.98));
    }

    function test_bufferErrors_data() {
        return [{
                "tag": "errors",
                "count": 3,
                "show": true,
                "text": "Errors: 3"
            }, {
                "tag": "none",
                "count": 0,
                "show": true,
                "text": ""
            }, {
                "tag": "not shown",
                "count": 3,
                "show": false,
                "text": ""
            }];
    }
    function test_bufferErrors(data) {
        const meter = createTemporaryObject(bufferComponent, testCase, {
                "errorCount": data.count,
                "showErrors": data.show
            });
        compare(findChild(meter, "errors").text, data.text);
    }

    function test_titlePlate() {
        const plate = createTemporaryObject(plateComponent, testCase);
        const font = GuiSettings.fontSettings.normalPixelSize;
        const icon = findChild(plate, "icon");
        compare(icon.height, font);
        fuzzyCompare(icon.width, 1.29 * font, 0.01);
        compare(icon.x, 10 + font / 2);
        const title = findChild(plate, "title");
        compare(title.x, icon.x + icon.width + font / 2);
        compare(title.color, Qt.color("black"));
        // The plate's colour at the top right, none at the bottom right, which the slant cuts away.
        Frame.drawn(plate);
        const image = grabImage(testCase);
        const red = (x, y) => image.red(x + 20, y + 20) > 200 && image.green(x + 20, y + 20) < 60 && image.blue(x + 20, y + 20) < 60;
        verify(red(360, 4));
        verify(!red(375, 66));
        verify(red(200, 66));
    }

    function test_stereoMeter() {
        const pair = createTemporaryObject(stereoMeterComponent, testCase);
        compare(pair.width, 100);
        compare(pair.radius, 10);
        for (const [name, x] of [["leftMeter", 25], ["rightMeter", 51]]) {
            const meter = findChild(pair, name);
            compare(meter.x, x, name);
            compare(meter.meterMinDb, -40);
            compare(meter.meterMaxDb, 18);
            verify(meter.showZeroIndicator);
        }
        const left = findChild(pair, "label0");
        const right = findChild(pair, "label3");
        compare(left.text, "Mix 1");
        compare(right.text, "Mix 2");
        compare(left.rotation, 90);
        verify(left.mapToItem(pair, left.width / 2, left.height / 2).x < 25, "left of the left meter");
        verify(right.mapToItem(pair, right.width / 2, right.height / 2).x > 75, "right of the right meter");
    }

    // Each case: the driver's value and inverse, the option drawn selected, and what a click asks for.
    function test_dualToggle_data() {
        return [{
                "tag": "0, upper",
                "value": 0,
                "inverse": false,
                "up": true,
                "asks": 1
            }, {
                "tag": "1, lower",
                "value": 1,
                "inverse": false,
                "up": false,
                "asks": 0
            }, {
                "tag": "0 inverse, lower",
                "value": 0,
                "inverse": true,
                "up": false,
                "asks": 1
            }, {
                "tag": "1 inverse, upper",
                "value": 1,
                "inverse": true,
                "up": true,
                "asks": 0
            }];
    }
    function test_dualToggle(data) {
        const toggle = createTemporaryObject(toggleComponent, testCase, {
                "inverse": data.inverse
            });
        toggle.driver.value = data.value;
        compare(toggle.upperOptionText, "Factory");
        compare(toggle.lowerOptionText, "User");
        compare(toggle.isToggledUp, data.up);
        toggleSpy.target = toggle;
        toggleSpy.clear();
        mouseClick(toggle);
        compare(toggleSpy.count, 1);
        compare(toggleSpy.signalArguments[0][0], data.asks);
        compare(toggle.isToggledUp, data.up, "the owner decides: nothing changes until the driver does");
        toggle.driver.value = data.asks;
        compare(toggle.isToggledUp, !data.up);
    }

    function test_dualToggleLandscape() {
        const toggle = createTemporaryObject(toggleComponent, testCase, {
                "landscape": true
            });
        const options = Array.from(toggle.children).filter(child => child.width > 0 && child.height > 0 && child.radius !== undefined);
        compare(options.length, 2);
        compare(options[0].y, options[1].y, "side by side");
        verify(options[0].x + options[0].width <= options[1].x);
    }

    function makeList(names) {
        const box = createTemporaryObject(listComponent, listHolder, {
                "model": names === null ? null : menu(names).items
            });
        verify(box);
        return box;
    }
    function bodyOf(box, index) {
        const view = findChild(box, "listView");
        view.forceLayout();
        return findChild(view.itemAtIndex(index), "body");
    }

    function test_listPalette() {
        const box = makeList(names(4, "Take "));
        compare(box.currentIndex, -1, "nothing chosen at first");
        compare(box.emptyMessage, "Empty");
        const body = bodyOf(box, 2);
        compare(body.color, Qt.color("black"));
        mouseClick(body);
        compare(box.currentIndex, 2);
        compare(body.color, Qt.color("gold"));
        compare(findChild(body, "name").color, Qt.color("black"));
        compare(findChild(bodyOf(box, 1), "name").color, Qt.color("white"));
    }

    function test_listNewModelClearsAndScrollsUp() {
        const box = makeList(names(40, "Take "));
        const view = findChild(box, "listView");
        box.currentIndex = 30;
        view.contentY = view.originY + 600;
        verify(view.contentY > view.originY);
        box.model = menu(names(30, "Song ")).items;
        compare(box.currentIndex, -1);
        compare(view.contentY, view.originY);
    }

    function test_listDoubleClick() {
        const box = makeList(names(3, "Take "));
        const order = [];
        box.actionClick.connect(index => order.push("click" + index));
        box.actionDoubleClick.connect(index => order.push("double" + index));
        mouseClick(bodyOf(box, 1));
        mouseClick(bodyOf(box, 1));
        compare(order, ["click1", "double1", "click1"]);
    }

    function test_listEmpty() {
        const box = makeList([]);
        box.emptyMessage = "No tracks found.";
        const message = findChild(box, "emptyMessage");
        verify(message.visible);
        compare(message.text, "No tracks found.");
        compare(box.makeFontValidationString(16), "WWWWWWWWWWWWWWWW");
    }

    function openTrackPopup(properties) {
        const entries = properties || {};
        popupMgr.createPopup(trackPopupComponent, entries);
        const popup = entries.object.object;
        verify(popup);
        applySpy.target = popup;
        applySpy.clear();
        return popup;
    }

    // Opened on row 40 of 60, the list settles, over 200 ms, with row 40 in its middle.
    function test_trackPopupCentresTheCachedRow() {
        trackLists = [menu(names(60, "Take ")), menu([])];
        trackLists[0].currentIndex = 40;
        const popup = openTrackPopup({
                "pageIndex": 0
            });
        popup.selectPage(0);
        compare(popup.cachedIndex, 40);
        const list = findChild(popup, "listItem");
        const row = 1.5 * buttonHeight;
        const middle = 40.5 * row - list.height / 2;
        tryCompare(list, "contentY", middle, 2000);
        // Another list shown while open: scrolled back to its cached row too.
        list.contentY = 0;
        popup.selectPage(1);
        popup.selectPage(0);
        tryCompare(list, "contentY", middle, 2000);
    }

    function test_trackPopupTabs() {
        trackLists = [menu(["p0", "p1", "p2"]), menu(["r0", "r1"])];
        trackLists[0].currentIndex = 2;
        trackLists[1].currentIndex = 1;
        const popup = openTrackPopup();
        popup.selectPage(0);
        Frame.drawn(popup);
        compare(popup.popup.rowCount, 3);
        compare(popup.cachedIndex, 2);
        const recordTab = findChild(popup, "tab1");
        mouseClick(recordTab);
        compare(popup.pageIndex, 1);
        compare(popup.popup.rowCount, 2);
        compare(popup.cachedIndex, 1, "the tab's own chosen row");
        compare(findChild(recordTab, "label").color, Qt.color("white"));
        compare(findChild(findChild(popup, "tab0"), "label").color, Qt.color("grey"));
        const underline = findChild(recordTab, "underline");
        verify(underline.visible);
        compare(underline.width, 0.7 * recordTab.width);
        compare(underline.height, 2);
        compare(underline.color, Qt.color("#43adff"));
        // A row chosen, then "Select": the row is reported and the popup closes.
        const rows = findChild(popup, "rows");
        waitForItemPolished(rows.parent);
        mouseClick(rows.itemAt(0));
        compare(popup.cachedIndex, 0);
        mouseClick(findChild(popup, "confirmButton"));
        compare(applySpy.count, 1);
        compare(applySpy.signalArguments[0][1], 0);
        tryVerify(() => popupMgr.popups().length === 0);
    }

    // Emptied while open, nothing is chosen any more and "Select" does nothing.
    function test_trackPopupEmptiedWhileOpen() {
        trackLists = [menu(["p0", "p1", "p2"]), menu([])];
        const popup = openTrackPopup();
        popup.cachedIndex = 2;
        const confirm = findChild(popup, "confirmButton");
        verify(confirm.enabled);
        trackLists[0].items.clear();
        compare(popup.popup.rowCount, 0);
        verify(!confirm.enabled);
        mouseClick(confirm);
        compare(applySpy.count, 0);
    }
}
