// The popup of an I/O port input socket: its preamp while the port offers the socket.
import QtQuick

IOPatchSocketPopup {
    id: root

    socketModel: manager ? manager.inputPatchSrcModelIOPort : null
    title: "IO Port Input " + elementText
    available: !!element && element.enabled
    controls: preampComponent

    Component {
        id: preampComponent
        IOPatchPreampControls {
            phantomDriver: root.manager.ioPortPPDrivers.get(root.inputIndex)
            padDriver: root.manager.ioPortPadDrivers.get(root.inputIndex)
            gainDriver: root.manager.ioPortGainDrivers.get(root.inputIndex)
        }
    }
}
