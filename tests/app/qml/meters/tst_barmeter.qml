// The bar meter and its scales: the zone heights of the background (module and resource-root copies),
// the meter's range copied into the background it loads, and the dB marks of the meter scale.
import QtQuick
import QtTest
import KXTest
import VODaz.KXApps
import VODaz.KXApps.Externals.HostGUI

KXTestCase {
    id: testCase
    name: "BarMeter"
    width: 400
    height: 400
    visible: true
    when: windowShown

    property var mainWin: null
    readonly property Item theme: mainWin ? mainWin.theme : null
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")
    readonly property Component rootBackground: Qt.createComponent("qrc:/MeterBackground.qml")
    readonly property Component rootMeter: Qt.createComponent("qrc:/Meter.qml")
    readonly property Component scaleComponent: Qt.createComponent("qrc:/MeterScale.qml")
    readonly property AppColours colours: AppColours {
    }

    Component {
        id: moduleBackground
        MeterBackground {}
    }
    Component {
        id: moduleMeter
        Meter {}
    }

    function initTestCase() {
        for (const component of [rootDocument, rootBackground, rootMeter, scaleComponent])
            compare(component.status, Component.Ready, component.errorString());
        mainWin = rootDocument.createObject(null, {width: 2048, height: 1426, visible: false});
        verify(mainWin);
    }

    function cleanupTestCase() {
        mainWin.destroy();
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function zone(background, name) {
        for (let i = 0; i < background.children.length; ++i) {
            const child = background.children[i];
            if (child.objectName === name)
                return child;
        }
        fail("no " + name + " in the background");
    }

    // Heights in px of red, yellow and green, from the top down, on a 116 px background.
    function compareZones(background, red, yellow, green) {
        const r = zone(background, "redZone"), y = zone(background, "yellowZone"), g = zone(background, "greenZone");
        fuzzyCompare(r.height, red, 1e-6, "red");
        fuzzyCompare(y.height, yellow, 1e-6, "yellow");
        fuzzyCompare(g.height, green, 1e-6, "green");
        compare(r.y, 0);
        fuzzyCompare(y.y, red, 1e-6, "yellow starts below red");
        fuzzyCompare(g.y, red + yellow, 1e-6, "green starts below yellow");
        for (const z of [r, y, g])
            compare(z.width, background.width);
    }

    function test_zoneHeights_data() {
        const cases = [
            {tag: "defaults: 3/58, 12/58, 43/58", properties: {}, red: 6, yellow: 24, green: 86},
            {tag: "red start above the top: no red zone", properties: {redZoneStartDb: 20}, red: 0, yellow: 116 * 17 / 60, green: 116 * 43 / 60},
            {tag: "all widths zero: green fills", properties: {greenZoneStartDb: 3, redZoneStartDb: 3, meterMaxDb: 3}, red: 0, yellow: 0, green: 116},
            {tag: "a new bottom moves the green start", properties: {meterMinDb: -30}, red: 116 * 3 / 48, yellow: 116 * 12 / 48, green: 116 * 33 / 48},
        ];
        const both = [];
        for (const c of cases) {
            both.push(Object.assign({}, c, {tag: "module, " + c.tag, root: false}));
            both.push(Object.assign({}, c, {tag: "resource root, " + c.tag, root: true}));
        }
        return both;
    }

    function test_zoneHeights(data) {
        const properties = Object.assign({width: 20, height: 116}, data.properties);
        const background = createTemporaryObject(data.root ? rootBackground : moduleBackground, testCase, properties);
        verify(background);
        compareZones(background, data.red, data.yellow, data.green);
        verify(Qt.colorEqual(zone(background, "redZone").color, colours.uiRed1000));
        verify(Qt.colorEqual(zone(background, "yellowZone").color, colours.uiYellow1000));
        verify(Qt.colorEqual(zone(background, "greenZone").color, colours.uiGreen1000));
    }

    function test_zonesFollowAResize() {
        const background = createTemporaryObject(moduleBackground, testCase, {width: 20, height: 116});
        background.height = 232;
        compareZones(background, 12, 48, 172);
    }

    function test_meterLoadsItsBackgroundWithItsRange_data() {
        return [
            {tag: "module", root: false},
            {tag: "resource root", root: true},
        ];
    }

    function test_meterLoadsItsBackgroundWithItsRange(data) {
        const meter = createTemporaryObject(data.root ? rootMeter : moduleMeter, testCase, {width: 20, height: 116, meterMinDb: -30, meterMaxDb: 0});
        verify(meter);
        compare(String(meter.meterBackground), "qrc:/MeterBackground.qml");
        verify(meter.showZeroIndicator);
        let loader = null;
        for (let i = 0; i < meter.children.length; ++i) {
            const child = meter.children[i];
            if (child.sourceComponent !== undefined)
                loader = child;
        }
        verify(loader);
        tryCompare(loader, "status", Loader.Ready);
        const background = loader.item;
        compare(background.meterMinDb, -30);
        compare(background.meterMaxDb, 0);
        compare(background.width, 20);
        compare(background.height, 116);
        // -30..0: green 33 dB, yellow 12 dB, no red.
        compareZones(background, 0, 116 * 12 / 45, 116 * 33 / 45);
    }

    // The visible marks, top down, with their y.
    function visibleMarks(scale) {
        const marks = [];
        for (let i = 0; i < scale.children.length; ++i) {
            const child = scale.children[i];
            if (child.modelData !== undefined && child.visible)
                marks.push({text: child.modelData.scaleText, y: child.y});
        }
        return marks.sort((a, b) => a.y - b.y);
    }

    function test_scaleMarks_data() {
        return [
            {tag: "-40..18", min: -40, max: 18, texts: ["Pk", "10", "0", "-10", "-20", "-30", "-40"], zeroY: 1 + 18 / 58 * 118},
            {tag: "-30..0: gain reduction", min: -30, max: 0, texts: ["0", "-10", "-20", "-30"], zeroY: 1},
            {tag: "minimum above maximum: empty", min: 18, max: -40, texts: []},
            {tag: "equal limits: empty", min: 0, max: 0, texts: []},
        ];
    }

    function test_scaleMarks(data) {
        const scale = createTemporaryObject(scaleComponent, testCase, {height: 120, meterMinDb: data.min, meterMaxDb: data.max});
        verify(scale);
        verify(scale.width > 0, "as wide as the text \"40\"");
        const marks = visibleMarks(scale);
        compare(marks.map(m => m.text), data.texts);
        if (data.zeroY !== undefined) {
            const zero = marks.find(m => m.text === "0");
            fuzzyCompare(zero.y, data.zeroY, 1e-6);
            compare(marks[0].y, 1, "the top level lies one pixel down");
            compare(marks[marks.length - 1].y, 119, "the bottom level lies one pixel up");
        }
    }

    function test_scaleFollowsItsLimitsAndSize() {
        const scale = createTemporaryObject(scaleComponent, testCase, {height: 120, meterMinDb: -40, meterMaxDb: 18});
        scale.meterMinDb = -30;
        scale.meterMaxDb = 0;
        compare(visibleMarks(scale).map(m => m.text), ["0", "-10", "-20", "-30"]);
        scale.height = 62;
        compare(visibleMarks(scale).map(m => m.y), [1, 21, 41, 61]);
    }

    function markCount(scale) {
        let count = 0;
        for (let i = 0; i < scale.children.length; ++i) {
            const child = scale.children[i];
            if (child.modelData !== undefined)
                ++count;
        }
        return count;
    }

    // Nothing is built before the scale first shows; then the marks are kept, so hiding and showing the
    // page again builds none anew.
    function test_marksAreBuiltAtTheFirstShowAndKept() {
        const scale = createTemporaryObject(scaleComponent, testCase, {height: 120, meterMinDb: -40, meterMaxDb: 18, visible: false});
        verify(scale);
        compare(markCount(scale), 0);
        scale.visible = true;
        compare(markCount(scale), 10);
        compare(visibleMarks(scale).length, 7);
        const first = scale.children[scale.children.length - 1];
        scale.visible = false;
        compare(markCount(scale), 10);
        scale.visible = true;
        compare(markCount(scale), 10);
        verify(scale.children[scale.children.length - 1] === first, "the same marks, not new ones");
    }
}
