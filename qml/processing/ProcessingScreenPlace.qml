// The place of one processing screen on the processing page: it carries what the page gives every
// screen (scaling factors, corner radius, gaps, button sizes, and the state that follows the bar), and
// builds its screen the first time it shows, or ahead of that while the window is not answering the person.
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

    // The state of the bar's place, taken while the place shows (and once at the start): a hidden screen
    // is not laid out again for every move of the bar, such as the one to the bottom for the routing
    // page; it catches up when it shows.
    Binding on state {
        when: root.visible || root.state === ""
        value: ConnectionInterface.menu.barPosition === "bottom" ? "extended" : "normal"
        restoreMode: Binding.RestoreNone
    }

    // Once built a screen stays, so that a tab change back to it is immediate; it is built the first time
    // it shows, or ahead of that.
    KeptLoader {
        id: screenLoader
        objectName: "screenLoader"
        anchors.fill: parent
        wanted: root.visible && String(root.screenSource) !== ""
        aheadRank: 1
        aheadAllowed: String(root.screenSource) !== ""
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
    states: [
        State {
            name: "normal"
        },
        State {
            name: "extended"
        }
    ]
}
