// Every place of the application that opens a popup, menu or question declares the kind of what it opens,
// the popup manager's registry declares what each kind's answer writes, and every kind whose answer
// writes what the selection, a configuration, a unit or a program re-aims is walked by a popup walk: no
// kind escapes by being left off a list. The manager tells an undeclared kind, and a kind opened without
// the targets it declares.
import QtQuick
import QtTest
import KXTest
import VODaz
import "qrc:/"
import ".."

KXTestCase {
    id: testCase
    name: "PopupKinds"
    when: windowShown

    width: 800
    height: 600
    visible: true

    // The names the popup frame reads from the main window.
    property bool isDesktopPlatform: false
    readonly property Theme theme: appWindow.theme
    readonly property Component managerComponent: Qt.createComponent("qrc:/PopupManager.qml")
    property Item popupManager: null

    AppWindow {
        id: appWindow
        visible: false
    }

    PopupTargetWalker {
        id: walker
        test: testCase
    }
    Component {
        id: content
        Item {
        }
    }

    function initTestCase() {
        compare(managerComponent.status, Component.Ready, managerComponent.errorString());
        popupManager = managerComponent.createObject(testCase);
        verify(popupManager);
    }
    function init() {
        WarningCheck.failOnWarnings();
    }

    // The application's own places and kinds, as they are.
    function test_everyKindDeclaredAndWalked() {
        const places = walker.openings();
        verify(places.length > 40, "the places that open something are found (" + places.length + ")");
        // Each way of opening is among them, a question's callers included.
        for (const callee of ["createPopup", "createNamedPopup", "openDialog", "showQuestion", "showItemOptionsDialog"])
            verify(places.some(place => place.callee === callee), callee + " is called somewhere");
        const failures = walker.kindFailures(places, popupManager.kinds, walker.walkedKinds);
        verify(failures.length === 0, "kinds:\n" + failures.join("\n"));
    }

    // A place or kind that would escape is told: each case against the real registry and walk files.
    function test_escapesAreTold_data() {
        const place = (kind, callee) => ({
                    "file": "New.qml",
                    "line": 1,
                    "within": "open",
                    "callee": callee || "createPopup",
                    "kind": kind
                });
        return [{
                "tag": "a place of no kind",
                "places": [place("")],
                "kinds": {},
                "told": "New.qml:1 (open) opens a createPopup of no kind"
            }, {
                "tag": "a question of no kind",
                "places": [place("", "showQuestion")],
                "kinds": {},
                "told": "New.qml:1 (open) opens a showQuestion of no kind"
            }, {
                "tag": "a kind the registry lacks",
                "places": [place("newKind")],
                "kinds": {},
                "told": "New.qml:1 (open) opens the kind newKind, which the popup manager's registry lacks"
            }, {
                "tag": "a kind declaring no aim",
                "places": [place("newKind")],
                "kinds": {
                    "newKind": ""
                },
                "told": "the kind newKind declares no aim of targets, named, console, none: "
            }, {
                "tag": "a kind with targets that no walk walks",
                "places": [place("newKind")],
                "kinds": {
                    "newKind": "targets"
                },
                "told": "the kind newKind declares targets (targets) but no walk file walks it"
            }, {
                "tag": "a registered kind opened nowhere",
                "places": [],
                "kinds": {
                    "newKind": "none"
                },
                "told": "the kind newKind is opened nowhere"
            }];
    }
    function test_escapesAreTold(data) {
        const places = walker.openings().concat(data.places);
        const kinds = Object.assign({}, popupManager.kinds, data.kinds);
        compare(walker.kindFailures(places, kinds, walker.walkedKinds), [data.told]);
    }

    // Opened, an undeclared kind and a kind without its targets are told; the frame carries its kind.
    function test_managerTellsUndeclared_data() {
        return [{
                "tag": "an undeclared kind",
                "descriptor": {
                    "kind": "newKind"
                },
                "told": "Popup of an undeclared kind: newKind"
            }, {
                "tag": "a kind opened without its targets",
                "descriptor": {
                    "kind": "hpfSlope"
                },
                "told": "Popup hpfSlope opened without the targets its answer writes"
            }, {
                "tag": "a kind with its targets",
                "descriptor": {
                    "kind": "hpfSlope",
                    "targets": [testCase]
                },
                "told": ""
            }];
    }
    function test_managerTellsUndeclared(data) {
        if (data.told !== "")
            ignoreWarning(data.told);
        popupManager.createPopup(content, data.descriptor);
        const frames = popupManager.frames();
        compare(frames[frames.length - 1].kind, data.descriptor.kind);
        popupManager.destroyAllNonPersistentWindows();
    }
}
