// The scene manager screen: the scenes of the user's range, or online the console's cue list, with the
// recall panel (go, auto increment, recall filter, cross-fade time), the modify panel (store, overwrite,
// delete, rename and the cue edits), each scene's copy, paste and reset menu and the mix reset.
// Made by address only: in a document that imports VODaz its name is the scene manager's C++ type.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import PersistentLocalSettingsSingleton
import GuiSettingsSingleton

Item {
    id: root

    readonly property var sceneManager: ConnectionInterface.sceneManager
    readonly property var connectionManager: ConnectionInterface.connectionManager
    readonly property bool cueMode: sceneManager ? sceneManager.cueListActive : false
    readonly property int sceneNameLenMax: 16
    readonly property bool bSceneSelected: sceneList.currentIndex !== -1
    readonly property bool bSceneEnabled: cueMode ? sceneList.isEnabled(sceneList.currentIndex) : true
    readonly property int sceneIndexSceneModel: selectedItem ? selectedItem.value : 0
    readonly property int selectedSceneIndex: cueMode ? sceneIndexSceneModel : (sceneManager ? sceneManager.typeIndexFromListIndex(sceneList.currentIndex) : -1)
    readonly property bool bValidSceneSelected: bSceneSelected && selectedItem !== null && selectedItem.type !== SceneManager.EMPTY
    readonly property string selectedSceneName: bValidSceneSelected ? selectedItem.buttonText : ""
    property string cachedSceneNameForPopup: ""
    property int cachedSceneIndexForPopup: -1
    // The right of the scene the name dialog renames, taken when it opens: the selection may move on.
    property var renamePermission: null
    readonly property bool showSceneNumber: !cueMode
    property int recallFilterPopupHandle: -1
    // The recall filter popup; without it (or without the scene filter holders) the button is disabled.
    property Component recallFilterPopupComponent: Component {
        SceneRecallFilter {
        }
    }
    readonly property var sceneFilterManager: ConnectionInterface.sceneFilterManager ?? null
    // The item of the selected row, re-read whenever the row or the list's rows change.
    property var selectedItem: null
    readonly property var listModel: {
        if (!sceneManager)
            return null;
        const menu = strip.currentIndex === 1 ? sceneManager.filteredCueMenuModel : sceneManager.filteredSceneMenuModel;
        return menu ? menu.items : null;
    }
    readonly property bool canGo: bValidSceneSelected && bSceneEnabled
    readonly property bool recallFilterAvailable: recallFilterPopupComponent !== null && sceneFilterManager !== null
    readonly property alias sceneList: sceneList
    readonly property alias strip: strip

    function cacheSelectedSceneInfo() {
        cachedSceneNameForPopup = selectedSceneName;
        cachedSceneIndexForPopup = selectedSceneIndex;
    }
    // Open bounds (0xFFFF) let every scene through.
    function sceneInRange(scene) {
        const from = sceneManager.sceneFrom;
        const to = sceneManager.sceneTo;
        return (from === 0xFFFF || scene >= from) && (to === 0xFFFF || scene <= to);
    }
    function itemAt(row) {
        return listModel && row >= 0 && row < listModel.count ? listModel.get(row) : null;
    }
    function refreshSelectedItem() {
        selectedItem = itemAt(sceneList.currentIndex);
    }
    // The row the console (or this screen) has chosen as the next scene or cue.
    function updateSelection() {
        if (!sceneManager)
            return;
        sceneList.currentIndex = sceneManager.listIndexFromActiveIndex(sceneManager.nextActiveIndex);
        refreshSelectedItem();
        Qt.callLater(showSelection);
    }
    function showSelection() {
        if (sceneList.currentIndex >= 0)
            sceneList.listView.positionViewAtIndex(sceneList.currentIndex, ListView.Visible);
    }
    function syncStrip() {
        strip.currentIndex = cueMode && strip.count > 1 ? 1 : 0;
    }
    // Offline there is no cue list to follow.
    function enforceOfflineSceneMode() {
        if (sceneManager && connectionManager.offlineMode && sceneManager.cueListActive)
            sceneManager.cueListActive = false;
    }
    function rowText(item) {
        if (!item)
            return "";
        if (showSceneNumber)
            return (item.value + 1) + ") " + item.buttonText;
        return (item.cueNum ? item.cueNum : "N/A") + " " + item.buttonText;
    }
    // The scene whose state the console holds now; in cue mode no row is marked.
    function isCurrentScene(item) {
        return !cueMode && item !== null && item.value === sceneManager.currentSceneIndex;
    }
    function refuse(permission) {
        mainPage.userPermissionBlocked(permission.noPermissionText);
    }
    // "Recall" asks "Recall Scene" / "This will recall scene: ..."; onYes acts on the right-hand button,
    // only while the user still holds the permission: the console may take it while the question is open.
    function ask(action, name, permission, onYes) {
        return mainWindow.openDialog(questionComponent, {
                "kind": "sceneQuestion",
                "line1Text": action + " Scene",
                "line2Text": "This will " + action.toLowerCase() + " scene:<br>" + name + "<br><br>Continue?"
            }, right => {
                if (!right)
                    return;
                if (permission.demand())
                    onYes();
            });
    }
    function askRecall() {
        cacheSelectedSceneInfo();
        const index = cachedSceneIndexForPopup;
        ask("Recall", cachedSceneNameForPopup, recallPermission, () => sceneManager.recallScene(index));
    }
    function askOverwrite() {
        const index = cachedSceneIndexForPopup;
        const name = cachedSceneNameForPopup;
        ask("Overwrite", name, modifyPermission, () => sceneManager.storeScene(index, name, true));
    }
    function askDelete() {
        cacheSelectedSceneInfo();
        const index = cachedSceneIndexForPopup;
        ask("Delete", cachedSceneNameForPopup, modifyPermission, () => sceneManager.deleteScene(index));
    }
    function storeNew() {
        cacheSelectedSceneInfo();
        storeCached();
    }
    // The slot may have been stored since the screen last looked: then the store becomes an overwrite.
    // The linter takes SceneManager here for this document, not for the C++ type the import gives.
    function storeCached() {
        const result = sceneManager.storeScene(cachedSceneIndexForPopup, cachedSceneNameForPopup, false);
        if (result === SceneManager.EXISTS) // qmllint disable
            askOverwrite();
        else if (result !== 0)
            console.error("We have a problem - storeCurrentScene index:", sceneList.currentIndex, "name:", cachedSceneNameForPopup, "result:", result);
    }
    function overwrite() {
        cacheSelectedSceneInfo();
        askOverwrite();
    }
    function rename() {
        cacheSelectedSceneInfo();
        renamePermission = renameButton.permission;
        renameBox.openEditDialog();
    }
    function openRecallFilter() {
        if (!recallFilterAvailable)
            return;
        cacheSelectedSceneInfo();
        sceneFilterManager.sceneFilterDrivers.setSceneIndex(selectedSceneIndex);
        recallFilterPopupHandle = popupMgr.createPopup(recallFilterHost, {
                "kind": "recallFilter",
                "sceneName": cachedSceneNameForPopup
            });
    }
    function openItemMenu(row) {
        if (cueMode || !sceneManager)
            return;
        const item = itemAt(row);
        if (!item)
            return;
        const scene = sceneManager.typeIndexFromListIndex(row);
        cachedSceneIndexForPopup = scene;
        cachedSceneNameForPopup = item.type === SceneManager.STORED ? item.buttonText : "";
        // A paste writes the scene as a store (an empty slot) or an overwrite (a stored one) would; a reset
        // empties it as a delete does. The menu and the question test the right again when pressed.
        const stored = item.type !== SceneManager.EMPTY;
        mainPage.showItemOptionsDialog({
                "kind": "sceneOptions",
                "title": "Scene " + (scene + 1),
                "channelIndex": scene,
                "copyPasteReset": {
                    "cprType": CopyPasteResetDriver.CPR_TYPE_SCENE,
                    "canCopy": true,
                    "canPaste": true,
                    "canReset": true,
                    "pasteRights": [stored ? QtUserPermissionManager.USER_PERMISSION_SCENE_MODIFY : QtUserPermissionManager.USER_PERMISSION_SCENE_STORE],
                    "resetRights": [QtUserPermissionManager.USER_PERMISSION_SCENE_MODIFY],
                    "pasteConfirm": () => root.confirmPaste(scene),
                    "resetConfirm": () => root.confirmReset(scene)
                }
            });
    }
    // Each answers whether the menu may act at once; otherwise the screen's own dialog acts on yes.
    function confirmPaste(scene) {
        const target = sceneManager.fullSceneMenuModel.items.get(scene);
        if (!target || target.type === SceneManager.EMPTY)
            return true;
        ask("Overwrite", cachedSceneNameForPopup, modifyPermission, () => {
                mainPage.titleBar.showInformationMessage("Pasted Scene " + (scene + 1));
                ConnectionInterface.copyPasteResetDriver.paste(CopyPasteResetDriver.CPR_TYPE_SCENE, scene);
            });
        return false;
    }
    function confirmReset(scene) {
        ask("Reset", cachedSceneNameForPopup, modifyPermission, () => {
                mainPage.titleBar.showInformationMessage("Reset Scene " + (scene + 1));
                ConnectionInterface.copyPasteResetDriver.reset(CopyPasteResetDriver.CPR_TYPE_SCENE, scene);
            });
        return false;
    }
    function openResetMix() {
        if (resetPermission.demand())
            popupMgr.createPopup(resetMixComponent, {
                    "kind": "resetMix"
                });
    }

    onVisibleChanged: {
        enforceOfflineSceneMode();
        if (visible) {
            syncStrip();
            updateSelection();
        }
    }
    Component.onCompleted: {
        enforceOfflineSceneMode();
        syncStrip();
        updateSelection();
    }

    UserPermissionItem {
        id: recallPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_SCENE_RECALL
    }
    UserPermissionItem {
        id: storePermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_SCENE_STORE
    }
    UserPermissionItem {
        id: modifyPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_SCENE_MODIFY
    }
    UserPermissionItem {
        id: prefsPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_SCENE_PREFS
    }
    UserPermissionItem {
        id: cueListPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_CUELIST_MODIFY
    }
    UserPermissionItem {
        id: resetPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_RESET_MIX_SETTINGS
    }

    Connections {
        target: root.sceneManager
        function onNextActiveIndexChanged() {
            root.updateSelection();
        }
        function onCueListActiveChanged() {
            root.enforceOfflineSceneMode();
            root.syncStrip();
            root.updateSelection();
        }
        function onFilteredSceneMenuModelChanged() {
            root.updateSelection();
        }
        function onFilteredCueMenuModelChanged() {
            root.updateSelection();
        }
    }
    Connections {
        target: root.connectionManager
        function onOfflineModeChanged() {
            root.enforceOfflineSceneMode();
            root.syncStrip();
        }
    }
    // A list whose rows moved keeps following the same scene or cue.
    Connections {
        target: root.listModel
        function onRowsInserted() {
            root.updateSelection();
        }
        function onRowsRemoved() {
            root.updateSelection();
        }
        function onRowsMoved() {
            root.updateSelection();
        }
        function onModelReset() {
            root.updateSelection();
        }
    }
    Connections {
        target: root.sceneFilterManager ? root.sceneFilterManager.sceneFilterDrivers : null
        ignoreUnknownSignals: true
        function onIndexOutOfRange() {
            if (root.recallFilterPopupHandle !== -1)
                popupMgr.destroyPopupById(root.recallFilterPopupHandle);
        }
    }
    // The cross-fade of the selected scene, as the range control reads and writes it.
    QtObject {
        id: crossFadeDriver

        property int value: 0

        function min() {
            return 0;
        }
        function max() {
            return 20000;
        }

        onValueChanged: {
            if (root.selectedItem && value !== root.selectedItem.crossFade)
                root.sceneManager.setCrossFade(root.sceneList.currentIndex, value);
        }
    }
    Binding {
        target: crossFadeDriver
        property: "value"
        value: root.selectedItem ? root.selectedItem.crossFade : 0
    }
    // The name dialog; it starts from the name of the scene it was opened for and keeps its own text
    // while the console's selection moves on.
    TextEditBase {
        id: renameBox
        dialogText: "Enter scene name:"
        maxLen: root.sceneNameLenMax
        useCachedBoxTextInPopup: true
        onBoxTextAccepted: text => {
            if (root.renamePermission && root.renamePermission.demand())
                root.sceneManager.renameScene(text, root.cachedSceneIndexForPopup);
        }
    }
    Binding {
        target: renameBox
        property: "boxText"
        value: root.selectedSceneName
    }
    ListModel {
        id: sceneRowOnly
        ListElement {
            buttonText: "All Scenes"
        }
    }
    ListModel {
        id: sceneAndCueRows
        ListElement {
            buttonText: "All Scenes"
        }
        ListElement {
            buttonText: "Cue List"
        }
    }

    // The linter does not follow ids into components without a component-bound pragma, which the
    // formatter of this Qt cuts.
    // qmllint disable unqualified
    Component {
        id: questionComponent
        TwoButtonAutoClosingPopupDialog {
            buttonModel: yesNo
            onClosed: closePopup()
        }
    }
    Component {
        id: resetMixComponent
        PopupWindow {
            id: resetMixWindow
            objectName: "resetMixWindow"
            title: "Reset Mix Settings"
            contentWidth: Math.round(0.75 * mainWindow.width)
            contentHeight: Math.round(0.75 * mainWindow.height)
            titleBarHeight: Math.round(64 * heightScalingFactor)
            hasCloseButton: true
            backgroundBlocking: true
            delegate: Component {
                Item {
                    SetupRoles {
                        objectName: "setupRoles"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.round(0.6 * mainWindow.width)
                        height: parent.height
                        hostPopup: resetMixWindow
                    }
                }
            }
        }
    }
    // Holds the recall filter popup, so that its closing commits the filter whatever closes it.
    Component {
        id: recallFilterHost
        Loader {
            property string sceneName: ""

            // The popup's host (the popup manager's loader) closes it.
            readonly property var host: parent

            function closePopup() {
                host.closePopup();
            }

            sourceComponent: root.recallFilterPopupComponent
            onLoaded: {
                item.sceneName = Qt.binding(() => sceneName);
                item.closed.connect(closePopup);
            }
            Component.onDestruction: {
                root.recallFilterPopupHandle = -1;
                if (root.sceneFilterManager)
                    root.sceneFilterManager.sceneFilterDrivers.commitChanges();
            }
        }
    }
    Component {
        id: rowContent
        Item {
            id: content

            property var model
            property int index: -1
            property var control
            readonly property var item: model && model.qtObject ? model.qtObject : null
            readonly property real iconSize: 0.4 * sceneList.delegateHeight

            anchors.fill: parent

            Text {
                objectName: "rowText"
                x: horizontalGap
                width: icons.x - x - horizontalGap
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: sceneList.fontPixelSize
                text: root.rowText(content.item)
            }
            Row {
                id: icons
                anchors.right: parent.right
                anchors.rightMargin: horizontalGap
                anchors.verticalCenter: parent.verticalCenter
                spacing: horizontalGap

                Repeater {
                    model: [{
                            "name": "currentMark",
                            "source": "qrc:/RightGreenTriangle"
                        }, {
                            "name": "crossFadeMark",
                            "source": "qrc:/ClockIcon"
                        }, {
                            "name": "filterMark",
                            "source": "qrc:/FilterButtonIcon"
                        }, {
                            "name": "storedMark",
                            "source": "qrc:/TickGreen"
                        }]

                    Item {
                        required property var modelData
                        readonly property bool shown: {
                            const item = content.item;
                            if (!item)
                                return false;
                            switch (modelData.name) {
                            case "currentMark":
                                return root.isCurrentScene(item);
                            case "crossFadeMark":
                                return item.crossFade > 0;
                            case "filterMark":
                                return item.imageSource !== "";
                            }
                            return item.type === SceneManager.STORED;
                        }
                        width: content.iconSize
                        height: content.iconSize

                        VectorImage {
                            objectName: parent.modelData.name
                            anchors.fill: parent
                            imageWidth: 64
                            imageHeight: 64
                            fillMode: Image.PreserveAspectFit
                            visible: parent.shown
                            source: parent.shown ? parent.modelData.source : ""
                        }
                    }
                }
            }
        }
    }

    // qmllint enable unqualified
    Item {
        id: topStrip
        x: 0
        y: verticalGap
        width: root.width
        height: buttonHeight

        HorizontalSelectionList {
            id: strip
            objectName: "modeStrip"
            height: parent.height
            itemWidth: Math.round(1.5 * buttonWidth)
            margins: Math.round(3 * heightScalingFactor)
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            isCenterText: true
            model: root.connectionManager.offlineMode ? sceneRowOnly : sceneAndCueRows
            onModelChanged: root.syncStrip()
            // The console's cue-list mode is a scene preference beside auto increment: without the right the
            // choice is refused and the strip shows the console's mode again.
            onPressed: {
                const cueRow = strip.currentIndex === 1;
                if (!root.sceneManager || root.sceneManager.cueListActive === cueRow)
                    return;
                if (!prefsPermission.hasPermission) {
                    root.syncStrip();
                    root.refuse(prefsPermission);
                    return;
                }
                root.sceneManager.cueListActive = cueRow;
            }
        }
        StandardButton {
            id: resetMixButton
            objectName: "resetMixButton"
            anchors.right: parent.right
            width: buttonWidth
            height: parent.height
            text: "Reset Mix..."
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            onPressedSignal: root.openResetMix()
        }
    }

    Rectangle {
        id: listFrame
        anchors.top: topStrip.bottom
        anchors.topMargin: verticalGap
        anchors.bottom: parent.bottom
        anchors.bottomMargin: verticalGap
        width: Math.round((root.width - horizontalGap) / 2)
        color: theme.colors.content_background
        radius: cornerRadius

        KXListBox {
            id: sceneList
            objectName: "sceneList"

            function isEnabled(index) {
                const item = root.itemAt(index);
                if (!item)
                    return false;
                return !root.cueMode || root.sceneInRange(item.value);
            }
            function selectIndex(index) {
                if (!root.sceneManager)
                    return;
                root.sceneManager.setNextActiveIndex(root.sceneManager.typeIndexFromListIndex(index));
                root.updateSelection();
            }
            // The row follows the manager, never the model alone.
            function resetSelection() {
                root.updateSelection();
            }

            // Rows made before the list has its height would keep an offset from its top.
            model: listView.height > 0 ? root.listModel : null
            showIndex: true
            fontSizeValidationString: makeFontValidationString(root.sceneNameLenMax)
            delegate: rowContent
            emptyMessage: root.cueMode ? "No Cues" : "No Scenes"
            listView.highlightMoveDuration: 100
            onCurrentIndexChanged: root.refreshSelectedItem()
            onActionRightClick: index => {
                if (!PersistentLocalSettings.doubleClickMenu.value)
                    root.openItemMenu(index);
            }
            onActionDoubleClick: index => {
                if (PersistentLocalSettings.doubleClickMenu.value)
                    root.openItemMenu(index);
            }
        }
    }

    Item {
        id: panels
        anchors.top: listFrame.top
        anchors.bottom: listFrame.bottom
        anchors.left: listFrame.right
        anchors.leftMargin: horizontalGap
        anchors.right: parent.right

        readonly property real cellWidth: Math.round((width - 3 * horizontalGap) / 2)
        // Three rows fill the modify panel in cue mode; the recall panel's two take the same height.
        readonly property real cellHeight: Math.min(2 * buttonHeight, Math.round((recallPanel.height - recallPanel.titleHeight - 6 * verticalGap) / 3))
        readonly property real captionSize: GuiSettings.fontSettings.largePixelSize

        TitledPanel {
            id: recallPanel
            objectName: "recallPanel"
            width: parent.width
            height: Math.round((parent.height - verticalGap) / 2)
            title: "Recall"
            radius: cornerRadius

            Grid {
                anchors.top: parent.top
                anchors.topMargin: recallPanel.titleHeight + 2 * verticalGap
                anchors.left: parent.left
                anchors.leftMargin: horizontalGap
                columns: 2
                columnSpacing: horizontalGap
                rowSpacing: 2 * verticalGap

                ButtonWithLeftIcon {
                    id: goButton
                    objectName: "goButton"
                    width: panels.cellWidth
                    height: panels.cellHeight
                    enabled: root.canGo
                    iconSource: enabled ? "qrc:/GoIcon" : "qrc:/GoIconOff"
                    buttonText: "Go"
                    fontPixelSize: panels.captionSize
                    textColor: enabled ? appColours.kxGreen : theme.colors.buttontext
                    userPermissionEnabled: recallPermission.hasPermission
                    onClicked: root.askRecall()
                    onUserPermissionBlocked: root.refuse(recallPermission)
                }
                Item {
                    width: panels.cellWidth
                    height: panels.cellHeight

                    Text {
                        width: parent.width / 2
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignHCenter
                        color: "white"
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                        text: "Auto\nIncrement"
                    }
                    LatchingButton {
                        id: autoIncrementButton
                        objectName: "autoIncrementButton"
                        anchors.right: parent.right
                        width: parent.width / 2
                        height: parent.height
                        driver: QtObject {
                            readonly property bool value: root.sceneManager ? root.sceneManager.autoIncrement : false
                        }
                        assignDriverValue: on => {
                            if (root.sceneManager)
                                root.sceneManager.autoIncrement = on;
                        }
                        text: offOnText()
                        fontFamily: GuiSettings.fontSettings.normalFamily
                        fontPixelSize: panels.captionSize
                        autoTextColorEnable: true

                        UserPermissionBlocker {
                            anchors.fill: parent
                            enabled: !prefsPermission.hasPermission
                            text: prefsPermission.noPermissionText
                        }
                    }
                }
                ButtonWithLeftIcon {
                    id: recallFilterButton
                    objectName: "recallFilterButton"
                    width: panels.cellWidth
                    height: panels.cellHeight
                    enabled: root.canGo && root.recallFilterAvailable
                    iconSource: enabled ? "qrc:/FilterButtonIcon" : "qrc:/FilterOff"
                    buttonText: "Recall Filter"
                    fontPixelSize: panels.captionSize
                    textColor: enabled ? "#009AFF" : theme.colors.buttontext
                    onClicked: root.openRecallFilter()
                }
                Item {
                    width: panels.cellWidth
                    height: panels.cellHeight

                    Text {
                        width: parent.width / 2
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignHCenter
                        color: "white"
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                        text: "Crossfade\nTime"
                    }
                    RangeControl {
                        id: crossFadeControl
                        objectName: "crossFadeControl"
                        anchors.right: parent.right
                        width: parent.width / 2
                        height: parent.height
                        enabled: root.canGo
                        heightScalingFactor: root.height / 1416
                        valueMin: 0
                        valueMax: 20000
                        driver: crossFadeDriver
                        fontFamily: GuiSettings.fontSettings.normalFamily
                        fontPixelSize: panels.captionSize
                        text: ConnectionInterface.unitsHelper.getStringForValue(crossFadeDriver.value, UnitsHelper.SCENE_XFADE_TIME, 1)

                        UserPermissionBlocker {
                            anchors.fill: parent
                            enabled: root.bValidSceneSelected && !modifyPermission.hasPermission
                            text: modifyPermission.noPermissionText
                        }
                    }
                }
            }
        }

        TitledPanel {
            id: modifyPanel
            objectName: "modifyPanel"
            anchors.bottom: parent.bottom
            width: parent.width
            height: recallPanel.height
            title: "Modify"
            radius: cornerRadius

            Grid {
                anchors.top: parent.top
                anchors.topMargin: modifyPanel.titleHeight + 2 * verticalGap
                anchors.left: parent.left
                anchors.leftMargin: horizontalGap
                columns: 2
                columnSpacing: horizontalGap
                rowSpacing: 2 * verticalGap

                Item {
                    width: panels.cellWidth
                    height: panels.cellHeight

                    ButtonWithLeftIcon {
                        id: storeNewButton
                        objectName: "storeNewButton"
                        anchors.fill: parent
                        visible: !root.bValidSceneSelected
                        enabled: root.bSceneSelected && root.bSceneEnabled
                        iconSource: enabled ? "qrc:/Save" : "qrc:/SaveOff"
                        buttonText: "Store New"
                        fontPixelSize: panels.captionSize
                        textColor: enabled ? appColours.kxYellow : theme.colors.buttontext
                        userPermissionEnabled: storePermission.hasPermission
                        onClicked: root.storeNew()
                        onUserPermissionBlocked: root.refuse(storePermission)
                    }
                    ButtonWithLeftIcon {
                        id: overwriteButton
                        objectName: "overwriteButton"
                        anchors.fill: parent
                        visible: root.bValidSceneSelected
                        enabled: root.canGo
                        iconSource: enabled ? "qrc:/OverwriteIcon" : "qrc:/OverwriteOff"
                        buttonText: "Overwrite"
                        fontPixelSize: panels.captionSize
                        textColor: enabled ? appColours.uiOrange : theme.colors.buttontext
                        userPermissionEnabled: modifyPermission.hasPermission
                        onClicked: root.overwrite()
                        onUserPermissionBlocked: root.refuse(modifyPermission)
                    }
                }
                ButtonWithLeftIcon {
                    id: deleteButton
                    objectName: "deleteButton"
                    width: panels.cellWidth
                    height: panels.cellHeight
                    enabled: root.canGo
                    iconSource: enabled ? "qrc:/Delete" : "qrc:/DeleteOff"
                    buttonText: "Delete"
                    fontPixelSize: panels.captionSize
                    textColor: enabled ? "#FF6666" : theme.colors.buttontext
                    userPermissionEnabled: modifyPermission.hasPermission
                    onClicked: root.askDelete()
                    onUserPermissionBlocked: root.refuse(modifyPermission)
                }
                ButtonWithLeftIcon {
                    id: renameButton
                    objectName: "renameButton"

                    readonly property UserPermissionItem permission: root.bValidSceneSelected ? modifyPermission : storePermission

                    width: panels.cellWidth
                    height: panels.cellHeight
                    enabled: root.canGo
                    buttonText: "Rename"
                    fontPixelSize: panels.captionSize
                    userPermissionEnabled: permission.hasPermission
                    onClicked: root.rename()
                    onUserPermissionBlocked: root.refuse(permission)
                }
                Item {
                    width: panels.cellWidth
                    height: panels.cellHeight
                }
                ButtonWithLeftIcon {
                    id: addCueButton
                    objectName: "addCueButton"
                    width: panels.cellWidth
                    height: panels.cellHeight
                    visible: root.cueMode
                    enabled: root.bSceneEnabled || sceneList.entryCount() === 0
                    iconSource: enabled ? "qrc:/Save" : "qrc:/SaveOff"
                    buttonText: "Add New"
                    fontPixelSize: panels.captionSize
                    textColor: enabled ? appColours.kxYellow : theme.colors.buttontext
                    userPermissionEnabled: cueListPermission.hasPermission
                    onClicked: root.sceneManager.addCue(sceneList.currentIndex)
                    onUserPermissionBlocked: root.refuse(cueListPermission)
                }
                ButtonWithLeftIcon {
                    id: removeCueButton
                    objectName: "removeCueButton"
                    width: panels.cellWidth
                    height: panels.cellHeight
                    visible: root.cueMode
                    enabled: root.bSceneSelected
                    iconSource: enabled ? "qrc:/Delete" : "qrc:/DeleteOff"
                    buttonText: "Remove"
                    fontPixelSize: panels.captionSize
                    textColor: enabled ? "#FF6666" : theme.colors.buttontext
                    userPermissionEnabled: cueListPermission.hasPermission
                    onClicked: root.sceneManager.removeCue(sceneList.currentIndex)
                    onUserPermissionBlocked: root.refuse(cueListPermission)
                }
            }
        }
    }
}
