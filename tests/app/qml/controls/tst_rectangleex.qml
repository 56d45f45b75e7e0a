// The per-corner rectangle as pixels: the inset shape, the fill rules, the border's stroke width, the
// canvas size of fractional items and the rounding of radii.
import QtQuick
import QtTest
import KXTest
import VODaz
import "qrc:/"

KXTestCase {
    id: testCase
    name: "RectangleEx"
    width: 300
    height: 200
    visible: true
    when: windowShown

    Component {
        id: shape
        RectangleEx {
            x: 10
            y: 10
            width: 60
            height: 40
            color: "#ff0000"
        }
    }
    Component {
        id: blueToGreen
        Gradient {
            GradientStop {
                position: 0
                color: "#0000ff"
            }
            GradientStop {
                position: 1
                color: "#00ff00"
            }
        }
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    // The item once its canvas has painted: the probe pixel (the middle unless given) is no longer the
    // window's white.
    function painted(properties, probe) {
        const item = createTemporaryObject(shape, testCase, properties || {});
        const canvas = item.children[0];
        const at = probe || [Math.floor(canvas.width / 2), Math.floor(canvas.height / 2)];
        tryVerify(() => !empty(grabImage(item).pixel(at[0], at[1])));
        return {
            "item": item,
            "canvas": canvas,
            "image": grabImage(item)
        };
    }

    // Nothing drawn: the window's white shows through a grab. Antialiasing may leave a trace of coverage
    // on a pixel the path only touches.
    function empty(pixel) {
        return pixel.r > 0.97 && pixel.g > 0.97 && pixel.b > 0.97;
    }

    function same(actual, expected) {
        const wanted = Qt.color(expected);
        return Math.abs(actual.r - wanted.r) < 0.02 && Math.abs(actual.g - wanted.g) < 0.02 && Math.abs(actual.b - wanted.b) < 0.02;
    }

    // All radii 0, no border: one transparent pixel row and column around a square-cornered fill.
    function test_squareFillInsetOnePixel() {
        const drawn = painted();
        const image = drawn.image;
        compare(image.width, 60);
        compare(image.height, 40);
        for (const [x, y] of [[0, 20], [59, 20], [30, 0], [30, 39], [0, 0], [59, 39]])
            verify(empty(image.pixel(x, y)), `outside at ${x},${y}: ${image.pixel(x, y)}`);
        for (const [x, y] of [[1, 1], [58, 1], [1, 38], [58, 38], [30, 20]])
            verify(same(image.pixel(x, y), "#ff0000"), `fill at ${x},${y}: ${image.pixel(x, y)}`);
    }

    // Transparent colour: the border alone, the inside left empty.
    function test_transparentDrawsBorderOnly() {
        const item = createTemporaryObject(shape, testCase, {
                "color": "transparent"
            });
        item.border.width = 2;
        item.border.color = "#00ff00";
        item.markDirty();
        tryVerify(() => !empty(grabImage(item).pixel(1, 20)));
        const image = grabImage(item);
        verify(empty(image.pixel(30, 20)), image.pixel(30, 20));
        verify(same(image.pixel(30, 1), "#00ff00"));
    }

    // A gradient wins over the colour and spans the canvas height: blue at the top, green at the bottom.
    function test_gradientWinsOverColour() {
        const gradient = createTemporaryObject(blueToGreen, testCase);
        const drawn = painted({
                "gradient": gradient
            });
        const image = drawn.image;
        const top = image.pixel(30, 1);
        const bottom = image.pixel(30, 38);
        compare(top.r, 0);
        compare(bottom.r, 0);
        verify(top.b > 0.8 && top.g < 0.12, top);
        verify(bottom.g > 0.8 && bottom.b < 0.12, bottom);
    }

    // border.width 2 is stroked 3 wide, centred on the path along x = 1: columns 0 to 2 opaque (with the
    // half-pixel edges blended), column 3 red fill again.
    function test_borderStrokeWidth() {
        const drawn = painted();
        drawn.item.border.width = 2;
        drawn.item.border.color = "#0000ff";
        // Only the listed triggers repaint; a border change shows at the next one.
        drawn.item.markDirty();
        tryVerify(() => grabImage(drawn.item).pixel(1, 20).b > 0.8);
        const image = grabImage(drawn.item);
        verify(image.pixel(0, 20).b > 0.4, image.pixel(0, 20));
        verify(same(image.pixel(1, 20), "#0000ff"), image.pixel(1, 20));
        verify(image.pixel(2, 20).b > 0.4, image.pixel(2, 20));
        verify(image.pixel(3, 20).r > 0.4, image.pixel(3, 20));
        verify(same(image.pixel(4, 20), "#ff0000"), image.pixel(4, 20));
    }

    // Fractional sizes round the canvas up and the shape to the nearest pixel: 101 x 51, shape 99 x 49.
    function test_fractionalSize() {
        const drawn = painted({
                "width": 100.4,
                "height": 50.2
            });
        compare(drawn.canvas.width, 101);
        compare(drawn.canvas.height, 51);
        // Until the canvas repaints at its new size it shows the old picture stretched.
        tryVerify(() => empty(grabImage(drawn.item).pixel(100, 25)));
        const image = grabImage(drawn.item);
        verify(same(image.pixel(99, 49), "#ff0000"), image.pixel(99, 49));
        verify(empty(image.pixel(50, 50)), image.pixel(50, 50));
    }

    // A radius of 2.5 is drawn as 3: the top-left corner's pixels match a radius of 3, not one of 2.
    // Side by side: a grab shows whatever lies under the item too.
    function cornerOf(radius, slot) {
        const drawn = painted({
                "x": 10 + 70 * slot
            });
        drawn.item.radius.tl = radius;
        drawn.item.markDirty();
        Frame.drawn(drawn.item);
        if (radius > 0)
            tryVerify(() => grabImage(drawn.item).pixel(1, 1).g > 0);
        const image = grabImage(drawn.item);
        const corner = [];
        for (let y = 1; y < 5; ++y) {
            for (let x = 1; x < 5; ++x)
                corner.push(Math.round(255 * image.pixel(x, y).g));
        }
        return corner;
    }
    function test_radiusRounded() {
        const rounded = cornerOf(2.5, 0);
        compare(rounded, cornerOf(3, 1));
        verify(JSON.stringify(rounded) !== JSON.stringify(cornerOf(2, 2)));
        verify(JSON.stringify(rounded) !== JSON.stringify(cornerOf(0, 3)));
    }
}
