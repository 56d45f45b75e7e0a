// A permission cover coming up over a press under way: the control beneath loses the pointer and a cover
// tells the refusal once per press, whichever covers come up and however the control lost the press; a
// control painted over the cover, or a press already over, is left alone.
import QtQuick
import QtTest
import KXTest
import VODaz

TestCase {
    id: testCase
    name: "CoveredPress"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: sceneComponent
        Item {
            id: scene
            property alias control: control
            property alias touch: touch
            property alias upper: upper
            property alias cover: cover
            property alias hiddenCover: hiddenCover
            readonly property int told: cover.told + hiddenCover.told

            width: 400
            height: 300

            Control {
                id: control
                x: 10
                y: 10
                width: 100
                height: 100
            }
            MultiPointTouchArea {
                id: touch
                property int cancels: 0
                x: 10
                y: 150
                width: 100
                height: 100
                touchPoints: [
                    TouchPoint {
                    }
                ]
                onCanceled: ++cancels
            }
            Cover {
                id: cover
                width: 300
                height: 300
                enabled: false
            }
            Cover {
                id: hiddenCover
                width: 300
                height: 300
                visible: false
            }
            // Painted over the covers, as a popup over a screen.
            Control {
                id: upper
                x: 200
                y: 10
                width: 80
                height: 80
            }
        }
    }

    component Control: MouseArea {
        property int moves: 0
        property int cancels: 0
        onPositionChanged: ++moves
        onCanceled: ++cancels
    }
    component Cover: MouseArea {
        id: coverArea
        property int told: 0
        CoveredPressCanceller {
            cover: coverArea
            onPressEnded: ++coverArea.told
        }
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function holds(item) {
        return item.touchPoints ? item.touchPoints[0].pressed : item.pressed;
    }
    function drag(item) {
        mousePress(item, 20, 20);
        mouseMove(item, 30, 20);
        mouseMove(item, 40, 20);
    }

    // Each case: what is pressed, what happens before the covers come up, which come up, and what the
    // pressed control and the covers do.
    function test_coverComesUp_data() {
        return [{
                "tag": "over a dragged control",
                "pressed": "control",
                "covers": ["cover"],
                "cancelled": true,
                "told": 1
            }, {
                "tag": "shown over a dragged control",
                "pressed": "control",
                "covers": ["hiddenCover"],
                "cancelled": true,
                "told": 1
            }, {
                "tag": "two covers, one after the other",
                "pressed": "control",
                "covers": ["cover", "hiddenCover"],
                "cancelled": true,
                "told": 1
            }, {
                "tag": "over a touch area",
                "pressed": "touch",
                "covers": ["cover"],
                "cancelled": true,
                "told": 1
            }, {
                "tag": "the control disabled by the same withdrawal first",
                "pressed": "touch",
                "disable": true,
                "covers": ["cover"],
                "cancelled": true,
                "told": 1
            }, {
                "tag": "under a control painted over the cover",
                "pressed": "upper",
                "covers": ["cover"],
                "cancelled": false,
                "told": 0
            }, {
                "tag": "after the release",
                "pressed": "control",
                "release": true,
                "covers": ["cover"],
                "cancelled": false,
                "told": 0
            }];
    }
    function test_coverComesUp(data) {
        const scene = createTemporaryObject(sceneComponent, testCase);
        const item = scene[data.pressed];
        drag(item);
        if (data.release)
            mouseRelease(item, 40, 20);
        if (data.disable)
            item.enabled = false;
        const moves = item.moves;
        for (const name of data.covers) {
            scene[name].enabled = true;
            scene[name].visible = true;
        }
        compare(scene.told, data.told, "the refusal told");
        compare(item.cancels, data.cancelled ? 1 : 0, "the press cancelled once");
        if (data.cancelled) {
            verify(!holds(item), "the control lets go");
            mouseMove(item, 60, 20);
            mouseMove(item, 70, 20);
            if (moves !== undefined)
                compare(item.moves, moves, "no move reaches it");
        } else if (!data.release) {
            verify(holds(item), "the control keeps its press");
        }
        if (!data.release)
            mouseRelease(item, 70, 20);
        compare(scene.told, data.told, "nothing more told at the release");
    }
}
