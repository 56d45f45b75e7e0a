// The popup of a socket that has nothing to set (USB inputs and outputs, PQ outputs): the opener's title
// with the column's number.
import QtQuick

IOPatchSocketPopup {
    id: root

    property string givenTitle: ""

    socketModel: manager ? manager.inputPatchSrcModelIOPort : null
    title: givenTitle + " " + elementText
    available: false
}
