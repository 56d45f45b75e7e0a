// The MIDI set-up of one DUV unit: the channel it listens on, with a red cross while that channel clashes
// with the console's own, and which of its parameters answer which controller numbers. The channel is
// edited in the MIDI manager's cache and reaches the console only through Apply; every other way out
// reloads the cache from the console, its host's own ways included (a re-aimed unit, a lost connection).
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

PopupWindow {
    id: root

    // The unit's number, from 1, and its program type.
    property int duvUnit: 0
    property int uiFxType: 0
    readonly property var midiManager: ConnectionInterface.midiManager
    readonly property int unitIndex: duvUnit - 1
    readonly property bool unitValid: unitIndex >= 0 && unitIndex < 4
    readonly property int channel: unitValid && midiManager ? midiManager.duvMidiChannels[unitIndex] : 255
    readonly property bool channelUnavailable: unitValid && midiManager ? !!midiManager.duvMidiChannelUnavailable[unitIndex] : false
    readonly property bool applyCancelEnabled: !!midiManager && midiManager.showApplyCancel
    readonly property alias permission: permission
    // Set by Apply: what it wrote is no edit to drop.
    property bool applied: false
    // What keeps the edit until Apply, for the host to drop it whenever the popup closes, by whatever way.
    readonly property var editKeeper: applied ? null : midiManager

    // The frame's close tab and background press come here too, and so drop what was not applied.
    // qmllint disable
    function closePopup(cancelChanges = true) {
        if (cancelChanges && midiManager)
            midiManager.cancelChanges();
        parent.closePopup();
    }

    // qmllint enable
    function setChannel(value) {
        // The box reports "none" once as 255 and once as its bottom, -1: both mean no channel.
        midiManager.setDUVMidiChannels(unitIndex, value < 0 ? 255 : value);
        midiManager.evaluateApplyCancelFromQML();
    }

    contentWidth: buttonWidth * 6
    contentHeight: buttonHeight * 7
    titleBarHeight: 64 * heightScalingFactor
    font.pixelSize: GuiSettings.fontSettings.largePixelSize
    hasCloseButton: true
    title: "Midi Setup"
    delegate: content

    UserPermissionItem {
        id: permission
        objectName: "midiPermission"
        permissionType: QtUserPermissionManager.USER_PERMISSION_MIDI
    }

    Component {
        id: content

        Item {
            id: body
            objectName: "midiContent"

            readonly property real listWidth: (buttonWidth * 6) - 2 * theme.common.popup_border.width - 2
            readonly property real sideMargin: 60 * widthScalingFactor
            readonly property real textPixelSize: GuiSettings.fontSettings.smallerThanNormalPixelSize

            // Presses on the content never reach the modal background.
            MouseArea {
                anchors.fill: parent
            }

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.top
                width: 1.1 * body.width
                height: 1
                color: "black"
            }

            Row {
                id: channelRow
                objectName: "channelRow"
                anchors.top: parent.top
                anchors.topMargin: 10 * heightScalingFactor
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 20 * mainWindow.widthScalingFactor

                Text {
                    objectName: "channelLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "DUV " + root.duvUnit + " MIDI Channel"
                    color: theme.colors.buttontext
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                }
                RangeValueControl {
                    id: channelBox
                    objectName: "channelBox"
                    width: buttonWidth
                    height: buttonHeight / 1.5
                    heightScalingFactor: mainWindow.heightScalingFactor
                    fontFamily: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                    valueMin: -1
                    valueMax: 15
                    stepSize: 1
                    midiCCParam: true
                    value: root.channel
                    text: ConnectionInterface.unitsHelper.getStringForValue(value, UnitsHelper.DUV_PARAM_MIDI_CC_NUMBER, 0)
                    onValueChangedByUser: value => {
                        if (root.unitValid)
                            root.setChannel(value);
                    }

                    // Without the right a press tells why, and the box below never starts a drag.
                    MouseArea {
                        id: channelBlocker
                        objectName: "channelBlocker"
                        anchors.fill: parent
                        enabled: !permission.hasPermission
                        preventStealing: true
                        onPressed: mainPage.userPermissionBlocked(permission.noPermissionText)

                        // Coming up over a drag of the box under way, it ends the drag and tells why once.
                        // Registered from C++ at run time, which the linter cannot see.
                        // qmllint disable
                        CoveredPressCanceller {
                            cover: channelBlocker
                            onPressEnded: mainPage.userPermissionBlocked(permission.noPermissionText)
                        }
                        // qmllint enable
                    }
                    // Beside the box, outside the row's width, so that the row stays centred on the text and box.
                    VectorImage {
                        objectName: "crossRed"
                        anchors.left: parent.right
                        anchors.leftMargin: Math.max(10, 0.01 * channelBox.width)
                        anchors.verticalCenter: parent.verticalCenter
                        width: 0.4 * channelBox.height
                        height: width
                        source: "qrc:/CrossRed"
                        visible: root.channelUnavailable
                    }
                }
            }
            Item {
                id: columnTitles
                objectName: "columnTitles"
                anchors.top: channelRow.bottom
                anchors.topMargin: 10 * heightScalingFactor
                anchors.horizontalCenter: parent.horizontalCenter
                width: body.listWidth
                height: 50 * heightScalingFactor

                Text {
                    anchors.left: parent.left
                    anchors.leftMargin: body.sideMargin
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 10 * heightScalingFactor
                    text: "DUV Parameter"
                    color: theme.colors.buttontext
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: body.textPixelSize
                }
                Text {
                    id: ccTitle
                    anchors.right: parent.right
                    anchors.rightMargin: body.sideMargin
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 10 * heightScalingFactor
                    text: "MIDI CC Number"
                    color: theme.colors.buttontext
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: body.textPixelSize
                }
            }

            Rectangle {
                id: parameterList
                objectName: "parameterList"
                anchors.top: columnTitles.bottom
                anchors.bottom: buttonRow.top
                anchors.bottomMargin: 10 * heightScalingFactor
                anchors.horizontalCenter: parent.horizontalCenter
                width: body.listWidth
                color: theme.colors.left_panel_highlight_background

                Repeater {
                    model: 6

                    Item {
                        id: parameterRow

                        required property int index
                        readonly property string name: root.midiManager ? root.midiManager.duvMidiParameters(root.uiFxType, index) : ""

                        objectName: "parameterRow" + index
                        y: index * height
                        width: parameterList.width
                        height: parameterList.height / 6

                        Text {
                            objectName: "parameterName"
                            anchors.left: parent.left
                            anchors.leftMargin: body.sideMargin
                            anchors.verticalCenter: parent.verticalCenter
                            text: parameterRow.name
                            color: theme.colors.titled_panel_titlecolor
                            font.family: GuiSettings.fontSettings.normalFamily
                            font.pixelSize: body.textPixelSize
                        }
                        // Under the middle of the column's title.
                        Text {
                            objectName: "ccNumber"
                            anchors.horizontalCenter: parent.right
                            anchors.horizontalCenterOffset: -(body.sideMargin + ccTitle.contentWidth / 2)
                            anchors.verticalCenter: parent.verticalCenter
                            visible: parameterRow.name !== ""
                            text: parameterRow.index
                            color: theme.colors.titled_panel_titlecolor
                            font.family: GuiSettings.fontSettings.normalFamily
                            font.pixelSize: body.textPixelSize
                        }
                    }
                }
            }

            Row {
                id: buttonRow
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 10 * heightScalingFactor
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10

                ActionButton {
                    objectName: "applyButton"
                    text: "Apply"
                    fontColor: appColours.kxGreen
                    // The console may take the right while an edit is pending: it stays for Cancel.
                    onPressedSignal: {
                        if (!permission.demand())
                            return;
                        root.midiManager.applyChanges();
                        root.applied = true;
                        root.closePopup(false);
                    }
                }
                ActionButton {
                    objectName: "cancelButton"
                    text: "Cancel"
                    fontColor: appColours.kxRed
                    onPressedSignal: root.closePopup()
                }
            }
        }
    }

    component ActionButton: StandardButton {
        width: 1.5 * buttonWidth
        height: 0.8 * buttonHeight
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.largePixelSize
        color: "white"
        border.color: "black"
        enabled: root.applyCancelEnabled
        opacity: enabled ? 1.0 : 0.5
    }
}
