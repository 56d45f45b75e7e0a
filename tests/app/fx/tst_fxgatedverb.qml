// The gated reverb's panel on the real rack page: the 500 ms limit of attack, hold and release under real
// drags, the unstepped diffusion, the two three-way switches, the envelope graph's drawing read from its
// pixels, the MAX marker at the limit and the texts.
import QtQuick
import QtTest
import KXTest

FxRackHarness {
    id: testCase
    name: "FxGatedVerb"

    readonly property Component graphDocument: Qt.createComponent("qrc:/qt/qml/VODaz/FX/FxGatedVerbGraph.qml")
    readonly property color fill: Qt.rgba(150 / 255, 220 / 255, 1, 1)

    function openGatedVerb() {
        verify(FxPanelRig.selectFxReturn(2));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 11);
        FxPanelRig.fillProgramSlots();
        const panel = frontPanel(page);
        verify(panel, "the gated reverb panel is loaded");
        compare(page.fxModel.source, "FxGatedVerb");
        return panel;
    }
    function laidOut(item) {
        tryVerify(() => {
                if (!shown(item) || item.width <= 0 || item.height <= 0)
                    return false;
                for (let it = item; it; it = it.parent) {
                    if (isPolishScheduled(it))
                        return false;
                }
                return true;
            }, 5000, "the control is laid out");
        return item;
    }
    function slotWrites(slot) {
        return FxPanelRig.writes().filter(w => w.slot === slot).map(w => w.value);
    }
    // One gesture on a knob: each leg moves the pointer upwards by its pixels (downwards when negative),
    // in small steps; check(leg) runs after each leg, still pressed.
    function dragKnob(knob, legs, check) {
        laidOut(knob);
        const x = knob.width / 2;
        let y = knob.height / 2;
        mousePress(knob, x, y);
        legs.forEach((pixels, leg) => {
                const sign = pixels > 0 ? -1 : 1;
                for (let moved = 0; moved < Math.abs(pixels); moved += 5) {
                    y += sign * Math.min(5, Math.abs(pixels) - moved);
                    mouseMove(knob, x, y);
                }
                if (check)
                    check(leg);
            });
        mouseRelease(knob, x, y);
    }
    function makeGraph(properties) {
        const graph = createTemporaryObject(graphDocument, testCase, Object.assign({
                    "width": 689,
                    "height": 238
                }, properties));
        verify(graph);
        return graph;
    }
    function isFill(image, x, y) {
        const c = image.pixel(Math.round(x), Math.round(y));
        return Math.abs(c.r - fill.r) < 0.02 && Math.abs(c.g - fill.g) < 0.02 && Math.abs(c.b - fill.b) < 0.02;
    }
    // The pixels of the fill colour (the envelope's and the marker's) in the box [x0, x1) × [y0, y1).
    function filledPixels(image, x0, y0, x1, y1) {
        let count = 0;
        for (let x = Math.max(0, Math.floor(x0)); x < Math.min(image.width, x1); ++x) {
            for (let y = Math.max(0, Math.floor(y0)); y < Math.min(image.height, y1); ++y) {
                if (isFill(image, x, y))
                    ++count;
            }
        }
        return count;
    }
    // The graph's picture once its canvas has drawn what check() looks for.
    function graphImage(graph, check) {
        let image = null;
        tryVerify(() => {
                image = grabImage(graph);
                return check(image);
            }, 5000, "the envelope is drawn as expected");
        return image;
    }

    // [attack, hold, release] raw from the console, the dragged knob, the legs of its gesture and the
    // dragged slot's value after each leg.
    function test_timeLimit_data() {
        return [{
                "tag": "release stops at 100 ms after 200 + 200, and stays on the way back",
                "times": [35968, 35968, 32768],
                "knob": "releaseControl",
                "slot": 4,
                "legs": [300, -50],
                "after": [34368, 34368]
            }, {
                "tag": "attack reaches 500 ms alone",
                "times": [32768, 32768, 32768],
                "knob": "attackControl",
                "slot": 2,
                "legs": [600],
                "after": [40768]
            }, {
                "tag": "other two past the limit: no write below the minimum",
                "times": [40768, 40768, 32768],
                "knob": "releaseControl",
                "slot": 4,
                "legs": [200],
                "after": [32768]
            }];
    }
    function test_timeLimit(data) {
        const panel = openGatedVerb();
        data.times.forEach((raw, i) => FxPanelRig.setSlot(2 + i, raw));
        FxPanelRig.clearWrites();
        const knob = findChild(panel, data.knob);
        dragKnob(knob, data.legs, leg => compare(slotValue(data.slot), data.after[leg], "after leg " + leg));
        // The knob shows the value it wrote, never a position below its scale.
        fuzzyCompare(knob.driver.floatValue, (slotValue(data.slot) - 32768) / 8000, 1e-4);
        verify(slotWrites(data.slot).every(v => v >= 32768 && v <= 40768), JSON.stringify(FxPanelRig.writes()));
        verify(FxPanelRig.writes().every(w => w.slot === data.slot), JSON.stringify(FxPanelRig.writes()));
        if (data.after[0] === data.times[data.slot - 2])
            compare(slotWrites(data.slot), [], "nothing written");
    }

    function test_diffusionIsNotStepped() {
        const panel = openGatedVerb();
        const knob = findChild(panel, "diffusionControl");
        compare(knob.driver.paramIndex, 6);
        compare([knob.driver.min, knob.driver.max], [32768, 32912]);
        // Half of the full sweep of four knob widths.
        dragKnob(knob, [2 * knob.width]);
        const raw = slotValue(6);
        verify(Math.abs(raw - 32840) <= 6, "raw " + raw);
        verify((raw - 32768) % 16 !== 0, "raw " + raw + " is not a setting of 16");
    }

    // Each switch's cycle from the console's value, [slot value, shown row, written value].
    function test_switches_data() {
        return [{
                "tag": "upper: powerbox to classic nonlinear",
                "name": "triSwitchTop",
                "slot": 1,
                "steps": [[32800, 2, 32768]]
            }, {
                "tag": "lower: mono, stereo, wide and round",
                "name": "triSwitchMiddle",
                "slot": 5,
                "steps": [[32768, 0, 32784], [32784, 1, 32800], [32800, 2, 32768]]
            }, {
                "tag": "upper: a value of no row",
                "name": "triSwitchTop",
                "slot": 1,
                "steps": [[0, 0, 32784]]
            }];
    }
    function test_switches(data) {
        const panel = openGatedVerb();
        const pictures = ["qrc:/VODaz/FX/FXGatedVerb_TriSwitch_Up", "qrc:/VODaz/FX/FXGatedVerb_TriSwitch_Centre", "qrc:/VODaz/FX/FXGatedVerb_TriSwitch_Down"];
        const button = laidOut(findChild(panel, data.name));
        compare(button.driver, panel.holder.fxParamDriverList.get(data.slot));
        for (const step of data.steps) {
            FxPanelRig.setSlot(data.slot, step[0]);
            compare(button.selectedIndex, step[1]);
            compare(button.switchModel.get(button.selectedIndex).image, pictures[step[1]]);
            FxPanelRig.clearWrites();
            clickCentre(button);
            compare(FxPanelRig.writes(), [{
                        "slot": data.slot,
                        "value": step[2]
                    }]);
        }
        // A press that leaves the switch before its release changes nothing.
        const before = slotValue(data.slot);
        FxPanelRig.clearWrites();
        mousePress(button, button.width / 2, button.height / 2);
        mouseMove(button, button.width * 3, button.height / 2);
        mouseRelease(button, button.width * 3, button.height / 2);
        compare(slotValue(data.slot), before);
        compare(FxPanelRig.writes(), []);
    }

    // The graph follows the knobs' positions, from the console as from the user.
    function test_graphFollowsKnobs() {
        const panel = openGatedVerb();
        const graph = findChild(panel, "gatedVerbGraph");
        compare(graph.x, 0.3348 * panel.width);
        compare(graph.width, 0.4167 * panel.width);
        FxPanelRig.setSlot(0, 32768 + 16 * 85);
        FxPanelRig.setSlot(2, 32768 + 16 * 100);
        FxPanelRig.setSlot(3, 32768 + 16 * 250);
        FxPanelRig.setSlot(4, 40768);
        fuzzyCompare(graph.predelay, 85, 1e-3);
        fuzzyCompare(graph.attack, 100, 1e-3);
        fuzzyCompare(graph.hold, 250, 1e-3);
        fuzzyCompare(graph.release, 500, 1e-3);
    }

    // The MAX marker from the console's raw times: at the limit, also where single-precision positions
    // add up a little short of it, and not one raw step below.
    function test_maxMarker_data() {
        return [{
                "tag": "350 + 50 + 100",
                "times": [38368, 33568, 34368],
                "marker": true
            }, {
                "tag": "0 + 2 + 498",
                "times": [32768, 32800, 40736],
                "marker": true
            }, {
                "tag": "499.9375",
                "times": [38368, 33568, 34367],
                "marker": false
            }];
    }
    function test_maxMarker(data) {
        const panel = openGatedVerb();
        const graph = laidOut(findChild(panel, "gatedVerbGraph"));
        FxPanelRig.setSlot(0, 32768);
        data.times.forEach((raw, i) => FxPanelRig.setSlot(2 + i, raw));
        const w = graph.width;
        const h = graph.height;
        const end = 0.006 * w + graph.xratio * (graph.attack + graph.hold + graph.release);
        const box = [end + 0.014 * w, h - 0.68 * h, end + 0.0554 * w, h - 0.17 * h];
        // The envelope's release edge is drawn before the marker is looked for.
        const canvas = findChild(graph, "graphCanvas");
        tryVerify(() => canvas.isImageLoaded("qrc:/VODaz/FX/FXGatedVerb_Max"), 5000, "the marker is loaded");
        graphImage(graph, image => isFill(image, end - 0.5 * graph.xratio * graph.release, h - 2));
        if (data.marker) {
            graphImage(graph, image => filledPixels(image, box[0], box[1], box[2], box[3]) > 100);
        } else {
            const image = graphImage(graph, image => isFill(image, end - 0.5 * graph.xratio * graph.release, h - 2));
            compare(filledPixels(image, box[0], box[1], box[2], box[3]), 0);
        }
    }

    function test_graphShapes_data() {
        return [{
                "tag": "all times 0: the 2 px bar at the predelay",
                "predelay": 50,
                "attack": 0,
                "hold": 0,
                "release": 0
            }, {
                "tag": "release only: a right triangle rising at the predelay",
                "predelay": 100,
                "attack": 0,
                "hold": 0,
                "release": 100
            }];
    }
    function test_graphShapes(data) {
        const graph = makeGraph({
                "predelay": data.predelay,
                "attack": data.attack,
                "hold": data.hold,
                "release": data.release
            });
        const w = graph.width;
        const h = graph.height;
        const top = 0.18 * h;
        const x0 = 0.006 * w + data.predelay * 0.0013793 * w;
        // Whole pixels inside the shape, clear of its antialiased edges.
        const first = Math.ceil(x0);
        if (data.release === 0) {
            const image = graphImage(graph, image => isFill(image, first, h / 2));
            for (const y of [top + 3, h / 2, h - 3])
                verify(isFill(image, first, y), "bar at y " + y);
            verify(!isFill(image, first, top - 3), "nothing above the bar");
            verify(!isFill(image, x0 - 2, h / 2), "nothing left of the bar");
            verify(!isFill(image, x0 + 4, h / 2), "the bar is 2 px wide");
            return;
        }
        const releasePx = data.release * 0.0013793 * w;
        const image = graphImage(graph, image => isFill(image, first + 1, (top + h) / 2));
        for (const y of [top + 0.15 * (h - top), (top + h) / 2, h - 3]) {
            verify(isFill(image, first, y), "the rising edge at y " + y);
            verify(!isFill(image, Math.floor(x0) - 1, y), "nothing before the predelay at y " + y);
        }
        verify(!isFill(image, x0 + 0.9 * releasePx, top + 0.2 * (h - top)), "the release falls along the diagonal");
        verify(isFill(image, x0 + 0.5 * releasePx, h - 3), "the triangle is filled");
        verify(!isFill(image, x0 + releasePx + 3, h - 2), "nothing after the release");
    }

    // With predelay 170 ms and the times at the limit the marker ends inside the item.
    function test_markerAtTheRightEnd() {
        const graph = makeGraph({
                "predelay": 170,
                "attack": 100,
                "hold": 200,
                "release": 200
            });
        const w = graph.width;
        const h = graph.height;
        const image = graphImage(graph, image => filledPixels(image, 0.93 * w, 0.32 * h, w, 0.83 * h) > 100);
        let right = -1;
        for (let x = image.width - 1; x >= 0 && right < 0; --x) {
            if (filledPixels(image, x, 0.32 * h, x + 1, 0.83 * h) > 0)
                right = x;
        }
        verify(Math.abs(right + 1 - 0.9855 * w) <= 4, "the marker's right edge at " + (right + 1) + " of " + w);
    }

    // A resize alone rescales the drawing. The marker picture is loaded by the first paint only: once
    // dropped from the canvas, a hundred repaints (at the limit) never load it again.
    function test_rescaleAndOneLoad() {
        const graph = makeGraph({
                "predelay": 50,
                "attack": 0,
                "hold": 0,
                "release": 0
            });
        const canvas = findChild(graph, "graphCanvas");
        const marker = "qrc:/VODaz/FX/FXGatedVerb_Max";
        const paints = createTemporaryObject(signalSpyComponent, testCase, {
                "target": canvas,
                "signalName": "painted"
            });
        tryVerify(() => canvas.isImageLoaded(marker), 5000, "the first paint loads the marker");
        verify(canvas.imagesCached);
        graph.width = 400;
        const x0 = 0.006 * 400 + 50 * 0.0013793 * 400;
        graphImage(graph, image => isFill(image, Math.ceil(x0), graph.height / 2) && !isFill(image, Math.ceil(0.006 * 689 + 50 * 0.0013793 * 689), graph.height / 2));
        canvas.unloadImage(marker);
        for (let i = 0; i < 100; ++i) {
            const before = paints.count;
            graph.release = i % 2 ? 500 : 250;
            tryVerify(() => paints.count > before, 5000, "repaint " + i);
        }
        verify(!canvas.isImageLoaded(marker), "the marker was loaded again");
    }

    readonly property Component signalSpyComponent: Component {
        SignalSpy {
        }
    }

    function test_texts_data() {
        return [{
                "tag": "short name",
                "name": "Slap Reverse"
            }, {
                "tag": "long name",
                "name": "A gated reverb preset whose name is far too long for the plate on the front of the unit"
            }];
    }
    function test_texts(data) {
        const panel = openGatedVerb();
        const title = findChild(panel, "title");
        const name = findChild(panel, "progNameText");
        compare(title.text, "FX-2");
        compare(name.text, panel.holder.presetNameDriver.text);
        name.text = data.name;
        title.text = "FX-2 " + data.name;
        compare(name.color, Qt.color("white"));
        compare(name.fontSizeMode, Text.Fit);
        compare(name.minimumPixelSize, theme.font.smallerThanNormalPixelSize);
        compare(title.fontSizeMode, Text.FixedSize);
        compare(title.font.pixelSize, theme.font.largePixelSize);
        compare(name.elide, Text.ElideMiddle);
        compare(title.elide, Text.ElideMiddle);
        tryVerify(() => !isPolishScheduled(name));
        verify(name.contentWidth <= name.width + 1, "the name stays inside its plate");
        compare(name.truncated, data.name.length > 20);
    }
}
