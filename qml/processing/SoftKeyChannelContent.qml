// The soft-key editor of the processing page: a grid of the console's soft keys and, for the chosen one,
// three pickers (type, subtype, value) kept in the soft-key manager's cache until applied.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    readonly property var channelManager: ConnectionInterface.channelManager
    readonly property var selectedChannel: channelManager && channelManager.selected ? channelManager.selected.channel : null
    readonly property var softKeyManager: ConnectionInterface.softKeyManager
    property int selectedIndex: 0
    readonly property bool modified: !!softKeyManager && softKeyManager.cacheModified

    function editKey(index) {
        selectedIndex = index;
        if (softKeyManager)
            softKeyManager.selectSoftKey(selectedIndex);
    }
    // A soft key is edited itself, the soft-key array by its first member; any other channel changes nothing.
    function selectFromChannel(channel) {
        if (!channel)
            return;
        if (channel.uiChannelType === Channel.SOFTKEY) {
            editKey(channel.channelIndex);
        } else if (channel.uiChannelType === Channel.SOFTKEY_ARRAY) {
            const members = channel.channels;
            editKey(members && members.count > 0 ? members.get(0).channelIndex : selectedIndex);
        }
    }

    Component.onCompleted: selectFromChannel(selectedChannel)
    onSelectedChannelChanged: selectFromChannel(selectedChannel)

    Connections {
        target: root.softKeyManager
        function onCacheReset() {
            root.softKeyManager.selectSoftKey(root.selectedIndex);
        }
    }
    // The soft-key array's editor writes its member keys: it asks for the soft-control right as a key does.
    UserPermissionItem {
        id: permission
        permissionType: QtUserPermissionManager.USER_PERMISSION_SOFT_CONTROLS
    }

    // The linter does not follow ids into inline components without a component-bound pragma, which the
    // formatter of this Qt cuts.
    // qmllint disable unqualified
    component Picker: PickerList {
        property var sourceModel: null

        width: Math.round(0.6 * rightPanel.width)
        height: Math.round(0.28 * rightPanel.height)
        color: "black"
        itemHeight: height / 3
        menuModel: sourceModel
        enabled: !!sourceModel
        opacity: enabled ? 0.9 : 0.4
        font: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    }
    component CacheButton: Rectangle {
        id: cacheButton

        property alias text: caption.text
        property color textColour: "black"

        signal activated

        width: Math.round(0.4 * rightPanel.width) - 3 * root.horizontalGap
        height: Math.round(0.16 * rightPanel.height)
        color: "white"
        border.color: "black"
        radius: theme.common.buttonRadius
        enabled: root.modified
        opacity: enabled ? 1.0 : 0.5

        Text {
            id: caption
            anchors.centerIn: parent
            color: cacheButton.textColour
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.largePixelSize
        }
        MouseArea {
            anchors.fill: parent
            onReleased: {
                if (containsMouse)
                    cacheButton.activated();
            }
        }
    }

    // qmllint enable unqualified
    Rectangle {
        id: leftPanel
        objectName: "softKeyPanel"
        width: Math.round(0.6238 * root.width) - root.horizontalGap / 2
        height: root.height
        color: theme.colors.titled_panel_color
        radius: root.cornerRadius

        Grid {
            id: keyGrid

            readonly property real gridWidth: 0.9126 * leftPanel.width
            readonly property real gridHeight: 0.6768 * leftPanel.height

            objectName: "softKeyGrid"
            anchors.centerIn: parent
            rows: 4
            flow: Grid.TopToBottom

            // The linter does not follow ids into the delegate without a component-bound pragma, which the
            // formatter of this Qt cuts.
            // qmllint disable unqualified
            DelegateRepeater {
                rows: root.channelManager ? root.channelManager.configuredSoftKeyChannels : null

                Item {
                    id: cell

                    required property var model
                    readonly property var channel: model.qtObject

                    width: keyGrid.gridWidth / 4 * 0.98
                    height: keyGrid.gridHeight / 4 * 0.96

                    LatchingButton {
                        objectName: "softKeyButton" + (cell.channel ? cell.channel.channelIndex : -1)
                        anchors.centerIn: parent
                        width: 0.9 * parent.width
                        height: 0.8 * parent.height
                        text: "Soft " + (cell.channel ? cell.channel.channelNumberString : "")
                        enableExternalControl: true
                        externalValue: !!cell.channel && root.selectedIndex === cell.channel.channelIndex
                        assignDriverValue: function (newValue) {}
                        fontFamily: GuiSettings.fontSettings.normalFamily
                        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                        onClicked: {
                            if (cell.channel)
                                root.editKey(cell.channel.channelIndex);
                        }
                    }
                }
            }
            // qmllint enable unqualified
        }
    }
    Rectangle {
        id: rightPanel
        objectName: "softKeySettingsPanel"
        x: leftPanel.width + root.horizontalGap
        width: root.width - x
        height: root.height
        color: theme.colors.titled_panel_color
        radius: root.cornerRadius

        Column {
            x: root.horizontalGap
            anchors.verticalCenter: parent.verticalCenter
            spacing: Math.round(0.03 * rightPanel.height)

            Picker {
                objectName: "softKeyTypePicker"
                sourceModel: root.softKeyManager ? root.softKeyManager.softKeyTypeModel : null
                onPicked: index => root.softKeyManager.changeTypeByMenuIndex(root.selectedIndex, index)
            }
            Picker {
                objectName: "softKeySubtypePicker"
                sourceModel: root.softKeyManager ? root.softKeyManager.softKeySubtypeModel : null
                onPicked: index => root.softKeyManager.changeSubtypeByMenuIndex(root.selectedIndex, index)
            }
            Picker {
                objectName: "softKeyValuePicker"
                sourceModel: root.softKeyManager ? root.softKeyManager.softKeyValueModel : null
                onPicked: index => root.softKeyManager.changeValueByMenuIndex(root.selectedIndex, index)
            }
        }
        Column {
            anchors.right: parent.right
            anchors.rightMargin: root.horizontalGap
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2 * root.verticalGap

            CacheButton {
                objectName: "softKeyApply"
                text: "Apply"
                textColour: appColours.kxGreen
                onActivated: root.softKeyManager.applyCache()
            }
            CacheButton {
                objectName: "softKeyCancel"
                text: "Cancel"
                textColour: appColours.kxRed
                onActivated: root.softKeyManager.resetCache()
            }
        }
    }
    UserPermissionBlocker {
        objectName: "softKeyBlocker"
        anchors.fill: parent
        visible: !permission.hasPermission
        text: permission.noPermissionText
    }
}
