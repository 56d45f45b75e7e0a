// The application's theme, "RA Vize": the Classic theme with the dark colour table, square-cornered
// skins and its own meter look. The main window holds exactly one.
import QtQuick

Theme_Velloq_Base {
    id: root

    themeName: "RA Vize"
    meters: SkinMeters_KXPlus {
    }
    colors: Theme_ColorTable_KXPlus {
    }
    common: Theme_Common_KXPlus {
    }
    velloq: SkinVelloq_KXPlus {
    }
    dropDownMenuGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "black"
        }
    }
}
