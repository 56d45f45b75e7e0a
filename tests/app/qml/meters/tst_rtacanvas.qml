// The analyser canvas: bar geometry on whole pixels, what is drawn for each mode (recorded through a
// stand-in 2D context), the dominant band with offsets and stereo, peak markers, and when it repaints.
import QtQuick
import QtTest
import KXTest
import VODaz.KXApps
import ConnectionInterfaceSingleton

KXTestCase {
    id: testCase
    name: "RTACanvas"
    width: 400
    height: 200
    visible: true
    when: windowShown

    // Stand-in for the analyser graph item the host places beside the canvas.
    QtObject {
        id: graphItem
        property real bandWidth: 10
        property real bandHeight: 100
        property real leftBase: 100
        property real rightBase: 200
        property bool showRTA: true
        property int dominantBand: -1
        property QtObject pointList: QtObject {
            property var x: []
            property var y: []
        }
        property QtObject maxPointList: QtObject {
            property var x: []
            property var y: []
        }
        property QtObject pointListR: QtObject {
            property var x: []
            property var y: []
        }
        property QtObject maxPointListR: QtObject {
            property var x: []
            property var y: []
        }
    }

    Component {
        id: canvasComponent
        RTACanvas {
            width: 400
            height: 200
        }
    }

    SignalSpy {
        id: paintSpy
        signalName: "paint"
    }

    // Records every drawing call with the style in force.
    function recorder() {
        return {
            ops: [],
            fillStyle: null,
            strokeStyle: null,
            lineWidth: 1,
            clearRect(x, y, w, h) { this.ops.push({op: "clear", x, y, w, h}); },
            fillRect(x, y, w, h) { this.ops.push({op: "fill", x, y, w, h, style: this.fillStyle}); },
            strokeRect(x, y, w, h) { this.ops.push({op: "stroke", x, y, w, h, style: this.strokeStyle}); },
            createLinearGradient(x0, y0, x1, y1) {
                return {x0, y0, x1, y1, stops: [], addColorStop(p, c) { this.stops.push({p, c}); }};
            },
            beginPath() { this.ops.push({op: "begin"}); },
            moveTo(x, y) { this.ops.push({op: "move", x, y}); },
            lineTo(x, y) { this.ops.push({op: "line", x, y}); },
            closePath() {},
            fill() { this.ops.push({op: "fillPath", style: this.fillStyle}); },
            stroke() { this.ops.push({op: "strokePath", style: this.strokeStyle}); }
        };
    }

    // Gradients are not colours: only a plain fill style can match one.
    function styleIs(style, colour) {
        return !(typeof style === "object" && style.stops) && Qt.colorEqual(style, colour);
    }

    function setBands(xs, ys, maxYs) {
        graphItem.pointList.x = xs;
        graphItem.pointList.y = ys;
        graphItem.maxPointList.x = xs;
        graphItem.maxPointList.y = maxYs;
        graphItem.pointListR.x = xs;
        graphItem.pointListR.y = ys;
        graphItem.maxPointListR.x = xs;
        graphItem.maxPointListR.y = maxYs;
    }

    function makeCanvas(props) {
        const canvas = createTemporaryObject(canvasComponent, testCase, props || {});
        verify(canvas);
        return canvas;
    }

    function init() {
        WarningCheck.failOnWarnings();
        graphItem.showRTA = true;
        graphItem.dominantBand = -1;
        setBands([100, 150, 200, 250, 300], [0.5, 0.5, 0.5, 0.5, 0.5], [0.8, 0, 0.8, 0.8, 0.8]);
    }

    function cleanup() {
        ConnectionInterface.guiResizing = false;
    }

    function test_barGeometry() {
        const canvas = makeCanvas({meterWidth: 10});
        compare(canvas.segmentWidth, 4);
        compare(canvas.barWidth, 12);
        const ctx = recorder();
        canvas.drawAll(ctx);
        const bars = ctx.ops.filter(o => o.op === "fill" && typeof o.style === "object" && o.style.stops);
        compare(bars.length, 5);
        compare(bars[0].x, 94);
        compare(bars[0].w, 12);
        compare(bars[0].y, 50);
        compare(bars[0].h, 50);
        for (const bar of bars)
            verify(Number.isInteger(bar.x) && bar.w % 3 === 0, "whole-pixel bar at " + bar.x);
    }

    function test_modes_data() {
        return [
            {tag: "analyser off, no background", showRTA: false, drawBackground: false, lineGraph: false,
                backgrounds: 0, tracks: 0, bevels: 0, bars: 0, picture: false},
            {tag: "analyser off, background", showRTA: false, drawBackground: true, lineGraph: false,
                backgrounds: 5, tracks: 5, bevels: 5, bars: 0, picture: true},
            {tag: "analyser on, background", showRTA: true, drawBackground: true, lineGraph: false,
                backgrounds: 4, tracks: 5, bevels: 5, bars: 5, picture: true},
            {tag: "analyser on, bars only", showRTA: true, drawBackground: false, lineGraph: false,
                backgrounds: 0, tracks: 0, bevels: 0, bars: 5, picture: true},
        ];
    }
    function test_modes(data) {
        graphItem.showRTA = data.showRTA;
        graphItem.dominantBand = 1;
        const canvas = makeCanvas({drawBackground: data.drawBackground, backgroundColor: "#102030",
                                   meterWidth: 9});
        const ctx = recorder();
        canvas.drawAll(ctx);
        compare(ctx.ops[0].op, "clear");
        const fills = ctx.ops.filter(o => o.op === "fill");
        compare(fills.filter(o => styleIs(o.style, "#102030")).length, data.backgrounds);
        compare(fills.filter(o => o.style === "black").length, data.tracks);
        compare(ctx.ops.filter(o => o.op === "stroke").length, data.bevels);
        compare(fills.filter(o => typeof o.style === "object" && o.style.stops).length, data.bars);
        // The track is the middle of three equal columns.
        const track = fills.find(o => o.style === "black");
        if (track) {
            compare(track.x, 100 - 5 + 3 - 0);
            compare(track.w, 3);
        }
        // A real paint tells its host whether anything beyond the clear is there to draw.
        paintSpy.target = canvas;
        tryVerify(() => canvas.available);
        paintSpy.clear();
        canvas.requestPaint();
        paintSpy.wait();
        compare(canvas.hasPicture, data.picture);
    }

    function test_dominantBand_data() {
        return [
            {tag: "plain", dominant: 2, offset: 0, stereo: false, expected: [2]},
            {tag: "offset -2", dominant: 5, offset: -2, stereo: false, expected: [3]},
            {tag: "stereo compares 2 x i", dominant: 4, offset: 0, stereo: true, expected: [2, 2]},
            {tag: "stereo odd index matches none", dominant: 3, offset: 0, stereo: true, expected: []},
        ];
    }
    function test_dominantBand(data) {
        graphItem.dominantBand = data.dominant;
        const canvas = makeCanvas({drawBackground: true, bandOffset: data.offset, stereoMode: data.stereo});
        const ctx = recorder();
        canvas.drawAll(ctx);
        const dominantBackgrounds = ctx.ops.filter(o => o.op === "fill"
                                                   && styleIs(o.style, Qt.rgba(0.25, 0, 0, 0.5)));
        compare(dominantBackgrounds.map(o => (o.x + canvas.barWidth / 2 - 100) / 50).map(Math.round),
                data.expected);
        // Dominant bars use the red body colour.
        const redBars = ctx.ops.filter(o => o.op === "fill" && o.style && o.style.stops
                                       && Qt.colorEqual(o.style.stops[1].c, Qt.rgba(1, 0, 0, 0.75)));
        compare(redBars.length, data.expected.length);
        if (data.stereo && data.expected.length)
            verify(dominantBackgrounds[1].y > dominantBackgrounds[0].y, "right row below the left");
        // With the analyser off no band is dominant.
        graphItem.showRTA = false;
        const offCtx = recorder();
        canvas.drawAll(offCtx);
        compare(offCtx.ops.filter(o => o.op === "fill" && styleIs(o.style, Qt.rgba(0.25, 0, 0, 0.5))).length, 0);
    }

    function test_peakMarkers() {
        graphItem.dominantBand = 2;
        const canvas = makeCanvas({maxIndicator: true, peakIndicatorColor: "#00ff00",
                                   dominantPeakIndicatorColor: "#0000ff"});
        for (const line of [false, true]) {
            canvas.lineGraph = line;
            const ctx = recorder();
            canvas.drawAll(ctx);
            const markers = ctx.ops.filter(o => o.op === "fill" && o.h === 2);
            // Band 1 holds no peak: four markers, the dominant one blue, all 20 px below the row top.
            compare(markers.length, 4, line ? "line" : "bars");
            verify(!markers.some(o => o.x === canvas.safeX(150)), "no marker for a zero peak");
            compare(markers.filter(o => styleIs(o.style, "#0000ff")).map(o => o.x), [canvas.safeX(200)]);
            verify(markers.every(o => Math.abs(o.y - 20) < 1e-6));
        }
        canvas.maxIndicator = false;
        const ctx = recorder();
        canvas.drawAll(ctx);
        compare(ctx.ops.filter(o => o.op === "fill" && o.h === 2).length, 0);
    }

    function test_lineGraph() {
        const canvas = makeCanvas({lineGraph: true, lineWidth: 3, meterWidth: 10});
        let ctx = recorder();
        canvas.drawAll(ctx);
        const moves = ctx.ops.filter(o => o.op === "move");
        compare(moves.length, 2);
        compare(moves[0].x, 94 + 6);
        compare(moves[0].y, 0 + 0.5 * 100 + 3);
        compare(ctx.ops.filter(o => o.op === "fillPath").length, 1);
        compare(ctx.ops.filter(o => o.op === "strokePath").length, 1);
        // An empty list clears the canvas and draws nothing else.
        setBands([], [], []);
        ctx = recorder();
        canvas.drawAll(ctx);
        compare(ctx.ops.length, 1);
        compare(ctx.ops[0].op, "clear");
    }

    function test_repaintsOncePerSignalAndNeverWhileResizing() {
        graphItem.dominantBand = -1;
        const canvas = makeCanvas({meterWidth: 12, meterColor: "white"});
        paintSpy.target = canvas;
        tryVerify(() => canvas.available);
        paintSpy.clear();
        graphItem.pointListChanged();
        paintSpy.wait();
        compare(paintSpy.count, 1);
        let image = grabImage(canvas);
        verify(image.pixel(100, 80).a > 0, "bar drawn");
        // While resizing the old picture stays.
        ConnectionInterface.guiResizing = true;
        setBands([100], [0], [0]);
        graphItem.showRTA = false;
        paintSpy.wait();
        compare(paintSpy.count, 2);
        image = grabImage(canvas);
        verify(image.pixel(100, 80).a > 0, "picture kept while resizing");
        // Once resizing has ended the next announcement paints the new data.
        ConnectionInterface.guiResizing = false;
        setBands([300], [0.5], [0]);
        graphItem.showRTA = true;
        paintSpy.wait();
        compare(paintSpy.count, 3);
        image = grabImage(canvas);
        verify(image.pixel(300, 80).a > 0, "new bar drawn");
    }

    property var benchCanvas: null
    property var benchXs: Array.from({length: 61}, (_, i) => 6 + 6 * i)
    property var benchYs: Array.from({length: 61}, (_, i) => (i % 10) / 10)
    function benchmark_stereoBarPaint() {
        if (!benchCanvas)
            benchCanvas = canvasComponent.createObject(testCase, {stereoMode: true, maxIndicator: true,
                                                                  drawBackground: true});
        tryVerify(() => benchCanvas.available);
        setBands(benchXs, benchYs, benchYs);
        benchCanvas.paint(Qt.rect(0, 0, benchCanvas.width, benchCanvas.height));
    }
}
