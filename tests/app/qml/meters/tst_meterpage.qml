// The meters page over the real channel and layer managers: each sub-page's list and index style, the
// layer titles online and offline, the strip's meters by channel kind, every strip meter and the page in
// either console protocol version, the tray's 48-strip limit and empty cells, and the MUTE lamp's three
// flash patterns read through the flash timer's flags.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import PersistentLocalSettingsSingleton
import GuiSettingsSingleton
import "qrc:/"

KXTestCase {
    id: testCase
    name: "MeterPage"
    width: 2048
    height: 1416
    visible: true
    when: windowShown

    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property bool isDesktopPlatform: false
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")
    readonly property var manager: ConnectionInterface.channelManager
    readonly property var layers: ConnectionInterface.layerManager
    property bool mixerConfigured: false
    property bool metersFed: false
    property bool lastMeterRow: false
    property QtObject mainPage: QtObject {
        property var refusals: []
        function userPermissionBlocked(text) {
            refusals.push(text);
        }
    }

    Component {
        id: pageComponent
        MeterPage {
            width: 2048
            height: 1416
        }
    }
    Component {
        id: itemComponent
        MeterItem {
            width: 120
            height: 440
            horizontalGap: 10
            verticalGap: 10
        }
    }
    Component {
        id: valueDriver
        QtObject {
            property int value: 0
            property int gain: -32767
        }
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
        verify(layers);
    }
    function cleanupTestCase() {
        mainWindow.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
    }
    function cleanup() {
        ConnectionInterface.connectionManager.normalConnection.isOffline = true;
        PersistentLocalSettings.followDeskLayers.value = false;
        if (mixerConfigured)
            MixerFeed.setMixCounts(0, 0);
        mixerConfigured = false;
        // The tests after the console's meters start without readings, and after the last row in the
        // version of a run without a console.
        if (metersFed)
            MeterFeed.silence();
        if (lastMeterRow)
            MeterFeed.setConsoleVersion(1);
        metersFed = false;
        lastMeterRow = false;
    }

    function strips(page) {
        const grid = page.tray.grid;
        grid.forceLayout();
        const found = [];
        for (let i = 0; i < grid.contentItem.children.length; ++i) {
            const child = grid.contentItem.children[i];
            if (child.channel !== undefined)
                found.push(child);
        }
        found.sort((a, b) => (a.y - b.y) || (a.x - b.x));
        return found;
    }
    function findChild(item, name) {
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const inner = findChild(item.children[i], name);
            if (inner)
                return inner;
        }
        // A strip's meters are drawn over the tray, outside the strip's own children.
        if (item.movingParts && item.movingParts.parent !== item)
            return findChild(item.movingParts, name);
        return null;
    }

    function test_subPage_data() {
        return [{
                "tag": "Inputs",
                "page": MeterPage.Inputs,
                "bank": 0,
                "simple": false
            }, {
                "tag": "Mix",
                "page": MeterPage.Mix,
                "bank": 1,
                "simple": true
            }, {
                "tag": "FX",
                "page": MeterPage.FX,
                "bank": 2,
                "simple": true
            }, {
                "tag": "a console layer offline",
                "page": MeterPage.LayerB,
                "layer": 1,
                "simple": false
            }, {
                "tag": "RTA",
                "page": MeterPage.RTA,
                "simple": false
            }];
    }
    function test_subPage(data) {
        const page = createTemporaryObject(pageComponent, testCase);
        compare(page.currentSubPage, MeterPage.Inputs, "starts on the inputs");
        mouseClick(findChild(page, "subPage" + data.page));
        compare(page.currentSubPage, data.page);
        if (data.page === MeterPage.RTA) {
            compare(page.tray.channels, null);
            verify(!page.tray.visible);
            verify(page.rtaPage.visible);
            return;
        }
        verify(page.tray.visible);
        verify(!page.rtaPage.visible);
        const expected = data.layer !== undefined ? layers.getLayerChannels(data.layer, false) : layers.stdBankTypeList.get(data.bank).channelList;
        compare(page.tray.channels, expected);
        compare(page.tray.useSimpleIndex, data.simple);
        const shown = strips(page).filter(s => s.visible);
        compare(shown.length > 0, expected.count > 0, "an empty layer gives an empty tray");
        if (shown.length === 0)
            return;
        const first = shown[0];
        const index = findChild(first, "indexText").text;
        compare(index, data.simple ? String(first.channel.channelNumber) : first.channel.shortDesignator);
    }

    function test_groupsContinueAfterTheAuxes() {
        // The console configured with twelve auxes and two groups: on Mix the groups' numbers follow the
        // auxes' (the first group reads 13); the designator stands when the index is not simple.
        MixerFeed.setMixCounts(12, 2);
        mixerConfigured = true;
        const page = createTemporaryObject(pageComponent, testCase);
        mouseClick(findChild(page, "subPage" + MeterPage.Mix));
        const shown = strips(page).filter(s => s.visible);
        compare(shown.filter(s => s.channel.uiChannelType === Channel.AUX).length, 12);
        const groups = shown.filter(s => s.channel.uiChannelType === Channel.GROUP);
        compare(groups.length, 2);
        const first = groups.find(s => s.channel.channelNumber === 1);
        compare(findChild(first, "indexText").text, "13");
        first.useSimpleIndex = false;
        compare(findChild(first, "indexText").text, first.channel.shortDesignator);
    }

    function test_layerTitles_data() {
        return [{
                "tag": "offline",
                "offline": true,
                "follow": false,
                "title": "Layer A",
                "custom": false
            }, {
                "tag": "online, own layers",
                "offline": false,
                "follow": false,
                "title": "Custom 1",
                "custom": true
            }, {
                "tag": "online, following the console",
                "offline": false,
                "follow": true,
                "title": "Layer A",
                "custom": false
            }];
    }
    function test_layerTitles(data) {
        const page = createTemporaryObject(pageComponent, testCase);
        ConnectionInterface.connectionManager.normalConnection.isOffline = data.offline;
        PersistentLocalSettings.followDeskLayers.value = data.follow;
        compare(page.isCustomStrip, data.custom);
        compare(findChild(page, "subPage0").titleText, data.title);
        mouseClick(findChild(page, "subPage0"));
        compare(page.tray.channels, layers.getLayerChannels(0, data.custom));
        compare(page.tray.useSimpleIndex, data.custom);
    }

    function test_trayShowsAtMost48() {
        const page = createTemporaryObject(pageComponent, testCase);
        const list = page.tray.channels;
        verify(list.count > 0);
        const created = strips(page);
        compare(created.length, Math.min(48, list.count));
        for (let i = 0; i < created.length; ++i)
            compare(created[i].channel, list.get(i), "row by row, left to right");
        const cellWidth = page.tray.width / 16;
        if (created.length > 16)
            fuzzyCompare(created[16].y - created[0].y, page.tray.grid.cellHeight, 1);
        fuzzyCompare(created[0].width, cellWidth - 4, 0.5);
    }

    function test_stripsByChannelKind_data() {
        return [{
                "tag": "mono input",
                "kind": "input",
                "mono": true,
                "stereo": false
            }, {
                "tag": "DCA",
                "kind": "dca",
                "mono": false,
                "stereo": false
            }, {
                "tag": "spacer",
                "kind": "spacer",
                "mono": false,
                "stereo": false
            }];
    }
    function test_stripsByChannelKind(data) {
        const channel = data.kind === "spacer" ? manager.spacerChannel : (data.kind === "dca" ? manager.dcaChannels.get(0) : manager.inputChannels.get(0));
        const strip = createTemporaryObject(itemComponent, testCase, {
                "channel": channel
            });
        compare(strip.visible, data.kind !== "spacer", "a spacer leaves its cell empty");
        compare(findChild(strip, "monoMeter").active, data.mono);
        compare(findChild(strip, "stereoMeters").active, data.stereo);
        compare(findChild(strip, "compGR").active, data.mono && channel.hasComp);
        compare(findChild(strip, "gateGR").active, data.mono && channel.hasGate);
    }

    function test_stereoPairAndGainReduction() {
        const channel = {
            "isValid": true,
            "uiChannelType": Channel.INPUT,
            "isAudioChannel": true,
            "isStereo": true,
            "hasComp": true,
            "hasGate": true,
            "channelColorId": 0,
            "channelName": "Keys",
            "shortDesignator": "St1",
            "channelNumber": 1,
            "channelIndex": 0,
            "meterDriver": null,
            "leftMeterDriver": createTemporaryObject(valueDriver, testCase),
            "rightMeterDriver": createTemporaryObject(valueDriver, testCase),
            "compGRMeterDriver": createTemporaryObject(valueDriver, testCase),
            "compInDriver": createTemporaryObject(valueDriver, testCase),
            "gateGRMeterDriver": createTemporaryObject(valueDriver, testCase),
            "gateInDriver": createTemporaryObject(valueDriver, testCase),
            "muteDriver": null
        };
        const strip = createTemporaryObject(itemComponent, testCase, {
                "channel": channel,
                "widthScalingFactor": 1
            });
        const stereo = findChild(strip, "stereoMeters");
        verify(stereo.active);
        verify(!findChild(strip, "monoMeter").active);
        compare(findChild(stereo, "leftMeter").width, 0.66 * 15);
        compare(findChild(stereo, "rightMeter").width, 0.66 * 15);
        const comp = findChild(strip, "compGR");
        compare(comp.x, stereo.x + stereo.width + strip.horizontalGap, "right of the pair");
        fuzzyCompare(comp.height, comp.parent.height * 30 / 58, 0.01);
        compare(comp.item.color, Qt.color("grey"));
        channel.compInDriver.value = 1;
        strip.channel = null;
        strip.channel = channel;
        compare(findChild(strip, "compGR").item.color, Qt.color("red"));
        compare(findChild(strip, "nameText").text, "Keys");
    }

    // The strips are made at start-up, before any console is known; a session of either protocol version,
    // and a change from one to the other in the same run, must still show every point where that version
    // carries it. Each word of the console's meter messages differs from every other, so a meter reading
    // the wrong version's word shows the wrong value. The 1.6 version carries no DUV meters at all.
    function test_metersFollowTheConsoleVersion_data() {
        return [{
                "tag": "2.0",
                "major": 2
            }, {
                "tag": "1.6",
                "major": 1
            }, {
                "tag": "2.0 again",
                "major": 2
            }];
    }
    function test_metersFollowTheConsoleVersion(data) {
        metersFed = true;
        lastMeterRow = data.tag === "2.0 again";
        const metering = GuiSettings.metersEnabled;
        GuiSettings.metersEnabled = true;
        MeterFeed.setConsoleVersion(data.major);
        MeterFeed.sendMeters();
        const usb = ConnectionInterface.usbConfigManager.meterDriverHolder;
        const usbMeters = [usb.stereoPlyMeter1, usb.stereoPlyMeter2, usb.stereoRecMeter1, usb.stereoRecMeter2];
        for (let i = 0; i < usb.multiTrackRecordMeters.count; ++i)
            usbMeters.push(usb.multiTrackRecordMeters.get(i), usb.multiTrackPlayMeters.get(i));
        const indicators = ConnectionInterface.indicators;
        const stripKinds = [["input", manager.inputChannels], ["mix", manager.mixChannels], ["group", manager.groupChannels], ["matrix", manager.matrixChannels], ["main", manager.mainLRChannels], ["FX send", manager.fxSends], ["FX return", manager.fxReturns], ["DUV send", manager.duvSends], ["DUV return", manager.duvReturns]];
        const stripMeters = ["meterDriver", "leftMeterDriver", "rightMeterDriver", "gateGRMeterDriver", "compGRMeterDriver", "ammSendMeterDriver"];
        const kinds = stripKinds.map(([kind, list]) => {
            const meters = [];
            for (let c = 0; c < list.count; ++c) {
                const channel = list.get(c);
                for (const name of stripMeters) {
                    if (channel[name])
                        meters.push([channel.shortDesignator + " " + name, channel[name]]);
                }
            }
            return [kind, meters];
        });
        kinds.push(["monitor", [["left PAFL", indicators.leftPAFLMeterDriver], ["right PAFL", indicators.rightPAFLMeterDriver]]]);
        kinds.push(["USB", usbMeters.map((meter, i) => ["USB meter " + i, meter])]);
        // Whatever else holds a meter (the processing blocks, the FX rack, the setup pages) is checked too.
        const everyMeter = MeterFeed.allMeters();
        const gains = MeterFeed.expectedGains(everyMeter);
        const expected = new Map(everyMeter.map((meter, i) => [meter, gains[i]]));
        // How many strip meters of each kind read another word than their own.
        const wrong = {};
        for (const [kind, meters] of kinds) {
            verify(meters.length > 0, kind + ": the walk found its meters");
            let read = 0;
            for (const [name, meter] of meters) {
                verify(expected.has(meter), kind + ", " + name + " is a meter of the application");
                if (meter.gain !== expected.get(meter))
                    wrong[kind] = (wrong[kind] || 0) + 1;
                read += expected.get(meter) !== -32767 ? 1 : 0;
            }
            if (data.major === 1 && kind.startsWith("DUV"))
                compare(read, 0, kind + ": 1.6 carries no DUV meters");
            else
                verify(read > 0, kind + ": the console's words reached the strip's meters");
        }
        compare(JSON.stringify(wrong), "{}", "strip meters reading another word");
        compare(everyMeter.filter(meter => meter.gain !== expected.get(meter)).length, 0, "meters outside the strips");

        // The meters page shows the strips' readings.
        const page = createTemporaryObject(pageComponent, testCase);
        let shownMeters = 0;
        for (const sub of [MeterPage.Inputs, MeterPage.Mix, MeterPage.FX]) {
            mouseClick(findChild(page, "subPage" + sub));
            for (const strip of strips(page).filter(s => s.visible && s.channel.isAudioChannel)) {
                const shown = [[findChild(strip, "monoMeter"), strip.channel.meterDriver], [findChild(strip, "leftMeter"), strip.channel.leftMeterDriver], [findChild(strip, "rightMeter"), strip.channel.rightMeterDriver]];
                for (const [meter, driver] of shown) {
                    const item = meter && meter.item !== undefined ? meter.item : meter;
                    if (!item || !driver || (meter.active !== undefined && !meter.active))
                        continue;
                    compare(item.meterValue, expected.get(driver), "page " + sub + ", " + strip.channel.shortDesignator);
                    ++shownMeters;
                }
            }
        }
        verify(shownMeters > 0);
        GuiSettings.metersEnabled = metering;
    }

    // Before the console's first meter message every reading is minus infinity: the strip of a real
    // input shows no compressor bar and no lit gate square, as it does offline.
    function test_noReadingShowsNoReduction() {
        const metering = GuiSettings.metersEnabled;
        GuiSettings.metersEnabled = true;
        const channel = manager.inputChannels.get(0);
        compare(channel.compGRMeterDriver.gain, -32767, "no reading yet");
        compare(channel.gateGRMeterDriver.gain, -32767, "no reading yet");
        const strip = createTemporaryObject(itemComponent, testCase, {
                "channel": channel
            });
        const comp = findChild(strip, "compGR").item;
        compare(comp.meterValue, 0);
        compare(comp.meterClipRectangle.clipHeight, comp.height, "the mask covers the whole bar");
        const gate = findChild(strip, "gateGR").item;
        verify(!gate.reducing);
        compare(gate.color, gate.blockIn ? gate.in_offColor : gate.out_offColor);
        GuiSettings.metersEnabled = metering;
    }

    function test_muteLamp_data() {
        // With the timer's one-second cycle: steady for the own mute, the short phase (150 ms) for a
        // DCA or mute group only, the long phase (750 ms) for both.
        return [{
                "tag": "own mute, both phases off",
                "own": 1,
                "dca": 0,
                "short": false,
                "long": false,
                "lit": true
            }, {
                "tag": "DCA only, short phase",
                "own": 0,
                "dca": 1,
                "short": true,
                "long": true,
                "lit": true
            }, {
                "tag": "DCA only, long phase without the short one",
                "own": 0,
                "dca": 1,
                "short": false,
                "long": true,
                "lit": false
            }, {
                "tag": "both, long phase",
                "own": 1,
                "dca": 1,
                "short": false,
                "long": true,
                "lit": true
            }, {
                "tag": "both, outside the long phase",
                "own": 1,
                "dca": 1,
                "short": true,
                "long": false,
                "lit": false
            }, {
                "tag": "not muted",
                "own": 0,
                "dca": 0,
                "short": true,
                "long": true,
                "lit": false
            }];
    }
    function test_muteLamp(data) {
        const mute = createTemporaryObject(valueDriver, testCase, {
                "value": data.own
            });
        const dcaAssign = createTemporaryObject(valueDriver, testCase, {
                "value": data.dca ? 4 : 0
            });
        const channel = {
            "isValid": true,
            "uiChannelType": Channel.INPUT,
            "isAudioChannel": true,
            "isStereo": false,
            "hasComp": false,
            "hasGate": false,
            "channelColorId": 0,
            "channelName": "",
            "shortDesignator": "Ip1",
            "channelNumber": 1,
            "channelIndex": 0,
            "meterDriver": null,
            "muteDriver": mute,
            "dcaBfAssignDriver": dcaAssign,
            "muteGroupBfAssignDriver": null
        };
        const strip = createTemporaryObject(itemComponent, testCase, {
                "channel": channel,
                "channelManager": {
                    "dcaGroupAssertBitField": {
                        "bf": 4
                    },
                    "muteGroupAssertBitField": {
                        "bf": 0
                    },
                    "configuredAuxChannels": null
                },
                "flashTimer": {
                    "shortFlashOn": data.short,
                    "longFlashOn": data.long
                },
                "paflLamps": null
            });
        compare(findChild(strip, "muteLamp").visible, data.lit);
        compare(findChild(strip, "nameText").text, "Ip1", "the designator stands in for an empty name");
    }
}
