// Tells when any of a list of value objects announces its value; entries may be null or lack a value.
import QtQuick

Instantiator {
    id: root

    property var objects: []

    signal anyValueChanged

    model: objects
    // A delegate reaches the graph by its id, which the linter does not follow.
    // qmllint disable unqualified
    delegate: Connections {
        required property var modelData

        target: modelData
        ignoreUnknownSignals: true

        function onValueChanged() {
            root.anyValueChanged();
        }
    }
    // qmllint enable unqualified
}
