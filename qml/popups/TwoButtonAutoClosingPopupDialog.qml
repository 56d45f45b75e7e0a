// A message box that goes away, reporting no choice, as soon as a show store, overwrite or recall
// starts: the question it asked may no longer hold.
import QtQuick
import VODaz.KXApps

TwoButtonPopupDialog {
    id: root

    ShowRecallObserver {
        id: showRecallObserver
        objectName: "showRecallObserver"
        onRecallStart: root.closePopup()
    }
}
