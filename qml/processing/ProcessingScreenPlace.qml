// The place of one processing screen on the processing page: it carries what the page gives every
// screen (scaling factors, corner radius, gaps, button sizes, and the state that follows the bar) and
// stays empty until its screen is built into it.
import QtQuick
import ConnectionInterfaceSingleton

Item {
    id: root

    property int typeId: -1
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

    states: [
        State {
            name: "normal"
        },
        State {
            name: "extended"
        }
    ]
}
