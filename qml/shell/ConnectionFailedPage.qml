// Shown when an established connection is lost; "Ok" goes back to the chooser.
import QtQuick

FailurePage {
    id: root

    text: "Connection lost"
}
