// One row of the cue list editor's cue list: the cue's number and its scene's name.
import QtQuick
import GuiSettingsSingleton

Item {
    id: root

    // Set by the list box that makes the row.
    property var model
    property int index: -1
    property var control
    readonly property var cue: model && model.qtObject ? model.qtObject : null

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
        text: root.cue ? root.cue.cueNum + " " + root.cue.buttonText : ""
    }
}
