// The split canvas of the patch grid's headers, as the grid holds it (in a clipping parent, scaled about its
// top left corner): a repaint paints only the tiles the parent shows, and a tile asked to paint while out of
// view paints its part when a pan brings it into view, so that no picture is stale or blank there.
import QtQuick
import QtTest
import KXTest

KXTestCase {
    id: testCase
    name: "SplitCanvas"
    when: windowShown
    width: 400
    height: 200
    visible: true

    readonly property Component canvasComponent: Qt.createComponent("qrc:/SplitCanvas.qml")
    // The tiles (by their left edge in the whole) the owner was asked to paint.
    property var painted: []
    property color ink: "red"

    Item {
        id: view
        width: 300
        height: 100
        clip: true
    }

    function init() {
        WarningCheck.failOnWarnings();
        painted = [];
        ink = "red";
    }

    function makeCanvas(scale) {
        compare(canvasComponent.status, Component.Ready, canvasComponent.errorString());
        const canvas = createTemporaryObject(canvasComponent, view, {
                "width": 1000,
                "height": 100,
                "textureResolution": 100,
                "scale": scale,
                "transformOrigin": Item.TopLeft
            });
        verify(canvas);
        canvas.paint.connect((context, region, world) => {
                painted.push(world.x);
                context.fillStyle = ink;
                context.fillRect(world.x, world.y, world.width, world.height);
            });
        return canvas;
    }
    function paintedTiles() {
        return [...new Set(painted)].sort((a, b) => a - b);
    }
    // The colour the window shows at a point of the view.
    function shownAt(x) {
        const image = grabImage(view);
        return image.pixel(x, 20);
    }

    function test_paintsWhatTheViewShows_data() {
        return [{
                "tag": "at full size",
                "scale": 1,
                "shown": [0, 100, 200],
                "panned": [400, 500, 600]
            }, {
                "tag": "at half size",
                "scale": 0.5,
                "shown": [0, 100, 200, 300, 400, 500],
                "panned": [400, 500, 600, 700, 800, 900]
            }];
    }
    function test_paintsWhatTheViewShows(data) {
        const canvas = makeCanvas(data.scale);
        tryVerify(() => String(paintedTiles()) === String(data.shown), 5000, "made: " + paintedTiles());
        compare(canvas.tileCount, 10);

        // A repaint asks every tile; those out of view wait.
        painted = [];
        ink = "blue";
        canvas.markDirty();
        tryVerify(() => String(paintedTiles()) === String(data.shown), 5000, "repainted: " + paintedTiles());
        verify(Frame.drawn(view));
        compare(shownAt(150), Qt.color("blue"));

        // Panned by 400 units of the whole: the tiles that come into view paint with the latest ink.
        painted = [];
        canvas.x = -400 * data.scale;
        tryVerify(() => data.panned.filter(x => data.shown.indexOf(x) < 0).every(x => paintedTiles().indexOf(x) >= 0), 5000, "on the pan: " + paintedTiles());
        verify(paintedTiles().every(x => data.panned.indexOf(x) >= 0), "only tiles in view: " + paintedTiles());
        verify(Frame.drawn(view));
        for (const x of [10, 150, 290])
            compare(shownAt(x), Qt.color("blue"), "at " + x);
    }
}
