// The titled panel in the application's look and with the base skin: what the background draws (body,
// border, title tab, progress band), the names it is handed and follows, and the default title bar.
import QtQuick
import QtTest
import KXTest
import VODaz

KXTestCase {
    id: testCase
    name: "TitledPanel"
    when: windowShown

    // The names the main window gives every control, taken from the real root document's window.
    property var mainWin: null
    readonly property Item theme: mainWin ? mainWin.theme : null
    readonly property real widthScalingFactor: mainWin ? mainWin.widthScalingFactor : 1
    readonly property real heightScalingFactor: mainWin ? mainWin.heightScalingFactor : 1
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")

    Component {
        id: panelComponent
        TitledPanel {
            width: 600
            height: 300
        }
    }
    // The skins live and die with their panels.
    Component {
        id: baseSkinPanel
        TitledPanel {
            width: 600
            height: 300
            skin: SkinTitledPanel {
            }
        }
    }
    Component {
        id: framelessPanel
        TitledPanel {
            width: 600
            height: 300
            skin: SkinTitledPanel {
                background: null
            }
        }
    }
    Component {
        id: progressData
        QtObject {
            property real progress: 0
        }
    }
    Component {
        id: noProgress
        QtObject {
        }
    }

    function initTestCase() {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        mainWin = rootDocument.createObject(null, {width: 2048, height: 1426});
        verify(mainWin);
        tryCompare(testCase, "widthScalingFactor", 1);
        tryCompare(testCase, "heightScalingFactor", 1);
    }

    function cleanupTestCase() {
        mainWin.destroy();
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function makePanel(properties, component) {
        const panel = createTemporaryObject(component || panelComponent, mainWin.contentItem, properties || {});
        verify(panel);
        return panel;
    }

    // null for null, an object without `progress` for undefined.
    function progressObject(progress) {
        if (progress === null)
            return null;
        if (progress === undefined)
            return createTemporaryObject(noProgress, testCase);
        return createTemporaryObject(progressData, testCase, {progress: progress});
    }

    function expectPixel(image, x, y, colour, what) {
        const pixel = image.pixel(x, y);
        verify(Qt.colorEqual(pixel, colour), what + " at (" + x + ", " + y + ") is " + pixel + ", not " + colour);
    }

    function test_applicationLook_data() {
        return [
            {tag: "no progress object", progress: null, strip: "#303030", far: "#303030"},
            {tag: "progress 0", progress: 0, strip: "#303030", far: "#303030"},
            {tag: "negative progress", progress: -0.5, strip: "#303030", far: "#303030"},
            {tag: "no progress property", progress: undefined, strip: "#303030", far: "#303030"},
            {tag: "half way", progress: 0.5, strip: "#C53933", far: "#5D1919"},
            {tag: "all of it", progress: 1, strip: "#C53933", far: "#C53933", edge: "#414141"},
            {tag: "beyond, cut at the edge", progress: 2, strip: "#C53933", far: "#C53933", edge: "#C53933"},
        ];
    }

    // 600 x 300 at factor 1 with an empty title: T = 2 x 26 - 2 x 4 = 44, a title strip 52 high.
    function test_applicationLook(data) {
        const panel = makePanel({skin_data: progressObject(data.progress)});
        const background = panel.loadedBackground;
        verify(background);
        compare(background.textBoxWidth, 44);
        compare(background.renderedRadius, 4);
        compare(background.border.width, 3);
        const image = grabImage(panel);
        expectPixel(image, 300, 200, "#303030", "body");
        expectPixel(image, 1, 150, "#414141", "left border");
        expectPixel(image, 20, 40, "#414141", "tab");
        expectPixel(image, 250, 26, data.strip, "strip");
        expectPixel(image, 450, 26, data.far, "strip further right");
        if (data.edge)
            expectPixel(image, 599, 26, data.edge, "right edge of the strip");
    }

    function test_lowTitleStrip_data() {
        return [
            {tag: "strip no higher than 1.2 x font: no tab", titleHeight: 31, progress: 0, tab: "#303030"},
            {tag: "band still shows without the tab", titleHeight: 31, progress: 0.5, tab: "#303030", strip: "#C53933"},
            {tag: "just higher: tab", titleHeight: 32, progress: 0, tab: "#414141"},
        ];
    }

    function test_lowTitleStrip(data) {
        const panel = makePanel({titleHeight: data.titleHeight, fontPixelSize: 26, skin_data: progressObject(data.progress)});
        const image = grabImage(panel);
        expectPixel(image, 20, 15, data.tab, "tab place");
        if (data.strip)
            expectPixel(image, 250, 15, data.strip, "strip");
    }

    function test_backgroundEdges() {
        const panel = makePanel({radius: 40, titleHeight: 20});
        compare(panel.loadedBackground.renderedRadius, 20, "r = H below the corner radius");
        compare(panel.loadedBackground.radius, 40, "the body keeps its radius");
        panel.height = 8;
        compare(panel.loadedBackground.border.width, 2, "a quarter of a low panel");
        panel.height = 0;
        compare(panel.loadedBackground.visible, false);
    }

    // Every name the loader offers follows the panel; the panel's own border draws nothing.
    function test_contractFollowsThePanel() {
        const panel = makePanel({title: "PEQ"});
        const background = panel.loadedBackground;
        const narrow = background.textBoxWidth;
        panel.title = "Side Chain Source";
        verify(background.textBoxWidth > narrow, "a longer title widens the tab");
        const wide = background.textBoxWidth;
        panel.fontPixelSize = 13;
        verify(background.textBoxWidth < wide, "a smaller font narrows it");
        panel.radius = 10;
        compare(background.radius, 10);
        compare(background.renderedRadius, 10);
        panel.borderWidth = 1;
        compare(background.border.width, 1);
        panel.borderColor = "red";
        verify(Qt.colorEqual(background.border.color, "red"));
        panel.titleBackgroundColor = "blue";
        verify(Qt.colorEqual(background.color, "blue"));
        compare(panel.loadedBackground, background, "the same background throughout");

        const before = grabImage(panel);
        panel.border.width = 10;
        panel.border.color = "yellow";
        verify(grabImage(panel).equals(before), "border.* on the panel changes no pixel");
    }

    function test_titleTextDrawn() {
        const panel = makePanel({title: "Channels", titleTextColor: "#00ff00"});
        const image = grabImage(panel);
        let green = 0;
        for (let x = 20; x < panel.loadedBackground.textBoxWidth + 40; ++x) {
            for (let y = 10; y < 42; ++y) {
                const pixel = image.pixel(x, y);
                if (pixel.g > 0.9 && pixel.r < 0.2)
                    ++green;
            }
        }
        verify(green > 50, "title text pixels: " + green);
        compare(panel.loadedBackground.textSideMargins, 26);
    }

    function test_defaultTitleBar_data() {
        return [
            {tag: "across the top", lhs: false, inside: [300, 60], outside: [300, 75], corner: [1, 1], squareCorner: [1, 68]},
            {tag: "down the left", lhs: true, inside: [60, 150], outside: [75, 150], corner: [1, 1], squareCorner: [1, 298]},
        ];
    }

    // The base skin draws a 1-wide frame and lets the panel draw its bar, 70 at factor 1 with only its
    // upper corners rounded.
    function test_defaultTitleBar(data) {
        const panel = makePanel({lhsTitleBar: data.lhs, radius: 20, titleBackgroundColor: "red"}, baseSkinPanel);
        const image = grabImage(panel);
        expectPixel(image, data.inside[0], data.inside[1], "red", "bar");
        verify(!Qt.colorEqual(image.pixel(data.outside[0], data.outside[1]), "red"), "beyond the bar");
        verify(!Qt.colorEqual(image.pixel(data.corner[0], data.corner[1]), "red"), "rounded corner");
        expectPixel(image, data.squareCorner[0], data.squareCorner[1], "red", "square corner");
        panel.titleHeight = 10;
        expectPixel(grabImage(panel), data.inside[0], data.inside[1], "red", "titleHeight leaves the bar");
        panel.titleWidth = 100;
        compare(panel.titleWidth, 100);
    }

    function test_noDefaultTitleBarInTheApplicationLook() {
        const panel = makePanel({titleBackgroundColor: "red", titleHeight: 0});
        expectPixel(grabImage(panel), 300, 60, "red", "body, no bar");
        compare(panel.defaultTitleHeight, 52);
    }

    function test_skinWithoutBackground_data() {
        return [
            {tag: "default title shown", show: true, bar: "red"},
            {tag: "no default title", show: false, bar: "#0c0e10"},
        ];
    }

    function test_skinWithoutBackground(data) {
        const panel = makePanel({titleBackgroundColor: "red"}, framelessPanel);
        panel.skin.showDefaultTitle = data.show;
        compare(panel.loadedBackground, null);
        const image = grabImage(panel);
        expectPixel(image, 300, 35, data.bar, "bar place");
        expectPixel(image, 300, 200, "#0c0e10", "no frame, no body");
    }
}
