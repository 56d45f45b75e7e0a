// The channel strips and the tray over the real channel manager with real pointer events: the controls
// each channel type shows, a tap's selection and value display, the double press, the name box in thin
// trays, the mutes under the right the console asks of them, the tray's group scrolling, held faders and
// the scroll lock, and the strips outside the window that hand their fader no driver.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import PersistentLocalSettingsSingleton
import "qrc:/"

KXTestCase {
    id: testCase
    name: "ChannelStrips"
    width: 1200
    height: 800
    visible: true
    when: windowShown

    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property bool isDesktopPlatform: false
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")
    readonly property var manager: ConnectionInterface.channelManager

    Component {
        id: stripComponent
        ChannelItem {
            x: 10
            y: 10
            width: 120
            height: 760
        }
    }
    Component {
        id: trayComponent
        ChannelTray {
            x: 0
            y: 0
            // Eight whole-pixel strips and their gaps fill the width.
            width: 990
            height: 760
            channelWidth: 115
            horizontalGap: 10
        }
    }
    // Stands in for the main page: keeps the option dialogs asked for.
    property QtObject mainPage: QtObject {
        property var dialogs: []
        function showItemOptionsDialog(descriptor) {
            dialogs.push(descriptor);
        }
        property var refusals: []
        function userPermissionBlocked(text) {
            refusals.push(text);
        }
    }

    SignalSpy {
        id: doubleSpy
        signalName: "actionDoubleClicked"
    }

    function initTestCase() {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        mainWindow = rootDocument.createObject(null, {
                "width": 2048,
                "height": 1426,
                "visible": false
            });
        verify(mainWindow);
        verify(manager);
    }
    function cleanupTestCase() {
        mainWindow.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
        PersistentLocalSettings.numberOfChannelsInTray.value = 8;
        PersistentLocalSettings.lockBankScrolling.value = false;
    }
    function cleanup() {
        PersistentLocalSettings.numberOfChannelsInTray.value = 8;
        PersistentLocalSettings.lockBankScrolling.value = false;
    }

    // The first visible descendant whose type is the named document.
    function findVisible(item, typeName) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (String(child).startsWith(typeName + "_") && child.visible)
                return child;
            const inner = findVisible(child, typeName);
            if (inner)
                return inner;
        }
        return null;
    }
    function channelOf(key) {
        const lists = {
            "input": manager.inputChannels,
            "dca": manager.dcaChannels,
            "midi": manager.midiChannels,
            "softKey": manager.softKeyChannels,
            "softKeyArray": manager.softKeyArrayChannels,
            "muteGroupArray": manager.muteGroupArrayChannels,
            "softRotary": manager.configuredSoftRotaryChannels
        };
        if (key === "spacer")
            return manager.spacerChannel;
        if (key === "main")
            return manager.mainLRChannel;
        return lists[key].get(0);
    }

    function test_controlsByType_data() {
        return [{
                "tag": "input",
                "key": "input",
                "shown": ["MuteButton", "FaderMeter", "PaflButton"],
                "hidden": ["SoftKeyButton", "ButtonArray"]
            }, {
                "tag": "main LR",
                "key": "main",
                "shown": ["MuteButton", "FaderMeter", "PaflButton"],
                "hidden": ["SoftKeyButton"]
            }, {
                "tag": "DCA",
                "key": "dca",
                "shown": ["MuteButton", "FaderMeter", "PaflButton"],
                "hidden": ["SoftKeyButton"]
            }, {
                "tag": "MIDI",
                "key": "midi",
                "shown": ["MuteButton", "FaderMeter", "PaflButton"],
                "hidden": ["ButtonArray"]
            }, {
                "tag": "soft key",
                "key": "softKey",
                "shown": ["SoftKeyButton"],
                "hidden": ["MuteButton", "FaderMeter", "PaflButton"]
            }, {
                "tag": "soft rotary",
                "key": "softRotary",
                "shown": ["SoftRotaryItem"],
                "hidden": ["MuteButton", "PaflButton"]
            }, {
                "tag": "soft-key array",
                "key": "softKeyArray",
                "shown": ["SoftkeyButtonArray"],
                "hidden": ["MuteButton", "FaderMeter"]
            }, {
                "tag": "mute-group array",
                "key": "muteGroupArray",
                "shown": ["ButtonArray"],
                "hidden": ["MuteButton", "FaderMeter", "PaflButton"]
            }, {
                "tag": "spacer",
                "key": "spacer",
                "shown": [],
                "hidden": ["MuteButton", "FaderMeter", "PaflButton"]
            }];
    }
    function test_controlsByType(data) {
        const strip = createTemporaryObject(stripComponent, testCase, {
                "channel": channelOf(data.key)
            });
        verify(strip);
        for (const name of data.shown)
            verify(findVisible(strip, name) !== null, name + " shown");
        for (const name of data.hidden)
            verify(findVisible(strip, name) === null, name + " hidden");
    }
    function test_tapSelectsAndShowsTheFaderValue() {
        const channel = manager.inputChannels.get(3);
        const strip = createTemporaryObject(stripComponent, testCase, {
                "channel": channel
            });
        mouseClick(strip.nameRectangle);
        compare(manager.selected.channel, channel);
        compare(strip.nameText(), channel.faderValueString);
        verify(strip.nameText() !== channel.shortDesignator);
        tryCompare(strip, "valueDisplay", "", 3000);
        compare(strip.nameText(), channel.channelName !== "" ? channel.channelName : channel.shortDesignator);
    }
    function test_secondPressWithinTheWindowIsADoubleClick() {
        const strip = createTemporaryObject(stripComponent, testCase, {
                "channel": manager.inputChannels.get(1)
            });
        doubleSpy.target = strip;
        doubleSpy.clear();
        mouseClick(strip.nameRectangle);
        compare(doubleSpy.count, 0);
        mouseClick(strip.nameRectangle);
        compare(doubleSpy.count, 1);
    }
    function test_thinTrays_data() {
        return [{
                "tag": "8 strips: short designator, value shown",
                "strips": 8,
                "twoLine": false,
                "value": true
            }, {
                "tag": "9 strips: two-line designator",
                "strips": 9,
                "twoLine": true,
                "value": true
            }, {
                "tag": "13 strips: no value display",
                "strips": 13,
                "twoLine": true,
                "value": false
            }];
    }
    function test_thinTrays(data) {
        PersistentLocalSettings.numberOfChannelsInTray.value = data.strips;
        const channel = manager.inputChannels.get(5);
        channel.channelName = "";
        const strip = createTemporaryObject(stripComponent, testCase, {
                "channel": channel
            });
        compare(strip.nameText(), data.twoLine ? channel.designatorTwoLine : channel.shortDesignator);
        mouseClick(strip.nameRectangle);
        compare(strip.valueDisplay, data.value ? "fader" : "");
    }

    function test_optionsOnRightClick_data() {
        return [
            {tag: "input: processing", key: "input", title: "Processing ", type: CopyPasteResetDriver.CPR_TYPE_IPCHANNEL, rights: [QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PROCESSING, QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_EQ, QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PREAMP]},
            {tag: "main LR: processing", key: "main", title: "Processing ", type: CopyPasteResetDriver.CPR_TYPE_MIXCHANNEL, rights: [QtUserPermissionManager.USER_PERMISSION_MIX_PROCESSING, QtUserPermissionManager.USER_PERMISSION_MIX_EQ, QtUserPermissionManager.USER_PERMISSION_MIX_PREAMP]},
            {tag: "DCA: assignments", key: "dca", title: "Assignments ", type: CopyPasteResetDriver.CPR_TYPE_DCA_ASSIGN, rights: [QtUserPermissionManager.USER_PERMISSION_ROUTING_DCA_MUTE_ASSIGN]},
            {tag: "soft key: none", key: "softKey", title: "", type: -1}
        ];
    }
    function test_optionsOnRightClick(data) {
        const layers = ConnectionInterface.layerManager;
        layers.clearLayer(5, true);
        const channel = channelOf(data.key);
        layers.insertChannelIntoLayer(5, 0, channel, true);
        const tray = createTemporaryObject(trayComponent, testCase, {channels: layers.getLayerChannels(5, true)});
        const strip = tray.list.itemAtIndex(0);
        mainPage.dialogs = [];
        mouseClick(strip.nameRectangle, 10, 10, Qt.RightButton);
        if (data.type < 0) {
            compare(mainPage.dialogs.length, 0);
            return;
        }
        compare(mainPage.dialogs.length, 1);
        const name = channel.channelName !== "" ? channel.channelName : channel.designator;
        compare(mainPage.dialogs[0].title, data.title + name);
        compare(mainPage.dialogs[0].channelIndex, channel.channelIndex);
        compare(mainPage.dialogs[0].copyPasteReset.cprType, data.type);
        // The rights the menu tests again when a paste or reset is pressed.
        compare(mainPage.dialogs[0].copyPasteReset.writeRights, data.rights);
    }
    // Each of the rights the options need refuses them alone, and the refusal names the one lacking.
    function test_optionsRefusedWithoutTheProcessingRight_data() {
        return [
            {tag: "processing", right: QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PROCESSING},
            {tag: "EQ", right: QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_EQ},
            {tag: "preamp", right: QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PREAMP}
        ];
    }
    function test_optionsRefusedWithoutTheProcessingRight(data) {
        const layers = ConnectionInterface.layerManager;
        layers.clearLayer(5, true);
        layers.insertChannelIntoLayer(5, 0, manager.inputChannels.get(0), true);
        const tray = createTemporaryObject(trayComponent, testCase, {channels: layers.getLayerChannels(5, true)});
        const right = data.right;
        const connection = ConnectionInterface.connectionManager;
        UsersFeed.grant(0, right, false);
        connection.primaryConnectionComplete = true;
        connection.normalConnection.isOffline = false;
        mainPage.dialogs = [];
        mainPage.refusals = [];
        mouseClick(tray.list.itemAtIndex(0).nameRectangle, 10, 10, Qt.RightButton);
        connection.primaryConnectionComplete = false;
        connection.normalConnection.isOffline = true;
        UsersFeed.grant(0, right, true);
        compare(mainPage.dialogs.length, 0);
        compare(mainPage.refusals, [ConnectionInterface.userPermissionManager.permissionStrings[right]]);
    }
    // A strip's mute is refused without the right the console asks of the mute, as the FX rack's return
    // strip refuses it: an FX send's by that send's right, an FX return's by the FX right, the main mix's
    // by its own; an input's is open. With the right back the tap mutes.
    function test_muteNeedsTheRightOfItsMessage_data() {
        const rights = QtUserPermissionManager;
        return [
            {tag: "FX send 1", list: "fxSends", right: rights.USER_PERMISSION_MIX_36},
            {tag: "FX return 1", list: "fxReturns", right: rights.USER_PERMISSION_FX_PARAMS},
            {tag: "main LR", list: "", right: rights.USER_PERMISSION_MIX_33},
            {tag: "input 1, open", list: "inputChannels", right: -1}
        ];
    }
    function test_muteNeedsTheRightOfItsMessage(data) {
        const rights = QtUserPermissionManager;
        const channel = data.list === "" ? manager.mainLRChannel : manager[data.list].get(0);
        const layers = ConnectionInterface.layerManager;
        layers.clearLayer(5, true);
        layers.insertChannelIntoLayer(5, 0, channel, true);
        const tray = createTemporaryObject(trayComponent, testCase, {channels: layers.getLayerChannels(5, true)});
        const mute = findVisible(tray.list.itemAtIndex(0), "MuteButton");
        verify(mute, "the strip's mute");
        // An input's mute stays open whatever mix right goes.
        const withdrawn = data.right >= 0 ? [data.right] : [rights.USER_PERMISSION_MIX_33, rights.USER_PERMISSION_FX_PARAMS];
        const connection = ConnectionInterface.connectionManager;
        for (const right of withdrawn)
            UsersFeed.grant(0, right, false);
        connection.primaryConnectionComplete = true;
        connection.normalConnection.isOffline = false;
        mainPage.refusals = [];
        const before = channel.muteDriver.value;
        try {
            mouseClick(mute);
            if (data.right >= 0) {
                compare(mainPage.refusals, [ConnectionInterface.userPermissionManager.permissionStrings[data.right]], "the mute's cover refuses");
                compare(channel.muteDriver.value, before);
            } else {
                compare(mainPage.refusals, []);
                verify(channel.muteDriver.value !== before);
            }
            for (const right of withdrawn)
                UsersFeed.grant(0, right, true);
            tryVerify(() => mute.userPermissionEnabled, 1000, "the cover goes with the right back");
            const now = channel.muteDriver.value;
            mouseClick(mute);
            verify(channel.muteDriver.value !== now, "the tap mutes with the right");
        } finally {
            connection.primaryConnectionComplete = false;
            connection.normalConnection.isOffline = true;
            for (const right of withdrawn)
                UsersFeed.grant(0, right, true);
            channel.muteDriver.value = before;
            TestConsole.runTicks();
        }
    }
    function test_scrollToGroup() {
        // Twenty strips: a custom strip of the first twenty inputs.
        const layers = ConnectionInterface.layerManager;
        layers.clearLayer(5, true);
        for (let i = 0; i < 20; ++i)
            layers.insertChannelIntoLayer(5, i, manager.inputChannels.get(i), true);
        const tray = createTemporaryObject(trayComponent, testCase, {
                "channels": layers.getLayerChannels(5, true)
            });
        compare(tray.list.count, 20);
        compare(tray.leftmostVisibleItemIndex, 0);
        tray.scrollToGroup(2, 8);
        tryCompare(tray, "leftmostVisibleItemIndex", 12, 2000);
        const x = tray.list.contentX;
        tray.scrollToGroup(2, 8);
        compare(tray.list.contentX, x, "already there");
    }
    function test_heldFaderAndLockStopScrolling() {
        const tray = createTemporaryObject(trayComponent, testCase, {
                "channels": manager.inputChannels
            });
        verify(tray.list.interactive);
        tray.list.contentsPressed(true);
        verify(!tray.list.interactive);
        tray.list.contentsPressed(false);
        verify(tray.list.interactive);
        PersistentLocalSettings.lockBankScrolling.value = true;
        verify(!tray.list.interactive);
    }
    function test_holdingAStripsFaderStopsTheTray() {
        const tray = createTemporaryObject(trayComponent, testCase, {
                "channels": manager.inputChannels
            });
        const strip = tray.list.itemAtIndex(0);
        verify(strip);
        const fader = strip.faderMeter;
        mousePress(fader, fader.width / 2, fader.knobY + fader.knobHeight / 2);
        tryVerify(() => fader.faderActiveFlag, 2000);
        verify(!tray.list.interactive);
        mouseRelease(fader, fader.width / 2, fader.knobY + fader.knobHeight / 2);
        verify(tray.list.interactive);
    }
    function test_stripsOutsideTheWindowHaveNoDrivers() {
        const tray = createTemporaryObject(trayComponent, testCase, {
                "channels": manager.inputChannels,
                "numberOfChannelsVisible": 8
            });
        const inside = tray.list.itemAtIndex(7);
        verify(!inside.lowVisualMode);
        verify(inside.faderMeter.faderDriver !== null);
        verify(inside.faderMeter.meterDriver !== null);
        tryVerify(() => tray.list.itemAtIndex(9) !== null, 5000, "built in the cache");
        const beyond = tray.list.itemAtIndex(9);
        compare(beyond.height, 0);
        verify(beyond.lowVisualMode);
        compare(beyond.faderMeter.faderDriver, null);
        compare(beyond.faderMeter.meterDriver, null);
    }
}
