// A press bound to what it was pressed on, with real pointer events on the two kinds of area the controls
// hold the mouse with: a target re-aimed or replaced under a held press ends that press as a cancel does
// (the area hears no more of it, the release included), wherever in the watched item the press is;
// the same targets listed again, a change with no press under way and a press outside the item end
// nothing.
import QtQuick
import QtTest
import VODaz
import KXTest

KXTestCase {
    id: testCase
    name: "GestureTarget"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: standIn
        QtObject {
            // What a driver tells when it is re-aimed at another parameter.
            signal targetChanged
        }
    }
    Component {
        id: fixture
        Item {
            id: control

            property var driver: null
            property var extra: null
            property int moves: 0
            property int releases: 0
            property int cancels: 0
            readonly property alias mouseArea: mouseArea
            readonly property alias touchArea: touchArea
            readonly property alias outside: outside

            width: 300
            height: 200

            Item {
                id: watched
                width: 200
                height: 200

                GestureTarget {
                    targets: [control.driver, control.extra]
                }
                MouseArea {
                    id: mouseArea
                    width: 100
                    height: 200
                    onPositionChanged: ++control.moves
                    onReleased: ++control.releases
                    onCanceled: ++control.cancels
                }
                MultiPointTouchArea {
                    id: touchArea
                    x: 100
                    width: 100
                    height: 200
                    onUpdated: ++control.moves
                    onReleased: ++control.releases
                    onCanceled: ++control.cancels
                }
            }
            MouseArea {
                id: outside
                x: 200
                width: 100
                height: 200
                onPositionChanged: ++control.moves
                onReleased: ++control.releases
            }
        }
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    // area: where the press is; change: what happens under it; ends: whether the press ends.
    function test_press_data() {
        const rows = [];
        for (const area of ["mouseArea", "touchArea"]) {
            rows.push({
                    "tag": area + ", driver re-aimed",
                    "area": area,
                    "change": "reaim",
                    "ends": true
                }, {
                    "tag": area + ", driver replaced",
                    "area": area,
                    "change": "replace",
                    "ends": true
                }, {
                    "tag": area + ", driver gone",
                    "area": area,
                    "change": "remove",
                    "ends": true
                }, {
                    "tag": area + ", the same targets listed again",
                    "area": area,
                    "change": "relist",
                    "ends": false
                });
        }
        rows.push({
                "tag": "a press outside the watched item",
                "area": "outside",
                "change": "reaim",
                "ends": false
            });
        return rows;
    }
    function test_press(data) {
        const driver = createTemporaryObject(standIn, testCase);
        const control = createTemporaryObject(fixture, testCase, {
                "driver": driver
            });
        const area = control[data.area];
        mousePress(area, 20, 100);
        mouseMove(area, 20, 90);
        const moves = control.moves;
        verify(moves > 0, "the held press moves");
        switch (data.change) {
        case "reaim":
            driver.targetChanged();
            break;
        case "replace":
            control.driver = createTemporaryObject(standIn, testCase);
            break;
        case "remove":
            control.driver = null;
            break;
        case "relist":
            control.extra = null;
            break;
        }
        mouseMove(area, 20, 70);
        mouseMove(area, 20, 50);
        mouseRelease(area, 20, 50);
        if (data.ends) {
            compare(control.cancels, 1, "the press was cancelled");
            compare(control.moves, moves, "no move reached the area after the change");
            compare(control.releases, 0, "the release did not reach the area");
        } else {
            compare(control.cancels, 0);
            verify(control.moves > moves, "the press went on");
            compare(control.releases, 1);
        }
        // The next press is taken as any other.
        mousePress(area, 20, 100);
        mouseMove(area, 20, 90);
        mouseRelease(area, 20, 90);
        compare(control.releases, data.ends ? 1 : 2);
    }
    // A change while nothing is pressed ends nothing, and the press after it is taken as any other.
    function test_changeWithoutPress() {
        const driver = createTemporaryObject(standIn, testCase);
        const control = createTemporaryObject(fixture, testCase, {
                "driver": driver
            });
        driver.targetChanged();
        control.driver = createTemporaryObject(standIn, testCase);
        mousePress(control.mouseArea, 20, 100);
        mouseMove(control.mouseArea, 20, 90);
        mouseRelease(control.mouseArea, 20, 90);
        compare(control.cancels, 0);
        compare(control.releases, 1);
    }

    Component {
        id: watcher
        GestureTarget {
            property int moved: 0
            onTargetMoved: ++moved
        }
    }
    // What a popup opened on targets hears, pressed or not: a move for a re-aim, another object or none
    // listed, and a target destroyed; none for the first list given or the same one listed again.
    function test_targetMoved_data() {
        return [{
                "tag": "first list",
                "change": "none",
                "moves": 0
            }, {
                "tag": "re-aimed",
                "change": "reaim",
                "moves": 1
            }, {
                "tag": "replaced",
                "change": "replace",
                "moves": 1
            }, {
                "tag": "none listed",
                "change": "clear",
                "moves": 1
            }, {
                "tag": "destroyed",
                "change": "destroy",
                "moves": 1
            }, {
                "tag": "listed again",
                "change": "relist",
                "moves": 0
            }];
    }
    function test_targetMoved(data) {
        const driver = standIn.createObject(testCase);
        const target = createTemporaryObject(watcher, testCase, {
                "targets": [driver]
            });
        switch (data.change) {
        case "reaim":
            driver.targetChanged();
            break;
        case "replace":
            target.targets = [createTemporaryObject(standIn, testCase)];
            break;
        case "clear":
            target.targets = [];
            break;
        case "destroy":
            driver.destroy();
            wait(0);
            break;
        case "relist":
            target.targets = [driver];
            break;
        }
        compare(target.moved, data.moves);
        if (data.change !== "destroy")
            driver.destroy();
    }
}
