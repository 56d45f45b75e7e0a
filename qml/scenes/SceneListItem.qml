// One row of the cue list editor's scene list: the scene's number and name.
import QtQuick
import GuiSettingsSingleton

Item {
    id: root

    // Set by the list box that makes the row.
    property var model
    property int index: -1
    property var control

    anchors.fill: parent

    Text {
        objectName: "rowText"
        x: horizontalGap
        width: parent.width - 2 * horizontalGap
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: root.control ? root.control.fontPixelSize : GuiSettings.fontSettings.normalPixelSize
        text: root.model ? (root.model.value + 1) + ") " + root.model.buttonText : ""
    }
}
