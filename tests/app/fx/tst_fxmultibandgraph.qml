// The multiband graph on the real back-end and the selected unit's real multiband holder: colours under
// the program's and the bands' switches, the bands' painting order, which canvas paints on which
// trigger, the layout drag, and a graph made before the holder exists.
import QtQuick
import QtTest
import ConnectionInterfaceSingleton
import KXTest

FxRackHarness {
    id: testCase
    name: "FxMultibandGraph"

    readonly property int graphHeight: 400
    // Crossovers at 200 Hz, 1 kHz and 5 kHz (frequency codes), and a pixel column inside each band alone,
    // on a 1160 px graph: 35 Hz, 450 Hz, 2.5 kHz and 15 kHz.
    readonly property var crossovers: [26007, 36707, 47406]
    readonly property var bandColumns: [191, 581, 843, 1116]
    // The crossover of bands 0 and 1, where both shapes lie.
    readonly property int overlapColumn: 457

    // The test's pictures are read from the window: the graph lies on black, over the rack page even
    // when the page is made after it.
    Component {
        id: graphComponent
        Rectangle {
            property bool threeBand: false
            z: 1
            readonly property alias graph: fixture
            width: fixture.width
            height: fixture.height
            color: "black"
            MultibandGraphFixture {
                id: fixture
                threeBand: parent.threeBand
            }
        }
    }
    Component {
        id: signalSpy
        SignalSpy {
        }
    }
    Component {
        id: ticker
        // Meter readings as the console sends them, every 40 ms.
        Timer {
            property int ticks: 0
            interval: 40
            repeat: true
            running: true
            onTriggered: {
                ++ticks;
                const gain = ticks % 2 ? -1536 : -768;
                for (let point = 50; point <= 53; ++point)
                    FxPanelRig.injectFxMeter(point, gain);
            }
        }
    }

    // The multiband program on FX return 1 with its crossovers, every band in, at -20 dB, ratio row 3, and
    // 6 dB of gain reduction metered in each band. The 3-band program has no fourth band and no third
    // crossover.
    function runProgram(threeBand) {
        verify(FxPanelRig.selectFxReturn(1));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), threeBand ? 19 : 18);
        const bands = threeBand ? 3 : 4;
        for (let band = 0; band < bands; ++band) {
            FxPanelRig.setSlot(band, 32768 - 16 * 20);
            FxPanelRig.setSlot(4 + band, 32784);
            FxPanelRig.setSlot(8 + band, 32768);
            FxPanelRig.setSlot(12 + band, 32768 + 16 * 3);
        }
        for (let crossover = 0; crossover < bands - 1; ++crossover)
            FxPanelRig.setSlot(20 + crossover, crossovers[crossover]);
        FxPanelRig.setSlot(23, 32768);
        FxPanelRig.setSlot(27, 32768);
        for (let point = 50; point < 50 + bands; ++point)
            FxPanelRig.injectFxMeter(point, -1536);
        return page;
    }
    // The graph on its backing, with a count of each canvas's paints from its creation.
    function makeGraph(properties) {
        const backing = createTemporaryObject(graphComponent, testCase, properties || {});
        verify(backing);
        const graph = backing.graph;
        const spies = {};
        for (const name of ["mbcGraphCanvas", "mbcBandCanvas", "multibandCanvas"]) {
            const item = findChild(graph, name);
            verify(item, name);
            spies[name] = createTemporaryObject(signalSpy, testCase, {
                    "target": item,
                    "signalName": "painted"
                });
        }
        return {
            "graph": graph,
            "grid": spies.mbcGraphCanvas,
            "bands": spies.mbcBandCanvas,
            "curves": spies.multibandCanvas
        };
    }
    function spy(target, signalName) {
        const made = createTemporaryObject(signalSpy, testCase, {
                "target": target,
                "signalName": signalName
            });
        verify(made);
        return made;
    }
    function clearCounts(fixture) {
        fixture.grid.clear();
        fixture.bands.clear();
        fixture.curves.clear();
    }
    // The graph drawn from the holder: every canvas painted, the band shapes and the gain reduction seen.
    function drawn(fixture) {
        tryVerify(() => fixture.grid.count > 0 && fixture.bands.count > 0 && fixture.curves.count > 0, 5000, "every canvas painted");
        tryVerify(() => {
                const seen = look(fixture.graph);
                return seen.shapes[0] !== "none" && seen.curves.red > 0;
            }, 5000, "band shapes and gain reduction drawn");
    }
    // What lies on the black backing at a pixel: "none", "grey" or "colour".
    function pixelKind(pixel) {
        if (Math.max(pixel.r, pixel.g, pixel.b) < 0.05)
            return "none";
        const grey = Math.abs(pixel.r - pixel.g) < 0.06 && Math.abs(pixel.g - pixel.b) < 0.06;
        return grey ? "grey" : "colour";
    }
    // A colour at half opacity on black.
    function onBlack(r, g, b) {
        return Qt.rgba(r / 2, g / 2, b / 2, 1);
    }
    // The first column from x on that lies 2 px or more from every vertical grid line, which would
    // otherwise show through the translucent fills.
    function clearColumn(graph, x) {
        const lines = [];
        const segment = /M ([-\d.]+),[-\d.]+ L ([-\d.]+),/g;
        for (const path of [graph.svgPathDataScaleMajor, graph.svgPathDataScaleMinor]) {
            for (let match = segment.exec(path); match; match = segment.exec(path)) {
                if (match[1] === match[2])
                    lines.push(Number(match[1]));
            }
        }
        while (lines.some(line => Math.abs(line - x) < 2))
            ++x;
        return x;
    }
    // One picture of the graph as the window shows it: the pixel just above the bottom edge in each
    // band's column and at the overlap of bands 0 and 1, and the dB area's pixels by kind down three
    // columns (the gain reduction red at half opacity, the static curve yellow; the potential curve,
    // the grid and anything bypassed grey). The picture is let go at once: they are large.
    function look(graph) {
        const image = grabImage(graph);
        const strip = x => {
            if (x >= graph.width)
                return Qt.rgba(0, 0, 0, 1);
            const p = image.pixel(clearColumn(graph, x), graphHeight - 3);
            return Qt.rgba(p.r, p.g, p.b, 1);
        };
        const seen = {
            "bandPixels": bandColumns.map(strip),
            "overlap": strip(overlapColumn),
            "curves": {
                "red": 0,
                "yellow": 0,
                "grey": 0,
                "other": 0
            }
        };
        seen.shapes = seen.bandPixels.map(pixelKind);
        const areaHeight = Math.floor(0.6383 * graphHeight);
        for (const column of [300, 580, 860]) {
            const x = clearColumn(graph, column);
            for (let y = 0; y < areaHeight; ++y) {
                const p = image.pixel(x, y);
                const kind = pixelKind(p);
                if (kind === "grey")
                    ++seen.curves.grey;
                else if (kind === "none")
                    continue;
                else if (p.r > 0.4 && p.g < 0.1 && p.b < 0.1)
                    ++seen.curves.red;
                else if (p.r > 0.6 && Math.abs(p.r - p.g) < 0.1 && p.b < 0.3)
                    ++seen.curves.yellow;
                else
                    ++seen.curves.other;
            }
        }
        gc();
        return seen;
    }
    function sameColour(pixel, colour, what) {
        const close = (a, b) => Math.abs(a - b) < 0.06;
        verify(close(pixel.r, colour.r) && close(pixel.g, colour.g) && close(pixel.b, colour.b), what + ": " + pixel + " is not " + colour);
    }
    // The back-end's refusals among the captured lines, without their decoration.
    function refusals(lines) {
        return lines.map(line => line.match(/Multiband [^\t(]*[a-z]/)).filter(match => match).map(match => match[0]);
    }
    // Debug lines of the grid's repaints: a person's log holds none.
    function redrawLines(lines) {
        return lines.filter(line => line.indexOf("Graph Redraw") >= 0).length;
    }

    // The program's bypass greys every band shape and both curves at once and gives the colours back at
    // once; the grid is not redrawn.
    function test_bypass() {
        runProgram(false);
        const fixture = makeGraph();
        const graph = fixture.graph;
        drawn(fixture);
        clearCounts(fixture);
        FxPanelRig.setSlot(27, 32784);
        verify(graph.bypass);
        tryVerify(() => {
                const seen = look(graph);
                return seen.shapes.every(kind => kind === "grey") && seen.curves.grey > 0 && seen.curves.red + seen.curves.yellow + seen.curves.other === 0;
            }, 2000, "bands and curves grey");
        sameColour(look(graph).bandPixels[1], onBlack(0.5, 0.5, 0.5), "band 1 bypassed");
        FxPanelRig.setSlot(27, 32768);
        verify(!graph.bypass);
        tryVerify(() => look(graph).shapes.every(kind => kind === "colour"), 2000, "every band coloured");
        const seen = look(graph);
        sameColour(seen.bandPixels[0], onBlack(1, 0, 1), "band 0");
        sameColour(seen.bandPixels[1], onBlack(0, 1, 1), "band 1");
        sameColour(seen.bandPixels[2], onBlack(0, 0.5, 1), "band 2");
        sameColour(seen.bandPixels[3], onBlack(1, 0, 0), "band 3");
        verify(seen.curves.red > 0 && seen.curves.yellow > 0, JSON.stringify(seen.curves));
        compare(fixture.grid.count, 0, "the grid is not redrawn");
        verify(fixture.bands.count >= 2 && fixture.curves.count >= 2);
    }

    // A band's in-switch off greys that band alone, with the back-end's next recompute.
    function test_bandInSwitch() {
        runProgram(false);
        const fixture = makeGraph();
        drawn(fixture);
        FxPanelRig.setSlot(6, 32768);
        tryVerify(() => look(fixture.graph).shapes[2] === "grey", 1000, "band 2 grey");
        compare(look(fixture.graph).shapes, ["colour", "colour", "grey", "colour"]);
        FxPanelRig.setSlot(6, 32784);
        tryVerify(() => look(fixture.graph).shapes[2] === "colour", 1000, "band 2 coloured again");
    }

    // The 3-band layout paints its three bands, the top one in the 3-band panel's red, and logs nothing.
    function test_threeBands() {
        runProgram(true);
        ErrorCapture.start(true);
        const fixture = makeGraph({
                "threeBand": true
            });
        drawn(fixture);
        compare(fixture.graph.bandList.length, 3);
        const seen = look(fixture.graph);
        compare(seen.shapes, ["colour", "colour", "colour", "colour"]);
        sameColour(seen.bandPixels[0], onBlack(1, 0, 1), "band 0");
        sameColour(seen.bandPixels[1], onBlack(0, 1, 1), "band 1");
        sameColour(seen.bandPixels[2], onBlack(1, 0, 0), "band 2 above 1 kHz");
        sameColour(seen.bandPixels[3], onBlack(1, 0, 0), "band 2 up to 20 kHz");
        compare(refusals(ErrorCapture.stop()), []);
    }

    // Where two shapes overlap, the later band lies over the earlier one: cyan over magenta.
    function test_laterBandsOverEarlierOnes() {
        runProgram(false);
        const fixture = makeGraph();
        drawn(fixture);
        sameColour(look(fixture.graph).overlap, Qt.rgba(0.25, 0.5, 0.75, 1), "band 1 over band 0");
    }

    // Two seconds of meter readings every 40 ms: the gain reduction repaints with the back-end's
    // recomputes, at most one per 80 ms (25 in 2 s, with the one under way as the readings start, and a
    // timer that may fire up to 5 % early), the bands and the grid not at all.
    function test_meterChangesRepaintTheGainReductionOnly() {
        runProgram(false);
        const fixture = makeGraph();
        drawn(fixture);
        clearCounts(fixture);
        const recomputes = spy(fixture.graph, "grPointsChanged");
        ErrorCapture.start(true);
        const start = Date.now();
        const meters = createTemporaryObject(ticker, testCase);
        tryVerify(() => Date.now() - start >= 2000, 10000, "2 s of readings");
        meters.running = false;
        const elapsed = Date.now() - start;
        const paints = fixture.curves.count;
        const lines = ErrorCapture.stop();
        compare(redrawLines(lines), 0, "no grid redraw");
        compare(fixture.grid.count, 0);
        compare(fixture.bands.count, 0);
        verify(meters.ticks > 1);
        verify(paints > 0, "the gain reduction follows the meters");
        verify(paints <= recomputes.count, paints + " paints for " + recomputes.count + " recomputes");
        verify(recomputes.count <= Math.floor(elapsed / (0.95 * 80)) + 1, recomputes.count + " recomputes in " + elapsed + " ms");
    }

    // While the layout is dragged nothing paints and the canvases keep their pictures; once the drag
    // ends, all three are drawn afresh at the new size.
    function test_layoutDrag() {
        // The rack page shows the program's own panel, whose multiband graph redraws once too.
        const page = runProgram(false);
        tryVerify(() => !!findChild(page, "logScaleGraph"), 5000, "the page's panel has its graph");
        const fixture = makeGraph();
        const graph = fixture.graph;
        drawn(fixture);
        clearCounts(fixture);
        const scale = spy(graph, "svgGraphRedraw");
        const recomputes = spy(graph, "bandsChanged");
        const pageGrid = spy(findChild(findChild(page, "logScaleGraph"), "mbcGraphCanvas"), "painted");
        ErrorCapture.start(true);
        ConnectionInterface.guiResizing = true;
        graph.width = 900;
        compare(scale.count, 1, "the grid rebuilt for the new size");
        recomputes.wait(2000);
        Frame.drawn(graph);
        compare([fixture.grid.count, fixture.bands.count, fixture.curves.count, pageGrid.count], [0, 0, 0, 0], "nothing painted while dragging");
        ConnectionInterface.guiResizing = false;
        tryVerify(() => fixture.grid.count > 0 && fixture.bands.count > 0 && fixture.curves.count > 0, 2000, "all three repainted");
        tryVerify(() => pageGrid.count > 0, 2000, "the panel's grid repainted");
        compare([fixture.grid.count, pageGrid.count], [1, 1], "one redraw for each graph, the fixture's and the panel's");
        compare(redrawLines(ErrorCapture.stop()), 0, "no debug line for a redraw");
        compare(findChild(graph, "mbcGraphCanvas").width, 900);
        compare(look(graph).shapes.slice(0, 3), ["colour", "colour", "colour"]);
    }

    // Made before the selected unit's holder is reachable: nothing drawn, one refusal logged however
    // long it lasts; once the holder is bound the curves follow.
    function test_createdWithoutDriver() {
        verify(FxPanelRig.selectFxReturn(1));
        ErrorCapture.start(true);
        const fixture = makeGraph();
        const graph = fixture.graph;
        compare(graph.driver, null);
        tryVerify(() => refusals(ErrorCapture.lines()).length > 0, 2000, "the refusal logged");
        const recomputes = spy(graph, "grPointsChanged");
        const ticks = createTemporaryObject(ticker, testCase, {
                "interval": 80
            });
        tryVerify(() => ticks.ticks >= 3, 2000);
        ticks.running = false;
        compare(recomputes.count, 0);
        const seen = look(graph);
        compare(seen.shapes, ["none", "none", "none", "none"]);
        compare(seen.curves.red + seen.curves.yellow, 0);
        runProgram(false);
        verify(graph.driver);
        drawn(fixture);
        compare(refusals(ErrorCapture.stop()), ["Multiband graph without a driver holder"]);
    }
}
