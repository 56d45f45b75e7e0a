// One button of the mix panel's column: lit in its mix's colour while that mix is selected; refused
// without the mix's permission.
import QtQuick
import VODaz
import VODaz.KXApps
import VODaz.KXApps.Externals.HostGUI
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton

Rectangle {
    id: root

    property var channel: null
    property var selectedMix: null
    // -2: the button needs no permission.
    property int permission: -2
    property bool stripRequired: false
    property color unlitBorderColor: "black"
    readonly property bool lit: channel !== null && selectedMix === channel
    readonly property bool permitted: permissionItem.hasPermission && (!stripRequired || (channel !== null && channel.stripIsVisible !== false))
    readonly property alias permissionItem: permissionItem

    signal selected(var channel)
    signal permissionWithdrawn(string text)

    enabled: permitted
    opacity: permitted ? 1 : 0.5
    color: lit ? SharedAppColours.kxColor(channel.channelColorId) : "#303030"
    border.width: 1
    border.color: unlitBorderColor
    radius: 4 * GuiSettings.widthScalingFactor
    UserPermissionItem {
        id: permissionItem
        permissionType: root.permission
        onPermissionChanged: isPermitted => {
            if (!isPermitted && root.lit)
                root.permissionWithdrawn(noPermissionText);
        }
    }
    Text {
        anchors.fill: parent
        anchors.margins: 2
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.Fit
        minimumPixelSize: GuiSettings.fontSettings.smallPixelSize
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        font.family: GuiSettings.fontSettings.normalFamily
        color: root.lit ? SharedAppColours.kxTextColor(root.channel.channelColorId) : "white"
        text: {
            if (!root.channel)
                return "";
            if (PersistentLocalSettings.displayMixName.value && root.channel.channelName !== "")
                return root.channel.channelName;
            return root.channel.shortDesignator;
        }
    }
    MouseArea {
        anchors.fill: parent
        onReleased: {
            if (containsMouse)
                root.selected(root.channel);
        }
    }
}
