// A transport key of the drive pages: a latching button that never latches by itself, coloured and lit
// while it can act (or while its whole row is off, when the row shows it dimmed), greyed with a dark icon
// while only it is off. It acts on release, or at once on press where pressAction is set; without the
// permission a press does nothing and the release reports the refusal.
import QtQuick
import VODaz

LatchingButton {
    id: root

    // The face while the key can act; transparent keeps the theme's button face.
    property color activeColour: "transparent"
    property url activeIcon
    property url inactiveIcon
    // Shown while held down, on a lit face, where given.
    property url pressedIcon
    // False while the key's row is off (or the key is dimmed as a whole): it keeps its lit look.
    property bool rowEnabled: true
    property bool pressAction: false
    // A user-permission item, or null.
    property var permission: null
    readonly property bool lookActive: enabled || !rowEnabled
    // The skins of the drive pages are kept by the application's themes, beyond the base theme's type.
    readonly property var appTheme: theme
    readonly property var driveSkin: appTheme ? appTheme.kxdrive : null
    readonly property bool held: mouseArea.pressed && mouseArea.containsMouse && userPermissionEnabled

    signal action

    driver: defaultDriver
    assignDriverValue: function (newValue) {}
    userPermissionEnabled: permission === null || permission.hasPermission
    color: lookActive ? activeColour : "#5c5c5c"
    latchOffGradient: lookActive && activeColour.a === 0 ? skin.offGradient : null
    latchingColor: "#333333"
    border.color: !driveSkin ? "transparent" : enabled ? driveSkin.kxDriveEnabledButtonBorderColor : driveSkin.kxDriveDisabledButtonBorderColor
    highlightColor: String(pressedIcon) !== "" ? Qt.rgba(1, 1, 1, 0.85) : Qt.rgba(0, 0, 0, 0.3)
    onClicked: {
        if (!pressAction)
            action();
    }
    onUserPermissionBlocked: mainPage.userPermissionBlocked(root.permission.noPermissionText)

    Connections {
        target: root.mouseArea
        function onPressed() {
            if (root.pressAction && root.userPermissionEnabled)
                root.action();
        }
    }

    VectorImage {
        objectName: "icon"
        anchors.centerIn: parent
        width: 0.6 * root.height
        height: width
        imageWidth: 48
        imageHeight: 48
        source: root.held && String(root.pressedIcon) !== "" ? root.pressedIcon : root.lookActive ? root.activeIcon : root.inactiveIcon
    }
}
