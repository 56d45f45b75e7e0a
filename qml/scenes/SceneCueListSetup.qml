// The cue list editor: the scenes of the user's range beside the console's cue list, and between them the
// column that adds a scene as a cue, moves and removes cues; below the cue list, removing all cues and
// renumbering a range of them. Every edit is a request; the lists change when the console answers.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    readonly property var sceneManager: ConnectionInterface.sceneManager
    readonly property int sceneNameLenMax: 16
    readonly property var sceneItems: sceneManager && sceneManager.filteredSceneMenuModel ? sceneManager.filteredSceneMenuModel.items : null
    readonly property var cueItems: sceneManager && sceneManager.filteredCueMenuModel ? sceneManager.filteredCueMenuModel.items : null
    readonly property int sceneRow: sceneList.currentIndex
    readonly property int cueRow: cueList.currentIndex
    readonly property int cueCount: cueItems ? cueItems.count : 0
    readonly property bool bSceneSelected: sceneRow !== -1
    readonly property var selectedScene: sceneItems && sceneRow >= 0 && sceneRow < sceneItems.count ? sceneItems.get(sceneRow) : null
    readonly property bool bValidSceneSelected: bSceneSelected && selectedScene !== null && selectedScene.type !== SceneManager.EMPTY
    // The console keeps at most this many cues.
    readonly property int maxCues: 300
    readonly property real frameMarginX: Math.round(0.033 * width)
    readonly property real frameTop: Math.round(0.08 * height)
    readonly property real frameBottom: height - Math.round(0.13 * height)
    readonly property alias sceneList: sceneList
    readonly property alias cueList: cueList

    // Every edit needs the cue list right; without it the press only says so.
    function askRemoveAll() {
        mainWindow.openDialog(questionComponent, {
                "kind": "cueListClear",
                "line1Text": "Cue List",
                "line2Text": "Remove all cues from Cue List?"
            }, right => {
                // The console may take the right while the question is open.
                if (right && cueListPermission.demand())
                    root.sceneManager.removeAllCues();
            });
    }
    function openRenumber() {
        popupMgr.createPopup(renumberComponent, {
                "kind": "cueRenumber",
                "storedSceneSelected": bValidSceneSelected
            });
    }

    UserPermissionItem {
        id: cueListPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_CUELIST_MODIFY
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
        id: renumberComponent
        CueRenumberDialog {
        }
    }
    Component {
        id: sceneRowComponent
        SceneListItem {
        }
    }
    Component {
        id: cueRowComponent
        CueListItem {
        }
    }
    // The transfer column's buttons: light when they can act, nearly gone when not.
    component EditButton: Rectangle {
        id: editButton

        property url iconSource
        property string label: ""
        property real iconSize: 0.45 * height

        signal activated

        radius: cornerRadius
        color: appColours.uiButtonBg
        gradient: enabled ? theme.common.standardButtonSkin.gradient : null
        opacity: enabled ? 1 : 0.11

        Column {
            anchors.centerIn: parent
            spacing: Math.round(verticalGap / 2)

            VectorImage {
                anchors.horizontalCenter: parent.horizontalCenter
                width: editButton.iconSize
                height: editButton.iconSize
                imageWidth: 64
                imageHeight: 64
                fillMode: Image.PreserveAspectFit
                visible: String(editButton.iconSource) !== ""
                source: editButton.iconSource
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: editButton.label !== ""
                color: editButton.enabled ? "white" : appColours.uiGrey1200
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                text: editButton.label
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Qt.rgba(0, 0, 0, 0.3)
            visible: pressArea.pressed && pressArea.containsMouse
        }
        MouseArea {
            id: pressArea
            anchors.fill: parent
            onReleased: {
                if (containsMouse && cueListPermission.demand())
                    editButton.activated();
            }
        }
    }

    // qmllint enable unqualified
    Image {
        anchors.fill: parent
        sourceSize.width: Math.max(1, width)
        sourceSize.height: Math.max(1, height)
        fillMode: Image.Stretch
        source: "qrc:/CueListEditorBackground"
    }

    SymmetricFrame {
        id: sceneFrame
        objectName: "sceneFrame"
        x: root.frameMarginX
        y: root.frameTop
        width: column.x - root.frameMarginX - x
        height: root.frameBottom - y
        titleText: "All Scenes"
        radius: cornerRadius
        borderWidth: 2
        bumpDirection: SymmetricFrame.UpOrDown.Up

        KXListBox {
            id: sceneList
            objectName: "sceneList"

            function selectIndex(index) {
                root.sceneManager.cueEditorSceneIndex = index;
                cueList.isFocused = false;
            }
            // The row is the manager's; a new model takes it again.
            function resetSelection() {
                currentIndex = Qt.binding(() => root.sceneManager ? root.sceneManager.cueEditorSceneIndex : -1);
            }

            anchors.fill: undefined
            x: horizontalGap
            y: sceneFrame.frame.y + verticalGap
            width: sceneFrame.width - 2 * horizontalGap
            height: sceneFrame.frame.height - 2 * verticalGap
            // Rows made before the list has its height would keep an offset from its top.
            model: listView.height > 0 ? root.sceneItems : null
            currentIndex: root.sceneManager ? root.sceneManager.cueEditorSceneIndex : -1
            showIndex: true
            fontSizeValidationString: makeFontValidationString(root.sceneNameLenMax)
            delegate: sceneRowComponent
            emptyMessage: "No Scenes"
            listView.highlightMoveDuration: 100
        }
    }

    SymmetricFrame {
        id: cueFrame
        objectName: "cueFrame"
        x: column.x + column.width + root.frameMarginX
        y: root.frameTop
        width: root.width - root.frameMarginX - x
        height: root.frameBottom - y
        titleText: "Cue List"
        radius: cornerRadius
        borderWidth: 2
        bumpDirection: SymmetricFrame.UpOrDown.Up

        KXListBox {
            id: cueList
            objectName: "cueList"

            function selectIndex(index) {
                root.sceneManager.cueEditorCueIndex = index;
                sceneList.isFocused = false;
            }
            function resetSelection() {
                currentIndex = Qt.binding(() => root.sceneManager ? root.sceneManager.cueEditorCueIndex : -1);
            }
            // Cues of scenes outside the user's range are shown but cannot be chosen; open bounds
            // (0xFFFF) let every scene through.
            function isEnabled(index) {
                const items = root.cueItems;
                const item = items && index >= 0 && index < items.count ? items.get(index) : null;
                if (!item)
                    return false;
                const from = root.sceneManager.sceneFrom;
                const to = root.sceneManager.sceneTo;
                return (from === 0xFFFF || item.value >= from) && (to === 0xFFFF || item.value <= to);
            }

            anchors.fill: undefined
            x: horizontalGap
            y: cueFrame.frame.y + verticalGap
            width: cueFrame.width - 2 * horizontalGap
            height: cueFrame.frame.height - 2 * verticalGap
            model: listView.height > 0 ? root.cueItems : null
            currentIndex: root.sceneManager ? root.sceneManager.cueEditorCueIndex : -1
            showIndex: true
            fontSizeValidationString: makeFontValidationString(root.sceneNameLenMax)
            delegate: cueRowComponent
            emptyMessage: "No Cues"
            listView.highlightMoveDuration: 100
        }
    }

    Item {
        id: column
        objectName: "transferColumn"
        x: Math.round((root.width - width) / 2)
        y: root.frameTop
        width: buttonWidth
        height: root.frameBottom - y

        EditButton {
            objectName: "addButton"
            y: Math.round(1.5 * buttonHeight)
            width: parent.width
            height: 2 * buttonHeight
            enabled: root.bValidSceneSelected && root.cueCount < root.maxCues
            iconSource: "qrc:/RightArrow"
            label: "Add"
            onActivated: root.sceneManager.insertCue(root.sceneRow, root.cueRow)
        }
        Column {
            anchors.centerIn: parent
            spacing: verticalGap

            EditButton {
                objectName: "upButton"
                width: column.width
                height: buttonHeight
                enabled: root.cueRow > 0 && root.cueRow < root.cueCount
                iconSource: "qrc:/UpTriangle"
                iconSize: 0.6 * height
                onActivated: root.sceneManager.moveCueUp(root.cueRow)
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.largePixelSize
                text: "Move"
            }
            EditButton {
                objectName: "downButton"
                width: column.width
                height: buttonHeight
                enabled: root.cueRow >= 0 && root.cueRow < root.cueCount - 1
                iconSource: "qrc:/DownTriangle"
                iconSize: 0.6 * height
                onActivated: root.sceneManager.moveCueDown(root.cueRow)
            }
        }
        EditButton {
            objectName: "removeButton"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Math.round(1.5 * buttonHeight)
            width: parent.width
            height: 2 * buttonHeight
            enabled: root.cueCount > 0
            iconSource: "qrc:/LeftArrow"
            label: "Remove"
            onActivated: root.sceneManager.removeCue(root.cueRow)
        }
    }

    Row {
        id: cueListButtons
        anchors.horizontalCenter: cueFrame.horizontalCenter
        y: root.frameBottom + Math.round((root.height - root.frameBottom - height) / 2)
        spacing: 2 * horizontalGap

        EditButton {
            objectName: "removeAllButton"
            width: Math.round(1.25 * buttonWidth)
            height: Math.round(1.5 * buttonHeight)
            enabled: root.cueCount > 0
            iconSource: "qrc:/LeftArrow"
            label: "Remove All"
            onActivated: root.askRemoveAll()
        }
        EditButton {
            objectName: "renumberButton"
            width: Math.round(1.25 * buttonWidth)
            height: Math.round(1.5 * buttonHeight)
            enabled: root.cueCount > 0
            label: "Renumber"
            onActivated: root.openRenumber()
        }
    }
}
