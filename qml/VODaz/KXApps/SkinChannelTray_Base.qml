// The look of the channel tray's items.
import QtQuick

Item {
    id: root

    property real channelItemRadius: cornerRadius
}
