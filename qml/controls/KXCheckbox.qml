// A square check box with a tick image and a label; only a tap released on the box toggles it.
import QtQuick
import VODaz

Item {
    id: root

    property bool checked: false
    property alias checkIndicator: tick.source
    property alias font: label.font
    property alias text: label.text
    property alias color: label.color

    // The gap between box and label is not counted: the label reaches that far beyond the item.
    width: height + label.contentWidth

    Rectangle {
        id: box
        objectName: "box"
        width: root.height
        height: root.height
        radius: 0.1 * height
        border.color: "black"
        border.width: 0.03 * height

        VectorImage {
            id: tick
            objectName: "tick"
            anchors.fill: parent
            fillMode: Image.PreserveAspectFit
            visible: root.checked
        }

        MouseArea {
            anchors.fill: parent
            onReleased: {
                if (containsMouse)
                    root.checked = !root.checked;
            }
        }
    }

    Text {
        id: label
        objectName: "label"
        x: box.width * 1.4
        anchors.verticalCenter: box.verticalCenter
        color: theme.colors.checkbox_text
        text: ""
    }
}
