// The working folder's line: the folder in use, or a request to set a valid one, and "Browse", which
// chooses another through the folder chooser. A right-click on the folder shows it in the file browser.
import QtQuick
import VODaz
import GuiSettingsSingleton
import ConnectionInterfaceSingleton

Item {
    id: root

    property real cornerRadius: 10 * widthScalingFactor
    property string titleText: "Working directory"
    property int buttonWidth: GuiSettings.buttonWidth
    property int buttonHeight: GuiSettings.buttonHeight
    readonly property var workingFSManager: ConnectionInterface.workingFSManager
    readonly property alias fileDialogItem: fileDialogItem

    Text {
        id: caption
        objectName: "caption"
        anchors.left: pathBox.left
        anchors.bottom: pathBox.top
        visible: GuiSettings.desktopMode
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.largePixelSize
        text: root.titleText
    }

    Rectangle {
        id: pathBox
        objectName: "pathBox"
        x: horizontalGap
        y: root.height - verticalGap - height
        width: browseButton.x - horizontalGap - x
        height: root.buttonHeight
        visible: GuiSettings.desktopMode
        color: "transparent"
        border.color: "white"
        border.width: 1
        radius: root.cornerRadius

        Text {
            objectName: "pathText"
            anchors.fill: parent
            anchors.leftMargin: horizontalGap
            anchors.rightMargin: horizontalGap
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideMiddle
            color: root.workingFSManager.workingDirIsValid ? "white" : "Orange"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.largePixelSize
            // A read-only folder is used for what it holds; its end, with the word, survives the elision.
            text: root.workingFSManager.workingDirIsValid ? root.workingFSManager.workingDirString : root.workingFSManager.workingDirIsReadOnly ? root.workingFSManager.workingDirString + " (read-only)" : "Set valid working directory!"
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.RightButton
            onClicked: {
                if (GuiSettings.desktopMode && (root.workingFSManager.workingDirIsValid || root.workingFSManager.workingDirIsReadOnly))
                    mainPage.showRevealInExplorer(root.workingFSManager.workingDirString, false);
            }
        }
    }

    LatchingButton {
        id: browseButton
        objectName: "browseButton"
        x: root.width - horizontalGap - width
        anchors.verticalCenter: pathBox.verticalCenter
        width: root.buttonWidth
        height: root.buttonHeight
        visible: GuiSettings.desktopMode
        text: "Browse"
        fontPixelSize: GuiSettings.fontSettings.largePixelSize
        enableExternalControl: true
        externalValue: fileDialogItem.showDialog
        onClicked: fileDialogItem.showDialog = true
    }

    FileDialogItem {
        id: fileDialogItem
        objectName: "fileDialogItem"
    }
}
