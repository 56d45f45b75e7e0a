// An area over its parent that swallows left and right presses, so nothing underneath reacts to them;
// the middle button, the wheel and hover pass through.
import QtQuick

MouseArea {
    id: root

    anchors.fill: parent
    acceptedButtons: Qt.LeftButton | Qt.RightButton
}
