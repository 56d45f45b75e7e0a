// A name that the user edits in the rename dialog: it opens the dialog through the popup manager, takes
// the accepted name, closes the dialog and reports the name. The visible box derives from it.
import QtQuick
import VODaz

Item {
    id: root

    enum ValidatorType {
        Default,
        IpAddress,
        SSID,
        Numerical
    }

    property string boxText: ""
    property string cachedBoxText: ""
    property string placeHolderText: ""
    property string dialogText: ""
    property bool useCachedBoxTextInPopup: false
    property bool isSecureText: false
    property bool showPencil: true
    property int maxLen: 6
    property int minLen: 0
    property bool showHints: true

    signal boxTextAccepted(string text)
    // Emitted by a user to close the dialog that the box opened.
    signal closeEditPopup

    function openEditDialog() {
        cachedBoxText = boxText;
        // A name its user stores (a library's, a scene's, a show's), which nothing re-aims.
        popup.number = popupMgr.createPopup(dialogComponent, {
                "kind": "nameEdit"
            });
    }

    // A hook: a user redefines it to veto a name.
    function okEnabledForText(text) {
        return true;
    }

    function closeDialog() {
        if (popup.number < 0)
            return;
        // At shutdown the window's popup manager may be gone before the box.
        if (popupMgr)
            popupMgr.destroyPopupById(popup.number);
        popup.number = -1;
    }

    // The filter for the derived box's validatorType; null leaves the dialog's own.
    function validatorForType(type) {
        switch (type) {
        case TextEditBase.ValidatorType.IpAddress:
            return ipAddressValidator;
        case TextEditBase.ValidatorType.SSID:
            return ssidValidator;
        case TextEditBase.ValidatorType.Numerical:
            return numericalValidator;
        }
        return null;
    }

    onCloseEditPopup: closeDialog()
    Component.onDestruction: closeDialog()

    QtObject {
        id: popup
        property int number: -1
    }

    RegularExpressionValidator {
        id: ipAddressValidator
        regularExpression: /^[\d.]+$/
    }
    RegularExpressionValidator {
        id: ssidValidator
        regularExpression: /^[a-zA-Z0-9\-_ ]{0,40}$/
    }
    RegularExpressionValidator {
        id: numericalValidator
        regularExpression: /^[0-9]{0,4}$/
    }

    // The linter does not follow ids into components without a component-bound pragma, which the
    // formatter of this Qt cuts.
    // qmllint disable unqualified
    Component {
        id: dialogComponent

        RenamePopupDialog {
            readonly property var typedValidator: root.validatorForType(root["validatorType"])

            function okEnabledForText(text) {
                return root.okEnabledForText(text);
            }

            text: root.useCachedBoxTextInPopup ? root.cachedBoxText : root.boxText
            validator: typedValidator ? typedValidator : defaultValidator
            maximumLength: root.maxLen
            minimumLength: root.minLen
            showHints: root.showHints
            dialogText: root.dialogText
            isSecureText: root.isSecureText
            caller: root
            onAccepted: validatedText => {
                root.boxText = validatedText;
                root.closeDialog();
                root.boxTextAccepted(validatedText);
            }
        }
    }
}
