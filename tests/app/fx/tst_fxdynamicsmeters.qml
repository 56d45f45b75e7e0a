// The dynamics band meters: the gain bar's width on boost and cut spans, the track meter's lit part,
// zero line and threshold markers on the two panel scales, and what a missing driver leaves standing.
import QtQuick
import QtTest
import VODaz.FX
import KXTest

FxRackHarness {
    id: testCase
    name: "FxDynamicsMeters"

    Component {
        id: reading
        QtObject {
            property int gain: -32767
            property int value: 32768
        }
    }
    Component {
        id: barComponent
        Item {
            property alias meter: bar
            width: 200
            height: 20
            FxDynamicEqMeter {
                id: bar
                anchors.fill: parent
            }
        }
    }
    Component {
        id: trackComponent
        FxDynamicEqTrackMeter {
            width: 100
            height: 400
        }
    }

    function stand(properties) {
        return createTemporaryObject(reading, testCase, properties);
    }
    function makeBar(properties) {
        const holder = createTemporaryObject(barComponent, testCase);
        verify(holder);
        for (const key in properties)
            holder.meter[key] = properties[key];
        return holder;
    }
    function makeTrack(properties) {
        const track = createTemporaryObject(trackComponent, testCase, properties || {});
        verify(track);
        return track;
    }
    // The column's top edge and height in the meter's own coordinates.
    function column(track) {
        const meter = findChild(track, "meter");
        return {
            "top": meter.mapToItem(track, 0, 0).y,
            "height": meter.height
        };
    }
    function markerCentre(track, name) {
        const marker = findChild(track, name);
        return marker.y + marker.height / 2;
    }
    function near(pixel, colour, what) {
        const expected = Qt.color(colour);
        verify(Math.abs(pixel.r - expected.r) < 0.03 && Math.abs(pixel.g - expected.g) < 0.03 && Math.abs(pixel.b - expected.b) < 0.03, what + ": " + pixel + " is not " + colour);
    }

    // -18 dB is the bar's empty point whatever its start; a negative span grows with cut; only the full
    // end is bounded. The bar keeps a 1 px margin and stops 4 px short of the right edge.
    function test_barWidth_data() {
        return [{
                "tag": "boost -18 dB",
                "min": 0,
                "max": 15,
                "gain": -4608,
                "width": 0
            }, {
                "tag": "boost -10.5 dB",
                "min": 0,
                "max": 15,
                "gain": -2688,
                "width": 98
            }, {
                "tag": "boost -3 dB",
                "min": 0,
                "max": 15,
                "gain": -768,
                "width": 196
            }, {
                "tag": "boost above full",
                "min": 0,
                "max": 15,
                "gain": 2000,
                "width": 196
            }, {
                "tag": "boost before the first reading",
                "min": 0,
                "max": 15,
                "gain": -32767,
                "width": 0
            }, {
                "tag": "cut -18 dB",
                "min": -0.15,
                "max": -15,
                "gain": -4608,
                "width": 0
            }, {
                "tag": "cut -25.425 dB",
                "min": -0.15,
                "max": -15,
                "gain": -6509,
                "width": 98
            }, {
                "tag": "cut -32.85 dB",
                "min": -0.15,
                "max": -15,
                "gain": -8410,
                "width": 196
            }, {
                "tag": "cut above -18 dB",
                "min": -0.15,
                "max": -15,
                "gain": 0,
                "width": 0
            }, {
                "tag": "cut before the first reading",
                "min": -0.15,
                "max": -15,
                "gain": -32767,
                "width": 196
            }, {
                "tag": "start of the span ignored",
                "min": 5,
                "max": 20,
                "gain": -2688,
                "width": 98
            }];
    }
    function test_barWidth(data) {
        const driver = stand({
                "gain": data.gain
            });
        const holder = makeBar({
                "meterMinDb": data.min,
                "meterMaxDb": data.max,
                "driver": driver
            });
        const clip = findChild(holder.meter, "meterClip");
        fuzzyCompare(Math.max(0, clip.width), data.width, 0.1);
        compare(clip.x, 1);
        compare(clip.y, 1);
        compare(clip.height, 18);
    }

    // The bar follows the driver's readings, and the cut meter, turned round, grows from the right.
    function test_cutBarGrowsFromTheRight() {
        const driver = stand({
                "gain": -4608
            });
        const holder = makeBar({
                "meterMinDb": -0.15,
                "meterMaxDb": -15,
                "backgroundColor": "#005500",
                "meterColor": "#00FF00",
                "rotation": 180,
                "driver": driver
            });
        Frame.drawn(holder);
        let image = grabImage(holder);
        near(image.pixel(190, 10), "#005500", "empty at -18 dB");
        driver.gain = -6509;
        const clip = findChild(holder.meter, "meterClip");
        tryVerify(() => Math.abs(clip.width - 98) < 0.1, 1000, "half of 196 px");
        Frame.drawn(holder);
        image = grabImage(holder);
        near(image.pixel(190, 10), "#00FF00", "lit at the right end");
        near(image.pixel(10, 10), "#005500", "dark at the left end");
    }

    // L = gain + 18 dB - meterMinDb over the span, bounded at both ends; the overlay hangs from the top.
    function test_trackLevel_data() {
        return [{
                "tag": "multiband -68 dB",
                "min": -50,
                "max": 18,
                "gain": -17408,
                "lit": 0
            }, {
                "tag": "multiband below the column",
                "min": -50,
                "max": 18,
                "gain": -32767,
                "lit": 0
            }, {
                "tag": "multiband -34 dB",
                "min": -50,
                "max": 18,
                "gain": -8704,
                "lit": 0.5
            }, {
                "tag": "multiband 0 dB",
                "min": -50,
                "max": 18,
                "gain": 0,
                "lit": 1
            }, {
                "tag": "multiband above the column",
                "min": -50,
                "max": 18,
                "gain": 3000,
                "lit": 1
            }, {
                "tag": "dynamic EQ 0 dB",
                "min": -53,
                "max": 20,
                "gain": 0,
                "lit": 18176 / 18688
            }, {
                "tag": "dynamic EQ -71 dB",
                "min": -53,
                "max": 20,
                "gain": -18176,
                "lit": 0
            }];
    }
    function test_trackLevel(data) {
        const track = makeTrack({
                "meterMinDb": data.min,
                "meterMaxDb": data.max,
                "driver": stand({
                        "gain": data.gain
                    })
            });
        const clip = findChild(track, "meterClip");
        const height = column(track).height;
        fuzzyCompare(clip.height, height * (1 - data.lit), 0.01);
        compare(clip.y, 0);
        compare(clip.width, findChild(track, "meter").width);
    }

    // The frame, the column's margins and the scale's three zones on a 100 x 400 meter; the overlay
    // darkens the unlit top of the scale.
    function test_trackGeometryAndPicture() {
        const track = makeTrack({
                "driver": stand({
                        "gain": -8704
                    })
            });
        const frame = findChild(track, "frame");
        compare(frame.width, 38);
        compare(frame.height, 370);
        compare(frame.border.width, 2);
        compare(frame.x, 31);
        compare(frame.y, 15);
        const meter = findChild(track, "meter");
        fuzzyCompare(meter.anchors.topMargin, 0.0175 * 370, 0.001);
        fuzzyCompare(meter.anchors.leftMargin, 0.15 * 38, 0.001);
        const zones = ["redZone", "yellowZone", "greenZone"].map(name => findChild(meter, name).height / meter.height);
        fuzzyCompare(zones[0], 3 / 58, 0.001);
        fuzzyCompare(zones[1], 12 / 58, 0.001);
        fuzzyCompare(zones[2], 43 / 58, 0.001);
        Frame.drawn(track);
        const image = grabImage(track);
        const top = column(track).top;
        near(image.pixel(50, Math.round(top + 0.9 * meter.height)), findChild(meter, "greenZone").color, "lit green");
        const dark = image.pixel(50, Math.round(top + 0.4 * meter.height));
        verify(dark.g < 0.35 && dark.g > 0, "darkened green under the overlay: " + dark);
        near(image.pixel(32, 200), "black", "frame border");
        near(image.pixel(34, 200), "white", "frame");
        const marker = findChild(track, "leftTrackMarker");
        near(image.pixel(Math.round(marker.x + marker.width / 4), Math.round(marker.y + marker.height / 2)), "black", "left marker");
    }

    // The zero line sits at 800/1088 of the column above its bottom, and a threshold places the markers'
    // centres at its height on the column, bounded at the top only.
    function test_markers_data() {
        return [{
                "tag": "0 dB on the zero line",
                "value": 32768,
                "fromTop": 1 - 800 / 1088
            }, {
                "tag": "+20 dB at the top",
                "value": 33088,
                "fromTop": 0
            }, {
                "tag": "-53 dB below the bottom",
                "value": 31920,
                "fromTop": 1 + 48 / 1088
            }];
    }
    function test_markers(data) {
        const track = makeTrack({
                "markerDriver": stand({
                        "value": data.value
                    })
            });
        const scale = column(track);
        const zero = findChild(track, "zeroIndicator");
        fuzzyCompare(zero.y, scale.height * (1 - 800 / 1088), 0.01);
        compare(zero.height, 1);
        const expected = scale.top + data.fromTop * scale.height;
        fuzzyCompare(markerCentre(track, "leftTrackMarker"), expected, 0.01);
        fuzzyCompare(markerCentre(track, "rightTrackMarker"), expected, 0.01);
        const frame = findChild(track, "frame");
        const left = findChild(track, "leftTrackMarker");
        const right = findChild(track, "rightTrackMarker");
        compare(left.x + left.width, frame.x);
        compare(right.x, frame.x + frame.width);
        fuzzyCompare(left.width, 0.3862 * frame.width, 0.001);
        fuzzyCompare(left.height, 0.1186 * frame.height, 0.001);
    }

    // Without drivers at creation the whole scale is lit and the markers hang from the column's top;
    // drivers taken away later leave the last geometry; a new driver is followed at once.
    function test_missingDrivers() {
        const track = makeTrack();
        const clip = findChild(track, "meterClip");
        const left = findChild(track, "leftTrackMarker");
        compare(clip.height, 0, "whole scale lit");
        fuzzyCompare(left.y, column(track).top, 0.01);
        const meterReading = stand({
                "gain": -8704
            });
        const threshold = stand({
                "value": 32768
            });
        track.driver = meterReading;
        track.markerDriver = threshold;
        const half = column(track).height / 2;
        fuzzyCompare(clip.height, half, 0.01);
        const markerY = left.y;
        track.driver = null;
        track.markerDriver = undefined;
        fuzzyCompare(clip.height, half, 0.01);
        compare(left.y, markerY);
        track.driver = stand({
                "gain": 0
            });
        compare(clip.height, 0);
        const holder = makeBar({
                "meterMaxDb": 15
            });
        const bar = findChild(holder.meter, "meterClip");
        compare(bar.width, 0, "no bar before a driver");
        holder.meter.driver = stand({
                "gain": -2688
            });
        fuzzyCompare(bar.width, 98, 0.1);
        holder.meter.driver = null;
        fuzzyCompare(bar.width, 98, 0.1);
    }
}
