// Repeaters whose model changes while one of their rows is still being made (content made in turns, out of
// the window): one row per kind of model (a count, an array, a list object), each in a document that
// shows it. The row under way is dropped with the model it stood for: the repeater ends with exactly the
// rows of the new model, each announced once, none read as undefined, and no warning.
import QtQuick
import QtTest
import KXTest
import VODaz
import VODaz.KXApps
import "qrc:/"

KXTestCase {
    id: testCase
    name: "RepeaterModels"
    width: 800
    height: 600
    visible: true
    when: windowShown

    // The names the documents read from the main window, as the window gives them.
    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property bool isDesktopPlatform: false
    readonly property real widthScalingFactor: 1
    readonly property real heightScalingFactor: 1
    readonly property real cornerRadius: 6
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")

    // The model the document under test shows.
    property var shown: null

    // The document as content made in turns: its rows are made in turns as well, one by one.
    Component {
        id: madeInTurns
        Loader {
            width: 600
            height: 400
            asynchronous: true
            active: false
        }
    }

    Component {
        id: tabMenu
        HorizontalTabMenuWithUnderline {
            width: 600
            height: 60
            model: testCase.shown
        }
    }
    Component {
        id: popupMenu
        PopupMenu {
            menuItems: testCase.shown
        }
    }
    Component {
        id: ledMeter
        LEDMeter {
            ledWidth: 10
            ledHeight: 10
            valuemodel: testCase.shown
        }
    }

    ListModel {
        id: fiveValues
        ListElement {
            value: -20
            ledIndex: 0
        }
        ListElement {
            value: -10
            ledIndex: 0
        }
        ListElement {
            value: 0
            ledIndex: 0
        }
        ListElement {
            value: 10
            ledIndex: 0
        }
        ListElement {
            value: 20
            ledIndex: 0
        }
    }
    ListModel {
        id: twoValues
        ListElement {
            value: 3
            ledIndex: 0
        }
        ListElement {
            value: 6
            ledIndex: 0
        }
    }
    ListModel {
        id: noValues
    }

    function initTestCase() {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        mainWindow = rootDocument.createObject(null, {
                "width": 1024,
                "height": 714,
                "visible": false
            });
        verify(mainWindow);
    }
    function cleanupTestCase() {
        if (mainWindow)
            mainWindow.destroy();
    }

    // The first repeater under an item: it has rows to give and a count of them.
    function repeaterIn(item) {
        if (!item)
            return null;
        if (typeof item.itemAt === "function" && typeof item.count === "number")
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = repeaterIn(item.children[i]);
            if (found)
                return found;
        }
        return null;
    }

    function test_theModelChangesWhileARowIsMade_data() {
        const menu = ["One", "Two", "Three", "Four"].map(text => ({
                        "text": text
                    }));
        const counted = (row, i) => row.index === i;
        const named = (row, i) => row.text === testCase.shown[i].text;
        const valued = (row, i) => row.value === testCase.shown.get(i).value;
        return [{
                "tag": "a count, less",
                "content": tabMenu,
                "before": 4,
                "after": 2,
                "shows": counted
            }, {
                "tag": "a count, none",
                "content": tabMenu,
                "before": 4,
                "after": 0,
                "shows": counted
            }, {
                "tag": "an array, shorter",
                "content": popupMenu,
                "before": menu,
                "after": [{
                        "text": "Other"
                    }],
                "shows": named
            }, {
                "tag": "an array, empty",
                "content": popupMenu,
                "before": menu,
                "after": [],
                "shows": named
            }, {
                "tag": "a list object, shorter",
                "content": ledMeter,
                "before": fiveValues,
                "after": twoValues,
                "shows": valued
            }, {
                "tag": "a list object, empty",
                "content": ledMeter,
                "before": fiveValues,
                "after": noValues,
                "shows": valued
            }];
    }

    function test_theModelChangesWhileARowIsMade(data) {
        shown = data.before;
        const loader = createTemporaryObject(madeInTurns, testCase, {
                "sourceComponent": data.content
            });
        verify(loader);
        loader.active = true;
        // The engine makes one piece at a time, and the loop does not run meanwhile: nothing else makes
        // anything until the model has changed. A row is under way once the repeater holds it but has not
        // announced it.
        const announced = [];
        let rows = null;
        let steps = 0;
        for (; steps < 100000 && TestConsole.incubateStep(loader) > 0; ++steps) {
            if (!rows) {
                rows = repeaterIn(loader.item ?? loader.children[0]);
                if (rows)
                    rows.itemAdded.connect((index, item) => announced.push(item));
            }
            if (rows && rows.itemAt(0) && announced.indexOf(rows.itemAt(0)) < 0)
                break;
        }
        verify(rows && rows.itemAt(0), "a row taking its place after " + steps + " steps");
        verify(announced.indexOf(rows.itemAt(0)) < 0, "the row is still being made");
        verify(TestConsole.incubating(loader) > 0, "the content is still being made");
        announced.length = 0;
        shown = data.after;
        tryCompare(loader, "status", Loader.Ready, 10000);
        tryVerify(() => TestConsole.incubating(loader) === 0, 10000);
        wait(0);
        const expected = typeof data.after === "number" ? data.after : data.after.length ?? data.after.count;
        compare(rows.count, expected);
        for (let i = 0; i < expected; ++i) {
            verify(rows.itemAt(i), "row " + i + " is there");
            verify(data.shows(rows.itemAt(i), i), "row " + i + " shows its entry");
        }
        verify(announced.every(item => item !== null), "no row announced that is not there");
        compare(new Set(announced).size, announced.length, "no row announced twice");
    }
}
