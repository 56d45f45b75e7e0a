// The setup page: a column of five tabs (strip assignment, audio, mixer configuration, ganging and the
// application's preferences) beside the chosen sub-page. A sub-page is made when it is first chosen and
// keeps its state while hidden.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton

Item {
    id: root

    enum SubPage {
        CustomStrip,
        Audio,
        MixerConfig,
        Ganging,
        Velloq
    }

    readonly property real heightScalingFactor: height / 1416
    readonly property real widthScalingFactor: width / 2048
    readonly property int panelHeight: Math.round(1416 * heightScalingFactor)
    readonly property real cornerRadius: 10 * widthScalingFactor
    readonly property int horizontalGap: Math.round(10 * widthScalingFactor)
    readonly property int verticalGap: Math.round(10 * heightScalingFactor)
    readonly property int buttonHeight: Math.round(70 * heightScalingFactor)
    readonly property int buttonWidth: Math.round(200 * widthScalingFactor)
    readonly property alias currentSubPage: tabColumn.currentSubPage
    readonly property bool offline: ConnectionInterface.connectionManager.offlineMode

    function selectSubPage(subPage) {
        tabColumn.currentSubPage = subPage;
    }

    implicitWidth: 2048
    implicitHeight: 1416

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
            id: tabColumn

            property int currentSubPage: SetupPage.CustomStrip

            objectName: "setupTabColumn"
            width: parent.width
            height: 5 * (theme.font.horizontalTabPixelSize + spacing)
            spacing: root.verticalGap

            // The linter does not follow ids into the delegate without a component-bound pragma, which the
            // formatter of this Qt cuts.
            // qmllint disable unqualified
            Repeater {
                model: [{
                        "page": SetupPage.CustomStrip,
                        "icon": "CustomStrip"
                    }, {
                        "page": SetupPage.Audio,
                        "title": "Audio",
                        "icon": "Audio"
                    }, {
                        "page": SetupPage.MixerConfig,
                        "title": "Mixer\nConfig",
                        "icon": "MixerConfig"
                    }, {
                        "page": SetupPage.Ganging,
                        "title": "Ganging",
                        "icon": "Ganging"
                    }, {
                        "page": SetupPage.Velloq,
                        "title": "Velloq",
                        "icon": "Velloq"
                    }]

                SubmenuSelectionItem {
                    required property var modelData
                    objectName: "setupTab" + modelData.page
                    width: tabColumn.width
                    height: theme.font.horizontalTabPixelSize + tabColumn.spacing
                    lineWidth: selectionBorder.width
                    isSelected: tabColumn.currentSubPage === modelData.page
                    iconSource: "qrc:/" + modelData.icon + (isSelected ? "On" : "Off")
                    titleText: modelData.page === SetupPage.CustomStrip ? (root.offline ? "Strip\nAssign" : "Custom\nStrip") : modelData.title
                    onClicked: tabColumn.currentSubPage = modelData.page
                }
            }
            // qmllint enable unqualified
        }
    }

    Item {
        id: mainPanel
        objectName: "setupMainPanel"
        x: leftPanel.width + root.horizontalGap
        width: root.width - x - root.horizontalGap
        height: root.panelHeight

        // Each tab's content is made when the tab is first chosen and kept: the page's first show makes only
        // the tab in view. The linter does not follow ids into a component without a component-bound pragma,
        // which the formatter of this Qt cuts.
        KeptLoader {
            id: setupStripAssignLoader
            objectName: "setupStripAssignLoader"
            anchors.fill: parent
            wanted: tabColumn.currentSubPage === SetupPage.CustomStrip
            // qmllint disable unqualified
            sourceComponent: SetupStripAssignContent {
                objectName: "setupStripAssign"
                heightScalingFactor: root.heightScalingFactor
                widthScalingFactor: root.widthScalingFactor
                cornerRadius: root.cornerRadius
                horizontalGap: root.horizontalGap
                verticalGap: root.verticalGap
                buttonHeight: root.buttonHeight
                buttonWidth: root.buttonWidth
            }
            // qmllint enable unqualified
        }
        KeptLoader {
            id: setupAudioLoader
            objectName: "setupAudioLoader"
            anchors.fill: parent
            wanted: tabColumn.currentSubPage === SetupPage.Audio
            // qmllint disable unqualified
            sourceComponent: SetupAudio {
                objectName: "setupAudio"
                heightScalingFactor: root.heightScalingFactor
                widthScalingFactor: root.widthScalingFactor
                cornerRadius: root.cornerRadius
                horizontalGap: root.horizontalGap
                verticalGap: root.verticalGap
                buttonHeight: root.buttonHeight
                buttonWidth: root.buttonWidth
            }
            // qmllint enable unqualified
        }
        KeptLoader {
            id: setupMixerConfigLoader
            objectName: "setupMixerConfigLoader"
            anchors.fill: parent
            wanted: tabColumn.currentSubPage === SetupPage.MixerConfig
            // qmllint disable unqualified
            sourceComponent: SetupMixerConfig {
                objectName: "setupMixerConfig"
                heightScalingFactor: root.heightScalingFactor
                widthScalingFactor: root.widthScalingFactor
                cornerRadius: root.cornerRadius
                horizontalGap: root.horizontalGap
                verticalGap: root.verticalGap
                buttonHeight: Math.round(1.5 * root.buttonHeight)
                buttonWidth: Math.round(0.8 * root.buttonWidth)
            }
            // qmllint enable unqualified
        }
        KeptLoader {
            id: setupGangingLoader
            objectName: "setupGangingLoader"
            anchors.fill: parent
            wanted: tabColumn.currentSubPage === SetupPage.Ganging
            // qmllint disable unqualified
            sourceComponent: SetupGanging {
                objectName: "setupGanging"
                heightScalingFactor: root.heightScalingFactor
                widthScalingFactor: root.widthScalingFactor
                cornerRadius: root.cornerRadius
                horizontalGap: root.horizontalGap
                verticalGap: root.verticalGap
                buttonHeight: root.buttonHeight
                buttonWidth: root.buttonWidth
            }
            // qmllint enable unqualified
        }
        KeptLoader {
            id: setupVelloqLoader
            objectName: "setupVelloqLoader"
            anchors.fill: parent
            wanted: tabColumn.currentSubPage === SetupPage.Velloq
            // qmllint disable unqualified
            sourceComponent: SetupVelloq {
                objectName: "setupVelloq"
                heightScalingFactor: root.heightScalingFactor
                widthScalingFactor: root.widthScalingFactor
                cornerRadius: root.cornerRadius
                horizontalGap: root.horizontalGap
                verticalGap: root.verticalGap
                buttonHeight: root.buttonHeight
                buttonWidth: root.buttonWidth
            }
            // qmllint enable unqualified
        }
    }
}
