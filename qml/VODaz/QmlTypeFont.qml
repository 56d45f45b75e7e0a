// A font description held by skins and created by screens; it draws nothing.
import QtQuick

Item {
    id: root

    property string family: "Open Sans"
    property bool bold: false
    property bool italic: false
    property bool underline: false
    property real pointSize: 10.0
    property int pixelSize: 10
    property int sizeMode: Text.FixedSize
}
