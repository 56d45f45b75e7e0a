// The skins of the application's own screens.
import QtQuick

Item {
    id: root

    property SkinMiniMeters miniGroupMeters: SkinMiniMeters {
    }
    property SkinSwipeButton swipeButtonSkin: SkinSwipeButton {
    }
    property SkinRoutingStripItem routingStripItemSkin: SkinRoutingStripItem {
    }
}
