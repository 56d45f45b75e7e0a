// The colour table of the application's themes: the base table with its own gradients and the colours of
// panels, menus and highlights.
import QtQuick
import VODaz

Theme_ColorTable {
    id: root

    system_popup_text: "white"
    buttontext: "#888888"
    backgroundGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#022F3C"
        }
        GradientStop {
            position: 1.0
            color: "#0A5C64"
        }
    }
    // The same object: a stop edited in one shows in the other.
    inverseBackgroundGradient: backgroundGradient
    buttonGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#585858"
        }
        GradientStop {
            position: 1.0
            color: "#303030"
        }
    }
    turquoiseGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#43C3CB"
        }
        GradientStop {
            position: 1.0
            color: "#00A3AD"
        }
    }
    channelStripSelected: Gradient {
        GradientStop {
            position: 0.0
            color: "#1A9258"
        }
        GradientStop {
            position: 1.0
            color: "#15743D"
        }
    }
    channelStripUnselected: Gradient {
        GradientStop {
            position: 0.0
            color: "#134345"
        }
        GradientStop {
            position: 1.0
            color: "#0E2228"
        }
    }
    paflBackgroundGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#134345"
        }
        GradientStop {
            position: 1.0
            color: "#0E2228"
        }
    }
    greenGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#00CC3D"
        }
        GradientStop {
            position: 1.0
            color: "#009503"
        }
    }

    property color popup_border: "#565656"
    property color titled_panel_color: "#303030"
    property color titled_panel_bordercolor: "#414141"
    property color titled_panel_titlecolor: "white"
    property color left_panel_highlight_border: kxAccent
    property color left_panel_highlight_background: "#0C0C0C"
    property color dark_brown: "#1f160a"
    property color light_grey: "#555555"
    property Gradient left_panel_highlight_gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop {
            position: 0.0
            color: "#096D62"
        }
        GradientStop {
            position: 0.35
            color: "#004C45"
        }
        GradientStop {
            position: 0.65
            color: "#001F1C"
        }
        GradientStop {
            position: 1.0
            color: "#000101"
        }
    }
    property color kxAccent: "#00A3AD"
    property Item menu: Item {
        property string heading: "Menu"
        property color session_menu: "black"
        property color session_menu_border: "grey"
        property color session_menu_text: "white"
        property color session_menu_disabled_text: "grey"
    }
    property Gradient rubyGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#DC007A"
        }
        GradientStop {
            position: 1.0
            color: "#9B0049"
        }
    }
    property Gradient saffronGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#C70000"
        }
        GradientStop {
            position: 1.0
            color: "#A10000"
        }
    }
    property Gradient faintBlueGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#00006AFF"
        }
        GradientStop {
            position: 0.4
            color: "#30006AFF"
        }
        GradientStop {
            position: 0.6
            color: "#30006AFF"
        }
        GradientStop {
            position: 1.0
            color: "#00006AFF"
        }
    }
}
