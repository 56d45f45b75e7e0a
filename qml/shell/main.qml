// The application's main window: the connection screens, the main page once a session is up, the
// firmware page, the popups, the connection warnings and, above everything until it is accepted, the
// licence agreement.
import QtQuick
import QtQuick.Window
import VODaz
import VODaz.KXApps
import VODaz.KXApps.Externals.HostGUI
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton
import MainActivitySingleton
import IOSWebView

AppWindow {
    id: mainWindow

    property real stateTransitionTime: 0.25
    property alias mainPage: mainPageItem
    property alias helpPage: helpPageItem
    property int topMargin: 0
    property int bottomMargin: 0
    property bool connectionHelpOpen: false
    property real cornerRadius: 6 * widthScalingFactor
    property int horizontalGap: Math.round(10 * widthScalingFactor)
    property int verticalGap: Math.round(10 * heightScalingFactor)
    property int buttonHeight: Math.round(70 * heightScalingFactor)
    property int buttonWidth: Math.round(200 * widthScalingFactor)
    property bool isResizing: false
    property int selectedThemeIndex: 0
    property AppColours appColours: AppColours {
    }
    property list<Theme> themes: [
        Theme_Velloq_Plus {
        }
    ]
    // Where the last press landed: menus and dialogs open on the side away from it.
    readonly property point lastPressPosition: pressRecorder.position
    readonly property alias connectionPages: connectionPagesItem
    readonly property bool connectionWarningShown: connectionWarningPage.visible

    // The message box of the application's own errors and of every other plain notice. One that nothing
    // follows shows in the box an earlier one left: a walk of refused presses opens thousands.
    function showAlert(line1, line2, onClosed) {
        return openDialog(alertComponent, {
                "kind": "notice",
                "line1Text": line1,
                "line2Text": line2,
                "reuse": !onClosed
            }, onClosed);
    }
    // A question with two buttons; onClosed gets true when the right-hand (confirming) one was pressed.
    // aim: the question's kind and, for a kind whose answer writes what can be re-aimed, its targets
    // ({"kind": ..., "targets": [...]}): the question closes unanswered when one of them moves. Escape
    // answers as the left-hand one, as the right-hand one when escapeAnswer is true (a question whose
    // right-hand button is the way back), or not at all when it is null (both answers go on).
    function showQuestion(aim, line1, line2, onClosed, buttons, escapeAnswer) {
        const descriptor = Object.assign({}, aim, {
                "line1Text": line1,
                "line2Text": line2,
                "escapeAnswer": escapeAnswer === undefined ? false : escapeAnswer
            });
        if (buttons)
            descriptor.buttonTexts = buttons;
        return openDialog(questionComponent, descriptor, onClosed);
    }
    function openDialog(component, descriptor, onClosed) {
        popupMgr.createPopup(component, descriptor);
        const dialog = descriptor.object ? descriptor.object.object : null;
        if (dialog && onClosed)
            dialog.closed.connect(onClosed);
        return dialog;
    }
    function updateMetersEnabled() {
        GuiSettings.metersEnabled = !ConnectionInterface.connectionManager.offlineMode || PersistentLocalSettings.offlineMetering.value;
    }
    function offerFirmwareUpdate() {
        if (ConnectionInterface.connectionManager.offlineMode || !ConnectionInterface.bundledVersionNewer || PersistentLocalSettings.otaHideMessage.value)
            return;
        PersistentLocalSettings.otaHideMessage.value = true;
        showQuestion({
                "kind": "firmwareUpdate"
            }, "New Firmware Available", "The App contains a newer firmware bundle<br>Would you like to install this remotely?<br><br>You can do this later in Utility->Firmware.", right => {
                if (right)
                    ConnectionInterface.connectionManager.normalConnection.triggerOTAUpdate();
            });
    }
    function resized() {
        mainWindow.requestUpdate();
        mainWindow.isResizing = true;
        resizeTimer.restart();
    }
    function readSafeMargins() {
        const margins = GuiSettings.safeAreaMargins(mainWindow);
        mainWindow.topMargin = margins.top;
        mainWindow.bottomMargin = margins.bottom;
    }

    x: 100
    y: 100
    width: 960
    height: 540
    title: "KX+ Velloq"
    flags: Qt.Window
    theme: themes[selectedThemeIndex]
    // The offline frame's tint, folded into the plain background.
    backgroundTint: offlineFrame.visible && backgroundTintFolded ? offlineFrame.tint : "transparent"

    // The application-side sizes (buttons, gaps, fonts) follow the window.
    onWidthScalingFactorChanged: GuiSettings.widthScalingFactor = widthScalingFactor
    onHeightScalingFactorChanged: GuiSettings.heightScalingFactor = heightScalingFactor
    onWidthChanged: resized()
    onHeightChanged: resized()
    Component.onCompleted: {
        GuiSettings.widthScalingFactor = widthScalingFactor;
        GuiSettings.heightScalingFactor = heightScalingFactor;
        updateMetersEnabled();
        // The application's own window takes the stored geometry; one its creator placed or sized (a
        // test's) keeps what it was given.
        if (GuiSettings.desktopMode && !mainWindow.transientParent && mainWindow.width === 960 && mainWindow.height === 540) {
            mainWindow.x = PersistentLocalSettings.windowX;
            mainWindow.y = PersistentLocalSettings.windowY;
            mainWindow.width = PersistentLocalSettings.windowWidth;
            mainWindow.height = PersistentLocalSettings.windowHeight;
            PersistentLocalSettings.restoreWindowState();
        }
        readSafeMargins();
        isResizing = false;
        resizeTimer.stop();
    }

    Timer {
        id: resizeTimer
        interval: 40
        onTriggered: mainWindow.isResizing = false
    }
    Connections {
        target: ConnectionInterface.connectionManager
        function onOfflineModeChanged() {
            mainWindow.updateMetersEnabled();
        }
    }
    Connections {
        target: PersistentLocalSettings.offlineMetering
        function onValueChanged() {
            mainWindow.updateMetersEnabled();
        }
    }
    Connections {
        target: ConnectionInterface.application
        function onErrorMessage(title, message) {
            mainWindow.openDialog(alertComponent, {
                    "kind": "notice",
                    "line1Text": title,
                    "line2Text": message,
                    "boxHeightFraction": 0.3,
                    "boxWidthFraction": 0.5
                });
        }
    }
    Component {
        id: alertComponent
        AlertDialog {
            state: "shown"
            // Shown at once: the declared state brings no change of opacity that would make it visible.
            visible: true
            onClosed: closePopup()
        }
    }
    Component {
        id: questionComponent
        TwoButtonPopupDialog {
            property var buttonTexts: null

            onButtonTextsChanged: {
                if (!buttonTexts)
                    return;
                cancelOk.setProperty(0, "buttonText", buttonTexts[0]);
                cancelOk.setProperty(1, "buttonText", buttonTexts[1]);
            }
            onClosed: closePopup()
        }
    }

    // 1. The offline frame.
    Rectangle {
        id: offlineFrame
        objectName: "offlineFrame"
        readonly property color tint: "#08FF0000"
        readonly property color edge: "#60FF0000"
        anchors.fill: parent
        // With the tint folded into the background the edge lies over the tint, where it lay over the
        // plain background beside the fill: it is blended over that background beforehand.
        color: mainWindow.backgroundTintFolded ? "transparent" : tint
        border.color: mainWindow.backgroundTintFolded ? Qt.tint(mainWindow.plainBackground, edge) : edge
        border.width: 5
        visible: ConnectionInterface.connectionManager.offlineMode && mainPageItem.visible
    }

    // 2. The connection screens of the normal connection.
    ConnectionPages {
        id: connectionPagesItem
        objectName: "connectionPages"
        mainPage: mainPageItem

        ConnectionWarningPage {
            objectName: "quickConnectingPage"
            color: "transparent"
            text: "Re-establishing Velloq connection"
            visible: connectionPagesItem.uiConnectionStateMachine.quickConnectingState.active
        }
    }

    // 3. The session's pages.
    MainPage {
        id: mainPageItem
        objectName: "mainPage"
        anchors.fill: parent
        visible: connectionPagesItem.uiConnectionStateMachine.mainPageIsVisible
        connectionStateMachine: connectionPagesItem.uiConnectionStateMachine
        onVisibleChanged: {
            if (visible)
                mainWindow.offerFirmwareUpdate();
        }
    }

    // 4. The connection help: shown in the window only where the platform has no browser to show it.
    Item {
        id: helpPageItem
        objectName: "helpPage"

        function openHelp() {
            mainWindow.connectionHelpOpen = Qt.platform.os === "android" || Qt.platform.os === "ios";
            const ratio = Screen.devicePixelRatio;
            const area = helpSafeArea.clientRectangle;
            MainActivity.openHelp(Math.round(area.x * ratio), Math.round(area.y * ratio), Math.round(area.width * ratio), Math.round((area.height - (closeHelpButton.height + mainWindow.verticalGap + 2)) * ratio));
        }
        function closeHelp() {
            mainWindow.connectionHelpOpen = false;
            MainActivity.closeHelp();
        }

        anchors.fill: parent
        visible: mainWindow.connectionHelpOpen
        focus: visible
        Keys.onBackPressed: closeHelp()

        MVSafeArea {
            id: helpSafeArea

            Rectangle {
                anchors.fill: parent
                color: "white"
                visible: mainWindow.connectionHelpOpen

                // Registered from C++ at run time, which the linter cannot see.
                // qmllint disable
                IOSWebView {
                    anchors.fill: parent
                }
                // qmllint enable
            }
            StandardButton {
                id: closeHelpButton
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottomMargin: mainWindow.verticalGap
                width: mainWindow.buttonWidth
                height: mainWindow.buttonHeight
                text: "Close"
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.largePixelSize
                onPressedSignal: helpPageItem.closeHelp()
            }
        }
    }

    // 5. The remote firmware update.
    OTAModePage {
        id: otaModePage
        objectName: "otaModePage"
        anchors.fill: parent
        visible: connectionPagesItem.uiConnectionStateMachine.otaModeState.active
    }

    // 6. Every popup of the shell, above the screens.
    PopupManager {
        id: popupMgr
        objectName: "popupManager"
    }

    // 7. The connection problem, over the popups.
    ConnectionWarningPage {
        id: connectionWarningPage
        objectName: "connectionWarningPage"
        anchors.fill: parent
        visible: connectionPagesItem.uiConnectionStateMachine.connectionWarningState.active || connectionPagesItem.uiConnectionStateMachine.preAuthenticatedConnectionWarningState.active
        onVisibleChanged: {
            if (visible && mainWindow.connectionHelpOpen)
                helpPageItem.closeHelp();
        }
    }

    // 8. The licence agreement, over everything until it is accepted.
    EULA {
        id: eula
        objectName: "eula"
        anchors.fill: parent
        visible: !PersistentLocalSettings.eulaAccepted.value
        logoSource: "qrc:/KXu-Velloq_logo"
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    }

    // 9. The application's two typefaces. Their families are written when the loaders complete, which
    // is before the texts lay out for the first time (the last objects declared complete first).
    FontLoader {
        id: normalFontLoader
        source: "qrc:/daVezav"
    }
    FontLoader {
        id: digitalFontLoader
        source: "qrc:/mvLCD"
    }
    Binding {
        target: GuiSettings.fontSettings
        property: "normalFamily"
        value: normalFontLoader.name
        when: normalFontLoader.status === FontLoader.Ready
        restoreMode: Binding.RestoreNone
    }
    Binding {
        target: GuiSettings.fontSettings
        property: "digitalFamily"
        value: digitalFontLoader.name
        when: digitalFontLoader.status === FontLoader.Ready
        restoreMode: Binding.RestoreNone
    }

    // 10. Records every press and lets it through.
    MouseArea {
        id: pressRecorder

        property point position: Qt.point(0, 0)

        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        propagateComposedEvents: true
        onPressed: mouse => {
            position = Qt.point(mouse.x, mouse.y);
            mouse.accepted = false;
        }
    }
}
