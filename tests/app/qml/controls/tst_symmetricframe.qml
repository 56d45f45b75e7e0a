// The frame with its title in a bump, in the application's look: where frame, bump and title lie for a bump
// standing on the frame and one hanging inside it, the bump's width from the title, the title left out of
// a bump too low for it, and the border kept within a fifth of the height.
import QtQuick
import QtTest
import KXTest
import VODaz
import "qrc:/"

KXTestCase {
    id: testCase
    name: "SymmetricFrame"
    width: 800
    height: 400
    visible: true
    when: windowShown

    property var mainWin: null
    readonly property Item theme: mainWin ? mainWin.theme : null
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")

    Component {
        id: frameComponent
        SymmetricFrame {
            width: 600
            height: 300
            fontPixelSize: 20
            titleText: "Cue List"
            radius: 8
            borderWidth: 4
            borderColor: "#ff0000"
        }
    }

    function initTestCase() {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        mainWin = rootDocument.createObject(null, {
                "width": 2048,
                "height": 1426,
                "visible": false
            });
        verify(mainWin);
    }
    function cleanupTestCase() {
        mainWin.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
    }
    function make(properties) {
        const frame = createTemporaryObject(frameComponent, testCase, properties || {});
        verify(frame);
        return frame;
    }

    // The bump's height against the font's 20 pixels: the title needs more than 24.
    function test_titleNeedsRoom_data() {
        return [{
                "tag": "no bump",
                "bumpHeight": 0,
                "bump": false,
                "title": false
            }, {
                "tag": "1.2 times the font",
                "bumpHeight": 24,
                "bump": true,
                "title": false
            }, {
                "tag": "just above",
                "bumpHeight": 24.5,
                "bump": true,
                "title": true
            }, {
                "tag": "the default, twice the font",
                "bumpHeight": 40,
                "bump": true,
                "title": true
            }];
    }
    function test_titleNeedsRoom(data) {
        const frame = make({
                "bumpHeight": data.bumpHeight
            });
        compare(findChild(frame, "bump").visible, data.bump);
        compare(findChild(frame, "title").visible, data.title);
    }
    function test_defaults() {
        const frame = make();
        compare(frame.bumpHeight, 40);
        compare(frame.textMargins, 20);
        compare(frame.curvature, 8, "the radius, below the bump's height");
        compare(frame.bumpDirection, SymmetricFrame.UpOrDown.Up);
        const title = findChild(frame, "title");
        const expected = title.implicitWidth + 2 * (20 + 40 * 1.083 + 8);
        fuzzyCompare(frame.renderedBumpWidth, expected, 0.001);
        frame.bumpWidth = 150;
        compare(frame.renderedBumpWidth, 150);
        frame.height = 10;
        compare(frame.renderedBorderWidth, 2, "a fifth of the height");
    }

    // Up: the bump stands above the frame, which starts below it. Down: the frame starts at the top and
    // the bump hangs inside it. The bump's colour fills its middle, not the corners beside it.
    function test_directions_data() {
        return [{
                "tag": "up",
                "direction": SymmetricFrame.UpOrDown.Up,
                "frameY": 40
            }, {
                "tag": "down",
                "direction": SymmetricFrame.UpOrDown.Down,
                "frameY": 0
            }];
    }
    function test_directions(data) {
        const frame = make({
                "bumpDirection": data.direction,
                "titleText": ""
            });
        compare(findChild(frame, "frame").y, data.frameY);
        compare(findChild(frame, "frame").height, 300 - data.frameY);
        Frame.drawn(frame);
        const image = grabImage(frame);
        const red = Qt.color("#ff0000");
        // The lid's middle and the base's middle of the bump.
        compare(image.pixel(300, 5), red, "near the top");
        compare(image.pixel(300, 35), red, "near the base");
        // Beside the bump (143 pixels wide here), near the top: above the frame the window shows (up),
        // inside the frame its colour (down).
        const beside = image.pixel(150, 5);
        verify(!Qt.colorEqual(beside, red), "no bump beside the bump");
        compare(Qt.colorEqual(beside, theme.colors.titled_panel_color), data.direction === SymmetricFrame.UpOrDown.Down);
    }
}
