// The scene filter setup: four tabbed pages of "Block"/"Allow" switches over a holder of filter drivers,
// the global filter unless a user hands in a scene's. A tab's dot turns red while a switch of its page
// blocks.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    enum SubPage {
        InputFX,
        AuxGrp,
        MainMatrix,
        Other,
        Count
    }

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonWidth: 130 * widthScalingFactor
    property int buttonHeight: 100 * heightScalingFactor
    property int titleBarHeight: 2 * GuiSettings.fontSettings.normalPixelSize
    property var drivers: ConnectionInterface.sceneFilterManager.globalFilterDrivers
    property bool sceneFilterMode: false
    property alias filterTypeMenu: tabMenu
    property int currentSubPage: GlobalFilterSetup.SubPage.InputFX
    readonly property var tabLabels: ["Input/FX", "Aux/Grp", "Main/Matrix", "Other"]
    readonly property var pageSources: ["qrc:/InputFXFilterView.qml", "qrc:/AuxGrpFilterView.qml", "qrc:/MixesFilterView.qml", "qrc:/OtherFilterView.qml"]
    // The drivers each tab's dot watches; the tap tempo is on no list.
    readonly property var pageDriverNames: [["ipPatchDriver", "ipPreampsDriver", "ipProcInsertDriver", "ipProcEQDriver", "ipProcDynamicsDriver", "ipProcOtherDriver", "ipNamesColoursDriver", "ipFadersDriver", "ipPanDriver", "ipMutesDriver", "ipAmmDriver", "fxPatchDriver", "fxParamDriver", "fxNamesColoursDriver", "fxFadersDriver", "fxPanDriver", "fxMutesDriver", "fxSendsDriver", "duvPatchDriver", "duvParamDriver", "duvNamesColoursDriver", "duvFadersDriver", "duvPanDriver", "duvMutesDriver", "duvSendsDriver"], ["auxPatchDriver", "auxPreampsDriver", "auxProcInsertDriver", "auxProcEQDriver", "auxProcDynamicsDriver", "auxProcOtherDriver", "auxNamesColoursDriver", "auxFadersDriver", "auxMutesDriver", "auxSendsDriver", "grpPatchDriver", "grpPreampsDriver", "grpProcInsertDriver", "grpProcEQDriver", "grpProcDynamicsDriver", "grpProcOtherDriver", "grpNamesColoursDriver", "grpFadersDriver", "grpPanDriver", "grpMutesDriver", "grpSendsDriver"], ["mainPatchDriver", "mainPreampsDriver", "mainProcInsertDriver", "mainProcEQDriver", "mainProcDynamicsDriver", "mainProcOtherDriver", "mainNamesColoursDriver", "mainFadersDriver", "mainMutesDriver", "mtxPatchDriver", "mtxPreampsDriver", "mtxProcInsertDriver", "mtxProcEQDriver", "mtxProcDynamicsDriver", "mtxProcOtherDriver", "mtxNamesColoursDriver", "mtxFadersDriver", "mtxMutesDriver", "mtxSendsDriver"], ["dcaNamesColoursDriver", "dcaFaderDriver", "dcaMuteDriver", "dcaAssignDriver", "mutegrpNamesColoursDriver", "mutegrpMuteDriver", "mutegrpAssignDriver", "tielinePreampsDriver", "opSocketsLocalDriver", "opSocketsZlineDriver", "opSocketsPqDriver", "opSocketsUsbDriver", "opSocketsIoportDriver", "softKeysDriver", "layerConfigDriver", "footswitchDriver", "gangingDriver", "inputStereoDriver", "mixStereoDriver"].concat(ConnectionInterface.boxID === BoxInfo.BOXID_DESK_C1 ? [] : ["softRotariesDriver"])]
    readonly property var pageBlocked: pageDriverNames.map(names => anyBlocked(names))
    readonly property alias pageLoader: pageLoader
    readonly property alias permission: permission

    signal selectTab(int tabIndex)

    function anyBlocked(names) {
        if (!drivers)
            return false;
        let blocked = false;
        // Every driver is read, so that the binding follows each of them.
        for (const name of names) {
            const driver = drivers[name];
            if (driver && driver.value)
                blocked = true;
        }
        return blocked;
    }
    function labelForIndex(index) {
        return tabLabels[index] ?? "";
    }

    onSelectTab: tabIndex => currentSubPage = tabIndex
    onSceneFilterModeChanged: permission.refreshUserPermissionBindings()

    UserPermissionItem {
        id: permission
        permissionType: root.sceneFilterMode ? QtUserPermissionManager.USER_PERMISSION_SCENE_MODIFY : QtUserPermissionManager.USER_PERMISSION_SCENE_GLOBAL_FILTER
    }
    Connections {
        target: ConnectionInterface.connectionManager
        function onCleanupSignal() {
            root.currentSubPage = GlobalFilterSetup.SubPage.InputFX;
        }
    }
    HorizontalTabMenuWithUnderline {
        id: tabMenu
        objectName: "filterTypeMenu"
        width: root.width
        height: theme.font.horizontalTabPixelSize
        model: GlobalFilterSetup.SubPage.Count
        selectedIndex: root.currentSubPage
        // The linter does not follow ids into a component handed to another document.
        // qmllint disable unqualified
        extraTabComponent: Component {
            // The blocking dot left of the tab's label.
            Item {
                id: dotHost

                // The tab's index and label position, from the menu's loader.
                readonly property int dotTab: tabIndex
                readonly property real dotX: labelX

                Rectangle {
                    objectName: "blockDot"
                    x: dotHost.dotX - 10 * root.widthScalingFactor - width
                    anchors.verticalCenter: parent.verticalCenter
                    width: 0.4 * tabMenu.fontPixelSize
                    height: width
                    radius: width / 2
                    visible: tabMenu.isTextVisible
                    color: root.pageBlocked[dotHost.dotTab] ? "red" : "#323741"
                }
            }
        }
        // qmllint enable unqualified
    }
    Rectangle {
        id: contentPanel
        objectName: "filterContent"
        y: tabMenu.height + (root.height - tabMenu.height) * 0.025
        width: root.width
        height: root.height - y
        radius: root.cornerRadius
        color: theme.colors.titled_panel_color

        FinishingLoader {
            id: pageLoader
            objectName: "filterPageLoader"
            anchors.fill: parent
            wantedSource: root.pageSources[root.currentSubPage] ?? ""
        }
    }
    UserPermissionBlocker {
        objectName: "filterPermissionBlocker"
        y: tabMenu.height
        width: root.width
        height: root.height - y
        enabled: !permission.hasPermission
        text: permission.noPermissionText
    }
}
