// The meter controller and the gain-reduction meter: the mask height a level gives, the gate on
// visibility and the metering setting, the level without a driver, the zero line and that a hidden meter
// never reads its driver.
import QtQuick
import QtTest
import VODaz
import KXTest
import GuiSettingsSingleton

KXTestCase {
    id: testCase
    name: "Meters"
    width: 400
    height: 400
    visible: true
    when: windowShown

    property var mainWin: null
    readonly property Item theme: mainWin ? mainWin.theme : null
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")

    Component {
        id: meterComponent
        MeterController {
            width: 20
            height: 116
        }
    }
    Component {
        id: grComponent
        GRMeter {
            width: 20
            height: 120
        }
    }
    Component {
        id: gainDriver
        QtObject {
            property int gain: 0
        }
    }
    Component {
        id: countingDriver
        ReadCountingDriver {}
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
        GuiSettings.metersEnabled = true;
    }

    function cleanup() {
        GuiSettings.metersEnabled = true;
    }

    function makeMeter(component, properties) {
        const meter = createTemporaryObject(component, testCase, properties);
        verify(meter);
        return meter;
    }

    function test_level_data() {
        // 116 px over -40..18 dB: 2 px a dB. The mask covers the top down to the level.
        return [
            {tag: "0 dB: lower 40/58 lit", db: 0, mask: 36},
            {tag: "at the top", db: 18, mask: 0},
            {tag: "above the top: all lit", db: 20, mask: 0},
            {tag: "below the bottom: all masked", db: -50, mask: 116},
            {tag: "hidden: bottom", db: 0, properties: {visible: false}, mask: 116},
            {tag: "metering off: bottom", db: 0, metersOff: true, mask: 116},
            {tag: "no driver: the offset", db: null, properties: {gainOffset: -6}, mask: 48},
            {tag: "a driver: no offset", db: 0, properties: {gainOffset: -6}, mask: 36},
            {tag: "own range -72..18", db: -27, properties: {meterMinDb: -72, meterMaxDb: 18}, mask: 116 * 45 / 90},
        ];
    }

    function test_level(data) {
        if (data.metersOff)
            GuiSettings.metersEnabled = false;
        const driver = data.db === null ? null : createTemporaryObject(gainDriver, testCase, {gain: data.db * 256});
        const meter = makeMeter(meterComponent, Object.assign({driver: driver}, data.properties || {}));
        fuzzyCompare(meter.clipRectangle.clipHeight, data.mask, 1e-3);
        verify(!meter.clipRectangle.invertY);
    }

    function test_levelFollowsTheGate() {
        const driver = createTemporaryObject(gainDriver, testCase, {gain: 0});
        const meter = makeMeter(meterComponent, {driver: driver});
        fuzzyCompare(meter.clipRectangle.clipHeight, 36, 1e-3);
        GuiSettings.metersEnabled = false;
        compare(meter.meterValue, -40 * 256);
        fuzzyCompare(meter.clipRectangle.clipHeight, 116, 1e-3);
        GuiSettings.metersEnabled = true;
        driver.gain = 9 * 256;
        fuzzyCompare(meter.clipRectangle.clipHeight, 18, 1e-3);
        meter.visible = false;
        fuzzyCompare(meter.clipRectangle.clipHeight, 116, 1e-3);
    }

    function test_grMeter_data() {
        // 120 px over 0..-30 dB: the mask covers the bottom, the red hangs from the top.
        return [
            {tag: "-15 dB: top half red", db: -15, red: 60},
            {tag: "-10 dB: top third red", db: -10, red: 40},
            {tag: "0 dB: none", db: 0, red: 0},
            {tag: "+3 dB: none", db: 3, red: 0},
            {tag: "-30 dB: all red", db: -30, red: 120},
            {tag: "-40 dB: all red", db: -40, red: 120},
            {tag: "no reading yet (minus infinity): none", gain: -32767, red: 0},
            {tag: "metering off: none", db: -15, metersOff: true, red: 0},
        ];
    }

    function test_grMeter(data) {
        if (data.metersOff)
            GuiSettings.metersEnabled = false;
        const driver = createTemporaryObject(gainDriver, testCase, {gain: data.gain !== undefined ? data.gain : data.db * 256});
        const meter = makeMeter(grComponent, {driver: driver});
        compare(meter.color, Qt.color("red"));
        verify(meter.meterClipRectangle.invertY);
        fuzzyCompare(120 - meter.meterClipRectangle.clipHeight, data.red, 1e-3);
    }

    // Catches a mask computed against the default range before the meter's own range is bound.
    function test_grMeterStartsWithoutRed() {
        const meter = makeMeter(grComponent, {});
        compare(meter.meterValue, 0);
        compare(meter.clipRectangle.clipHeight, 120);
        const noDriver = makeMeter(grComponent, {driver: null});
        compare(noDriver.clipRectangle.clipHeight, 120);
    }

    function test_maskLook() {
        const meter = makeMeter(meterComponent, {});
        compare(meter.clipRectangle.color, Qt.rgba(0, 0, 0, 0.8));
        meter.meterClipOpacity = 0.5;
        compare(meter.clipRectangle.color, Qt.rgba(0, 0, 0, 0.5));
    }

    function zeroLine(meter) {
        for (const child of Array.from(meter.children))
            if (child.objectName === "" && child.color !== undefined && child.border !== undefined)
                return child;
        return null;
    }

    function test_zeroLine_data() {
        return [
            {tag: "100 px high", height: 100, lineHeight: 100 / 136, y: 100 - 100 * 40 / 58},
            {tag: "136 px high", height: 136, lineHeight: 1, y: 136 - 136 * 40 / 58},
            {tag: "300 px high", height: 300, lineHeight: 1, y: 300 - 300 * 40 / 58},
            {tag: "empty range", height: 100, properties: {meterMinDb: -10, meterMaxDb: -10}, lineHeight: 100 / 136, y: 0},
            {tag: "empty range at 0 dB", height: 100, properties: {meterMinDb: 0, meterMaxDb: 0}, lineHeight: 100 / 136, y: 0},
        ];
    }

    function test_zeroLine(data) {
        const meter = makeMeter(meterComponent, Object.assign({height: data.height, showZeroIndicator: true}, data.properties || {}));
        const line = zeroLine(meter);
        verify(line);
        verify(line.visible);
        compare(line.color, Qt.color("#C1C1C1"));
        fuzzyCompare(line.height, data.lineHeight, 1e-6);
        fuzzyCompare(line.y, data.y, 1e-6);
        compare(line.width, 18);
        compare(line.x, 1);
        verify(!isNaN(meter.clipRectangle.clipHeight));
    }

    function test_backgroundTakesTheRangeAtLoad() {
        const meter = makeMeter(meterComponent, {meterMinDb: -72, meterMaxDb: 12, meterBackground: Qt.resolvedUrl("data/MeterBackgroundStub.qml")});
        const loader = Array.from(meter.children).find(child => child.item !== undefined);
        tryCompare(loader, "status", Loader.Ready);
        compare(loader.item.meterMinDb, -72);
        compare(loader.item.meterMaxDb, 0, "a zero end is left alone");
        verify(zeroLine(meter).visible);
        meter.meterMinDb = -40;
        compare(loader.item.meterMinDb, -72, "copied at load only");
        meter.meterBackground = "";
        compare(loader.item, null);
        verify(!zeroLine(meter).visible);
    }

    function test_zeroLineHiddenWithoutBackground() {
        const meter = makeMeter(meterComponent, {});
        verify(!zeroLine(meter).visible);
    }

    function test_noReadsWhileGated_data() {
        return [
            {tag: "hidden", properties: {visible: false}},
            {tag: "metering off", metersOff: true, properties: {}},
        ];
    }

    function test_noReadsWhileGated(data) {
        if (data.metersOff)
            GuiSettings.metersEnabled = false;
        const driver = createTemporaryObject(countingDriver, testCase);
        makeMeter(meterComponent, Object.assign({driver: driver}, data.properties));
        const before = driver.reads;
        for (let i = 1; i <= 100; ++i)
            driver.gain = -i * 256;
        compare(driver.reads - before, 0);
        compare(before, 0);
    }
}
