// The popup of a local output socket: its polarity.
import QtQuick

IOPatchSocketPopup {
    id: root

    socketModel: manager ? manager.outputPatchDstSocketModelLocal : null
    title: "Local Output " + elementText
    controls: polarityComponent

    // The linter does not follow ids into the component (see TwoButtonPopupDialog).
    // qmllint disable unqualified
    Component {
        id: polarityComponent
        IOPatchPolarityControl {
            driver: root.manager.ioInvertDrivers.get(root.socketNumber)
        }
    }
    // qmllint enable unqualified
}
