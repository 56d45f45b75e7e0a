// The pan controls and their notched plate: the plate's outline in its edge cases, what a pan value draws,
// drags with real pointer events (travel, vertical damping, end stops, rounding), the highlight, the plate's
// mix and colour, and controls without a driver or with an empty range.
import QtQuick
import QtTest
import VODaz.KXApps
import VODaz.KXApps.Externals.HostGUI
import ConnectionInterfaceSingleton
import KXTest

KXTestCase {
    id: testCase
    name: "PanControls"
    width: 600
    height: 400
    visible: true
    when: windowShown

    property var mainWin: null
    readonly property Item theme: mainWin ? mainWin.theme : null
    readonly property var mainWindow: mainWin
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")
    readonly property AppColours colours: AppColours {
    }

    Component {
        id: holderComponent
        Item {
            width: 300
            height: 100
            property alias plate: plate
            TitleWithCenterNotch {
                id: plate
                width: 300
                height: 40
                notchColor: "red"
            }
        }
    }
    Component {
        id: floatDriver
        QtObject {
            property real floatValue: 0.5
            property var writes: []
            onFloatValueChanged: writes.push(floatValue)
        }
    }
    Component {
        id: channelStandIn
        QtObject {
            property var panDriver: null
            property string shortDesignator: "Ip1"
            property int channelColorId: 3
            property bool isInputGroupChannel: false
        }
    }
    Component {
        id: readCounting
        ReadCountingDriver {}
    }
    Component {
        id: panComponent
        PanControl {
            x: 50
            y: 50
            width: 200
            height: 100
        }
    }
    // An integer driver over min()..max(), as a parameter driver offers it.
    Component {
        id: intDriver
        QtObject {
            property int value: 0
            property int low: 0
            property int high: 100
            property var writes: []
            onValueChanged: writes.push(value)
            function min() {
                return low;
            }
            function max() {
                return high;
            }
        }
    }
    Component {
        id: straightComponent
        StraightPanControl {
            x: 50
            y: 50
            width: 400
            height: 200
        }
    }

    SignalSpy {
        id: changedSpy
        signalName: "panChanged"
    }
    SignalSpy {
        id: focusSpy
        signalName: "mouseFocus"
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

    // --- The notched plate ---

    function test_plateOutline_data() {
        return [
            {tag: "sharp corners at radius 0", props: {}, xLeftTop: 90, xRightTop: 210, r: 0, yBottom: 40},
            {tag: "radius limited by the tab height", props: {radius: 20}, xLeftTop: 90, xRightTop: 210, r: 12, yBottom: 40},
            {tag: "radius limited by the flat top", props: {topRadius: 20, notchWidth: 60, notchHeight: 100}, xLeftTop: 120, xRightTop: 180, r: 9, yBottom: 100},
            {tag: "triangle at notch width 0", props: {radius: 20, notchWidth: 0}, xLeftTop: 150, xRightTop: 150, r: 0, yBottom: 40},
            {tag: "fractional height truncated", props: {notchHeight: 27.6}, xLeftTop: 90, xRightTop: 210, r: 0, yBottom: 27}
        ];
    }
    function test_plateOutline(data) {
        const holder = createTemporaryObject(holderComponent, testCase);
        const plate = holder.plate;
        plate.notchHeight = 40;
        for (const key in data.props)
            plate[key] = data.props[key];
        const outline = findChild(plate, "outline");
        verify(outline);
        compare(outline.yBottomOffset, 10);
        compare(outline.yBottom, data.yBottom);
        compare(outline.xLeftTop, data.xLeftTop);
        compare(outline.xRightTop, data.xRightTop);
        compare(outline.xLeftSlopeBottom, data.xLeftTop - 30);
        compare(outline.xRightSlopeBottom, data.xRightTop + 30);
        fuzzyCompare(outline.cornerRadius, data.r, 1e-9);
        // The side's unit vector points along the side.
        fuzzyCompare(Math.hypot(outline.xSlopeUnit, outline.ySlopeUnit), 1, 1e-9);
        fuzzyCompare(outline.xSlopeUnit / outline.ySlopeUnit, 30 / (data.yBottom - 10), 1e-9);
    }

    function test_plateBandAlone() {
        const holder = createTemporaryObject(holderComponent, testCase);
        const plate = holder.plate;
        plate.sideSlopeWidth = 0;
        plate.notchHeight = 10; // the band's thickness: no tab height
        plate.radius = 5;
        const outline = findChild(plate, "outline");
        compare(outline.slopeLength, 0);
        compare(outline.xSlopeUnit, 0);
        compare(outline.ySlopeUnit, 0);
        compare(outline.cornerRadius, 0);
    }

    function test_plateHiddenAtHeightZero() {
        const holder = createTemporaryObject(holderComponent, testCase);
        verify(holder.plate.visible);
        holder.plate.height = 0;
        verify(!holder.plate.visible);
    }

    // Drawn: the band fills the bottom edge, the tab its middle, the corners beside the tab stay empty.
    function test_platePicture() {
        const holder = createTemporaryObject(holderComponent, testCase, {x: 10, y: 10});
        holder.plate.notchHeight = 40;
        Frame.drawn(holder);
        const image = grabImage(holder);
        const red = Qt.color("red");
        compare(image.pixel(150, 20), red); // the tab
        compare(image.pixel(5, 36), red); // the band
        compare(image.pixel(295, 36), red);
        verify(image.pixel(20, 5) !== red); // beside the tab
        verify(image.pixel(280, 5) !== red);
        compare(Qt.colorEqual(image.pixel(20, 5), red), false);
    }

    // --- The pan control ---

    function makePan(value, properties) {
        const driver = createTemporaryObject(floatDriver, testCase, {floatValue: value});
        const channel = createTemporaryObject(channelStandIn, testCase, {panDriver: driver});
        const pan = createTemporaryObject(panComponent, testCase, Object.assign({driver: driver, channel: channel, mixChannel: channel}, properties || {}));
        verify(pan);
        driver.writes = [];
        changedSpy.clear();
        changedSpy.target = pan;
        return pan;
    }

    function test_panCentre_data() {
        return [
            {tag: "0.49", value: 0.49, bar: false, left: true, right: false},
            {tag: "0.491", value: 0.491, bar: false, left: true, right: false},
            {tag: "0.5", value: 0.5, bar: true, left: false, right: false},
            {tag: "0.509", value: 0.509, bar: false, left: false, right: true},
            {tag: "0.51", value: 0.51, bar: false, left: false, right: true}
        ];
    }
    function test_panCentre(data) {
        const pan = makePan(data.value);
        const knob = findChild(pan, "knob");
        const range = findChild(pan, "knobRange");
        compare(knob.width > 0, data.bar);
        if (data.bar) {
            fuzzyCompare(knob.width, 0.02 * pan.width, 1e-9);
            fuzzyCompare(knob.height, range.height / 2, 1e-9);
        }
        compare(findChild(pan, "leftKnobTether").visible, data.left);
        compare(findChild(pan, "rightKnobTether").visible, data.right);
    }

    // The tethers reach from the centre line to the ends at 0 and 1.
    function test_panTetherEnds() {
        const pan = makePan(0);
        const range = findChild(pan, "knobRange");
        const left = findChild(pan, "leftKnobTether");
        compare(left.x, 0);
        compare(left.width, range.width / 2);
        pan.driver.floatValue = 1;
        const right = findChild(pan, "rightKnobTether");
        compare(right.x, range.width / 2);
        compare(right.width, range.width / 2);
    }

    // Level with the press point 0.56 W sweeps the whole range; each 1.2 H away from it halves the travel.
    function test_panDamping_data() {
        return [
            {tag: "level", dy: 0, expected: 0.25},
            {tag: "1.2 H away", dy: 120, expected: 0.125},
            {tag: "2.4 H away", dy: -240, expected: 0.0625}
        ];
    }
    function test_panDamping(data) {
        const pan = makePan(0.2, {y: 300});
        const range = findChild(pan, "knobRange");
        const travel = 0.25 * 0.56 * pan.width; // a quarter of the range, undamped
        mousePress(range, 20, 30);
        mouseMove(range, 20, 30 + data.dy, -1, Qt.LeftButton);
        mouseMove(range, 20 + travel, 30 + data.dy, -1, Qt.LeftButton);
        mouseRelease(range, 20 + travel, 30 + data.dy);
        fuzzyCompare(pan.driver.floatValue, 0.2 + data.expected, 1e-6);
        // Unrounded: the driver gets the running value itself.
        compare(pan.driver.writes.length, 1);
    }

    function test_panEndStops() {
        const pan = makePan(0.9);
        const range = findChild(pan, "knobRange");
        mousePress(range, 10, 30);
        mouseMove(range, 60, 30, -1, Qt.LeftButton); // far past the right end
        compare(pan.driver.floatValue, 1);
        mouseMove(range, 70, 30, -1, Qt.LeftButton); // still pushing: no change, still reported
        compare(changedSpy.count, 2);
        mouseMove(range, 69, 30, -1, Qt.LeftButton); // back: at once below the end
        verify(pan.driver.floatValue < 1);
        compare(changedSpy.count, 3);
        mouseRelease(range, 69, 30);
    }

    // Press to release highlights knob, tethers and border, also without any move.
    function test_panHighlight() {
        const pan = makePan(0.3);
        const range = findChild(pan, "knobRange");
        const border = findChild(pan, "highlightBorder");
        const tether = findChild(pan, "leftKnobTether");
        compare(border.border.color, Qt.color("transparent"));
        mousePress(range, 10, 10);
        verify(pan.activePanHold);
        compare(border.border.color, colours.kxYellow);
        compare(tether.color, colours.uiYellow);
        compare(changedSpy.count, 0);
        mouseRelease(range, 10, 10);
        verify(!pan.activePanHold);
        compare(tether.color, Qt.color("white"));
    }

    // The plate names the main LR channel for an input or group mix, else the mix itself.
    function test_panPlate_data() {
        return [
            {tag: "mix channel", inputGroup: false, colourId: 3, routed: false},
            {tag: "input or group: main LR", inputGroup: true, colourId: 3, routed: true},
            {tag: "colour 0", inputGroup: false, colourId: 0, routed: false},
            {tag: "colour 8", inputGroup: false, colourId: 8, routed: false},
            {tag: "colour -1", inputGroup: false, colourId: -1, routed: false}
        ];
    }
    function test_panPlate(data) {
        const pan = makePan(0.5);
        const mix = createTemporaryObject(channelStandIn, testCase, {shortDesignator: "Aux2", channelColorId: data.colourId, isInputGroupChannel: data.inputGroup});
        const mainLR = createTemporaryObject(channelStandIn, testCase, {shortDesignator: "LR", channelColorId: 6});
        pan.mainLRChannel = mainLR;
        pan.mixChannel = mix;
        const plate = findChild(pan, "mixIndicator");
        const shown = data.routed ? mainLR : mix;
        compare(plate.title, shown.shortDesignator);
        compare(plate.notchColor, colours.kxDarkColor(shown.channelColorId));
        if (!data.routed && (data.colourId < 1 || data.colourId > 7))
            compare(plate.notchColor, colours.kxBlack);
        compare(plate.height, 0.4 * pan.height);
        compare(plate.notchHeight, Math.floor(plate.height));
    }

    // The real channel manager's main LR channel is the default.
    function test_panMainLRDefault() {
        const pan = makePan(0.5);
        compare(pan.mainLRChannel, ConnectionInterface.channelManager ? ConnectionInterface.channelManager.mainLRChannel : null);
    }

    function test_panWithoutPanDriver() {
        const pan = makePan(0.3);
        const driver = pan.driver;
        pan.channel.panDriver = null;
        const range = findChild(pan, "knobRange");
        verify(!range.visible);
        mousePress(pan, 0.5 * pan.width, 0.3 * pan.height);
        mouseMove(pan, 0.5 * pan.width + 40, 0.3 * pan.height, -1, Qt.LeftButton);
        mouseRelease(pan, 0.5 * pan.width + 40, 0.3 * pan.height);
        compare(driver.floatValue, 0.3);
        compare(changedSpy.count, 0);
    }

    // A resize lays the control out again without reading its driver.
    function test_panResizeReadsNoDriver() {
        const pan = makePan(0.25);
        const counting = createTemporaryObject(readCounting, testCase, {floatValue: 0.25});
        pan.driver = counting;
        const before = counting.reads;
        pan.width = 320;
        pan.height = 140;
        compare(counting.reads, before);
        fuzzyCompare(findChild(pan, "leftKnobTether").width, findChild(pan, "knobRange").width / 4, 1e-6);
    }

    // --- The straight pan control ---

    function makeStraight(value, low, high) {
        const driver = createTemporaryObject(intDriver, testCase, {value: value, low: low, high: high});
        const control = createTemporaryObject(straightComponent, testCase, {driver: driver});
        verify(control);
        driver.writes = [];
        focusSpy.clear();
        focusSpy.target = control;
        return control;
    }

    function test_straightCentre_data() {
        return [
            {tag: "48", value: 48, bar: false, left: true, right: false},
            {tag: "49", value: 49, bar: true, left: false, right: false},
            {tag: "50", value: 50, bar: true, left: false, right: false},
            {tag: "51", value: 51, bar: true, left: false, right: false},
            {tag: "52", value: 52, bar: false, left: false, right: true}
        ];
    }
    function test_straightCentre(data) {
        const control = makeStraight(data.value, 0, 100);
        const knob = findChild(control, "knob");
        compare(knob.width > 0, data.bar);
        if (data.bar) {
            fuzzyCompare(knob.width, 0.03 * control.width, 1e-9);
            compare(knob.height, findChild(control, "knobRange").height);
        }
        compare(findChild(control, "leftKnobTether").visible, data.left);
        compare(findChild(control, "rightKnobTether").visible, data.right);
    }

    // Drags with a settled hold: rounding at every step (halves upward), end stops, vertical damping.
    function straightDrag(control, moves) {
        const range = findChild(control, "knobRange");
        const start = range.mapToItem(control, range.width / 2, range.height / 2);
        let x = start.x;
        let y = start.y;
        mousePress(control, x, y);
        tryCompare(focusSpy, "count", 1);
        compare(focusSpy.signalArguments[0][0], true);
        for (const move of moves) {
            x += move[0];
            y += move[1];
            mouseMove(control, x, y, -1, Qt.LeftButton);
        }
        mouseRelease(control, x, y);
        compare(focusSpy.count, 2);
        compare(focusSpy.signalArguments[1][0], false);
    }

    function test_straightDrag_data() {
        // Free width 0.9 W = 360 px over 0..100: 3.6 px a unit.
        return [
            {tag: "level", start: 20, moves: [[36, 0]], expected: [30]},
            {tag: "rounding, halves upward", start: 20, moves: [[1.8, 0]], expected: [21]},
            {tag: "less than half a unit is lost", start: 20, moves: [[1, 0], [1, 0], [1, 0]], expected: []},
            {tag: "end stop and back", start: 95, moves: [[72, 0], [10, 0], [-3.6, 0]], expected: [100, 99]},
            {tag: "a tenth of the window's height away halves it", start: 20, moves: [[0, 142.6], [36, 0]], expected: [25]}
        ];
    }
    function test_straightDrag(data) {
        const control = makeStraight(data.start, 0, 100);
        straightDrag(control, data.moves);
        compare(control.driver.writes.filter((v, i, a) => i === 0 || v !== a[i - 1]), data.expected);
    }

    function test_straightHighlight() {
        const control = makeStraight(20, 0, 100);
        const border = findChild(control, "panSelectedBorder");
        compare(border.border.color, Qt.color("transparent"));
        mousePress(control, 200, control.height / 2);
        tryCompare(border.border, "color", colours.kxYellow);
        compare(findChild(control, "leftKnobTether").color, colours.uiYellow);
        mouseRelease(control, 200, control.height / 2);
        compare(border.border.color, Qt.color("transparent"));
    }

    // Without a driver: the centred bar, highlight and focus, no write. A driver reporting 0 for both ends
    // (no recipient): nothing drawn, nothing written.
    function test_straightWithoutRange_data() {
        return [
            {tag: "no driver", driver: false, bar: true},
            {tag: "min equals max", driver: true, bar: false}
        ];
    }
    function test_straightWithoutRange(data) {
        const control = data.driver ? makeStraight(0, 0, 0) : createTemporaryObject(straightComponent, testCase);
        focusSpy.clear();
        focusSpy.target = control;
        compare(findChild(control, "knob").width > 0, data.bar);
        verify(!findChild(control, "leftKnobTether").visible);
        verify(!findChild(control, "rightKnobTether").visible);
        straightDrag(control, [[40, 0], [-100, 0]]);
        if (data.driver)
            compare(control.driver.writes, []);
        else
            compare(control.defaultDriver.value, 0.5);
    }

    // The real drivers: a pan drag writes a float driver's position; a parameter driver that reports no
    // range takes no write from a straight drag.
    function test_realDrivers() {
        const cc = TestConsole.ccDriver(0, 100, 20, 5);
        cc.floatValue = 0.5;
        const channel = createTemporaryObject(channelStandIn, testCase, {panDriver: cc});
        const pan = createTemporaryObject(panComponent, testCase, {driver: cc, channel: channel, mixChannel: channel});
        const range = findChild(pan, "knobRange");
        mousePress(range, 20, 30);
        mouseMove(range, 20 + 0.56 * pan.width / 4, 30, -1, Qt.LeftButton);
        mouseRelease(range, 20 + 0.56 * pan.width / 4, 30);
        fuzzyCompare(cc.floatValue, 0.75, 0.02);
        compare(pan.driverFloatValueProperty, cc.floatValue);

        // The gate reports no range for this parameter: min() and max() are both 0.
        const param = TestConsole.paramDriver(17, 31);
        param.value = 20;
        compare(param.min(), param.max());
        const straight = createTemporaryObject(straightComponent, testCase, {driver: param});
        focusSpy.clear();
        focusSpy.target = straight;
        compare(findChild(straight, "knob").width, 0);
        straightDrag(straight, [[40, 0], [-80, 0]]);
        compare(param.value, 20);
    }
}
