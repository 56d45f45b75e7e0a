// The colour palette: every host row with its value in both palette types and in their order, the rows the
// application palette leaves out or changes, read-only rows, and the channel colour index functions.
import QtQuick
import QtTest
import KXTest
import VODaz.KXApps.Externals.HostGUI

KXTestCase {
    id: testCase
    name: "AppColours"

    // The host rows in their order, with their values.
    readonly property var hostRows: [
        ["uiClear", "#00000000"], ["uiGrey100", "#FF0F0F0F"], ["uiGrey200", "#FF000000"],
        ["uiGrey250", "#FF121212"], ["uiGrey300", "#FF242628"], ["uiGrey400", "#FF1B1B1B"],
        ["uiGrey500", "#FF212121"], ["uiGrey600", "#FF101010"], ["uiGrey700", "#FF272727"],
        ["uiGrey800", "#FF353535"], ["uiGrey900", "#FF888888"], ["uiGrey1000", "#FF414141"],
        ["uiGrey1050", "#FF595964"], ["uiGrey1100", "#FF787878"], ["uiGrey1200", "#FF888888"],
        ["uiWhite", "#FFE2E4E6"], ["uiButtonBg", "#FFFFFFFF"], ["uiTabDivLine", "#FF007FBB"],
        ["uiBlack", "#FF000000"], ["uiYellow", "#FFE2B116"], ["uiRed", "#FFC53933"],
        ["uiOrange", "#FFFF2E00"], ["uiGreen", "#FF00D243"], ["uiCyan", "#FF007FBB"],
        ["uiBlue", "#FF0834A7"], ["uiPurple", "#FF4D07C0"], ["uiPink", "#FFFF00D2"],
        ["uiYellow50", "#FF4A2A00"], ["uiYellow30", "#FF231304"], ["uiRed50", "#FF4B0202"],
        ["uiOrange50", "#FF3A0F00"], ["uiGreen50", "#FF04260A"], ["uiCyan50", "#FF002144"],
        ["uiBlue50", "#FF00062A"], ["uiPurple50", "#FF0B0027"], ["uiPink50", "#FF340320"],
        ["uiWhite50", "#FF3E3E3E"], ["uiYellow80", "#FF4D3005"], ["uiRed80", "#FF3D0F0F"],
        ["uiOrange80", "#FF46220A"], ["uiGreen80", "#FF113F1B"], ["uiCyan80", "#FF193A48"],
        ["uiBlue80", "#FF07164A"], ["uiPurple80", "#FF240E47"], ["uiPink80", "#FF4A143E"],
        ["uiWhite80", "#FF404040"], ["uiRed1000", "#FFE81F1F"], ["uiYellow1000", "#FFFCD60E"],
        ["uiGreen1000", "#FF09C63E"], ["uiRed900", "#FF2E0606"], ["uiYellow900", "#FF322B03"],
        ["uiGreen900", "#FF02280C"], ["uiInout", "#FF00FF00"], ["uiOnoff", "#FF00A4D7"],
        ["uiAux", "#FF00A4D7"], ["uiGrp", "#FF0834A7"], ["uiBlackBorder", "#FFFFFFFF"],
        ["uiHeadingText", "#FFD8D8D8"], ["uiTabHeadingOn", "#FFE2E2E2"], ["uiTabHeadingOff", "#FFE2E2E2"],
        ["uiKx500", "#FF808080"], ["kxBlack", "#FF000000"], ["kxBlack50", "#FF1B1B1B"],
        ["kx0", "#FF000000"], ["kx10", "#FF101010"], ["kx40", "#FF171717"],
        ["kx50", "#FF1B1B1B"], ["kx100", "#FF111111"], ["kx150", "#FF1C1C1C"],
        ["kx200", "#FF232323"], ["kx300", "#FF303030"], ["kx400", "#FF414141"],
        ["kx440", "#FF4F4F4F"], ["kx450", "#FF6C6C6C"], ["kx500", "#FF6C6C6C"],
        ["kx600", "#FFFFFFFF"], ["kx700", "#FFFFFFFF"], ["kx800", "#FFFFFFFF"],
        ["kxGreen", "#FF00C738"], ["kxBlue", "#FF008AFC"], ["kxCyan", "#FF01EEFF"],
        ["kxYellow", "#FFC39B18"], ["kxMagenta", "#FFEF0074"], ["kxRed", "#FFD11111"],
        ["kxWhite", "#FFFFFFFF"], ["kxGreen50", "#FF2D4F2A"], ["kxBlue50", "#FF273259"],
        ["kxCyan50", "#FF1B3E4D"], ["kxYellow50", "#FF695317"], ["kxMagenta50", "#FF771F64"],
        ["kxRed50", "#FF5D1919"], ["kxWhite50", "#FF4C4C4C"], ["kxMeterRed", "#FFE81F1F"],
        ["kxMeterYellow", "#FFFCD60E"], ["kxMeterGreen", "#FF09C63E"], ["kxMeterZero", "#FFFFFFFF"],
        ["kxMainAccent", "#FF00A3AD"], ["uiScrollbarColour", "#88424242"], ["outColour", "#FF535353"],
        ["listboxColour", "#00171515"], ["listboxInvalidColour", "#FF514115"], ["gatedverbgraphColour", "#FF96DCFF"],
        ["compLineNogainIn", "#FF002544"], ["compLineNogainOut", "#FF070707"], ["histOutColour", "#70505050"],
        ["histInColour", "#90700000"], ["rtaLineColour", "#AA808080"], ["rtaFillColour", "#CC808080"],
        ["hpfFillColour", "#29002900"], ["lpfFillColour", "#29292400"], ["peqLfFillColour", "#26250025"],
        ["peqLmFillColour", "#33003333"], ["peqHmFillColour", "#3F000A3F"], ["peqHfFillColour", "#33330000"],
        ["peqOutFillColour", "#33111111"], ["dyneqLfLineColour", "#FFFF00FF"], ["dyneqLmLineColour", "#FF00FFFF"],
        ["dyneqHmLineColour", "#FF0000B3"], ["dyneqHfLineColour", "#FFFF0000"], ["mbcLine1InColour", "#FFCC9B04"],
        ["mbcLine1OutColour", "#FFAAAAAA"], ["mbcLine2InColour", "#FF8C8C8C"], ["mbcLine2OutColour", "#FF4B4B4B"],
        ["mbcLfBandFill", "#78770077"], ["mbcLmMfBandFill", "#78075252"], ["mbcHmBandFill", "#78000077"],
        ["mbcHfBandFill", "#78770000"], ["mbcOutFill", "#78414141"], ["mbcGrFillIn", "#78770000"],
        ["mbcGrFillOut", "#78515151"], ["scFilterFillColour", "#33001925"], ["listenChannelColour", "#FFFFA500"],
        ["rtaBarColour", "#B0B0B0B0"], ["rtaDomBarColour", "#C0950000"], ["chColourBlack", "#00000000"],
        ["chColourRed", "#00FF0000"], ["chColourGreen", "#0000FF00"], ["chColourBlue", "#000000FF"],
        ["chColourCyan", "#0000FFFF"], ["chColourMagenta", "#00FF00FF"], ["chColourYellow", "#00FFFF00"],
        ["chColourWhite", "#00FFFFFF"],
    ]
    readonly property var notCopied: ["kx0", "kx10", "kx40", "kx50", "kx150", "kx440", "kxMeterZero", "listboxInvalidColour", "lpfFillColour"]
    // The console rows the application palette lists after the user-interface rows.
    readonly property var consoleRowsInAppOrder: ["kx100", "kx200", "kx300", "kx400", "kx450", "kx500", "kx600", "kx700", "kx800", "kxBlack", "kxGreen", "kxBlue", "kxCyan", "kxYellow", "kxMagenta", "kxRed", "kxWhite", "kxBlack50", "kxGreen50", "kxBlue50", "kxCyan50", "kxYellow50", "kxMagenta50", "kxRed50", "kxWhite50", "kxMeterRed", "kxMeterYellow", "kxMeterGreen", "kxMainAccent"]
    readonly property var gradients: [
        ["kxBlackGradient", "#373B43", "#373B43"], ["kxRedGradient", "#3F2324", "#3B2C2E"],
        ["kxGreenGradient", "#17442D", "#273232"], ["kxBlueGradient", "#1C3C4D", "#292C39"],
        ["kxCyanGradient", "#20454B", "#2A3038"], ["kxMagentaGradient", "#3D233E", "#332C3B"],
        ["kxYellowGradient", "#423D24", "#30292A"], ["kxWhiteGradient", "#474747", "#333333"]
    ]

    AppColours {
        id: appColours
    }
    HostColours {
        id: hostColours
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    // The names of `object`'s own colour (or gradient) rows in declaration order, taken from the
    // enumeration of its properties.
    function rowNames(object, known) {
        const names = [];
        for (const name in object) {
            if (known.indexOf(name) >= 0)
                names.push(name);
        }
        return names;
    }

    function test_rows_data() {
        return hostRows.map(row => ({tag: row[0], row: row[0], value: row[1]}));
    }

    function test_rows(data) {
        verify(Qt.colorEqual(hostColours[data.row], data.value), "host " + hostColours[data.row]);
        if (notCopied.indexOf(data.row) >= 0)
            compare(appColours[data.row], undefined, "not copied");
        else if (data.row === "uiButtonBg")
            verify(Qt.colorEqual(appColours.uiButtonBg, "#FFF6EC"), "its own value " + appColours.uiButtonBg);
        else
            verify(Qt.colorEqual(appColours[data.row], data.value), "copy " + appColours[data.row]);
    }

    function test_rowOrder() {
        const hostNames = hostRows.map(row => row[0]);
        compare(rowNames(hostColours, hostNames), hostNames);
        const copied = hostNames.filter(name => notCopied.indexOf(name) < 0);
        const lastUiRow = copied.indexOf("uiKx500");
        const lists = copied.filter((name, i) => i > lastUiRow && consoleRowsInAppOrder.indexOf(name) < 0);
        const expected = copied.slice(0, lastUiRow + 1).concat(consoleRowsInAppOrder, lists);
        compare(expected.length, 133);
        compare(rowNames(appColours, hostNames), expected);
        compare(rowNames(appColours, gradients.map(g => g[0])), gradients.map(g => g[0]));
    }

    function test_gradients_data() {
        return gradients.map(g => ({tag: g[0], name: g[0], top: g[1], bottom: g[2]}));
    }

    function test_gradients(data) {
        const gradient = appColours[data.name];
        compare(gradient.orientation, Gradient.Vertical);
        compare(gradient.stops.length, 2);
        compare(gradient.stops[0].position, 0.0);
        compare(gradient.stops[1].position, 1.0);
        verify(Qt.colorEqual(gradient.stops[0].color, data.top), "top " + gradient.stops[0].color);
        verify(Qt.colorEqual(gradient.stops[1].color, data.bottom), "bottom " + gradient.stops[1].color);
    }

    function test_writingARowIsRefused_data() {
        return [
            {tag: "host colour", palette: "host", row: "kxRed", value: "#123456"},
            {tag: "application colour", palette: "app", row: "kxRed", value: "#123456"},
            {tag: "own value", palette: "app", row: "uiButtonBg", value: "#123456"},
            {tag: "gradient", palette: "app", row: "kxRedGradient", value: null},
        ];
    }

    function test_writingARowIsRefused(data) {
        const palette = data.palette === "host" ? hostColours : appColours;
        const before = palette[data.row];
        let error = "";
        try {
            palette[data.row] = data.value;
        } catch (e) {
            error = e.message;
        }
        verify(/read-only/.test(error), "refused with: " + error);
        compare(palette[data.row], before);
        verify(Qt.colorEqual(appColours.kxRed, "#FFD11111"));
        verify(Qt.colorEqual(hostColours.kxRed, "#FFD11111"));
    }

    function test_channelColourIndex_data() {
        const fallback = {colour: "#FF1B1B1B", dark: "#FF000000", gradient: "kxBlackGradient", text: "#FFE2E4E6"};
        const rows = [
            {tag: "0 black", index: 0, colour: "#FF1B1B1B", dark: "#FF000000", gradient: "kxBlackGradient", text: "#FFE2E4E6"},
            {tag: "1 red", index: 1, colour: "#FFD11111", dark: "#FF5D1919", gradient: "kxRedGradient", text: "#FFE2E4E6"},
            {tag: "2 green", index: 2, colour: "#FF00C738", dark: "#FF2D4F2A", gradient: "kxGreenGradient", text: "#FF000000"},
            {tag: "3 blue", index: 3, colour: "#FF008AFC", dark: "#FF273259", gradient: "kxBlueGradient", text: "#FFE2E4E6"},
            {tag: "3.0 is 3", index: 3.0, colour: "#FF008AFC", dark: "#FF273259", gradient: "kxBlueGradient", text: "#FFE2E4E6"},
            {tag: "4 cyan", index: 4, colour: "#FF01EEFF", dark: "#FF1B3E4D", gradient: "kxCyanGradient", text: "#FF000000"},
            {tag: "5 magenta", index: 5, colour: "#FFEF0074", dark: "#FF771F64", gradient: "kxMagentaGradient", text: "#FFE2E4E6"},
            {tag: "6 yellow", index: 6, colour: "#FFC39B18", dark: "#FF695317", gradient: "kxYellowGradient", text: "#FF000000"},
            {tag: "7 white", index: 7, colour: "#FFFFFFFF", dark: "#FF4C4C4C", gradient: "kxWhiteGradient", text: "#FF000000"},
        ];
        const bad = [["the string 3", "3"], ["1.5", 1.5], ["7.5", 7.5], ["NaN", NaN], ["-1", -1], ["8", 8], ["99", 99], ["true", true], ["null", null], ["an object", {value: 3}], ["no argument", undefined]];
        for (const [tag, index] of bad)
            rows.push(Object.assign({tag: tag, index: index, none: tag === "no argument"}, fallback));
        return rows;
    }

    function test_channelColourIndex(data) {
        const call = name => data.none ? appColours[name]() : appColours[name](data.index);
        verify(Qt.colorEqual(call("kxColor"), data.colour), "colour " + call("kxColor"));
        verify(Qt.colorEqual(call("kxDarkColor"), data.dark), "dark " + call("kxDarkColor"));
        compare(call("kxGradient"), appColours[data.gradient]);
        verify(Qt.colorEqual(call("kxTextColor"), data.text), "text " + call("kxTextColor"));
    }
}
