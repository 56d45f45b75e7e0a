// The mix configuration: three tabs over one panel, the input stereo links, the mix stereo links and the
// aux/group split of the buses, each edited locally and sent on apply, each behind its own right.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton

Item {
    id: root

    enum Tab {
        InputStereo,
        MixStereo,
        BusConfig
    }

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonHeight: 70
    property int buttonWidth: 200
    readonly property var manager: ConnectionInterface.mixerConfigManager
    readonly property alias selectedTab: tabRow.selectedIndex

    signal selectTab(int tabIndex)

    onSelectTab: tabIndex => tabRow.selectedIndex = tabIndex

    HorizontalTabMenuWithUnderline {
        id: tabRow

        function labelForIndex(index) {
            return ["Input Stereo", "Mix Stereo", "Bus Config"][index];
        }
        function selectTab(index) {
            root.selectTab(index);
        }

        objectName: "mixerConfigTabs"
        x: root.horizontalGap
        y: root.verticalGap
        width: root.width - 2 * root.horizontalGap
        height: theme.font.horizontalTabPixelSize
        model: 3
        selectedIndex: SetupMixerConfig.InputStereo
    }
    Rectangle {
        id: panel
        x: root.horizontalGap
        y: tabRow.y + tabRow.height + root.verticalGap
        width: root.width - 2 * root.horizontalGap
        height: root.height - y - root.verticalGap
        color: theme.colors.titled_panel_color
        radius: root.cornerRadius

        MixerConfigStereoConfig {
            id: inputStereo
            objectName: "inputStereoConfig"
            anchors.fill: parent
            visible: tabRow.selectedIndex === SetupMixerConfig.InputStereo
            model: root.manager ? root.manager.inputMenuModel.items : null
            columns: 8
            heightScalingFactor: root.heightScalingFactor
            widthScalingFactor: root.widthScalingFactor
            cornerRadius: root.cornerRadius
            horizontalGap: root.horizontalGap
            verticalGap: root.verticalGap
            buttonHeight: root.buttonHeight
            buttonWidth: root.buttonWidth
            applyCancel.en: !!root.manager && root.manager.ipStConfigDiff
            onButtonClicked: index => root.manager.toggleInputStereo(index)
            onApply: root.manager.applyInputStereo()
            onCancel: root.manager.refreshInputStereoStatus()

            UserPermissionItem {
                id: inputPermission
                permissionType: QtUserPermissionManager.USER_PERMISSION_MIXER_CONFIG_INPUT_STEREOS
            }
            UserPermissionBlocker {
                objectName: "inputStereoBlocker"
                anchors.fill: parent
                visible: !inputPermission.hasPermission
                text: inputPermission.noPermissionText
            }
        }
        MixerConfigStereoConfig {
            id: mixStereo
            objectName: "mixStereoConfig"
            anchors.fill: parent
            visible: tabRow.selectedIndex === SetupMixerConfig.MixStereo
            model: root.manager ? root.manager.mixMenuModel.items : null
            columns: 6
            heightScalingFactor: root.heightScalingFactor
            widthScalingFactor: root.widthScalingFactor
            cornerRadius: root.cornerRadius
            horizontalGap: root.horizontalGap
            verticalGap: root.verticalGap
            buttonHeight: root.buttonHeight
            buttonWidth: root.buttonWidth
            applyCancel.en: !!root.manager && root.manager.mixStConfigDiff
            onButtonClicked: index => root.manager.toggleMixStereo(index)
            onApply: root.manager.applyMixStereo()
            onCancel: root.manager.refreshMixStereoStatus()

            UserPermissionItem {
                id: mixPermission
                permissionType: QtUserPermissionManager.USER_PERMISSION_MIXER_CONFIG_MIX_STEREOS
            }
            UserPermissionBlocker {
                objectName: "mixStereoBlocker"
                anchors.fill: parent
                visible: !mixPermission.hasPermission
                text: mixPermission.noPermissionText
            }
        }
        MixerConfigBusConfig {
            objectName: "busConfig"
            anchors.fill: parent
            visible: tabRow.selectedIndex === SetupMixerConfig.BusConfig
            heightScalingFactor: root.heightScalingFactor
            widthScalingFactor: root.widthScalingFactor
            cornerRadius: root.cornerRadius
            horizontalGap: root.horizontalGap
            verticalGap: root.verticalGap
            buttonHeight: root.buttonHeight
            buttonWidth: root.buttonWidth
            permission: busPermission

            UserPermissionItem {
                id: busPermission
                permissionType: QtUserPermissionManager.USER_PERMISSION_MIXER_CONFIG_BUS_CONFIG
            }
            UserPermissionBlocker {
                objectName: "busConfigBlocker"
                anchors.fill: parent
                visible: !busPermission.hasPermission
                text: busPermission.noPermissionText
            }
        }
    }
}
