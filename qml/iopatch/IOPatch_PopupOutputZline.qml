// The popup of a Zline output socket: its polarity, while the port offers the socket.
import QtQuick

IOPatchSocketPopup {
    id: root

    socketModel: manager ? manager.outputPatchDstSocketModelZline : null
    title: "Zline Output " + elementText
    available: !!element && element.enabled
    controls: polarityComponent

    // The linter does not follow ids into the component (see TwoButtonPopupDialog).
    // qmllint disable unqualified
    Component {
        id: polarityComponent
        IOPatchPolarityControl {
            driver: root.manager.ioZlineInvertDrivers.get(root.socketNumber)
        }
    }
    // qmllint enable unqualified
}
