// The close cross in a dialog's title bar; a tap closes the popup that holds it unless a user replaces
// click().
import QtQuick
import VODaz
import GuiSettingsSingleton

Item {
    id: root

    readonly property real itemWidth: icon.width + 2 * iconBox.anchors.rightMargin

    // The nearest enclosing document that can close itself: the popup's content, or else its loader.
    function click() {
        for (let item = root.parent; item; item = item.parent) {
            if (typeof item.closePopup === "function") {
                item.closePopup();
                return;
            }
        }
    }

    Item {
        id: iconBox
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.topMargin: GuiSettings.fontSettings.largePixelSize
        anchors.bottomMargin: GuiSettings.fontSettings.largePixelSize
        anchors.rightMargin: 1.5 * GuiSettings.fontSettings.largePixelSize
        width: icon.width

        Rectangle {
            objectName: "pressedDisc"
            anchors.centerIn: icon
            width: 2 * icon.width
            height: width
            radius: width / 2
            color: theme.colors.light_grey
            visible: mouseArea.pressed && mouseArea.containsMouse
        }

        VectorImage {
            id: icon
            objectName: "cross"
            anchors.centerIn: parent
            width: Math.min(root.height / 2, iconBox.height)
            height: width
            fillMode: Image.PreserveAspectFit
            source: "qrc:/Cross"
        }
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onReleased: {
            if (containsMouse)
                root.click();
        }
    }
}
