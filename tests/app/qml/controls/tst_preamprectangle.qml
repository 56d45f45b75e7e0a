// The preamp panel's background: where its four pieces lie for a given size and corner radius, its
// colour from the theme, and the one shape they draw, fillet and bridge included.
import QtQuick
import QtTest
import KXTest
import VODaz.KXApps

KXTestCase {
    id: testCase
    name: "ProcessingPreampKXPlusRectangle"
    width: 1100
    height: 600
    visible: true
    when: windowShown

    // The screen's metrics, as a processing screen declares them.
    property real cornerRadius: 10
    property var mainWin: null
    readonly property Item theme: mainWin ? mainWin.theme : null
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")

    Component {
        id: paintedSpy
        SignalSpy {
            signalName: "painted"
        }
    }

    Component {
        id: shapeComponent
        ProcessingPreampKXPlusRectangle {
            width: 1000
            height: 500
        }
    }

    function initTestCase() {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        mainWin = rootDocument.createObject(null, {width: 2048, height: 1426, visible: false});
        verify(mainWin);
    }
    function cleanupTestCase() {
        mainWin.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
    }

    function rectOf(item) {
        return Qt.rect(item.x, item.y, item.width, item.height);
    }

    function test_geometry_data() {
        return [
            {tag: "1000 x 500, radius 10", size: [1000, 500], rad: 10, left: [0, 0, 600, 500], right: [600, 200, 400, 300], bridge: [589, 200, 100, 300], fillet: [600, 181, 30, 20]},
            {tag: "500 x 1000, radius 4", size: [500, 1000], rad: 4, left: [0, 0, 300, 1000], right: [300, 400, 200, 600], bridge: [289, 400, 50, 600], fillet: [300, 361, 15, 40]}
        ];
    }
    function test_geometry(data) {
        const shape = createTemporaryObject(shapeComponent, testCase, {width: data.size[0], height: data.size[1], rad: data.rad});
        verify(shape);
        compare(rectOf(shape.lhs), Qt.rect(...data.left));
        compare(rectOf(shape.rhs), Qt.rect(...data.right));
        compare(rectOf(findChild(shape, "bridge")), Qt.rect(...data.bridge));
        compare(rectOf(findChild(shape, "fillet")), Qt.rect(...data.fillet));
        compare(shape.lhs.radius, data.rad);
        compare(shape.rhs.radius, data.rad);
        compare(findChild(shape, "bridge").radius, 0);
    }

    // Without settings the radius is the screen's and the colour the theme's button colour.
    function test_defaults() {
        const shape = createTemporaryObject(shapeComponent, testCase);
        compare(shape.rad, 10);
        compare(shape.backgroundColour, theme.colors.button);
        cornerRadius = 6;
        compare(shape.rad, 6);
        compare(findChild(shape, "bridge").x, 600 - 7);
        cornerRadius = 10;
    }

    // One shape: both parts, the joint and the fillet filled; above the right part and outside the
    // fillet's curve nothing.
    function test_picture() {
        const shape = createTemporaryObject(shapeComponent, testCase, {backgroundColour: "#3070C0"});
        // The fillet is a canvas: it paints once its context is made, a frame or more after it shows.
        const fillet = findChild(shape, "fillet");
        tryVerify(() => fillet.available, 5000, "the fillet's canvas never became available");
        const painted = createTemporaryObject(paintedSpy, testCase, {target: fillet});
        fillet.requestPaint();
        painted.wait(5000);
        Frame.drawn(shape);
        const image = grabImage(shape);
        const fill = Qt.color("#3070C0");
        const filled = [[300, 250], [5, 5], [800, 400], [599, 202], [601, 202], [995, 495], [601, 199], [601, 190], [605, 199]];
        for (const p of filled)
            compare(image.pixel(p[0], p[1]), fill, "filled at " + p);
        const empty = [[800, 100], [995, 195], [628, 183], [620, 185]];
        const background = grabImage(testCase).pixel(testCase.width - 2, testCase.height - 2);
        for (const p of empty)
            compare(image.pixel(p[0], p[1]), background, "empty at " + p);
        // The rounded corners of the shape's outer edge stay rounded.
        compare(image.pixel(0, 0), background);
        compare(image.pixel(999, 200), background);
        shape.backgroundColour = "#C03030";
        Frame.drawn(shape);
        compare(grabImage(shape).pixel(601, 199), Qt.color("#C03030"));
    }
}
