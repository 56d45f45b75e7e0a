// A transparent cover that takes every press and the wheel from the panel below while the user lacks a
// permission, and tells why on each release.
import QtQuick

MouseArea {
    id: root

    property string text: ""

    acceptedButtons: Qt.AllButtons
    hoverEnabled: enabled
    cursorShape: Qt.ForbiddenCursor
    preventStealing: true
    onReleased: mainPage.userPermissionBlocked(root.text)
    onWheel: wheel => wheel.accepted = true
}
