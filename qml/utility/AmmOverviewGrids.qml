// The top band of the AMM overview and setup tabs: the overview of AMM 1, across the band with one AMM or
// in its left half with two, and the overview of AMM 2 in the right half; a group chosen in either is the
// page's selected group.
import QtQuick
import ConnectionInterfaceSingleton

Item {
    id: root

    // The AMM page, which keeps the selected AMM and group for both tabs.
    property var page: null
    readonly property var ammManager: ConnectionInterface.ammManager
    readonly property bool twoAmms: !!ammManager && ammManager.ammCount === 2
    readonly property alias amm1Grid: amm1Grid
    readonly property alias amm2Grid: amm2Grid

    function select(amm, group) {
        if (!page)
            return;
        page.selectedAmmOverview = amm;
        page.selectedAmmGroup = group;
    }

    AmmMiniOverviewGrid {
        id: amm1Grid
        objectName: "amm1Grid"
        width: root.twoAmms ? (root.width - horizontalGap) / 2 : root.width
        height: root.height
        ammModel: root.ammManager ? root.ammManager.amm1ChannelModel : null
        ammBypassDriver: root.ammManager ? root.ammManager.amm1BypassDriver : null
        ammOverviewSelected: !!root.page && root.page.selectedAmmOverview === 0
        groupCount: root.twoAmms ? 3 : 6
        ammGridIndex: 1
        ammBorderColor: "#FF2A00"
        selectedGroup: root.page ? root.page.selectedAmmGroup : 0
        onGroupSelected: groupIndex => root.select(0, groupIndex)
    }
    AmmMiniOverviewGrid {
        id: amm2Grid
        objectName: "amm2Grid"
        x: amm1Grid.width + horizontalGap
        width: amm1Grid.width
        height: root.height
        visible: root.twoAmms
        ammModel: root.ammManager ? root.ammManager.amm2ChannelModel : null
        ammBypassDriver: root.ammManager ? root.ammManager.amm2BypassDriver : null
        ammOverviewSelected: !!root.page && root.page.selectedAmmOverview === 1
        groupCount: 3
        ammGridIndex: 2
        ammBorderColor: "#9000FF"
        selectedGroup: root.page ? root.page.selectedAmmGroup : 0
        onGroupSelected: groupIndex => root.select(1, groupIndex)
    }
}
