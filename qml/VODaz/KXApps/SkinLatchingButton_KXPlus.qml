// The latching-button look of the application theme: black latched caption on the turquoise gradient.
import QtQuick
import VODaz
import VODaz.KXApps.Externals.HostGUI

SkinLatchingButton {
    id: root

    latchBorder: theme.common.border
    latchTextColor: SharedAppColours.kxBlack

    // A property named on<Upper> reads to QML as a signal handler; this binds it all the same.
    Binding {
        target: root
        property: "onGradient"
        value: theme.colors.turquoiseGradient
    }
}
