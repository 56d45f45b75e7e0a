// The right button over a graph: a release inside asks for the block's menu, unless the user has chosen
// to open menus by double click. Left presses go through to what lies below.
import QtQuick
import PersistentLocalSettingsSingleton

MouseArea {
    id: root

    signal menuRequested

    acceptedButtons: Qt.RightButton
    onReleased: {
        if (containsMouse && !PersistentLocalSettings.doubleClickMenu.value)
            root.menuRequested();
    }
}
