// The equaliser graph: single selection kept in step in bands and handles, a tap sending the handle's own
// position once, the pinch spread in millimetres, the menu gestures, pressed-state queries, the analyser
// overlay's bindings, what overview mode leaves out and when the scale canvas paints; and, bound to the
// real parametric-EQ holder of a selected input, drags and pinches written to its drivers and the mirror.
import QtQuick
import QtTest
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import KXTest
import PersistentLocalSettingsSingleton

KXTestCase {
    id: testCase
    name: "PEQ"
    width: 820
    height: 420
    visible: true
    when: windowShown

    property real heightScalingFactor: 1.0

    Component {
        id: peqComponent
        PEQ {
            bandList: [
                PEQQmlBand {},
                PEQQmlBand {},
                PEQQmlBand {}
            ]
        }
    }

    // Four bands and the high-pass band, as the channel's equaliser screen lists them. Without a border the
    // back-end covers the graph: 10 px per dB, and graph and back-end pixels coincide.
    Component {
        id: holderPeqComponent
        PEQ {
            width: 800
            height: 400
            border.width: 0
            bandList: [
                PEQQmlBand {},
                PEQQmlBand {},
                PEQQmlBand {},
                PEQQmlBand {},
                HPFQmlBand {}
            ]
        }
    }

    SignalSpy {
        id: spy
    }
    SignalSpy {
        id: paintSpy
        signalName: "paint"
    }

    // The console's parametric-EQ destination and the parameters of band 2.
    readonly property int peqDest: 17
    readonly property int band2Gain: 16
    readonly property int band2Freq: 17
    readonly property int band2Width: 18
    readonly property int inputIndex: 4
    // Frequency codes: 20 Hz and 20 kHz at the axis ends, 1 kHz for band 2 (x = 453 on 800 px).
    readonly property int code20Hz: 10699
    readonly property int code20kHz: 56622
    readonly property int code1kHz: 36707

    function init() {
        WarningCheck.failOnWarnings();
    }
    function cleanup() {
        PersistentLocalSettings.doubleClickMenu.value = false;
        spy.target = null;
        paintSpy.target = null;
    }

    // Without a holder every band sits at one point; the handles are spread out by hand.
    function makePeq(props) {
        const peq = createTemporaryObject(peqComponent, testCase, props || {});
        verify(peq);
        const points = [Qt.point(100, 100), Qt.point(300, 200), Qt.point(500, 150)];
        for (let i = 0; i < 3; ++i)
            handle(peq, i).dragPoint = points[i];
        Frame.drawn(peq);
        return peq;
    }
    function handle(peq, i) {
        const h = findChild(peq, "bandHandle" + i);
        verify(h, "handle " + i);
        return h;
    }

    // Input 5 selected and its equaliser flat, band 2 moved to 1 kHz so that no other handle covers it.
    function makeHolderPeq() {
        const channels = ConnectionInterface.channelManager;
        channels.selected.channel = channels.inputChannels.get(inputIndex);
        const holder = channels.selected.channelDrivers.peqDriverHolder;
        verify(holder);
        holder.flat();
        holder.freqDrivers.get(1).value = code1kHz;
        const peq = createTemporaryObject(holderPeqComponent, testCase, {driver: holder});
        verify(peq);
        tryVerify(() => Math.abs(handle(peq, 1).dragPoint.x - 453) < 1, 2000, "band 2 drawn at 1 kHz");
        compare(handle(peq, 1).dragPoint.y, 200.5, "at 0 dB");
        return {peq: peq, holder: holder};
    }

    // The graph's gain marks top to bottom, as [text, whether it lies below 0 dB]: the labels in the column
    // of the 0 dB label.
    function gainMarks(graph) {
        const item = findChild(graph, "scaleLabelsLoader").item;
        const labels = [];
        for (let i = 0; i < item.children.length; ++i) {
            if (item.children[i].text)
                labels.push(item.children[i]);
        }
        const zero = labels.find(t => t.text === "0");
        verify(zero, "a 0 dB label");
        const centre = t => t.x + t.width / 2;
        return labels.filter(t => Math.abs(centre(t) - centre(zero)) < 1).sort((a, b) => a.y - b.y).map(t => [t.text, t.y > zero.y]);
    }
    function verifySignedMarks(graph) {
        const marks = gainMarks(graph);
        verify(marks.some(([text, below]) => below), "marks below 0 dB: " + JSON.stringify(marks));
        for (const [text, below] of marks)
            compare(text.startsWith("-"), below, "the mark " + text);
    }

    // Above 0 dB the marks read as numbers, below it with their minus sign.
    function test_gainMarksCarryTheirSign() {
        verifySignedMarks(makeHolderPeq().peq);
    }

    function test_singleSelection() {
        const peq = makePeq({singleSelection: true});
        const bands = peq.bandList;
        bands[0].bandSelected = true;
        handle(peq, 0).selected = true;
        mousePress(peq, 500, 150);
        verify(peq.dragging);
        verify(peq.isBandPressed(2));
        verify(!peq.isBandPressed(0));
        mouseRelease(peq, 500, 150);
        verify(!peq.dragging);
        compare([bands[0].bandSelected, bands[1].bandSelected, bands[2].bandSelected], [false, false, true]);
        compare([handle(peq, 0).selected, handle(peq, 1).selected, handle(peq, 2).selected], [false, false, true]);
        // A press on a selected handle keeps it selected.
        mouseClick(peq, 500, 150);
        verify(bands[2].bandSelected && handle(peq, 2).selected);
    }

    function test_tapSendsOwnPositionOnceOnRelease() {
        const peq = makePeq();
        const h = handle(peq, 2);
        spy.signalName = "draggedSignal";
        spy.target = h;
        spy.clear();
        mousePress(peq, 503, 147);
        compare(spy.count, 0);
        mouseRelease(peq, 503, 147);
        compare(spy.count, 1);
        compare(spy.signalArguments[0][0], 500);
        compare(spy.signalArguments[0][1], 150);
    }

    function test_pinchSpread_data() {
        const mm = Screen.pixelDensity;
        return [
            {tag: "spread 10 mm", a: [0, 0, 0, 0], b: [20 * mm, 0, 10 * mm, 0], expected: 10},
            {tag: "close 5 mm", a: [0, 0, 0, 0], b: [0, 5 * mm, 0, 10 * mm], expected: -5},
            {tag: "moved together", a: [3, 3, 0, 0], b: [3 + 4 * mm, 3, 4 * mm, 0], expected: 0},
        ];
    }
    function test_pinchSpread(data) {
        const peq = makePeq();
        const point = v => ({x: v[0], y: v[1], previousX: v[2], previousY: v[3]});
        fuzzyCompare(peq.pinchSpreadMillimetres(point(data.a), point(data.b)), data.expected, 1e-9);
    }

    function test_twoFingerPinchIsAccepted() {
        const peq = makePeq();
        const area = findChild(peq, "pinchArea");
        verify(area.enabled);
        const mm = Screen.pixelDensity;
        touchEvent(peq).press(0, peq, 300, 300).press(1, peq, 300 + 10 * mm, 300).commit();
        touchEvent(peq).move(0, peq, 300, 300).move(1, peq, 300 + 20 * mm, 300).commit();
        touchEvent(peq).release(0, peq, 300, 300).release(1, peq, 300 + 20 * mm, 300).commit();
        // The pinch only changes widths: it neither selects a band nor counts as a handle drag.
        compare(peq.bandList[0].bandSelected || peq.bandList[1].bandSelected || peq.bandList[2].bandSelected, false);
        verify(!peq.dragging);
    }

    function test_menuGestures() {
        const peq = makePeq();
        spy.signalName = "actionRightClicked";
        spy.target = peq;
        spy.clear();
        PersistentLocalSettings.doubleClickMenu.value = true;
        mouseClick(peq, 700, 350, Qt.RightButton);
        compare(spy.count, 0);
        PersistentLocalSettings.doubleClickMenu.value = false;
        mouseClick(peq, 700, 350, Qt.RightButton);
        compare(spy.count, 1);
        spy.signalName = "actionDoubleClicked";
        spy.clear();
        mouseDoubleClickSequence(peq, 700, 350);
        compare(spy.count, 1);
    }

    function test_isBandPressedOutOfRange_data() {
        return [{tag: "negative", index: -1}, {tag: "past the end", index: 3}, {tag: "far", index: 100}];
    }
    function test_isBandPressedOutOfRange(data) {
        compare(makePeq().isBandPressed(data.index), false);
    }

    function test_overlayBindings() {
        const peq = makePeq({rtaGraphVisible: true});
        const overlay = findChild(peq, "rtaOverlayLoader").item;
        verify(overlay);
        compare(overlay.opacity, 0, "no analyser manager: invisible");
        compare(overlay.maxIndicator, false);
        compare(overlay.followModeDifferentChannel, false);
        fuzzyCompare(overlay.bandWidth, overlay.width / 61 * 0.4, 1e-6);
        compare(overlay.leftBase, overlay.height);
        peq.rtaControls = {maxIndicator: true};
        compare(overlay.maxIndicator, true);
    }

    function test_overviewModeCarriesNoExtras() {
        const peq = makePeq({overviewMode: true});
        compare(findChild(peq, "rtaOverlayLoader").item, null);
        compare(findChild(peq, "scaleCanvasLoader").item, null);
        compare(findChild(peq, "scaleLabelsLoader").item, null);
        verify(!findChild(peq, "pinchArea").enabled);
        verify(!handle(peq, 0).visible);
        compare(findChild(peq, "peqBackEnd").fillCurves, false);
    }

    function test_disabledBandHasDisabledHandle() {
        const peq = makePeq();
        verify(handle(peq, 1).enabled);
        peq.bandList[1].drawBand = false;
        verify(!handle(peq, 1).enabled);
        peq.disableBandDragHandles = true;
        verify(!handle(peq, 0).enabled);
    }

    // The band turns the pixel into a frequency code across the axis and a gain of 10 px per dB; the holder
    // writes both drivers at once, and the next tick sends them into the mirror.
    function test_dragWritesTheHolderAndTheMirror() {
        const fixture = makeHolderPeq();
        const others = () => [0, 2, 3].map(i => [fixture.holder.freqDrivers.get(i).value,
                                                 fixture.holder.gainDrivers.get(i).value]);
        const othersBefore = others();
        const start = handle(fixture.peq, 1).dragPoint;
        const from = Qt.point(Math.trunc(start.x), Math.trunc(start.y));
        mousePress(fixture.peq, from.x, from.y);
        mouseMove(fixture.peq, 400, 170);
        mouseMove(fixture.peq, 400, 140);
        mouseRelease(fixture.peq, 400, 140);
        const code = code20Hz + Math.floor((code20kHz - code20Hz) * 400 / 800);
        const gain = 0x8000 + 6 * 256;
        compare(fixture.holder.freqDrivers.get(1).value, code);
        compare(fixture.holder.gainDrivers.get(1).value, gain, "+6 dB");
        compare(others(), othersBefore, "the other bands stay");
        TestConsole.runTicks();
        compare(TestConsole.mirrorValueOf(peqDest, band2Freq, inputIndex), code);
        compare(TestConsole.mirrorValueOf(peqDest, band2Gain, inputIndex), gain);
        // The back-end redraws the band where it was dropped, and the handle follows.
        tryVerify(() => Math.abs(handle(fixture.peq, 1).dragPoint.x - 400) < 1
                  && Math.abs(handle(fixture.peq, 1).dragPoint.y - 140.5) < 1, 2000, "handle at the drop point");
    }

    // Two fingers spread on the background narrow the selected band only: the band's width falls by 1/50
    // of its range per millimetre, and the holder keeps it in steps of 256.
    function test_pinchNarrowsTheSelectedBandThroughTheHolder() {
        const fixture = makeHolderPeq();
        const widths = () => [0, 1, 2, 3].map(i => fixture.holder.widthDrivers.get(i).value);
        compare(widths(), [15, 15, 15, 15], "flat: width 0.5");
        const point = handle(fixture.peq, 1).dragPoint;
        mouseClick(fixture.peq, Math.trunc(point.x), Math.trunc(point.y));
        verify(fixture.peq.bandList[1].bandSelected);
        const spread = Math.round(10 * Screen.pixelDensity);
        touchEvent(fixture.peq).press(0, fixture.peq, 200, 350).press(1, fixture.peq, 300, 350).commit();
        touchEvent(fixture.peq).move(0, fixture.peq, 200, 350).move(1, fixture.peq, 300 + spread, 350).commit();
        touchEvent(fixture.peq).release(0, fixture.peq, 200, 350).release(1, fixture.peq, 300 + spread, 350).commit();
        const millimetres = spread / Screen.pixelDensity;
        const expected = Math.floor(Math.trunc(15 * 256 - 6272 / 50 * millimetres) / 256);
        compare(expected, 10, "about 10 mm");
        compare(widths(), [15, expected, 15, 15]);
        TestConsole.runTicks();
        compare(TestConsole.mirrorValueOf(peqDest, band2Width, inputIndex), expected);
    }

    // The grid is drawn once when the canvas can paint and again only when the back-end announces new
    // scale paths; moving a band redraws the curves, not the grid.
    function test_scaleCanvasPaintsOnlyOnScaleChanges() {
        const peq = createTemporaryObject(peqComponent, testCase);
        verify(peq);
        const canvas = findChild(peq, "scaleCanvasLoader").item;
        verify(canvas);
        paintSpy.target = canvas;
        paintSpy.clear();
        // The first tick announces the paths built at the start; the count is taken as they are announced.
        const backEnd = findChild(peq, "peqBackEnd");
        let announcedAt = -1;
        const onAnnounced = () => announcedAt = paintSpy.count;
        backEnd.svgPathDataScaleMinorChanged.connect(onAnnounced);
        tryVerify(() => announcedAt >= 0 && paintSpy.count > announcedAt, 2000, "painted with the announced paths");
        backEnd.svgPathDataScaleMinorChanged.disconnect(onAnnounced);
        paintSpy.clear();
        const band = peq.bandList[0];
        const moveBand = x => {
            band.setDragPos(x, 100);
            // Announced while the frame is made, after the canvases of that frame have painted.
            tryVerify(() => Math.abs(band.graphDragPoint.x - x) < 1, 2000, "the band redrawn at " + x);
        };
        moveBand(300);
        compare(paintSpy.count, 0, "no paint for a band move");
        peq.yScaleMargin = 80;
        paintSpy.wait();
        compare(paintSpy.count, 1);
        moveBand(500);
        compare(paintSpy.count, 1, "once per scale change");
        // The 1 kHz line is major: the grid colour lightened by 1.5.
        const image = grabImage(canvas);
        let major = 0;
        for (let x = 0; x < canvas.width; ++x) {
            const pixel = image.pixel(x, 100);
            if (pixel.a > 0.9 && Math.abs(pixel.r - 0.45) < 0.03)
                ++major;
        }
        compare(major, 3, "100 Hz, 1 kHz and 10 kHz");
    }
}
