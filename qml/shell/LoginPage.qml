// The unit chooser of a disconnected connection: the consoles found on the network, "Offline" and
// "Other...", the remembered login, help, the version, the privacy statement and the import of an
// earlier release's settings.
import QtQuick
import VODaz
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton
import MainActivitySingleton

BlockingItem {
    id: root

    // The maker's privacy statement, opened in the default browser.
    readonly property string privacyUrl: "https://www.kx-consoles.example/privacy"
    property real stateTransitionTime: 0.25
    property alias unitIndex: unitList.currentIndex
    property string unitIPAddress: ""
    readonly property var selectedItem: finderModel && unitIndex >= 0 && unitIndex < finderModel.model.items.count ? finderModel.model.items.get(unitIndex) : null
    readonly property string selectedUnitName: selectedItem ? selectedItem.buttonText : ""
    readonly property string selectedIPAddress: !finderModel || unitIndex < 0 ? "" : unitIndex === finderModel.otherIndex ? PersistentLocalSettings.lastConnectedHost.value : (selectedItem ? selectedItem.subtext : "")
    property bool isModal: false
    property string modalText: ""
    property var connectionStatus: null
    readonly property var finderModel: connectionStatus ? connectionStatus.unitFinderModel : null
    readonly property var remembered: ConnectionInterface.connectionManager.remembered
    readonly property bool helpOpen: mainWindow.connectionHelpOpen
    readonly property real pageHeight: height
    // Set while the user has touched the list since the last connection attempt.
    property bool userClickedList: false
    readonly property alias otherConnectionPage: otherConnectionPage
    // Made when first opened.
    readonly property var previousSettings: previousSettingsLoader.item

    // The modal chooser of a push or pull: the user goes back without connecting (Cancel or Escape).
    signal cancelled

    function connect() {
        if (!connectionStatus || !finderModel)
            return;
        if (unitIndex === finderModel.offlineModeIndex)
            connectionStatus.connectToDemoUnit();
        else if (unitIndex === finderModel.otherIndex)
            otherConnectionPage.visible = true;
        else
            connectionStatus.connectToUnit(unitIndex);
    }
    function attemptConnection() {
        connect();
        userClickedList = false;
    }

    focus: visible
    onVisibleChanged: {
        if (visible)
            forceActiveFocus();
    }
    Keys.onUpPressed: unitList.decrementIndex()
    Keys.onDownPressed: unitList.incrementIndex()
    Keys.onReturnPressed: {
        if (connectButton.visible)
            attemptConnection();
    }
    Keys.onEnterPressed: {
        if (connectButton.visible)
            attemptConnection();
    }
    Keys.onEscapePressed: event => {
        event.accepted = isModal;
        if (isModal)
            cancelled();
    }

    TextMetrics {
        id: widestName
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.veryLargePixelSize
        text: "WMWMWMWMWMWMWMWM"
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: chooseLabel.top
        anchors.bottomMargin: 0.02 * root.pageHeight
        spacing: 0.01 * root.pageHeight

        VectorImage {
            objectName: "logo"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 0.4 * root.pageHeight
            height: width * 0.25
            fillMode: Image.PreserveAspectFit
            source: "qrc:/KXu-Velloq_logo"
            visible: !root.helpOpen && !root.isModal
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.isModal
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.veryLargePixelSize
            text: root.modalText
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text !== ""
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            text: MainActivity.notificationMessage
        }
    }
    Text {
        id: chooseLabel
        anchors.bottom: unitList.top
        anchors.bottomMargin: 0.01 * root.pageHeight
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !root.helpOpen
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.largePixelSize
        text: "Choose Unit"
    }
    PickerList {
        id: unitList
        objectName: "unitList"
        y: 0.35 * root.pageHeight
        anchors.horizontalCenter: parent.horizontalCenter
        width: 0.4 * root.pageHeight
        height: 0.3 * root.pageHeight
        itemHeight: height / 5
        visible: !root.helpOpen
        font: GuiSettings.fontSettings.normalFamily
        fontPixelSize: widestName.width > width ? GuiSettings.fontSettings.largePixelSize : GuiSettings.fontSettings.veryLargePixelSize
        menuModel: root.finderModel ? root.finderModel.model : null
        onPicked: root.userClickedList = true
        onClicked: root.userClickedList = true
    }
    RoundIconButton {
        objectName: "refreshButton"
        anchors.left: unitList.right
        anchors.leftMargin: mainWindow.horizontalGap * 2
        anchors.verticalCenter: unitList.verticalCenter
        size: 0.06 * root.pageHeight
        source: "qrc:/RefreshIcon"
        visible: !root.helpOpen
        onClicked: ConnectionInterface.refreshUnitFinder()
    }
    Row {
        objectName: "rememberedRow"
        anchors.top: unitList.bottom
        anchors.topMargin: 0.02 * root.pageHeight
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: mainWindow.horizontalGap * 2
        visible: !root.helpOpen && root.selectedIPAddress !== "" && root.selectedIPAddress === root.remembered.unitIP

        Text {
            anchors.verticalCenter: parent.verticalCenter
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            text: "Logged in as: " + root.remembered.userName
        }
        StandardButton {
            objectName: "clearButton"
            width: mainWindow.buttonWidth / 2
            height: mainWindow.buttonHeight * 0.7
            text: "Clear"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            onPressedSignal: root.remembered.clear()
        }
    }
    Text {
        objectName: "versionText"
        anchors.right: connectButton.left
        anchors.rightMargin: mainWindow.horizontalGap * 3
        anchors.verticalCenter: connectButton.verticalCenter
        visible: !root.helpOpen && !root.isModal
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        text: ConnectionInterface.versionString
    }
    StandardButton {
        objectName: "cancelButton"
        anchors.right: connectButton.left
        anchors.rightMargin: mainWindow.horizontalGap * 3
        anchors.verticalCenter: connectButton.verticalCenter
        width: mainWindow.buttonWidth
        height: mainWindow.buttonHeight
        visible: root.isModal && !root.helpOpen
        text: "Cancel"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.largePixelSize
        onPressedSignal: root.cancelled()
    }
    StandardButton {
        id: connectButton
        objectName: "connectButton"
        y: 0.85 * root.pageHeight
        anchors.horizontalCenter: parent.horizontalCenter
        width: mainWindow.buttonWidth
        height: mainWindow.buttonHeight
        visible: !root.helpOpen
        text: "Connect"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.largePixelSize
        onPressedSignal: root.attemptConnection()
    }
    RoundIconButton {
        objectName: "helpButton"
        anchors.left: connectButton.right
        anchors.leftMargin: mainWindow.horizontalGap * 3
        anchors.verticalCenter: connectButton.verticalCenter
        size: 0.06 * root.pageHeight
        source: "qrc:/HelpIcon"
        visible: !root.helpOpen && !root.isModal
        onClicked: mainWindow.helpPage.openHelp()
    }
    LinkText {
        objectName: "privacyLink"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: mainWindow.horizontalGap * 2
        visible: !root.helpOpen && !root.isModal
        text: "Privacy"
        onClicked: Qt.openUrlExternally(root.privacyUrl)
    }
    LinkText {
        objectName: "importSettingsLink"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: mainWindow.horizontalGap * 2
        visible: GuiSettings.desktopMode && !root.isModal && !root.helpOpen
        text: "Import Previous Settings"
        onClicked: {
            previousSettingsLoader.active = true;
            previousSettingsLoader.item.visible = true;
        }
    }
    Loader {
        id: previousSettingsLoader
        anchors.fill: parent
        active: false
        sourceComponent: PreviousSettings {
            objectName: "previousSettings"
            visible: false
        }
    }
    OtherConnectionPage {
        id: otherConnectionPage
        objectName: "otherConnectionPage"
        anchors.fill: parent
        visible: false
        onClosed: (ok, hostname) => {
            visible = false;
            root.forceActiveFocus();
            if (ok) {
                root.unitIPAddress = hostname;
                root.connectionStatus.connectToHostByIpAddress(hostname, true);
            }
        }
    }
}
