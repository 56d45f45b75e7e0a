// The application's root document: the main window, until the shell screens fill it.
import QtQuick
import VODaz
import VODaz.KXApps
import VODaz.KXApps.Externals.HostGUI
import GuiSettingsSingleton

AppWindow {
    id: mainWindow

    // Scope names every control finds unqualified.
    property real cornerRadius: 6 * widthScalingFactor
    property int horizontalGap: Math.round(10 * widthScalingFactor)
    property int verticalGap: Math.round(10 * heightScalingFactor)
    property int buttonHeight: Math.round(70 * heightScalingFactor)
    property int buttonWidth: Math.round(200 * widthScalingFactor)
    property AppColours appColours: AppColours {
    }
    // The application's one theme. Its documents reach it as the window's `theme`, which is still the
    // default while they are built: every value in them is a binding that follows the change.
    property list<Theme> themes: [
        Theme_Velloq_Plus {
        }
    ]

    x: 100
    y: 100
    width: 960
    height: 540
    title: "KX+ Velloq"
    theme: themes[0]

    // The application-side sizes (buttons, gaps, fonts) follow the window.
    onWidthScalingFactorChanged: GuiSettings.widthScalingFactor = widthScalingFactor
    onHeightScalingFactorChanged: GuiSettings.heightScalingFactor = heightScalingFactor
    Component.onCompleted: {
        GuiSettings.widthScalingFactor = widthScalingFactor;
        GuiSettings.heightScalingFactor = heightScalingFactor;
    }

    // The last child, so every popup lies above the screens.
    PopupManager {
        id: popupMgr
    }
}
