// The bar above every page of a session: logout, the connected unit, the library, the page buttons, the
// current and next scene (or a short message) and the maker's logo. Laid out for 2048 by 120.
import QtQuick
import VODaz
import VODaz.KXApps
import GuiSettingsSingleton
import ConnectionInterfaceSingleton

Item {
    id: root

    readonly property real widthRatio: width / implicitWidth
    readonly property real heightRatio: height / implicitHeight
    readonly property var menu: ConnectionInterface.menu
    readonly property var normalConnection: ConnectionInterface.connectionManager.normalConnection
    readonly property bool offline: ConnectionInterface.connectionManager.offlineMode
    readonly property int selectedPage: menu ? menu.selectedPage : -1
    // A console reached by its address was never discovered: its model, from the handshake, names it.
    readonly property string unitText: offline ? (menu && menu.editorSettings ? menu.editorSettings.offlineUnitString : "") : (normalConnection.nameFromIP(normalConnection.hostIPAddress) || ConnectionInterface.boxModelName)
    readonly property var libraryHelper: ConnectionInterface.libraryManager ? ConnectionInterface.libraryManager.qmlHelper : undefined
    readonly property var selection: ConnectionInterface.channelManager ? ConnectionInterface.channelManager.selected : null
    readonly property var ioPatchManager: ConnectionInterface.ioPatchManager
    readonly property int processingTypeId: {
        const list = menu ? menu.processingTypeList : null;
        const index = menu ? menu.selectedProcessingIndex : -1;
        const entry = list && index >= 0 && index < list.count ? list.get(index) : null;
        return entry ? entry.typeId : -1;
    }
    readonly property bool librariesAvailable: libraryHelper ? libraryHelper.hasLibs(processingTypeId, selectedPage, ioPatchManager ? ioPatchManager.hasLib === true : false, selection && selection.channel ? selection.channel : null) : false
    property string informationMessage: ""
    property color informationColour: "white"
    readonly property var pageButtons: [{
            "text": "Processing",
            "page": MenuManager.Processing,
            "icon": "qrc:/ProcessingIcon"
        }, {
            "text": "Routing",
            "page": MenuManager.Routing,
            "icon": "qrc:/RoutingIcon"
        }, {
            "text": "Meters",
            "page": MenuManager.Meters,
            "icon": "qrc:/MetersIcon"
        }, {
            "text": "Scenes",
            "page": MenuManager.Scenes,
            "icon": "qrc:/ScenesIcon"
        }, {
            "text": "Setup",
            "page": MenuManager.Setup,
            "icon": "qrc:/SetupIcon"
        }, {
            "text": "Utility",
            "page": MenuManager.Utility,
            "icon": "qrc:/UtilityIcon"
        }, {
            "text": "IO Patch",
            "page": MenuManager.IOPatch,
            "icon": "qrc:/IOIcon"
        }]

    signal logoutClicked
    signal libButtonClicked
    signal titleMenuClickedSignal(int pageType)
    signal titleMenuBackClickedSignal(int pageType)

    function showInformationMessage(text, colour) {
        informationMessage = text;
        informationColour = colour === undefined ? "white" : colour;
        messageTimer.restart();
    }
    function pagePressed(pageType) {
        if (!menu)
            return;
        if (menu.selectedPage === pageType) {
            titleMenuBackClickedSignal(pageType);
            return;
        }
        menu.selectedPage = pageType;
        titleMenuClickedSignal(pageType);
    }
    function libraryPressed() {
        if (selectedPage === MenuManager.IOPatch && !ioPatchPermission.hasPermission) {
            mainPage.userPermissionBlocked(ioPatchPermission.validateNoText());
            return;
        }
        libButtonClicked();
    }

    implicitWidth: 2048
    implicitHeight: 120

    Timer {
        id: messageTimer
        interval: 2000
        onTriggered: root.informationMessage = ""
    }
    UserPermissionItem {
        id: ioPatchPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_IOPATCH_INPUT
    }
    Rectangle {
        anchors.fill: parent
        color: "black"
    }
    Rectangle {
        objectName: "logoutButton"
        x: 10 * root.widthRatio
        anchors.verticalCenter: parent.verticalCenter
        width: 100 * root.widthRatio
        height: 100 * root.heightRatio
        color: logoutArea.pressed ? "#303030" : "transparent"

        VectorImage {
            anchors.fill: parent
            anchors.margins: 10 * root.heightRatio
            fillMode: Image.PreserveAspectFit
            source: "qrc:/LogoutIcon"
        }
        MouseArea {
            id: logoutArea
            anchors.fill: parent
            onClicked: root.logoutClicked()
        }
    }
    Column {
        x: 120 * root.widthRatio
        width: 230 * root.widthRatio
        anchors.verticalCenter: parent.verticalCenter

        Text {
            objectName: "unitText"
            width: parent.width
            elide: Text.ElideRight
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: 34 * root.heightRatio
            text: root.unitText
        }
        Text {
            objectName: "offlineText"
            visible: root.offline
            color: "red"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: 30 * root.heightRatio
            font.bold: true
            text: "OFFLINE"
        }
    }
    KXLEDButton {
        objectName: "libraryButton"
        x: 360 * root.widthRatio
        anchors.verticalCenter: parent.verticalCenter
        width: 170 * root.widthRatio
        height: 90 * root.heightRatio
        enabled: root.librariesAvailable
        ledColor: "#ca28cc"
        alwaysOn: true
        offWhenDisabled: true
        fullGlow: false
        internalDriverComms: false
        onTouchUpInArea: root.libraryPressed()

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12 * root.heightRatio
            color: parent.enabled ? "black" : "#808080"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: 30 * root.heightRatio
            text: "LIBRARY"
        }
    }
    Row {
        x: 550 * root.widthRatio
        height: parent.height

        // The linter does not follow ids into the delegate (see TwoButtonPopupDialog).
        // qmllint disable unqualified
        DelegateRepeater {
            rows: root.pageButtons

            Rectangle {
                id: pageButton

                required property var modelData
                readonly property bool selected: root.selectedPage === modelData.page

                objectName: "pageButton_" + modelData.text
                width: 142 * root.widthRatio
                height: root.height
                color: selected ? "white" : (buttonArea.pressed ? "#303030" : "transparent")

                VectorImage {
                    anchors.top: parent.top
                    anchors.topMargin: 12 * root.heightRatio
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 60 * root.heightRatio
                    height: 60 * root.heightRatio
                    fillMode: Image.PreserveAspectFit
                    source: pageButton.modelData.icon + (pageButton.selected ? "Inverted" : "")
                }
                Text {
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 10 * root.heightRatio
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: pageButton.selected ? "black" : "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: 24 * root.heightRatio
                    text: pageButton.modelData.text
                }
                MouseArea {
                    id: buttonArea
                    anchors.fill: parent
                    onClicked: root.pagePressed(pageButton.modelData.page)
                }
            }
        }
    }
    Text {
        objectName: "informationText"
        x: 1560 * root.widthRatio
        width: 300 * root.widthRatio
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.Wrap
        color: root.informationMessage !== "" ? root.informationColour : "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: 26 * root.heightRatio
        text: root.informationMessage !== "" ? root.informationMessage : "Current: " + (ConnectionInterface.sceneManager ? ConnectionInterface.sceneManager.currentScene : "") + "<br>" + "Next: " + (ConnectionInterface.sceneManager ? ConnectionInterface.sceneManager.nextScene : "")
    }
    VectorImage {
        objectName: "makerLogo"
        anchors.right: parent.right
        anchors.rightMargin: 20 * root.widthRatio
        anchors.verticalCenter: parent.verticalCenter
        width: 160 * root.widthRatio
        height: 80 * root.heightRatio
        fillMode: Image.PreserveAspectFit
        source: "qrc:/Radarevez_ldpi"
    }
}
