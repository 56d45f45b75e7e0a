// The titled frame of a popup: a dimmed window with a rounded panel, its title bar, an optional close
// tab and the popup's content under the title. Every way of closing goes through closePopup() by name,
// so a popup that declares its own closePopup() is closed through it. Escape closes it where the close tab
// or a press on the background would.
import QtQuick
import VODaz
import GuiSettingsSingleton

Item {
    id: root

    property string title: ""
    property alias delegate: innerSpace.sourceComponent
    property bool modal: true
    property bool hasCloseButton: false
    property bool backgroundBlocking: false
    property int contentWidth: mainWindow.width / 2
    property int contentHeight: mainWindow.height / 2
    property real titleBarHeight: 2 * buttonHeight
    property QmlTypeFont font: QmlTypeFont {
        pixelSize: GuiSettings.fontSettings.normalPixelSize
        family: GuiSettings.fontSettings.normalFamily
    }

    signal modalBackgroundPressed
    signal modalBackgroundReleased

    // The parent closes the popup: the host's loader, or the item its opener holds it in.
    // qmllint disable
    function closePopup() {
        parent.closePopup();
    }

    // qmllint enable

    // The frame takes the keys from the host that opens it.
    focus: true

    MouseArea {
        id: modalMouseBlock

        // The press that closed the popup reports no release, even if the host outlives it briefly.
        property bool closedByPress: false

        objectName: "modalMouseBlock"
        anchors.fill: parent
        enabled: root.modal
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: mouse => {
            root.modalBackgroundPressed();
            if (!root.backgroundBlocking) {
                closedByPress = true;
                root.closePopup();
            }
            // A right press goes on to what lies below, where a context menu may open again.
            if (mouse.button === Qt.RightButton)
                mouse.accepted = false;
        }
        onReleased: {
            if (containsMouse && !closedByPress)
                root.modalBackgroundReleased();
        }

        Rectangle {
            anchors.fill: parent
            color: theme.colors.popup_blocker
        }
    }

    Item {
        id: panel
        objectName: "panel"
        anchors.centerIn: parent
        width: root.contentWidth
        height: root.contentHeight + root.titleBarHeight + 2 * GuiSettings.fixedGap

        Rectangle {
            id: panelRect
            objectName: "panelRect"
            anchors.fill: parent
            color: theme.colors.titled_panel_color
            radius: theme.common.popup_radius
            border.width: theme.common.popup_border.width
            border.color: theme.common.popup_border.color

            Item {
                id: usableRegion
                anchors.fill: parent

                Item {
                    id: titleRegion
                    objectName: "titleRegion"
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.right: parent.right
                    height: root.titleBarHeight

                    Text {
                        id: titleText
                        objectName: "titleText"
                        anchors.centerIn: parent
                        text: root.title
                        color: "white"
                        wrapMode: Text.NoWrap
                        elide: Text.ElideNone
                        font.pixelSize: root.font.pixelSize
                        font.family: root.font.family
                    }
                }

                Loader {
                    id: innerSpace
                    objectName: "innerSpace"
                    anchors.top: titleRegion.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                }
            }
        }

        Item {
            id: closeTab
            objectName: "closeTab"
            anchors.top: parent.top
            anchors.right: parent.right
            width: GuiSettings.buttonHeight
            height: GuiSettings.buttonHeight
            visible: root.hasCloseButton

            Image {
                anchors.centerIn: parent
                width: 30 * GuiSettings.heightScalingFactor
                height: width
                sourceSize.width: 64
                sourceSize.height: 64
                source: "qrc:/CloseIcon"
            }

            MouseArea {
                anchors.fill: parent
                onReleased: {
                    if (containsMouse)
                        root.closePopup();
                }
            }
        }
    }

    Keys.onEscapePressed: {
        if (root.hasCloseButton || !root.modal || !root.backgroundBlocking)
            root.closePopup();
    }
}
