// The style editor over the real application theme: the walked tree and its rows, opening groups, friendly
// names and classification, picking colours into live entries, editing gradient stops, and a colour
// table whose properties lead back to itself.
import QtQuick
import QtTest
import KXTest
import VODaz
import VODaz.KXApps

KXTestCase {
    id: testCase
    name: "StyleEdit"
    width: 1000
    height: 700
    visible: true
    when: windowShown

    // The scope names the editor reads, as the main window gives them.
    property var mainWindow: null
    property Item theme: null
    readonly property real widthScalingFactor: 1.0
    readonly property real heightScalingFactor: 1.0
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")
    readonly property Component managerComponent: Qt.createComponent("qrc:/PopupManager.qml")

    readonly property var levelZeroTitles: ["Window", "Background", "BackgroundGradient", "InverseBackgroundGradient", "Popup Blocker", "Content Background", "Button", "Buttontext", "Activebuttontext", "Buttonborder", "Text", "Text Edit Background", "Checkbox Text", "Popup Color", "System Popup Color", "System Popup Text", "ProcessingExtendedViewTabOn", "ButtonGradient", "TurquoiseGradient", "FilterProcessingGradient", "GreenGradient", "ChannelStripSelected", "ChannelStripUnselected", "ChannelStripPanButton", "ChannelStripPaflButton", "PaflBackgroundGradient", "LeftPanel", "Popup Border", "Titled Panel Color", "Titled Panel Bordercolor", "Titled Panel Titlecolor", "Left Panel Highlight Border", "Left Panel Highlight Background", "Dark Brown", "Light Grey", "Left Panel Highlight Gradient", "KxAccent", "Menu", "RubyGradient", "SaffronGradient", "FaintBlueGradient"]

    Component {
        id: editorComponent
        StyleEdit {
        }
    }
    // As an opener hands it to the popup manager: the popup's loader sizes its item to the whole window,
    // so the editor sits centred in a bare item that lets presses beside it reach the popup's background.
    Component {
        id: editorPopup
        Item {
            StyleEdit {
            }
        }
    }
    Component {
        id: panelComponent
        TitledPanel {
            width: 100
            height: 60
            title: "Panel"
        }
    }
    Component {
        id: gradientRectangle
        Rectangle {
            width: 40
            height: 40
        }
    }
    // A theme whose table leads back to itself, through a group and directly, and holds a gradient
    // without stops.
    Component {
        id: oddTheme
        Item {
            property Item common: Item {
                property real radius: 4
            }
            property Item colors: Item {
                id: table
                property color window: "#101010"
                property color content_background: "#202020"
                property Item group: Item {
                    property color inner: "red"
                    property Item up: table
                }
                property Item itself: table
                property Gradient bare: Gradient {
                }
            }
        }
    }

    // A fresh main window and theme for every test, as edits stay in the live theme. The last one goes
    // only after the editors of its test, so none of them sees the theme vanish.
    function init() {
        WarningCheck.failOnWarnings();
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        const previous = mainWindow;
        mainWindow = rootDocument.createObject(null, {
                "width": 1000,
                "height": 700,
                "visible": false
            });
        theme = mainWindow.theme;
        if (previous)
            previous.destroy();
    }
    function cleanupTestCase() {
        mainWindow.destroy();
    }

    function makeEditor() {
        const editor = createTemporaryObject(editorComponent, testCase);
        verify(editor);
        Frame.drawn(editor);
        return editor;
    }

    // The inner item that has all the given properties (the gradient editor, the colour picker).
    function findInner(item, names) {
        if (names.every(name => name in item))
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = findInner(item.children[i], names);
            if (found)
                return found;
        }
        return null;
    }
    function gradientEditor(editor) {
        return findInner(editor, ["selectedStopIndex", "currentStopPos"]);
    }
    function picker(editor) {
        return findInner(editor, ["selectedHue"]);
    }
    function stopBar(editor) {
        return gradientEditor(editor).children[0];
    }
    // The "+" and "-" buttons and the stop label, in that order.
    function stopControls(editor) {
        const row = gradientEditor(editor).children[1];
        const items = [];
        for (let i = 0; i < row.children.length; ++i) {
            if ("radius" in row.children[i] || "text" in row.children[i])
                items.push(row.children[i]);
        }
        return items;
    }
    // The shown row of a title, and the swatch or preview at its right end (the arrow for a group).
    function rowOf(editor, title) {
        const column = findInner(editor, ["contentHeight"]).contentItem.children[0];
        for (let i = 0; i < column.children.length; ++i) {
            const row = column.children[i];
            if (row.modelData && row.modelData.title === title)
                return row;
        }
        return null;
    }
    function clickRowControl(editor, title) {
        const row = rowOf(editor, title);
        verify(row, title);
        // Scrolled into view first, as a user would.
        const list = findInner(editor, ["contentHeight"]);
        list.contentY = Math.max(0, Math.min(row.y, list.contentHeight - list.height));
        Frame.drawn(editor);
        const cells = row.children[0].children;
        const target = row.modelData.type === "group" ? cells[1] : (row.modelData.type === "color" ? cells[3] : cells[4]);
        mouseClick(target);
    }
    // Drags over the picker's square from its top-left towards (fx, fy) of its size.
    function dragPicker(editor, fx, fy) {
        const canvas = picker(editor);
        tryVerify(() => canvas.available);
        Frame.drawn(canvas);
        mousePress(canvas, 5, 5);
        mouseMove(canvas, fx * (canvas.width - 20), fy * canvas.height, -1, Qt.LeftButton);
        mouseMove(canvas, fx * (canvas.width - 20) + 1, fy * canvas.height + 1, -1, Qt.LeftButton);
        mouseRelease(canvas, fx * (canvas.width - 20) + 1, fy * canvas.height + 1);
    }

    // A colour read from a property follows the property; tests compare against a copy.
    function snapshot(colour) {
        return Qt.rgba(colour.r, colour.g, colour.b, colour.a);
    }

    function titlesOf(editor) {
        return editor.visibleNodes.map(row => row.title);
    }

    // The level-0 rows of the application theme, in the table's order, groups closed; a second
    // "GreenGradient" (the base table sets it anew) is accepted between "Menu" and "RubyGradient".
    function test_levelZeroRows() {
        const editor = makeEditor();
        const titles = titlesOf(editor).filter((title, i) => !(title === "GreenGradient" && i > 26));
        compare(titles, levelZeroTitles);
        verify(editor.visibleNodes.every(row => row.level === 0));
        const groups = editor.visibleNodes.filter(row => row.type === "group").map(row => row.title);
        compare(groups, ["LeftPanel", "Menu"]);
        compare(rowOf(editor, "Window").height, 28);
        compare(rowOf(editor, "Window").children[0].children[0].width, 8);
    }

    // Opening a group by its arrow shows its colours at level 1 right below it; closing hides them.
    function test_openAndCloseGroup_data() {
        return [{
                "tag": "LeftPanel",
                "group": "LeftPanel",
                "rows": ["IndicatorsOff", "IndicatorsOffText", "SelectedIndicatorsOff", "SelectedIndicatorsOffText", "SelectedRegion"]
            }, {
                "tag": "Menu",
                "group": "Menu",
                "rows": ["Session Menu", "Session Menu Border", "Session Menu Text", "Session Menu Disabled Text"]
            },];
    }
    function test_openAndCloseGroup(data) {
        const editor = makeEditor();
        const before = titlesOf(editor);
        clickRowControl(editor, data.group);
        const at = titlesOf(editor).indexOf(data.group);
        compare(titlesOf(editor).slice(at + 1, at + 1 + data.rows.length), data.rows);
        compare(titlesOf(editor).length, before.length + data.rows.length);
        const opened = editor.visibleNodes.slice(at + 1, at + 1 + data.rows.length);
        verify(opened.every(row => row.level === 1 && row.type === "color"));
        Frame.drawn(editor);
        compare(rowOf(editor, data.rows[0]).children[0].children[0].width, 22);
        compare(rowOf(editor, data.group).children[0].children[1].text, "▾");
        clickRowControl(editor, data.group);
        compare(titlesOf(editor), before);
    }

    function test_friendlyName_data() {
        return [{
                "tag": "snake case",
                "name": "titled_panel_color",
                "expected": "Titled Panel Color"
            }, {
                "tag": "camel case",
                "name": "kxAccent",
                "expected": "KxAccent"
            }, {
                "tag": "camel gradient",
                "name": "backgroundGradient",
                "expected": "BackgroundGradient"
            }, {
                "tag": "one word",
                "name": "color",
                "expected": "Color"
            }, {
                "tag": "digits",
                "name": "a_2b_c",
                "expected": "A 2b C"
            },];
    }
    function test_friendlyName(data) {
        compare(makeEditor().friendlyName(data.name), data.expected);
    }

    // Classification never throws and answers "no" for anything it cannot use.
    function test_classification_data() {
        return [{
                "tag": "colour value",
                "value": Qt.rgba(0.1, 0.2, 0.3, 1),
                "color": true,
                "gradient": false,
                "group": false
            }, {
                "tag": "colour name",
                "value": "deepskyblue",
                "color": true,
                "gradient": false,
                "group": false
            }, {
                "tag": "hex text",
                "value": "#80ff0000",
                "color": true,
                "gradient": false,
                "group": false
            }, {
                "tag": "empty text",
                "value": "",
                "color": false,
                "gradient": false,
                "group": false
            }, {
                "tag": "no colour name",
                "value": "Menu",
                "color": false,
                "gradient": false,
                "group": false
            }, {
                "tag": "number",
                "value": 3,
                "color": false,
                "gradient": false,
                "group": false
            }, {
                "tag": "bool",
                "value": true,
                "color": false,
                "gradient": false,
                "group": false
            }, {
                "tag": "null",
                "value": null,
                "color": false,
                "gradient": false,
                "group": false
            }, {
                "tag": "undefined",
                "value": undefined,
                "color": false,
                "gradient": false,
                "group": false
            }, {
                "tag": "plain object",
                "value": ({
                        "a": 1
                    }),
                "color": false,
                "gradient": false,
                "group": true
            },];
    }
    function test_classification(data) {
        const editor = makeEditor();
        compare(editor.isColor(data.value), data.color);
        compare(editor.isGradient(data.value), data.gradient);
        compare(editor.isGroup(data.value), data.group);
    }
    function test_classificationOfThemeObjects() {
        const editor = makeEditor();
        verify(editor.isColor(theme.colors.window));
        verify(editor.isGradient(theme.colors.buttonGradient));
        verify(!editor.isGroup(theme.colors.buttonGradient));
        verify(editor.isGroup(theme.colors.leftPanel));
        compare(editor.makeKey("", "leftPanel"), "leftPanel");
        compare(editor.makeKey("leftPanel", "indicatorsOff"), "leftPanel/indicatorsOff");
        const group = editor.treeRoot.find(node => node.title === "LeftPanel");
        compare(group.children[0].key, "leftPanel/indicatorsOff");
    }

    // A swatch aims the picker; dragging over it writes opaque colours into the live entry, and a titled
    // panel that reads the entry follows at once.
    function test_pickIntoLiveEntry() {
        const editor = makeEditor();
        const panel = createTemporaryObject(panelComponent, testCase);
        const canvas = picker(editor);
        compare(canvas.enabled, false);
        compare(canvas.opacity, 0.5);
        const before = snapshot(theme.colors.titled_panel_color);
        clickRowControl(editor, "Titled Panel Color");
        compare(canvas.enabled, true);
        compare(canvas.opacity, 1.0);
        compare(canvas.selectedControl, "titled_panel_color");
        dragPicker(editor, 0.9, 0.2);
        const picked = snapshot(theme.colors.titled_panel_color);
        verify(!Qt.colorEqual(picked, before), picked);
        compare(picked.a, 1);
        verify(picked.r > picked.g + 0.3, picked);
        verify(Qt.colorEqual(panel.titleBackgroundColor, picked));
    }

    // Pressing without moving picks nothing.
    function test_pressAlonePicksNothing() {
        const editor = makeEditor();
        clickRowControl(editor, "Dark Brown");
        const before = snapshot(theme.colors.dark_brown);
        mouseClick(picker(editor), 50, 50);
        verify(Qt.colorEqual(theme.colors.dark_brown, before));
    }

    // Over the hue strip the pick changes the square's hue, not the target.
    function test_hueStrip() {
        const editor = makeEditor();
        clickRowControl(editor, "Dark Brown");
        const canvas = picker(editor);
        const before = snapshot(theme.colors.dark_brown);
        tryVerify(() => canvas.available);
        Frame.drawn(canvas);
        mousePress(canvas, canvas.width - 10, 5);
        mouseMove(canvas, canvas.width - 10, canvas.height * 0.333, -1, Qt.LeftButton);
        mouseRelease(canvas, canvas.width - 10, canvas.height * 0.333);
        verify(canvas.selectedHue.b > 0.9 && canvas.selectedHue.r < 0.1, canvas.selectedHue);
        verify(Qt.colorEqual(theme.colors.dark_brown, before));
    }

    // left_panel_highlight_border follows kxAccent until it is picked itself.
    function test_bindingFollowsUntilPicked() {
        const editor = makeEditor();
        clickRowControl(editor, "KxAccent");
        dragPicker(editor, 0.9, 0.1);
        const accent = snapshot(theme.colors.kxAccent);
        verify(Qt.colorEqual(theme.colors.left_panel_highlight_border, accent));
        clickRowControl(editor, "Left Panel Highlight Border");
        dragPicker(editor, 0.1, 0.9);
        const own = snapshot(theme.colors.left_panel_highlight_border);
        verify(!Qt.colorEqual(own, accent));
        clickRowControl(editor, "KxAccent");
        dragPicker(editor, 0.5, 0.5);
        verify(Qt.colorEqual(theme.colors.left_panel_highlight_border, own));
    }

    // A gradient's preview opens the stop editor on stop 1; picking edits that stop, which the table's
    // other name for the same gradient shows too.
    function test_editStopOfSharedGradient() {
        const editor = makeEditor();
        clickRowControl(editor, "BackgroundGradient");
        const stops = gradientEditor(editor);
        verify(stops.visible);
        compare(stops.selectedStopIndex, 0);
        compare(picker(editor).selectedControl, "color");
        dragPicker(editor, 0.9, 0.1);
        const edited = snapshot(theme.colors.backgroundGradient.stops[0].color);
        compare(edited.a, 1);
        verify(edited.r > 0.5, edited);
        verify(Qt.colorEqual(theme.colors.inverseBackgroundGradient.stops[0].color, edited));
        clickRowControl(editor, "Window");
        verify(!stops.visible);
    }

    // Clicks on the stop bar: near a stop selects it, farther away adds one with the selected stop's colour.
    function test_stopBarClicks_data() {
        return [{
                "tag": "0.04 from stop 2 selects it",
                "at": 0.96,
                "count": 2,
                "selected": 1,
                "label": "Stop 2"
            }, {
                "tag": "0.06 from a stop adds one",
                "at": 0.06,
                "count": 3,
                "selected": 1,
                "label": "Stop 2"
            }, {
                "tag": "middle adds one",
                "at": 0.5,
                "count": 3,
                "selected": 1,
                "label": "Stop 2"
            },];
    }
    function test_stopBarClicks(data) {
        const editor = makeEditor();
        clickRowControl(editor, "ButtonGradient");
        const gradient = theme.colors.buttonGradient;
        const firstColour = gradient.stops[0].color;
        const bar = stopBar(editor);
        Frame.drawn(bar);
        mouseClick(bar, data.at * bar.width, 10);
        const stops = gradientEditor(editor);
        compare(gradient.stops.length, data.count);
        compare(stops.selectedStopIndex, data.selected);
        if (data.count === 3) {
            fuzzyCompare(gradient.stops[1].position, data.at, 0.01);
            verify(Qt.colorEqual(gradient.stops[1].color, firstColour));
        }
        compare(stopControls(editor)[2].text, data.label);
    }

    // "+" and "-": adding at the selected stop, removing the last of three selects stop 2, the one left
    // stays, and a control painted with the gradient repaints when the list changes.
    function test_addAndRemoveButtons() {
        const editor = makeEditor();
        const gradient = theme.colors.turquoiseGradient;
        const painted = createTemporaryObject(gradientRectangle, testCase, {
                "gradient": gradient
            });
        clickRowControl(editor, "TurquoiseGradient");
        const stops = gradientEditor(editor);
        const controls = stopControls(editor);
        const plus = controls[0];
        const minus = controls[1];
        stops.selectStop(1);
        mouseClick(plus);
        compare(gradient.stops.length, 3);
        compare(stops.selectedStopIndex, 1);
        compare(gradient.stops[2].position, 1);
        stops.selectStop(2);
        mouseClick(minus);
        compare(gradient.stops.length, 2);
        compare(stops.selectedStopIndex, 1);
        const bottomBefore = grabImage(painted).pixel(20, 38);
        mouseClick(minus);
        compare(gradient.stops.length, 1);
        compare(stops.selectedStopIndex, 0);
        compare(stopControls(editor)[2].text, "Stop 1");
        // The one stop left is the top colour: the bottom of the painted rectangle turns to it.
        tryVerify(() => !Qt.colorEqual(grabImage(painted).pixel(20, 38), bottomBefore));
        verify(Qt.colorEqual(grabImage(painted).pixel(20, 38), gradient.stops[0].color));
        mouseClick(minus);
        compare(gradient.stops.length, 1);
    }

    // Dragging the selected stop's handle moves the stop along the bar.
    function test_dragHandle() {
        const editor = makeEditor();
        clickRowControl(editor, "FilterProcessingGradient");
        const gradient = theme.colors.filterProcessingGradient;
        const bar = stopBar(editor);
        Frame.drawn(bar);
        mousePress(bar, 2, 28);
        mouseMove(bar, 20, 28, -1, Qt.LeftButton);
        mouseMove(bar, 0.3 * bar.width, 28, -1, Qt.LeftButton);
        mouseRelease(bar, 0.3 * bar.width, 28);
        compare(gradient.stops.length, 2);
        fuzzyCompare(gradient.stops[0].position, 0.3, 0.02);
        fuzzyCompare(gradientEditor(editor).currentStopPos, 0.3, 0.02);
    }

    // A table with property chains back to itself or its group opens, each object walked once on a path.
    function test_cyclicTableOpens() {
        theme = createTemporaryObject(oddTheme, testCase);
        const editor = makeEditor();
        compare(titlesOf(editor), ["Window", "Content Background", "Group", "Bare"]);
        clickRowControl(editor, "Group");
        compare(titlesOf(editor), ["Window", "Content Background", "Group", "Inner", "Bare"]);
        // Back to the real theme before the table goes, so the editor never reads a vanished theme.
        theme = mainWindow.theme;
    }

    // A gradient without stops: nothing selected, the bar and "-" do nothing, "+" adds a white stop at 0.5.
    function test_gradientWithoutStops() {
        theme = createTemporaryObject(oddTheme, testCase);
        const editor = makeEditor();
        const gradient = theme.colors.bare;
        clickRowControl(editor, "Bare");
        const stops = gradientEditor(editor);
        verify(stops.visible);
        compare(stops.selectedStopIndex, -1);
        compare(picker(editor).enabled, false);
        const controls = stopControls(editor);
        const plus = controls[0];
        const minus = controls[1];
        const label = controls[2];
        compare(label.text, "No stop");
        const bar = stopBar(editor);
        mouseClick(bar, bar.width / 2, 10);
        mouseClick(minus);
        compare(gradient.stops.length, 0);
        mouseClick(plus);
        compare(gradient.stops.length, 1);
        compare(gradient.stops[0].position, 0.5);
        verify(Qt.colorEqual(gradient.stops[0].color, "white"));
        compare(label.text, "Stop 1");
        // Back to the real theme before the table goes, so the editor never reads a vanished theme.
        theme = mainWindow.theme;
    }

    // Opened through the popup manager, the editor is centred at 0.8 x 0.75 of the window; a press beside
    // it closes the popup.
    function test_opensAsPopup() {
        const manager = createTemporaryObject(managerComponent, testCase);
        manager.createPopup(editorPopup, {});
        const host = manager.popups()[0];
        const editor = host.object.children[0];
        verify(editor);
        compare(editor.width, 800);
        compare(editor.height, 525);
        compare(editor.x, 100);
        fuzzyCompare(editor.y, 87.5, 0.5);
        mouseClick(editor, 400, 300);
        compare(manager.popups().length, 1);
        mouseClick(testCase, 20, 20);
        tryVerify(() => manager.popups().length === 0);
    }
}
