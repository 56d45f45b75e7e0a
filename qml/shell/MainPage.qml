// The page of a session, online or offline: the title bar over the page the menu has selected, the
// copy-and-paste menu and the session menu. Each page lies in a place of its own below the title bar.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton

BlockingItem {
    id: root

    property var connectionStateMachine: null
    // Set while the processing page must stay hidden (it is hidden and shown again to reset it).
    property bool processingPageHidden: false
    // The library popup's document, taken by address when the first session shows (so the start-up loads
    // none of it, and the first click on LIBRARY finds it ready); the popup is made when first opened.
    property Component libraryPopupComponent: null
    // Its frame once made; null again when the popup manager destroys it (the connection went away).
    property Item libraryPopup: null
    readonly property var menu: ConnectionInterface.menu
    readonly property int selectedPage: menu ? menu.selectedPage : -1
    // Made when the page first shows (a person sees it only then), so the start-up builds none of it.
    readonly property var titleBar: titleBarLoader.item
    readonly property alias sessionMenu: sessionMenu
    readonly property alias itemOptionsDialog: itemOptionsDialog
    readonly property alias pageArea: pageArea
    readonly property alias processingPagePlace: processingPagePlace
    readonly property alias meterPagePlace: meterPagePlace
    readonly property alias scenesPagePlace: scenesPagePlace
    readonly property alias setupPagePlace: setupPagePlace
    readonly property alias utilityPagePlace: utilityPagePlace
    readonly property alias ioPatchPagePlace: ioPatchPagePlace
    property var logoutDialog: null

    signal userPermissionBlocked(string text)
    // The title bar's second press on the selected page, for the processing page.
    signal titleMenuBackClicked(int pageType)

    function showUserPermissionBlockedAlert(permission) {
        mainWindow.showAlert("<b>User Permissions</b><br><br>Current user does not have<br>permission to modify this setting:", permission);
    }
    function menuPlacement() {
        const position = mainWindow.lastPressPosition;
        return {
            "showInTopRegion": position.y > root.height / 2,
            "position": position,
            "state": "shown",
            "focus": true
        };
    }
    function showItemOptionsDialog(itemDescriptor) {
        itemOptionsDialog.itemDescriptor = itemDescriptor;
        itemOptionsDialog.createMenu(menuPlacement());
    }
    function showRevealInExplorer(path, justShowDirectory) {
        const fileIO = ConnectionInterface.fileIO;
        if (!fileIO)
            return;
        const descriptor = menuPlacement();
        descriptor.kind = "revealFile";
        descriptor.titleText = fileIO.revealFileString;
        descriptor.menuItems = [{
                "text": fileIO.revealFileString,
                "action": () => fileIO.revealInFileBrowser(path, justShowDirectory),
                "visible": true,
                "enabled": true
            }];
        popupMgr.createPopup(popupMenuComponent, descriptor);
    }
    function confirmLogout() {
        if (logoutDialog)
            return;
        logoutDialog = mainWindow.openDialog(logoutQuestionComponent, {
                "kind": "logout",
                "line1Text": "Confirm Logout",
                "line2Text": "Logout?"
            }, right => {
                root.logoutDialog = null;
                if (right)
                    ConnectionInterface.connectionManager.normalConnection.logoutSignal();
            });
    }
    function closeLogoutConfirmation() {
        if (!logoutDialog)
            return;
        logoutDialog.closePopup();
        logoutDialog = null;
    }
    // Made on the first open and kept while the session lasts: a later open shows it again, taking up
    // what changed while it was closed, instead of making it anew.
    function openLibraryPopup() {
        if (libraryPopup) {
            popupMgr.reopenPopup(libraryPopup);
            libraryPopup.object.reopened();
            return;
        }
        if (!libraryPopupComponent)
            libraryPopupComponent = Qt.createComponent("qrc:/LibraryPopup.qml");
        if (libraryPopupComponent.status !== Component.Ready) {
            console.warn("Library popup:", libraryPopupComponent.errorString());
            return;
        }
        // It recalls into and stores from the selected channel, which it does not name: another selected
        // channel closes it.
        const descriptor = {
            "kind": "libraryPopup",
            "keep": true,
            "targets": Qt.binding(() => [ConnectionInterface.channelManager.selected.channel])
        };
        popupMgr.createPopup(libraryPopupComponent, descriptor);
        const popup = descriptor.object ? descriptor.object : null;
        if (!popup || !popup.object)
            return;
        popup.object.closed.connect(popup.closePopup);
        libraryPopup = popup;
    }

    onVisibleChanged: {
        if (!visible)
            return;
        titleBarLoader.active = true;
        if (!libraryPopupComponent)
            libraryPopupComponent = Qt.createComponent("qrc:/LibraryPopup.qml");
        forceActiveFocus();
        safeArea.readMargins();
    }
    onUserPermissionBlocked: text => showUserPermissionBlockedAlert(text)
    Component.onCompleted: {
        if (visible)
            titleBarLoader.active = true;
    }
    Keys.onBackPressed: {
        if (!mainWindow.connectionWarningShown)
            confirmLogout();
    }
    // The session menu drops down over the page, which keeps the keys: Escape hides it as a press beside it
    // does.
    Keys.onEscapePressed: {
        if (sessionMenu.state === "visible")
            sessionMenu.state = "hidden";
        else
            closeLogoutConfirmation();
    }

    // A write the user's rights stopped when it was sent (a picker settling, a question answered, a
    // recall's options) is told as a cover tells a press.
    Connections {
        target: ConnectionInterface.userPermissionManager
        function onWriteRefused(text) {
            root.userPermissionBlocked(text);
        }
    }
    // The open question holds the keyboard focus, so Escape has to be taken there to close it. The linter
    // does not follow ids into the component (see the title bar's loader).
    Component {
        id: logoutQuestionComponent
        TwoButtonPopupDialog {
            focus: true
            onClosed: closePopup()
            // qmllint disable unqualified
            Keys.onEscapePressed: root.closeLogoutConfirmation()
            // qmllint enable unqualified
        }
    }
    Component {
        id: popupMenuComponent
        PopupMenu {
        }
    }
    Connections {
        target: root.connectionStateMachine
        function onConnectionWarning() {
            root.processingPageHidden = true;
            root.processingPageHidden = false;
        }
    }
    Connections {
        target: ConnectionInterface.connectionManager
        function onCleanupSignal() {
            DataCache.resetDataCache();
        }
    }

    MVSafeArea {
        id: safeArea

        Loader {
            id: titleBarLoader
            width: parent.width
            height: Math.round(120 / 1536 * root.height)
            active: false

            // The linter does not follow ids into the loaded component (see TwoButtonPopupDialog).
            // qmllint disable unqualified
            sourceComponent: TitleBar {
                objectName: "titleBar"
                onLogoutClicked: sessionMenu.state = sessionMenu.state === "visible" ? "hidden" : "visible"
                onLibButtonClicked: root.openLibraryPopup()
                onTitleMenuBackClickedSignal: pageType => root.titleMenuBackClicked(pageType)
            }
            // qmllint enable unqualified
        }
        Item {
            id: pageArea
            anchors.top: titleBarLoader.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            // The pages of later screens go into these places.
            Item {
                id: processingPagePlace

                // The processing page once it is made; null before.
                readonly property var page: processingPageLoader.item

                objectName: "processingPagePlace"
                anchors.fill: parent
                visible: (root.selectedPage === MenuManager.Processing || root.selectedPage === MenuManager.Routing) && !root.processingPageHidden
                // Made when it first shows and kept for the session, as the meters page is.
                onVisibleChanged: {
                    if (visible)
                        processingPageLoader.active = true;
                }
                Component.onCompleted: {
                    if (visible)
                        processingPageLoader.active = true;
                }

                Connections {
                    target: root
                    function onTitleMenuBackClicked(pageType) {
                        if (processingPagePlace.page)
                            processingPagePlace.page.titleMenuBackClickedSignal(pageType);
                    }
                }
                Loader {
                    id: processingPageLoader
                    objectName: "processingPageLoader"
                    anchors.fill: parent
                    active: false
                    source: "qrc:/ProcessingPage.qml"
                    onLoaded: item.objectName = "processingPage"
                }
            }
            Item {
                id: meterPagePlace
                objectName: "meterPagePlace"
                anchors.fill: parent
                visible: root.selectedPage === MenuManager.Meters
                // Made on the first visit, or ahead of it (after the processing screens), and kept, so
                // that its sub-page lasts the session.
                KeptLoader {
                    id: meterPageLoader
                    objectName: "meterPageLoader"
                    anchors.fill: parent
                    wanted: meterPagePlace.visible
                    aheadRank: 2
                    aheadAllowed: root.visible
                    // By address: the page's documents load only when it is first made.
                    source: "qrc:/MeterPage.qml"
                    onLoaded: item.objectName = "meterPage"
                }
            }
            Item {
                id: scenesPagePlace
                objectName: "scenesPagePlace"
                anchors.fill: parent
                visible: root.selectedPage === MenuManager.Scenes
                // Made on the first visit or ahead of it, and kept, like the meters page.
                KeptLoader {
                    id: scenesPageLoader
                    objectName: "scenesPageLoader"
                    anchors.fill: parent
                    wanted: scenesPagePlace.visible
                    aheadRank: 2
                    aheadAllowed: root.visible
                    source: "qrc:/ScenesPage.qml"
                    onLoaded: item.objectName = "scenesPage"
                }
            }
            Item {
                id: setupPagePlace
                objectName: "setupPagePlace"
                anchors.fill: parent
                visible: root.selectedPage === MenuManager.Setup
                // Made on the first visit or ahead of it, and kept, like the meters page: its tabs keep
                // their state.
                KeptLoader {
                    id: setupPageLoader
                    objectName: "setupPageLoader"
                    anchors.fill: parent
                    wanted: setupPagePlace.visible
                    aheadRank: 2
                    aheadAllowed: root.visible
                    source: "qrc:/SetupPage.qml"
                    onLoaded: item.objectName = "setupPage"
                }
            }
            Item {
                id: utilityPagePlace
                objectName: "utilityPagePlace"
                anchors.fill: parent
                visible: root.selectedPage === MenuManager.Utility
                // Made on the first visit or ahead of it, and kept, like the meters page.
                KeptLoader {
                    id: utilityPageLoader
                    objectName: "utilityPageLoader"
                    anchors.fill: parent
                    wanted: utilityPagePlace.visible
                    aheadRank: 2
                    aheadAllowed: root.visible
                    source: "qrc:/UtilityPage.qml"
                    onLoaded: item.objectName = "utilityPage"
                }
            }
            Item {
                id: ioPatchPagePlace
                objectName: "ioPatchPagePlace"
                anchors.fill: parent
                visible: root.selectedPage === MenuManager.IOPatch
                // Made on the first visit or ahead of it, and kept, so that its selections last the
                // session.
                KeptLoader {
                    id: ioPatchPageLoader
                    objectName: "ioPatchPageLoader"
                    anchors.fill: parent
                    wanted: ioPatchPagePlace.visible
                    aheadRank: 2
                    aheadAllowed: root.visible
                    // By address: the page's documents load only when it is first made.
                    source: "qrc:/IOPatchPage.qml"
                    onLoaded: item.objectName = "ioPatchPage"
                }
            }
        }
        ItemOptionsDialog {
            id: itemOptionsDialog
            objectName: "itemOptionsDialog"
        }
        SessionMenu {
            id: sessionMenu
            objectName: "sessionMenu"
        }
    }
}
