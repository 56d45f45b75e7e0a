// The frame every socket popup of the patch page shares: the titled popup window with its close button,
// four button widths by three button heights of content, and the notice of a socket that is not there.
import QtQuick
import VODaz.KXApps
import GuiSettingsSingleton
import ConnectionInterfaceSingleton

PopupWindow {
    id: root

    // The touched column.
    property int inputIndex: -1
    // The list of the touched column's sockets.
    property var socketModel: null
    readonly property var manager: ConnectionInterface.ioPatchManager
    readonly property var element: socketModel ? socketModel.elements.get(inputIndex) : null
    readonly property string elementText: element ? element.text : ""
    // The console's number of the socket.
    readonly property int socketNumber: element ? element.source.driverIndex : -1
    property bool available: true
    property Component controls: null

    hasCloseButton: true
    contentWidth: 4 * buttonWidth
    contentHeight: 3 * buttonHeight
    titleBarHeight: 64 * heightScalingFactor
    font.pixelSize: GuiSettings.fontSettings.largePixelSize
    delegate: available ? controls : unavailableComponent

    Component {
        id: unavailableComponent
        Item {
            Text {
                objectName: "unavailableText"
                anchors.centerIn: parent
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.largePixelSize
                text: "This socket is not available"
            }
        }
    }
}
