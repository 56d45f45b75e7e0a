// The scenes page: a column of sub-pages (the scene manager, the cue list editor while a console is
// connected, the global filter and the safes) beside the sub-page chosen there.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton

Item {
    id: root

    enum SubPage {
        SceneManager,
        CueListEditor,
        GlobalFilter,
        Safes,
        Count
    }

    readonly property real widthScalingFactor: width / 2048
    readonly property real heightScalingFactor: height / 1416
    readonly property real cornerRadius: Math.round(10 * widthScalingFactor)
    readonly property int horizontalGap: Math.round(10 * widthScalingFactor)
    readonly property int verticalGap: Math.round(10 * heightScalingFactor)
    readonly property int buttonHeight: Math.round(70 * heightScalingFactor)
    readonly property int buttonWidth: Math.round(200 * widthScalingFactor)
    property int currentSubPage: ScenesPage.SubPage.SceneManager
    // The cue list lives on a console: offline there is none to edit.
    readonly property bool cueListEditorOffered: !ConnectionInterface.connectionManager.offlineMode
    readonly property alias sceneManagerScreen: sceneManagerLoader.item
    readonly property alias cueListEditor: cueListEditorLoader.item
    readonly property alias globalFilterSetup: globalFilterLoader.item
    readonly property alias sceneSafeSetup: safesLoader.item

    // A sub-page of this page is made with its scaling factors, radius and gaps, and follows them.
    function sizes() {
        return {
            "widthScalingFactor": widthScalingFactor,
            "heightScalingFactor": heightScalingFactor,
            "cornerRadius": cornerRadius,
            "horizontalGap": horizontalGap,
            "verticalGap": verticalGap
        };
    }
    function passSizes(item, name) {
        item.objectName = name;
        item.widthScalingFactor = Qt.binding(() => root.widthScalingFactor);
        item.heightScalingFactor = Qt.binding(() => root.heightScalingFactor);
        item.cornerRadius = Qt.binding(() => root.cornerRadius);
        item.horizontalGap = Qt.binding(() => root.horizontalGap);
        item.verticalGap = Qt.binding(() => root.verticalGap);
    }

    implicitWidth: 2048
    implicitHeight: 1416
    onCueListEditorOfferedChanged: {
        if (!cueListEditorOffered && currentSubPage === ScenesPage.SubPage.CueListEditor)
            currentSubPage = ScenesPage.SubPage.SceneManager;
    }

    Rectangle {
        id: leftPanel
        width: root.buttonWidth
        height: root.height
        color: "black"

        Rectangle {
            id: selectionBorder
            anchors.right: parent.right
            width: Math.min(3, 0.02 * leftPanel.width)
            height: parent.height
            color: theme.colors.left_panel_highlight_border
            visible: theme.common.useSelectionCanvas
        }
        Column {
            id: subPageColumn
            // Entries as tall as the other pages' columns.
            readonly property real entryHeight: height / 13
            anchors.fill: parent
            spacing: root.verticalGap

            // The linter does not follow ids into the delegate without a component-bound pragma, which the
            // formatter of this Qt cuts.
            // qmllint disable unqualified
            Repeater {
                model: [{
                        "page": ScenesPage.SubPage.SceneManager,
                        "icon": "SceneManager",
                        "off": "SceneManagerOff",
                        "title": "Scene\nManager"
                    }, {
                        "page": ScenesPage.SubPage.CueListEditor,
                        "icon": "CueListEditor",
                        "off": "CueListEditorOff",
                        "title": "Cue List\nEditor"
                    }, {
                        "page": ScenesPage.SubPage.GlobalFilter,
                        "icon": "FilterMenuIcon",
                        "off": "FilterOff",
                        "title": "Global\nFilter"
                    }, {
                        "page": ScenesPage.SubPage.Safes,
                        "icon": "SafesIcon",
                        "off": "SafesIconOff",
                        "title": "Safes"
                    }]

                SubmenuSelectionItem {
                    required property var modelData
                    objectName: "subPage" + modelData.page
                    width: subPageColumn.width
                    height: subPageColumn.entryHeight
                    visible: modelData.page !== ScenesPage.SubPage.CueListEditor || root.cueListEditorOffered
                    lineWidth: selectionBorder.width
                    isSelected: root.currentSubPage === modelData.page
                    iconSource: "qrc:/" + (isSelected ? modelData.icon : modelData.off)
                    titleText: modelData.title
                    onClicked: root.currentSubPage = modelData.page
                }
            }
            // qmllint enable unqualified
        }
    }

    Item {
        id: content
        objectName: "subPageArea"
        x: leftPanel.width + root.horizontalGap
        width: root.width - x - root.horizontalGap
        height: root.height

        // By address: a document named like the scene manager type of VODaz would make that type.
        Loader {
            id: sceneManagerLoader
            objectName: "sceneManagerLoader"
            anchors.fill: parent
            visible: root.currentSubPage === ScenesPage.SubPage.SceneManager
            source: "qrc:/SceneManager.qml"
            onLoaded: item.objectName = "sceneManagerScreen"
        }
        // Made on its first visit and kept.
        Loader {
            id: cueListEditorLoader
            objectName: "cueListEditorLoader"
            anchors.fill: parent
            visible: root.currentSubPage === ScenesPage.SubPage.CueListEditor && root.cueListEditorOffered
            active: false
            source: "qrc:/SceneCueListSetup.qml"
            onVisibleChanged: {
                if (visible)
                    active = true;
            }
            onLoaded: item.objectName = "cueListEditor"
        }
        // Made on their first visit and kept, with the page's sizes.
        Loader {
            id: globalFilterLoader
            objectName: "globalFilterLoader"
            anchors.fill: parent
            visible: root.currentSubPage === ScenesPage.SubPage.GlobalFilter
            onVisibleChanged: {
                if (visible && status === Loader.Null)
                    setSource("qrc:/GlobalFilterSetup.qml", root.sizes());
            }
            onLoaded: root.passSizes(item, "globalFilterSetup")
        }
        Loader {
            id: safesLoader
            objectName: "safesLoader"
            anchors.fill: parent
            visible: root.currentSubPage === ScenesPage.SubPage.Safes
            onVisibleChanged: {
                if (visible && status === Loader.Null)
                    setSource("qrc:/SceneSafeSetup.qml", root.sizes());
            }
            onLoaded: root.passSizes(item, "sceneSafeSetup")
        }
    }
}
