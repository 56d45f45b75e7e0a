// The recall filter of one scene as a popup: the scene's name over the filter setup on the scene's
// drivers, covered until the console has sent the scene's filter. A release outside the panel or on
// the cross closes it; its host commits the edit.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    property alias sceneName: titleText.text
    // The scenes page's sizes, found by name.
    // qmllint disable unqualified
    readonly property real pageWidthScalingFactor: widthScalingFactor
    readonly property real pageHeightScalingFactor: heightScalingFactor
    readonly property real pageCornerRadius: cornerRadius
    readonly property int pageHorizontalGap: horizontalGap
    readonly property int pageVerticalGap: verticalGap
    // qmllint enable unqualified
    readonly property var drivers: ConnectionInterface.sceneFilterManager.sceneFilterDrivers
    readonly property alias filterSetup: filterSetup

    signal closed

    // What the close cross calls on the nearest document that can close.
    function closePopup() {
        closed();
    }

    anchors.fill: parent

    MouseArea {
        objectName: "outsideArea"
        anchors.fill: parent
        onReleased: {
            if (containsMouse)
                root.closed();
        }
    }
    Rectangle {
        id: panel
        objectName: "recallFilterPanel"
        anchors.centerIn: parent
        width: 0.9 * root.width
        height: 0.9 * root.height
        color: theme.colors.titled_panel_color
        border.width: theme.common.popup_border.width
        border.color: theme.common.popup_border.color
        radius: theme.common.popup_radius

        // Presses on the panel stay here.
        MouseArea {
            anchors.fill: parent
        }
        Item {
            anchors.fill: parent
            anchors.margins: panel.border.width

            Item {
                id: titleBar
                width: parent.width
                height: 3 * GuiSettings.fontSettings.largePixelSize

                Text {
                    id: titleText
                    objectName: "sceneTitle"
                    anchors.centerIn: parent
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.largePixelSize
                }
                CrossCloseButton {
                    objectName: "closeButton"
                    anchors.right: parent.right
                    width: 1.5 * height
                    height: titleBar.height
                }
            }
            GlobalFilterSetup {
                id: filterSetup
                objectName: "recallFilterSetup"
                y: titleBar.height + GuiSettings.verticalGap
                width: parent.width
                height: parent.height - y
                widthScalingFactor: root.pageWidthScalingFactor
                heightScalingFactor: root.pageHeightScalingFactor
                cornerRadius: root.pageCornerRadius
                horizontalGap: root.pageHorizontalGap
                verticalGap: root.pageVerticalGap
                sceneFilterMode: true
                drivers: root.drivers
                Component.onCompleted: currentSubPage = DataCache.selectedSceneFilterTab
                onSelectTab: tabIndex => DataCache.selectedSceneFilterTab = tabIndex
            }
            Rectangle {
                objectName: "syncCover"
                // The cross stays usable, should the console never answer.
                anchors.fill: filterSetup
                radius: root.pageCornerRadius
                color: Qt.rgba(1, 1, 1, 0.5)
                visible: !!root.drivers && !root.drivers.sceneFilterReady

                Text {
                    anchors.centerIn: parent
                    text: "Syncing, please wait"
                    color: "black"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.largePixelSize
                }
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.AllButtons
                    onWheel: wheel => wheel.accepted = true
                }
            }
        }
    }
}
