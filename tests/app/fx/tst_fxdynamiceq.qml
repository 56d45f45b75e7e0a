// The dynamic EQ's panel on the real rack page over the real holder and graph back-end: the two pages of
// band windows, the view shared by every panel, texts and switches over raw values, the gain meters, the
// graph's bands under the switches and the handles, and a panel whose holder is gone.
import QtQuick
import QtTest
import VODaz.FX
import VODaz
import ConnectionInterfaceSingleton
import KXTest

FxGestureHarness {
    id: testCase
    name: "FxDynamicEq"

    readonly property int program: 17
    // Frequency codes of about 80 Hz, 370 Hz, 1.6 kHz and 7.4 kHz: the four handles lie apart.
    readonly property var frequencies: [20000, 30000, 40000, 50000]

    // A container without a holder, as a unit being torn down leaves the panel.
    Component {
        id: bareContainer
        QtObject {
            property var driverHolder: null
            property real widthScalingFactor: 1
            property real heightScalingFactor: 1
            property real cornerRadius: 10
        }
    }

    function cleanup() {
        FxSessionPersistentData.dynamicEq_ThreshFilter = 1;
    }

    // The dynamic EQ on FX return 2: every band in at its own frequency, bell-shaped, with no gain change.
    function openPanel(fxReturn) {
        verify(FxPanelRig.selectFxReturn(fxReturn || 2));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), program);
        FxPanelRig.fillProgramSlots();
        for (let band = 0; band < 4; ++band) {
            FxPanelRig.setSlot(band, 32768 + 16 * 8);
            FxPanelRig.setSlot(4 + band, frequencies[band]);
            FxPanelRig.setSlot(8 + band, 33152);
            FxPanelRig.setSlot(24 + band, 32784);
        }
        FxPanelRig.setSlot(32, 32768);
        FxPanelRig.clearWrites();
        let panel = null;
        tryVerify(() => (panel = frontPanel(page)) !== null, 5000, "the dynamic EQ panel is loaded");
        compare(page.fxModel.source, "FxDynamicEq");
        return panel;
    }
    function slotItem(panel, i) {
        return findChild(panel, "bandSlot" + i);
    }
    function windowOf(panel, i, name) {
        return findChild(slotItem(panel, i), name);
    }
    function control(panel, i, view, name) {
        return findChild(windowOf(panel, i, view), name);
    }
    function graphBands(panel) {
        const list = findChild(panel, "graph").bandList;
        return [0, 1, 2, 3].map(i => list[i]);
    }
    function handle(panel, band) {
        const h = findChild(findChild(panel, "graph"), "bandHandle" + band);
        verify(h, "handle " + band);
        return h;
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

    // The graph's gain scale reads -20 to 20 dB with the minus signs where they belong.
    function test_gainMarksCarryTheirSign() {
        verifySignedMarks(findChild(openPanel(), "graph"));
    }

    function test_pages() {
        const panel = openPanel();
        const pages = findChild(panel, "controlPages");
        const prev = findChild(panel, "prevPageArrow");
        const next = findChild(panel, "nextPageArrow");
        const borders = () => [0, 1].map(i => [windowOf(panel, i, "thresholdWindow").border.color, windowOf(panel, i, "filterWindow").border.color]);
        compare(pages.page, 0);
        compare(borders(), [[Qt.color("purple"), Qt.color("purple")], [Qt.color("lightblue"), Qt.color("lightblue")]]);
        compare([slotItem(panel, 0).panelID, slotItem(panel, 1).panelID], [0, 1]);
        compare([prev.visible, next.visible], [false, true]);
        verify(slotItem(panel, 1).x > slotItem(panel, 0).x, "B on the right");
        compare(windowOf(panel, 0, "thresholdWindow").color, Qt.color("#666666"));
        pressAndLeave(next);
        compare(pages.page, 0, "a release outside keeps the page");
        tap(next);
        compare(pages.page, 1);
        compare(borders(), [[Qt.color("blue"), Qt.color("blue")], [Qt.color("red"), Qt.color("red")]]);
        compare([prev.visible, next.visible], [true, false]);
        // The controls follow the page: the right window's threshold is now D's.
        FxPanelRig.setSlot(15, 31968 + 16 * 10);
        compare(control(panel, 1, "thresholdWindow", "thresholdControl").text, "-40 dB");
        pressAndLeave(prev);
        compare(pages.page, 1);
        tap(prev);
        compare(pages.page, 0);
    }

    function test_viewIsSharedAndOutlivesThePanel() {
        compare(FxSessionPersistentData.dynamicEq_ThreshFilter, 1, "the threshold view when the application starts");
        const panel = openPanel();
        const picture = findChild(panel, "viewSwitchPicture");
        const views = () => [0, 1].map(i => [windowOf(panel, i, "thresholdWindow").visible, windowOf(panel, i, "filterWindow").visible]);
        compare(views(), [[true, false], [true, false]]);
        compare(picture.source.toString(), "qrc:/VODaz/FX/FXDynEq_Thresh_On");
        pressAndLeave(findChild(panel, "viewSwitch"));
        compare(FxSessionPersistentData.dynamicEq_ThreshFilter, 1);
        tap(findChild(panel, "viewSwitch"));
        compare(FxSessionPersistentData.dynamicEq_ThreshFilter, 0);
        compare(views(), [[false, true], [false, true]]);
        compare(picture.source.toString(), "qrc:/VODaz/FX/FXDynEq_Filter_On");
        compare(FxPanelRig.writes(), [], "a view is no parameter");
        const later = openPanel(3);
        verify(later !== panel);
        compare(windowOf(later, 0, "filterWindow").visible, true);
        compare(windowOf(later, 1, "thresholdWindow").visible, false);
    }

    // [band, width step, text, graph type]: 15 low shelf, 16 high shelf, 17 bell.
    function test_widths_data() {
        return [{
                "tag": "A step 0",
                "band": 0,
                "step": 0,
                "text": "Shelf",
                "type": 15
            }, {
                "tag": "A step 1",
                "band": 0,
                "step": 1,
                "text": "2.1 oct",
                "type": 17
            }, {
                "tag": "B step 0",
                "band": 1,
                "step": 0,
                "text": "2.25 oct",
                "type": 17
            }, {
                "tag": "C step 32",
                "band": 2,
                "step": 32,
                "text": "1/9 oct",
                "type": 17
            }, {
                "tag": "D step 0",
                "band": 3,
                "step": 0,
                "text": "Shelf",
                "type": 16
            }, {
                "tag": "B step 33",
                "band": 1,
                "step": 33,
                "text": "",
                "type": 17
            }];
    }
    function test_widths(data) {
        FxSessionPersistentData.dynamicEq_ThreshFilter = 0;
        const panel = openPanel();
        findChild(panel, "controlPages").page = data.band >> 1;
        consoleSets(data.band, 32768 + 16 * data.step);
        const box = control(panel, data.band % 2, "filterWindow", "widthControl");
        compare(box.text, data.text);
        compare([box.valueMin, box.valueMax], [32768, 33280]);
        tryCompare(graphBands(panel)[data.band], "type", data.type);
        compare(FxPanelRig.writes(), []);
    }

    // [slot, raw, control, text]: the limits of the threshold, trim and frequency.
    function test_texts_data() {
        return [["threshold lowest", 12, 31968, "thresholdControl", "-50 dB"], ["threshold highest", 12, 33056, "thresholdControl", "18 dB"], ["trim lowest", 33, 32384, "masterTrim", "-12.0 dB"], ["trim centre", 33, 32768, "masterTrim", "0.0 dB"], ["trim highest", 33, 33152, "masterTrim", "12.0 dB"], ["trim one step down", 33, 32752, "masterTrim", "-0.5 dB"], ["frequency lowest", 4, 15307, "freqControl", "40.0 Hz"], ["frequency highest", 4, 55921, "freqControl", "18.0 kHz"]].map(r => ({
                        "tag": r[0],
                        "slot": r[1],
                        "raw": r[2],
                        "name": r[3],
                        "text": r[4]
                    }));
    }
    function test_texts(data) {
        const panel = openPanel();
        FxPanelRig.setSlot(data.slot, data.raw);
        const view = data.name === "freqControl" ? "filterWindow" : "thresholdWindow";
        const box = data.name === "masterTrim" ? findChild(panel, "masterTrim") : control(panel, 0, view, data.name);
        compare(box.text, data.text);
        const limits = {
            "thresholdControl": [31968, 33056],
            "masterTrim": [32384, 33152],
            "freqControl": [15307, 55921]
        }[data.name];
        compare([box.valueMin, box.valueMax], limits);
        compare([box.textColor, box.imageSource], [Qt.color("black"), "qrc:/VODaz/FX/FXDynEq_ThreshTrimInactive"]);
        const bar = findChild(box, "valueBar");
        verify(bar.width >= 0 && bar.width <= box.width);
    }

    // Every switch of the panel over the values a console may hold: [value, on picture, written].
    function test_switches_data() {
        const rows = [];
        const switches = [["In A", "inA", 24], ["In D", "inD", 27], ["Bypass", "bypassSwitch", 32], ["side chain", "sideChainSwitch", 34], ["speed A", "speedSwitch", 20], ["above/below B", "aboveBelowSwitch", 17]];
        for (const s of switches) {
            for (const v of [[32768, false, 32784], [32784, true, 32768], [32800, true, 32768]])
                rows.push({
                        "tag": s[0] + " at " + v[0],
                        "name": s[1],
                        "slot": s[2],
                        "value": v[0],
                        "on": v[1],
                        "written": v[2]
                    });
        }
        return rows;
    }
    function test_switches(data) {
        const panel = openPanel();
        const pictures = {
            "inA": ["FXDynEq_InOut_Out", "FXDynEq_InOut_In"],
            "inD": ["FXDynEq_InOut_Out", "FXDynEq_InOut_In"],
            "bypassSwitch": ["FXDynEq_Bypass_Off", "FXDynEq_Bypass_On"],
            "sideChainSwitch": ["FXDynEq_Parallel", "FXDynEq_Cascade"],
            "speedSwitch": ["FXDynEq_SpeedStd9", "FXDynEq_SpeedFast9"],
            "aboveBelowSwitch": ["FXDynEq_AboveSwitch", "FXDynEq_BelowSwitch"]
        }[data.name];
        let button = findChild(panel, data.name);
        if (data.name === "speedSwitch")
            button = control(panel, 0, "thresholdWindow", data.name);
        else if (data.name === "aboveBelowSwitch")
            button = control(panel, 1, "thresholdWindow", data.name);
        consoleSets(data.slot, data.value);
        compare(findChild(button, "picture").source.toString(), "qrc:/VODaz/FX/" + pictures[data.on ? 1 : 0]);
        pressAndLeave(button);
        compare(FxPanelRig.writes(), [], "a release outside writes nothing");
        tap(button);
        compare(FxPanelRig.writes(), [{
                    "slot": data.slot,
                    "value": data.written
                }]);
    }

    // The depth knob over its translator: the centre is no gain change, the ends the strongest cut and boost.
    function test_depthKnob() {
        const panel = openPanel();
        const knob = control(panel, 0, "thresholdWindow", "depthKnob");
        compare([knob.driver.min, knob.driver.max], [32768, 33536]);
        compare(knob.dialImageUrl, "qrc:/VODaz/FX/FXDynEq_RotaryInactive");
        compare(knob.dialImageHighlightUrl, "qrc:/VODaz/FX/FXDynEq_RotaryActive");
        for (const [raw, angle] of [[32768, -135], [33152, 0], [33536, 135]]) {
            FxPanelRig.setSlot(8, raw);
            fuzzyCompare(knob.angle, angle, 1e-3);
        }
        FxPanelRig.clearWrites();
        drag(knob, 0, 60);
        compare(writtenSlots(), [8]);
        verify(slotValue(8) < 33536);
    }

    // Gain readings in 1/256 dB, -18 dB being no change: [reading, boost bar, cut bar].
    function test_gainMeters_data() {
        return [{
                "tag": "no gain change",
                "gain": -4608,
                "boost": false,
                "cut": false
            }, {
                "tag": "9 dB boost",
                "gain": -2304,
                "boost": true,
                "cut": false
            }, {
                "tag": "9 dB cut",
                "gain": -6912,
                "boost": false,
                "cut": true
            }];
    }
    function test_gainMeters(data) {
        const panel = openPanel();
        const boost = control(panel, 1, "thresholdWindow", "boostMeter");
        const cut = control(panel, 1, "thresholdWindow", "cutMeter");
        const holder = fxContainer.driverHolder.dynamicEqDrivers;
        compare(boost.driver, holder.gainMeterDrivers.get(1));
        compare(cut.driver, holder.gainMeterDrivers.get(1));
        compare(control(panel, 1, "thresholdWindow", "levelMeter").driver, holder.thresholdMeterDrivers.get(1));
        compare(control(panel, 1, "filterWindow", "levelMeter").markerDriver, fxContainer.driverHolder.fxParamDriverList.get(13));
        compare([cut.rotation, boost.rotation], [180, 0]);
        compare([boost.backgroundColor, boost.meterColor, cut.backgroundColor, cut.meterColor], [Qt.color("#500500"), Qt.color("#FF0000"), Qt.color("#005500"), Qt.color("#00FF00")]);
        FxPanelRig.injectFxMeter(40, data.gain);
        tryCompare(boost.driver, "gain", data.gain);
        const boostBar = findChild(boost, "meterClip");
        const cutBar = findChild(cut, "meterClip");
        compare([boostBar.width > 0, cutBar.width > 0], [data.boost, data.cut]);
        if (data.boost)
            fuzzyCompare(boostBar.width, 0.6 * (boost.width - 4), 1e-3);
        if (data.cut)
            fuzzyCompare(cutBar.width, Math.min(9 / 14.85, 1) * (cut.width - 4), 1e-3);
    }

    function test_handles() {
        const panel = openPanel();
        const bands = graphBands(panel);
        const graph = findChild(panel, "graph");
        compare([graph.singleSelection, graph.pinchWidthEnabled, graph.drawCombinedCurve, graph.clip], [true, false, false, true]);
        compare([graph.gainRangeMin, graph.gainRangeMax], [-20, 20], "the holder's range replaces the panel's");
        compare(graph.grayLine, Qt.color("#04491D"));
        const h = [0, 1, 2, 3].map(b => handle(panel, b));
        tryVerify(() => h.every(x => x.dragPoint.x > 0), 5000, "the handles are placed");
        for (let b = 1; b < 4; ++b)
            verify(h[b].dragPoint.x - h[b - 1].dragPoint.x > 80, "handles " + (b - 1) + " and " + b + " apart");

        // A: up and down sends nothing. The holder writes a dragged band itself; its change is seen on the
        // console's side once the tick has sent it.
        const at = b => Qt.point(Math.round(h[b].dragPoint.x), Math.round(h[b].dragPoint.y));
        const slots = () => [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11].map(i => FxPanelRig.slot(i));
        const start = slots();
        TestConsole.runTicks();
        FxPanelRig.clearSent();
        let p = at(0);
        mousePress(graph, p.x, p.y);
        for (let d = 10; d <= 60; d += 10)
            mouseMove(graph, p.x, p.y - d);
        for (let d = 60; d >= -60; d -= 10)
            mouseMove(graph, p.x, p.y - d);
        mouseRelease(graph, p.x, p.y + 60);
        TestConsole.runTicks();
        compare(FxPanelRig.sent(), [], "a vertical drag moves nothing");
        compare(slots(), start);
        verify(bands[0].bandSelected);

        // C sideways: only its frequency, and the filter text follows.
        FxSessionPersistentData.dynamicEq_ThreshFilter = 0;
        findChild(panel, "controlPages").page = 1;
        p = at(2);
        mousePress(graph, p.x, p.y);
        for (let d = 10; d <= 50; d += 10)
            mouseMove(graph, p.x + d, p.y + d / 5);
        mouseRelease(graph, p.x + 50, p.y + 10);
        TestConsole.runTicks();
        const moved = slots();
        verify(moved[6] > start[6], "C's frequency rose");
        moved[6] = start[6];
        compare(moved, start, "nothing else changed");
        tryCompare(control(panel, 0, "filterWindow", "freqControl"), "text", ConnectionInterface.unitsHelper.getStringForValue(FxPanelRig.slot(6), UnitsHelper.FREQ_HZ, 0));
        compare(bands.map(b => b.bandSelected), [false, false, true, false], "C alone selected");
        // C again keeps it selected.
        p = at(2);
        mouseClick(graph, p.x, p.y);
        compare(bands.map(b => b.bandSelected), [false, false, true, false]);
    }

    // A band follows its In switch.
    function test_bypassedBands() {
        const panel = openPanel();
        const bands = graphBands(panel);
        compare(bands.map(b => b.bypassed), [false, false, false, false]);
        FxPanelRig.setSlot(25, 32768);
        tryCompare(bands[1], "bypassed", true);
        compare(bands.map(b => b.bypassed), [false, true, false, false]);
        FxPanelRig.setSlot(25, 32784);
        tryCompare(bands[1], "bypassed", false);
    }

    // Without a holder: texts empty but for their unit, switches off, meters without drivers, nothing written.
    function test_withoutHolder() {
        fxContainer = createTemporaryObject(bareContainer, testCase);
        const document = Qt.createComponent("qrc:/qt/qml/VODaz/FX/FxDynamicEq.qml");
        compare(document.status, Component.Ready, document.errorString());
        // Made and destroyed here: the harness's cleanup lets go of the container before temporary objects.
        const panel = document.createObject(testCase, {
                "width": 1654,
                "height": 694
            });
        verify(panel);
        FxPanelRig.clearWrites();
        const threshold = control(panel, 0, "thresholdWindow", "thresholdControl");
        const trim = findChild(panel, "masterTrim");
        compare([threshold.text, trim.text], [" dB", " dB"]);
        compare([threshold.driver, trim.driver], [null, null]);
        verify(!findChild(trim, "valueBar").visible);
        compare(control(panel, 0, "thresholdWindow", "boostMeter").driver, null);
        compare(control(panel, 0, "filterWindow", "levelMeter").driver, null);
        for (const name of ["inA", "bypassSwitch", "sideChainSwitch"]) {
            const button = findChild(panel, name);
            verify(findChild(button, "picture").source.toString().endsWith("Out") || findChild(button, "picture").source.toString().endsWith("Off") || findChild(button, "picture").source.toString().endsWith("Parallel"), name);
            tap(button);
        }
        drag(trim, 80, 0);
        drag(threshold, 80, 0);
        compare(FxPanelRig.writes(), []);
        panel.destroy();
        tryVerify(() => findChild(testCase, "masterTrim") === null);
    }
}
