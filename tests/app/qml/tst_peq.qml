// The equaliser graph: single selection kept in step in bands and handles, a tap sending the handle's own
// position once, the pinch spread in millimetres, the menu gestures, pressed-state queries, the analyser
// overlay's bindings and what overview mode leaves out.
import QtQuick
import QtTest
import VODaz
import VODaz.KXApps
import PersistentLocalSettingsSingleton

TestCase {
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

    SignalSpy {
        id: spy
    }

    function init() {
        failOnWarning(/.?/);
    }
    function cleanup() {
        PersistentLocalSettings.doubleClickMenu.value = false;
    }

    // Without a holder every band sits at one point; the handles are spread out by hand.
    function makePeq(props) {
        const peq = createTemporaryObject(peqComponent, testCase, props || {});
        verify(peq);
        const points = [Qt.point(100, 100), Qt.point(300, 200), Qt.point(500, 150)];
        for (let i = 0; i < 3; ++i)
            handle(peq, i).dragPoint = points[i];
        waitForRendering(peq);
        return peq;
    }
    function handle(peq, i) {
        const h = findChild(peq, "bandHandle" + i);
        verify(h, "handle " + i);
        return h;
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
        spy.target = h;
        spy.signalName = "draggedSignal";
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
        spy.target = peq;
        spy.signalName = "actionRightClicked";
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
}
