// The picture switch: which value each click writes, what it announces and when, and the clicks that
// must do nothing.
import QtQuick
import QtTest
import KXTest
import VODaz

KXTestCase {
    id: testCase
    name: "CycleImageSwitch"
    width: 400
    height: 300
    visible: true
    when: windowShown

    property bool isDesktopPlatform: false

    Component {
        id: plainDriver
        QtObject {
            property int value: 0
            property var writes: []
            onValueChanged: writes.push(value)
        }
    }

    // Entries appended with resolved picture addresses: the switch draws them from its own folder.
    ListModel {
        id: threeWay
        Component.onCompleted: {
            for (let i = 0; i < 3; ++i)
                append({driverVal: 32768 + 16 * i, image: Qt.resolvedUrl("data/switch_position" + (i + 1) + ".svg").toString()});
        }
    }
    ListModel {
        id: emptyModel
    }

    Component {
        id: cycleSwitch
        CycleImageSwitch {
            x: 50
            y: 50
            width: 150
            height: 100
        }
    }

    SignalSpy {
        id: indexSpy
        signalName: "indexChanged"
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function makeSwitch(value, properties) {
        const driver = createTemporaryObject(plainDriver, testCase, {value: value});
        driver.writes = [];
        const control = createTemporaryObject(cycleSwitch, testCase, Object.assign({driver: driver, switchModel: threeWay}, properties || {}));
        verify(control);
        indexSpy.target = control;
        indexSpy.clear();
        return control;
    }

    function test_click_data() {
        return [
            {tag: "forward from the last wraps to the first", value: 32800, reverse: false, shown: 2, writes: [32768], index: 0},
            {tag: "forward from the first", value: 32768, reverse: false, shown: 0, writes: [32784], index: 1},
            {tag: "backward from the first wraps to the last", value: 32768, reverse: true, shown: 0, writes: [32800], index: 2},
            {tag: "a value not in the list shows entry 0 and steps forward to entry 1", value: 5, reverse: false, shown: 0, writes: [32784], index: 1},
            {tag: "a value not in the list steps backward to the last entry", value: 5, reverse: true, shown: 0, writes: [32800], index: 2},
        ];
    }

    function test_click(data) {
        const control = makeSwitch(data.value, {reverseCycle: data.reverse});
        compare(control.selectedIndex, data.shown);
        // The announcement must already carry the new values.
        let seenByHandler = null;
        control.indexChanged.connect((index, value) => seenByHandler = [index, value, control.driver.value]);
        mouseClick(control);
        compare(control.driver.writes, data.writes);
        compare(indexSpy.count, 1);
        compare(seenByHandler, [data.index, data.writes[0], data.writes[0]]);
        compare(control.selectedIndex, data.index);
    }

    function test_clicksThatDoNothing() {
        const control = makeSwitch(32784);
        mousePress(control, 10, 10, Qt.LeftButton);
        mouseMove(control, 300, 10, -1, Qt.LeftButton);
        mouseRelease(control, 300, 10, Qt.LeftButton);
        compare(control.driver.writes, [], "a release outside is a cancel");
        compare(indexSpy.count, 0);

        const empty = makeSwitch(32784, {switchModel: emptyModel});
        mouseClick(empty);
        compare(empty.driver.writes, [], "an empty list has nothing to write");
        compare(indexSpy.count, 0);

        const driverless = makeSwitch(0, {driver: null});
        compare(driverless.driverValue, 0);
        compare(driverless.selectedIndex, 0);
        mouseClick(driverless);
        compare(indexSpy.count, 0, "no driver: nothing is written or announced");
    }

    function test_followsTheDriverAndLooseMatch() {
        const control = makeSwitch(32768);
        control.driver.value = 32800;
        compare(control.selectedIndex, 2, "an outside change moves the picture");
        compare(control.getIndexFromValue("32784"), 1, "a value given as text matches");
        control.driver.value = 1;
        compare(control.selectedIndex, 0);
    }

    function test_defaults() {
        const control = createTemporaryObject(cycleSwitch, testCase);
        indexSpy.target = control;
        indexSpy.clear();
        mouseClick(control);
        compare(indexSpy.count, 1);
        compare([indexSpy.signalArguments[0][0], indexSpy.signalArguments[0][1]], [0, 0], "the inner list has one entry: 0 is written again");
    }
}
