// The scene safes: tabs of channel buttons, each lit while its channel keeps its settings through a scene
// recall. A button shows and turns the channel's safe flag itself; nothing is cached or confirmed.
import QtQuick
import VODaz
import VODaz.KXApps

Item {
    id: root

    enum SubPage {
        Inputs,
        FX,
        Mix,
        Count
    }

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonWidth: 180 * widthScalingFactor
    property int buttonHeight: 110 * heightScalingFactor
    property real containerBorderWidth: 3
    property int currentSubPage: SceneSafeSetup.SubPage.Inputs
    readonly property var tabLabels: ["Inputs", "FX", "Mix"]
    readonly property var pageSources: ["qrc:/InputChannelsButtonsView.qml", "qrc:/FXChannelsButtonsView.qml", "qrc:/SceneSafeMixView.qml"]
    readonly property alias pageLoader: pageLoader
    readonly property alias permission: permission

    function selectTab(tabIndex) {
        currentSubPage = tabIndex;
    }
    function labelForIndex(index) {
        return tabLabels[index] ?? "";
    }

    UserPermissionItem {
        id: permission
        permissionType: QtUserPermissionManager.USER_PERMISSION_SCENE_SAFES
    }
    HorizontalTabMenuWithUnderline {
        id: tabMenu
        objectName: "safeTypeMenu"
        width: root.width
        height: theme.font.horizontalTabPixelSize
        model: SceneSafeSetup.SubPage.Count
        selectedIndex: root.currentSubPage
    }
    // The loaded page finds its ground and the channel's state here by name.
    FinishingLoader {
        id: pageLoader

        readonly property string gridBackgroundSource: "qrc:/FolderBackground"

        function getChannelState(channel) {
            return !!channel && !!channel.safeDriver && !!channel.safeDriver.value;
        }

        objectName: "safePageLoader"
        y: tabMenu.height + root.verticalGap
        width: root.width
        height: root.height - y - root.verticalGap
        wantedSource: root.pageSources[root.currentSubPage] ?? ""
        onLoaded: {
            item.source = gridBackgroundSource;
            if (item.setChannelButtonState)
                item.setChannelButtonState.connect((channel, state) => {
                        if (channel && channel.safeDriver)
                            channel.safeDriver.value = state ? 1 : 0;
                    });
        }
    }
    UserPermissionBlocker {
        objectName: "safePermissionBlocker"
        x: pageLoader.x
        y: pageLoader.y
        width: pageLoader.width
        height: pageLoader.height
        enabled: !permission.hasPermission
        text: permission.noPermissionText
    }
}
