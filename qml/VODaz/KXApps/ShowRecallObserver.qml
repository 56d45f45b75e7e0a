// Tells popups that a show store, overwrite or recall has started, so they can close themselves.
import QtQuick
import ConnectionInterfaceSingleton

Item {
    id: root

    signal recallStart

    Connections {
        target: ConnectionInterface.showManager
        function onBusyChanged() {
            if (ConnectionInterface.showManager.busy)
                root.recallStart();
        }
    }
}
