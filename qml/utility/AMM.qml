// The automatic mic mixer page: the tabs Overview (levels and on/off of the AMM channels), Input Assign
// (inputs dragged into AMM slots, the number of AMMs, clearing) and Setup (follow fader, side-chain filter).
import QtQuick
import ConnectionInterfaceSingleton

Item {
    id: root

    enum Tab {
        Overview,
        InputAssign,
        Setup,
        Count
    }

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonHeight: 70
    property int buttonWidth: 200
    property int selectedAmmOverview: 0
    property int selectedAmmGroup: 0
    property int currentTab: AMM.Overview
    readonly property var ammManager: ConnectionInterface.ammManager
    readonly property int ammCount: ammManager ? ammManager.ammCount : 0
    readonly property alias tabMenu: tabMenu

    signal selectTab(int tabIndex)

    onSelectTab: tabIndex => {
        if (tabIndex >= 0 && tabIndex < AMM.Count)
            currentTab = tabIndex;
    }
    // One AMM has no second group of slots to show.
    onAmmCountChanged: {
        if (ammCount < 2 && selectedAmmOverview !== 0) {
            selectedAmmOverview = 0;
            selectedAmmGroup = 0;
        }
    }

    HorizontalTabMenuWithUnderline {
        id: tabMenu
        objectName: "ammTabMenu"
        x: root.horizontalGap
        y: root.verticalGap
        width: root.width - 2 * root.horizontalGap
        height: theme.font.horizontalTabPixelSize
        model: AMM.Count
        selectedIndex: root.currentTab
        function labelForIndex(index) {
            return ["Overview", "Input Assign", "Setup"][index];
        }
        function selectTab(index) {
            root.selectTab(index);
        }
    }

    Item {
        id: tabArea
        x: root.horizontalGap
        y: tabMenu.y + tabMenu.height + root.verticalGap
        width: root.width - 2 * root.horizontalGap
        height: root.height - y - root.verticalGap

        AmmOverview {
            objectName: "ammOverview"
            anchors.fill: parent
            visible: root.currentTab === AMM.Overview
            page: root
        }
        AmmInputAssign {
            objectName: "ammInputAssign"
            anchors.fill: parent
            visible: root.currentTab === AMM.InputAssign
        }
        AmmSetup {
            objectName: "ammSetup"
            anchors.fill: parent
            visible: root.currentTab === AMM.Setup
            page: root
        }
    }
}
