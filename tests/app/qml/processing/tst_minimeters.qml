// The processing bar's mini meters over a real channel list: groups of eight, the last one short, their
// places centred as if there were six, spacers left undrawn, the gold underline over the tray's strips,
// and a tap on a group reported once.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

KXTestCase {
    id: testCase
    name: "MiniMeters"
    width: 1600
    height: 200
    visible: true
    when: windowShown

    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property real widthScalingFactor: 0.77
    readonly property real heightScalingFactor: 1
    readonly property int verticalGap: 10
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")
    readonly property var manager: ConnectionInterface.channelManager
    readonly property var layers: ConnectionInterface.layerManager

    Component {
        id: barComponent
        ProcessingMiddleContent {
            width: 1518
            height: 140
        }
    }
    SignalSpy {
        id: groupSpy
        signalName: "groupPressed"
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
        layers.clearLayer(0, true);
    }
    function cleanup() {
        layers.clearLayer(0, true);
    }

    // A custom strip of `count` inputs, with the spacer at `spacerAt` when given.
    function stripOf(count, spacerAt) {
        for (let i = 0; i < count; ++i)
            layers.insertChannelIntoLayer(0, i, i === spacerAt ? manager.spacerChannel : manager.inputChannels.get(i), true);
        return layers.getLayerChannels(0, true);
    }
    function columnsOf(group) {
        return Array.from(group.children).filter(child => child.objectName === "miniMeterColumn");
    }

    function test_groups_data() {
        return [{
                "tag": "20 channels",
                "count": 20,
                "columns": [8, 8, 4]
            }, {
                "tag": "8 channels",
                "count": 8,
                "columns": [8]
            }, {
                "tag": "17 channels",
                "count": 17,
                "columns": [8, 8, 1]
            }];
    }
    function test_groups(data) {
        const bar = createTemporaryObject(barComponent, testCase, {
                "channels": stripOf(data.count)
            });
        compare(bar.groupCount, data.columns.length);
        compare(bar.columnWidth, Math.round(20 * widthScalingFactor));
        compare(bar.groupWidth, 8 * bar.columnWidth);
        for (let i = 0; i < data.columns.length; ++i) {
            const group = findChild(bar, "miniMeterGroup" + i);
            verify(group, "group " + i);
            compare(columnsOf(group).length, data.columns[i], "columns of group " + i);
            compare(group.width, bar.groupWidth);
            compare(group.height, bar.height - 2 * verticalGap);
            // Centred as if there were six groups, the centre gap after the third.
            const spacing = 84 * widthScalingFactor;
            const left = (bar.width - (6 * bar.groupWidth + 4 * spacing + 180 * widthScalingFactor)) / 2;
            const expected = left + i * (bar.groupWidth + spacing) + (i >= 3 ? 180 * widthScalingFactor - spacing : 0);
            compare(group.x, Math.round(expected));
        }
        verify(!findChild(bar, "miniMeterGroup" + data.columns.length));
    }

    function test_underlineAndSpacer() {
        const bar = createTemporaryObject(barComponent, testCase, {
                "channels": stripOf(20, 3),
                "leftmostVisibleIndex": 4,
                "visibleCount": 8
            });
        const columns = columnsOf(findChild(bar, "miniMeterGroup0")).concat(columnsOf(findChild(bar, "miniMeterGroup1")));
        columns.sort((a, b) => a.channelIndex - b.channelIndex);
        const lit = columns.filter(column => findChild(column, "goldUnderline").visible).map(column => column.channelIndex);
        compare(lit, [4, 5, 6, 7, 8, 9, 10, 11]);
        verify(!columns[3].visible, "the spacer is not drawn");
        verify(columns[2].visible);
        bar.leftmostVisibleIndex = 12;
        const later = columnsOf(findChild(bar, "miniMeterGroup2")).filter(column => findChild(column, "goldUnderline").visible);
        compare(later.length, 4);
    }

    function test_groupTap() {
        const bar = createTemporaryObject(barComponent, testCase, {
                "channels": stripOf(20)
            });
        groupSpy.target = bar;
        groupSpy.clear();
        mouseClick(findChild(bar, "miniMeterGroup2"));
        compare(groupSpy.count, 1);
        compare(groupSpy.signalArguments[0][0], 2);
    }
}
