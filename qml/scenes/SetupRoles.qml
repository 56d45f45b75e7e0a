// The reset of the mix settings: the role to start from (standard or monitor), what each one sets up,
// and the reset itself after a question. Scenes and libraries stay as they are.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import PersistentLocalSettingsSingleton
import GuiSettingsSingleton

Item {
    id: root

    readonly property string title: "Reset Mix Settings"
    property bool isStdReset: false
    property bool isMonitorReset: false
    // The popup this dialog lives in; it closes once the reset is sent.
    property var hostPopup: null
    readonly property var standardLines: ["Reset as a starting point", "for general purpose, FOH,", "monitors from FOH, or", "studio mixing.", "", "40 Mono / 4 Stereo Inputs", "4 Mono / 4 Stereo Aux", "4 Stereo Groups", "LR assigned", "", "Channel faders = -inf dB", "", "Auxes = pre-fade, post-EQ", "", "Master fader = Mix Master"]
    readonly property var monitorLines: ["Reset as a starting point", "for dedicated side of", "stage monitor mixing.", "", "", "48 Mono Inputs", "6 Mono / 6 Stereo Aux", "", "LR unassigned", "", "Channel faders = 0 dB", "", "Auxes = post-fade, post-delay", "", "Master fader = Listen Level", "(engineer's listen wedge)"]
    readonly property var noRoleLines: ["Choose an operation role.", "This resets the mixer to", "factory default for:", "", "STANDARD = General purpose,", "FOH, monitors from FOH,", "studio mixing.", "", "MONITOR = Dedicated side of", "stage monitoring.", "", "Scenes and Libraries are", "not affected.", "Safes are reset.", "", "We recommend you edit the", "settings and store your own", "starting point scene."]
    readonly property string explanationText: (isStdReset ? standardLines : (isMonitorReset ? monitorLines : noRoleLines)).map(line => line + "\n").join("")
    readonly property bool roleChosen: isStdReset || isMonitorReset

    function choose(monitor) {
        isMonitorReset = monitor;
        isStdReset = !monitor;
    }
    function askReset() {
        if (!roleChosen)
            return;
        const monitor = isMonitorReset;
        mainWindow.openDialog(questionComponent, {
                "kind": "rolesReset",
                "line1Text": "Reset Mix Settings - " + (monitor ? "MONITOR" : "STANDARD") + " Role",
                "line2Text": "This will reset all current settings.\nScenes and Libraries are not affected.\nSafes are reset.\nContinue?"
            }, right => {
                if (!right)
                    return;
                // The console may take the right while the question is open.
                if (resetPermission.demand())
                    root.reset(monitor);
            });
    }
    // Offline the reset builds the state of the model being edited; a console knows its own.
    function reset(monitor) {
        const boxId = ConnectionInterface.connectionManager.offlineMode ? PersistentLocalSettings.offlineBoxID : 1;
        ConnectionInterface.resetMixSettings(monitor, boxId);
        if (hostPopup)
            hostPopup.closePopup();
    }

    UserPermissionItem {
        id: resetPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_RESET_MIX_SETTINGS
    }
    Connections {
        target: ConnectionInterface.connectionManager
        function onCleanupSignal() {
            root.isStdReset = false;
            root.isMonitorReset = false;
        }
    }
    Component {
        id: questionComponent
        TwoButtonAutoClosingPopupDialog {
            buttonModel: yesNo
            onClosed: closePopup()
        }
    }

    Column {
        id: roles
        x: 0
        y: Math.round(0.1 * root.height)
        width: Math.round(0.4 * root.width)
        spacing: 2 * verticalGap

        RadioButtonCombo {
            id: standardRole
            objectName: "standardRole"
            width: parent.width
            height: Math.round(1.4 * GuiSettings.buttonHeight)
            buttonWidth: width - checkWidth
            text: "Standard"
            enableExternalControl: true
            externalValue: root.isStdReset
            onClicked: root.choose(false)
        }
        RadioButtonCombo {
            id: monitorRole
            objectName: "monitorRole"
            width: parent.width
            height: standardRole.height
            buttonWidth: width - checkWidth
            text: "Monitor"
            enableExternalControl: true
            externalValue: root.isMonitorReset
            onClicked: root.choose(true)
        }
    }

    StandardButton {
        id: resetButton
        objectName: "resetButton"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Math.round(0.1 * root.height)
        x: standardRole.checkWidth
        width: standardRole.buttonWidth
        height: standardRole.height
        enabled: root.roleChosen
        opacity: enabled ? 1 : 0.5
        text: "Reset"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.largePixelSize
        fontColor: appColours.kxRed
        onPressedSignal: root.askReset()
    }

    // Joins the chosen role to what it sets up.
    Rectangle {
        id: joiningLine
        objectName: "joiningLine"
        readonly property Item chosen: root.isStdReset ? standardRole : (root.isMonitorReset ? monitorRole : null)
        visible: chosen !== null
        x: roles.x + roles.width
        y: chosen ? roles.y + chosen.y + chosen.height / 2 : 0
        width: explanationBox.x - x
        height: Math.max(1, Math.round(2 * heightScalingFactor))
        color: "white"
    }

    Rectangle {
        id: explanationBox
        objectName: "explanationBox"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: 2 * verticalGap
        anchors.bottomMargin: 2 * verticalGap
        width: Math.round(0.5 * root.width)
        color: theme.colors.content_background
        radius: cornerRadius
        border.color: "white"
        border.width: joiningLine.height

        Text {
            objectName: "explanationText"
            anchors.fill: parent
            anchors.margins: 2 * horizontalGap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.VerticalFit
            minimumPixelSize: 6
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            text: root.explanationText
        }
    }
}
