// The popup of an I/O port input socket: its preamp while the port offers the socket.
import QtQuick

IOPatchSocketPopup {
    id: root

    socketModel: manager ? manager.inputPatchSrcModelIOPort : null
    title: "IO Port Input " + elementText
    available: !!element && element.enabled
    controls: preampComponent

    // The linter does not follow ids into the component (see TwoButtonPopupDialog).
    // qmllint disable unqualified
    Component {
        id: preampComponent
        IOPatchPreampControls {
            phantomDriver: root.manager.ioPortPPDrivers.get(root.inputIndex)
            padDriver: root.manager.ioPortPadDrivers.get(root.inputIndex)
            gainDriver: root.manager.ioPortGainDrivers.get(root.inputIndex)
        }
    }
    // qmllint enable unqualified
}
