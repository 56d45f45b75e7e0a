// Content made the first time it is wanted and kept from then on: hidden, not destroyed, while not
// wanted, so a later show makes nothing and finds the state it left.
import QtQuick

Loader {
    id: root

    property bool wanted: false

    active: false
    visible: wanted

    Binding {
        target: root
        property: "active"
        when: root.wanted
        value: true
        restoreMode: Binding.RestoreNone
    }
}
