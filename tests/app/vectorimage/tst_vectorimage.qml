// The vector image's render size on a 2560 x 1440 screen, run once at pixel ratio 1 and once with
// QT_SCALE_FACTOR=2 (a 1280 x 720 screen at ratio 2), and the blocking item over a button.
import QtQuick
import QtQuick.Window
import QtTest
import KXTest
import VODaz

KXTestCase {
    id: testCase
    name: "VectorImage"
    width: 400
    height: 300
    visible: true
    when: windowShown

    property bool isDesktopPlatform: false
    readonly property real ratio: Screen.devicePixelRatio

    Component {
        id: imageComponent
        VectorImage {
            width: 40
            height: 40
            source: Qt.resolvedUrl("dial.svg")
        }
    }
    Component {
        id: coveredArea
        Item {
            property alias under: under
            property alias blocker: blocker

            anchors.fill: parent

            MouseArea {
                id: under
                property int presses: 0
                property int wheels: 0
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                onPressed: ++presses
                onWheel: ++wheels
            }
            BlockingItem {
                id: blocker
            }
        }
    }

    SignalSpy {
        id: statusSpy
        signalName: "statusChanged"
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function test_renderSize_data() {
        return [
            {tag: "default", properties: {}, width: 256 * ratio, height: 256 * ratio},
            {tag: "32 x 16", properties: {imageWidth: 32, imageHeight: 16}, width: 32 * ratio, height: 16 * ratio},
            {tag: "ideal size on a 2560 x 1440 screen", properties: {useIdealSize: true, imageWidth: 100, imageHeight: 100}, width: 133, height: 133},
            {tag: "truncated", properties: {imageWidth: 10.7, imageHeight: 3.3}, width: Math.trunc(10.7 * ratio), height: Math.trunc(3.3 * ratio)},
        ];
    }

    function test_renderSize(data) {
        const image = createTemporaryObject(imageComponent, testCase, data.properties);
        verify(image);
        compare(image.sourceSize.width, data.width);
        compare(image.sourceSize.height, data.height);
        compare(image.children[0].status, Image.Ready);
        compare(image.children[0].implicitWidth, data.width, "rendered at the source size");
    }

    function test_defaultsFollowTheWindow() {
        const image = createTemporaryObject(imageComponent, testCase);
        verify(!image.useIdealSize);
        compare(image.idealScreenSize, Qt.size(1920, 1080));
        isDesktopPlatform = true;
        verify(image.useIdealSize);
        isDesktopPlatform = false;
    }

    function test_blocking_data() {
        return [
            {tag: "left", button: Qt.LeftButton, presses: 0},
            {tag: "right", button: Qt.RightButton, presses: 0},
            {tag: "middle passes", button: Qt.MiddleButton, presses: 1},
        ];
    }

    function test_blocking(data) {
        const area = createTemporaryObject(coveredArea, testCase);
        mousePress(area, 50, 50, data.button);
        mouseRelease(area, 50, 50, data.button);
        compare(area.under.presses, data.presses);
    }

    function test_wheelPasses() {
        const area = createTemporaryObject(coveredArea, testCase);
        mouseWheel(area, 50, 50, 0, 120);
        compare(area.under.wheels, 1);
        verify(!area.blocker.hoverEnabled);
    }
}
