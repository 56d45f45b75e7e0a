// One side of the library popup: the factory or user libraries of one library type (by FX class for FX
// channels), with the recall options, the name of the chosen library, and recall, overwrite, store and
// delete under the user's rights.
import QtQuick
import VODaz
import VODaz.KXApps
import GuiSettingsSingleton
import ConnectionInterfaceSingleton

Item {
    id: root

    property var libTypeMenuModel: null
    property var menuModel: null
    property int filterType: KXLibraryQmlHelper.LFNullFilter
    property int libTypeId: 0
    property int libSubTypeId: 0
    // Set by the popup.
    property var selectedChannel: null
    property real selectionAreaHeight: 0
    property color panelColor: theme.colors.system_popup_color
    property color mainBackgroundColor: theme.colors.content_background
    property real cornerRadius: 10
    readonly property var libraryManager: ConnectionInterface.libraryManager
    readonly property var helper: libraryManager ? libraryManager.qmlHelper : null
    readonly property bool isUser: helper ? helper.lastSelectedLibIsUser : false
    readonly property bool isFxChannel: selectedChannel ? selectedChannel.isFXChannel : false
    readonly property int rightHorizontalSelectionListIndex: DataCache.rightHorizontalSelectionList ?? 0
    readonly property int libraryCount: menuModel ? menuModel.items.count : 0
    readonly property var selectedItem: itemAt(menuModel, libraryListBox.currentIndex)
    readonly property bool bLibSelected: menuModel !== null && libraryListBox.currentIndex >= 0 && libraryCount > 0
    readonly property string selectedLibName: selectedItem ? selectedItem.buttonText : ""
    property int cachedCurrentIndex: 0
    property bool libraryListComplete: false
    property int libSubTypeCache: -1
    readonly property alias libTypeListBox: classList
    // The chosen FX class, null without a class menu.
    readonly property var classItem: itemAt(libTypeMenuModel, classList.currentIndex)
    readonly property alias libraryListBox: libraryListBox
    readonly property bool fxRights: isFxChannel && !(helper && helper.isLibTypePEQ(libTypeId))
    readonly property real columnWidth: width / 4
    readonly property real buttonWidth: theme.common.buttonWidth
    readonly property real buttonHeight: theme.common.buttonHeight
    // Held while open, so that a change of the user libraries can close them.
    property var actionDialog: null
    property int nameDialogId: -1
    // The name editor's row and library number, taken when it opens.
    property int renameRow: -1
    property int renameNumber: -1

    signal closed
    signal userLibrariesModelChangedSignal

    function itemAt(model, row) {
        if (!model || row < 0 || row >= model.items.count)
            return null;
        return model.items.get(row);
    }
    function currentSubType() {
        const item = libTypeMenuModel ? itemAt(libTypeMenuModel, classList.currentIndex) : null;
        return item ? item.type : 0;
    }
    function saveLibToDataCache(libType, libIndex) {
        if (helper)
            helper.setlastSelectedLib(isUser, libType, currentSubType(), libIndex);
    }
    function blocked(permission) {
        mainPage.userPermissionBlocked(permission.validateNoText());
    }
    // The questions asked before a store or an overwrite from the selected channel close with the popup
    // when the console selects another.
    function channelTargets() {
        return Qt.binding(() => [ConnectionInterface.channelManager.selected.channel]);
    }
    function presentLibActionPopup(popupComponent) {
        cachedCurrentIndex = libraryListBox.currentIndex;
        const item = itemAt(menuModel, cachedCurrentIndex);
        if (!item)
            return;
        const overwrite = popupComponent === overwriteDialogComponent;
        actionDialog = mainWindow.openDialog(popupComponent, {
                "kind": "libraryAction",
                "line1Text": overwrite ? "Overwrite Library" : "Delete Library",
                "line2Text": (overwrite ? "Continue to overwrite library: " : "Continue deleting library: ") + item.buttonText + "?",
                "targets": channelTargets()
            });
    }
    // Both need the modify right, tested again on the answer: the console may take it while the question
    // is open.
    function confirmAction(overwrite, right) {
        actionDialog = null;
        const item = itemAt(menuModel, cachedCurrentIndex);
        if (!right || !item || !helper)
            return;
        if (!modifyPermission.hasPermission) {
            blocked(modifyPermission);
            return;
        }
        if (overwrite) {
            helper.overwriteLibraryFromChannel(selectedChannel, libTypeId, item.value);
        } else {
            helper.deleteLibrary(item.value);
            helper.resetlastSelectedLib();
        }
    }
    // A recall writes the block of the channel as a paste of the block would, so it needs the block's
    // rights as well as the library's: a whole channel's are those of its options, a processing block's
    // those of its screen.
    function blockRights(libType) {
        const channel = selectedChannel;
        if (libType === KXLibraryQmlHelper.LibInputPatch)
            return [QtUserPermissionManager.USER_PERMISSION_IOPATCH_INPUT];
        if (!channel)
            return [];
        const inputGroup = channel.isInputGroupChannel;
        const mix = channel.isMixNotGroupChannel;
        switch (libType) {
        case KXLibraryQmlHelper.LibInputChannel:
        case KXLibraryQmlHelper.LibMixChannel:
            {
                // "Name" or "Colour" included: the recall renames or recolours the channel as well.
                const manager = libraryManager;
                const nameOrColour = !!manager && [manager.optionNameDriver, manager.optionColourDriver].some(driver => !!driver && driver.value !== 0);
                return channelOptions.permissions(channel).concat(nameOrColour ? [QtUserPermissionManager.USER_PERMISSION_STRIP_NAME_COLOUR] : []);
            }
        case KXLibraryQmlHelper.LibFX:
            return [QtUserPermissionManager.USER_PERMISSION_FX_PARAMS];
        case KXLibraryQmlHelper.LibPEQ:
        case KXLibraryQmlHelper.LibGEQ:
            if (inputGroup || mix)
                return [inputGroup ? QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_EQ : QtUserPermissionManager.USER_PERMISSION_MIX_EQ];
            return libType === KXLibraryQmlHelper.LibPEQ && channel.isFXChannel ? [QtUserPermissionManager.USER_PERMISSION_FX_PARAMS] : [];
        case KXLibraryQmlHelper.LibPreampModel:
        case KXLibraryQmlHelper.LibGate:
        case KXLibraryQmlHelper.LibComp:
            if (inputGroup || mix)
                return [inputGroup ? QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PROCESSING : QtUserPermissionManager.USER_PERMISSION_MIX_PROCESSING];
            return [];
        }
        return [];
    }
    function recallSelected() {
        const item = selectedItem;
        if (!item || !helper)
            return;
        const missing = channelOptions.missingRight(blockRights(item.type));
        if (missing !== "") {
            mainPage.userPermissionBlocked(missing);
            return;
        }
        saveLibToDataCache(item.type, item.value);
        helper.recallLibraryForChannel(item.value, item.type, selectedChannel, isUser);
        closed();
    }
    function storeNew() {
        if (helper && helper.libraryLimitReached()) {
            mainWindow.openDialog(limitDialogComponent, {
                    "kind": "libraryLimit",
                    "line1Text": "No space for a library",
                    "line2Text": "If you want to store a new library please remove one first."
                });
            return;
        }
        cachedCurrentIndex = 0;
        nameDialogId = popupMgr.createPopup(nameDialogComponent, {
                "kind": "libraryName",
                "targets": channelTargets()
            });
    }
    function storeNamed(name) {
        popupMgr.destroyPopupById(nameDialogId);
        nameDialogId = -1;
        if (!helper)
            return;
        if (!storePermission.hasPermission) {
            blocked(storePermission);
            return;
        }
        helper.storeLibraryFromChannel(selectedChannel, libTypeId, name);
        helper.resetlastSelectedLib();
    }
    function renameCached(name) {
        const item = itemAt(menuModel, renameRow);
        if (!item || item.value !== renameNumber || !helper)
            return;
        if (!modifyPermission.hasPermission) {
            blocked(modifyPermission);
            return;
        }
        helper.renameLibrary(renameNumber, name);
        helper.resetlastSelectedLib();
    }
    function resetSelections() {
        const count = libraryCount;
        libraryListBox.currentIndex = count > 0 ? 0 : -1;
        if (cachedCurrentIndex >= 0 && count > 0) {
            if (cachedCurrentIndex >= count)
                cachedCurrentIndex = count - 1;
            libraryListBox.listView.positionViewAtIndex(cachedCurrentIndex, ListView.Contain);
        } else {
            libraryListBox.listView.positionViewAtBeginning();
        }
    }
    function reselectLastRecalledLibraryInLibTypeListBox(isUser) {
        const selection = isUser ? helper.lastUserLibSelection : helper.lastFactoryLibSelection;
        const row = libTypeMenuModel.indexForType(selection.subType);
        const item = itemAt(libTypeMenuModel, row);
        if (!item || item.type !== selection.subType)
            return false;
        classList.currentIndex = row;
        classList.listView.positionViewAtIndex(row, ListView.Contain);
        return true;
    }
    function reselectLastRecalledLibraryInListBox(isUser) {
        const selection = isUser ? helper.lastUserLibSelection : helper.lastFactoryLibSelection;
        if (!menuModel)
            return;
        const row = menuModel.indexForValue(selection.index);
        libraryListBox.currentIndex = row;
        if (row >= 0)
            libraryListBox.listView.positionViewAtIndex(row, ListView.Contain);
    }
    function reselectLastRecalledLibrary() {
        if (!helper)
            return;
        const selection = isUser ? helper.lastUserLibSelection : helper.lastFactoryLibSelection;
        if (selection.index < 0 || selection.type !== libTypeId)
            return;
        if (libTypeMenuModel)
            reselectLastRecalledLibraryInLibTypeListBox(isUser);
        // The class row's sub-model is bound through the popup: it follows before this line runs.
        reselectLastRecalledLibraryInListBox(isUser);
        scrollTimer.restart();
    }
    // Deferred to a later pass of the event loop, when the class list holds its new model.
    function cacheLibrarySubType() {
        subTypeTimer.restart();
    }
    function applyLibrarySubType() {
        if (libSubTypeCache < 0 || !libTypeMenuModel || libTypeMenuModel.items.count === 0)
            return;
        const row = libTypeMenuModel.indexForType(libSubTypeCache);
        if (row >= 0) {
            classList.currentIndex = row;
            classList.listView.positionViewAtIndex(row, ListView.Contain);
        } else if (classList.currentIndex < 0) {
            classList.currentIndex = 0;
        }
        libSubTypeCache = -1;
        reselectLastRecalledLibrary();
    }
    function sideChanged(index) {
        libSubTypeCache = libTypeMenuModel ? currentSubType() : libSubTypeId;
        if (helper)
            helper.lastSelectedLibIsUser = index === 1;
        if (!libraryListComplete)
            return;
        if (libTypeMenuModel)
            cacheLibrarySubType();
        else
            reselectLastRecalledLibrary();
    }

    // The popup opened again: the choices and scroll positions a new side starts with, then the side's
    // first selection.
    function reopened() {
        cachedCurrentIndex = 0;
        libSubTypeCache = -1;
        renameRow = -1;
        renameNumber = -1;
        for (const list of [classList, libraryListBox]) {
            list.isFocused = false;
            list.currentIndex = list.model && list.model.count > 0 ? 0 : -1;
            list.listView.positionViewAtBeginning();
        }
        sideList.currentIndex = Qt.binding(() => root.rightHorizontalSelectionListIndex);
        firstSelection();
    }
    function firstSelection() {
        if (helper)
            helper.lastSelectedLibIsUser = rightHorizontalSelectionListIndex === 1;
        if (libTypeMenuModel && classList.currentIndex < 0 && libTypeMenuModel.items.count > 0)
            classList.currentIndex = 0;
        libraryListComplete = true;
        reselectLastRecalledLibrary();
    }

    onSelectedLibNameChanged: nameEdit.boxText = selectedLibName
    onLibTypeMenuModelChanged: {
        if (libSubTypeCache >= 0)
            cacheLibrarySubType();
    }
    onUserLibrariesModelChangedSignal: {
        nameEdit.closeEditPopup();
        if (actionDialog) {
            actionDialog.closePopup();
            actionDialog = null;
        }
        // The menus are rebuilt after the signal: select in the new list.
        resetTimer.restart();
    }
    Component.onCompleted: firstSelection()

    ChannelOptionsMenu {
        id: channelOptions
    }
    UserPermissionItem {
        id: recallPermission
        permissionType: root.fxRights ? QtUserPermissionManager.USER_PERMISSION_FXLIB_RECALL : QtUserPermissionManager.USER_PERMISSION_LIB_RECALL
    }
    UserPermissionItem {
        id: storePermission
        permissionType: root.fxRights ? QtUserPermissionManager.USER_PERMISSION_FXLIB_STORE : QtUserPermissionManager.USER_PERMISSION_LIB_STORE
    }
    UserPermissionItem {
        id: modifyPermission
        permissionType: root.fxRights ? QtUserPermissionManager.USER_PERMISSION_FXLIB_MODIFY : QtUserPermissionManager.USER_PERMISSION_LIB_MODIFY
    }
    Connections {
        target: root.libraryManager
        function onLibraryStoreDoneSignal(index, success, name) {
            if (root.menuModel)
                root.cachedCurrentIndex = root.menuModel.indexForValue(index);
            root.userLibrariesModelChangedSignal();
        }
        function onLibraryClearSignal(index, success) {
            root.userLibrariesModelChangedSignal();
        }
    }
    // Both sides and their side lists show the one choice of the helper.
    Connections {
        target: root.helper
        function onLastSelectedLibIsUserChanged() {
            sideList.currentIndex = root.isUser ? 1 : 0;
        }
    }
    Connections {
        target: classList
        function onModelChanged() {
            if (root.libSubTypeCache >= 0)
                root.cacheLibrarySubType();
        }
    }
    Timer {
        id: subTypeTimer
        interval: 0
        onTriggered: root.applyLibrarySubType()
    }
    Timer {
        id: resetTimer
        interval: 0
        onTriggered: root.resetSelections()
    }
    // The list view ignores scroll requests made while it completes.
    Timer {
        id: scrollTimer
        interval: 10
        onTriggered: libraryListBox.listView.positionViewAtIndex(libraryListBox.currentIndex, ListView.Contain)
    }
    TextMetrics {
        id: longestCaption
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        text: "Store New"
    }

    // Presses on the side stay here instead of closing the popup.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    // Left: the recall options and, for FX libraries, the classes.
    Rectangle {
        id: leftPanel
        objectName: "leftPanel"
        x: 0
        y: root.selectionAreaHeight
        width: root.columnWidth
        height: root.height - root.selectionAreaHeight
        radius: root.cornerRadius
        color: root.libTypeMenuModel ? root.mainBackgroundColor : root.panelColor

        TitledPanel {
            id: includePanel
            objectName: "includePanel"
            anchors.centerIn: parent
            width: Math.round(1.5 * root.buttonWidth)
            height: Math.round(0.75 * leftPanel.height)
            visible: optionRepeater.count > 0 && !root.libTypeMenuModel
            title: "Include"
            color: root.panelColor
            radius: root.cornerRadius

            Column {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: includePanel.titleHeight / 2
                spacing: GuiSettings.verticalGap * 6

                // The linter does not follow ids into the delegate without a component-bound pragma, which
                // the formatter of this Qt cuts.
                // qmllint disable unqualified
                DelegateRepeater {
                    id: optionRepeater
                    rows: {
                        const manager = root.libraryManager;
                        if (!manager)
                            return [];
                        if (root.filterType === KXLibraryQmlHelper.LFChannelFilter)
                            return [{
                                    "text": "Preamp",
                                    "driver": manager.optionPreampDriver
                                }, {
                                    "text": "Name",
                                    "driver": manager.optionNameDriver
                                }, {
                                    "text": "Colour",
                                    "driver": manager.optionColourDriver
                                }];
                        if (root.filterType === KXLibraryQmlHelper.LFPEQFilter)
                            return [{
                                    "text": "Recall HPF",
                                    "driver": manager.optionHpfDriver
                                }];
                        return [];
                    }

                    LatchingButton {
                        id: optionButton

                        required property var modelData

                        objectName: "option" + modelData.text.replace(" ", "")
                        width: root.buttonWidth
                        height: root.buttonHeight
                        text: modelData.text
                        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                        driver: modelData.driver ? modelData.driver : optionButton.defaultDriver
                        userPermissionEnabled: recallPermission.hasPermission
                        onUserPermissionBlocked: root.blocked(recallPermission)
                    }
                }
                // qmllint enable unqualified
            }
        }
        Rectangle {
            objectName: "classPanel"
            anchors.fill: parent
            anchors.margins: GuiSettings.horizontalGap
            visible: root.libTypeMenuModel !== null
            color: "#111111"
            border.color: "black"
            border.width: 1
            radius: root.cornerRadius

            KXListBox {
                id: classList
                objectName: "classList"
                anchors.fill: parent
                anchors.margins: GuiSettings.horizontalGap
                model: root.libTypeMenuModel ? root.libTypeMenuModel.items : null
                emptyMessage: ""
                leftHandSideIcon: root.isFxChannel
                leftHandSideText: root.isFxChannel
                onActionClick: index => classList.currentIndex = index
            }
        }
    }

    // Centre: the chosen library's name over the libraries.
    Item {
        id: centre
        x: root.columnWidth + GuiSettings.horizontalGap
        width: 2 * root.columnWidth - 2 * GuiSettings.horizontalGap
        height: root.height

        Text {
            objectName: "factoryName"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 0
            height: root.selectionAreaHeight
            verticalAlignment: Text.AlignVCenter
            visible: !root.isUser
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.largePixelSize
            text: root.selectedLibName
        }
        TextEditBox {
            id: nameEdit
            objectName: "nameEdit"
            anchors.horizontalCenter: parent.horizontalCenter
            y: (root.selectionAreaHeight - height) / 2
            width: Math.round(0.9 * centre.width)
            height: root.buttonHeight
            visible: root.isUser && root.bLibSelected
            radius: root.cornerRadius
            maxLen: 18
            dialogText: "Enter library name:"
            useCachedBoxTextInPopup: true
            onPressedSignal: {
                root.renameRow = root.libraryListBox.currentIndex;
                const item = root.itemAt(root.menuModel, root.renameRow);
                root.renameNumber = item ? item.value : -1;
            }
            onBoxTextAccepted: text => root.renameCached(text)
        }
        MouseArea {
            objectName: "nameEditBlocker"
            anchors.fill: nameEdit
            visible: nameEdit.visible && !modifyPermission.hasPermission
            onClicked: root.blocked(modifyPermission)
        }
        KXListBox {
            id: libraryListBox
            objectName: "libraryList"
            anchors.top: parent.top
            anchors.topMargin: root.selectionAreaHeight
            anchors.bottom: parent.bottom
            width: parent.width
            model: root.menuModel ? root.menuModel.items : null
            emptyMessage: ""
            leftHandSideIcon: root.isFxChannel
            enlargeImageIconSize: root.isFxChannel
            onActionClick: index => {
                libraryListBox.currentIndex = index;
                root.cachedCurrentIndex = index;
                const item = root.itemAt(root.menuModel, index);
                if (item)
                    root.saveLibToDataCache(item.type, item.value);
            }
        }
    }

    // Right: factory or user libraries, and the actions.
    Item {
        id: rightColumn
        x: 3 * root.columnWidth
        width: root.columnWidth
        height: root.height

        HorizontalSelectionList {
            id: sideList
            objectName: "sideList"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.top
            anchors.verticalCenterOffset: root.selectionAreaHeight / 2
            height: root.buttonHeight
            itemWidth: Math.min(root.buttonWidth, rightColumn.width / 2)
            isCenterText: true
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            model: ListModel {
                ListElement {
                    buttonText: "Factory"
                    buttonIcon: "qrc:/LibFactoryIcon"
                }
                ListElement {
                    buttonText: "User"
                    buttonIcon: "qrc:/LibUsersIcon"
                }
            }
            currentIndex: root.rightHorizontalSelectionListIndex
            onPressed: DataCache.rightHorizontalSelectionList = currentIndex
            onCurrentIndexChanged: root.sideChanged(currentIndex)
        }
        Column {
            anchors.top: parent.top
            anchors.topMargin: root.selectionAreaHeight
            width: parent.width

            // The linter does not follow ids into the delegate without a component-bound pragma, which the
            // formatter of this Qt cuts.
            // qmllint disable unqualified
            Repeater {
                model: [{
                        "name": "recall",
                        "text": "Recall",
                        "icon": "qrc:/RecallIcon"
                    }, {
                        "name": "overwrite",
                        "text": "Overwrite",
                        "icon": "qrc:/OverwriteIcon"
                    }, {
                        "name": "storeNew",
                        "text": "Store New",
                        "icon": "qrc:/SaveIcon"
                    }, {
                        "name": "delete",
                        "text": "Delete",
                        "icon": "qrc:/DeleteIcon"
                    }]

                Item {
                    id: place

                    required property var modelData
                    readonly property var permission: modelData.name === "recall" ? recallPermission : (modelData.name === "storeNew" ? storePermission : modifyPermission)

                    width: rightColumn.width
                    height: (root.height - root.selectionAreaHeight) / 4

                    ButtonWithLeftIcon {
                        objectName: place.modelData.name + "Button"
                        anchors.centerIn: parent
                        width: Math.round(1.2 * root.buttonWidth)
                        height: root.buttonHeight
                        buttonText: place.modelData.text
                        textColor: "white"
                        iconSource: place.modelData.icon
                        longestTextWidth: longestCaption.advanceWidth
                        border.color: "black"
                        enabled: {
                            switch (place.modelData.name) {
                            case "recall":
                                return root.bLibSelected;
                            case "storeNew":
                                return root.isUser;
                            default:
                                return root.bLibSelected && root.isUser;
                            }
                        }
                        userPermissionEnabled: place.permission.hasPermission
                        onUserPermissionBlocked: root.blocked(place.permission)
                        onClicked: {
                            switch (place.modelData.name) {
                            case "recall":
                                root.recallSelected();
                                break;
                            case "overwrite":
                                root.presentLibActionPopup(overwriteDialogComponent);
                                break;
                            case "storeNew":
                                root.storeNew();
                                break;
                            default:
                                root.presentLibActionPopup(deleteDialogComponent);
                            }
                        }
                    }
                }
            }
            // qmllint enable unqualified
        }
    }

    // The linter does not follow ids into components without a component-bound pragma, which the formatter
    // of this Qt cuts.
    // qmllint disable unqualified
    Component {
        id: nameDialogComponent
        RenamePopupDialog {
            objectName: "libraryNameDialog"
            text: ""
            maximumLength: 18
            dialogText: "Enter new library name:"
            onAccepted: validatedText => root.storeNamed(validatedText)
        }
    }
    Component {
        id: limitDialogComponent
        TwoButtonPopupDialog {
            objectName: "libraryLimitDialog"
            onClosed: closePopup()
        }
    }
    Component {
        id: deleteDialogComponent
        TwoButtonPopupDialog {
            objectName: "libraryDeleteDialog"
            buttonModel: yesNo
            onClosed: right => {
                root.confirmAction(false, right);
                closePopup();
            }
        }
    }
    Component {
        id: overwriteDialogComponent
        TwoButtonPopupDialog {
            objectName: "libraryOverwriteDialog"
            buttonModel: yesNo
            onClosed: right => {
                root.confirmAction(true, right);
                closePopup();
            }
        }
    }
    // qmllint enable unqualified
}
