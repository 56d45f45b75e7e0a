// The scene files page: the console's scenes beside the working folder's scene files, with the copies
// between them told in the title bar. A working file that fails its checks is marked and can be chosen,
// but not copied to the console.
import QtQuick
import GuiSettingsSingleton
import ConnectionInterfaceSingleton

BaseFileManager {
    id: root

    // The local list shows the scenes of the user's range: its rows count from the range's first scene,
    // while the scene manager takes scene numbers.
    function localIndexFor(row) {
        const item = itemAt(localModel, row);
        return item ? item.value : -1;
    }

    localPanelTitle: "Local Scene Files"
    workingPanelTitle: "Working Scene Files"
    manager: ConnectionInterface.sceneManager
    localModel: ConnectionInterface.sceneManager.filteredSceneMenuModel
    workingModel: ConnectionInterface.sceneManager.storageSceneMenuModel
    fileTypeDesc: "Scene"
    localItemDelegate: rowDelegate
    workingItemDelegate: rowDelegate
    onCopiedToWorking: (itemText, itemResult) => root.tellCopy(itemText, itemResult)
    onCopiedToLocal: (itemText, itemResult) => root.tellCopy(itemText, itemResult)

    function tellCopy(itemText, itemResult) {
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
            readonly property bool inWorkingList: control === root.workingListBox
            readonly property real rowHeight: root.workingListBox.delegateHeight

            anchors.fill: parent

            Text {
                objectName: "rowNumber"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: content.control ? content.control.fontPixelSize : GuiSettings.fontSettings.normalPixelSize
                text: " " + (content.index + 1) + ")"
            }
            Text {
                objectName: "name"
                anchors.centerIn: parent
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: content.control ? content.control.fontPixelSize : GuiSettings.fontSettings.normalPixelSize
                text: content.model.buttonText
            }
            Text {
                id: fileNumber
                objectName: "fileNumber"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.rightMargin: content.control ? content.control.modelValueMarginRaw * root.widthScalingFactor : 0
                anchors.bottomMargin: content.control ? content.control.modelValueMarginRaw * root.heightScalingFactor : 0
                visible: content.inWorkingList
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                text: String(content.model.value).padStart(3, "0")
            }
            // A file that failed its checks.
            Rectangle {
                objectName: "invalidMark"
                anchors.right: fileNumber.left
                anchors.rightMargin: root.horizontalGap
                anchors.verticalCenter: parent.verticalCenter
                width: content.rowHeight / 2
                height: width
                radius: width / 2
                visible: content.inWorkingList && !content.model.enabled
                color: "yellow"
                border.color: "black"
                border.width: 2

                Text {
                    anchors.centerIn: parent
                    color: "black"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: parent.height * 0.7
                    font.bold: true
                    text: "!"
                }
            }
        }
    }
    // qmllint enable unqualified
}
