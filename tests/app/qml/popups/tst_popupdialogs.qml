// The message boxes and the popup manager that hosts them: which choice a release reports, the presses
// that report nothing, the box's layout, descriptor entries, closing, and the alert's fade.
import QtQuick
import QtTest
import KXTest
import VODaz
import "qrc:/"

KXTestCase {
    id: testCase
    name: "PopupDialogs"
    width: 800
    height: 600
    visible: true
    when: windowShown

    // The names the popup frame and the dialogs read from the main window.
    property bool isDesktopPlatform: false
    readonly property Theme theme: appWindow.theme

    AppWindow {
        id: appWindow
        visible: false
    }

    readonly property Component dialogComponent: Qt.createComponent("qrc:/TwoButtonPopupDialog.qml")
    readonly property Component alertComponent: Qt.createComponent("qrc:/AlertDialog.qml")
    readonly property Component managerComponent: Qt.createComponent("qrc:/PopupManager.qml")
    readonly property Component autoClosingComponent: Qt.createComponent("qrc:/TwoButtonAutoClosingPopupDialog.qml")

    MouseArea {
        id: behind
        anchors.fill: parent
    }

    SignalSpy {
        id: closedSpy
        signalName: "closed"
    }
    SignalSpy {
        id: behindSpy
        target: behind
        signalName: "pressed"
    }

    function init() {
        WarningCheck.failOnWarnings();
        closedSpy.clear();
        behindSpy.clear();
    }

    function makeDialog(component, properties) {
        compare(component.status, Component.Ready, component.errorString());
        const dialog = createTemporaryObject(component, testCase, Object.assign({width: 800, height: 600}, properties || {}));
        verify(dialog);
        closedSpy.target = dialog;
        return dialog;
    }

    // The centre of button `index` of `count`, in the dialog's coordinates.
    function buttonCentre(dialog, index, count) {
        const box = dialog.dialogRect;
        const rowHeight = 0.4 * dialog.boxHeightFraction * dialog.height;
        const buttonWidth = (box.width - 2) / count;
        return Qt.point(box.x + 1 + (index + 0.5) * buttonWidth, box.y + box.height - 1 - rowHeight / 2);
    }

    function test_closedArgumentByModel_data() {
        return [
            {tag: "Cancel", model: "cancelOk", index: 0, count: 2, right: false},
            {tag: "OK of Cancel/OK", model: "cancelOk", index: 1, count: 2, right: true},
            {tag: "No", model: "yesNo", index: 0, count: 2, right: false},
            {tag: "Yes", model: "yesNo", index: 1, count: 2, right: true},
            {tag: "the single OK", model: "okButton", index: 0, count: 1, right: false},
        ];
    }

    function test_closedArgumentByModel(data) {
        const dialog = makeDialog(dialogComponent, {line1Text: "Reset PEQ?"});
        dialog.buttonModel = dialog[data.model];
        const point = buttonCentre(dialog, data.index, data.count);
        mouseClick(dialog, point.x, point.y);
        compare(closedSpy.count, 1);
        compare(closedSpy.signalArguments[0][0], data.right);
        verify(dialog.visible, "the dialog does not close itself");
    }

    function test_pressesThatReportNothing() {
        const dialog = makeDialog(dialogComponent, {line1Text: "Delete Show"});
        const ok = buttonCentre(dialog, 1, 2);
        mousePress(dialog, ok.x, ok.y);
        mouseMove(dialog, ok.x, ok.y - dialog.dialogRect.height, -1, Qt.LeftButton);
        mouseRelease(dialog, ok.x, ok.y - dialog.dialogRect.height);
        mouseClick(dialog, 5, 5);
        compare(closedSpy.count, 0, "slid off the button, then outside the box");
        compare(behindSpy.count, 0, "nothing behind the dialog sees a press");
    }

    function test_layout() {
        const dialog = makeDialog(dialogComponent, {line1Text: "Reset GEQ?", height: 600, width: 1000});
        const box = dialog.dialogRect;
        compare(box.width, 300, "a fraction of the height");
        compare(box.height, 150);
        fuzzyCompare(box.radius, 20 / 1344 * 600, 1e-9);
        compare(box.x, 350);
        compare(box.y, 225);
        compare(box.color, Qt.color("white"));
        compare(box.border.color, Qt.color("black"));

        dialog.line2Text = "A long explanation that has to wrap over many lines. ".repeat(12);
        verify(box.height > 150, "long text makes the box taller");
        const point = buttonCentre(dialog, 1, 2);
        mouseClick(dialog, point.x, box.y + box.height - 1 - 59);
        compare(closedSpy.count, 1, "the button row keeps its height of 60");
        compare(closedSpy.signalArguments[0][0], true);
    }

    Component {
        id: hostedDialog
        TwoButtonPopupDialog {
            property int targetCellX: 0
            property var caller
            onClosed: right => {
                testCase.lastChoice = right;
                closePopup();
            }
        }
    }
    Component {
        id: persistentContent
        Item {
            property bool persistent: true
        }
    }
    property var lastChoice: null

    function makeManager() {
        compare(managerComponent.status, Component.Ready, managerComponent.errorString());
        const manager = createTemporaryObject(managerComponent, testCase);
        verify(manager);
        return manager;
    }

    function test_descriptorAndClose() {
        const manager = makeManager();
        const descriptor = {line2Text: "Scene recall", targetCellX: 3, caller: testCase, noSuchProperty: 1, line1FontPixelSize: "large", line1Text: "Heading"};
        ignoreWarning(/^Error setting parameter line1FontPixelSize : .*<Stack>\n[\s\S]*<\/Stack>\n$/);
        const id = manager.createPopup(hostedDialog, descriptor);
        compare(id, 1);
        const host = descriptor.object;
        verify(host);
        const dialog = host.object;
        compare(dialog.line2Text, "Scene recall");
        compare(dialog.line1Text, "Heading", "a failing entry does not stop the others");
        compare(dialog.targetCellX, 3);
        compare(dialog.caller, testCase, "an entry for a property that starts undefined is written too");
        compare(dialog.width, manager.width, "the host's loader sizes the dialog to the window");
        lastChoice = null;
        const ok = buttonCentre(dialog, 1, 2);
        mouseClick(dialog, ok.x, ok.y);
        compare(lastChoice, true);
        tryVerify(() => manager.popups().length === 0);
    }

    function test_destroyByIdNameAndNonPersistent() {
        const manager = makeManager();
        const plain = {};
        const named = {};
        const kept = {};
        manager.createPopup(hostedDialog, plain);
        manager.createNamedPopup(hostedDialog, "gang", named);
        const keptId = manager.createPopup(persistentContent, kept);
        const ids = () => manager.popups().map(popup => popup.globalId);
        compare(ids(), [1, 2, 3]);
        compare(named.object.name, "gang");
        manager.destroyPopupByName("gang");
        tryVerify(() => ids().length === 2);
        compare(ids(), [1, 3]);
        manager.destroyAllNonPersistentWindows();
        tryVerify(() => ids().length === 1);
        compare(ids(), [keptId], "persistent content survives");
        manager.destroyPopupById(keptId);
        tryVerify(() => ids().length === 0);
    }

    // An opener whose own component makes a popup's content (a tile, a panel made anew by a configuration
    // change).
    Component {
        id: openerComponent
        Item {
            id: opener

            readonly property Component content: Component {
                Item {
                }
            }

            signal gone

            Component.onDestruction: opener.gone()
        }
    }
    SignalSpy {
        id: goneSpy
        signalName: "gone"
    }
    // A popup closes with the opener whose component made its content: the content would stop answering
    // while it still shows. A document given by address outlives its opener.
    function test_closesWithTheOpenerOfItsContent_data() {
        return [{
                "tag": "the opener's component",
                "address": false,
                "open": 0
            }, {
                "tag": "a document by address",
                "address": true,
                "open": 1
            }];
    }
    function test_closesWithTheOpenerOfItsContent(data) {
        const manager = makeManager();
        const opener = openerComponent.createObject(testCase);
        manager.createPopup(data.address ? "qrc:/AlertDialog.qml" : opener.content, {});
        compare(manager.popups().length, 1);
        goneSpy.target = opener;
        goneSpy.clear();
        opener.destroy();
        goneSpy.wait(5000);
        // Past the events its going set off.
        wait(0);
        compare(manager.popups().length, data.open);
        manager.destroyAllNonPersistentWindows();
    }

    function test_autoClosingDialogClosesWithoutAChoice() {
        const manager = makeManager();
        const autoDescriptor = {};
        const plainDescriptor = {};
        compare(autoClosingComponent.status, Component.Ready, autoClosingComponent.errorString());
        manager.createPopup(autoClosingComponent, autoDescriptor);
        manager.createPopup(hostedDialog, plainDescriptor);
        const dialog = autoDescriptor.object.object;
        closedSpy.target = dialog;
        const observer = findChild(dialog, "showRecallObserver");
        verify(observer);
        observer.recallStart();
        tryVerify(() => manager.popups().length === 1);
        compare(manager.popups()[0], plainDescriptor.object, "a plain dialog stays open");
        compare(closedSpy.count, 0, "no choice is reported");
    }

    function test_alertFade() {
        const alert = makeDialog(alertComponent, {line1Text: "Invalid Password"});
        compare(alert.visible, false);
        compare(alert.opacity, 0);
        compare(alert.buttonModel, alert.okButton);
        compare(alert.backgroundAreaColour, Qt.color("#7F000000"));

        // Every opacity step with the visibility it left behind and when it came. A fade rather than a
        // jump: none of its steps reaches the end before about 1/6 s. How many steps a busy machine draws
        // of it is not the alert's to say.
        const steps = [];
        let startedAt = Date.now();
        alert.opacityChanged.connect(() => steps.push([alert.opacity, alert.visible, Date.now() - startedAt]));
        alert.state = "shown";
        tryCompare(alert, "opacity", 1, 2000);
        verify(Date.now() - startedAt >= 100, "a fade of about 1/6 s");
        verify(steps.every(step => step[0] < 1 || step[2] >= 100), "faded in steps: " + JSON.stringify(steps));
        verify(steps.every(step => step[1]), "visible from the first step: " + JSON.stringify(steps));

        steps.length = 0;
        startedAt = Date.now();
        alert.state = "hidden";
        tryCompare(alert, "visible", false, 2000);
        compare(alert.opacity, 0);
        verify(Date.now() - startedAt >= 100, "a fade of about 1/6 s");
        verify(steps.every(step => step[0] > 0 || step[2] >= 100), "faded out in steps: " + JSON.stringify(steps));
        verify(steps.every(step => step[1] === (step[0] !== 0)), "visible until the opacity reaches 0: " + JSON.stringify(steps));

        const hosted = makeDialog(alertComponent, {state: "shown", visible: true});
        compare(hosted.opacity, 1, "a declared state applies without a fade");
        verify(hosted.visible);
    }
}
