// The picture switches: state, picture and the value a click writes, with and without a value list and
// with the lever's sense reversed; a press that slides off; no driver and the internal driver; the
// larger touch area around a picture placed by its rectangle; a real parameter driver.
import QtQuick
import QtTest
import VODaz.KXApps
import ConnectionInterfaceSingleton
import KXTest

KXTestCase {
    id: testCase
    name: "ImageToggleSwitch"
    width: 1000
    height: 400
    visible: true
    when: windowShown

    readonly property string upImage: "qrc:/qt/qml/VODaz/KXApps/images/ToggleSwitchUp.svg"
    readonly property string downImage: "qrc:/qt/qml/VODaz/KXApps/images/ToggleSwitchDown.svg"
    readonly property var switchValues: [32768, 32784]

    Component {
        id: valueDriver
        QtObject {
            property var value: 0
            property var writes: []
            onValueChanged: writes.push(value)
        }
    }
    Component {
        id: plainSwitch
        ImageToggleSwitch {
            x: 100
            y: 50
            width: 40
            height: 64
            imageOff: testCase.upImage
            imageOn: testCase.downImage
        }
    }
    Component {
        id: boundedSwitch
        ImageToggleSwitchWithBounds {
            image_x: 100
            image_y: 50
            image_width: 40
            image_height: 64
            imageOff: testCase.upImage
            imageOn: testCase.downImage
        }
    }
    SignalSpy {
        id: pressedSpy
        signalName: "pressedSignal"
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function makeSwitch(component, properties) {
        const control = createTemporaryObject(component, testCase, properties || {});
        verify(control);
        pressedSpy.clear();
        pressedSpy.target = control;
        return control;
    }
    function picture(control) {
        return findChild(control, "picture");
    }
    function click(control) {
        mouseClick(control, control.width / 2, control.height / 2);
    }

    // Both switches, each case: the state before, the picture, what a click writes and the state after.
    function test_click_data() {
        const cases = [
            {tag: "listed on value", fxValues: switchValues, value: 32784, state: "on", written: 32768, after: "off"},
            {tag: "listed off value", fxValues: switchValues, value: 32768, state: "off", written: 32784, after: "on"},
            {tag: "value outside the list", fxValues: switchValues, value: 5, state: "on", written: 32768, after: "off"},
            {tag: "reversed list", fxValues: [32784, 32768], value: 32784, state: "off", written: 32768, after: "on"},
            {tag: "no list, 2", fxValues: null, value: 2, state: "on", written: 0, after: "off"},
            {tag: "no list, 0", fxValues: null, value: 0, state: "off", written: 1, after: "on"},
            {tag: "no list, true", fxValues: null, value: true, state: "on", written: 0, after: "off"},
            {tag: "up is off, off", fxValues: switchValues, value: 32768, upIsOn: false, state: "off", written: 32784, after: "on"},
            {tag: "up is off, on", fxValues: switchValues, value: 32784, upIsOn: false, state: "on", written: 32768, after: "off"}
        ];
        const rows = [];
        for (const kind of ["plain", "bounded"]) {
            for (const row of cases)
                rows.push(Object.assign({}, row, {tag: kind + ": " + row.tag, component: kind === "plain" ? plainSwitch : boundedSwitch}));
        }
        return rows;
    }
    function test_click(data) {
        const driver = createTemporaryObject(valueDriver, testCase, {value: data.value});
        const upIsOn = data.upIsOn !== false;
        const control = makeSwitch(data.component, {driver: driver, fxValues: data.fxValues, upIsOn: upIsOn});
        compare(control.state, data.state);
        compare(control.up, upIsOn ? data.state === "on" : data.state === "off");
        compare(picture(control).source.toString(), control.up ? upImage : downImage);
        driver.writes = [];
        click(control);
        compare(driver.writes, [data.written]);
        compare(pressedSpy.count, 1);
        compare(control.state, data.after);
        compare(picture(control).source.toString(), control.up ? upImage : downImage);
    }

    // The picture follows the driver, not the click: a driver that refuses the write keeps the state.
    function test_followsDriver() {
        const driver = createTemporaryObject(valueDriver, testCase, {value: 32768});
        const control = makeSwitch(plainSwitch, {driver: driver, fxValues: switchValues, upIsOn: false});
        compare(picture(control).source.toString(), upImage);
        driver.value = 32784;
        compare(control.state, "on");
        compare(picture(control).source.toString(), downImage);
        driver.onValueChanged.connect(() => {
            if (driver.value !== 32784)
                driver.value = 32784;
        });
        click(control);
        compare(pressedSpy.count, 1);
        compare(control.state, "on");
    }

    // A press that leaves the switch before its release writes nothing and emits nothing.
    function test_slideOff_data() {
        return [
            {tag: "plain", component: plainSwitch},
            {tag: "bounded", component: boundedSwitch}
        ];
    }
    function test_slideOff(data) {
        const driver = createTemporaryObject(valueDriver, testCase, {value: 32784});
        const control = makeSwitch(data.component, {driver: driver, fxValues: switchValues});
        driver.writes = [];
        mousePress(control, 10, 10);
        mouseMove(control, control.width + 30, 10, -1, Qt.LeftButton);
        mouseRelease(control, control.width + 30, 10);
        compare(driver.writes, []);
        compare(pressedSpy.count, 0);
        compare(control.state, "on");
    }

    // Left at its default, the switch works on its internal object; set to nothing, it is "off" and
    // a click does nothing.
    function test_withoutDriver() {
        const control = makeSwitch(plainSwitch);
        compare(control.state, "off");
        compare(control.defaultDriverValue, 0);
        click(control);
        compare(control.defaultDriverValue, 1);
        compare(control.driver.value, 1);
        compare(control.state, "on");
        const preset = makeSwitch(plainSwitch, {defaultDriverValue: 32784, fxValues: switchValues});
        compare(preset.state, "on");
        click(preset);
        compare(preset.defaultDriverValue, 32768);

        const none = makeSwitch(plainSwitch, {driver: null});
        compare(none.state, "off");
        click(none);
        compare(pressedSpy.count, 0);
        compare(none.state, "off");
    }

    // In a 1000 px parent the touch area reaches 10 px beyond a 40 x 20 picture at (100, 50).
    function test_bounds() {
        const driver = createTemporaryObject(valueDriver, testCase, {value: 0});
        const control = makeSwitch(boundedSwitch, {driver: driver, image_width: 40, image_height: 20});
        compare(Qt.rect(control.x, control.y, control.width, control.height), Qt.rect(90, 40, 60, 40));
        const shown = picture(control);
        const topLeft = shown.mapToItem(testCase, 0, 0);
        compare(Qt.rect(topLeft.x, topLeft.y, shown.width, shown.height), Qt.rect(100, 50, 40, 20));
        compare(Qt.rect(control.mouseArea.x, control.mouseArea.y, control.mouseArea.width, control.mouseArea.height), Qt.rect(0, 0, 60, 40));
        // A touch on the margin, outside the picture, flips the switch.
        mouseClick(testCase, 92, 42);
        compare(driver.writes, [1]);
        control.boundingSize = 4;
        compare(Qt.rect(control.x, control.y, control.width, control.height), Qt.rect(96, 46, 48, 28));
        mouseClick(testCase, 93, 45);
        compare(driver.writes, [1]);
    }

    // Drawn: the lever's picture inside its rectangle, and nothing in the bounds around it.
    function test_picture() {
        const control = makeSwitch(boundedSwitch, {driver: createTemporaryObject(valueDriver, testCase, {value: 0})});
        Frame.drawn(control);
        let image = grabImage(control);
        const b = control.boundingSize;
        const background = grabImage(testCase).pixel(testCase.width - 2, testCase.height - 2);
        compare(image.pixel(b / 2, b / 2), background);
        // Off, with the up position meaning on, the lever is down (imageOn); a click raises it.
        const tipDown = image.pixel(b + 20, b + 55), plateAboveBush = image.pixel(b + 20, b + 9);
        verify(tipDown.r > 0.8 && tipDown.g > 0.8, "tip of the lowered lever " + tipDown);
        verify(plateAboveBush.r < 0.3, "plate where the raised tip would be " + plateAboveBush);
        click(control);
        Frame.drawn(control);
        image = grabImage(control);
        const tipUp = image.pixel(b + 20, b + 9);
        verify(tipUp.r > 0.8 && tipUp.g > 0.8, "tip of the raised lever " + tipUp);
    }

    // A real parameter driver with the FX holder's switch values, as the FX panels hand them over: the
    // click goes to the console as the on value.
    function test_paramDriver() {
        const holder = ConnectionInterface.channelManager.selected.channelDrivers.fxDriverHolder;
        verify(holder);
        compare(holder.stdSwitchValues.length, 2);
        const driver = TestConsole.paramDriver(17, 60);
        verify(driver);
        driver.value = holder.stdSwitchValues[0];
        const control = makeSwitch(plainSwitch, {driver: driver, fxValues: holder.stdSwitchValues});
        compare(control.state, "off");
        const sentBefore = TestConsole.sentCount();
        click(control);
        compare(driver.value, 32784);
        compare(control.state, "on");
        TestConsole.runTicks();
        verify(TestConsole.sentCount() > sentBefore);
        compare(TestConsole.mirrorValue(17, 60), 32784);
    }
}
