// The DUV rotary, slider and pan alone, each over a real float translator on a real parameter driver: what
// they draw for a value, and what a real press and drag writes.
import QtQuick
import QtTest
import VODaz
import VODaz.FX
import GuiSettingsSingleton
import ConnectionInterfaceSingleton
import KXTest

FxRackHarness {
    id: testCase
    name: "DuvControls"

    Component {
        id: planeComponent
        Item {
            x: 0
            y: 0
            width: 1000
            height: 600
        }
    }
    Component {
        id: translatorComponent
        QmlFloatTranslator {
        }
    }
    Component {
        id: rotaryComponent
        DUV_RotaryWidget {
            x: 100
            y: 100
            width: 200
            height: 200
        }
    }
    Component {
        id: sliderComponent
        DUV_SliderWidget {
            x: 100
            y: 100
        }
    }
    Component {
        id: panComponent
        DUV_PanWidget {
            x: 100
            y: 100
        }
    }

    property int nextChannel: 1

    // A translator between min and max over a fresh parameter driver holding raw.
    function translator(raw, min, max) {
        const driver = TestConsole.paramDriver(16, nextChannel++);
        driver.value = raw;
        const made = createTemporaryObject(translatorComponent, testCase, {
                "min": min === undefined ? 0 : min,
                "max": max === undefined ? 1000 : max,
                "driver": driver
            });
        verify(made);
        return made;
    }
    function sameColour(actual, expected, message) {
        verify(Qt.colorEqual(actual, expected), (message ? message + ": " : "") + actual + " is not " + expected);
    }
    function make(component, properties) {
        const plane = createTemporaryObject(planeComponent, testCase);
        const widget = createTemporaryObject(component, plane, properties || {});
        verify(widget);
        return widget;
    }
    // Presses at (x0, y0), moves through each point in turn (reading the driver's raw value after each),
    // and releases at the last one.
    function drag(item, x0, y0, points, translator) {
        const raws = [];
        mousePress(item, x0, y0);
        for (const point of points) {
            mouseMove(item, point[0], point[1]);
            raws.push(translator ? translator.driver.value : NaN);
        }
        const last = points.length ? points[points.length - 1] : [x0, y0];
        mouseRelease(item, last[0], last[1]);
        return raws;
    }

    function test_rotaryArcs_data() {
        return [{
                "tag": "defaults, value 0",
                "raw": 0,
                "start": 135,
                "sweep": 0,
                "track": 270
            }, {
                "tag": "defaults, value 0.5 runs up to 12 o'clock",
                "raw": 500,
                "start": 135,
                "sweep": 135,
                "track": 270
            }, {
                "tag": "defaults, value 1 covers the track",
                "raw": 1000,
                "start": 135,
                "sweep": 270,
                "track": 270
            }, {
                "tag": "from 12 o'clock, mirrored",
                "raw": 1000,
                "properties": {
                    "minRotation": 90,
                    "maxRotation": 224,
                    "mirrorArc": true
                },
                "start": -90,
                "sweep": 134,
                "track": 134
            }];
    }
    function test_rotaryArcs(data) {
        const properties = Object.assign({
                "driver": translator(data.raw)
            }, data.properties || {});
        const rotary = make(rotaryComponent, properties);
        const mirrored = !!(data.properties && data.properties.mirrorArc);
        const track = findChild(rotary, "rotaryTrackArc");
        const value = findChild(rotary, "rotaryValueArc");
        for (const shape of [track, value]) {
            compare(shape.arc.startAngle, data.start);
            compare(shape.arc.centerX, 100);
            compare(shape.arc.centerY, 100);
            compare(shape.arc.radiusX, rotary.arcRadius);
        }
        verify(shown(track));
        compare(track.sweep, data.track);
        fuzzyCompare(value.sweep, data.sweep, 1e-4);
        compare(value.arc.sweepAngle, value.sweep);
        compare(track.lineWidth, rotary.arcStrokeWidth + 4 * mainWindow.widthScalingFactor);
        compare(value.lineWidth, rotary.arcStrokeWidth);
        const mirroredTrack = findChild(rotary, "rotaryMirroredTrackArc");
        const mirroredValue = findChild(rotary, "rotaryMirroredValueArc");
        compare(shown(mirroredTrack), mirrored);
        compare(shown(mirroredValue), mirrored);
        compare(mirroredTrack.sweep, -data.track);
        fuzzyCompare(mirroredValue.sweep, -data.sweep, 1e-4);
        compare(mirroredValue.arc.startAngle, data.start);
    }

    function test_rotaryDrag_data() {
        // Points relative to the press at the centre; upward is a smaller y.
        return [{
                "tag": "right half a width",
                "raw": 0,
                "points": [[200, 100]],
                "raws": [350]
            }, {
                "tag": "up half a height",
                "raw": 0,
                "points": [[100, 0]],
                "raws": [350]
            }, {
                "tag": "diagonal adds both parts",
                "raw": 0,
                "points": [[200, 0]],
                "raws": [700]
            }, {
                "tag": "left and down lower it",
                "raw": 800,
                "points": [[0, 200]],
                "raws": [100]
            }, {
                "tag": "past the end, then back",
                "raw": 500,
                "points": [[300, 100], [250, 100], [240, 100]],
                "raws": [1000, 1000, 990]
            }, {
                "tag": "past the start",
                "raw": 100,
                "points": [[0, 100]],
                "raws": [0]
            }];
    }
    function test_rotaryDrag(data) {
        const driver = translator(data.raw);
        const rotary = make(rotaryComponent, {
                "driver": driver
            });
        const area = findChild(rotary, "rotaryMouseArea");
        mousePress(area, 100, 100);
        verify(rotary.arcSelled);
        compare(driver.driver.value, data.raw, "a press never jumps");
        sameColour(findChild(rotary, "rotaryValueArc").colour, rotary.arcSelectedColour);
        for (let i = 0; i < data.points.length; ++i) {
            mouseMove(area, data.points[i][0], data.points[i][1]);
            compare(driver.driver.value, data.raws[i], "after move " + i);
        }
        mouseRelease(area, 100, 100);
        verify(!rotary.arcSelled);
        sameColour(findChild(rotary, "rotaryValueArc").colour, rotary.arcColour);
    }

    function test_rotaryDisabledAndDriverless() {
        const driver = translator(400);
        const rotary = make(rotaryComponent, {
                "driver": driver,
                "enabled": false,
                "mirrorArc": true,
                "arcColour": "red",
                "trackColour": "blue"
            });
        for (const name of ["rotaryTrackArc", "rotaryMirroredTrackArc", "rotaryValueArc", "rotaryMirroredValueArc"])
            sameColour(findChild(rotary, name).colour, "#c0c0c0", name);
        drag(findChild(rotary, "rotaryMouseArea"), 100, 100, [[200, 0]]);
        verify(!rotary.arcSelled, "a disabled rotary takes no press");
        compare(driver.driver.value, 400);
        const bare = make(rotaryComponent);
        compare(bare.value, 0);
        drag(findChild(bare, "rotaryMouseArea"), 100, 100, [[200, 0]]);
        compare(bare.value, 0);
    }

    // The picture replaces the track arcs, is decoded at the widget's size (aspect kept) and is not
    // loaded while the widget has no size.
    function test_rotaryTrackPicture() {
        const plain = "qrc:/VODaz/FX/Empty_Rack";
        const selected = "qrc:/VODaz/FX/Spaces";
        const rotary = make(rotaryComponent, {
                "driver": translator(500),
                "width": 100,
                "height": 100,
                "mirrorArc": true,
                "rotaryTrackImage": plain,
                "rotaryTrackImageSelected": selected
            });
        const image = findChild(rotary, "rotaryTrackImage");
        verify(!rotary.usingRotaryImage);
        verify(!shown(findChild(rotary, "rotaryTrackArc")));
        verify(!shown(findChild(rotary, "rotaryMirroredTrackArc")));
        verify(shown(findChild(rotary, "rotaryValueArc")));
        tryCompare(image, "status", Image.Ready);
        compare(String(image.source), plain);
        // 696 x 292 decoded into 100 x 100.
        compare(image.implicitWidth, 100);
        verify(Math.abs(image.implicitHeight - 42) <= 1, image.implicitHeight);
        compare(image.fillMode, Image.Pad);
        mousePress(findChild(rotary, "rotaryMouseArea"), 50, 50);
        compare(String(image.source), selected);
        tryCompare(image, "status", Image.Ready);
        // 164 x 78 decoded into 100 x 100.
        compare(image.implicitWidth, 100);
        verify(Math.abs(image.implicitHeight - 48) <= 1, image.implicitHeight);
        mouseRelease(findChild(rotary, "rotaryMouseArea"), 50, 50);
        compare(String(image.source), plain);
        rotary.width = 0;
        compare(String(image.source), "");
        compare(image.status, Image.Null);
    }

    function test_sliderDrag() {
        const driver = translator(900);
        const slider = make(sliderComponent, {
                "driver": driver,
                "title": "reverb"
            });
        fuzzyCompare(slider.width, 133, 1e-9);
        const area = findChild(slider, "sliderMouseArea");
        const x0 = 40;
        // 0.3 of a half-width is 19.95 pixels; 20 writes 0.9 + 0.10526 before the clamp.
        mousePress(area, x0, 10);
        verify(slider.sliderSelected);
        compare(driver.driver.value, 900, "a press never jumps");
        sameColour(findChild(slider, "sliderBar").color, slider.selectedColour);
        sameColour(findChild(slider, "sliderCaption").color, slider.selectedColour);
        mouseMove(area, x0 + 20, 10);
        compare(driver.driver.value, 1000);
        mouseMove(area, x0 + 60, 40);
        compare(driver.driver.value, 1000);
        mouseMove(area, x0, 50);
        compare(driver.driver.value, 900, "back at the press point, vertical travel ignored");
        mouseRelease(area, x0, 50);
        verify(!slider.sliderSelected);
        sameColour(findChild(slider, "sliderBar").color, slider.rotaryColour);
        sameColour(findChild(slider, "sliderCaption").color, slider.themeColour);
    }

    function test_sliderGeometry_data() {
        return [{
                "tag": "value 0: no bar",
                "raw": 0,
                "width": 0
            }, {
                "tag": "value 1: 0.85 w",
                "raw": 1000,
                "width": 0.85
            }, {
                "tag": "above the bounds: drawn unclamped",
                "raw": 1200,
                "width": 1.02
            }, {
                "tag": "below the bounds: not drawn",
                "raw": 0,
                "min": 100,
                "width": 0.85 * -100 / 900
            }];
    }
    function test_sliderGeometry(data) {
        const driver = translator(data.raw, data.min || 0, 1000);
        const slider = make(sliderComponent, {
                "driver": driver,
                "title": "pitch variation"
            });
        const w = slider.width;
        const h = slider.height;
        fuzzyCompare(w, 133, 1e-9);
        fuzzyCompare(h, 67.08, 1e-9);
        const caption = findChild(slider, "sliderCaption");
        compare(caption.text, "PITCH VARIATION");
        compare(caption.y, 0);
        compare(caption.width, w);
        fuzzyCompare(caption.height, 0.18 * h, 1e-9);
        const bar = findChild(slider, "sliderBar");
        fuzzyCompare(bar.x, 0.075 * w, 1e-9);
        fuzzyCompare(bar.y, 0.61 * h, 1e-9);
        fuzzyCompare(bar.height, 0.17 * h, 1e-9);
        fuzzyCompare(bar.width, data.width * w, 1e-4);
        sameColour(bar.color, "#cf5a57");
        compare(driver.driver.value, data.raw, "drawing writes nothing back");
    }

    function test_sliderFont_data() {
        return [{
                "tag": "374",
                "scale": 374,
                "bar": "bottom",
                "small": true
            }, {
                "tag": "375",
                "scale": 375,
                "bar": "bottom",
                "small": false
            }, {
                "tag": "375 with the bar in the middle",
                "scale": 375,
                "bar": "middle",
                "small": true
            }];
    }
    function test_sliderFont(data) {
        ConnectionInterface.menu.barPosition = data.bar;
        const slider = make(sliderComponent, {
                "driver": translator(0),
                "rootUIScale": data.scale
            });
        const fonts = GuiSettings.fontSettings;
        verify(fonts.smallPixelSize !== fonts.normalPixelSize);
        compare(findChild(slider, "sliderCaption").font.pixelSize, data.small ? fonts.smallPixelSize : fonts.normalPixelSize);
    }

    function test_panDrawing_data() {
        return [{
                "tag": "step 48 (0.4799999893 < 0.48)",
                "raw": 48,
                "centred": false
            }, {
                "tag": "step 49",
                "raw": 49,
                "centred": true
            }, {
                "tag": "step 52",
                "raw": 52,
                "centred": true
            }, {
                "tag": "step 53",
                "raw": 53,
                "centred": false
            }, {
                "tag": "full left",
                "raw": 0,
                "centred": false
            }, {
                "tag": "full right",
                "raw": 100,
                "centred": false
            }];
    }
    function test_panDrawing(data) {
        const pan = make(panComponent, {
                "driver": translator(data.raw, 0, 100),
                "fillColour": "#cf5a57",
                "lineColour": "black"
            });
        const W = 700;
        const H = 140;
        compare(pan.width, W);
        compare(pan.height, H);
        compare(pan.panCentered, data.centred);
        const shape = findChild(pan, "panShape");
        const picture = findChild(pan, "panCentreImage");
        compare(shown(picture), data.centred);
        sameColour(shape.wedge.fillColor, data.centred ? "transparent" : "#cf5a57");
        // The wedge: (v W, y0), (W/2, H/2), (W/2, H - 1), (v W, H - 1), its top on the arm of the V.
        const v = pan.value;
        const y0 = (v < 0.5 ? v : 1 - v) * H;
        const corners = [[shape.wedge.startX, shape.wedge.startY]].concat(Array.from(shape.wedge.pathElements).map(e => [e.x, e.y]));
        const expected = [[v * W, y0], [W / 2, H / 2], [W / 2, H - 1], [v * W, H - 1], [v * W, y0]];
        for (let i = 0; i < expected.length; ++i) {
            fuzzyCompare(corners[i][0], expected[i][0], 1e-3, "x of corner " + i);
            fuzzyCompare(corners[i][1], expected[i][1], 1e-3, "y of corner " + i);
        }
        compare(shape.lines.strokeWidth, 1);
        sameColour(shape.lines.strokeColor, "black");
    }

    function test_panPicture() {
        const driver = translator(50, 0, 100);
        const pan = make(panComponent, {
                "driver": driver,
                "selectedColor": "#ffa000"
            });
        const picture = findChild(pan, "panCentreImage");
        compare(String(picture.source), "qrc:/VODaz/FX/DUV_Centre_Pan");
        tryCompare(picture, "status", Image.Ready);
        compare(picture.sourceSize, Qt.size(220, 40));
        compare(picture.height, pan.height);
        compare(picture.width, 220 * pan.height / 40);
        compare(picture.x + picture.width / 2, pan.width / 2);
        mousePress(findChild(pan, "panMouseArea"), 350, 70);
        verify(pan.panSelected);
        compare(String(picture.source), "qrc:/VODaz/FX/DUV_Centre_Pan_Selected");
        tryCompare(picture, "status", Image.Ready);
        sameColour(findChild(pan, "panShape").lines.strokeColor, "#ffa000");
        compare(driver.driver.value, 50, "a press writes nothing");
        mouseRelease(findChild(pan, "panMouseArea"), 350, 70);
        verify(!pan.panSelected);
        compare(String(picture.source), "qrc:/VODaz/FX/DUV_Centre_Pan");
    }

    function test_panDrag_data() {
        return [{
                "tag": "left half a width",
                "to": 0,
                "raw": 15
            }, {
                "tag": "left 1.43 half-widths",
                "to": -151,
                "raw": 0
            }, {
                "tag": "right, vertical travel ignored",
                "to": 700,
                "dy": 60,
                "raw": 85
            }];
    }
    function test_panDrag(data) {
        const driver = translator(50, 0, 100);
        const pan = make(panComponent, {
                "driver": driver
            });
        const raws = drag(findChild(pan, "panMouseArea"), 350, 70, [[data.to, 70 + (data.dy || 0)]], driver);
        compare(raws, [data.raw]);
        fuzzyCompare(driver.floatValue, data.raw / 100, 1e-6);
    }

    function test_panWithoutDriver() {
        const pan = make(panComponent);
        compare(pan.value, 0.5);
        verify(pan.panCentered);
        verify(shown(findChild(pan, "panCentreImage")));
        drag(findChild(pan, "panMouseArea"), 350, 70, [[0, 70]]);
        compare(pan.value, 0.5);
    }
}
