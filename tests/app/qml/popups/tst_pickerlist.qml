// The drum picker over real menu models with real pointer and wheel events and the real settle timer:
// where each gesture settles and what it announces, outside index writes, stepping through the model,
// a missing or empty model, and the rows it keeps.
import QtQuick
import QtTest
import VODaz
import KXTest

KXTestCase {
    id: testCase
    name: "PickerList"
    width: 400
    height: 500
    visible: true
    when: windowShown

    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property bool isDesktopPlatform: false
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")

    // About five rows of 40 high; innerHeight() allows for the skin's border.
    Component {
        id: pickerComponent
        PickerList {
            x: 20
            y: 20
            width: 200
            height: 204
            itemHeight: 40
            fontPixelSize: 16
        }
    }

    // The picker as content made in turns: its rows are made in turns as well, one by one.
    Component {
        id: madeInTurnsComponent
        Loader {
            id: madeInTurns
            property QtObject menu: null
            x: 20
            y: 20
            width: 200
            height: 204
            asynchronous: true
            active: false
            sourceComponent: PickerList {
                itemHeight: 40
                fontPixelSize: 16
                menuModel: madeInTurns.menu
            }
        }
    }

    SignalSpy {
        id: pickedSpy
        signalName: "picked"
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
    }

    function makePicker(count, index, properties) {
        const menu = count === undefined ? null : MenuFactory.menuModel(count, index);
        const picker = createTemporaryObject(pickerComponent, testCase, Object.assign({menuModel: menu}, properties || {}));
        verify(picker);
        pickedSpy.clear();
        pickedSpy.target = picker;
        clickedSpy.clear();
        clickedSpy.target = picker;
        return picker;
    }

    function physics(picker) {
        const timer = findChild(picker, "pickerPhysics");
        verify(timer);
        return timer;
    }

    function listView(picker) {
        return findChild(picker, "listView");
    }

    // The y of the centre line in the picker's coordinates.
    function centre(picker) {
        return picker.height / 2;
    }

    function innerHeight(picker) {
        return picker.height - 2 * picker.border.width;
    }

    function settled(picker) {
        tryCompare(physics(picker), "running", false, 3000);
        compare(listView(picker).offset, picker.currentIndex);
    }

    function signals(spy) {
        return Array.from({length: spy.count}, (_, i) => spy.signalArguments[i][0]);
    }

    function test_click_data() {
        return [
            {tag: "centre row: clicked only", start: 3, rows: 0, index: 3, picked: [], clicked: [3]},
            {tag: "two rows below", start: 3, rows: 2, index: 5, picked: [5], clicked: [5]},
            {tag: "two rows above", start: 3, rows: -2, index: 1, picked: [1], clicked: [1]},
            {tag: "nothing chosen: centre row picks the first", start: -1, rows: 0, index: 0, picked: [0], clicked: [0]},
            {tag: "below the last row", start: 8, rows: 2, index: 9, picked: [9], clicked: [9]},
            {tag: "index out of range from outside", start: 50, rows: 0, index: 9, picked: [9], clicked: [9]},
        ];
    }

    function test_click(data) {
        const picker = makePicker(10, data.start);
        compare(listView(picker).offset, data.start);
        mouseClick(picker, 100, centre(picker) + data.rows * picker.itemHeight);
        tryCompare(clickedSpy, "count", 1, 3000);
        settled(picker);
        compare(picker.currentIndex, data.index);
        compare(picker.menuModel.currentIndex, data.index);
        compare(signals(pickedSpy), data.picked);
        compare(signals(clickedSpy), data.clicked);
    }

    function test_slowDrag_data() {
        // The first 1 px is within the drag tolerance; the rest moves 1/40 item per pixel.
        return [
            {tag: "released at 4.5", travel: 181, offset: 4.5, index: 5},
            {tag: "released at 4.475", travel: 180, offset: 4.475, index: 4},
            {tag: "dragged down past the start", travel: -61, offset: -0.75, index: 0},
        ];
    }

    function test_slowDrag(data) {
        // No gesture here counts as a flick.
        const picker = makePicker(10, 0, {flickTimeout: 0});
        const x = 100;
        let y = data.travel > 0 ? 200 : 5;
        mousePress(picker, x, y);
        const step = data.travel > 0 ? -1 : 1;
        mouseMove(picker, x, y += step, -1, Qt.LeftButton);
        for (let moved = 1; moved < Math.abs(data.travel); moved += 10) {
            const d = Math.min(10, Math.abs(data.travel) - moved);
            mouseMove(picker, x, y += step * d, -1, Qt.LeftButton);
        }
        // Past the start the list moves at half speed.
        if (data.offset >= 0)
            fuzzyCompare(listView(picker).offset, data.offset, 1e-9);
        else
            verify(listView(picker).offset < 0 && listView(picker).offset > -1);
        mouseRelease(picker, x, y);
        settled(picker);
        compare(picker.currentIndex, data.index);
        compare(signals(pickedSpy), data.index ? [data.index] : []);
        compare(clickedSpy.count, 0);
    }

    function flick(picker) {
        mousePress(picker, 100, 180);
        for (let y = 155; y >= 80; y -= 25)
            mouseMove(picker, 100, y, -1, Qt.LeftButton);
        mouseRelease(picker, 100, 80);
    }

    function test_flickGlidesAndPicksOnce() {
        const picker = makePicker(40, 0);
        flick(picker);
        compare(physics(picker).velocity, 15);
        settled(picker);
        verify(picker.currentIndex > 3, "glided to " + picker.currentIndex);
        compare(signals(pickedSpy), [picker.currentIndex]);
        compare(clickedSpy.count, 0);
    }

    function test_tapWhileGlidingStops() {
        const picker = makePicker(40, 0, {nonLinearFalloff: false});
        flick(picker);
        tryVerify(() => listView(picker).offset > 3, 3000);
        mouseClick(picker, 100, 20);
        settled(picker);
        compare(clickedSpy.count, 0);
        verify(picker.currentIndex < 10);
    }

    function test_outsideWriteWhileGliding() {
        const picker = makePicker(40, 0);
        flick(picker);
        tryVerify(() => listView(picker).offset > 1, 3000);
        pickedSpy.clear();
        picker.menuModel.currentIndex = 2;
        compare(listView(picker).offset, 2);
        verify(!physics(picker).running);
        compare(pickedSpy.count, 0);
        compare(clickedSpy.count, 0);
    }

    function test_wheel_data() {
        return [
            {tag: "one notch up", start: 5, delta: 120, index: 4, picked: [4]},
            {tag: "two notches down", start: 5, delta: -240, index: 7, picked: [7]},
            {tag: "never past the start", start: 0, delta: 360, index: 0, picked: []},
            {tag: "never past the end", start: 8, delta: -600, index: 9, picked: [9]},
        ];
    }

    function test_wheel(data) {
        const picker = makePicker(10, data.start);
        mouseWheel(picker, 100, 100, 0, data.delta);
        const offset = listView(picker).offset;
        verify(offset >= 0 && offset <= 9, "offset " + offset);
        settled(picker);
        compare(picker.currentIndex, data.index);
        compare(signals(pickedSpy), data.picked);
        compare(clickedSpy.count, 0);
    }

    function test_stepping_data() {
        return [
            {tag: "increment", start: 3, call: "incrementIndex", index: 4},
            {tag: "decrement", start: 3, call: "decrementIndex", index: 2},
            {tag: "increment at the last", start: 9, call: "incrementIndex", index: 9},
            {tag: "decrement at 0", start: 0, call: "decrementIndex", index: 0},
            {tag: "decrement at -1", start: -1, call: "decrementIndex", index: -1},
        ];
    }

    function test_stepping(data) {
        const picker = makePicker(10, data.start);
        picker[data.call]();
        compare(picker.menuModel.currentIndex, data.index);
        compare(listView(picker).offset, data.index);
        compare(pickedSpy.count, 0);
    }

    function test_noMenuModel() {
        const picker = makePicker();
        compare(picker.model.count, 0);
        compare(picker.currentIndex, 0);
        ErrorCapture.start();
        picker.incrementIndex();
        picker.decrementIndex();
        compare(ErrorCapture.stop(), ["PickerList - incrementIndex called with no menuModel", "PickerList - decrementIndex called with no menuModel"]);
        compare(picker.currentIndex, 0);
        mouseClick(picker, 100, 150);
        tryCompare(physics(picker), "running", false, 3000);
        compare(pickedSpy.count, 0);
    }

    function test_emptyModelStopsTheSettle_data() {
        return [{tag: "tap", wheel: false}, {tag: "wheel", wheel: true}];
    }

    function test_emptyModelStopsTheSettle(data) {
        const picker = makePicker(0, -1);
        if (data.wheel)
            mouseWheel(picker, 100, 100, 0, 120);
        else
            mouseClick(picker, 100, 150);
        verify(physics(picker).running);
        tryCompare(physics(picker), "running", false, 3000);
        compare(listView(picker).offset, 0);
        compare(pickedSpy.count + clickedSpy.count, 0);
    }

    function test_rowsStayFewOnALongModel() {
        const picker = makePicker(1000, 500);
        const limit = Math.ceil(innerHeight(picker) / 40) + 2;
        verify(listView(picker).count <= limit, listView(picker).count + " rows");
        mouseWheel(picker, 100, 100, 0, -1200);
        settled(picker);
        compare(picker.currentIndex, 510);
        verify(listView(picker).count <= limit);
        const texts = [];
        for (let i = 0; i < listView(picker).count; ++i)
            texts.push(listView(picker).itemAt(i).text);
        verify(texts.indexOf("Item 510") >= 0, texts.join(","));
    }

    function test_rowColours() {
        const picker = makePicker(10, -1);
        verify(Qt.colorEqual(picker.selectionColor, "white"));
        verify(Qt.colorEqual(picker.transitionColorNear, "grey"));
        verify(Qt.colorEqual(picker.transitionColorFar, "#222222"));
        // Nothing chosen: the first item lies one row below the centre and nothing is highlighted.
        const first = listView(picker).itemAt(0);
        compare(first.text, "Item 0");
        compare(first.y, innerHeight(picker) / 2 - 20 + 40);
        verify(!Qt.colorEqual(first.color, picker.selectionColor));
        picker.menuModel.currentIndex = 4;
        let centreRow = null;
        let edgeRow = null;
        for (let i = 0; i < listView(picker).count; ++i) {
            const row = listView(picker).itemAt(i);
            if (row.text === "Item 4")
                centreRow = row;
            if (row.text === "Item 6")
                edgeRow = row;
        }
        verify(Qt.colorEqual(centreRow.color, picker.selectionColor));
        // Two rows off the centre line: 80 px of the half height of the way from grey to the far colour.
        const near = picker.transitionColorNear;
        const far = picker.transitionColorFar;
        const t = 80 / (innerHeight(picker) / 2);
        fuzzyCompare(edgeRow.color.r, near.r + (far.r - near.r) * t, 0.01);
        fuzzyCompare(edgeRow.color.b, near.b + (far.b - near.b) * t, 0.01);
    }

    // The menu changes while a row is still being made (the picker made in turns, out of sight): the row
    // being made is dropped with the rows it stood for, and the picker ends with exactly the rows of the
    // menu it now shows, each announced once and none of the menu that went.
    function test_menuChangedWhileARowIsMade_data() {
        return [{tag: "emptied", rows: 0, change: loader => loader.menu.items.clear()}, {tag: "another, empty menu", rows: 0, change: loader => loader.menu = MenuFactory.menuModel(0, -1)}, {tag: "another, shorter menu", rows: 2, change: loader => loader.menu = MenuFactory.menuModel(2, 0)}];
    }

    function test_menuChangedWhileARowIsMade(data) {
        const loader = createTemporaryObject(madeInTurnsComponent, testCase, {menu: MenuFactory.menuModel(5, 0)});
        verify(loader);
        loader.active = true;
        // The engine makes one piece at a time, and the loop does not run meanwhile: nothing else makes
        // anything until the menu has changed.
        let rows = null;
        let steps = 0;
        for (; steps < 10000 && TestConsole.incubateStep(loader) > 0; ++steps) {
            const picker = loader.children[0];
            rows = picker ? findChild(picker, "listView") : null;
            if (rows && rows.itemAt(0))
                break;
        }
        verify(rows && rows.itemAt(0), "a row taking its place after " + steps + " steps");
        verify(TestConsole.incubating(loader) > 0, "the row is still being made");
        const announced = [];
        rows.itemAdded.connect((index, item) => announced.push(item));
        data.change(loader);
        tryCompare(loader, "status", Loader.Ready, 5000);
        wait(0);
        compare(rows.count, data.rows);
        for (let i = 0; i < data.rows; ++i) {
            verify(rows.itemAt(i), "row " + i + " is there");
            compare(rows.itemAt(i).text, "Item " + i);
        }
        verify(announced.every(item => item !== null), "no row announced that is not there");
        compare(new Set(announced).size, announced.length, "no row announced twice");
    }
}
