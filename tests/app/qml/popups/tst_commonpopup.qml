// The common popup in the real main window, held as its openers hold it and opened through the popup
// manager: where the list starts, what a row, the confirm button and the close tab report, bad models
// and indexes, and its closing when the show manager turns busy or the connection goes.
import QtQuick
import QtTest
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import KXTest

KXTestCase {
    id: testCase
    name: "CommonPopup"
    when: windowShown

    // The names the popup reads from the screen that declares it: here, the main window's own.
    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property int buttonHeight: mainWindow ? mainWindow.buttonHeight : 0
    readonly property int buttonWidth: mainWindow ? mainWindow.buttonWidth : 0
    readonly property real widthScalingFactor: mainWindow ? mainWindow.widthScalingFactor : 1
    readonly property real heightScalingFactor: mainWindow ? mainWindow.heightScalingFactor : 1
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")
    property var popupMgr: null

    // What the next popup is opened with.
    property var rows: null
    property int startIndex: 0
    property bool centred: true
    property bool confirmEnabled: true

    ListModel {
        id: listModel
    }

    // As every opener does: a plain item that holds the popup and forwards its close.
    Component {
        id: holderComponent
        Item {
            function closePopup() {
                parent.closePopup();
            }

            CommonPopup {
                objectName: "commonPopup"
                popupTitle: "HPF Slope"
                routingModel: testCase.rows
                cachedIndex: testCase.startIndex
                cachedIndexIsCentered: testCase.centred
                confirmButtonEnabled: testCase.confirmEnabled
            }
        }
    }

    ShowRecallObserver {
        id: observer
    }

    SignalSpy {
        id: selectedSpy
        signalName: "selected"
    }
    SignalSpy {
        id: applySpy
        signalName: "apply"
    }
    SignalSpy {
        id: closedSpy
        signalName: "closed"
    }
    SignalSpy {
        id: recallSpy
        target: observer
        signalName: "recallStart"
    }

    function initTestCase() {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        mainWindow = rootDocument.createObject(null, {
                "width": 2048,
                "height": 1426,
                "visible": true
            });
        verify(mainWindow);
        tryVerify(() => mainWindow.contentItem.width === 2048);
        popupMgr = Array.from(mainWindow.contentItem.children).find(child => typeof child.createPopup === "function");
        verify(popupMgr, "the main window holds the popup manager");
        verify(ConnectionInterface.showManager, "the show manager exists");
    }

    function cleanupTestCase() {
        mainWindow.destroy();
    }

    function init() {
        WarningCheck.failOnWarnings();
        rows = null;
        startIndex = 0;
        centred = true;
        confirmEnabled = true;
    }

    function cleanup() {
        popupMgr.destroyAllNonPersistentWindows();
        tryVerify(() => popupMgr.popups().length === 0);
        if (ConnectionInterface.showManager.busy)
            ShowFeed.recallDone();
    }

    function fill(count) {
        listModel.clear();
        for (let i = 0; i < count; ++i)
            listModel.append({
                    "buttonText": "Slope " + i,
                    "type": "t" + i
                });
        return listModel;
    }

    function open() {
        const entries = {};
        popupMgr.createPopup(holderComponent, entries);
        const popup = findChild(entries.object.object, "commonPopup");
        verify(popup);
        // The column places its rows when the window is next polished.
        waitForItemPolished(findChild(popup, "rows").parent);
        for (const spy of [selectedSpy, applySpy, closedSpy]) {
            spy.target = popup;
            spy.clear();
        }
        return popup;
    }

    function isOpen() {
        return popupMgr.popups().length === 1;
    }

    function centreOf(item) {
        return item.mapToItem(mainWindow.contentItem, item.width / 2, item.height / 2);
    }

    function clickAt(point) {
        mouseClick(mainWindow.contentItem, point.x, point.y);
    }

    function rowItem(popup, index) {
        return findChild(popup, "rows").itemAt(index);
    }

    function markedRows(popup) {
        const marked = [];
        for (let i = 0; i < findChild(popup, "rows").count; ++i) {
            if (Qt.colorEqual(rowItem(popup, i).children[0].border.color, "#e2b116"))
                marked.push(i);
        }
        return marked;
    }

    function test_startOffset_data() {
        return [{
                "tag": "first row at the top",
                "count": 40,
                "index": 0,
                "centred": true,
                "where": "top"
            }, {
                "tag": "a middle row centred",
                "count": 40,
                "index": 20,
                "centred": true,
                "where": "centre"
            }, {
                "tag": "the last row at the end, not past it",
                "count": 40,
                "index": 39,
                "centred": true,
                "where": "end"
            }, {
                "tag": "not centred when told so",
                "count": 40,
                "index": 20,
                "centred": false,
                "where": "top"
            }, {
                "tag": "fewer rows than fit",
                "count": 3,
                "index": 2,
                "centred": true,
                "where": "top"
            }, {
                "tag": "an index past the rows",
                "count": 40,
                "index": 40,
                "centred": true,
                "where": "end"
            }, {
                "tag": "no row",
                "count": 40,
                "index": -1,
                "centred": true,
                "where": "top"
            },];
    }

    function test_startOffset(data) {
        rows = fill(data.count);
        startIndex = data.index;
        centred = data.centred;
        const popup = open();
        const list = findChild(popup, "listItem");
        const h = 1.5 * buttonHeight;
        compare(list.contentHeight, data.count * h);
        const offsets = {
            "top": 0,
            "centre": (data.index + 0.5) * h - list.height / 2,
            "end": list.contentHeight - list.height
        };
        fuzzyCompare(list.contentY, offsets[data.where], 1e-6);
        compare(findChild(popup, "scrollTrack").visible, data.count * h > list.height);
        if (data.where === "centre")
            fuzzyCompare(rowItem(popup, data.index).mapToItem(list, 0, h / 2).y, list.height / 2, 1e-6);
    }

    function test_rowThenApply_data() {
        return [{
                "tag": "list model",
                "menu": false,
                "type": "t2"
            }, {
                "tag": "menu model",
                "menu": true,
                "type": 7
            },];
    }

    function test_rowThenApply(data) {
        const entries = [0, 1, 2, 3].map(i => ({
                        "buttonText": "Slope " + i,
                        "type": i === 2 ? 7 : 0
                    }));
        rows = data.menu ? MenuFactory.menuModelFromRows(entries).items : fill(4);
        const popup = open();
        compare(markedRows(popup), [0]);
        compare(rowItem(popup, 2).children[1].text, "Slope 2");
        clickAt(centreOf(rowItem(popup, 2)));
        compare(selectedSpy.count, 1);
        compare(selectedSpy.signalArguments[0][0], data.type);
        compare(selectedSpy.signalArguments[0][1], 2);
        compare(popup.cachedIndex, 2);
        compare(markedRows(popup), [2]);
        verify(isOpen(), "a row alone does not close");
        clickAt(centreOf(findChild(popup, "confirmButton")));
        compare(applySpy.count, 1);
        compare(applySpy.signalArguments[0][0], data.type);
        compare(applySpy.signalArguments[0][1], 2);
        tryVerify(() => popupMgr.popups().length === 0, 5000, "Apply closes");
        compare(closedSpy.count, 0);
    }

    function test_pressesThatDoNothing() {
        rows = fill(4);
        const popup = open();
        for (const button of [Qt.LeftButton, Qt.RightButton])
            mouseClick(mainWindow.contentItem, 20, 20, button);
        const row = centreOf(rowItem(popup, 3));
        mousePress(mainWindow.contentItem, row.x, row.y);
        mouseMove(mainWindow.contentItem, row.x, row.y + 2 * buttonHeight, -1, Qt.LeftButton);
        mouseRelease(mainWindow.contentItem, row.x, row.y + 2 * buttonHeight);
        wait(0);
        verify(isOpen(), "presses outside the panel do nothing");
        compare(selectedSpy.count, 0, "a release outside the row selects nothing");
        compare(popup.cachedIndex, 0);
    }

    function test_confirmDisabled() {
        rows = fill(4);
        confirmEnabled = false;
        const popup = open();
        const btn = findChild(popup, "confirmButton");
        compare(btn.text, "Apply");
        compare(btn.fontColor, Qt.color("black"));
        compare(btn.color, Qt.color("transparent"));
        verify(!btn.gradient, "no gradient");
        compare(btn.border.color, Qt.color("black"));
        clickAt(centreOf(btn));
        compare(applySpy.count, 0);
        verify(isOpen());
        clickAt(centreOf(rowItem(popup, 1)));
        compare(selectedSpy.count, 1, "a touched row still reports");
        compare(selectedSpy.signalArguments[0][1], 1);
    }

    function test_closeTab() {
        rows = fill(4);
        const popup = open();
        const tab = findChild(popup, "closeTab");
        compare(tab.children[0].source, "qrc:/CloseIcon");
        const centre = centreOf(tab);
        mousePress(mainWindow.contentItem, centre.x, centre.y);
        mouseMove(mainWindow.contentItem, centre.x - buttonHeight, centre.y + buttonHeight, -1, Qt.LeftButton);
        mouseRelease(mainWindow.contentItem, centre.x - buttonHeight, centre.y + buttonHeight);
        wait(0);
        verify(isOpen(), "released outside the tab");
        clickAt(centre);
        compare(closedSpy.count, 1);
        compare(closedSpy.signalArguments[0][0], true);
        tryVerify(() => popupMgr.popups().length === 0);
        compare(applySpy.count, 0);
    }

    function test_badModelOrIndex_data() {
        return [{
                "tag": "no model",
                "count": -1,
                "index": 0
            }, {
                "tag": "index -1",
                "count": 4,
                "index": -1
            }, {
                "tag": "index = count",
                "count": 4,
                "index": 4
            },];
    }

    function test_badModelOrIndex(data) {
        rows = data.count < 0 ? null : fill(data.count);
        startIndex = data.index;
        const popup = open();
        compare(markedRows(popup), []);
        clickAt(centreOf(findChild(popup, "confirmButton")));
        wait(0);
        compare(applySpy.count, 0);
        verify(isOpen(), "Apply finds no row and stays open");
        if (data.count > 0) {
            clickAt(centreOf(rowItem(popup, 3)));
            compare(markedRows(popup), [3]);
            clickAt(centreOf(findChild(popup, "confirmButton")));
            compare(applySpy.count, 1, "a touched row makes the index valid");
            compare(applySpy.signalArguments[0][1], 3);
        } else {
            clickAt(centreOf(findChild(popup, "closeTab")));
            compare(closedSpy.count, 1, "the close tab still works");
        }
        tryVerify(() => popupMgr.popups().length === 0);
    }

    function test_showManagerBusyClosesSilently() {
        rows = fill(4);
        open();
        recallSpy.clear();
        ShowFeed.recallStarted();
        verify(ConnectionInterface.showManager.busy);
        compare(recallSpy.count, 1);
        tryVerify(() => popupMgr.popups().length === 0);
        compare(selectedSpy.count + applySpy.count + closedSpy.count, 0, "closed without a signal");
        ShowFeed.recallDone();
        verify(!ConnectionInterface.showManager.busy);
        compare(recallSpy.count, 1, "busy going back to false reports nothing");
        ShowFeed.recallStarted();
        compare(recallSpy.count, 2, "every start reports");
    }

    function test_connectionDropDestroysIt() {
        rows = fill(4);
        open();
        popupMgr.destroyAllNonPersistentWindows();
        tryVerify(() => popupMgr.popups().length === 0);
    }

    function test_look() {
        rows = fill(40);
        const popup = open();
        const panel = findChild(popup, "panel");
        fuzzyCompare(panel.width, 0.4 * 2048, 1e-6);
        fuzzyCompare(panel.height, 0.7 * 1426, 1e-6);
        compare(panel.color, Qt.color("#242830"));
        compare(panel.radius, theme.common.popup_radius);
        compare(findChild(popup, "titleText").text, "HPF Slope");
        compare(findChild(popup, "titleRegion").height, buttonHeight + 2 * GuiSettings.fixedGap);
        compare(findChild(popup, "buttonRegion").height, buttonHeight + 2 * GuiSettings.fixedGap);
        compare(findChild(popup, "listRect").color, Qt.color("#151517"));
        const btn = findChild(popup, "confirmButton");
        compare(btn.width, buttonWidth);
        compare(btn.height, buttonHeight);
        compare(btn.fontColor, Qt.color("lime"));
        compare(btn.border.color, theme.colors.titled_panel_bordercolor);
        const frame = rowItem(popup, 0).children[0];
        compare(frame.width, rowItem(popup, 0).width + 10);
        compare(frame.color, Qt.color("#231304"));
        compare(frame.border.color, Qt.color("#e2b116"));
        const track = findChild(popup, "scrollTrack");
        compare(track.width, 12);
        const handle = findChild(popup, "scrollHandle");
        const list = findChild(popup, "listItem");
        fuzzyCompare(handle.height, list.height / list.contentHeight * track.height, 1e-6);
        list.contentY = list.contentHeight - list.height;
        fuzzyCompare(handle.y + handle.height, track.height, 1e-6, "the handle follows the list to its end");
    }
}
