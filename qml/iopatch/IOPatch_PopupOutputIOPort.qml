// The popup of an I/O port output socket: its polarity, while the port offers the socket.
import QtQuick

IOPatchSocketPopup {
    id: root

    socketModel: manager ? manager.outputPatchDstSocketModelIOPort : null
    title: "IO Port Output " + elementText
    available: !!element && element.enabled
    controls: polarityComponent

    // The linter does not follow ids into the component (see TwoButtonPopupDialog).
    // qmllint disable unqualified
    Component {
        id: polarityComponent
        IOPatchPolarityControl {
            driver: root.manager.ioPortInvertDrivers.get(root.socketNumber)
        }
    }
    // qmllint enable unqualified
}
