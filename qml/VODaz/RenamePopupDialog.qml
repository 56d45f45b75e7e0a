// The name-entry dialog: a title, one filtered, length-limited text field, "Ok" and a minimum-length hint.
// It reports the converted name through accepted and never closes itself: its user's handler does.
import QtQuick
import GuiSettingsSingleton

Item {
    id: root

    property alias text: textInput.text
    property alias validator: textInput.validator
    property alias defaultValidator: defaultValidator
    property int maximumLength: 6
    property int minimumLength: 0
    property var caller
    property string dialogText: ""
    property real bottomMargin: title.height / 4
    property bool isSecureText: false
    property bool showHints: true

    readonly property bool okEnabled: okEnabledForText(textInput.text) && textInput.text.length >= minimumLength && textInput.acceptableInput

    signal accepted(var validatedText, var rawText)

    // A hook: a user redefines it to veto a name.
    function okEnabledForText(text) {
        return true;
    }

    // Return and "Ok" take the same way in, so a name the button refuses is refused on Return too.
    function accept() {
        if (!okEnabled)
            return;
        const rawText = textInput.text;
        const validatedText = rawText.replace(/[\u2018\u2019]/g, "'").replace(/\u2013/g, "---").replace(/\u2014/g, "--").substring(0, maximumLength);
        if (validatedText.length >= minimumLength && validatedText.length <= maximumLength)
            root.accepted(validatedText, rawText);
    }

    focus: true

    // Once the popup manager or the bindings have written the handed-in name and its limit, whatever
    // their order: only then is the name cut at the limit, and typing replaces all of it.
    Timer {
        interval: 0
        running: true
        onTriggered: {
            textInput.maximumLength = Qt.binding(() => root.maximumLength);
            textInput.selectAll();
            textInput.forceActiveFocus();
        }
    }

    RegularExpressionValidator {
        id: defaultValidator
        regularExpression: /^[a-zA-Z\d \.\*\-–—!&'‘’()+,\/:=?@_]+/
    }

    Rectangle {
        id: panel
        objectName: "panel"
        anchors.centerIn: parent
        width: Math.round(320 * widthScalingFactor) + Math.round(100 * widthScalingFactor) + 3 * horizontalGap
        height: title.height + root.bottomMargin + fieldBox.height + hintRegion.height
        radius: cornerRadius
        color: theme.common.renamePopupDialogSkin.backgroundColour
        gradient: theme.common.renamePopupDialogSkin.backgroundGradient
        border.width: theme.common.renamePopupDialogSkin.borderWidth
        border.color: theme.common.renamePopupDialogSkin.borderColour

        // Presses on the panel stay here instead of reaching the modal background, which would close it.
        MouseArea {
            anchors.fill: parent
        }

        Text {
            id: title
            anchors.top: parent.top
            width: parent.width
            height: 2 * font.pixelSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.largePixelSize
            color: "White"
            text: root.dialogText
        }

        Rectangle {
            id: fieldBox
            objectName: "fieldBox"
            anchors.top: title.bottom
            anchors.left: parent.left
            anchors.leftMargin: 2 * horizontalGap
            anchors.right: okButton.left
            anchors.rightMargin: horizontalGap
            height: Math.round(100 * heightScalingFactor)
            radius: cornerRadius
            color: theme.common.renamePopupDialogSkin.textBoxBackgroundColour

            TextInput {
                id: textInput
                objectName: "textInput"
                anchors.fill: parent
                horizontalAlignment: TextInput.AlignHCenter
                verticalAlignment: TextInput.AlignVCenter
                clip: true
                focus: true
                color: theme.common.renamePopupDialogSkin.textBoxTextColour
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.largePixelSize
                // The limit applies once the dialog is in place (see the timer above).
                maximumLength: 32767
                validator: defaultValidator
                echoMode: root.isSecureText ? TextInput.Password : TextInput.Normal
                passwordMaskDelay: 750
                inputMethodHints: Qt.ImhNoPredictiveText
                onAccepted: root.accept()
            }
        }

        StandardButton {
            id: okButton
            objectName: "okButton"
            anchors.verticalCenter: fieldBox.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: 2 * horizontalGap
            width: Math.round(100 * widthScalingFactor) - 2 * horizontalGap
            height: Math.round(100 * heightScalingFactor)
            radius: cornerRadius
            text: "Ok"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.largePixelSize
            enabled: root.okEnabled
            opacity: enabled ? 1.0 : 0.5
            onPressedSignal: root.accept()
        }

        Item {
            id: hintRegion
            anchors.top: fieldBox.bottom
            width: parent.width
            height: hint.visible ? 2.2 * hint.font.pixelSize : verticalGap

            Text {
                id: hint
                objectName: "hint"
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                visible: root.minimumLength !== 0 && root.showHints
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.largePixelSize
                color: "white"
                text: "Minimum length " + root.minimumLength + " characters"
            }
        }
    }
}
