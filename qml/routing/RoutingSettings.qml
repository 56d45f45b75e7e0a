// The routing page's settings for the selected channel: an input's direct-out level, tap point and
// follow switches; a mix's output balance when stereo, its tap point and its bulk send switches.
pragma ComponentBehavior: Bound
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    // The selected channel, from the loader's context.
    // qmllint disable unqualified
    readonly property var settingsChannel: typeof channel !== "undefined" ? channel : null
    // qmllint enable unqualified
    readonly property var holder: {
        const manager = ConnectionInterface.channelManager;
        const drivers = manager && manager.selected ? manager.selected.channelDrivers : null;
        return drivers ? drivers.routingSettingsDriverHolder : null;
    }
    readonly property int type: settingsChannel ? settingsChannel.uiChannelType : Channel.INVALID
    readonly property bool isInput: type === Channel.INPUT
    readonly property string leftTitle: isInput ? "Direct Out" : "Output Bal"
    readonly property string rightTitlePrefix: {
        switch (type) {
        case Channel.INPUT:
            return "Global Direct Out";
        case Channel.GROUP:
            return "Group";
        case Channel.AUX:
            return "Aux Send";
        case Channel.FX_SEND:
            return "FX Send";
        case Channel.DUV_SEND:
            return "DUV Send";
        }
        return "";
    }
    readonly property bool showLeftPanel: isInput || (!!settingsChannel && settingsChannel.isMixChannel && settingsChannel.isStereo)
    readonly property var trimDriver: isInput ? (settingsChannel.sourceTrimDriver || null) : null
    readonly property var trimCCDriver: isInput ? (settingsChannel.sourceTrimCCDriver || null) : null
    readonly property var sourceModel: holder ? holder.sourceMenuModel : null
    readonly property var sourceDriver: holder ? holder.sourceMenuDriver : null
    // Rows of the button area: left button, middle text, right button, each button a driver and a text.
    readonly property var rows: {
        if (!holder)
            return [];
        switch (type) {
        case Channel.INPUT:
            return [{
                    "left": holder.directOutFollowFaderDriver,
                    "leftText": "Follow Fader",
                    "middle": "",
                    "right": holder.directOutFollowMuteDriver,
                    "rightText": "Follow Mute"
                }, {
                    "left": holder.directOutFollowDcaFaderDriver,
                    "leftText": "Follow DCA Fader",
                    "middle": "",
                    "right": holder.directOutFollowDcaMuteDriver,
                    "rightText": "Follow DCA Mute"
                }, {
                    "left": null,
                    "leftText": "",
                    "middle": "",
                    "right": holder.directOutFollowMuteGroupMuteDriver,
                    "rightText": "Follow Mute Group"
                }];
        case Channel.GROUP:
            return [{
                    "left": holder.allOnDriver,
                    "leftText": "All On",
                    "middle": "Assign",
                    "right": holder.allOffDriver,
                    "rightText": "All Off"
                }];
        case Channel.AUX:
        case Channel.FX_SEND:
        case Channel.DUV_SEND:
            return [{
                    "left": holder.allOnDriver,
                    "leftText": "All On",
                    "middle": "Assign",
                    "right": holder.allOffDriver,
                    "rightText": "All Off"
                }, {
                    "left": holder.allPreDriver,
                    "leftText": "All Pre",
                    "middle": "Pre-Fade",
                    "right": holder.allPostDriver,
                    "rightText": "All Post"
                }];
        }
        return [];
    }
    readonly property int panelGap: horizontalGap
    readonly property alias leftPanel: leftPanel
    readonly property alias rightPanel: rightPanel
    readonly property alias sourcePicker: sourcePicker
    readonly property alias trimControl: trimControl
    readonly property alias balanceControl: balanceControl
    readonly property alias buttonRows: buttonRows

    // One button of a row: an input's follow switch (its name over an off/on button), or a mix's bulk
    // switch, lit while every send is in its state and sending its command when pressed.
    component RowButton: Item {
        id: rowButton

        property var driver: null
        property string text: ""
        property bool isFollow: false
        readonly property real titleHeight: isFollow ? height * 0.35 : 0

        visible: !!driver

        Text {
            width: rowButton.width
            height: rowButton.titleHeight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            visible: rowButton.isFollow
            text: rowButton.text
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.smallPixelSize
        }
        LatchingButton {
            objectName: "switch"
            y: rowButton.titleHeight
            width: rowButton.width
            height: (rowButton.height - rowButton.titleHeight) * 0.8
            driver: rowButton.isFollow ? rowButton.driver : null
            enableExternalControl: !rowButton.isFollow
            externalValue: !!rowButton.driver && !!rowButton.driver.value
            text: rowButton.isFollow ? offOnText() : rowButton.text
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            assignDriverValue: newValue => {
                if (!rowButton.driver)
                    return;
                rowButton.driver.value = rowButton.isFollow ? newValue : 1;
            }
        }
    }

    // The picker shows the tap point the driver holds.
    function followSource() {
        if (sourceModel && sourceDriver)
            sourceModel.currentIndex = sourceModel.indexForValue(sourceDriver.value);
    }

    onSourceModelChanged: followSource()
    onSourceDriverChanged: followSource()
    Component.onCompleted: followSource()

    Connections {
        target: root.sourceDriver
        function onValueChanged() {
            root.followSource();
        }
    }
    UserPermissionItem {
        id: settingsPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_ROUTING_CH_MIX_SETTINGS
    }
    UserPermissionItem {
        id: assignPermission
        permissionType: root.isInput ? QtUserPermissionManager.USER_PERMISSION_ROUTING_CH_MIX_SETTINGS : QtUserPermissionManager.USER_PERMISSION_ROUTING_ASSIGN_PREPOST
    }

    VectorImage {
        anchors.fill: parent
        imageWidth: 2869
        imageHeight: 1559
        fillMode: Image.Stretch
        source: "qrc:/FolderBackground"
    }
    TitledPanel {
        id: leftPanel
        objectName: "leftSettingsPanel"
        x: root.width * 0.06
        y: root.height * 0.2
        width: root.width * 0.2
        height: root.height * 0.6
        title: root.leftTitle
        visible: root.showLeftPanel

        Text {
            id: levelLabel
            x: 0
            y: leftPanel.titleHeight + root.panelGap
            width: leftPanel.width
            horizontalAlignment: Text.AlignHCenter
            text: "Level"
            color: "white"
            visible: root.isInput
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        }
        RangeControl {
            id: trimControl
            objectName: "directOutLevel"
            x: root.panelGap
            y: levelLabel.y + levelLabel.height + root.panelGap
            width: leftPanel.width - 2 * root.panelGap
            height: Math.round(70 * heightScalingFactor)
            visible: root.isInput
            driver: root.trimDriver ? root.trimDriver : defaultDriver
            ccDriver: root.trimCCDriver
            valueMin: root.trimDriver ? root.trimDriver.min() : 0
            valueMax: root.trimDriver ? root.trimDriver.max() : 1
            heightScalingFactor: heightScalingFactor
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            text: ConnectionInterface.unitsHelper.getStringForValue(root.trimDriver ? root.trimDriver.value : 0, UnitsHelper.GAIN_OFFSET_DB_KX_ROUNDING, 0)
        }
        StraightPanControl {
            id: balanceControl
            objectName: "outputBalance"
            x: root.panelGap
            y: leftPanel.titleHeight + root.panelGap
            width: leftPanel.width - 2 * root.panelGap
            height: Math.round(100 * heightScalingFactor)
            visible: !root.isInput
            driver: !root.isInput && root.settingsChannel && root.settingsChannel.outputBalanceDriver ? root.settingsChannel.outputBalanceDriver : defaultDriver
        }
        UserPermissionBlocker {
            anchors.fill: parent
            enabled: !settingsPermission.hasPermission
            text: settingsPermission.noPermissionText
        }
    }
    TitledPanel {
        id: rightPanel
        objectName: "rightSettingsPanel"
        x: root.width * 0.32
        y: root.height * 0.2
        width: root.width * 0.62
        height: root.height * 0.6
        title: root.rightTitlePrefix + " Settings"
        visible: root.rightTitlePrefix !== ""

        Item {
            id: pickerArea
            x: root.panelGap
            y: rightPanel.titleHeight + root.panelGap
            width: rightPanel.width * 0.35
            height: rightPanel.height - y - root.panelGap
            visible: !!root.sourceModel

            Text {
                id: pickerLabel
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.sourceModel ? root.sourceModel.modelName : ""
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            }
            PickerList {
                id: sourcePicker
                objectName: "sourcePicker"
                y: pickerLabel.height + root.panelGap
                width: parent.width
                height: parent.height - y
                menuModel: root.sourceModel
                itemHeight: Math.round(60 * heightScalingFactor)
                font: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                onPicked: index => {
                    const item = root.sourceModel ? root.sourceModel.items.get(index) : null;
                    if (item && root.sourceDriver)
                        root.sourceDriver.value = item.value;
                }
            }
            UserPermissionBlocker {
                anchors.fill: parent
                enabled: !settingsPermission.hasPermission
                text: settingsPermission.noPermissionText
            }
        }
        Item {
            id: buttonArea

            readonly property real rowHeight: height / 4

            x: !!root.sourceModel ? pickerArea.x + pickerArea.width + root.panelGap : root.panelGap
            y: rightPanel.titleHeight + root.panelGap
            width: rightPanel.width - x - root.panelGap
            height: rightPanel.height - y - root.panelGap

            Column {
                id: buttonRows
                y: buttonArea.rowHeight / 2
                width: buttonArea.width

                DelegateRepeater {
                    rows: root.rows

                    Item {
                        id: row

                        required property var modelData
                        readonly property real buttonWidth: width * 0.36

                        width: buttonRows.width
                        height: buttonArea.rowHeight

                        RowButton {
                            objectName: "rowButton_" + row.modelData.leftText
                            width: row.buttonWidth
                            height: row.height
                            driver: row.modelData.left
                            text: row.modelData.leftText
                            isFollow: root.isInput
                        }
                        Text {
                            anchors.centerIn: parent
                            text: row.modelData.middle
                            color: "white"
                            font.family: GuiSettings.fontSettings.normalFamily
                            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                        }
                        RowButton {
                            objectName: "rowButton_" + row.modelData.rightText
                            x: row.width - width
                            width: row.buttonWidth
                            height: row.height
                            driver: row.modelData.right
                            text: row.modelData.rightText
                            isFollow: root.isInput
                        }
                    }
                }
            }
            UserPermissionBlocker {
                anchors.fill: parent
                enabled: !assignPermission.hasPermission
                text: assignPermission.noPermissionText
            }
        }
    }
}
