// A border's colours; the item's own width is the border width (0 unless given).
import QtQuick

Item {
    id: root

    property color color: "black"
    property color disabledColor: "black"
}
