// The AMM overview tab: the overview of each AMM above the eight slots of the selected group in detail.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton

Item {
    id: root

    // The AMM page, which keeps the selected AMM and group.
    property var page: null
    readonly property var ammManager: ConnectionInterface.ammManager
    readonly property int selectedAmm: page ? page.selectedAmmOverview : 0
    readonly property int selectedGroup: page ? page.selectedAmmGroup : 0
    readonly property var selectedModel: ammManager ? (selectedAmm === 0 ? ammManager.amm1ChannelModel : ammManager.amm2ChannelModel) : null
    readonly property var selectedBypassDriver: ammManager ? (selectedAmm === 0 ? ammManager.amm1BypassDriver : ammManager.amm2BypassDriver) : null
    readonly property alias grids: grids
    readonly property alias detail: detail

    // The slot in a row of the selected AMM's list, re-read when the list is rebuilt.
    function slotAt(row) {
        if (!selectedModel || row >= selectedModel.count)
            return null;
        return selectedModel.get(row);
    }

    UserPermissionItem {
        id: overviewPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_AMM_OVERVIEW
    }

    AmmOverviewGrids {
        id: grids
        objectName: "overviewGrids"
        width: root.width
        height: Math.round(0.36 * root.height)
        page: root.page
    }

    Row {
        id: detail
        objectName: "detailBand"
        y: grids.height + verticalGap
        width: root.width
        height: root.height - y
        spacing: horizontalGap

        // The linter does not follow ids into the delegate without a component-bound pragma, which the
        // formatter of this Qt cuts.
        // qmllint disable unqualified
        Repeater {
            model: 8

            AmmOverviewChannelItem {
                required property int index
                objectName: "detail" + index
                width: (detail.width - 7 * detail.spacing) / 8
                height: detail.height
                ammChannel: root.slotAt(root.selectedGroup * 8 + index)
                ammIndex: root.selectedGroup * 8 + index
                bypass: !!root.selectedBypassDriver && root.selectedBypassDriver.value !== 0
                selectedAmm: root.selectedAmm
            }
        }
        // qmllint enable unqualified
    }
    UserPermissionBlocker {
        objectName: "overviewBlocker"
        x: detail.x
        y: detail.y
        width: detail.width
        height: detail.height
        visible: !overviewPermission.hasPermission
        text: overviewPermission.noPermissionText
    }
}
