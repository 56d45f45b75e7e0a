// The popup of a local input socket: its preamp, where the socket has one.
import QtQuick

IOPatchSocketPopup {
    id: root

    // The talkback socket and the mono sockets below 32 have a preamp; the stereo inputs have none.
    readonly property bool hasPreamp: socketNumber >= 0 && (socketNumber < 32 || socketNumber === 58)

    socketModel: manager ? manager.inputPatchSrcModelLocal : null
    title: "Local Input " + elementText
    controls: hasPreamp ? preampComponent : null

    // The linter does not follow ids into the component (see TwoButtonPopupDialog).
    // qmllint disable unqualified
    Component {
        id: preampComponent
        IOPatchPreampControls {
            phantomDriver: root.manager.ioPPDrivers.get(root.socketNumber)
            padDriver: root.manager.ioPadDrivers.get(root.socketNumber)
            gainDriver: root.manager.ioGainDrivers.get(root.socketNumber)
        }
    }
    // qmllint enable unqualified
}
