// The visible name box: a bordered field that shows the name, or its placeholder, beside a pencil block,
// and opens the rename dialog when tapped.
import QtQuick
import VODaz
import GuiSettingsSingleton

TextEditBase {
    id: root

    property alias radius: button.radius
    property alias border: button.border
    property alias color: button.color
    property alias gradient: button.gradient
    property alias fontFamily: name.font.family
    property alias fontPixelSize: name.font.pixelSize
    property int validatorType: TextEditBase.ValidatorType.Default
    property color textColor: button.border.color

    signal pressedSignal

    // One layer, so that an opacity dims the box as a whole.
    layer.enabled: true

    StandardButton {
        id: button
        anchors.fill: parent
        color: "transparent"
        gradient: null
        border.color: root.enabled ? theme.colors.buttontext : Qt.darker(theme.colors.buttontext, 2.0)
        enabled: root.enabled
        onPressedSignal: {
            root.openEditDialog();
            root.pressedSignal();
        }
    }

    Text {
        id: name
        objectName: "name"
        anchors.left: parent.left
        anchors.right: pencilBlock.left
        height: parent.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        color: root.textColor
        text: root.boxText === "" ? root.placeHolderText : (root.isSecureText ? "\u25CF".repeat(root.boxText.length) : root.boxText)
    }

    Rectangle {
        id: endBlock
        anchors.right: parent.right
        width: root.radius
        height: parent.height
        radius: root.radius
        color: root.textColor
    }

    Rectangle {
        id: pencilBlock
        objectName: "pencilBlock"
        anchors.right: endBlock.left
        anchors.rightMargin: -root.radius / 2
        width: 1.1 * parent.height
        height: parent.height
        color: root.textColor

        VectorImage {
            objectName: "pencil"
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: root.radius / 2
            width: height
            height: parent.height / 2
            fillMode: Image.PreserveAspectFit
            source: "qrc:/PencilIcon"
            visible: root.showPencil
        }
    }
}
