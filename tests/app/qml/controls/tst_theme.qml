// The base theme inside a real main window: metrics and fonts that follow the window's factors, the
// colour table's followers, shared and own borders, the value types, the FX icons and the background.
import QtQuick
import QtTest
import KXTest
import VODaz

KXTestCase {
    id: testCase
    name: "Theme"
    when: windowShown

    Component {
        id: window
        AppWindow {
            visible: false
        }
    }

    Component {
        id: windowWithBorderColours
        AppWindow {
            visible: false
            theme: Theme {
                colors: Theme_ColorTable {
                    property color popup_border: "red"
                    property color titled_panel_bordercolor: "blue"
                }
            }
        }
    }

    Component {
        id: valueTypes
        Item {
            property QmlTypeFont font: QmlTypeFont {}
            property QmlTypeBorder border: QmlTypeBorder {}
            property QmlTypeRadius radius: QmlTypeRadius {}
        }
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function makeWindow(width, height) {
        const made = createTemporaryObject(window, testCase, {width: width, height: height});
        verify(made);
        return made;
    }

    function test_metricsFollowTheWindow_data() {
        return [
            {tag: "design size", width: 2048, height: 1426, radius: 4, popupRadius: 16, buttonWidth: 200, buttonHeight: 86, buttonRadius: 4, channelButtonWidth: 140, channelButtonHeight: 66, skinWidth: 220, skinHeight: 98, titleHeight: 70, normalPixelSize: 26, largePixelSize: 36, normalHeightCentric: 28, largeHeightCentric: 36},
            {tag: "half width", width: 1024, height: 1426, radius: 2, popupRadius: 16, buttonWidth: 100, buttonHeight: 86, buttonRadius: 4, channelButtonWidth: 70, channelButtonHeight: 66, skinWidth: 110, skinHeight: 50, titleHeight: 70, normalPixelSize: 13, largePixelSize: 18, normalHeightCentric: 28, largeHeightCentric: 36},
            {tag: "half height", width: 2048, height: 713, radius: 2, popupRadius: 8, buttonWidth: 140, buttonHeight: 43, buttonRadius: 2, channelButtonWidth: 100, channelButtonHeight: 33, skinWidth: 147, skinHeight: 49, titleHeight: 35, normalPixelSize: 13, largePixelSize: 18, normalHeightCentric: 14, largeHeightCentric: 18},
        ];
    }

    function test_metricsFollowTheWindow(data) {
        const theme = makeWindow(data.width, data.height).theme;
        const common = theme.common;
        fuzzyCompare(common.radius, data.radius, 1e-9);
        fuzzyCompare(common.popup_radius, data.popupRadius, 1e-9);
        fuzzyCompare(common.buttonWidth, data.buttonWidth, 1e-9);
        fuzzyCompare(common.buttonHeight, data.buttonHeight, 1e-9);
        fuzzyCompare(common.buttonRadius, data.buttonRadius, 1e-9);
        fuzzyCompare(common.channelButtonWidth, data.channelButtonWidth, 1e-9);
        fuzzyCompare(common.channelButtonHeight, data.channelButtonHeight, 1e-9);
        fuzzyCompare(common.standardButtonSkin.width, data.skinWidth, 1e-9);
        fuzzyCompare(common.standardButtonSkin.height, data.skinHeight, 1e-9);
        fuzzyCompare(common.dropDownSkin.width, data.skinWidth, 1e-9);
        fuzzyCompare(common.titledPanelSkin.titleHeight, data.titleHeight, 1e-9);
        fuzzyCompare(theme.font.normalPixelSize, data.normalPixelSize, 1e-9);
        fuzzyCompare(theme.font.largePixelSize, data.largePixelSize, 1e-9);
        fuzzyCompare(theme.font.normalHeightCentricPixelSize, data.normalHeightCentric, 1e-9);
        fuzzyCompare(theme.font.largeHeightCentricPixelSize, data.largeHeightCentric, 1e-9);
    }

    function test_fontSizesFollowAResize() {
        const made = makeWindow(2048, 1426);
        made.width = 960;
        made.height = 540;
        fuzzyCompare(made.theme.font.fontScalingFactor, 540 / 1426, 1e-12);
        fuzzyCompare(made.theme.font.normalPixelSize, 26 * 540 / 1426, 1e-9);
        compare(made.theme.font.normalFamily, "Open Sans");
        compare(made.theme.font.sizeMode, Text.FixedSize);
    }

    function test_colourTableFollowersAndGradients() {
        const colors = makeWindow(1024, 713).theme.colors;
        verify(Qt.colorEqual(colors.background, "#0c0e10"));
        verify(Qt.colorEqual(colors.checkbox_text, "#909090"));
        compare(colors.backgroundGradient, null);
        colors.window = "#123456";
        colors.button = "#654321";
        verify(Qt.colorEqual(colors.background, "#123456"), "follows the window colour");
        verify(Qt.colorEqual(colors.system_popup_color, "#654321"));
        colors.background = "#00ff00";
        colors.window = "#111111";
        verify(Qt.colorEqual(colors.background, "#00ff00"), "an assigned follower keeps its own value");
        verify(colors.buttonGradient !== colors.channelStripPanButton, "equal gradients are separate objects");
        verify(Qt.colorEqual(colors.popup_blocker, Qt.rgba(0, 0, 0, 0.66)));
    }

    function test_bordersSharedAndOwn() {
        const theme = makeWindow(2048, 1426).theme;
        const common = theme.common;
        compare(common.border.width, 2);
        verify(Qt.colorEqual(common.border.color, "grey"));
        compare(common.standardButtonSkin.border, common.border);
        common.standardButtonSkin.border.width = 5;
        compare(common.border.width, 5);
        compare(common.dropDownSkin.border.width, 5);
        compare(common.pickerListSkin.border.width, 5);
        compare(common.titledPanelSkin.border.width, 3, "the titled panel has a border of its own");
        compare(common.latchingButtonSkin.latchBorder.width, 1);
        compare(common.muteButtonSkin.border.width, 1);
        verify(Qt.colorEqual(common.muteButtonSkin.border.color, "black"));
        verify(Qt.colorEqual(common.phantomPowerButton.latchBorder.color, "red"));
        const pafl = common.paflButtonSkin.onGradient.stops;
        verify(Qt.colorEqual(pafl[0].color, "#E2B116") && Qt.colorEqual(pafl[1].color, "#E2B116"));
        compare(common.dteGateExpLinSkin.onGradient, common.dteGateExpLinSkin.gradient);
        verify(Qt.colorEqual(common.dteGateExpLinSkin.textColor, "#7BCCF5"));
        compare(common.muteButtonSkin.offGradient, theme.colors.buttonGradient);
        compare(common.latchingButtonSkin.onGradient, null);
    }

    // The base colour table declares neither border colour: the borders stay black until a derived
    // table declares them.
    function test_borderColoursFromTheColourTableInUse() {
        const base = makeWindow(2048, 1426).theme.common;
        verify(Qt.colorEqual(base.popup_border.color, "black"));
        verify(Qt.colorEqual(base.titledPanelSkin.border.color, "black"));
        const derived = createTemporaryObject(windowWithBorderColours, testCase).theme.common;
        verify(Qt.colorEqual(derived.popup_border.color, "red"));
        verify(Qt.colorEqual(derived.titledPanelSkin.border.color, "blue"));
    }

    function test_valueTypeDefaults() {
        const values = createTemporaryObject(valueTypes, testCase);
        compare(values.font.family, "Open Sans");
        compare(values.font.pixelSize, 10);
        compare(values.font.pointSize, 10.0);
        verify(!values.font.bold && !values.font.italic && !values.font.underline);
        compare(values.font.sizeMode, Text.FixedSize);
        verify(Qt.colorEqual(values.border.color, "black"));
        verify(Qt.colorEqual(values.border.disabledColor, "black"));
        compare(values.border.width, 0);
        compare([values.radius.tl, values.radius.tr, values.radius.bl, values.radius.br], [0, 0, 0, 0]);
    }

    function test_fxIcons_data() {
        return [
            {tag: "none", type: 0, icon: "EmptyRack_Icon"},
            {tag: "reverb", type: 1, icon: "ZID_Icon"},
            {tag: "spaces has no _Icon ending", type: 16, icon: "Spaces"},
            {tag: "last", type: 29, icon: "EssentialVocalPlate_Icon"},
            {tag: "the count", type: 30, icon: "EmptyRack_Icon"},
            {tag: "negative", type: -1, icon: "EmptyRack_Icon"},
            {tag: "not a whole number", type: 1.5, icon: "EmptyRack_Icon"},
            {tag: "a string is not a type", type: "1", icon: "EmptyRack_Icon"},
        ];
    }

    function test_fxIcons(data) {
        compare(makeWindow(1024, 713).theme.fx.fxIconImgString(data.type), "qrc:/VODaz/FX/" + data.icon);
    }

    Component {
        id: icon
        Image {
        }
    }

    // Every name the icon block can give resolves to a picture in the resources, at its drawn size.
    function test_everyFxIconIsAnImageOfItsSize() {
        const fx = makeWindow(1024, 713).theme.fx;
        const large = [17, 25, 26, 27, 28, 29];
        for (let type = -1; type <= 30; ++type) {
            const image = createTemporaryObject(icon, testCase, {source: fx.fxIconImgString(type)});
            compare(image.status, Image.Ready, image.source);
            const big = large.includes(type);
            compare(image.implicitWidth, big ? 343 : 164, image.source);
            compare(image.implicitHeight, big ? 150 : 78, image.source);
        }
    }

    function test_backgroundShowsTheGradientWhenThereIsOne() {
        const made = makeWindow(800, 600);
        made.visible = true;
        verify(Frame.drawn(made.contentItem));
        verify(Qt.colorEqual(grabImage(made.contentItem).pixel(400, 300), "#0c0e10"));
        made.theme.colors.backgroundGradient = made.theme.colors.greenGradient;
        verify(Frame.drawn(made.contentItem));
        const top = grabImage(made.contentItem).pixel(400, 0);
        verify(top.g > 0.75 && top.r < 0.05, "gradient top " + top);
        made.theme.colors.backgroundGradient = null;
        verify(Frame.drawn(made.contentItem));
        verify(Qt.colorEqual(grabImage(made.contentItem).pixel(400, 0), "#0c0e10"));
    }
}
