// The application's own theme, "KX Classic": its colour table, common block, fonts and screen skins.
import QtQuick
import VODaz

Theme {
    id: root

    themeName: "KX Classic"
    colors: Theme_ColorTable_Base {
    }
    common: Theme_Common_Base {
    }
    font: Theme_Font_Base {
    }

    property SkinChannelTray_Base channelTray: SkinChannelTray_Base {
    }
    property SkinVelloq_Base velloq: SkinVelloq_Base {
    }
    property color sceneSafeUnlatchedText: colors.buttontext
    property color solidPanelColor: "#3f3f3f"
    property Gradient dropDownMenuGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#11888C"
        }
        GradientStop {
            position: 1.0
            color: "#022F3C"
        }
    }
    property Gradient unselectedButtonGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#7D7E7E"
        }
        GradientStop {
            position: 1.0
            color: "#3a3a3a"
        }
    }
    property Gradient selectedButtonGradient: Gradient {
        GradientStop {
            position: 0.0
            color: Qt.rgba(1, 1, 1, 0.95)
        }
        GradientStop {
            position: 1.0
            color: Qt.rgba(1, 1, 1, 0.91)
        }
    }
    property string imageAmmSetupBackground: "qrc:/AMMSetupBackgroundOffline"
    property color ammFaderTrackColor: "#1A1C1E"
    property SkinKXDriver_Base kxdrive: SkinKXDriver_Base {
    }
    property color globalFilterPanelColor: "#303030"
    property color sceneSafeHeadingColor: "#111111"
    property color processingGroupColor: "#AAAAAA"
}
