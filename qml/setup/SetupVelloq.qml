// The application's own preferences: bank, channel and offline-work switches that store their setting as
// soon as they move, the bank width chosen from a list, the simulated console model of offline work chosen
// and confirmed, and the application's version.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton

Rectangle {
    id: root

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonHeight: 70
    property int buttonWidth: 200
    readonly property bool offline: ConnectionInterface.connectionManager.offlineMode
    readonly property real columnWidth: (width - 4 * horizontalGap) / 3
    readonly property real columnHeight: height - 2 * verticalGap
    readonly property var editorSettings: ConnectionInterface.menu ? ConnectionInterface.menu.editorSettings : null

    // The row of a bank width, or the row count (no row) for a width the list does not offer.
    function bankWidthRow(width) {
        for (let row = 0; row < bankWidths.count; ++row) {
            if (bankWidths.get(row).value === width)
                return row;
        }
        return bankWidths.count;
    }
    function openBankWidthPopup() {
        popupMgr.createPopup(bankWidthPopup, {
                "kind": "bankWidth"
            });
    }
    function applyOfflineModel() {
        popupMgr.createPopup(modelQuestion, {
                "kind": "consoleModel"
            });
    }

    color: theme.colors.titled_panel_color
    radius: cornerRadius

    ListModel {
        id: bankWidths
        ListElement {
            buttonText: "8"
            value: 8
            type: 0
        }
        ListElement {
            buttonText: "12"
            value: 12
            type: 0
        }
        ListElement {
            buttonText: "16"
            value: 16
            type: 0
        }
    }

    // The holders close through their parent, the popup host's loader, and the linter follows no ids into
    // a component without a component-bound pragma, which the formatter of this Qt cuts.
    // qmllint disable
    Component {
        id: bankWidthPopup
        Item {
            function closePopup() {
                parent.closePopup();
            }

            CommonPopup {
                objectName: "bankWidthPopup"
                popupTitle: "Channels in Bank"
                routingModel: bankWidths
                cachedIndex: root.bankWidthRow(PersistentLocalSettings.numberOfChannelsInTray.value)
                confirmButtonText: "Apply"
                onApply: (type, index) => PersistentLocalSettings.numberOfChannelsInTray.value = bankWidths.get(index).value
            }
        }
    }
    Component {
        id: modelQuestion
        TwoButtonPopupDialog {
            objectName: "offlineModelDialog"
            line1Text: "Change offline KX+ Model"
            line2Text: "Patching will be lost for sockets that don't exist on the selected model.Continue?"
            onClosed: right => {
                closePopup();
                if (right && root.editorSettings)
                    root.editorSettings.applyPendingOfflineBoxId();
            }
        }
    }

    // qmllint enable
    // The linter does not follow ids into inline components without a component-bound pragma, which the
    // formatter of this Qt cuts.
    // qmllint disable unqualified
    component Panel: TitledPanel {
        color: GuiSettings.panelColor
        borderWidth: 1
        borderColor: "black"
        fontPixelSize: GuiSettings.fontSettings.largePixelSize
        radius: root.cornerRadius
    }
    // A titled switch over its two labels, writing 0 or 1 into its setting at once.
    component SettingSwitch: Item {
        id: entry

        property alias title: titleText.text
        property alias setting: cycleSwitch.driver
        property string leftText: "Off"
        property string rightText: "On"

        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        width: root.buttonWidth
        height: titleText.height + cycleSwitch.height + offText.height + root.verticalGap

        Text {
            id: titleText
            anchors.horizontalCenter: parent.horizontalCenter
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        }
        CycleImageSwitch {
            id: cycleSwitch
            objectName: entry.objectName + "Switch"
            y: titleText.height + root.verticalGap
            width: root.buttonWidth
            height: Math.round(root.buttonWidth * 39 / 98)
            backgroundImage: "qrc:/RTASwitchBase2"
            switchModel: ListModel {
                ListElement {
                    driverVal: 0
                    image: "qrc:/RTASwitchLeft"
                }
                ListElement {
                    driverVal: 1
                    image: "qrc:/RTASwitchRight"
                }
            }
        }
        // Each text under its half of the switch; a long one moves outwards rather than into the other.
        Text {
            id: offText
            objectName: "leftText"
            x: Math.min(cycleSwitch.width * 26 / 98 - width / 2, (cycleSwitch.width - root.horizontalGap) / 2 - width)
            anchors.top: cycleSwitch.bottom
            text: entry.leftText
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.smallerThanNormalPixelSize
        }
        Text {
            objectName: "rightText"
            x: Math.max(cycleSwitch.width * 69 / 98 - width / 2, (cycleSwitch.width + root.horizontalGap) / 2)
            anchors.top: cycleSwitch.bottom
            text: entry.rightText
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.smallerThanNormalPixelSize
        }
    }
    component EntryColumn: Column {
        y: Math.round(1.5 * theme.common.titledPanelSkin.titleHeight)
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 5 * root.verticalGap
    }

    // qmllint enable unqualified
    Panel {
        id: banksPanel
        objectName: "banksPanel"
        x: root.horizontalGap
        y: root.verticalGap
        width: root.columnWidth
        height: root.columnHeight / 2
        title: "Banks"

        EntryColumn {
            SettingSwitch {
                objectName: "lockBankScrolling"
                title: "Lock Bank Scrolling"
                setting: PersistentLocalSettings.lockBankScrolling
            }
            Item {
                width: root.buttonWidth
                height: bankWidthTitle.height + root.verticalGap + bankWidthButton.height

                Text {
                    id: bankWidthTitle
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Visible channels in bank"
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                }
                Rectangle {
                    id: bankWidthButton
                    objectName: "bankWidthButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: bankWidthTitle.height + root.verticalGap
                    width: Math.round(200 * root.widthScalingFactor)
                    height: Math.round(70 * root.heightScalingFactor)
                    color: "white"
                    radius: theme.common.buttonRadius

                    Text {
                        anchors.centerIn: parent
                        text: PersistentLocalSettings.numberOfChannelsInTray.value
                        color: "black"
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: GuiSettings.fontSettings.largePixelSize
                    }
                    MouseArea {
                        anchors.fill: parent
                        onPressed: root.openBankWidthPopup()
                    }
                }
            }
            SettingSwitch {
                objectName: "followDeskLayers"
                title: "Use KX+ Layers"
                setting: PersistentLocalSettings.followDeskLayers
            }
        }
        Text {
            objectName: "versionText"
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: 2 * root.horizontalGap
            text: ConnectionInterface.versionString + "." + ConnectionInterface.revisionNumber
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.smallerThanNormalPixelSize
        }
    }
    Panel {
        objectName: "channelsPanel"
        x: 2 * root.horizontalGap + root.columnWidth
        y: root.verticalGap
        width: root.columnWidth
        height: root.columnHeight
        title: "Channels"

        EntryColumn {
            SettingSwitch {
                objectName: "followSelectMix"
                title: "Follow KX+ Mix Select"
                setting: PersistentLocalSettings.followSelectMix
            }
            SettingSwitch {
                objectName: "followSelectChannel"
                title: "Follow KX+ Channel Select"
                setting: PersistentLocalSettings.followSelectChannel
            }
            SettingSwitch {
                objectName: "displayMixName"
                title: "Display Mix Names"
                setting: PersistentLocalSettings.displayMixName
            }
        }
    }
    Panel {
        id: offlinePanel
        objectName: "offlinePanel"
        x: 3 * root.horizontalGap + 2 * root.columnWidth
        y: root.verticalGap
        width: root.columnWidth
        height: Math.round(0.6 * root.columnHeight)
        title: "Offline"

        EntryColumn {
            SettingSwitch {
                objectName: "offlineMetering"
                title: "Show Demo Metering"
                setting: PersistentLocalSettings.offlineMetering
            }
            Item {
                objectName: "offlineModel"
                width: offlinePanel.width - 4 * root.horizontalGap
                height: modelTitle.height + root.verticalGap + modelPicker.height + 2 * root.verticalGap + Math.round(70 * root.heightScalingFactor)
                visible: root.offline

                Text {
                    id: modelTitle
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "KX+ Model"
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.normalPixelSize

                    HoverHandler {
                        id: modelTitleHover
                    }
                    Rectangle {
                        objectName: "offlineModelTip"
                        x: parent.width / 2
                        y: -height
                        width: tipText.width + 2 * root.horizontalGap
                        height: tipText.height + root.verticalGap
                        z: 10
                        visible: modelTitleHover.hovered
                        color: "#FFFFE0"
                        border.color: "black"

                        Text {
                            id: tipText
                            anchors.centerIn: parent
                            text: "Selects KX+ model simulated in offline mode"
                            color: "black"
                            font.family: GuiSettings.fontSettings.normalFamily
                            font.pixelSize: GuiSettings.fontSettings.smallerThanNormalPixelSize
                        }
                    }
                }
                PickerList {
                    id: modelPicker
                    objectName: "offlineModelPicker"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: modelTitle.height + root.verticalGap
                    width: parent.width / 2
                    height: 3 * itemHeight
                    color: "black"
                    opacity: 0.8
                    itemHeight: Math.round(60 * root.heightScalingFactor)
                    menuModel: root.editorSettings ? root.editorSettings.offlineBoxIdMenuModel : null
                    font: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                }
                ApplyCancel {
                    objectName: "offlineModelApplyCancel"
                    anchors.top: modelPicker.bottom
                    anchors.topMargin: 2 * root.verticalGap
                    width: parent.width
                    buttonWidth: Math.round(0.35 * width)
                    buttonHeight: Math.round(70 * root.heightScalingFactor)
                    centreSpacing: root.horizontalGap
                    en: root.editorSettings ? root.editorSettings.changeIsPendingOfflineBoxId : false
                    onApplySignal: root.applyOfflineModel()
                    onCancelSignal: root.editorSettings.cancelPendingOfflineBoxId()
                }
            }
        }
    }
    Panel {
        objectName: "miscPanel"
        x: offlinePanel.x
        y: offlinePanel.y + offlinePanel.height + root.verticalGap
        width: root.columnWidth
        height: root.columnHeight - offlinePanel.height - root.verticalGap
        title: "Misc"

        EntryColumn {
            SettingSwitch {
                objectName: "doubleClickMenu"
                title: "Copy, Paste and Reset menu"
                visible: GuiSettings.desktopMode
                setting: PersistentLocalSettings.doubleClickMenu
                leftText: "Right Click"
                rightText: "Double Tap"
            }
            SettingSwitch {
                objectName: "ioPatchButton"
                title: "IO Patch Safe Button"
                setting: PersistentLocalSettings.ioPatchButton
            }
        }
    }
}
