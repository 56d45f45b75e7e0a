// The common block of the application theme: a thin black border, the application's panel, button and
// latching-button skins, a square title bar and the two popup-button looks.
import QtQuick
import VODaz

Theme_Common_Base {
    id: root

    border: QmlTypeBorder {
        width: 1
        color: "black"
    }
    titledPanelSkin: SkinTitledPanel_KXPlus {
    }
    standardButtonSkin: SkinButton_KXPlus {
    }
    latchingButtonSkin: SkinLatchingButton_KXPlus {
    }
    titleBarSkin: SkinTitleBar {
        radius: 0
        gradient: null
        border: QmlTypeBorder {
            width: 1
            color: "white"
        }
    }
    dragChannelRadius: 0
    // Both write the border the skin owns, never the shared common border.
    desktopPopupButtonSkin: SkinButton_KXPlus {
        gradient: null
        mainColor: "transparent"
        textColor: "white"
        border.width: 0
    }
    popupButtonSkin: SkinButton_KXPlus {
        gradient: theme.colors.inverseBackgroundGradient
        mainColor: "transparent"
        textColor: "white"
        border.width: 2
        border.color: "white"
    }
}
