// The data page of the utility page: offline, the tabs Shows, Scenes and Libraries with their file managers
// above the working folder browser; online, only the firmware page. Each part is made when first shown.
import QtQuick
import ConnectionInterfaceSingleton

Item {
    id: root

    enum Tab {
        Shows,
        Scenes,
        Libraries,
        Count
    }

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property int panelHeight: 1416
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    readonly property int buttonHeight: theme.common.buttonHeight
    readonly property int buttonWidth: theme.common.buttonWidth
    property int currentTab: UtilityData.Shows
    readonly property bool offline: ConnectionInterface.connectionManager.offlineMode
    readonly property var showFileManager: showsLoader.item
    readonly property var sceneFileManager: scenesLoader.item
    readonly property var firmwarePage: firmwareLoader.item
    readonly property alias librariesPlace: librariesPlace

    signal selectTab(var tabIndex)

    onSelectTab: tabIndex => {
        if (tabIndex >= 0 && tabIndex < UtilityData.Count)
            currentTab = tabIndex;
    }

    Item {
        id: offlineContent
        objectName: "offlineContent"
        anchors.fill: parent
        visible: root.offline

        HorizontalTabMenuWithUnderline {
            id: tabMenu
            objectName: "dataTabMenu"
            x: root.horizontalGap
            y: root.verticalGap
            width: root.width - 2 * root.horizontalGap
            height: theme.font.horizontalTabPixelSize
            model: UtilityData.Count
            selectedIndex: root.currentTab
            function labelForIndex(index) {
                return ["Shows", "Scenes", "Libraries"][index];
            }
            function selectTab(index) {
                root.selectTab(index);
            }
        }

        Rectangle {
            id: tabPanel
            objectName: "dataTabPanel"

            readonly property int inset: Math.max(root.horizontalGap, root.verticalGap)

            x: inset
            y: tabMenu.y + tabMenu.height + inset
            width: root.width - 2 * inset
            height: root.height - y - inset
            color: theme.colors.titled_panel_color

            Item {
                id: tabArea
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: browser.top

                // The linter does not follow ids into the delegate without a component-bound pragma, which
                // the formatter of this Qt cuts.
                // qmllint disable unqualified
                Loader {
                    id: showsLoader
                    objectName: "showsLoader"
                    anchors.fill: parent
                    visible: root.currentTab === UtilityData.Shows
                    // Made on the first visit and kept.
                    active: false
                    onVisibleChanged: {
                        if (visible)
                            active = true;
                    }
                    Component.onCompleted: active = visible
                    sourceComponent: ShowFileManager {
                        id: showFileManager
                        objectName: "showFileManager"
                        heightScalingFactor: root.heightScalingFactor
                        widthScalingFactor: root.widthScalingFactor
                        cornerRadius: theme.common.buttonRadius
                        horizontalGap: root.horizontalGap
                        verticalGap: root.verticalGap
                        stdGuiItemWidth: root.buttonWidth
                        stdGuiItemHeight: root.buttonHeight

                        Connections {
                            target: ConnectionInterface.workingFSManager
                            function onWorkingDirUrlChanged() {
                                showFileManager.resetShowSelection();
                            }
                        }
                    }
                }
                Loader {
                    id: scenesLoader
                    objectName: "scenesLoader"
                    anchors.fill: parent
                    visible: root.currentTab === UtilityData.Scenes
                    active: false
                    onVisibleChanged: {
                        if (visible)
                            active = true;
                    }
                    Component.onCompleted: active = visible
                    sourceComponent: SceneFileManager {
                        objectName: "sceneFileManager"
                        heightScalingFactor: root.heightScalingFactor
                        widthScalingFactor: root.widthScalingFactor
                        cornerRadius: theme.common.buttonRadius
                        horizontalGap: root.horizontalGap
                        verticalGap: root.verticalGap
                        buttonWidth: Math.round(200 * root.widthScalingFactor)
                        buttonHeight: Math.round(100 * root.heightScalingFactor)
                        stdGuiItemWidth: root.buttonWidth
                        stdGuiItemHeight: root.buttonHeight
                    }
                }
                Item {
                    id: librariesPlace
                    objectName: "librariesPlace"
                    anchors.fill: parent
                    visible: root.currentTab === UtilityData.Libraries

                    Loader {
                        objectName: "librariesLoader"
                        anchors.fill: parent
                        active: false
                        onVisibleChanged: {
                            if (visible)
                                active = true;
                        }
                        Component.onCompleted: active = visible
                        sourceComponent: LibraryFileManager {
                            objectName: "libraryFileManager"
                            heightScalingFactor: root.heightScalingFactor
                            widthScalingFactor: root.widthScalingFactor
                            cornerRadius: theme.common.buttonRadius
                            horizontalGap: root.horizontalGap
                            verticalGap: root.verticalGap
                            buttonWidth: Math.round(200 * root.widthScalingFactor)
                            buttonHeight: Math.round(100 * root.heightScalingFactor)
                            stdGuiItemWidth: root.buttonWidth
                            stdGuiItemHeight: root.buttonHeight
                        }
                    }
                }
                // qmllint enable unqualified
            }

            WorkingDirectoryBrowser {
                id: browser
                objectName: "workingDirectoryBrowser"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: Math.round(1.5 * root.buttonHeight)
            }
        }
    }

    Loader {
        id: firmwareLoader
        objectName: "firmwareLoader"
        anchors.fill: parent
        visible: !root.offline
        active: false
        onVisibleChanged: {
            if (visible)
                active = true;
        }
        Component.onCompleted: active = visible
        sourceComponent: UtilityData_Firmware {
            objectName: "firmwarePage"
        }
    }
}
