// The strip's small controls with real pointer events: the mute lamp over own mute, asserted groups and
// the flash phases (and the real flash timer), the PAFL lamp's source per channel type, the image switch,
// the stepped rotary switch with and without a value model, and the LED key.
import QtQuick
import QtTest
import KXTest
import VODaz
import ConnectionInterfaceSingleton
import "qrc:/"

KXTestCase {
    id: testCase
    name: "StripControls"
    width: 600
    height: 400
    visible: true
    when: windowShown

    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property bool isDesktopPlatform: false
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")

    Component {
        id: valueDriver
        QtObject {
            property int value: 0
            property var writes: []
            onValueChanged: writes.push(value)
        }
    }
    Component {
        id: muteComponent
        MuteButton {
            x: 20
            y: 20
            width: 100
            height: 40
        }
    }
    Component {
        id: paflComponent
        PaflButton {
            x: 20
            y: 20
            width: 100
            height: 40
        }
    }
    Component {
        id: imageButtonComponent
        ImageButton {
            x: 100
            y: 100
            width: 52
            height: 52
        }
    }
    Component {
        id: rotaryComponent
        ImageRotarySwitch {
            x: 200
            y: 150
            width: 90
            height: 90
        }
    }
    Component {
        id: ledComponent
        KXLEDButton {
            x: 20
            y: 20
            width: 80
            height: 80
        }
    }
    Component {
        id: arrayComponent
        ButtonArray {
            x: 300
            y: 0
            width: 80
            height: 400
        }
    }
    Component {
        id: listModel
        ListModel {
        }
    }

    SignalSpy {
        id: blockedSpy
        signalName: "userPermissionBlocked"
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
        mainWindow.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
    }

    function makeChannel(props) {
        const channel = {
            "uiChannelType": Channel.INPUT,
            "isAudioChannel": true,
            "channelIndex": 0,
            "muteDriver": createTemporaryObject(valueDriver, testCase),
            "dcaBfAssignDriver": createTemporaryObject(valueDriver, testCase),
            "muteGroupBfAssignDriver": createTemporaryObject(valueDriver, testCase),
            "muteLedDriver": null,
            "paflDriver": createTemporaryObject(valueDriver, testCase),
            "paflLedDriver": null
        };
        for (const key in props)
            channel[key] = props[key];
        return channel;
    }

    // --- The mute lamp ---
    function test_muteLamp_data() {
        // dca/mg: the channel's assignment bits; asserted: the manager's asserted bits of each kind.
        return [{
                "tag": "off",
                "own": 0,
                "dca": 0,
                "dcaAsserted": 0,
                "mg": 0,
                "mgAsserted": 0,
                "short": true,
                "long": true,
                "lit": false
            }, {
                "tag": "own mute steady",
                "own": 1,
                "dca": 0,
                "dcaAsserted": 0,
                "mg": 0,
                "mgAsserted": 0,
                "short": false,
                "long": false,
                "lit": true
            }, {
                "tag": "assigned but not asserted",
                "own": 1,
                "dca": 4,
                "dcaAsserted": 1,
                "mg": 0,
                "mgAsserted": 0,
                "short": false,
                "long": false,
                "lit": true
            }, {
                "tag": "asserted DCA, own off, short phase on",
                "own": 0,
                "dca": 4,
                "dcaAsserted": 4,
                "mg": 0,
                "mgAsserted": 0,
                "short": true,
                "long": false,
                "lit": true
            }, {
                "tag": "asserted DCA, own off, short phase off",
                "own": 0,
                "dca": 4,
                "dcaAsserted": 4,
                "mg": 0,
                "mgAsserted": 0,
                "short": false,
                "long": true,
                "lit": false
            }, {
                "tag": "asserted DCA, own on, long phase on",
                "own": 1,
                "dca": 4,
                "dcaAsserted": 4,
                "mg": 0,
                "mgAsserted": 0,
                "short": false,
                "long": true,
                "lit": true
            }, {
                "tag": "asserted DCA, own on, long phase off",
                "own": 1,
                "dca": 4,
                "dcaAsserted": 4,
                "mg": 0,
                "mgAsserted": 0,
                "short": true,
                "long": false,
                "lit": false
            }, {
                "tag": "asserted mute group, own off",
                "own": 0,
                "dca": 0,
                "dcaAsserted": 0,
                "mg": 2,
                "mgAsserted": 3,
                "short": true,
                "long": false,
                "lit": true
            }, {
                "tag": "asserted mute group, own off, off phase",
                "own": 0,
                "dca": 0,
                "dcaAsserted": 0,
                "mg": 2,
                "mgAsserted": 3,
                "short": false,
                "long": true,
                "lit": false
            }];
    }
    function test_muteLamp(data) {
        const channel = makeChannel({});
        channel.muteDriver.value = data.own;
        channel.dcaBfAssignDriver.value = data.dca;
        channel.muteGroupBfAssignDriver.value = data.mg;
        const button = createTemporaryObject(muteComponent, testCase, {
                "channelManager": {
                    "dcaGroupAssertBitField": {
                        "bf": data.dcaAsserted
                    },
                    "muteGroupAssertBitField": {
                        "bf": data.mgAsserted
                    }
                },
                "flashTimer": {
                    "shortFlashOn": data.short,
                    "longFlashOn": data.long
                },
                "channel": channel
            });
        compare(button.text, "Mute");
        compare(button.on, data.lit);
    }
    function test_muteLampOfMidiFollowsItsLedAndTheTapWritesTheMute() {
        const led = createTemporaryObject(valueDriver, testCase);
        const channel = makeChannel({
                "uiChannelType": Channel.MIDI,
                "isAudioChannel": false,
                "muteLedDriver": led
            });
        channel.muteDriver.value = 1;
        const button = createTemporaryObject(muteComponent, testCase, {
                "channel": channel
            });
        compare(button.on, false, "the LED, not the mute");
        led.value = 1;
        compare(button.on, true);
        channel.muteDriver.writes = [];
        mouseClick(button);
        compare(channel.muteDriver.writes, [0]);
    }
    function test_muteLampFlashesWithTheRealTimer() {
        const channel = makeChannel({});
        channel.dcaBfAssignDriver.value = 1;
        const button = createTemporaryObject(muteComponent, testCase, {
                "channelManager": {
                    "dcaGroupAssertBitField": {
                        "bf": 1
                    },
                    "muteGroupAssertBitField": {
                        "bf": 0
                    }
                },
                "channel": channel
            });
        verify(button.flashTimer, "the indicator manager's flash timer");
        tryVerify(() => button.on, 3000);
        tryVerify(() => !button.on, 3000);
        tryVerify(() => button.on, 3000);
    }

    // --- The PAFL lamp ---
    function test_paflLampSource_data() {
        return [{
                "tag": "DCA from the DCA lamps",
                "type": Channel.DCA,
                "audio": false,
                "index": 2,
                "lit": "dca"
            }, {
                "tag": "audio channel from the channel lamps",
                "type": Channel.INPUT,
                "audio": true,
                "index": 2,
                "lit": "channel"
            }, {
                "tag": "MIDI strip from its own LED",
                "type": Channel.MIDI,
                "audio": false,
                "index": 2,
                "lit": "own"
            }];
    }
    function test_paflLampSource(data) {
        const dcaLamps = createTemporaryObject(listModel, testCase);
        const channelLamps = createTemporaryObject(listModel, testCase);
        for (let i = 0; i < 4; ++i) {
            dcaLamps.append({
                    "value": data.lit === "dca" && i === data.index ? 1 : 0
                });
            channelLamps.append({
                    "value": data.lit === "channel" && i === data.index ? 1 : 0
                });
        }
        const own = createTemporaryObject(valueDriver, testCase);
        own.value = data.lit === "own" ? 1 : 0;
        const channel = makeChannel({
                "uiChannelType": data.type,
                "isAudioChannel": data.audio,
                "channelIndex": data.index,
                "paflLedDriver": own
            });
        const button = createTemporaryObject(paflComponent, testCase, {
                "lamps": {
                    "dcaPaflProxies": dcaLamps,
                    "paflProxies": channelLamps
                },
                "channel": channel
            });
        compare(button.text, "PAFL");
        compare(button.on, true);
        mouseClick(button);
        compare(channel.paflDriver.writes, [1]);
    }

    // --- The array strips ---

    function test_buttonArray_data() {
        return [
            {tag: "soft keys: numbers and LED colours from startIndex", softKeys: true},
            {tag: "mute groups: their mutes, latched red", softKeys: false}
        ];
    }
    function test_buttonArray(data) {
        const members = [];
        const lamps = createTemporaryObject(listModel, testCase);
        for (let i = 0; i < 16; ++i)
            lamps.append({color: Qt.rgba(0, 0, i / 16, 1).toString()});
        for (let i = 0; i < 8; ++i)
            members.push({channelNumberString: String(9 + i), recallDriver: createTemporaryObject(valueDriver, testCase), muteDriver: createTemporaryObject(valueDriver, testCase)});
        const channel = {
            uiChannelType: data.softKeys ? Channel.SOFTKEY_ARRAY : Channel.MUTEGROUP_ARRAY,
            startIndex: 8,
            channels: {
                count: 8,
                get: i => members[i]
            }
        };
        const array = createTemporaryObject(arrayComponent, testCase, {indicatorLeds: {softKeyColorProxies: lamps}, channel: channel});
        const buttons = [];
        for (let i = 0; i < array.children.length; ++i) {
            if (array.children[i].text !== undefined)
                buttons.push(array.children[i]);
        }
        compare(buttons.length, 8);
        for (let n = 0; n < 8; ++n) {
            compare(buttons[n].text, String(9 + n));
            fuzzyCompare(buttons[n].y, n * 50, 1e-6);
            if (data.softKeys) {
                compare(buttons[n].driver, members[n].recallDriver);
                verify(buttons[n].on, "always latched");
                compare(buttons[n].latchingColor, Qt.color(lamps.get(8 + n).color));
            } else {
                compare(buttons[n].driver, members[n].muteDriver);
                verify(!buttons[n].on);
                compare(buttons[n].latchingColor, Qt.rgba(1, 0, 0, 0.8));
            }
        }
    }

    // --- The image switch ---
    function test_imageButtonTogglesItsOwnValueOnAReleaseInside() {
        const button = createTemporaryObject(imageButtonComponent, testCase);
        compare(button.state, "off");
        mouseClick(button, 26 + 40, 26); // the touch area is wider than the picture
        compare(button.state, "on");
        verify(button.buttonOn);
        mousePress(button, 26, 26);
        mouseMove(button, 26, 200);
        mouseRelease(button, 26, 200);
        compare(button.state, "on", "a release outside writes nothing");
        button.enableExternalControl = true;
        compare(button.buttonOn, false, "external control changes the look only");
        mouseClick(button, 26, 26);
        compare(button.state, "off");
    }

    // --- The stepped rotary switch ---
    function test_rotaryValueModel() {
        const driver = createTemporaryObject(valueDriver, testCase);
        driver.value = 15;
        driver.writes = [];
        const rotary = createTemporaryObject(rotaryComponent, testCase, {
                "positionCount": 3,
                "valueModel": [{
                        "value": 0
                    }, {
                        "value": 10
                    }, {
                        "value": 20
                    }],
                "driver": driver
            });
        compare(rotary.proxyFromDriverValue, 1);
        compare(rotary.angle, 1 / 2 * 270 - 45 - 90);
        // Half a step of the 4 x width range is 90 px to the right: a little more turns to position 2.
        mousePress(rotary, 45, 45);
        mouseMove(rotary, 45 + 100, 45);
        mouseRelease(rotary, 45 + 100, 45);
        compare(driver.writes, [20]);
        compare(rotary.proxyFromDriverValue, 2);
    }
    function test_rotarySteps_data() {
        // 4 positions at position 3; 90 px wide, so 4 x width is 360 px and one step 120 px.
        return [{
                "tag": "less than half a step left stays",
                "dx": -55,
                "dy": 0,
                "position": 3,
                "writes": []
            }, {
                "tag": "more than half a step left turns once",
                "dx": -65,
                "dy": 0,
                "position": 2,
                "writes": [2]
            }, {
                "tag": "down counts like left",
                "dx": 0,
                "dy": 65,
                "position": 2,
                "writes": [2]
            }, {
                "tag": "a long drag clamps at 0",
                "dx": -500,
                "dy": 0,
                "position": 0,
                "writes": [2, 1, 0]
            }];
    }
    function test_rotarySteps(data) {
        const driver = createTemporaryObject(valueDriver, testCase);
        driver.value = 3;
        driver.writes = [];
        const rotary = createTemporaryObject(rotaryComponent, testCase, {
                "positionCount": 4,
                "driver": driver
            });
        mousePress(rotary, 45, 45);
        const steps = 10;
        for (let i = 1; i <= steps; ++i)
            mouseMove(rotary, 45 + data.dx * i / steps, 45 + data.dy * i / steps);
        mouseRelease(rotary, 45 + data.dx, 45 + data.dy);
        compare(driver.value, data.position);
        compare(driver.writes, data.writes);
    }

    // --- The LED key ---
    function test_ledKey() {
        const key = createTemporaryObject(ledComponent, testCase);
        compare(key.lampColor, Qt.color("transparent"));
        mouseClick(key);
        compare(key.state, "on");
        compare(key.lampColor, Qt.color("red"));
        key.userPermissionEnabled = false;
        blockedSpy.target = key;
        blockedSpy.clear();
        mouseClick(key);
        compare(key.state, "on", "refused");
        compare(blockedSpy.count, 1);
    }
}
