// Imports the preferences of an earlier release, or resets them; opened from the unit chooser.
import QtQuick
import VODaz
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton

Rectangle {
    id: root

    readonly property var stores: PersistentLocalSettings.availableSettings.items
    readonly property alias storeList: storeList

    function selectedName() {
        const item = storeList.currentIndex >= 0 && storeList.currentIndex < stores.count ? stores.get(storeList.currentIndex) : null;
        return item ? item.buttonText : "";
    }
    function loadSelected() {
        const name = selectedName();
        mainWindow.showQuestion({
                "kind": "previousSettings"
            }, "Load Previous Settings", "This will <b>overwrite</b> the current settings<br>Do you wish to proceed?", right => {
                if (!right)
                    return;
                PersistentLocalSettings.upgradeSettingsFromVersion(name);
                mainWindow.showAlert("Sucessfully imported Settings from<br>" + name, "", () => root.visible = false);
            });
    }
    function reset() {
        mainWindow.showQuestion({
                "kind": "previousSettings"
            }, "Reset Settings", "This will <b>delete</b> the current settings<br>Do you wish to proceed?", right => {
                if (!right)
                    return;
                PersistentLocalSettings.resetSettings();
                mainWindow.showAlert("Sucessfully Reset Settings", "", () => root.visible = false);
            });
    }

    gradient: theme.colors.backgroundGradient
    onVisibleChanged: storeList.currentIndex = -1

    BlockingItem {
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }
    Text {
        id: heading
        anchors.top: parent.top
        anchors.topMargin: 0.06 * root.height
        anchors.horizontalCenter: parent.horizontalCenter
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.veryLargePixelSize
        text: "Load Settings From Previous Version"
    }
    Rectangle {
        id: panel
        anchors.top: heading.bottom
        anchors.topMargin: 0.04 * root.height
        anchors.bottom: buttons.top
        anchors.bottomMargin: 0.04 * root.height
        anchors.horizontalCenter: parent.horizontalCenter
        width: 0.6 * root.width
        color: GuiSettings.panelColor

        KXListBox {
            id: storeList
            objectName: "storeList"
            anchors.fill: parent
            anchors.margins: mainWindow.verticalGap
            model: root.stores
            currentIndex: -1
        }
    }
    Row {
        id: buttons
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 0.06 * root.height
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: mainWindow.horizontalGap * 4

        StandardButton {
            objectName: "resetButton"
            width: Math.round(1.6 * mainWindow.buttonWidth)
            height: mainWindow.buttonHeight
            text: "Reset"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.largePixelSize
            onPressedSignal: root.reset()
        }
        StandardButton {
            objectName: "loadButton"
            width: Math.round(1.6 * mainWindow.buttonWidth)
            height: mainWindow.buttonHeight
            enabled: storeList.currentIndex >= 0
            text: "Load Settings"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.largePixelSize
            onPressedSignal: root.loadSelected()
        }
        StandardButton {
            objectName: "backButton"
            width: Math.round(1.6 * mainWindow.buttonWidth)
            height: mainWindow.buttonHeight
            text: "Back"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.largePixelSize
            onPressedSignal: root.visible = false
        }
    }
}
