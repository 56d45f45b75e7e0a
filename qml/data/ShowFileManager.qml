// The show page: stores the current state as a new show or over a stored one, recalls, shares, renames and
// deletes the shows of the working folder, and starts a new show from a console template. In save-only
// mode (the sync screens) only storing, overwriting and renaming remain.
import QtQuick
import VODaz
import GuiSettingsSingleton
import ConnectionInterfaceSingleton

Item {
    id: root

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    readonly property int buttonHeight: theme.common.buttonHeight
    readonly property int buttonWidth: theme.common.buttonWidth * 1.2
    property int stdGuiItemWidth: 112
    property int stdGuiItemHeight: 70
    readonly property real standardWidth: width / 3
    readonly property bool bShowSelected: showList.currentIndex !== -1
    readonly property string selectedShowName: selectedItem ? selectedItem.buttonText : ""
    readonly property var showModel: showManager.shows.items
    property bool saveOnlyMode: false
    property int lastStoreNewIndex: -1
    readonly property int showNameLenMax: 16
    readonly property var showManager: ConnectionInterface.showManager
    readonly property var workingFSManager: ConnectionInterface.workingFSManager
    readonly property var selectedItem: showList.currentIndex >= 0 && showList.currentIndex < showModel.count ? showModel.get(showList.currentIndex) : null
    readonly property alias showList: showList
    property int nameDialogId: -1
    property int templatePickerId: -1

    // The first show, or none when the list is empty.
    function resetShowSelection() {
        const index = showModel.count > 0 ? 0 : -1;
        showManager.shows.currentIndex = index;
        showList.currentIndex = index;
    }
    // Every action on the working folder looks at the folder first. A read-only one is used too: the
    // show manager refuses what would write there, and the refusal says why.
    function workingFolderValid() {
        showManager.evaluateWorkingShowDirIsValid();
        return workingFSManager.workingDirIsValid || workingFSManager.workingDirIsReadOnly;
    }
    function showResult(line1, line2) {
        mainWindow.openDialog(resultComponent, {
                "kind": "showResult",
                "line1Text": line1,
                "line2Text": line2
            });
    }
    function createNewShow() {
        const result = showManager.freeShowSlotAvailable();
        if (result !== ShowManager.SUCCESS) {
            showResult("Show store failed", showManager.stringFromShowResult(result));
            return;
        }
        if (workingFolderValid())
            nameDialogId = popupMgr.createPopup(nameDialogComponent, {
                    "kind": "showName"
                });
    }
    function storeNewShow(name) {
        popupMgr.destroyPopupById(nameDialogId);
        nameDialogId = -1;
        if (!workingFolderValid())
            return;
        const result = showManager.saveCurrentShowToWorkingFolder(name);
        if (result < 0)
            showResult("Show store failed", showManager.stringFromShowResult(result));
        else
            lastStoreNewIndex = result;
    }
    function recallSelected() {
        if (!bShowSelected)
            return;
        const result = showManager.recallShow(showList.currentIndex);
        const scenes = ConnectionInterface.sceneManager.lastImportFailureCount;
        const libraries = ConnectionInterface.libraryManager.lastImportFailureCount;
        let body = showManager.stringFromShowResult(result);
        if (result === ShowManager.SUCCESS && (scenes !== 0 || libraries !== 0)) {
            body = "Failed to import: ";
            if (scenes !== 0)
                body += scenes + " " + (scenes === 1 ? "scene" : "scenes");
            if (scenes !== 0 && libraries !== 0)
                body += " and ";
            if (libraries !== 0)
                body += libraries + " " + (libraries === 1 ? "library" : "libraries");
        }
        showResult(result < 0 ? "Show Recall Failed" : "Show Recall", body);
    }
    function askRecall() {
        mainWindow.showQuestion({
                "kind": "showFile"
            }, "Show", "All current settings, scenes and libraries will be overwritten.<br>Are you sure you want to proceed?", right => {
                if (right)
                    root.recallSelected();
            });
    }
    function askOverwrite() {
        if (!workingFolderValid() || !selectedItem)
            return;
        // A show of the earlier layout cannot take the current one.
        if (selectedItem.type === 1) {
            mainWindow.showQuestion({
                    "kind": "showFile"
                }, "V1 show cannot be overwritten.", "Store a new show instead?", right => {
                    if (right)
                        root.createNewShow();
                });
            return;
        }
        mainWindow.showQuestion({
                "kind": "showFile"
            }, "Overwrite Show contents", "Are you sure you want to continue?", right => {
                if (!right || !root.workingFolderValid() || !root.bShowSelected)
                    return;
                const result = root.showManager.overwriteShow(root.showList.currentIndex);
                if (result < 0)
                    root.showResult("Show store failed", root.showManager.stringFromShowResult(result));
            });
    }
    // The person's own files in the show's folder go with it only when the question named them.
    function askDelete() {
        if (!workingFolderValid())
            return;
        const others = showManager.otherFilesOfShow(showList.currentIndex);
        const shown = others.slice(0, 5).join(", ") + (others.length > 5 ? " and " + (others.length - 5) + " more" : "");
        const question = others.length === 0 ? "Are you sure you want to continue?" : "Its folder also holds files that are not the show's, deleted with it: " + shown + "<br>Are you sure you want to continue?";
        mainWindow.showQuestion({
                "kind": "showFile"
            }, "Delete Show", question, right => {
                if (!right || !root.workingFolderValid() || !root.bShowSelected)
                    return;
                const result = root.showManager.deleteShow(root.showList.currentIndex, others);
                if (result < 0)
                    root.showResult("Show delete failed", root.showManager.stringFromShowResult(result));
            });
    }
    function askTemplate(index) {
        mainWindow.showQuestion({
                "kind": "showFile"
            }, "Current Show/Scene/Library changes will be lost.", "Are you sure you want to continue?", right => {
                if (right)
                    root.showManager.recallDefaultShow(index);
            });
    }
    function openTemplatePicker() {
        templatePickerId = popupMgr.createPopup(templatePickerComponent, {
                "kind": "showTemplate"
            });
    }
    function createFromTemplate(index) {
        popupMgr.destroyPopupById(templatePickerId);
        templatePickerId = -1;
        askTemplate(index);
    }
    function renameSelected(name) {
        if (workingFolderValid() && bShowSelected)
            showManager.renameShow(name, showList.currentIndex);
        // A refused name leaves the show's own in the box.
        nameEditor.boxText = selectedShowName;
    }
    function actionEnabled(name) {
        switch (name) {
        case "storeNew":
            return workingFSManager.workingDirIsValid || workingFSManager.workingDirIsReadOnly;
        case "newShow":
            return true;
        }
        return bShowSelected;
    }
    function actionClicked(name, button) {
        switch (name) {
        case "recall":
            askRecall();
            break;
        case "share":
            showManager.shareShow(showList.currentIndex, button);
            break;
        case "storeNew":
            createNewShow();
            break;
        case "overwrite":
            askOverwrite();
            break;
        case "delete":
            askDelete();
            break;
        case "newShow":
            openTemplatePicker();
            break;
        }
    }
    function followBusy() {
        if (showManager.busy)
            popupMgr.createNamedPopup(busyComponent, "MainPageBlockingPopUp", {
                    "kind": "busy"
                });
        else
            popupMgr.destroyPopupByName("MainPageBlockingPopUp");
    }

    Component.onCompleted: resetShowSelection()

    Connections {
        target: root.showManager
        function onRebuiltShowModelSignal() {
            root.resetShowSelection();
            if (root.lastStoreNewIndex < 0)
                return;
            const row = root.showManager.shows.indexForValue(root.lastStoreNewIndex);
            if (row >= 0)
                root.showList.listView.positionViewAtIndex(row, ListView.Contain);
            root.lastStoreNewIndex = -1;
        }
        function onBusyChanged() {
            root.followBusy();
        }
    }
    Connections {
        target: root.showManager.shows
        function onCurrentIndexChanged() {
            root.showList.currentIndex = root.showManager.shows.currentIndex;
        }
    }
    // A working folder that turns invalid empties the list without a rebuild: no stale choice may stay.
    Connections {
        target: root.showModel
        function onCountChanged() {
            if (root.showList.currentIndex >= root.showModel.count)
                root.resetShowSelection();
        }
    }
    Connections {
        target: ConnectionInterface.connectionManager
        function onCleanupSignal() {
            root.lastStoreNewIndex = -1;
        }
    }
    Binding {
        target: nameEditor
        property: "boxText"
        value: root.selectedShowName
    }

    // The linter does not follow ids into components without a component-bound pragma, which the formatter
    // of this Qt cuts.
    // qmllint disable unqualified
    Component {
        id: resultComponent
        TwoButtonPopupDialog {
            buttonModel: okButton
            showHorizontalButtonDivider: false
            onClosed: closePopup()
        }
    }
    Component {
        id: nameDialogComponent
        RenamePopupDialog {
            objectName: "showNameDialog"
            text: ""
            maximumLength: root.showNameLenMax
            dialogText: "Enter new show name:"
            onAccepted: validatedText => root.storeNewShow(validatedText)
        }
    }
    Component {
        id: templatePickerComponent
        Item {
            objectName: "templatePicker"

            Rectangle {
                anchors.centerIn: parent
                width: Math.round(550 * widthScalingFactor)
                height: Math.round(680 * heightScalingFactor)
                radius: 10 * widthScalingFactor
                border.color: "black"
                border.width: 2
                gradient: Gradient {
                    GradientStop {
                        position: 0.0
                        color: "#4D4E4E"
                    }
                    GradientStop {
                        position: 1.0
                        color: "#2a2a2a"
                    }
                }

                // Presses on the panel stay here instead of reaching the modal background, which closes it.
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.AllButtons
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: Math.round(30 * heightScalingFactor)
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.largePixelSize
                    text: "New Show Template"
                }
                PickerList {
                    id: templateList
                    objectName: "templateList"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: Math.round(100 * heightScalingFactor)
                    width: Math.round(280 * widthScalingFactor)
                    height: Math.round(420 * heightScalingFactor)
                    itemHeight: height / 5
                    fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                    menuModel: root.showManager.defaultShowTypes
                }
                StandardButton {
                    objectName: "createNewButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: templateList.bottom
                    anchors.topMargin: Math.round(40 * heightScalingFactor)
                    width: Math.round(170 * widthScalingFactor)
                    height: Math.round(100 * heightScalingFactor)
                    text: "Create New"
                    fontFamily: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                    onPressedSignal: root.createFromTemplate(templateList.currentIndex)
                }
            }
        }
    }
    Component {
        id: busyComponent
        Item {
            objectName: "showBusyLayer"

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                hoverEnabled: true
                onWheel: wheel => wheel.accepted = true
            }
            Rectangle {
                readonly property real inset: Math.min(parent.width, parent.height) / 10
                anchors.fill: parent
                anchors.margins: inset
                gradient: theme.colors.backgroundGradient
                radius: 10
                border.color: "black"
                border.width: 1

                Text {
                    objectName: "busyText"
                    anchors.centerIn: parent
                    horizontalAlignment: Text.AlignHCenter
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.largePixelSize
                    text: root.showManager.busyReason + "\nPlease wait"
                }
            }
        }
    }

    // qmllint enable unqualified
    TextMetrics {
        id: longestCaption
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        text: "Store New"
    }

    // Left: the actions, in groups under their captions.
    Rectangle {
        id: actionBox
        objectName: "actionBox"
        x: root.horizontalGap / 2
        y: root.verticalGap
        width: root.standardWidth - root.horizontalGap
        height: root.height - 2 * root.verticalGap
        color: "transparent"
        border.color: theme.colors.titled_panel_bordercolor
        border.width: 3
        radius: root.cornerRadius

        Column {
            id: actions

            readonly property real buttonWidth: Math.min(root.buttonWidth, actionBox.width - 2 * root.horizontalGap)

            anchors.horizontalCenter: parent.horizontalCenter
            y: 0.05 * actionBox.height + (root.saveOnlyMode ? height / 10 : 0)
            height: 0.9 * actionBox.height
            spacing: 3.5 * root.verticalGap

            // The linter does not follow ids into the delegate without a component-bound pragma, which the
            // formatter of this Qt cuts.
            // qmllint disable unqualified
            Repeater {
                model: [{
                        "name": "recall",
                        "caption": "From local",
                        "text": "Recall",
                        "colour": "lime",
                        "icon": "qrc:/GoIcon",
                        "saveOnly": false
                    }, {
                        "name": "share",
                        "caption": "",
                        "text": "Share",
                        "colour": "lime",
                        "icon": "qrc:/ShareIcon",
                        "saveOnly": false
                    }, {
                        "name": "storeNew",
                        "caption": "To local",
                        "text": "Store New",
                        "colour": "#E2B116",
                        "icon": "qrc:/SaveIcon",
                        "saveOnly": true
                    }, {
                        "name": "overwrite",
                        "caption": "Existing local Show",
                        "text": "Overwrite",
                        "colour": "#FF2E00",
                        "icon": "qrc:/OverwriteIcon",
                        "saveOnly": true
                    }, {
                        "name": "delete",
                        "caption": "",
                        "text": "Delete",
                        "colour": "#FF6666",
                        "icon": "qrc:/Delete",
                        "saveOnly": false
                    }, {
                        "name": "newShow",
                        "caption": "To current state",
                        "text": "New...",
                        "colour": "cyan",
                        "icon": "qrc:/NewDocIcon",
                        "saveOnly": false
                    }]

                ButtonWithLeftIcon {
                    id: actionButton

                    required property var modelData

                    objectName: modelData.name + "Button"
                    width: actions.buttonWidth
                    height: root.buttonHeight
                    visible: modelData.saveOnly || !root.saveOnlyMode
                    enabled: root.actionEnabled(modelData.name)
                    buttonText: modelData.text
                    textColor: modelData.colour
                    iconSource: modelData.icon
                    longestTextWidth: longestCaption.advanceWidth
                    onClicked: root.actionClicked(modelData.name, actionButton)

                    Text {
                        objectName: "caption"
                        anchors.left: parent.left
                        anchors.bottom: parent.top
                        anchors.bottomMargin: root.verticalGap / 2
                        visible: text !== ""
                        color: "white"
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                        text: actionButton.modelData.caption
                    }
                }
            }
            // qmllint enable unqualified
        }
    }

    // Middle: the selected show's name.
    Rectangle {
        id: nameBox
        objectName: "nameBox"
        x: root.standardWidth + root.horizontalGap / 2
        y: root.verticalGap
        width: root.standardWidth - root.horizontalGap
        height: root.height - 2 * root.verticalGap
        color: "transparent"
        border.color: theme.colors.titled_panel_bordercolor
        border.width: 3
        radius: root.cornerRadius

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: nameEditor.top
            anchors.bottomMargin: root.verticalGap
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            text: "Name (Touch to rename):"
        }
        TextEditBox {
            id: nameEditor
            objectName: "nameEditor"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 0.2 * nameBox.height
            width: Math.min(2 * root.stdGuiItemWidth, nameBox.width - 2 * root.horizontalGap)
            height: root.stdGuiItemHeight
            radius: root.cornerRadius
            maxLen: root.showNameLenMax
            dialogText: "Enter show name:"
            enabled: root.bShowSelected
            opacity: enabled ? 1.0 : 0.5
            onBoxTextAccepted: text => root.renameSelected(text)
        }
        Text {
            objectName: "showContents"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 5 * root.verticalGap
            textFormat: Text.RichText
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            text: "A show stores:<br>- Current settings<br>- All scenes<br>- All libraries"
        }
    }

    // Right: the shows of the working folder.
    TitledPanel {
        id: showPanel
        objectName: "showPanel"
        x: 2 * root.standardWidth + root.horizontalGap / 2
        y: root.verticalGap
        width: root.standardWidth - root.horizontalGap
        height: root.height - 2 * root.verticalGap
        title: "Local Shows"
        color: GuiSettings.panelColor
        borderWidth: 1
        borderColor: "black"
        radius: root.cornerRadius

        Item {
            x: root.horizontalGap
            y: showPanel.titleHeight + root.verticalGap
            width: showPanel.width - 2 * root.horizontalGap
            height: showPanel.height - y - root.verticalGap

            KXListBox {
                id: showList
                objectName: "showList"

                // The choice lives in the show manager's list, which the selection follows.
                function selectIndex(index) {
                    root.showManager.shows.currentIndex = index;
                    showList.currentIndex = index;
                }

                model: root.showModel
                showModelValue: true
                showTypeText: true
                fontSizeValidationString: makeFontValidationString(root.showNameLenMax)
                largeFontSize: root.saveOnlyMode ? GuiSettings.fontSettings.normalPixelSize : GuiSettings.fontSettings.largePixelSize
                smallFontSize: root.saveOnlyMode ? GuiSettings.fontSettings.smallPixelSize : GuiSettings.fontSettings.normalPixelSize
                onActionRightClick: index => {
                    const item = root.showModel.get(index);
                    if (GuiSettings.desktopMode && item)
                        mainPage.showRevealInExplorer(item.subtext, true);
                }
            }
        }
    }
}
