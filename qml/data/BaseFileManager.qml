// Two lists of one kind of file, the console's memory (local) and the working folder (working), with the
// copies between them, the overwrites of a chosen row and the deletion of a working file. A list flashes
// once a copy into it has succeeded; a failed copy is reported through copiedToLocal or copiedToWorking.
import QtQuick
import VODaz
import GuiSettingsSingleton
import ConnectionInterfaceSingleton

Item {
    id: root

    property var manager: null
    property var localModel: null
    property var workingModel: null
    property Component localItemDelegate: null
    property Component workingItemDelegate: null
    property string fileTypeDesc: ""
    property string localPanelTitle: "Local Files"
    property string workingPanelTitle: "Working List"
    readonly property alias localListBox: localList
    readonly property alias workingListBox: workingList
    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonWidth: 112
    property int buttonHeight: 70
    property int stdGuiItemWidth: 112
    property int stdGuiItemHeight: 70
    readonly property int constLocalList: 0
    readonly property int constWorkingList: 1
    property int masterMenu: constLocalList
    readonly property var localItem: itemAt(localModel, localList.currentIndex)
    readonly property var workingItem: itemAt(workingModel, workingList.currentIndex)
    // A local row is usable when it holds something; a working row when its file passed its checks.
    readonly property bool localUsable: localItem !== null && localItem.buttonText !== ""
    readonly property bool workingUsable: workingItem !== null && workingItem.enabled
    readonly property bool bothSelected: localItem !== null && workingItem !== null
    readonly property bool overwriteLocalOffered: masterMenu === constLocalList && bothSelected && localItem.buttonText !== ""
    readonly property bool overwriteWorkingOffered: masterMenu === constWorkingList && bothSelected

    signal copiedToWorking(var itemText, var itemResult)
    signal copiedToLocal(var itemText, var itemResult)
    signal overwriteWorkingClicked
    signal overwriteLocalClicked
    signal copyToLocalClicked
    signal deleteWorkingClicked

    // A hook: the manager's number for a local row. A host whose manager counts otherwise redefines it.
    function localIndexFor(row) {
        return row;
    }
    function itemAt(model, row) {
        if (!model || row < 0 || row >= model.items.count)
            return null;
        return model.items.get(row);
    }
    function text(item) {
        return item ? item.buttonText : "";
    }
    function ask(line2, itemText, onConfirmed) {
        mainWindow.openDialog(questionComponent, {
                "kind": "fileQuestion",
                "line1Text": fileTypeDesc + ":" + itemText,
                "line2Text": line2
            }, right => {
                if (right)
                    onConfirmed();
            });
    }
    function copyToLocal() {
        const localRow = localList.currentIndex;
        const workingRow = workingList.currentIndex;
        const workingText = text(workingItem);
        if (masterMenu === constLocalList && bothSelected) {
            if (localItem.buttonText === "")
                overwriteLocal(localRow, workingRow, workingText);
            else
                ask("The local " + fileTypeDesc + " file contents will be overwritten\nAre you sure you want to proceed?", text(localItem), () => root.overwriteLocal(localRow, workingRow, workingText));
            return;
        }
        const copied = manager.copyWorkingToLocal(workingRow);
        if (copied)
            localFlash.startFlashSequence();
        copiedToLocal(workingText, copied);
    }
    function copyToWorking() {
        const localRow = localList.currentIndex;
        const workingRow = workingList.currentIndex;
        const localText = text(localItem);
        if (overwriteWorkingOffered) {
            ask("The " + fileTypeDesc + " file contents on working will be overwritten\nAre you sure you want to proceed?", text(workingItem), () => root.overwriteWorking(workingRow, localRow, localText));
            return;
        }
        const copied = manager.copyLocalToWorking(localIndexFor(localRow));
        if (copied)
            workingFlash.startFlashSequence();
        copiedToWorking(localText, copied);
    }
    // A list flashes only for a copy that was written; a failed one is told.
    function overwriteLocal(localRow, workingRow, workingText) {
        if (manager.overwriteLocal(localIndexFor(localRow), workingRow))
            localFlash.startFlashSequence();
        else
            copiedToLocal(workingText, false);
    }
    function overwriteWorking(workingRow, localRow, localText) {
        if (manager.overwriteWorking(workingRow, localIndexFor(localRow)))
            workingFlash.startFlashSequence();
        else
            copiedToWorking(localText, false);
    }
    function deleteSelected() {
        const workingRow = workingList.currentIndex;
        ask("The selected " + fileTypeDesc + " file on working will be deleted\nAre you sure you want to proceed?", text(workingItem), () => root.manager.deleteWorking(workingRow));
    }

    // The linter does not follow ids into components without a component-bound pragma, which the formatter
    // of this Qt cuts.
    // qmllint disable unqualified
    Component {
        id: questionComponent
        TwoButtonAutoClosingPopupDialog {
            onClosed: closePopup()
        }
    }
    // qmllint enable unqualified

    // Each list shows its model's choice, also after the model was built anew.
    Connections {
        target: root.localModel
        function onCurrentIndexChanged() {
            localList.currentIndex = root.localModel.currentIndex;
        }
    }
    Connections {
        target: root.localModel ? root.localModel.items : null
        function onCountChanged() {
            localList.currentIndex = root.localModel.currentIndex;
        }
    }
    Connections {
        target: root.workingModel
        function onCurrentIndexChanged() {
            workingList.currentIndex = root.workingModel.currentIndex;
        }
    }
    Connections {
        target: root.workingModel ? root.workingModel.items : null
        function onCountChanged() {
            workingList.currentIndex = root.workingModel.currentIndex;
        }
    }

    TitledPanel {
        id: localPanel
        objectName: "localPanel"
        width: Math.round(0.4 * root.width)
        height: root.height
        title: root.localPanelTitle
        radius: root.cornerRadius

        KXListBox {
            id: localList
            objectName: "localList"

            function selectIndex(index) {
                root.localModel.currentIndex = index;
                localList.currentIndex = index;
            }
            function resetSelection() {
                localList.currentIndex = root.localModel ? root.localModel.currentIndex : -1;
            }

            anchors.fill: undefined
            x: root.horizontalGap
            y: localPanel.titleHeight + root.verticalGap
            width: localPanel.width - 2 * root.horizontalGap
            height: localPanel.height - y - root.verticalGap
            model: root.localModel ? root.localModel.items : null
            highlightSurface: root.masterMenu === root.constLocalList
            highlightBorder: true
            onActionClick: root.masterMenu = root.constLocalList
        }
        Rectangle {
            id: localFlashFrame
            objectName: "localFlashFrame"
            anchors.fill: localList
            color: "transparent"
            border.color: "lime"
            border.width: 2
            opacity: 0

            BehaviorFlashOpacity {
                id: localFlash
                objectName: "localFlash"
                flashDuration: 1000
                speed: 1
                onFinished: localFlashFrame.opacity = 0
            }
        }
    }

    Item {
        id: centreStrip
        x: localPanel.width
        width: root.width - localPanel.width - workingPanel.width
        height: root.height

        ButtonWithLeftIcon {
            objectName: "toLocalButton"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 0.2 * centreStrip.height - height / 2
            width: root.buttonWidth
            height: root.buttonHeight
            fontPixelSize: GuiSettings.fontSettings.smallerThanNormalPixelSize
            buttonText: root.overwriteLocalOffered ? "<   Overwrite\nLocal" : "< To Local"
            iconSource: "qrc:/SaveIcon"
            textColor: "#E2B116"
            enabled: root.workingUsable
            onClicked: root.copyToLocal()
        }
        ButtonWithLeftIcon {
            objectName: "toWorkingButton"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 0.4 * centreStrip.height - height / 2
            width: root.buttonWidth
            height: root.buttonHeight
            fontPixelSize: GuiSettings.fontSettings.smallerThanNormalPixelSize
            buttonText: root.overwriteWorkingOffered ? "Overwrite\nWorking   >" : "To Working >"
            iconSource: "qrc:/SaveIcon"
            textColor: "#E2B116"
            enabled: root.localUsable && ConnectionInterface.workingFSManager.workingDirIsValid
            onClicked: root.copyToWorking()
        }
        ButtonWithLeftIcon {
            objectName: "deleteButton"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 0.8 * centreStrip.height - height / 2
            width: root.buttonWidth
            height: root.buttonHeight
            fontPixelSize: GuiSettings.fontSettings.smallerThanNormalPixelSize
            buttonText: "Delete"
            iconSource: "qrc:/DeleteIcon"
            textColor: "#C53933"
            enabled: root.masterMenu === root.constWorkingList && root.workingItem !== null
            onClicked: root.deleteSelected()
        }
    }

    TitledPanel {
        id: workingPanel
        objectName: "workingPanel"
        x: root.width - width
        width: Math.round(0.4 * root.width)
        height: root.height
        title: root.workingPanelTitle
        radius: root.cornerRadius

        KXListBox {
            id: workingList
            objectName: "workingList"

            function selectIndex(index) {
                root.workingModel.currentIndex = index;
                workingList.currentIndex = index;
            }
            function resetSelection() {
                workingList.currentIndex = root.workingModel ? root.workingModel.currentIndex : -1;
            }

            anchors.fill: undefined
            x: root.horizontalGap
            y: workingPanel.titleHeight + root.verticalGap
            width: workingPanel.width - 2 * root.horizontalGap
            height: workingPanel.height - y - root.verticalGap
            model: root.workingModel ? root.workingModel.items : null
            highlightSurface: root.masterMenu === root.constWorkingList
            highlightBorder: true
            onActionClick: root.masterMenu = root.constWorkingList
            onActionRightClick: index => {
                const item = root.itemAt(root.workingModel, index);
                if (GuiSettings.desktopMode && item)
                    mainPage.showRevealInExplorer(item.subtext, false);
            }
        }
        Rectangle {
            id: workingFlashFrame
            objectName: "workingFlashFrame"
            anchors.fill: workingList
            color: "transparent"
            border.color: "lime"
            border.width: 2
            opacity: 0

            BehaviorFlashOpacity {
                id: workingFlash
                objectName: "workingFlash"
                flashDuration: 1000
                speed: 1
                onFinished: workingFlashFrame.opacity = 0
            }
        }
    }

    // The list that has the focus shows it; the other only frames its choice.
    Binding {
        target: localList
        property: "isFocused"
        value: root.masterMenu === root.constLocalList
    }
    Binding {
        target: workingList
        property: "isFocused"
        value: root.masterMenu === root.constWorkingList
    }
    Binding {
        target: localList
        property: "delegate"
        value: root.localItemDelegate
        when: root.localItemDelegate !== null
    }
    Binding {
        target: workingList
        property: "delegate"
        value: root.workingItemDelegate
        when: root.workingItemDelegate !== null
    }
}
