// The destination strip and the drop row with real pointer events: a destination strip dragged out of any
// list asks to be removed and stays where it fell, one dropped on a list returns and reports the list, one
// that did not move only returns; an unavailable channel shows as a spacer; the drop row highlights the
// strip under a drag and hands a strip dragged off it to its drag manager, a plain click removing nothing.
import QtQuick
import QtTest
import KXTest
import VODaz
import ConnectionInterfaceSingleton
import "qrc:/"

KXTestCase {
    id: testCase
    name: "ChannelDropArea"
    width: 1000
    height: 700
    visible: true
    when: windowShown

    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property var appColours: mainWindow ? mainWindow.appColours : null
    readonly property int horizontalGap: 10
    readonly property bool isDesktopPlatform: false
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")
    readonly property var channels: ConnectionInterface.channelManager

    // The list a destination strip sits in, and a list beside it to drop on.
    Component {
        id: rowComponent
        Item {
            property alias strip: strip
            property alias target: target

            width: 1000
            height: 700

            Item {
                x: 100
                y: 100
                width: 60
                height: 200

                DragChannelDestination {
                    id: strip
                    width: 60
                    headerHeight: 80
                    insertionIndex: 3
                    rowChannel: testCase.channels.inputChannels.get(2)
                }
            }
            DropArea {
                id: target
                property int insertionIndex: 7
                x: 400
                y: 100
                width: 200
                height: 200
            }
        }
    }
    // The drag manager's calls, as the gang and AMM managers take them.
    QtObject {
        id: manager
        property var calls: []
        function addChannel(listIndex, channelIndex, bankIndex) {
            calls.push(["add", listIndex, channelIndex, bankIndex]);
        }
        function removeChannel(listIndex, bankIndex) {
            calls.push(["remove", listIndex, bankIndex]);
        }
    }
    Component {
        id: dropAreaComponent
        ChannelDropArea {
            x: 20
            y: 400
            width: 960
            height: 150
            numberOfDestinationStripsVisible: 12
            channelDropManager: manager
            model: testCase.channels.inputChannels
        }
    }
    SignalSpy {
        id: removalSpy
        signalName: "removalGesture"
    }
    SignalSpy {
        id: releasedSpy
        signalName: "released"
    }

    function initTestCase() {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        mainWindow = rootDocument.createObject(null, {
                "visible": false
            });
        verify(mainWindow);
    }
    function cleanupTestCase() {
        mainWindow.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
        manager.calls = [];
    }

    function makeRow() {
        const row = createTemporaryObject(rowComponent, testCase);
        verify(row);
        removalSpy.target = row.strip;
        removalSpy.clear();
        releasedSpy.target = row.strip;
        releasedSpy.clear();
        return row;
    }
    // A press on the item's centre, a move by dx, dy in steps, and the release there; the pointer's path is
    // given in the fixed frame, since the item follows it.
    function drag(item, frame, dx, dy) {
        const start = item.mapToItem(frame, item.width / 2, item.height / 2);
        mousePress(frame, start.x, start.y);
        for (let i = 1; i <= 10; ++i) {
            mouseMove(frame, start.x + dx * i / 10, start.y + dy * i / 10, -1, Qt.LeftButton);
            // The drop areas hear of a moved strip through a posted event, as between two moves of a finger.
            wait(0);
        }
        mouseRelease(frame, start.x + dx, start.y + dy, Qt.LeftButton);
    }

    // Each case: the move, whether it asks for removal, whether it reports a list, and the number of
    // released signals.
    function test_release_data() {
        return [{
                "tag": "down and out of every list",
                "dx": 0,
                "dy": 300,
                "removal": true,
                "onTarget": false,
                "released": 1
            }, {
                "tag": "not moved",
                "dx": 0,
                "dy": 0,
                "removal": false,
                "onTarget": false,
                "released": 1
            }];
    }
    function test_release(data) {
        const row = makeRow();
        const strip = row.strip;
        const home = strip.mapToItem(row, 0, 0);
        drag(strip, row, data.dx, data.dy);
        compare(removalSpy.count, data.removal ? 1 : 0);
        compare(releasedSpy.count, data.released);
        compare(releasedSpy.signalArguments[data.released - 1][0], null);
        const now = strip.mapToItem(row, 0, 0);
        if (data.removal) {
            verify(now.y > home.y + 100, "stays where it was dropped");
        } else {
            compare(now.x, home.x);
            compare(now.y, home.y);
        }
    }

    function test_dropOnAListReturnsAndReportsIt() {
        const row = makeRow();
        const strip = row.strip;
        const home = strip.mapToItem(row, 0, 0);
        // Up and down at once; sideways only after the hold, which makes the drag.
        const start = strip.mapToItem(row, 30, 100);
        mousePress(row, start.x, start.y);
        let held = false;
        strip.pressAndHold.connect(() => held = true);
        tryVerify(() => held, 2000, "held");
        const end = row.target.mapToItem(row, 100, 100);
        for (let i = 1; i <= 10; ++i) {
            mouseMove(row, start.x + (end.x - start.x) * i / 10, start.y + (end.y - start.y) * i / 10, -1, Qt.LeftButton);
            // The drop areas hear of a moved strip through a posted event, as between two moves of a finger.
            wait(0);
        }
        mouseRelease(row, end.x, end.y, Qt.LeftButton);
        compare(removalSpy.count, 0);
        compare(releasedSpy.count, 2, "reported with the list and once more");
        compare(releasedSpy.signalArguments[0][0], row.target);
        compare(releasedSpy.signalArguments[1][0], row.target);
        const now = strip.mapToItem(row, 0, 0);
        compare(now.x, home.x);
        compare(now.y, home.y);
    }

    function test_anUnavailableChannelShowsAsASpacer() {
        const row = makeRow();
        row.strip.rowChannel = null;
        compare(row.strip.channel, channels.spacerChannel);
        verify(row.strip.isSpacer);
        compare(findChild(row.strip, "destinationHeader").height, row.strip.height, "a spacer's header is the whole strip");
        row.strip.rowChannel = channels.inputChannels.get(2);
        compare(findChild(row.strip, "destinationHeader").height, 80);
    }

    function test_dropAreaHighlightsAndRemoves() {
        const area = createTemporaryObject(dropAreaComponent, testCase);
        verify(area);
        Frame.drawn(area);
        const strip = findChild(area, "dropStrip3");
        verify(strip);
        compare(strip.width, area.stripWidth);
        // A plain click removes nothing.
        mouseClick(strip);
        compare(manager.calls.length, 0);
        // Held, then dragged over the fifth strip: that strip lights.
        const start = strip.mapToItem(area, strip.width / 2, strip.height / 2);
        mousePress(area, start.x, start.y);
        tryVerify(() => strip.pressActive, 2000, "picked up after the hold");
        const over = findChild(area, "dropStrip5");
        const to = over.mapToItem(area, over.width / 2, over.height / 2);
        for (let i = 1; i <= 10; ++i) {
            mouseMove(area, start.x + (to.x - start.x) * i / 10, start.y, -1, Qt.LeftButton);
            // The drop areas hear of a moved strip through a posted event, as between two moves of a finger.
            wait(0);
        }
        tryCompare(area, "highlightindex", 5);
        verify(area.dragActive);
        verify(findChild(over, "highlight").visible);
        // Then off the row altogether: released there, the strip leaves its list.
        for (let i = 1; i <= 10; ++i) {
            mouseMove(area, to.x, start.y - 30 * i, -1, Qt.LeftButton);
            // The drop areas hear of a moved strip through a posted event, as between two moves of a finger.
            wait(0);
        }
        mouseRelease(area, to.x, start.y - 300, Qt.LeftButton);
        compare(manager.calls.length, 1);
        compare(manager.calls[0], ["remove", 3, 0]);
        verify(!area.dragActive);
        compare(strip.scale, 1.0);
    }
}
