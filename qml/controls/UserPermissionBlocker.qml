// A transparent cover that takes every press and the wheel from the panel below while the user lacks a
// permission, and tells why on each release. Coming up over a press under way (a drag whose right the
// console has just withdrawn), it ends that press and tells why once.
import QtQuick
import VODaz

MouseArea {
    id: root

    property string text: ""

    acceptedButtons: Qt.AllButtons
    hoverEnabled: enabled
    cursorShape: Qt.ForbiddenCursor
    preventStealing: true
    onReleased: mainPage.userPermissionBlocked(root.text)
    onWheel: wheel => wheel.accepted = true

    // Registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    CoveredPressCanceller {
        cover: root
        onPressEnded: mainPage.userPermissionBlocked(root.text)
    }
    // qmllint enable
}
