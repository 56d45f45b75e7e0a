// The user login page of a console: pick one of its users, type the password, optionally remember the
// login for this console.
import QtQuick
import VODaz
import GuiSettingsSingleton

UserSelectionCommon {
    id: root

    property string font: GuiSettings.fontSettings.normalFamily
    property string boldFont: GuiSettings.fontSettings.normalFamily
    property real stateTransitionTime: 0.25
    property alias rememberMe: rememberMeBox
    readonly property real pageHeight: height

    // The remembered password stands in the field until the user picks someone.
    function prefillPassword() {
        if (!userPicked && remembered.unitIP === selectedIPAddress && remembered.unitIP !== "")
            passwordText = remembered.password;
    }

    focus: visible
    onPasswordTextChanged: {
        if (passwordField.text !== passwordText)
            passwordField.text = passwordText;
    }
    onRememberMeCheckedChanged: rememberMeBox.checked = rememberMeChecked
    onVisibleChanged: {
        userPicked = false;
        invalidPasswordAlert.state = "hidden";
        passwordRequiredAlert.state = "hidden";
        validateUserSelection();
        if (visible) {
            prefillPassword();
            forceActiveFocus();
        }
    }
    Keys.onReturnPressed: {
        if (logInButton.enabled)
            attemptLogin();
    }
    Keys.onEnterPressed: {
        if (logInButton.enabled)
            attemptLogin();
    }
    Keys.onUpPressed: userList.decrementIndex()
    Keys.onDownPressed: userList.incrementIndex()

    Connections {
        target: root.userModel
        function onCurrentIndexChanged() {
            root.passwordText = "";
            root.validateUserSelection();
        }
    }

    Text {
        anchors.top: parent.top
        anchors.topMargin: 0.05 * root.pageHeight
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.isModal
        color: "white"
        font.family: root.boldFont
        font.pixelSize: GuiSettings.fontSettings.veryLargePixelSize
        text: root.modalText
    }
    Text {
        anchors.bottom: userList.top
        anchors.bottomMargin: 0.01 * root.pageHeight
        anchors.horizontalCenter: parent.horizontalCenter
        color: "white"
        font.family: root.font
        font.pixelSize: GuiSettings.fontSettings.largePixelSize
        text: "Select User"
    }
    PickerList {
        id: userList
        objectName: "userList"
        y: 0.258 * root.pageHeight
        anchors.horizontalCenter: parent.horizontalCenter
        width: 0.4 * root.pageHeight
        height: 0.3 * root.pageHeight
        itemHeight: height / 4
        font: root.font
        fontPixelSize: GuiSettings.fontSettings.largePixelSize
        menuModel: root.userModel
        onPicked: root.userPicked = true
    }
    Text {
        id: passwordLabel
        anchors.top: userList.bottom
        anchors.topMargin: 0.02 * root.pageHeight
        anchors.left: passwordBox.left
        color: "white"
        font.family: root.font
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        text: "User Password"
    }
    Rectangle {
        id: passwordBox
        anchors.top: passwordLabel.bottom
        anchors.topMargin: 0.005 * root.pageHeight
        anchors.horizontalCenter: parent.horizontalCenter
        width: 0.4 * root.pageHeight
        height: 0.05 * root.pageHeight
        color: "white"
        opacity: root.passwordFieldEnabled ? 1 : 0.2

        // Return and Enter pass on to the page, whose key handling makes the one login attempt.
        TextInput {
            id: passwordField
            objectName: "passwordField"
            anchors.fill: parent
            anchors.margins: 4
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            enabled: root.passwordFieldEnabled
            echoMode: TextInput.Password
            color: "black"
            font.family: root.font
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            onTextChanged: {
                if (root.passwordText !== text)
                    root.passwordText = text;
            }
        }
    }
    KXCheckbox {
        id: rememberMeBox
        objectName: "rememberMe"
        anchors.top: passwordBox.bottom
        anchors.topMargin: 0.02 * root.pageHeight
        anchors.left: passwordBox.left
        height: 0.04 * root.pageHeight
        text: "Remember Me?"
        color: "white"
        font.family: root.font
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        onCheckedChanged: {
            if (root.rememberMeChecked !== checked)
                root.rememberMeChecked = checked;
            if (!checked)
                root.remembered.clear();
        }
    }
    Text {
        objectName: "missingUserAlert"
        anchors.top: rememberMeBox.bottom
        anchors.topMargin: 0.01 * root.pageHeight
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.showMissingUserAlert
        color: "orange"
        font.family: root.font
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        text: root.missingUserAlertText
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 0.85 * root.pageHeight
        spacing: mainWindow.horizontalGap * 4

        StandardButton {
            objectName: "backButton"
            width: mainWindow.buttonWidth
            height: mainWindow.buttonHeight
            text: "Back"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.largePixelSize
            onPressedSignal: root.cancelledSignal()
        }
        StandardButton {
            id: logInButton
            objectName: "logInButton"
            width: mainWindow.buttonWidth
            height: mainWindow.buttonHeight
            text: "Log In"
            opacity: root.selectedUserPermission.isAllowed ? 1 : 0.5
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.largePixelSize
            onPressedSignal: root.attemptLogin()
        }
    }
}
