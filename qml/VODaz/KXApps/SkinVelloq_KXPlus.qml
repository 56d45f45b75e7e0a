// The screen skins of the application theme: square mini-meter frames and flat, square swipe buttons.
import QtQuick

SkinVelloq_Base {
    id: root

    miniGroupMeters: SkinMiniMeters {
        containerRadius: 0
    }
    swipeButtonSkin: SkinSwipeButton {
        radius: 0
        gradient: null
    }
}
