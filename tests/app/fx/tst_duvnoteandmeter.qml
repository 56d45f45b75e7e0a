// The note glyph (from an index or from a slot of the selected unit, its box and shift, and its tint drawn
// by the real provider) and the two-sided arc meter.
import QtQuick
import QtTest
import VODaz.FX
import KXTest

FxRackHarness {
    id: testCase
    name: "DuvNoteAndMeter"

    Component {
        id: noteCell
        Rectangle {
            property alias note: note
            x: 200
            y: 200
            width: 100
            height: 100
            color: "black"

            DUV_PianoNoteWidget {
                id: note
            }
        }
    }
    Component {
        id: meterComponent
        DUV_RotaryMeterWidget {
            x: 100
            y: 100
            width: 200
            height: 120
        }
    }
    Component {
        id: fakeMeter
        QtObject {
            property int gain: 0
        }
    }

    function cell(properties) {
        const made = createTemporaryObject(noteCell, testCase);
        verify(made);
        for (const name in properties || {})
            made.note[name] = properties[name];
        return made;
    }
    function glyph(note) {
        return findChild(note, "vecImage");
    }

    function test_noteSource_data() {
        return [{
                "tag": "index 1",
                "indexValue": 1,
                "glyph": "DUV_TEXT_CSharp"
            }, {
                "tag": "index 11",
                "indexValue": 11,
                "glyph": "DUV_TEXT_B"
            }, {
                "tag": "index -1",
                "indexValue": -1,
                "glyph": ""
            }, {
                "tag": "index 12",
                "indexValue": 12,
                "glyph": ""
            }, {
                "tag": "slot 23 at 32816",
                "driverParam": 23,
                "raw": 32816,
                "indexValue": 9,
                "glyph": "DUV_TEXT_DSharp"
            }, {
                "tag": "slot 23 at 12",
                "driverParam": 23,
                "raw": 32768 + 16 * 12,
                "glyph": ""
            }, {
                "tag": "slot beyond the list",
                "driverParam": 200,
                "indexValue": 4,
                "glyph": "DUV_TEXT_E"
            }];
    }
    function test_noteSource(data) {
        verify(FxPanelRig.selectDuvReturn(1));
        makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 34);
        if (data.raw !== undefined)
            FxPanelRig.setSlot(23, data.raw);
        const made = cell({
                "indexValue": data.indexValue === undefined ? 0 : data.indexValue,
                "driverParam": data.driverParam === undefined ? -1 : data.driverParam
            });
        const image = glyph(made.note);
        compare(image.source, data.glyph === "" ? "" : "qrc:/VODaz/FX/" + data.glyph);
        const tinted = findChild(image, "tintedImage");
        if (data.glyph === "")
            compare(String(tinted.source), "", "nothing drawn");
        else
            tryCompare(tinted, "status", Image.Ready);
    }

    function test_noteBox_data() {
        return [{
                "tag": "plain",
                "enlarge": false,
                "centre": false,
                "size": 100,
                "shift": 0
            }, {
                "tag": "enlarged and centred",
                "enlarge": true,
                "centre": true,
                "size": 150,
                "shift": 10
            }, {
                "tag": "centred",
                "enlarge": false,
                "centre": true,
                "size": 100,
                "shift": 7
            }];
    }
    function test_noteBox(data) {
        const made = cell({
                "indexValue": 0,
                "enlargeNote": data.enlarge,
                "centerNote": data.centre
            });
        const image = glyph(made.note);
        fuzzyCompare(image.width, data.size, 1e-9);
        fuzzyCompare(image.height, data.size, 1e-9);
        fuzzyCompare(image.x, (100 - data.size) / 2, 1e-9);
        fuzzyCompare(image.y, (100 - data.size) / 2 + data.shift, 1e-9);
    }

    // The E's upright stroke runs down the glyph at x 40.5 of 100, its bars at y 31, 50 and 69; right of
    // the letter and between its bars is empty.
    function test_tint() {
        const made = cell({
                "indexValue": 4,
                "colorOverlay": "#ff48b0"
            });
        tryCompare(findChild(glyph(made.note), "tintedImage"), "status", Image.Ready);
        Frame.drawn(made);
        const picture = grabImage(made);
        for (const [x, y, colour] of [[40, 50, "#ff48b0"], [40, 40, "#ff48b0"], [50, 31, "#ff48b0"], [85, 30, "black"], [55, 40, "black"]])
            verify(Qt.colorEqual(picture.pixel(x, y), colour), x + "," + y + ": " + picture.pixel(x, y) + " is not " + colour);
    }

    // Sweeps in degrees from 12 o'clock: the positive arc clockwise, the negative one anticlockwise.
    function test_arcs_data() {
        return [{
                "tag": "no meter",
                "gain": null,
                "positive": 1,
                "negative": 1
            }, {
                "tag": "50",
                "gain": 50,
                "positive": 68,
                "negative": 1
            }, {
                "tag": "50, 120 degrees",
                "gain": 50,
                "maxRotation": 120,
                "positive": 60.5,
                "negative": 1
            }, {
                "tag": "206 is -50",
                "gain": 206,
                "positive": 1,
                "negative": 68
            }, {
                "tag": "127",
                "gain": 127,
                "positive": 135,
                "negative": 1
            }, {
                "tag": "128 is -128",
                "gain": 128,
                "positive": 1,
                "negative": 135
            }, {
                "tag": "101 clipped",
                "gain": 101,
                "positive": 135,
                "negative": 1
            }, {
                "tag": "155 clipped",
                "gain": 155,
                "positive": 1,
                "negative": 135
            }];
    }
    function test_arcs(data) {
        const properties = {};
        if (data.gain !== null)
            properties.meter = createTemporaryObject(fakeMeter, testCase, {
                    "gain": data.gain
                });
        if (data.maxRotation)
            properties.maxRotation = data.maxRotation;
        const meter = createTemporaryObject(meterComponent, testCase, properties);
        const shape = findChild(meter, "rotaryMeterShape");
        for (const arc of [shape.positiveArc, shape.negativeArc]) {
            compare(arc.startAngle, -90);
            compare(arc.centerX, 100);
            compare(arc.centerY, 60);
            fuzzyCompare(arc.radiusX, 0.47 * 200, 1e-9);
            compare(arc.radiusY, arc.radiusX);
        }
        fuzzyCompare(shape.positiveArc.sweepAngle, data.positive, 1e-9);
        fuzzyCompare(shape.negativeArc.sweepAngle, -data.negative, 1e-9);
        verify(Qt.colorEqual(shape.positivePath.strokeColor, "#FFFFFF"));
        meter.enabled = false;
        verify(Qt.colorEqual(shape.positivePath.strokeColor, "#c0c0c0"));
    }

    // The tuner's real byte meter moves the arc as the console reports it.
    function test_arcFollowsARealMeter() {
        verify(FxPanelRig.selectDuvReturn(1));
        makePage();
        const source = driverHolder.duvTunerPitchCorrCent;
        verify(source);
        const meter = createTemporaryObject(meterComponent, testCase, {
                "meter": source
            });
        const shape = findChild(meter, "rotaryMeterShape");
        FxPanelRig.injectFxMeter(62, 206);
        tryCompare(source, "gain", 206);
        fuzzyCompare(shape.negativeArc.sweepAngle, -68, 1e-9);
        fuzzyCompare(shape.positiveArc.sweepAngle, 1, 1e-9);
    }
}
