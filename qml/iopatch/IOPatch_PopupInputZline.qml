// The popup of a Zline input socket: its preamp while the port offers the socket.
import QtQuick

IOPatchSocketPopup {
    id: root

    socketModel: manager ? manager.inputPatchSrcModelZline : null
    title: "Zline Input " + elementText
    available: !!element && element.enabled
    controls: preampComponent

    // The linter does not follow ids into the component (see TwoButtonPopupDialog).
    // qmllint disable unqualified
    Component {
        id: preampComponent
        IOPatchPreampControls {
            phantomDriver: root.manager.ioZlinePPDrivers.get(root.inputIndex)
            padDriver: root.manager.ioZlinePadDrivers.get(root.inputIndex)
            gainDriver: root.manager.ioZlineGainDrivers.get(root.inputIndex)
        }
    }
    // qmllint enable unqualified
}
