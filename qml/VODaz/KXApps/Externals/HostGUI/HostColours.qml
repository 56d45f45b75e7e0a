// The host colour palette: fixed named colours shared with the console software. Only AppColours holds
// one; screens read AppColours.
import QtQuick

Item {
    id: hostColours

    // Clear
    readonly property color uiClear: "#00000000"

    // Greys of the user interface
    readonly property color uiGrey100: "#FF0F0F0F"
    readonly property color uiGrey200: "#FF000000"
    readonly property color uiGrey250: "#FF121212"
    readonly property color uiGrey300: "#FF242628"
    readonly property color uiGrey400: "#FF1B1B1B"
    readonly property color uiGrey500: "#FF212121"
    readonly property color uiGrey600: "#FF101010"
    readonly property color uiGrey700: "#FF272727"
    readonly property color uiGrey800: "#FF353535"
    readonly property color uiGrey900: "#FF888888"
    readonly property color uiGrey1000: "#FF414141"
    readonly property color uiGrey1050: "#FF595964"
    readonly property color uiGrey1100: "#FF787878"
    readonly property color uiGrey1200: "#FF888888"

    // Base colours of the user interface
    readonly property color uiWhite: "#FFE2E4E6"
    readonly property color uiButtonBg: "#FFFFFFFF"
    readonly property color uiTabDivLine: "#FF007FBB"
    readonly property color uiBlack: "#FF000000"

    // Accents of the user interface
    readonly property color uiYellow: "#FFE2B116"
    readonly property color uiRed: "#FFC53933"
    readonly property color uiOrange: "#FFFF2E00"
    readonly property color uiGreen: "#FF00D243"
    readonly property color uiCyan: "#FF007FBB"
    readonly property color uiBlue: "#FF0834A7"
    readonly property color uiPurple: "#FF4D07C0"
    readonly property color uiPink: "#FFFF00D2"

    // Dark accents
    readonly property color uiYellow50: "#FF4A2A00"
    readonly property color uiYellow30: "#FF231304"
    readonly property color uiRed50: "#FF4B0202"
    readonly property color uiOrange50: "#FF3A0F00"
    readonly property color uiGreen50: "#FF04260A"
    readonly property color uiCyan50: "#FF002144"
    readonly property color uiBlue50: "#FF00062A"
    readonly property color uiPurple50: "#FF0B0027"
    readonly property color uiPink50: "#FF340320"
    readonly property color uiWhite50: "#FF3E3E3E"

    // Muted accents
    readonly property color uiYellow80: "#FF4D3005"
    readonly property color uiRed80: "#FF3D0F0F"
    readonly property color uiOrange80: "#FF46220A"
    readonly property color uiGreen80: "#FF113F1B"
    readonly property color uiCyan80: "#FF193A48"
    readonly property color uiBlue80: "#FF07164A"
    readonly property color uiPurple80: "#FF240E47"
    readonly property color uiPink80: "#FF4A143E"
    readonly property color uiWhite80: "#FF404040"

    // Meter colours of the user interface
    readonly property color uiRed1000: "#FFE81F1F"
    readonly property color uiYellow1000: "#FFFCD60E"
    readonly property color uiGreen1000: "#FF09C63E"
    readonly property color uiRed900: "#FF2E0606"
    readonly property color uiYellow900: "#FF322B03"
    readonly property color uiGreen900: "#FF02280C"

    // Role colours of the user interface
    readonly property color uiInout: "#FF00FF00"
    readonly property color uiOnoff: "#FF00A4D7"
    readonly property color uiAux: "#FF00A4D7"
    readonly property color uiGrp: "#FF0834A7"
    readonly property color uiBlackBorder: "#FFFFFFFF"
    readonly property color uiHeadingText: "#FFD8D8D8"
    readonly property color uiTabHeadingOn: "#FFE2E2E2"
    readonly property color uiTabHeadingOff: "#FFE2E2E2"
    readonly property color uiKx500: "#FF808080"

    // Console greys
    readonly property color kxBlack: "#FF000000"
    readonly property color kxBlack50: "#FF1B1B1B"
    readonly property color kx0: "#FF000000"
    readonly property color kx10: "#FF101010"
    readonly property color kx40: "#FF171717"
    readonly property color kx50: "#FF1B1B1B"
    readonly property color kx100: "#FF111111"
    readonly property color kx150: "#FF1C1C1C"
    readonly property color kx200: "#FF232323"
    readonly property color kx300: "#FF303030"
    readonly property color kx400: "#FF414141"
    readonly property color kx440: "#FF4F4F4F"
    readonly property color kx450: "#FF6C6C6C"
    readonly property color kx500: "#FF6C6C6C"
    readonly property color kx600: "#FFFFFFFF"
    readonly property color kx700: "#FFFFFFFF"
    readonly property color kx800: "#FFFFFFFF"

    // Console channel colours
    readonly property color kxGreen: "#FF00C738"
    readonly property color kxBlue: "#FF008AFC"
    readonly property color kxCyan: "#FF01EEFF"
    readonly property color kxYellow: "#FFC39B18"
    readonly property color kxMagenta: "#FFEF0074"
    readonly property color kxRed: "#FFD11111"
    readonly property color kxWhite: "#FFFFFFFF"

    // Dark console channel colours
    readonly property color kxGreen50: "#FF2D4F2A"
    readonly property color kxBlue50: "#FF273259"
    readonly property color kxCyan50: "#FF1B3E4D"
    readonly property color kxYellow50: "#FF695317"
    readonly property color kxMagenta50: "#FF771F64"
    readonly property color kxRed50: "#FF5D1919"
    readonly property color kxWhite50: "#FF4C4C4C"

    // Console meter colours and main accent
    readonly property color kxMeterRed: "#FFE81F1F"
    readonly property color kxMeterYellow: "#FFFCD60E"
    readonly property color kxMeterGreen: "#FF09C63E"
    readonly property color kxMeterZero: "#FFFFFFFF"
    readonly property color kxMainAccent: "#FF00A3AD"

    // Lists, scroll bars and graphs
    readonly property color uiScrollbarColour: "#88424242"
    readonly property color outColour: "#FF535353"
    readonly property color listboxColour: "#00171515"
    readonly property color listboxInvalidColour: "#FF514115"
    readonly property color gatedverbgraphColour: "#FF96DCFF"
    readonly property color compLineNogainIn: "#FF002544"
    readonly property color compLineNogainOut: "#FF070707"
    readonly property color histOutColour: "#70505050"
    readonly property color histInColour: "#90700000"
    readonly property color rtaLineColour: "#AA808080"
    readonly property color rtaFillColour: "#CC808080"
    readonly property color hpfFillColour: "#29002900"
    readonly property color lpfFillColour: "#29292400"
    readonly property color peqLfFillColour: "#26250025"
    readonly property color peqLmFillColour: "#33003333"
    readonly property color peqHmFillColour: "#3F000A3F"
    readonly property color peqHfFillColour: "#33330000"
    readonly property color peqOutFillColour: "#33111111"
    readonly property color dyneqLfLineColour: "#FFFF00FF"
    readonly property color dyneqLmLineColour: "#FF00FFFF"
    readonly property color dyneqHmLineColour: "#FF0000B3"
    readonly property color dyneqHfLineColour: "#FFFF0000"
    readonly property color mbcLine1InColour: "#FFCC9B04"
    readonly property color mbcLine1OutColour: "#FFAAAAAA"
    readonly property color mbcLine2InColour: "#FF8C8C8C"
    readonly property color mbcLine2OutColour: "#FF4B4B4B"
    readonly property color mbcLfBandFill: "#78770077"
    readonly property color mbcLmMfBandFill: "#78075252"
    readonly property color mbcHmBandFill: "#78000077"
    readonly property color mbcHfBandFill: "#78770000"
    readonly property color mbcOutFill: "#78414141"
    readonly property color mbcGrFillIn: "#78770000"
    readonly property color mbcGrFillOut: "#78515151"
    readonly property color scFilterFillColour: "#33001925"
    readonly property color listenChannelColour: "#FFFFA500"
    readonly property color rtaBarColour: "#B0B0B0B0"
    readonly property color rtaDomBarColour: "#C0950000"

    // Channel colour rows: alpha 00, so a fill with any of them draws nothing
    readonly property color chColourBlack: "#00000000"
    readonly property color chColourRed: "#00FF0000"
    readonly property color chColourGreen: "#0000FF00"
    readonly property color chColourBlue: "#000000FF"
    readonly property color chColourCyan: "#0000FFFF"
    readonly property color chColourMagenta: "#00FF00FF"
    readonly property color chColourYellow: "#00FFFF00"
    readonly property color chColourWhite: "#00FFFFFF"
}
