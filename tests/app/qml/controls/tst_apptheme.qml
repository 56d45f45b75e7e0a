// The application theme as the root document builds it: the effective colour table, the common block with
// its borders, fonts, meters and skins, the variants, and the bindings that follow the window and edits.
import QtQuick
import QtTest
import KXTest
import VODaz
import VODaz.KXApps

KXTestCase {
    id: testCase
    name: "AppTheme"
    when: windowShown

    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")

    // Built as the root document builds its theme, with the one scope name it adds that skins read.
    Component {
        id: classic
        AppWindow {
            property real cornerRadius: 6 * widthScalingFactor
            property list<Theme> themes: [
                Theme_Velloq_Base {
                }
            ]
            visible: false
            theme: themes[0]
        }
    }
    Component {
        id: editor
        AppWindow {
            property real cornerRadius: 6 * widthScalingFactor
            property list<Theme> themes: [
                Theme_Velloq_Editor {
                }
            ]
            visible: false
            theme: themes[0]
        }
    }
    FontLoader {
        id: daVezav
        source: "qrc:/daVezav"
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function makeMainWindow(width, height) {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        const made = createTemporaryObject(rootDocument, testCase, {width: width, height: height});
        verify(made);
        tryCompare(made, "widthScalingFactor", width / 2048);
        tryCompare(made, "heightScalingFactor", height / 1426);
        return made;
    }

    function stopsOf(gradient) {
        return gradient.stops.map(stop => [stop.position, stop.color.toString()]);
    }

    function expectStops(gradient, expected, what) {
        verify(gradient, what + " exists");
        const stops = gradient.stops;
        compare(stops.length, expected.length, what);
        for (let i = 0; i < stops.length; ++i) {
            fuzzyCompare(stops[i].position, expected[i][0], 1e-6, what + " stop " + i);
            verify(Qt.colorEqual(stops[i].color, expected[i][1]), what + " stop " + i + " " + stops[i].color);
        }
    }

    function test_theRootDocumentHoldsOnePlusTheme() {
        const win = makeMainWindow(2048, 1426);
        compare(win.themes.length, 1);
        compare(win.theme, win.themes[0]);
        compare(win.theme.themeName, "RA Vize");
        compare(win.theme.font.normalFamily, daVezav.name);
        verify(daVezav.name !== "");
        verify(Qt.colorEqual(win.appColours.uiButtonBg, "#FFF6EC"));
        verify(Qt.colorEqual(win.color, "#0c0e10"));
    }

    function test_effectiveColours_data() {
        return [
            {tag: "window", entry: "window", value: "#0c0e10"},
            {tag: "background", entry: "background", value: "#0c0e10"},
            {tag: "popup_blocker", entry: "popup_blocker", value: Qt.rgba(0, 0, 0, 0.66)},
            {tag: "content_background", entry: "content_background", value: "#181818"},
            {tag: "button", entry: "button", value: "#323133"},
            {tag: "buttontext", entry: "buttontext", value: "#888888"},
            {tag: "activebuttontext", entry: "activebuttontext", value: "white"},
            {tag: "buttonborder", entry: "buttonborder", value: "#BABABA"},
            {tag: "text", entry: "text", value: "#909090"},
            {tag: "text_edit_background", entry: "text_edit_background", value: "#040404"},
            {tag: "checkbox_text", entry: "checkbox_text", value: "#909090"},
            {tag: "popup_color", entry: "popup_color", value: "#242628"},
            {tag: "system_popup_color", entry: "system_popup_color", value: "#323133"},
            {tag: "system_popup_text", entry: "system_popup_text", value: "white"},
            {tag: "processingExtendedViewTabOn", entry: "processingExtendedViewTabOn", value: "#181921"},
            {tag: "popup_border", entry: "popup_border", value: "#565656"},
            {tag: "titled_panel_color", entry: "titled_panel_color", value: "#303030"},
            {tag: "titled_panel_bordercolor", entry: "titled_panel_bordercolor", value: "#414141"},
            {tag: "titled_panel_titlecolor", entry: "titled_panel_titlecolor", value: "white"},
            {tag: "left_panel_highlight_border", entry: "left_panel_highlight_border", value: "#00A3AD"},
            {tag: "left_panel_highlight_background", entry: "left_panel_highlight_background", value: "#0C0C0C"},
            {tag: "dark_brown", entry: "dark_brown", value: "#1f160a"},
            {tag: "light_grey", entry: "light_grey", value: "#555555"},
            {tag: "kxAccent", entry: "kxAccent", value: "#00A3AD"},
        ];
    }

    function test_effectiveColours(data) {
        const colors = makeMainWindow(1024, 713).theme.colors;
        verify(Qt.colorEqual(colors[data.entry], data.value), data.entry + " is " + colors[data.entry]);
    }

    function test_effectiveGradients_data() {
        return [
            {tag: "backgroundGradient", entry: "backgroundGradient", stops: [[0, "#0c0e10"], [1, "#0c0e10"]]},
            {tag: "buttonGradient", entry: "buttonGradient", stops: [[0, "#585858"], [1, "#303030"]]},
            {tag: "turquoiseGradient", entry: "turquoiseGradient", stops: [[0, "#43C3CB"], [1, "#00A3AD"]]},
            {tag: "filterProcessingGradient", entry: "filterProcessingGradient", stops: [[0, "#303030"], [1, "#242424"]]},
            {tag: "greenGradient", entry: "greenGradient", stops: [[0, "#00CC3D"], [1, "#009503"]]},
            {tag: "channelStripSelected", entry: "channelStripSelected", stops: [[0, "#1A9258"], [1, "#15743D"]]},
            {tag: "channelStripUnselected", entry: "channelStripUnselected", stops: [[0, "#151616"], [1, "#2f2f2f"]]},
            {tag: "channelStripPanButton", entry: "channelStripPanButton", stops: [[0, "#585858"], [1, "#303030"]]},
            {tag: "channelStripPaflButton", entry: "channelStripPaflButton", stops: [[0, "#585858"], [1, "#303030"]]},
            {tag: "paflBackgroundGradient", entry: "paflBackgroundGradient", stops: [[0, "#151616"], [1, "#2f2f2f"]]},
            {tag: "left_panel_highlight_gradient", entry: "left_panel_highlight_gradient", horizontal: true, stops: [[0, "#096D62"], [0.35, "#004C45"], [0.65, "#001F1C"], [1, "#000101"]]},
            {tag: "rubyGradient", entry: "rubyGradient", stops: [[0, "#DC007A"], [1, "#9B0049"]]},
            {tag: "saffronGradient", entry: "saffronGradient", stops: [[0, "#C70000"], [1, "#A10000"]]},
            {tag: "faintBlueGradient", entry: "faintBlueGradient", stops: [[0, "#00006AFF"], [0.4, "#30006AFF"], [0.6, "#30006AFF"], [1, "#00006AFF"]]},
        ];
    }

    function test_effectiveGradients(data) {
        const gradient = makeMainWindow(1024, 713).theme.colors[data.entry];
        expectStops(gradient, data.stops, data.entry);
        compare(gradient.orientation, data.horizontal ? Gradient.Horizontal : Gradient.Vertical);
    }

    function test_colourTableExtras() {
        const theme = makeMainWindow(1024, 713).theme;
        const colors = theme.colors;
        compare(colors.inverseBackgroundGradient, colors.backgroundGradient, "the same object");
        colors.backgroundGradient.stops[0].color = "#ff0000";
        verify(Qt.colorEqual(colors.inverseBackgroundGradient.stops[0].color, "#ff0000"));
        const left = colors.leftPanel;
        verify(Qt.colorEqual(left.indicatorsOff, "#FF00AA") && Qt.colorEqual(left.indicatorsOffText, "#FF00FF"));
        verify(Qt.colorEqual(left.selectedIndicatorsOff, "#dedede") && Qt.colorEqual(left.selectedRegion, "transparent"));
        const menu = colors.menu;
        compare(menu.heading, "Menu");
        verify(Qt.colorEqual(menu.session_menu, "black") && Qt.colorEqual(menu.session_menu_border, "grey"));
        verify(Qt.colorEqual(menu.session_menu_text, "white") && Qt.colorEqual(menu.session_menu_disabled_text, "grey"));
        verify(Qt.colorEqual(theme.sceneSafeUnlatchedText, "#888888"));
        verify(Qt.colorEqual(theme.solidPanelColor, "#3f3f3f"));
        expectStops(theme.dropDownMenuGradient, [[0, "black"]], "drop-down menu gradient");
        expectStops(theme.selectedButtonGradient, [[0, Qt.rgba(1, 1, 1, 0.95)], [1, Qt.rgba(1, 1, 1, 0.91)]], "selected button gradient");
        compare(theme.imageAmmSetupBackground, "qrc:/AMMSetupBackgroundOffline");
        verify(Qt.colorEqual(theme.kxdrive.meterInactiveTextColor, "#323133"));
        compare(theme.kxdrive.kxDriveFlashInterval, 500);
    }

    // The application's button skins write widths and colours of borders of their own; the common border
    // that every other control reads stays black and 1 wide.
    function test_sharedBorderStaysPut() {
        const common = makeMainWindow(2048, 1426).theme.common;
        verify(Qt.colorEqual(common.border.color, "black"));
        compare(common.border.width, 1);
        compare(common.standardButtonSkin.border.width, 2);
        verify(Qt.colorEqual(common.standardButtonSkin.border.color, "black"));
        compare(common.desktopPopupButtonSkin.border.width, 0);
        verify(Qt.colorEqual(common.popupButtonSkin.border.color, "white"));
        compare(common.popupButtonSkin.border.width, 2);
        verify(Qt.colorEqual(common.titleBarSkin.border.color, "white"));
        compare(common.titleBarSkin.border.width, 1);
        compare(common.titleBarSkin.radius, 0);
        compare(common.titleBarSkin.gradient, null);
        for (const skin of [common.dropDownSkin, common.pickerListSkin, common.latchingButtonSkin])
            compare(skin.border, common.border, "still shared");
        compare(common.latchingButtonSkin.latchBorder, common.border);
        const standardBorders = [common.standardButtonSkin.border, common.desktopPopupButtonSkin.border, common.popupButtonSkin.border];
        verify(standardBorders.every(border => border !== common.border) && standardBorders[0] !== standardBorders[1] && standardBorders[1] !== standardBorders[2]);
        // Follows the common colour, not its width.
        common.border.color = "red";
        verify(Qt.colorEqual(common.standardButtonSkin.border.color, "red"));
        compare(common.standardButtonSkin.border.width, 2);
    }

    function test_commonBlockAndSkins() {
        const theme = makeMainWindow(2048, 1426).theme;
        const common = theme.common;
        compare(common.dragChannelRadius, 0);
        compare(common.useSelectionCanvas, true);
        compare(common.radius, 4);
        verify(Qt.colorEqual(common.popup_border.color, "#565656"));
        compare(common.popup_border.width, 2);
        compare(common.standardButtonSkin.gradient, theme.colors.buttonGradient);
        compare(common.desktopPopupButtonSkin.gradient, null);
        verify(Qt.colorEqual(common.desktopPopupButtonSkin.mainColor, "transparent") && Qt.colorEqual(common.desktopPopupButtonSkin.textColor, "white"));
        compare(common.popupButtonSkin.gradient, theme.colors.inverseBackgroundGradient);
        verify(Qt.colorEqual(common.popupButtonSkin.mainColor, "transparent") && Qt.colorEqual(common.popupButtonSkin.textColor, "white"));
        for (const skin of [common.standardButtonSkin, common.titleBarSkin]) {
            compare(skin.width, 220);
            compare(skin.height, 98);
        }
        const latching = common.latchingButtonSkin;
        verify(Qt.colorEqual(latching.latchTextColor, "#FF000000"));
        compare(latching.onGradient, theme.colors.turquoiseGradient);
        compare(latching.offGradient, theme.colors.buttonGradient);
        const panel = common.titledPanelSkin;
        compare(panel.titleHeight, 52);
        compare(panel.showDefaultTitle, false);
        verify(Qt.colorEqual(panel.titleBackgroundColor, "#303030"));
        verify(Qt.colorEqual(panel.border.color, "#414141"));
        compare(panel.border.width, 3);
        const rename = common.renamePopupDialogSkin;
        verify(Qt.colorEqual(rename.backgroundColour, "#303030"));
        compare(rename.backgroundGradient, null);
        verify(Qt.colorEqual(rename.textBoxTextColour, "white") && Qt.colorEqual(rename.textBoxBackgroundColour, "black"));
        compare(rename.borderWidth, 0);
        compare(theme.meters.clipOpacity, 0.8);
        verify(Qt.colorEqual(theme.meters.zeroIndicatorColor, "#C1C1C1"));
        compare(theme.velloq.miniGroupMeters.containerRadius, 0);
        compare(theme.velloq.swipeButtonSkin.radius, 0);
        compare(theme.velloq.swipeButtonSkin.gradient, null);
        compare(theme.channelTray.channelItemRadius, 6);
        const routing = theme.velloq.routingStripItemSkin;
        verify(Qt.colorEqual(routing.subPanelColor, "#FF414141"));
        verify(Qt.colorEqual(routing.dcaMuteCellColor(false), "#0C0C0C"));
    }

    function test_fontSizes_data() {
        return [
            {tag: "smallPixelSize", size: "smallPixelSize", value: 18},
            {tag: "smallerThanNormalPixelSize", size: "smallerThanNormalPixelSize", value: 22},
            {tag: "normalPixelSize", size: "normalPixelSize", value: 26},
            {tag: "normalLargePixelSize", size: "normalLargePixelSize", value: 30},
            {tag: "largePixelSize", size: "largePixelSize", value: 36},
            {tag: "verySmallPixelSize", size: "verySmallPixelSize", value: 15},
            {tag: "tinyPixelSize", size: "tinyPixelSize", value: 12},
            {tag: "veryLargePixelSize", size: "veryLargePixelSize", value: 42},
            {tag: "standardRangePixelSize", size: "standardRangePixelSize", value: 22},
            {tag: "horizontalTabPixelSize", size: "horizontalTabPixelSize", value: 108},
            {tag: "normalHeightCentricPixelSize", size: "normalHeightCentricPixelSize", value: 28, heightCentric: true},
            {tag: "largeHeightCentricPixelSize", size: "largeHeightCentricPixelSize", value: 36, heightCentric: true},
        ];
    }

    // At 1600 x 713 the font factor is 0.5 (the height's) and the width factor 0.78125.
    function test_fontSizes(data) {
        const font = makeMainWindow(2048, 1426).theme.font;
        fuzzyCompare(font[data.size], data.value, 1e-9);
        const half = makeMainWindow(1600, 713).theme.font;
        fuzzyCompare(half[data.size], data.value / 2, 1e-9);
        compare(font.sizeMode, Text.FixedSize);
    }

    function test_valuesFollowTheWindowAndEdits() {
        const win = makeMainWindow(2048, 1426);
        const theme = win.theme;
        win.width = 1024;
        tryCompare(win, "widthScalingFactor", 0.5);
        fuzzyCompare(theme.font.normalPixelSize, 13, 1e-9);
        fuzzyCompare(theme.font.horizontalTabPixelSize, 54, 1e-9);
        fuzzyCompare(theme.font.normalHeightCentricPixelSize, 28, 1e-9);
        compare(theme.common.titledPanelSkin.titleHeight, 26);
        compare(theme.common.standardButtonSkin.width, 110);

        const colors = theme.colors;
        const routing = theme.velloq.routingStripItemSkin;
        verify(Qt.colorEqual(routing.dcaMuteCellColor(true), "#00A3AD"));
        colors.kxAccent = "#123456";
        verify(Qt.colorEqual(colors.left_panel_highlight_border, "#123456"));
        verify(Qt.colorEqual(routing.dcaMuteCellColor(true), "#123456"));
        colors.left_panel_highlight_border = "#654321";
        colors.kxAccent = "#abcdef";
        verify(Qt.colorEqual(colors.left_panel_highlight_border, "#654321"), "no longer follows the accent");
        verify(Qt.colorEqual(routing.dcaMuteCellColor(true), "#654321"));

        colors.titled_panel_color = "#101010";
        verify(Qt.colorEqual(theme.common.titledPanelSkin.titleBackgroundColor, "#101010"));
        verify(Qt.colorEqual(theme.common.renamePopupDialogSkin.backgroundColour, "#101010"));
    }

    function test_variants_data() {
        return [
            {tag: "classic", component: classic, name: "KX Classic"},
            {tag: "editor", component: editor, name: "KX Editor"},
        ];
    }

    // The variants nothing instantiates: the Classic colour table with its own background gradient,
    // the base meters, the rounded Classic skins.
    function test_variants(data) {
        const theme = createTemporaryObject(data.component, testCase, {width: 2048, height: 1426}).theme;
        compare(theme.themeName, data.name);
        expectStops(theme.colors.backgroundGradient, [[0, "#022F3C"], [1, "#0A5C64"]], "background");
        compare(theme.colors.inverseBackgroundGradient, theme.colors.backgroundGradient);
        expectStops(theme.colors.channelStripUnselected, [[0, "#134345"], [1, "#0E2228"]], "unselected strip");
        compare(theme.meters.clipOpacity, 0.7);
        compare(theme.common.border.width, 2);
        compare(theme.common.titleBarSkin.radius, 4);
        compare(theme.common.titleBarSkin.border, theme.common.border);
        expectStops(theme.common.titleBarSkin.gradient, [[0, Qt.rgba(1, 1, 1, 0.25)], [1, Qt.rgba(1, 1, 1, 0.01)]], "title bar");
        compare(theme.common.dragChannelRadius, 4);
        compare(theme.velloq.swipeButtonSkin.radius, 6);
        compare(theme.velloq.miniGroupMeters.containerRadius, 6);
        expectStops(theme.dropDownMenuGradient, [[0, "#11888C"], [1, "#022F3C"]], "drop-down menu");
        compare(theme.font.normalFamily, daVezav.name);
    }
}
