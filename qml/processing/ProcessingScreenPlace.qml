// The place of one processing screen on the processing page: it carries what the page gives every
// screen (scaling factors, corner radius, gaps, button sizes, and the state that follows the bar), and
// builds its screen the first time it shows.
import QtQuick
import ConnectionInterfaceSingleton

Item {
    id: root

    property int typeId: -1
    // The screen's document; empty leaves the place empty.
    property url screenSource: ""
    readonly property alias screen: screenLoader.item
    // qmllint disable unqualified
    readonly property var page: processingPage
    // qmllint enable unqualified
    property real widthScalingFactor: page.widthScalingFactor
    property real heightScalingFactor: page.heightScalingFactor
    property real cornerRadius: page.cornerRadius
    property int horizontalGap: page.horizontalGap
    property int verticalGap: page.verticalGap
    property int buttonHeight: page.buttonHeight
    property int buttonWidth: page.buttonWidth

    visible: false
    state: ConnectionInterface.menu.barPosition === "bottom" ? "extended" : "normal"

    Loader {
        id: screenLoader

        // Once built a screen stays, so that a tab change back to it is immediate.
        property bool shown: false

        objectName: "screenLoader"
        anchors.fill: parent
        active: shown && String(root.screenSource) !== ""
        source: root.screenSource
        onLoaded: {
            item.widthScalingFactor = Qt.binding(() => root.widthScalingFactor);
            item.heightScalingFactor = Qt.binding(() => root.heightScalingFactor);
            item.cornerRadius = Qt.binding(() => root.cornerRadius);
            item.horizontalGap = Qt.binding(() => root.horizontalGap);
            item.verticalGap = Qt.binding(() => root.verticalGap);
            item.buttonHeight = Qt.binding(() => root.buttonHeight);
            item.state = Qt.binding(() => root.state);
        }
    }
    Binding {
        when: root.visible
        target: screenLoader
        property: "shown"
        value: true
        restoreMode: Binding.RestoreNone
    }

    states: [
        State {
            name: "normal"
        },
        State {
            name: "extended"
        }
    ]
}
