// The rename dialog and the name boxes with real keys into the real text field and the real popup
// manager: the accept step's conversion and limits, what enables "Ok" (and Return), the character filters,
// the dialog's opening state, and the box's way from a tap to the accepted name.
import QtQuick
import QtTest
import VODaz
import KXTest
import "qrc:/"

KXTestCase {
    id: testCase
    name: "RenamePopupDialog"
    width: 1024
    height: 714
    visible: true
    when: windowShown

    // The names the dialog and the boxes read from the main window and the main document.
    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property bool isDesktopPlatform: false
    readonly property real widthScalingFactor: 0.5
    readonly property real heightScalingFactor: 0.5
    readonly property real cornerRadius: 3
    readonly property int horizontalGap: 5
    readonly property int verticalGap: 5
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")

    PopupManager {
        id: popupMgr
    }

    Component {
        id: dialogComponent
        RenamePopupDialog {
            width: testCase.width
            height: testCase.height
        }
    }

    Component {
        id: vetoingDialog
        RenamePopupDialog {
            width: testCase.width
            height: testCase.height
            function okEnabledForText(text) {
                return text !== "Main";
            }
        }
    }

    Component {
        id: boxComponent
        TextEditBox {
            x: 20
            y: 20
            width: 300
            height: 60
            radius: 8
            dialogText: "Enter show name:"
            maxLen: 16
        }
    }

    Component {
        id: vetoingBox
        TextEditBox {
            width: 300
            height: 60
            validatorType: TextEditBase.ValidatorType.Numerical
            minLen: 2
            function okEnabledForText(text) {
                return text !== "00";
            }
        }
    }

    SignalSpy {
        id: acceptedSpy
        signalName: "accepted"
    }
    SignalSpy {
        id: boxAcceptedSpy
        signalName: "boxTextAccepted"
    }

    function initTestCase() {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        mainWindow = rootDocument.createObject(null, {width: 1024, height: 714, visible: false});
        verify(mainWindow);
    }

    function cleanupTestCase() {
        mainWindow.destroy();
    }

    function init() {
        WarningCheck.failOnWarnings();
        acceptedSpy.clear();
        boxAcceptedSpy.clear();
    }

    function cleanup() {
        popupMgr.destroyAllNonPersistentWindows();
        tryVerify(() => popupMgr.popups().length === 0);
    }

    function makeDialog(properties, component) {
        const dialog = createTemporaryObject(component || dialogComponent, testCase, properties || {});
        verify(dialog);
        acceptedSpy.target = dialog;
        const field = findChild(dialog, "textInput");
        // The field takes the focus once the handed-in name is in place.
        tryVerify(() => field.activeFocus);
        return dialog;
    }

    function field(dialog) {
        return findChild(dialog, "textInput");
    }

    function okButton(dialog) {
        return findChild(dialog, "okButton");
    }

    // ASCII through key clicks; other characters as an input method commits them into the focused field.
    function typeText(text) {
        for (const character of text) {
            if (character.charCodeAt(0) < 128) {
                keyClick(character);
            } else {
                const input = testCase.Window.activeFocusItem;
                verify(input instanceof TextInput, "a field has the focus");
                input.insert(input.cursorPosition, character);
            }
        }
    }

    function clickOk(dialog) {
        const ok = okButton(dialog);
        mouseClick(ok, ok.width / 2, ok.height / 2);
    }

    function test_acceptStep_data() {
        return [
            {tag: "quotes and an en dash, cut after the conversion", handedIn: "\u2018abc\u2019\u20131", maximumLength: 8, via: "return", validated: "'abc'---", raw: "\u2018abc\u2019\u20131"},
            {tag: "an em dash becomes two hyphens", handedIn: "a\u2014b", maximumLength: 8, via: "ok", validated: "a--b", raw: "a\u2014b"},
            {tag: "typed name through Ok", typed: "Show 1", maximumLength: 6, via: "ok", validated: "Show 1", raw: "Show 1"},
            {tag: "typed name through Return", typed: "Mix-2", maximumLength: 6, via: "return", validated: "Mix-2", raw: "Mix-2"},
        ];
    }

    function test_acceptStep(data) {
        const dialog = makeDialog({maximumLength: data.maximumLength, text: data.handedIn || ""});
        if (data.typed)
            typeText(data.typed);
        if (data.via === "return")
            keyClick(Qt.Key_Return);
        else
            clickOk(dialog);
        compare(acceptedSpy.count, 1);
        compare(acceptedSpy.signalArguments[0][0], data.validated);
        compare(acceptedSpy.signalArguments[0][1], data.raw);
        verify(dialog.visible, "the dialog does not close itself");
    }

    // "Ok" and Return agree: neither accepts a name the button would refuse.
    function test_okEnabled_data() {
        return [
            {tag: "empty, default filter", text: "", minimumLength: 0, enabled: false},
            {tag: "empty, numerical", text: "", minimumLength: 0, validatorType: TextEditBase.ValidatorType.Numerical, enabled: true},
            {tag: "empty, SSID", text: "", minimumLength: 0, validatorType: TextEditBase.ValidatorType.SSID, enabled: true},
            {tag: "shorter than the minimum", text: "ab", minimumLength: 3, enabled: false},
            {tag: "at the minimum", text: "abc", minimumLength: 3, enabled: true},
            {tag: "handed in with a refused character", text: "a#b", minimumLength: 0, enabled: false},
            {tag: "vetoed by the hook", text: "Main", minimumLength: 0, veto: true, enabled: false},
            {tag: "allowed by the hook", text: "Aux", minimumLength: 0, veto: true, enabled: true},
        ];
    }

    function test_okEnabled(data) {
        const properties = {text: data.text, minimumLength: data.minimumLength};
        const dialog = makeDialog(properties, data.veto ? vetoingDialog : dialogComponent);
        if (data.validatorType !== undefined) {
            // The box's filters, as a box hands them to its dialog.
            const box = createTemporaryObject(boxComponent, testCase, {validatorType: data.validatorType});
            dialog.validator = box.validatorForType(data.validatorType);
        }
        compare(field(dialog).text, data.text, "a handed-in name stays in the field");
        const ok = okButton(dialog);
        compare(ok.enabled, data.enabled);
        compare(ok.opacity, data.enabled ? 1.0 : 0.5);
        keyClick(Qt.Key_Return);
        keyClick(Qt.Key_Enter);
        clickOk(dialog);
        compare(acceptedSpy.count, data.enabled ? 3 : 0);
    }

    function test_typingFilter_data() {
        return [
            {tag: "default filter refuses # and é", typed: "a#\u00e9-b 1", maximumLength: 8, expected: "a-b 1"},
            {tag: "the limit stops a seventh character", typed: "abcdefg", maximumLength: 6, expected: "abcdef"},
            {tag: "numerical takes four digits only", typed: "a12345", maximumLength: 6, validatorType: TextEditBase.ValidatorType.Numerical, expected: "1234"},
            {tag: "SSID refuses a 41st character", typed: "n".repeat(41), maximumLength: 50, validatorType: TextEditBase.ValidatorType.SSID, expected: "n".repeat(40)},
            {tag: "IP address takes digits and stops", typed: "10.0.a.1", maximumLength: 16, validatorType: TextEditBase.ValidatorType.IpAddress, expected: "10.0..1"},
        ];
    }

    function test_typingFilter(data) {
        const dialog = makeDialog({maximumLength: data.maximumLength});
        if (data.validatorType !== undefined) {
            const box = createTemporaryObject(boxComponent, testCase);
            dialog.validator = box.validatorForType(data.validatorType);
        }
        typeText(data.typed);
        compare(field(dialog).text, data.expected);
    }

    function test_handedInNameIsCutAndSelected() {
        const dialog = makeDialog({text: "abcdefghij", maximumLength: 6});
        const input = field(dialog);
        compare(input.text, "abcdef");
        compare(input.selectedText, "abcdef", "typing replaces the whole name");
        typeText("X");
        compare(input.text, "X");
    }

    // The name and its limit arrive in either order, from a descriptor or from the box's bindings.
    function test_handedInNameLongerThanTheDefaultLimit_data() {
        return [
            {tag: "descriptor, name first", box: false},
            {tag: "box bindings", box: true},
        ];
    }

    function test_handedInNameLongerThanTheDefaultLimit(data) {
        const name = "Festival Night 2";
        if (data.box) {
            const box = createTemporaryObject(boxComponent, testCase, {boxText: name});
            box.openEditDialog();
        } else {
            popupMgr.createPopup(dialogComponent, {text: name, dialogText: "Enter new show name:", maximumLength: 16});
        }
        const dialog = popupMgr.popups()[0].object;
        tryVerify(() => field(dialog).activeFocus);
        compare(field(dialog).text, name);
        compare(field(dialog).selectedText, name);
        keyClick(Qt.Key_End);
        keyClick("X");
        compare(field(dialog).text, name, "the limit of 16 holds");
    }

    function test_layoutAndHint() {
        const dialog = makeDialog({dialogText: "Enter new show name:", minimumLength: 2});
        const panel = findChild(dialog, "panel");
        const hint = findChild(dialog, "hint");
        compare(panel.width, 160 + 50 + 15);
        verify(Math.abs(panel.x - (dialog.width - panel.width) / 2) <= 0.5, "centred");
        verify(hint.visible);
        compare(hint.text, "Minimum length 2 characters");
        const withHint = panel.height;
        dialog.showHints = false;
        verify(!hint.visible);
        verify(panel.height < withHint, "the hint's region shrinks to the gap");
        const fieldBox = findChild(dialog, "fieldBox");
        compare(fieldBox.height, 50);
        compare(okButton(dialog).width, 40);

        // A press on the panel stays on it: the popup behind it would close on it.
        const host = popupMgr.createPopup(dialogComponent, {dialogText: "Hosted"});
        compare(popupMgr.popups().length, 1);
        const hosted = popupMgr.popups()[0].object;
        const hostedPanel = findChild(hosted, "panel");
        mouseClick(hostedPanel, 5, 5);
        compare(popupMgr.popups().length, 1);
        verify(host > 0);
    }

    function test_passwordEchoShowsEachCharacterBriefly() {
        const dialog = makeDialog({isSecureText: true});
        const input = field(dialog);
        typeText("ab");
        compare(input.text, "ab");
        verify(input.displayText.endsWith("b"), "the last character shows: " + input.displayText);
        tryVerify(() => !input.displayText.includes("b"), 3000, "then it is masked");
        compare(input.displayText.length, 2);
    }

    // The box opens the dialog through the popup manager, takes the accepted name and closes the popup.
    function test_boxFlow() {
        const box = createTemporaryObject(boxComponent, testCase, {boxText: "Show A"});
        boxAcceptedSpy.target = box;
        const pressed = [];
        box.pressedSignal.connect(() => pressed.push(popupMgr.popups().length));
        mouseClick(box, 20, 30);
        compare(pressed, [1], "the dialog is open when pressedSignal comes");
        const dialog = popupMgr.popups()[0].object;
        compare(dialog.caller, box);
        compare(dialog.maximumLength, 16);
        compare(dialog.dialogText, "Enter show name:");
        tryVerify(() => field(dialog).activeFocus);
        compare(field(dialog).selectedText, "Show A");
        typeText("Show \u00e9B");
        keyClick(Qt.Key_Return);
        compare(boxAcceptedSpy.count, 1);
        compare(boxAcceptedSpy.signalArguments[0][0], "Show B");
        compare(box.boxText, "Show B");
        tryVerify(() => popupMgr.popups().length === 0, 1000, "the box closes its dialog");
        box.openEditDialog();
        compare(popupMgr.popups().length, 1);
        box.closeEditPopup();
        tryVerify(() => popupMgr.popups().length === 0);
        compare(box.boxText, "Show B");
    }

    function test_boxTextChangeWhileOpen_data() {
        return [
            {tag: "bound to the box", cached: false, expected: "Changed"},
            {tag: "cached copy", cached: true, expected: "Orig"},
        ];
    }

    function test_boxTextChangeWhileOpen(data) {
        const box = createTemporaryObject(boxComponent, testCase, {boxText: "Orig", useCachedBoxTextInPopup: data.cached});
        box.openEditDialog();
        const dialog = popupMgr.popups()[0].object;
        compare(field(dialog).text, "Orig");
        box.boxText = "Changed";
        compare(field(dialog).text, data.expected);
    }

    function test_boxHooksAndFilterReachTheDialog() {
        const box = createTemporaryObject(vetoingBox, testCase);
        box.openEditDialog();
        const dialog = popupMgr.popups()[0].object;
        tryVerify(() => field(dialog).activeFocus);
        typeText("x0");
        compare(field(dialog).text, "0", "the numerical filter");
        verify(!okButton(dialog).enabled, "below the box's minimum");
        typeText("0");
        verify(!okButton(dialog).enabled, "vetoed by the box's hook");
        keyClick(Qt.Key_Return);
        compare(box.boxText, "");
        typeText("7");
        verify(okButton(dialog).enabled);
        keyClick(Qt.Key_Return);
        compare(box.boxText, "007");
    }

    function test_boxLook() {
        const box = createTemporaryObject(boxComponent, testCase, {placeHolderText: "No name"});
        compare(findChild(box, "name").text, "No name");
        box.boxText = "Secret";
        box.isSecureText = true;
        compare(findChild(box, "name").text.length, 6);
        verify(!findChild(box, "name").text.includes("S"));
        const pencil = findChild(box, "pencil");
        compare(pencil.source, "qrc:/PencilIcon");
        tryCompare(pencil.children[0], "status", Image.Ready);
        const block = findChild(box, "pencilBlock");
        compare(block.width, 66);
        compare(block.x + block.width, box.width - box.radius + box.radius / 2);
        // The picture reaches the scene a frame after the image is ready, so grab until it shows.
        tryVerify(function () {
            const image = grabImage(block);
            const fill = image.pixel(2, 2);
            for (let x = 0; x < block.width; x += 2)
                if (!Qt.colorEqual(image.pixel(x, block.height / 2), fill))
                    return true;
            return false;
        }, 5000, "the pencil draws");
        box.enabled = false;
        compare(box.textColor, Qt.darker(theme.colors.buttontext, 2.0));
        mouseClick(box, 20, 30);
        compare(popupMgr.popups().length, 0, "a disabled box opens nothing");
    }
}
