// One choice of a set of exclusive choices: a dot in a ring beside a latching button that names the
// choice. A tap on either reports itself; the owner decides which choice is on.
import QtQuick
import VODaz
import GuiSettingsSingleton

Item {
    id: root

    property alias text: button.text
    property alias externalValue: button.externalValue
    property alias enableExternalControl: button.enableExternalControl
    property real checkWidth: height
    property real buttonWidth: GuiSettings.buttonWidth
    readonly property real visibleWidth: buttonWidth + checkWidth
    readonly property alias button: button

    signal clicked

    implicitWidth: GuiSettings.buttonWidth + GuiSettings.buttonHeight
    implicitHeight: GuiSettings.buttonHeight

    Item {
        id: dotArea
        width: root.checkWidth
        height: root.height

        Rectangle {
            id: ring
            objectName: "ring"
            anchors.centerIn: parent
            width: root.height / 2
            height: width
            radius: width / 2
            color: "transparent"
            border.color: "white"
            border.width: Math.max(1, Math.round(width / 12))

            Rectangle {
                objectName: "dot"
                anchors.centerIn: parent
                width: ring.width / 2
                height: width
                radius: width / 2
                color: "white"
                visible: button.on
            }
        }
        MouseArea {
            anchors.fill: parent
            onReleased: {
                if (containsMouse)
                    root.clicked();
            }
        }
    }
    LatchingButton {
        id: button
        objectName: "button"
        x: root.checkWidth
        width: root.buttonWidth
        height: root.height
        autoTextColorEnable: true
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.largePixelSize
        onClicked: root.clicked()
    }
}
