// The insert screen of the selected channel: the send and return patch and the operating level on the
// insert editor's menus, what the picked sockets already feed, an invalid insert or the inserted FX unit,
// the apply, cancel and unassign actions and the in/out switch.
pragma ComponentBehavior: Bound
import QtQuick
import VODaz
import VODaz.KXApps
import VODaz.KXApps.Externals.HostGUI
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Rectangle {
    id: root

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonHeight: 70
    property int buttonWidth: 200
    property real pickerListHeightRatio: 0.6
    property var insertDriverHolder: {
        const manager = ConnectionInterface.channelManager;
        const drivers = manager && manager.selected ? manager.selected.channelDrivers : null;
        return drivers ? drivers.insertDriverHolder : null;
    }
    property bool insertIn: !!insertDriverHolder && !!insertDriverHolder.insertInDriver && !insertDriverHolder.insertInDriver.value
    property var qtInsertDriver: insertDriverHolder ? insertDriverHolder.insertDriver : null
    property bool insertIsFX: !!qtInsertDriver && qtInsertDriver.isFxUnit
    property int fxUnitType: qtInsertDriver ? qtInsertDriver.insertedFxUnitType : FXDriverHolder.NONE
    readonly property var selectedChannel: ConnectionInterface.channelManager && ConnectionInterface.channelManager.selected ? ConnectionInterface.channelManager.selected.channel : null
    readonly property bool sendREnabled: !!selectedChannel && !!selectedChannel.isAudioChannel && !!selectedChannel.isStereo && !insertIsFX
    readonly property real rowHeight: height * (state === "extended" ? 0.33 : 0.5)
    readonly property int borderWidth: Math.round(3 * widthScalingFactor)
    readonly property color borderColour: theme.colors.titled_panel_bordercolor
    // The level applies only to a patch of sockets both ways.
    readonly property bool levelEnabled: !!qtInsertDriver && qtInsertDriver.sendLTypeModel.currentIndex > 0 && qtInsertDriver.returnTypeModel.currentIndex > 0 && !insertIsFX
    readonly property alias sendPanel: sendPanel
    readonly property alias sendRHalf: sendRHalf
    readonly property alias statusBox: statusBox
    readonly property alias levelPicker: levelPicker
    readonly property alias unassignButton: unassignButton
    readonly property alias applyButton: applyButton
    readonly property alias cancelButton: cancelButton
    readonly property alias inOutButton: inOutButton

    // The patch's right, tested when a press writes: the console may take it while the question is open
    // or an edit is pending (the blocker covers the buttons only from then on). The question names no
    // channel: it unassigns the insert it was asked on, and closes unanswered when the editor is bound to
    // another channel or the channel is paired, split or goes.
    function confirmUnassign() {
        const editor = root.qtInsertDriver;
        if (!editor || !root.selectedChannel)
            return;
        mainWindow.showQuestion({
                "kind": "insertUnassign",
                "targets": [editor, root.selectedChannel]
            }, "Unassign", "Insert on currently selected channel will be unassigned.\n Continue?", right => {
                if (right && patchPermission.demand())
                    editor.unassign();
            }, ["No", "Yes"]);
    }

    color: theme.colors.titled_panel_color
    radius: cornerRadius
    UserPermissionItem {
        id: patchPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX
    }
    UserPermissionItem {
        id: processingPermission
        permissionType: root.selectedChannel && root.selectedChannel.isInputGroupChannel ? QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PROCESSING : QtUserPermissionManager.USER_PERMISSION_MIX_PROCESSING
    }
    SkinButton {
        id: disabledSkin
        gradient: null
        mainColor: "transparent"
        border: QmlTypeBorder {
            width: 2
            color: "#181818"
        }
    }

    component Picker: PickerList {
        color: "black"
        opacity: 0.8
        itemHeight: height / 3
        font: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    }
    component SmallText: Text {
        horizontalAlignment: Text.AlignHCenter
        color: "white"
        elide: Text.ElideRight
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.smallerThanNormalPixelSize
    }
    // One side of the patch: what it is now, a type and an index picker, and what the picked socket feeds.
    component PatchColumn: Item {
        id: patch

        property string currentText: ""
        property string assignmentText: ""
        property var typeModel: null
        property var indexModel: null
        readonly property alias typePicker: typePicker
        readonly property real pickerHeight: root.pickerListHeightRatio * height

        SmallText {
            id: currentLabel
            width: patch.width
            text: patch.currentText
        }
        Picker {
            id: typePicker
            objectName: "typePicker"
            x: 0
            y: (patch.height - height) / 2
            width: patch.width / 2 - root.horizontalGap / 2
            height: patch.pickerHeight
            menuModel: patch.typeModel
        }
        Picker {
            objectName: "indexPicker"
            x: patch.width / 2 + root.horizontalGap / 2
            y: typePicker.y
            width: typePicker.width
            height: patch.pickerHeight
            menuModel: patch.indexModel
        }
        SmallText {
            y: patch.height - height
            width: patch.width
            text: patch.assignmentText
        }
    }
    component ActionButton: StandardButton {
        width: root.buttonWidth / 1.5
        height: root.buttonHeight * 1.2
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
        skin: enabled ? theme.common.standardButtonSkin : disabledSkin
    }

    Column {
        anchors.fill: parent
        anchors.margins: root.horizontalGap
        spacing: root.verticalGap

        Row {
            id: row1
            width: parent.width
            height: root.rowHeight - root.verticalGap
            spacing: root.horizontalGap

            TitledPanel {
                id: sendPanel
                objectName: "sendPanel"
                width: 0.85 * row1.width - 2 * root.horizontalGap
                height: row1.height
                title: "Send"

                readonly property real contentY: titleHeight + root.verticalGap
                readonly property real contentHeight: height - contentY - root.verticalGap

                PatchColumn {
                    objectName: "sendLHalf"
                    x: root.horizontalGap
                    y: sendPanel.contentY
                    width: sendPanel.width / 2 - 2 * root.horizontalGap
                    height: sendPanel.contentHeight
                    currentText: root.qtInsertDriver ? root.qtInsertDriver.currentLeftSend : ""
                    assignmentText: root.qtInsertDriver ? root.qtInsertDriver.leftSendAssignment : ""
                    typeModel: root.qtInsertDriver ? root.qtInsertDriver.sendLTypeModel : null
                    indexModel: root.qtInsertDriver ? root.qtInsertDriver.sendLIndexModel : null
                }
                Rectangle {
                    x: (sendPanel.width - width) / 2
                    y: sendPanel.contentY
                    width: root.borderWidth
                    height: sendPanel.contentHeight
                    color: root.borderColour
                }
                PatchColumn {
                    id: sendRHalf
                    objectName: "sendRHalf"
                    x: sendPanel.width / 2 + root.horizontalGap
                    y: sendPanel.contentY
                    width: sendPanel.width / 2 - 2 * root.horizontalGap
                    height: sendPanel.contentHeight
                    enabled: root.sendREnabled
                    opacity: enabled ? 1 : 0.5
                    currentText: root.qtInsertDriver ? root.qtInsertDriver.currentRightSend : ""
                    assignmentText: root.qtInsertDriver ? root.qtInsertDriver.rightSendAssignment : ""
                    typeModel: root.qtInsertDriver ? root.qtInsertDriver.sendRTypeModel : null
                    indexModel: root.qtInsertDriver ? root.qtInsertDriver.sendRIndexModel : null
                }
                UserPermissionBlocker {
                    anchors.fill: parent
                    enabled: !patchPermission.hasPermission
                    text: patchPermission.noPermissionText
                }
            }
            Rectangle {
                id: statusBox
                objectName: "insertStatusBox"
                width: row1.width - sendPanel.width - root.horizontalGap
                height: row1.height
                color: "transparent"
                radius: root.cornerRadius
                border.color: root.borderColour
                border.width: root.borderWidth

                VectorImage {
                    id: cross
                    objectName: "insertInvalidCross"
                    anchors.centerIn: parent
                    width: Math.round(48 * root.widthScalingFactor)
                    height: width
                    imageWidth: 48
                    imageHeight: 48
                    source: "qrc:/CrossRed"
                    visible: !!root.qtInsertDriver && root.qtInsertDriver.insertBroken
                }
                Text {
                    objectName: "insertInvalidText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: cross.y + cross.height + 2 * font.pixelSize - height / 2
                    text: "Insert Invalid"
                    color: "white"
                    visible: cross.visible
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                }
                Image {
                    readonly property real fullWidth: statusBox.width - 2 * root.horizontalGap

                    objectName: "insertFxIcon"
                    anchors.centerIn: parent
                    width: fullWidth
                    height: Math.min(statusBox.height - 2 * root.verticalGap, 0.47 * fullWidth)
                    fillMode: Image.PreserveAspectFit
                    sourceSize.width: width
                    source: root.insertIsFX ? theme.fx.fxIconImgString(root.fxUnitType) : ""
                    visible: root.insertIsFX
                }
            }
        }
        Row {
            id: row2
            width: parent.width
            height: root.rowHeight - root.verticalGap
            spacing: root.horizontalGap

            TitledPanel {
                id: returnPanel
                objectName: "returnPanel"
                width: 0.425 * row2.width - 1.5 * root.horizontalGap
                height: row2.height
                title: "Return"

                PatchColumn {
                    id: returnColumn
                    objectName: "returnColumn"
                    x: root.horizontalGap
                    y: returnPanel.titleHeight + root.verticalGap
                    width: returnPanel.width - 2 * root.horizontalGap
                    height: returnPanel.height - y - root.verticalGap
                    currentText: root.qtInsertDriver ? root.qtInsertDriver.currentReturn : ""
                    assignmentText: root.qtInsertDriver ? root.qtInsertDriver.returnAssignment : ""
                    typeModel: root.qtInsertDriver ? root.qtInsertDriver.returnTypeModel : null
                    indexModel: root.qtInsertDriver ? root.qtInsertDriver.returnIndexModel : null
                }
                UserPermissionBlocker {
                    anchors.fill: parent
                    enabled: !patchPermission.hasPermission
                    text: patchPermission.noPermissionText
                }
            }
            Rectangle {
                id: actionBox
                objectName: "insertActionBox"
                width: 0.575 * row2.width - 1.5 * root.horizontalGap
                height: row2.height
                color: "transparent"
                radius: root.cornerRadius
                border.color: root.borderColour
                border.width: root.borderWidth

                Item {
                    id: actionPart
                    width: 0.75 * actionBox.width - root.horizontalGap
                    height: actionBox.height

                    Picker {
                        id: levelPicker
                        objectName: "levelPicker"
                        x: root.horizontalGap
                        y: root.verticalGap
                        width: actionPart.width - root.horizontalGap
                        height: root.pickerListHeightRatio * (actionPart.height - actionButtons.height - 2 * root.verticalGap)
                        menuModel: root.qtInsertDriver ? root.qtInsertDriver.insertLevelModel : null
                        enabled: root.levelEnabled
                        opacity: enabled ? 0.8 : 0.5
                    }
                    Row {
                        id: actionButtons
                        x: root.horizontalGap
                        y: actionPart.height - height - root.verticalGap
                        spacing: root.horizontalGap

                        ActionButton {
                            id: unassignButton
                            objectName: "unassignButton"
                            text: "Unassign"
                            enabled: !!root.qtInsertDriver && (!root.qtInsertDriver.unassigned || root.qtInsertDriver.insertBroken)
                            onPressedSignal: root.confirmUnassign()
                        }
                        ActionButton {
                            id: applyButton
                            objectName: "applyButton"
                            text: "Apply"
                            enabled: !!root.qtInsertDriver && root.qtInsertDriver.applyEnabled
                            fontColor: enabled ? SharedAppColours.kxGreen : border.color
                            onPressedSignal: {
                                if (patchPermission.demand())
                                    root.qtInsertDriver.apply();
                            }
                        }
                        ActionButton {
                            id: cancelButton
                            objectName: "cancelButton"
                            text: "Cancel"
                            enabled: !!root.qtInsertDriver && root.qtInsertDriver.isDirty
                            fontColor: enabled ? SharedAppColours.kxRed : border.color
                            onPressedSignal: root.qtInsertDriver.cancel()
                        }
                    }
                    UserPermissionBlocker {
                        anchors.fill: parent
                        enabled: !patchPermission.hasPermission
                        text: patchPermission.noPermissionText
                    }
                }
                Item {
                    x: actionPart.width
                    width: actionBox.width - actionPart.width
                    height: actionBox.height

                    LatchingButton {
                        id: inOutButton
                        objectName: "insertInOutButton"
                        anchors.centerIn: parent
                        width: root.buttonWidth / 1.5
                        height: root.buttonHeight * 1.2
                        driver: root.insertDriverHolder ? root.insertDriverHolder.insertInDriver : null
                        text: driver && driver.value ? "Out" : "In"
                        fontFamily: GuiSettings.fontSettings.normalFamily
                        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                        latchOnGradient: theme.common.inOutBypassSkin.gradient
                        latchOffGradient: theme.common.inOutBypassSkin.onGradient
                        textColor: "black"
                        latchingTextColor: "black"
                        visible: !!root.qtInsertDriver && !root.qtInsertDriver.unassigned
                        userPermissionEnabled: processingPermission.hasPermission
                        onUserPermissionBlocked: mainPage.userPermissionBlocked(processingPermission.noPermissionText)
                    }
                    Rectangle {
                        objectName: "inOutOutline"
                        anchors.centerIn: parent
                        width: inOutButton.width
                        height: inOutButton.height
                        radius: inOutButton.radius
                        color: "transparent"
                        border.color: root.borderColour
                        border.width: 1
                        visible: !inOutButton.visible
                    }
                }
            }
        }
    }
}
