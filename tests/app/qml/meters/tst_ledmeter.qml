// The LED meter: which LEDs light for a gain and an offset, the row and column layouts, an empty list,
// LEDs naming a missing picture pair or reading no driver, following the driver, and the pictures drawn.
import QtQuick
import QtTest
import KXTest
import VODaz.KXApps

KXTestCase {
    id: testCase
    name: "LEDMeter"
    width: 300
    height: 300
    visible: true
    when: windowShown

    readonly property string images: "qrc:/qt/qml/VODaz/KXApps/images/"
    readonly property Component rootMeter: Qt.createComponent("qrc:/LEDMeter.qml")

    Component {
        id: gainDriver
        QtObject {
            property real gain: 0
        }
    }
    Component {
        id: meterComponent
        LEDMeter {
            ledModel: threePairs
        }
    }
    // The three pairs the default marks name: green, yellow and red.
    ListModel {
        id: threePairs
        Component.onCompleted: {
            for (const colour of ["Green", "Yellow", "Red"])
                append({ledOff: testCase.images + "LEDOff.svg", ledOn: testCase.images + "LED" + colour + "On.svg"});
        }
    }
    ListModel {
        id: emptyValues
    }
    Component {
        id: onePairModel
        ListModel {
            ListElement {
                ledOff: "qrc:/qt/qml/VODaz/KXApps/images/LEDOff.svg"
                ledOn: "qrc:/qt/qml/VODaz/KXApps/images/LEDGreenOn.svg"
            }
        }
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function led(meter, i) {
        const item = findChild(meter, "led" + i);
        verify(item, "LED " + i);
        return item;
    }
    function ledSource(meter, i) {
        return led(meter, i).children[0].source.toString();
    }
    // The marks -20, -10, -5, 0, 5, 10, 20 dB and whether each is lit.
    function litMarks(meter) {
        const lit = [];
        for (let i = 0; i < meter.valuemodel.count; ++i) {
            const source = ledSource(meter, i);
            const pair = threePairs.get(meter.valuemodel.get(i).ledIndex);
            verify(source === pair.ledOn || source === pair.ledOff, source);
            if (source === pair.ledOn)
                lit.push(meter.valuemodel.get(i).value);
        }
        return lit;
    }

    function test_lighting_data() {
        return [
            {tag: "-10 dB exactly", gain: -2560, offset: 0, lit: [-20, -10]},
            {tag: "a 256th below -10 dB", gain: -2561, offset: 0, lit: [-20]},
            {tag: "a fraction above -5 dB", gain: -5 * 256 + 0.5, offset: 0, lit: [-20, -10, -5]},
            {tag: "-13 dB with offset 3", gain: -13 * 256, offset: 3, lit: [-20, -10]},
            {tag: "0 dB with offset -0.5", gain: 0, offset: -0.5, lit: [-20, -10, -5]},
            {tag: "0 dB", gain: 0, offset: 0, lit: [-20, -10, -5, 0]},
            {tag: "+20 dB", gain: 20 * 256, offset: 0, lit: [-20, -10, -5, 0, 5, 10, 20]},
            {tag: "minus infinity", gain: -32767, offset: 0, lit: []}
        ];
    }
    function test_lighting(data) {
        const driver = createTemporaryObject(gainDriver, testCase, {gain: data.gain});
        const meter = createTemporaryObject(meterComponent, testCase, {driver: driver, driverOffset: data.offset});
        compare(litMarks(meter), data.lit);
        // Each LED shows its own pair: -5 dB (pair 1) is yellow, +10 dB (pair 2) red.
        compare(ledSource(meter, 2), images + (data.lit.includes(-5) ? "LEDYellowOn.svg" : "LEDOff.svg"));
        compare(ledSource(meter, 5), images + (data.lit.includes(10) ? "LEDRedOn.svg" : "LEDOff.svg"));
    }

    // Every change of the gain, the offset or a model re-evaluates every LED.
    function test_follows() {
        const driver = createTemporaryObject(gainDriver, testCase, {gain: -2561});
        const meter = createTemporaryObject(meterComponent, testCase, {driver: driver});
        compare(litMarks(meter), [-20]);
        driver.gain = 0;
        compare(litMarks(meter), [-20, -10, -5, 0]);
        meter.driverOffset = 5;
        compare(litMarks(meter), [-20, -10, -5, 0, 5]);
        meter.valuemodel.setProperty(6, "value", 4);
        compare(litMarks(meter), [-20, -10, -5, 0, 5, 4]);
        threePairs.setProperty(2, "ledOn", images + "LEDGreenOn.svg");
        compare(ledSource(meter, 6), images + "LEDGreenOn.svg");
        threePairs.setProperty(2, "ledOn", images + "LEDRedOn.svg");
    }

    function test_layout_data() {
        return [
            {tag: "row", vertical: false, size: [12, 8], stride: undefined, step: [12, 0]},
            {tag: "column grows downward", vertical: true, size: [12, 8], stride: undefined, step: [0, 8]},
            {tag: "row with a stride", vertical: false, size: [12, 8], stride: 20, step: [20, 0]},
            {tag: "column with a stride", vertical: true, size: [12, 8], stride: 15, step: [0, 15]}
        ];
    }
    function test_layout(data) {
        const properties = {vertical: data.vertical, ledWidth: data.size[0], ledHeight: data.size[1]};
        if (data.stride !== undefined)
            properties.ledStride = data.stride;
        const meter = createTemporaryObject(meterComponent, testCase, properties);
        for (let i = 0; i < 7; ++i) {
            const item = led(meter, i);
            compare(Qt.rect(item.x, item.y, item.width, item.height), Qt.rect(i * data.step[0], i * data.step[1], data.size[0], data.size[1]));
        }
    }

    // A missing pair, an empty pair, no driver and no marks all show no picture, without a warning.
    function test_nothingShown() {
        const defaults = createTemporaryObject(rootMeter, testCase);
        compare(rootMeter.status, Component.Ready, rootMeter.errorString());
        compare(defaults.driver.gain, 10);
        for (let i = 0; i < 7; ++i)
            compare(ledSource(defaults, i), "", "default pair, or a pair the default list lacks: LED " + i);

        const onePair = createTemporaryObject(meterComponent, testCase, {driver: createTemporaryObject(gainDriver, testCase, {gain: 0})});
        onePair.ledModel = createTemporaryObject(onePairModel, testCase);
        compare(ledSource(onePair, 0), images + "LEDGreenOn.svg");
        compare(ledSource(onePair, 2), "", "pair 1 is missing");
        compare(ledSource(onePair, 6), "", "pair 2 is missing");
        onePair.driver = null;
        compare(ledSource(onePair, 0), "", "no driver");

        const empty = createTemporaryObject(meterComponent, testCase, {valuemodel: emptyValues, width: 50, height: 20});
        compare(findChild(empty, "led0"), null);
        Frame.drawn(empty);
        const image = grabImage(empty);
        const background = grabImage(testCase).pixel(testCase.width - 2, testCase.height - 2);
        for (const point of [[5, 5], [25, 10], [45, 15]])
            compare(image.pixel(point[0], point[1]), background);
    }

    // Lit and unlit pictures are drawn where the LEDs lie: green centre of LED 0, dark centre of LED 6.
    function test_picture() {
        const driver = createTemporaryObject(gainDriver, testCase, {gain: 0});
        const meter = createTemporaryObject(meterComponent, testCase, {driver: driver, ledWidth: 32, ledHeight: 32, width: 224, height: 32});
        Frame.drawn(meter);
        const image = grabImage(meter);
        const lit = image.pixel(16, 16), dark = image.pixel(6 * 32 + 16, 16);
        verify(lit.g > 0.5 && lit.r < 0.6, "lit green LED " + lit);
        verify(dark.r < 0.4 && dark.g < 0.4 && dark.b < 0.4 && dark.a > 0.9, "unlit LED " + dark);
    }
}
