// The base colour table of a theme: named colours and gradients, walked by the style editor.
import QtQuick

Item {
    id: root

    property color window: "#0c0e10"
    property color background: window
    property Gradient backgroundGradient: null
    property Gradient inverseBackgroundGradient: null
    property color popup_blocker: Qt.rgba(0, 0, 0, 0.66)
    property color content_background: "#181818"
    property color button: "#323133"
    property color buttontext: "#BABABA"
    property color activebuttontext: "white"
    property color buttonborder: "#BABABA"
    property color text: "#909090"
    property color text_edit_background: "#040404"
    property color checkbox_text: text
    property color popup_color: "#242628"
    property color system_popup_color: button
    property color system_popup_text: buttontext
    property color processingExtendedViewTabOn: "#181921"
    property Gradient buttonGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#585858"
        }
        GradientStop {
            position: 1.0
            color: "#303030"
        }
    }
    property Gradient turquoiseGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#43C3CB"
        }
        GradientStop {
            position: 1.0
            color: "#00A3AD"
        }
    }
    property Gradient filterProcessingGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#303030"
        }
        GradientStop {
            position: 1.0
            color: "#242424"
        }
    }
    property Gradient greenGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#00CF40"
        }
        GradientStop {
            position: 1.0
            color: "#009301"
        }
    }
    property Gradient channelStripSelected: Gradient {
        GradientStop {
            position: 0.0
            color: "#4A4B4B"
        }
        GradientStop {
            position: 1.0
            color: "#5f5f5f"
        }
    }
    property Gradient channelStripUnselected: Gradient {
        GradientStop {
            position: 0.0
            color: "#151616"
        }
        GradientStop {
            position: 1.0
            color: "#2f2f2f"
        }
    }
    property Gradient channelStripPanButton: Gradient {
        GradientStop {
            position: 0.0
            color: "#585858"
        }
        GradientStop {
            position: 1.0
            color: "#303030"
        }
    }
    property Gradient channelStripPaflButton: Gradient {
        GradientStop {
            position: 0.0
            color: "#585858"
        }
        GradientStop {
            position: 1.0
            color: "#303030"
        }
    }
    property Gradient paflBackgroundGradient: Gradient {
        GradientStop {
            position: 0.0
            color: Qt.rgba(19 / 255, 67 / 255, 69 / 255, 1)
        }
        GradientStop {
            position: 1.0
            color: Qt.rgba(14 / 255, 34 / 255, 40 / 255, 1)
        }
    }
    property Item leftPanel: Item {
        property color indicatorsOff: "#FF00AA"
        property color indicatorsOffText: "#FF00FF"
        property color selectedIndicatorsOff: "#dedede"
        property color selectedIndicatorsOffText: "white"
        property color selectedRegion: "transparent"
    }
}
