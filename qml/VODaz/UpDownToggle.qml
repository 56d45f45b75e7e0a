// A two-way switch drawn as two stacked options (side by side when landscape), exactly one of them
// selected. Any allowed click flips the selection; a refused one is reported. The toggle assigns
// isToggledUp itself, so an owner drives it with a Binding element rather than a plain binding, or
// redefines flip() to decide elsewhere. An owner writes the console in onFlipped, never on a change of
// isToggledUp: that also changes when its Binding follows the console, or the toggle is made, and a
// write there would send the console's own value back to it, over whatever it has changed since.
import QtQuick
import GuiSettingsSingleton

Rectangle {
    id: root

    readonly property int internalMargins: Math.max(2, Math.floor(Math.min(width, height) / 30))
    property bool isToggledUp: false
    property Item userPermission: null
    property bool bypassUserPermissions: false
    property Theme theme: null
    property string upperOptionText: ""
    property string lowerOptionText: ""
    property int pixelSize: GuiSettings.fontSettings.largePixelSize
    // The upper option on the left, the lower one on the right.
    property bool landscape: false

    signal userPermissionBlocked(string message)
    // A person's allowed click, with the option now selected.
    signal flipped(bool up)

    // A hook: the allowed click's effect.
    function flip() {
        isToggledUp = !isToggledUp;
        flipped(isToggledUp);
    }

    radius: theme ? theme.common.buttonRadius : 0
    border.color: theme ? theme.common.border.color : "transparent"
    border.width: theme ? theme.common.border.width : 0
    color: theme ? theme.colors.content_background : "transparent"

    Rectangle {
        id: upperOption
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: root.internalMargins
        width: root.landscape ? 0.5 * root.width - 1.5 * root.internalMargins : root.width - 2 * root.internalMargins
        height: root.landscape ? root.height - 2 * root.internalMargins : 0.5 * root.height - 1.5 * root.internalMargins
        radius: root.radius - root.internalMargins
        color: root.color
        gradient: root.isToggledUp && root.theme ? root.theme.common.standardButtonSkin.gradient : null

        Text {
            anchors.centerIn: parent
            text: root.upperOptionText
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: root.pixelSize
            color: root.theme ? (root.isToggledUp ? root.theme.colors.activebuttontext : root.theme.colors.buttontext) : "white"
        }
    }

    Rectangle {
        id: lowerOption
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.margins: root.internalMargins
        width: upperOption.width
        height: upperOption.height
        radius: upperOption.radius
        color: root.color
        gradient: !root.isToggledUp && root.theme ? root.theme.colors.buttonGradient : null

        Text {
            anchors.centerIn: parent
            text: root.lowerOptionText
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: root.pixelSize
            color: root.theme ? (root.isToggledUp ? root.theme.colors.buttontext : root.theme.colors.activebuttontext) : "white"
        }
    }

    // Any item with hasPermission and validateNoText() serves as the permission.
    // qmllint disable
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onReleased: {
            // Released outside: the press was dragged away, a cancel.
            if (!containsMouse)
                return;
            if (root.bypassUserPermissions || (root.userPermission && root.userPermission.hasPermission))
                root.flip();
            else if (root.userPermission)
                root.userPermissionBlocked(root.userPermission.validateNoText());
        }
    }
    // qmllint enable
}
