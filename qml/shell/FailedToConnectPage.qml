// Shown when a connection attempt fails: the reason the status gives, and "Ok" back to the chooser.
import QtQuick

FailurePage {
    id: root

    property var connectionStatus: null

    text: "Failed to connect\n\n" + (connectionStatus ? connectionStatus.connectionFailureReason : "") + "\n"
}
