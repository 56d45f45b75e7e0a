// The vertical and horizontal selection lists with real presses in the application theme: their sizes,
// what a press makes current and reports, the highlight's look and radius, and the segment's icon and
// text placement.
import QtQuick
import QtTest
import KXTest
import VODaz
import VODaz.KXApps

KXTestCase {
    id: testCase
    name: "SelectionLists"
    width: 800
    height: 400
    visible: true
    when: windowShown

    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property bool isDesktopPlatform: false
    readonly property real heightScalingFactor: 1
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")

    ListModel {
        id: fiveEntries
        ListElement {
            buttonText: "Dark"
        }
        ListElement {
            buttonText: "Light"
        }
        ListElement {
            buttonText: "Blue"
        }
        ListElement {
            buttonText: "Red"
        }
        ListElement {
            buttonText: "Green"
        }
    }

    ListModel {
        id: segments
        ListElement {
            buttonText: "Inputs"
            buttonIcon: "qrc:/Cross"
        }
        ListElement {
            buttonText: "Outputs"
            buttonIcon: ""
        }
        ListElement {
            buttonText: "FX"
            buttonIcon: ""
        }
        ListElement {
            buttonText: "Mains"
            buttonIcon: ""
        }
    }

    Component {
        id: verticalComponent
        SelectionList {
            x: 10
            y: 10
            width: 200
            itemHeight: 40
            radius: 4
            fontPixelSize: 16
            model: fiveEntries
        }
    }
    Component {
        id: horizontalComponent
        HorizontalSelectionList {
            x: 10
            y: 10
            height: 60
            itemWidth: 100
            margins: 5
            fontPixelSize: 16
            model: segments
        }
    }

    SignalSpy {
        id: pressedSpy
        signalName: "pressed"
    }

    function initTestCase() {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        mainWindow = rootDocument.createObject(null, {
                "width": 2048,
                "height": 1426,
                "visible": false
            });
        verify(mainWindow);
    }

    function cleanupTestCase() {
        mainWindow.destroy();
    }

    function init() {
        WarningCheck.failOnWarnings();
        pressedSpy.clear();
    }

    function make(component, properties) {
        const list = createTemporaryObject(component, testCase, properties || {});
        verify(list);
        pressedSpy.target = list;
        return list;
    }

    function entry(list, index) {
        const view = findChild(list, "listView");
        view.forceLayout();
        return view.itemAtIndex(index);
    }

    function test_verticalList() {
        const list = make(verticalComponent);
        compare(list.height, 200, "five entries of 40");
        compare(list.border.width, 1);
        compare(list.border.color, Qt.color("white"));
        compare(list.currentIndex, 0);
        mouseClick(entry(list, 3), 50, 20);
        compare(list.currentIndex, 3);
        compare(pressedSpy.count, 1);
        const current = entry(list, 3);
        const bar = current.children[0];
        verify(bar.visible, "the current entry is a filled bar");
        compare(bar.color, Qt.color("white"));
        compare(bar.radius, 4);
        compare(current.children[1].color, Qt.color("black"), "with dark text");
        verify(!entry(list, 0).children[0].visible);
        compare(entry(list, 0).children[1].color, Qt.color("white"));
        compare(list.currentItem, current);
    }

    function test_horizontalPress_data() {
        return [{
                "tag": "auto toggle",
                "auto": true,
                "current": 2
            }, {
                "tag": "user decides",
                "auto": false,
                "current": 0
            },];
    }

    function test_horizontalPress(data) {
        const list = make(horizontalComponent, {
                "enableAutoToggleOnPress": data.auto
            });
        compare(list.width, 425, "four segments of 100 with margins 5");
        const segment = entry(list, 2);
        compare(segment.x, 210);
        compare(segment.height, 50);
        mousePress(segment, 50, 25);
        compare(pressedSpy.count, 1);
        compare(list.currentIndex, data.current);
        mouseRelease(segment, 50, 25);
        verify(findChild(entry(list, data.current), "highlight").visible);
        verify(!findChild(entry(list, 1), "highlight").visible);
    }

    function test_highlightRadius_data() {
        return [{
                "tag": "radius over the margins",
                "radius": 12,
                "margins": 5,
                "expected": 7
            }, {
                "tag": "never below 0",
                "radius": 3,
                "margins": 5,
                "expected": 0
            },];
    }

    function test_highlightRadius(data) {
        const list = make(horizontalComponent, {
                "radius": data.radius,
                "margins": data.margins
            });
        const highlight = findChild(entry(list, 0), "highlight");
        compare(highlight.radius, data.expected);
        compare(highlight.border.color, Qt.color("black"));
        compare(highlight.anchors.margins, 3);
        compare(highlight.gradient, theme.colors.buttonGradient);
    }

    function test_segmentContent_data() {
        return [{
                "tag": "icon",
                "index": 0,
                "centre": false,
                "icon": true
            }, {
                "tag": "no icon",
                "index": 1,
                "centre": false,
                "icon": false
            }, {
                "tag": "centred drops the icon",
                "index": 0,
                "centre": true,
                "icon": false
            },];
    }

    function test_segmentContent(data) {
        const list = make(horizontalComponent, {
                "isCenterText": data.centre
            });
        const segment = entry(list, data.index);
        const icon = findChild(segment, "icon");
        compare(icon.visible, data.icon);
        compare(findChild(segment, "spacer").visible, data.icon);
        const text = findChild(segment, data.centre ? "centredText" : "text");
        verify(text.visible);
        compare(text.text, segments.get(data.index).buttonText);
        compare(text.color, Qt.color(data.index === list.currentIndex ? "white" : "lightgrey"));
        const left = text.mapToItem(segment, 0, 0).x;
        // centring snaps to whole pixels, so an odd text width sits half a pixel off
        if (data.centre)
            fuzzyCompare(left + text.width / 2, segment.width / 2, 0.5);
        else if (data.icon)
            compare(left, 10 + icon.width + 0.05 * (0.9 * segment.width));
        else
            compare(left, 10, "the text starts at 10 % of the width");
        if (data.icon)
            compare(icon.width, 0.4 * segment.height);
    }
}
