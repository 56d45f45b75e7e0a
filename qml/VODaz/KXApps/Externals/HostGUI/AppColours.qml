// The palette the screens use: copies of the host rows (one given its own value), the eight channel
// gradients, and the colour, dark colour, gradient and text colour of a channel colour index.
import QtQuick

Item {
    id: appColours

    readonly property color uiClear: hostColours.uiClear
    readonly property color uiGrey100: hostColours.uiGrey100
    readonly property color uiGrey200: hostColours.uiGrey200
    readonly property color uiGrey250: hostColours.uiGrey250
    readonly property color uiGrey300: hostColours.uiGrey300
    readonly property color uiGrey400: hostColours.uiGrey400
    readonly property color uiGrey500: hostColours.uiGrey500
    readonly property color uiGrey600: hostColours.uiGrey600
    readonly property color uiGrey700: hostColours.uiGrey700
    readonly property color uiGrey800: hostColours.uiGrey800
    readonly property color uiGrey900: hostColours.uiGrey900
    readonly property color uiGrey1000: hostColours.uiGrey1000
    readonly property color uiGrey1050: hostColours.uiGrey1050
    readonly property color uiGrey1100: hostColours.uiGrey1100
    readonly property color uiGrey1200: hostColours.uiGrey1200
    readonly property color uiWhite: hostColours.uiWhite
    // Warmer than the host's white.
    readonly property color uiButtonBg: "#FFF6EC"
    readonly property color uiTabDivLine: hostColours.uiTabDivLine
    readonly property color uiBlack: hostColours.uiBlack
    readonly property color uiYellow: hostColours.uiYellow
    readonly property color uiRed: hostColours.uiRed
    readonly property color uiOrange: hostColours.uiOrange
    readonly property color uiGreen: hostColours.uiGreen
    readonly property color uiCyan: hostColours.uiCyan
    readonly property color uiBlue: hostColours.uiBlue
    readonly property color uiPurple: hostColours.uiPurple
    readonly property color uiPink: hostColours.uiPink
    readonly property color uiYellow50: hostColours.uiYellow50
    readonly property color uiYellow30: hostColours.uiYellow30
    readonly property color uiRed50: hostColours.uiRed50
    readonly property color uiOrange50: hostColours.uiOrange50
    readonly property color uiGreen50: hostColours.uiGreen50
    readonly property color uiCyan50: hostColours.uiCyan50
    readonly property color uiBlue50: hostColours.uiBlue50
    readonly property color uiPurple50: hostColours.uiPurple50
    readonly property color uiPink50: hostColours.uiPink50
    readonly property color uiWhite50: hostColours.uiWhite50
    readonly property color uiYellow80: hostColours.uiYellow80
    readonly property color uiRed80: hostColours.uiRed80
    readonly property color uiOrange80: hostColours.uiOrange80
    readonly property color uiGreen80: hostColours.uiGreen80
    readonly property color uiCyan80: hostColours.uiCyan80
    readonly property color uiBlue80: hostColours.uiBlue80
    readonly property color uiPurple80: hostColours.uiPurple80
    readonly property color uiPink80: hostColours.uiPink80
    readonly property color uiWhite80: hostColours.uiWhite80
    readonly property color uiRed1000: hostColours.uiRed1000
    readonly property color uiYellow1000: hostColours.uiYellow1000
    readonly property color uiGreen1000: hostColours.uiGreen1000
    readonly property color uiRed900: hostColours.uiRed900
    readonly property color uiYellow900: hostColours.uiYellow900
    readonly property color uiGreen900: hostColours.uiGreen900
    readonly property color uiInout: hostColours.uiInout
    readonly property color uiOnoff: hostColours.uiOnoff
    readonly property color uiAux: hostColours.uiAux
    readonly property color uiGrp: hostColours.uiGrp
    readonly property color uiBlackBorder: hostColours.uiBlackBorder
    readonly property color uiHeadingText: hostColours.uiHeadingText
    readonly property color uiTabHeadingOn: hostColours.uiTabHeadingOn
    readonly property color uiTabHeadingOff: hostColours.uiTabHeadingOff
    readonly property color uiKx500: hostColours.uiKx500
    readonly property color kx100: hostColours.kx100
    readonly property color kx200: hostColours.kx200
    readonly property color kx300: hostColours.kx300
    readonly property color kx400: hostColours.kx400
    readonly property color kx450: hostColours.kx450
    readonly property color kx500: hostColours.kx500
    readonly property color kx600: hostColours.kx600
    readonly property color kx700: hostColours.kx700
    readonly property color kx800: hostColours.kx800
    readonly property color kxBlack: hostColours.kxBlack
    readonly property color kxGreen: hostColours.kxGreen
    readonly property color kxBlue: hostColours.kxBlue
    readonly property color kxCyan: hostColours.kxCyan
    readonly property color kxYellow: hostColours.kxYellow
    readonly property color kxMagenta: hostColours.kxMagenta
    readonly property color kxRed: hostColours.kxRed
    readonly property color kxWhite: hostColours.kxWhite
    readonly property color kxBlack50: hostColours.kxBlack50
    readonly property color kxGreen50: hostColours.kxGreen50
    readonly property color kxBlue50: hostColours.kxBlue50
    readonly property color kxCyan50: hostColours.kxCyan50
    readonly property color kxYellow50: hostColours.kxYellow50
    readonly property color kxMagenta50: hostColours.kxMagenta50
    readonly property color kxRed50: hostColours.kxRed50
    readonly property color kxWhite50: hostColours.kxWhite50
    readonly property color kxMeterRed: hostColours.kxMeterRed
    readonly property color kxMeterYellow: hostColours.kxMeterYellow
    readonly property color kxMeterGreen: hostColours.kxMeterGreen
    readonly property color kxMainAccent: hostColours.kxMainAccent
    readonly property color uiScrollbarColour: hostColours.uiScrollbarColour
    readonly property color outColour: hostColours.outColour
    readonly property color listboxColour: hostColours.listboxColour
    readonly property color gatedverbgraphColour: hostColours.gatedverbgraphColour
    readonly property color compLineNogainIn: hostColours.compLineNogainIn
    readonly property color compLineNogainOut: hostColours.compLineNogainOut
    readonly property color histOutColour: hostColours.histOutColour
    readonly property color histInColour: hostColours.histInColour
    readonly property color rtaLineColour: hostColours.rtaLineColour
    readonly property color rtaFillColour: hostColours.rtaFillColour
    readonly property color hpfFillColour: hostColours.hpfFillColour
    readonly property color peqLfFillColour: hostColours.peqLfFillColour
    readonly property color peqLmFillColour: hostColours.peqLmFillColour
    readonly property color peqHmFillColour: hostColours.peqHmFillColour
    readonly property color peqHfFillColour: hostColours.peqHfFillColour
    readonly property color peqOutFillColour: hostColours.peqOutFillColour
    readonly property color dyneqLfLineColour: hostColours.dyneqLfLineColour
    readonly property color dyneqLmLineColour: hostColours.dyneqLmLineColour
    readonly property color dyneqHmLineColour: hostColours.dyneqHmLineColour
    readonly property color dyneqHfLineColour: hostColours.dyneqHfLineColour
    readonly property color mbcLine1InColour: hostColours.mbcLine1InColour
    readonly property color mbcLine1OutColour: hostColours.mbcLine1OutColour
    readonly property color mbcLine2InColour: hostColours.mbcLine2InColour
    readonly property color mbcLine2OutColour: hostColours.mbcLine2OutColour
    readonly property color mbcLfBandFill: hostColours.mbcLfBandFill
    readonly property color mbcLmMfBandFill: hostColours.mbcLmMfBandFill
    readonly property color mbcHmBandFill: hostColours.mbcHmBandFill
    readonly property color mbcHfBandFill: hostColours.mbcHfBandFill
    readonly property color mbcOutFill: hostColours.mbcOutFill
    readonly property color mbcGrFillIn: hostColours.mbcGrFillIn
    readonly property color mbcGrFillOut: hostColours.mbcGrFillOut
    readonly property color scFilterFillColour: hostColours.scFilterFillColour
    readonly property color listenChannelColour: hostColours.listenChannelColour
    readonly property color rtaBarColour: hostColours.rtaBarColour
    readonly property color rtaDomBarColour: hostColours.rtaDomBarColour
    readonly property color chColourBlack: hostColours.chColourBlack
    readonly property color chColourRed: hostColours.chColourRed
    readonly property color chColourGreen: hostColours.chColourGreen
    readonly property color chColourBlue: hostColours.chColourBlue
    readonly property color chColourCyan: hostColours.chColourCyan
    readonly property color chColourMagenta: hostColours.chColourMagenta
    readonly property color chColourYellow: hostColours.chColourYellow
    readonly property color chColourWhite: hostColours.chColourWhite
    // The channel gradients in channel colour index order.
    readonly property Gradient kxBlackGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#373B43"
        }
        GradientStop {
            position: 1.0
            color: "#373B43"
        }
    }
    readonly property Gradient kxRedGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#3F2324"
        }
        GradientStop {
            position: 1.0
            color: "#3B2C2E"
        }
    }
    readonly property Gradient kxGreenGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#17442D"
        }
        GradientStop {
            position: 1.0
            color: "#273232"
        }
    }
    readonly property Gradient kxBlueGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#1C3C4D"
        }
        GradientStop {
            position: 1.0
            color: "#292C39"
        }
    }
    readonly property Gradient kxCyanGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#20454B"
        }
        GradientStop {
            position: 1.0
            color: "#2A3038"
        }
    }
    readonly property Gradient kxMagentaGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#3D233E"
        }
        GradientStop {
            position: 1.0
            color: "#332C3B"
        }
    }
    readonly property Gradient kxYellowGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#423D24"
        }
        GradientStop {
            position: 1.0
            color: "#30292A"
        }
    }
    readonly property Gradient kxWhiteGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#474747"
        }
        GradientStop {
            position: 1.0
            color: "#333333"
        }
    }

    // A channel colour index is one of the numbers 0 to 7, matched without conversion (switch compares
    // strictly): anything else, "3" or 1.5 or a missing argument, gives the row of index 0.
    function kxColor(index) {
        switch (index) {
        case 1:
            return kxRed;
        case 2:
            return kxGreen;
        case 3:
            return kxBlue;
        case 4:
            return kxCyan;
        case 5:
            return kxMagenta;
        case 6:
            return kxYellow;
        case 7:
            return kxWhite;
        default:
            return kxBlack50;
        }
    }
    function kxDarkColor(index) {
        switch (index) {
        case 1:
            return kxRed50;
        case 2:
            return kxGreen50;
        case 3:
            return kxBlue50;
        case 4:
            return kxCyan50;
        case 5:
            return kxMagenta50;
        case 6:
            return kxYellow50;
        case 7:
            return kxWhite50;
        default:
            return kxBlack;
        }
    }
    function kxGradient(index) {
        switch (index) {
        case 1:
            return kxRedGradient;
        case 2:
            return kxGreenGradient;
        case 3:
            return kxBlueGradient;
        case 4:
            return kxCyanGradient;
        case 5:
            return kxMagentaGradient;
        case 6:
            return kxYellowGradient;
        case 7:
            return kxWhiteGradient;
        default:
            return kxBlackGradient;
        }
    }
    // Dark text on the light channel colours.
    function kxTextColor(index) {
        switch (index) {
        case 2:
        case 4:
        case 6:
        case 7:
            return uiBlack;
        default:
            return uiWhite;
        }
    }

    HostColours {
        id: hostColours
    }
}
