// The colours of the USB-drive pages.
import QtQuick

Item {
    id: root

    property color kxDriveStatusRegion: "#111111"
    property color kxDriveStatusRegionSepLine: "#444444"
    property color kxDriveFaderTrackFill: "#009f81"
    property color kxDriveFaderBorderColor: "darkgrey"
    property color kxDriveFaderKnobBorder: "white"
    property color kxDriveFaderKnobColor: "transparent"
    property color kxDriveDisabledButtonBorderColor: "grey"
    property color kxDriveEnabledButtonBorderColor: "white"
    property Gradient kxDriveFaderKnobRadialGradient: Gradient {
        GradientStop {
            position: 0.0
            color: "#FFFFFFFF"
        }
        GradientStop {
            position: 0.75
            color: "#11FFFFFF"
        }
    }
    property color meterActiveTextColor: "#eeeeee"
    property color meterInactiveTextColor: theme.colors.button
    property color meterActiveColor: "red"
    property color meterInactiveColor: "grey"
    property real kxDriveFlashInterval: 500
}
