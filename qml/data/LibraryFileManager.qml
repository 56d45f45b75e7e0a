// The library files page: the user library slots beside the working folder's library files, with the
// copies between them. A working file that fails its checks is marked and can be chosen, but not copied
// to the slots.
import QtQuick
import GuiSettingsSingleton
import ConnectionInterfaceSingleton

BaseFileManager {
    id: root

    localPanelTitle: "Local Library Files"
    workingPanelTitle: "Working Library Files"
    manager: ConnectionInterface.libraryManager
    workingModel: ConnectionInterface.libraryManager.storageUserLibModel
    localModel: ConnectionInterface.libraryManager.userLibModel
    fileTypeDesc: "Library"
    localItemDelegate: rowDelegate
    workingItemDelegate: rowDelegate
    onCopiedToWorking: (itemText, itemResult) => {
        if (itemResult)
            mainPage.titleBar.showInformationMessage("Copied " + itemText, "lime");
        else
            mainPage.titleBar.showInformationMessage("Failed to copy " + itemText, "red");
    }

    Component.onCompleted: workingListBox.ignoreEnabled = true

    // The linter does not follow ids into components without a component-bound pragma, which the formatter
    // of this Qt cuts.
    // qmllint disable unqualified
    Component {
        id: rowDelegate

        Item {
            id: content

            property var model
            property int index: -1
            property var control
            readonly property bool showsNumbers: control === root.workingListBox
            readonly property real rowHeight: root.workingListBox.delegateHeight
            readonly property real margin: control ? control.modelValueMarginRaw * root.widthScalingFactor : 0

            anchors.fill: parent

            Text {
                objectName: "name"
                anchors.centerIn: parent
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: content.control ? content.control.fontPixelSize : GuiSettings.fontSettings.normalPixelSize
                text: content.model.buttonText
            }
            Text {
                objectName: "typeText"
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.rightMargin: content.margin
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                text: root.manager ? root.manager.substringForFileType(content.model.type) : ""
            }
            Text {
                id: fileNumber
                objectName: "fileNumber"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.rightMargin: content.margin
                visible: content.showsNumbers
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                text: String(content.model.value).padStart(3, "0")
            }
            // A library file that failed its checks.
            Rectangle {
                objectName: "invalidMark"
                anchors.right: fileNumber.left
                anchors.rightMargin: root.horizontalGap
                anchors.verticalCenter: parent.verticalCenter
                width: content.rowHeight / 2
                height: width
                radius: width / 2
                visible: !content.model.enabled
                color: "yellow"
                border.color: "black"
                border.width: 2

                Text {
                    anchors.centerIn: parent
                    color: "black"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.largePixelSize
                    text: "!"
                }
            }
        }
    }
    // qmllint enable unqualified
}
