// The list box over real menu models with real pointer events and the real double-click timer: which
// signals a gesture gives, the selection on a model change, disabled entries, the row's texts and
// colours, the empty message, the scroll indicator and the font rule.
import QtQuick
import QtTest
import VODaz
import KXTest
import "qrc:/"

KXTestCase {
    id: testCase
    name: "KXListBox"
    width: 500
    height: 500
    visible: true
    when: windowShown

    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property bool isDesktopPlatform: false
    readonly property real widthScalingFactor: 1.0
    readonly property real heightScalingFactor: 1.0
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")

    Item {
        id: holder
        x: 10
        y: 10
        width: 400
        height: 424
    }

    Component {
        id: listBoxComponent
        KXListBox {
        }
    }

    Component {
        id: hookedListBox
        KXListBox {
            function isEnabled(index) {
                return index !== 1;
            }
        }
    }

    // A user that keeps the choice elsewhere: its binding must survive a model change.
    property int externalIndex: 2
    Component {
        id: boundListBox
        KXListBox {
            currentIndex: testCase.externalIndex
            function resetSelection() {
            }
        }
    }

    SignalSpy {
        id: clickSpy
        signalName: "actionClick"
    }
    SignalSpy {
        id: doubleClickSpy
        signalName: "actionDoubleClick"
    }
    SignalSpy {
        id: rightClickSpy
        signalName: "actionRightClick"
    }
    SignalSpy {
        id: indexSpy
        signalName: "currentIndexChanged"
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

    function rows(count, extra) {
        const list = [];
        for (let i = 0; i < count; ++i)
            list.push(Object.assign({buttonText: "Show " + i, value: i}, (extra && extra[i]) || {}));
        return list;
    }

    function makeListBox(entries, properties, component) {
        const menu = entries === null ? null : MenuFactory.menuModelFromRows(entries);
        const box = createTemporaryObject(component || listBoxComponent, holder, Object.assign({model: menu ? menu.items : null}, properties || {}));
        verify(box);
        for (const spy of [clickSpy, doubleClickSpy, rightClickSpy, indexSpy]) {
            spy.clear();
            spy.target = box;
        }
        return box;
    }

    function rowItem(box, index) {
        const view = findChild(box, "listView");
        view.forceLayout();
        const row = view.itemAtIndex(index);
        verify(row, "row " + index);
        return row;
    }

    function bodyOf(box, index) {
        return findChild(rowItem(box, index), "body");
    }

    function events() {
        const list = [];
        for (const [name, spy] of [["click", clickSpy], ["double", doubleClickSpy], ["right", rightClickSpy]]) {
            for (let i = 0; i < spy.count; ++i)
                list.push(name + spy.signalArguments[i][0]);
        }
        return list.sort();
    }

    function test_geometry() {
        const box = makeListBox(rows(3));
        const view = findChild(box, "listView");
        compare(box.delegateHeight, Math.floor(view.height / 10));
        const row = rowItem(box, 0);
        compare(row.height, box.delegateHeight);
        compare(bodyOf(box, 0).height, row.height - 2, "the body is the frame's width lower");
        compare(bodyOf(box, 0).width, Math.floor(box.width - 12));
    }

    function test_clicks_data() {
        return [
            {tag: "two presses on one row", gestures: [[1, Qt.LeftButton], [1, Qt.LeftButton]], expected: ["click1", "click1", "double1"], index: 1},
            {tag: "presses on two rows", gestures: [[1, Qt.LeftButton], [2, Qt.LeftButton]], expected: ["click1", "click2"], index: 2},
            {tag: "right click selects", gestures: [[3, Qt.RightButton]], expected: ["click3", "right3"], index: 3},
            {tag: "right click without selecting", gestures: [[3, Qt.RightButton]], rightClickSelects: false, expected: ["right3"], index: 0},
        ];
    }

    function test_clicks(data) {
        const box = makeListBox(rows(5), {rightClickSelects: data.rightClickSelects !== false});
        const order = [];
        box.actionClick.connect(index => order.push("click" + index));
        box.actionDoubleClick.connect(index => order.push("double" + index));
        box.actionRightClick.connect(index => order.push("right" + index));
        for (const [index, button] of data.gestures) {
            const body = bodyOf(box, index);
            mouseClick(body, body.width / 2, body.height / 2, button);
        }
        compare(events(), data.expected.slice().sort());
        compare(box.currentIndex, data.index);
        if (data.tag === "two presses on one row")
            compare(order, ["click1", "double1", "click1"], "the double click comes at the second press");
        if (data.tag === "right click selects")
            compare(order, ["right3", "click3"]);
        verify(box.isFocused === (data.gestures[0][1] === Qt.LeftButton), "a left press focuses the list");
    }

    function test_doubleClickNeedsTheTimer() {
        const box = makeListBox(rows(3));
        const body = bodyOf(box, 1);
        mouseClick(body, 10, 10);
        const timer = findChild(body, "doubleClickTimer");
        verify(timer.running);
        compare(timer.interval, 300);
        tryVerify(() => !timer.running, 2000);
        mouseClick(body, 10, 10);
        compare(doubleClickSpy.count, 0, "a press after the 300 ms starts anew");
        compare(clickSpy.count, 2);
    }

    function test_releaseOutsideDoesNothing() {
        const box = makeListBox(rows(5));
        const body = bodyOf(box, 2);
        mousePress(body, 10, 10);
        mouseMove(body, 10, -body.height * 2, -1, Qt.LeftButton);
        mouseRelease(body, 10, -body.height * 2);
        compare(events(), []);
        compare(box.currentIndex, 0);
    }

    function test_modelChange() {
        const box = makeListBox(rows(4));
        compare(box.currentIndex, 0);
        indexSpy.clear();
        box.model = MenuFactory.menuModelFromRows(rows(2)).items;
        compare(box.currentIndex, 0);
        verify(indexSpy.count >= 1, "followers hear of the new model though the index stays 0");
        box.currentIndex = 1;
        indexSpy.clear();
        box.model = MenuFactory.menuModelFromRows([]).items;
        compare(box.currentIndex, -1);
        verify(indexSpy.count >= 1);
        box.model = null;
        compare(box.currentIndex, -1);
        externalIndex = 2;
        const bound = makeListBox(rows(4), {}, boundListBox);
        compare(bound.currentIndex, 2);
        bound.model = MenuFactory.menuModelFromRows(rows(5)).items;
        externalIndex = 3;
        compare(bound.currentIndex, 3, "a redefined resetSelection keeps the user's binding");
    }

    function test_disabledEntry() {
        const box = makeListBox(rows(3, {
                    1: {enabled: false}
                }), {disabledTextColor: "red", disabledFontPixelSize: 11});
        const body = bodyOf(box, 1);
        mouseClick(body, body.width / 2, body.height / 2);
        compare(events(), []);
        compare(box.currentIndex, 0);
        const name = findChild(body, "name");
        compare(name.color, Qt.color("red"));
        compare(name.font.pixelSize, 11);
        compare(findChild(bodyOf(box, 0), "name").color, Qt.color("white"));
        box.ignoreEnabled = true;
        mouseClick(body, body.width / 2, body.height / 2);
        compare(box.currentIndex, 1, "ignoreEnabled treats every entry as enabled");
    }

    function test_rowTexts_data() {
        return [
            {tag: "value padded", entry: {buttonText: "A", value: 7}, child: "value", text: "0007"},
            {tag: "long value whole", entry: {buttonText: "A", value: 12345}, child: "value", text: "12345"},
            {tag: "subtext padded", entry: {buttonText: "A", subtext: "12"}, child: "subtext", text: "0012"},
            {tag: "type text", entry: {buttonText: "A", type: 1}, child: "typeText", text: "KX V1"},
            {tag: "type outside the array", entry: {buttonText: "A", type: 99}, child: "typeText", text: ""},
            {tag: "index prefix", entry: {buttonText: "Scene"}, child: "name", text: "1) Scene"},
        ];
    }

    function test_rowTexts(data) {
        const box = makeListBox([data.entry], {showModelValue: true, showSubText: true, showTypeText: true, showIndex: true});
        const text = findChild(bodyOf(box, 0), data.child);
        verify(text.visible);
        compare(text.text, data.text);
    }

    function test_rowColours_data() {
        return [
            {tag: "current, focused", focused: true, highlight: true, frame: "darkgoldenrod", body: "dark_brown"},
            {tag: "current, not focused", focused: false, highlight: true, frame: "white", body: "light_grey"},
            {tag: "no highlight", focused: true, highlight: false, frame: "black", body: "#151517"},
            {tag: "border only", focused: false, highlight: false, border: true, frame: "white", body: "#151517"},
        ];
    }

    function test_rowColours(data) {
        const box = makeListBox(rows(3), {highlightSurface: data.highlight, highlightBorder: data.border === true, isFocused: data.focused});
        box.currentIndex = 1;
        const frame = findChild(rowItem(box, 1), "frame");
        const body = bodyOf(box, 1);
        compare(frame.color, Qt.color(data.frame));
        compare(body.color, data.body in theme.colors ? theme.colors[data.body] : Qt.color(data.body));
        compare(findChild(rowItem(box, 0), "frame").color, Qt.color("black"));
        compare(bodyOf(box, 0).color, Qt.color("#151517"));
    }

    function test_rowRejectedByHook() {
        const box = makeListBox(rows(3), {}, hookedListBox);
        const body = bodyOf(box, 1);
        compare(body.opacity, 0.5);
        compare(bodyOf(box, 2).opacity, 1.0);
        mouseClick(body, body.width / 2, body.height / 2);
        compare(events(), []);
    }

    function test_emptyAndScrollIndicator_data() {
        return [
            {tag: "no model", entries: null, empty: true, indicator: false},
            {tag: "no entries", entries: 0, empty: true, indicator: false},
            {tag: "fits the view", entries: 10, empty: false, indicator: false},
            {tag: "longer than the view", entries: 25, empty: false, indicator: true},
        ];
    }

    function test_emptyAndScrollIndicator(data) {
        const box = makeListBox(data.entries === null ? null : rows(data.entries));
        compare(findChild(box, "emptyMessage").visible, data.empty);
        compare(findChild(box, "emptyMessage").text, "Empty");
        tryCompare(findChild(box, "scrollIndicator"), "visible", data.indicator);
        const view = findChild(box, "listView");
        compare(view.width, Math.floor(box.width - (data.indicator ? 20 : 0)));
        if (!data.indicator)
            return;
        const thumb = findChild(box, "thumb");
        const top = thumb.y;
        view.contentY = view.contentHeight - view.height;
        verify(thumb.y > top + 100, "the thumb follows the view to the bottom");
    }

    function test_fontRule_data() {
        return [
            {tag: "no test string", test: 0, width: 400, large: false},
            {tag: "sixteen W fit", test: 16, width: 900, large: true},
            {tag: "sixteen W too wide", test: 16, width: 200, large: false},
        ];
    }

    function test_fontRule(data) {
        const box = makeListBox(rows(3));
        box.anchors.fill = undefined;
        box.width = data.width;
        box.height = 800;
        box.fontSizeValidationString = box.makeFontValidationString(data.test);
        compare(box.fontSizeValidationString.length, data.test);
        compare(box.useSmallFontSize, !data.large);
        compare(box.fontPixelSize, data.large ? box.largeFontSize : box.smallFontSize);
        compare(findChild(bodyOf(box, 0), "name").font.pixelSize, box.fontPixelSize);
    }
}
