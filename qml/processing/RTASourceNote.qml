// The note over an equaliser's analyser that names the channel it measures when that is not the channel
// shown: marked with a red "!" while the analyser follows the selection but measures another channel.
import QtQuick
import GuiSettingsSingleton

Row {
    id: root

    property var rtaManager: null
    property color textColor: "white"
    property real pixelSize: GuiSettings.fontSettings.normalPixelSize
    readonly property var sourceChannel: rtaManager ? rtaManager.rtaSourceChannel : null
    readonly property string sourceName: sourceChannel ? sourceChannel.displayName : ""
    readonly property int mode: rtaManager && rtaManager.rtaModeModel ? rtaManager.rtaModeModel.currentIndex : 0
    readonly property bool followingOther: mode === 0 && !!rtaManager && !!rtaManager.rtaCoreDriver && !rtaManager.rtaCoreDriver.selectedIsCurrent

    spacing: Math.round(root.pixelSize / 3)
    visible: sourceName !== "" && (followingOther || mode === 1)

    Text {
        objectName: "rtaSourceWarning"
        text: "!"
        color: "red"
        font.bold: true
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: root.pixelSize
        visible: root.followingOther
    }
    Text {
        objectName: "rtaSourceText"
        text: "RTASource: " + (root.sourceName !== "" ? root.sourceName : "No Channel")
        color: root.textColor
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: root.pixelSize
    }
}
