// The channel name plate and the name editor over the real channel manager: typed names and the allowed
// characters, the stored form of dashes and curly apostrophes, Enter and Ok on an empty field, Prev and
// Next over rows that cannot be named, the greyed colour picker, closing on a mixer configuration change,
// and the plate's permission gate.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

KXTestCase {
    id: testCase
    name: "ChannelRename"
    width: 900
    height: 700
    visible: true
    when: windowShown

    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property bool isDesktopPlatform: false
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")
    readonly property var manager: ConnectionInterface.channelManager
    readonly property var layers: ConnectionInterface.layerManager
    property QtObject mainPage: QtObject {
        property var refusals: []
        function userPermissionBlocked(text) {
            refusals.push(text);
        }
    }
    property QtObject popupMgr: QtObject {
        property var opened: []
        function createPopup(component, properties) {
            opened.push(properties);
            return opened.length;
        }
    }

    // The popup frame's loader as the dialog sees it: it offers closePopup().
    Component {
        id: frameComponent
        Item {
            property int closed: 0
            property alias dialog: dialog
            function closePopup() {
                ++closed;
            }
            width: 900
            height: 700
            ChannelRenameDialog {
                id: dialog
            }
        }
    }
    Component {
        id: plateHost
        Item {
            property var parentContainerChannels: null
            property int parentContainerChannelIndex: 0
            width: 200
            height: 100
            Loader {
                id: plateLoader
                anchors.fill: parent
                source: "qrc:/ChannelInfoRect.qml"
            }
            property alias plate: plateLoader.item
        }
    }
    SignalSpy {
        id: acceptedSpy
        signalName: "accepted"
    }

    function initTestCase() {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        mainWindow = rootDocument.createObject(null, {
                "width": 2048,
                "height": 1426,
                "visible": false
            });
        verify(mainWindow);
    }
    function cleanupTestCase() {
        // The names these cases gave stay out of the other documents' way.
        for (let i = 0; i < 12; ++i)
            manager.inputChannels.get(i).channelName = "";
        mainWindow.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
        mainPage.refusals = [];
        popupMgr.opened = [];
    }
    function findButton(item, text) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (String(child).startsWith("StandardButton") && child.text === text)
                return child;
            const inner = findButton(child, text);
            if (inner)
                return inner;
        }
        return null;
    }
    // A custom strip of the given channels, as the dialog's list.
    function stripOf(channels) {
        layers.clearLayer(4, true);
        for (let i = 0; i < channels.length; ++i)
            layers.insertChannelIntoLayer(4, i, channels[i], true);
        return layers.getLayerChannels(4, true);
    }
    function openDialog(channels, index) {
        const frame = createTemporaryObject(frameComponent, testCase);
        frame.dialog.channels = channels;
        frame.dialog.channelIndex = index;
        acceptedSpy.target = frame.dialog;
        acceptedSpy.clear();
        return frame;
    }

    function test_typing_data() {
        return [{
                "tag": "ten letters keep six",
                "keys": "abcdefghij",
                "text": "abcdef"
            }, {
                "tag": "a hash is refused",
                "keys": "ab#c",
                "text": "abc"
            }, {
                "tag": "allowed punctuation",
                "keys": "a.-!@_",
                "text": "a.-!@_"
            }];
    }
    function test_typing(data) {
        const frame = openDialog(stripOf([manager.inputChannels.get(0)]), 0);
        const dialog = frame.dialog;
        dialog.text = "";
        for (const key of data.keys)
            keyClick(key);
        compare(dialog.text, data.text);
    }
    function test_storedForm_data() {
        return [{
                "tag": "plain",
                "raw": "Kick",
                "stored": "Kick"
            }, {
                "tag": "three letters and an en dash",
                "raw": "abc\u2013",
                "stored": "abc---"
            }, {
                "tag": "four letters and an en dash are cut",
                "raw": "abcd\u2013",
                "stored": "abcd--"
            }, {
                "tag": "an em dash",
                "raw": "ab\u2014c",
                "stored": "ab--c"
            }, {
                "tag": "curly apostrophes",
                "raw": "\u2018a\u2019b",
                "stored": "'a'b"
            }];
    }
    function test_storedForm(data) {
        const channel = manager.inputChannels.get(2);
        const frame = openDialog(stripOf([channel]), 0);
        frame.dialog.text = data.raw;
        keyClick(Qt.Key_Return);
        compare(acceptedSpy.count, 1);
        compare(acceptedSpy.signalArguments[0][0], data.stored);
        compare(acceptedSpy.signalArguments[0][1], data.raw);
        compare(frame.closed, 1);
        tryCompare(channel, "channelName", data.stored, 3000);
    }
    function test_emptyField() {
        const channel = manager.inputChannels.get(6);
        const frame = openDialog(stripOf([channel]), 0);
        frame.dialog.text = "";
        keyClick(Qt.Key_Return);
        compare(acceptedSpy.count, 0, "Enter needs a name");
        mouseClick(findButton(frame.dialog, "Ok"));
        compare(acceptedSpy.count, 1);
        compare(frame.closed, 1, "Ok stores the empty name");
    }
    function test_prevAndNextSkipRowsThatCannotBeNamed() {
        const a = manager.inputChannels.get(10);
        const b = manager.inputChannels.get(11);
        const list = stripOf([a, manager.spacerChannel, b, manager.spacerChannel]);
        const frame = openDialog(list, 0);
        const dialog = frame.dialog;
        compare(dialog.prevEnabled, false);
        compare(dialog.nextEnabled, true);
        dialog.text = "One";
        mouseClick(findButton(dialog, "Next >"));
        compare(dialog.channelIndex, 2, "the spacer is skipped");
        compare(dialog.channel, b);
        compare(dialog.nextEnabled, false, "only a spacer after it");
        compare(dialog.prevEnabled, true);
        tryCompare(a, "channelName", "One", 3000);
        mouseClick(findButton(dialog, "< Prev"));
        compare(dialog.channelIndex, 0);
    }
    function test_uncolourableChannelGreysThePicker() {
        const frame = openDialog(stripOf([manager.mainLRChannel]), 0);
        const dialog = frame.dialog;
        compare(dialog.channel.canColor, manager.mainLRChannel.canColor);
        if (!dialog.channel.canColor)
            compare(dialog.channelColorIndex, 0);
    }
    // Each case: the session, and the layouts a custom bank of the processing page means: the custom
    // strips while connected, the desk layers offline.
    function test_theCustomBankFollowsTheSession_data() {
        return [{
                "tag": "offline: the desk layers",
                "offline": true
            }, {
                "tag": "connected: the custom strips",
                "offline": false
            }];
    }
    function test_theCustomBankFollowsTheSession(data) {
        const normal = ConnectionInterface.connectionManager.normalConnection;
        normal.isOffline = data.offline;
        try {
            compare(ConnectionInterface.connectionManager.offlineMode, data.offline);
            const frame = createTemporaryObject(frameComponent, testCase);
            frame.dialog.channelBankSelectionIndex = -1;
            frame.dialog.customSelectionIndex = 2;
            compare(frame.dialog.isCustomStrip, !data.offline);
            compare(frame.dialog.channels, layers.getLayerChannels(2, !data.offline));
            verify(layers.getLayerChannels(2, true) !== layers.getLayerChannels(2, false));
        } finally {
            normal.isOffline = true;
        }
    }
    function test_closesOnAMixerConfigurationChange() {
        const frame = openDialog(stripOf([manager.inputChannels.get(0)]), 0);
        manager.mixerConfigChanged();
        compare(frame.closed, 1);
    }
    function test_plate() {
        const channel = manager.inputChannels.get(7);
        const host = createTemporaryObject(plateHost, testCase, {
                "parentContainerChannels": stripOf([manager.inputChannels.get(0), channel]),
                "parentContainerChannelIndex": 1
            });
        const plate = host.plate;
        verify(plate);
        compare(plate.channel, channel);
        mouseClick(plate);
        compare(popupMgr.opened.length, 1, "offline everything is permitted");
        compare(popupMgr.opened[0].channelIndex, 1);
        const right = QtUserPermissionManager.USER_PERMISSION_STRIP_NAME_COLOUR;
        UsersFeed.grant(0, right, false);
        ConnectionInterface.connectionManager.primaryConnectionComplete = true;
        ConnectionInterface.connectionManager.normalConnection.isOffline = false;
        plate.permission.refreshUserPermissionBindings();
        mouseClick(plate);
        compare(popupMgr.opened.length, 1, "nothing opens");
        compare(mainPage.refusals, [ConnectionInterface.userPermissionManager.permissionStrings[right]]);
        ConnectionInterface.connectionManager.primaryConnectionComplete = false;
        ConnectionInterface.connectionManager.normalConnection.isOffline = true;
        UsersFeed.grant(0, right, true);
    }
}
