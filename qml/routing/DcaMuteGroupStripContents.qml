// One member of a DCA or mute group in the group's routing strip: the member's name plate.
import QtQuick

ChannelNamePlate {
    id: root
}
