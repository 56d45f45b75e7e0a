// The dark colour table of the application theme: a flat background and grey channel strips.
import QtQuick

Theme_ColorTable_Base {
    id: root

    backgroundGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#0c0e10"
        }
        GradientStop {
            position: 1.0
            color: "#0c0e10"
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
            color: "#151616"
        }
        GradientStop {
            position: 1.0
            color: "#2f2f2f"
        }
    }
    paflBackgroundGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#151616"
        }
        GradientStop {
            position: 1.0
            color: "#2f2f2f"
        }
    }
}
