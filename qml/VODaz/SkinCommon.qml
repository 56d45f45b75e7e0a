// The base of most control skins: a main and a text colour.
import QtQuick

Item {
    id: root

    property color mainColor: "white"
    property color textColor: "black"
}
