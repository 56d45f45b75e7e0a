// The popup of a local output socket: its polarity.
import QtQuick

IOPatchSocketPopup {
    id: root

    socketModel: manager ? manager.outputPatchDstSocketModelLocal : null
    title: "Local Output " + elementText
    controls: polarityComponent

    Component {
        id: polarityComponent
        IOPatchPolarityControl {
            driver: root.manager.ioInvertDrivers.get(root.socketNumber)
        }
    }
}
