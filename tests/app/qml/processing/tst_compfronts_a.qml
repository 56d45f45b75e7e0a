// The opto, dynamic and 76 compressor fronts in the compressor screen of the real main window, offline:
// their knobs written through to the mirror, the opto ratio detents, the switches and their pictures, the
// needle scales and the meters' sources, the 76's ALL state and silver face, the gain-reduction LED rows,
// and the permission covers that leave the view switches usable.
import QtQuick
import QtTest
import VODaz
import VODaz.KXApps
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

KXTestCase {
    id: testCase
    name: "CompFrontsA"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var normal: ConnectionInterface.connectionManager.normalConnection
    readonly property var menu: ConnectionInterface.menu
    readonly property var channels: ConnectionInterface.channelManager
    property var window: null
    property var page: null
    readonly property var mainPage: window ? window.mainPage : null
    readonly property var processingCompressorContent: page ? findChild(page.topPanel, "processingCompressorContent") : null
    readonly property int opto: 2
    readonly property int amp76: 6
    readonly property int dyna: 7
    readonly property var frontNames: ({
            "2": "CompOpto",
            "6": "CompAmp76",
            "7": "CompDyna"
        })

    function initTestCase() {
        PersistentLocalSettings.eulaAccepted.value = true;
        compare(windowComponent.status, Component.Ready, windowComponent.errorString());
        window = windowComponent.createObject(null, {
                "width": 2048,
                "height": 1426
            });
        verify(window);
        Frame.drawn(window.contentItem);
        normal.isOffline = true;
        normal.startingEditorSignal();
        tryVerify(() => !!findChild(window.contentItem, "processingPage"), 10000, "the session opens on the processing page");
        page = findChild(window.contentItem, "processingPage");
        Frame.drawn(page);
    }
    function cleanupTestCase() {
        normal.logoutSignal();
        tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
        window.destroy();
        window = null;
    }
    function init() {
        WarningCheck.failOnWarnings();
        menu.selectedPage = MenuManager.Processing;
        page.swipeButton.state = "middle";
        tryCompare(menu, "barPosition", "middle");
        channels.selected.channel = channels.inputChannels.get(0);
    }
    function cleanup() {
        // The refusal's message is a popup, which would take the next test's clicks.
        for (const popup of findChild(window.contentItem, "popupManager").popups())
            popup.destroy();
        wait(0);
        setCompType(0);
        DataCache.resetDataCache();
    }
    function holder() {
        return channels.selected.channelDrivers.compDriverHolder;
    }
    function mirror(param) {
        return TestConsole.mirrorValueOf(19, param, channels.selected.channel.channelIndex);
    }
    function setCompType(type) {
        const driver = holder().typeDriver;
        if (driver.value !== type) {
            driver.value = type;
            TestConsole.runTicks();
        }
        tryCompare(driver, "value", type, 5000);
    }
    // Writes a parameter as the console would have it, and waits for the mirror.
    function setParam(driver, param, value) {
        // A driver writes only a change: after a model change its cached value may already be the one
        // wanted while the mirror holds the model's default.
        if (driver.value === value && mirror(param) !== value) {
            driver.value = value === 0 ? 1 : 0;
            TestConsole.runTicks();
        }
        driver.value = value;
        TestConsole.runTicks();
        tryVerify(() => mirror(param) === value, 5000, "parameter " + param + " at " + value);
    }
    // The rack front of a model, loaded in the compressor screen.
    function showFront(type) {
        page.west.setProcessingType(ProcessingType.COMPRESSOR);
        const screen = processingCompressorContent;
        tryVerify(() => screen.visible && screen.shown, 5000, "the compressor screen shows");
        setCompType(type);
        const loader = screen.componentFixedRegion;
        tryVerify(() => !!loader.item && loader.status === Loader.Ready, 5000, "the panel is loaded");
        verify(String(loader.source).endsWith(frontNames[type] + ".qml"), loader.source);
        return loader.item;
    }
    // A control is clicked only once it is laid out: shown, sized and no polish pending up the tree.
    function laidOut(item) {
        tryVerify(() => {
                for (let node = item; node; node = node.parent) {
                    if (!node.visible || (node === item && (node.width <= 0 || node.height <= 0)) || isPolishScheduled(node))
                        return false;
                }
                return true;
            }, 5000, "laid out");
    }
    function click(item) {
        laidOut(item);
        mouseClick(item, item.width / 2, item.height / 2);
    }
    function picture(item) {
        return String(item.source !== undefined ? item.source : findChild(item, "picture").source);
    }
    function goOnline(online) {
        const connection = ConnectionInterface.connectionManager;
        if (online) {
            connection.normalConnection.isOffline = false;
            connection.primaryConnectionComplete = true;
        } else {
            connection.primaryConnectionComplete = false;
            connection.normalConnection.isOffline = true;
        }
    }
    // Runs the body with no valid user, so that every guarded control refuses.
    function withoutRights(item, body) {
        goOnline(true);
        try {
            UsersFeed.clearUsers();
            tryVerify(() => !item.permission.hasPermission, 5000, "no right");
            body();
        } finally {
            UsersFeed.grant(0, QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PROCESSING, true);
            goOnline(false);
        }
    }
    SignalSpy {
        id: refusalSpy
        signalName: "userPermissionBlocked"
    }

    // Each knob writes its parameter through its translator or breakpoint law: the ends of its travel give
    // the ends of its range in the mirror.
    function test_knobs_data() {
        const rows = [];
        const knobs = [[opto, "thresholdKnob", 14, 0x8000 - 46 * 256, 0x8000 + 18 * 256], [opto, "gainKnob", 35, 28160, 37376], [dyna, "thresholdKnob", 37, 23552, 37376], [dyna, "releaseKnob", 38, 22038, 36618], [dyna, "outputKnob", 35, 28160, 37376], [amp76, "inputKnob", 33, 22528, 37376], [amp76, "outputKnob", 34, 12288, 37376], [amp76, "attackKnob", 30, 43497, 50305], [amp76, "releaseKnob", 31, 29661, 38116]];
        for (const [type, knob, param, bottom, top] of knobs)
            rows.push({
                    "tag": frontNames[type] + " " + knob,
                    "type": type,
                    "knob": knob,
                    "param": param,
                    "bottom": bottom,
                    "top": top
                });
        return rows;
    }
    function test_knobs(data) {
        const item = showFront(data.type);
        const knob = findChild(item, data.knob);
        verify(knob, data.knob);
        compare(knob.width, knob.height, "a knob is square");
        for (const [position, value] of [[1, data.top], [0, data.bottom]]) {
            knob.driver.floatValue = position;
            TestConsole.runTicks();
            tryVerify(() => mirror(data.param) === value, 5000, "at " + position + " written " + mirror(data.param));
        }
    }

    // The opto ratio knob stands at the last detent not above the ratio index, and a turn writes only the
    // detents' indices.
    function test_optoRatioPosition_data() {
        return [[0, 0], [6, 0], [7, 1], [19, 2], [25, 3], [33, 4], [34, 5], [39, 5], [40, 6]].map(row => ({
                        "tag": "ratio index " + row[0],
                        "ratio": row[0],
                        "position": row[1]
                    }));
    }
    function test_optoRatioPosition(data) {
        const item = showFront(opto);
        setParam(holder().ratioDriver, 15, data.ratio);
        const knob = findChild(item, "ratioKnob");
        compare(knob.proxyFromDriverValue, data.position);
        compare(knob.angle, data.position * 45 - 135);
    }
    function test_optoRatioTurn() {
        const item = showFront(opto);
        setParam(holder().ratioDriver, 15, 25);
        const knob = findChild(item, "ratioKnob");
        laidOut(knob);
        const seen = [];
        const x = knob.width / 2;
        let y = knob.height / 2;
        mousePress(knob, x, y);
        // Four knob widths turn it from one end to the other; go past the top.
        for (let i = 0; i < 30; ++i) {
            y -= knob.width / 6;
            mouseMove(knob, x, y);
            TestConsole.runTicks();
            const value = mirror(15);
            if (value !== 25 && seen.indexOf(value) < 0)
                seen.push(value);
        }
        mouseRelease(knob, x, y);
        TestConsole.runTicks();
        tryVerify(() => mirror(15) === 40, 5000, "turned to the top");
        seen.push(40);
        for (const value of seen)
            verify(item.ratioDetents.indexOf(value) >= 0, "written " + value + ", not a detent");
        verify(seen.indexOf(27) >= 0 && seen.indexOf(34) >= 0, "passes the detents on its way: " + seen);
    }

    // Switches write their parameter and show its state; the legends follow the bat switches.
    function test_switches_data() {
        return [{
                "tag": "opto attack",
                "type": opto,
                "control": "attackSwitch",
                "param": 20,
                "values": [1, 2, 0],
                "legend": "attackLegend",
                "legends": ["qrc:/COMPOpto_TriTextMed", "qrc:/COMPOpto_TriTextSlow", "qrc:/COMPOpto_TriTextFast"]
            }, {
                "tag": "opto recovery",
                "type": opto,
                "control": "recoverySwitch",
                "param": 21,
                "values": [1, 2, 0],
                "legend": "recoveryLegend",
                "legends": ["qrc:/COMPOpto_TriTextMed", "qrc:/COMPOpto_TriTextSlow", "qrc:/COMPOpto_TriTextFast"]
            }, {
                "tag": "opto transient",
                "type": opto,
                "control": "transientSwitch",
                "param": 23,
                "values": [1, 0],
                "pictures": ["qrc:/COMPOpto_TransientOn", "qrc:/COMPOpto_TransientOff"]
            }, {
                "tag": "opto burn",
                "type": opto,
                "control": "burnSwitch",
                "param": 22,
                "values": [1, 0],
                "pictures": ["qrc:/COMPOpto_BurnOn", "qrc:/COMPOpto_BurnOff"]
            }, {
                "tag": "dyna detector, up while on",
                "type": dyna,
                "control": "detectorSwitch",
                "param": 36,
                "values": [1, 0],
                "pictures": ["qrc:/COMPDyna_DetectorOff", "qrc:/COMPDyna_DetectorOn"]
            }, {
                "tag": "76 unit switch",
                "type": amp76,
                "control": "unitSwitch",
                "param": 32,
                "start": 1,
                "values": [0, 1],
                "pictures": ["qrc:/COMPAmp76Silver_Toggle", "qrc:/COMPAmp76_Toggle"]
            }];
    }
    function test_switches(data) {
        const item = showFront(data.type);
        const control = findChild(item, data.control);
        verify(control, data.control);
        const driver = control.driver;
        const start = driver.value;
        try {
            setParam(driver, data.param, data.start !== undefined ? data.start : 0);
            for (let i = 0; i < data.values.length; ++i) {
                click(control);
                TestConsole.runTicks();
                tryVerify(() => mirror(data.param) === data.values[i], 5000, "click " + i + " wrote " + mirror(data.param));
                if (data.pictures)
                    compare(picture(control), data.pictures[i]);
                if (data.legends)
                    compare(String(findChild(item, data.legend).source), data.legends[i]);
            }
        } finally {
            setParam(driver, data.param, start);
        }
    }

    // The needle scales: 76 thresholds from −72 dB, ascending for levels and reversed for the reduction;
    // the 76's +8 scale lies 8 dB above its output scale.
    function test_needleTables_data() {
        return [{
                "tag": "opto",
                "type": opto,
                "table": "levelTable",
                "reversed": "reductionTable",
                "ends": [[3, -20], [11, -10], [26, -5], [34, -3], [45, -1], [51, 0], [65, 6], [69, 9], [75, 18]]
            }, {
                "tag": "76",
                "type": amp76,
                "table": "outputTable",
                "reversed": "reductionTable",
                "ends": [[6, -20], [14, -10], [19, -7], [33, -3], [48, 0], [54, 1], [59, 2], [66, 3], [75, 18]]
            }];
    }
    function test_needleTables(data) {
        const item = showFront(data.type);
        const table = item[data.table];
        const reversed = item[data.reversed];
        compare(table.count, 76);
        compare(reversed.count, 76);
        compare(table.get(0).threshold, 0x3800, "from -72 dB");
        for (const [index, dB] of data.ends)
            compare(table.get(index).threshold, 0x8000 + dB * 256, "entry " + index);
        for (let i = 1; i < table.count; ++i)
            verify(table.get(i).threshold > table.get(i - 1).threshold, "ascending at " + i);
        for (let i = 0; i < table.count; ++i)
            compare(reversed.get(i).threshold, table.get(75 - i).threshold);
        // A step between whole levels rounds down: the opto's first step is -72 + 52/3 dB.
        if (data.type === opto)
            compare(table.get(1).threshold, 0x8000 + Math.floor((-72 + 52 / 3) * 256));
        else
            for (let i = 0; i < table.count; ++i)
                compare(item.output8Table.get(i).threshold, table.get(i).threshold + 0x800);
    }

    // The opto's left needle reads the side-chain input while its switch is on and the highest output
    // after a release; the switch is a view choice that works without the right.
    function test_optoInputOutput() {
        const item = showFront(opto);
        compare(DataCache.compOpto_InputOutput, 1, "input by default");
        const meter = findChild(item, "levelMeter");
        const toggle = findChild(item, "inputOutputSwitch");
        compare(meter.driver, holder().compSCMeterDriver);
        compare(String(findChild(item, "inputOutputLegend").source), "qrc:/COMPOpto_TriTextInput");
        compare(picture(toggle), "qrc:/COMPOpto_TriSwitch_Up", "up while on");
        compare(findChild(item, "reductionMeter").driver, holder().compGRVUMeterDriver);
        withoutRights(item, () => click(toggle));
        compare(DataCache.compOpto_InputOutput, 0);
        compare(meter.driver, holder().compHighestMeterDriver);
        compare(String(findChild(item, "inputOutputLegend").source), "qrc:/COMPOpto_TriTextOutput");
        compare(picture(toggle), "qrc:/COMPOpto_TriSwitch_Down");
    }

    // The 76's meter buttons choose source, scale and direction; the scale is in place before the source
    // changes, and the buttons work without the right.
    function test_amp76Meter_data() {
        return [{
                "tag": "output",
                "button": 1,
                "driver": "compHighestMeterDriver",
                "invert": false,
                "table": "outputTable"
            }, {
                "tag": "output +8",
                "button": 2,
                "driver": "compHighestMeterDriver",
                "invert": false,
                "table": "output8Table"
            }, {
                "tag": "gain reduction",
                "button": 0,
                "from": 2,
                "driver": "compGRVUMeterDriver",
                "invert": true,
                "table": "reductionTable"
            }];
    }
    Connections {
        id: meterWatch
        property var seen: []
        target: null
        ignoreUnknownSignals: true
        function onDriverChanged() {
            seen.push([target.invert, target.thresholdModel]);
        }
    }
    function test_amp76Meter(data) {
        DataCache.compAMP76_GrOutOut8 = data.from !== undefined ? data.from : 0;
        const item = showFront(amp76);
        const meter = item.meter;
        meterWatch.seen = [];
        meterWatch.target = meter;
        try {
            withoutRights(item, () => click(findChild(findChild(item, "meterStrip"), "stripButton" + data.button)));
        } finally {
            meterWatch.target = null;
        }
        compare(DataCache.compAMP76_GrOutOut8, data.button, "the view switch works without the right");
        compare(meter.driver, holder()[data.driver]);
        compare(meter.invert, data.invert);
        compare(meter.thresholdModel, item[data.table]);
        compare(meterWatch.seen.length, 1, "the source changed once");
        compare(meterWatch.seen[0][0], data.invert, "direction set before the source");
        compare(meterWatch.seen[0][1], item[data.table], "scale set before the source");
        const buttons = ["GR", "OUT", "OUT8"];
        for (let i = 0; i < 3; ++i)
            compare(String(findChild(findChild(item, "meterStrip"), "stripButton" + i).source), item.prefix + buttons[i] + (i === data.button ? "On" : "Off"));
    }

    // ALL writes ratio state 0: every ratio button shows its "all" picture, the meter window lights blue
    // and the reduction needle spreads small readings; a ratio button ends it.
    function test_amp76All() {
        const item = showFront(amp76);
        const driver = holder().a76RatioStateDriver;
        const start = driver.value;
        const strip = findChild(item, "ratioStrip");
        const names = ["20", "12", "8", "4"];
        try {
            setParam(driver, 29, 2);
            click(findChild(item, "allButton"));
            TestConsole.runTicks();
            tryVerify(() => mirror(29) === 0, 5000, "ALL wrote " + mirror(29));
            for (let i = 0; i < 4; ++i)
                compare(String(findChild(strip, "stripButton" + i).source), item.prefix + names[i] + "All");
            compare(String(findChild(item, "allButton").source), item.prefix + "AllOn");
            verify(findChild(item, "blueLayer").visible);
            verify(item.meter.plusDeltaTimesFactor, "gain-reduction mode in the all state");
            click(findChild(strip, "stripButton1"));
            TestConsole.runTicks();
            tryVerify(() => mirror(29) === 3, 5000, "the 12 button wrote " + mirror(29));
            for (let i = 0; i < 4; ++i)
                compare(String(findChild(strip, "stripButton" + i).source), item.prefix + names[i] + (i === 1 ? "On" : "Off"));
            compare(String(findChild(item, "allButton").source), item.prefix + "AllOff");
            verify(!findChild(item, "blueLayer").visible);
            verify(!item.meter.plusDeltaTimesFactor);
        } finally {
            setParam(driver, 29, start);
        }
    }

    // With the unit switch on, every picture of the front comes from the silver set, the strips' too.
    function test_amp76Silver() {
        const item = showFront(amp76);
        const driver = holder().a76ABStateDriver;
        const start = driver.value;
        try {
            for (const [value, prefix] of [[0, "qrc:/COMPAmp76Silver_"], [1, "qrc:/COMPAmp76_"]]) {
                setParam(driver, 32, value);
                compare(String(findChild(item, "background").source), prefix + "Background");
                compare(findChild(item, "inputKnob").baseImageUrl, prefix + "InputDial");
                compare(findChild(item, "attackKnob").dialImageUrl, prefix + "SmallDialPointer");
                compare(String(findChild(findChild(item, "meterStrip"), "stripButton0").source), prefix + "GROn");
                verify(String(findChild(findChild(item, "ratioStrip"), "stripButton3").source).startsWith(prefix + "4"));
                verify(String(findChild(item, "allButton").source).startsWith(prefix + "All"));
            }
        } finally {
            setParam(driver, 32, start);
        }
    }

    // The dyna's gain-reduction row is dark without reduction and lights from the -1 dB mark down as the
    // reduction deepens; the level rows light up to the level.
    QtObject {
        id: fakeMeter
        property int gain: 0
    }
    function test_dynaLedRows_data() {
        return [{
                "tag": "no reduction",
                "meter": "reductionMeter",
                "dB": 0,
                "lit": [false, false, false, false, false, false, false, false],
                "reversed": true
            }, {
                "tag": "2 dB reduction",
                "meter": "reductionMeter",
                "dB": -2,
                "lit": [false, false, false, false, false, false, false, true],
                "reversed": true
            }, {
                "tag": "12 dB reduction",
                "meter": "reductionMeter",
                "dB": -12,
                "lit": [false, false, false, false, true, true, true, true],
                "reversed": true
            }, {
                "tag": "input at +10 dB",
                "meter": "inputMeter",
                "dB": 10,
                "lit": [true, true, true, true, true, true, true, true, true, false, false]
            }, {
                "tag": "output at +15 dB",
                "meter": "outputMeter",
                "dB": 15,
                "lit": [true, true, true, true, true, true, true, true, true, true, true]
            }];
    }
    function test_dynaLedRows(data) {
        const item = showFront(dyna);
        const meter = findChild(item, data.meter);
        fakeMeter.gain = data.dB * 256;
        meter.driver = fakeMeter;
        const colours = ["Green", "Green", "Green", "Green", "Green", "Green", "Green", "Yellow", "Yellow", "Yellow", "Red"];
        for (let i = 0; i < data.lit.length; ++i) {
            const source = String(findChild(meter, "led" + i).children[0].source);
            if (data.reversed)
                compare(source, data.lit[i] ? "qrc:/COMPDyna_LedGROn" : "qrc:/COMPDyna_LedRedOff", "LED " + i);
            else
                compare(source, "qrc:/COMPDyna_SqLed" + colours[i] + (data.lit[i] ? "On" : "Off"), "LED " + i);
        }
        compare(findChild(item, "inputMeter").x, 0.3375 * item.width);
        compare(findChild(findChild(item, "inputMeter"), "led1").x, 0.03 * item.width, "LEDs at their stride");
    }
    // The logo lights while the compressor is in.
    function test_dynaLogo() {
        const item = showFront(dyna);
        const driver = channels.selected.channel.compInDriver;
        const start = driver.value;
        try {
            driver.value = 1;
            compare(String(findChild(item, "logo").source), "qrc:/COMPDyna_LogoOn");
            driver.value = 0;
            compare(String(findChild(item, "logo").source), "qrc:/COMPDyna_LogoOff");
        } finally {
            driver.value = start;
            TestConsole.runTicks();
        }
    }

    // Without a valid user each parameter control refuses the press, says why and changes nothing.
    function test_refused_data() {
        return [{
                "tag": "opto ratio (right cover)",
                "type": opto,
                "control": "ratioKnob",
                "param": 15
            }, {
                "tag": "opto attack (right cover)",
                "type": opto,
                "control": "attackSwitch",
                "param": 20
            }, {
                "tag": "opto threshold (left cover)",
                "type": opto,
                "control": "thresholdKnob",
                "param": 14
            }, {
                "tag": "dyna detector",
                "type": dyna,
                "control": "detectorSwitch",
                "param": 36
            }, {
                "tag": "dyna release",
                "type": dyna,
                "control": "releaseKnob",
                "param": 38
            }, {
                "tag": "76 ALL",
                "type": amp76,
                "control": "allButton",
                "param": 29
            }, {
                "tag": "76 ratio button",
                "type": amp76,
                "strip": "ratioStrip",
                "control": "stripButton0",
                "param": 29
            }, {
                "tag": "76 unit switch",
                "type": amp76,
                "control": "unitSwitch",
                "param": 32
            }];
    }
    function test_refused(data) {
        const item = showFront(data.type);
        const control = findChild(data.strip ? findChild(item, data.strip) : item, data.control);
        verify(control, data.control);
        const before = mirror(data.param);
        refusalSpy.target = mainPage;
        refusalSpy.clear();
        try {
            withoutRights(item, () => {
                    click(control);
                    compare(refusalSpy.count, 1, "refused once");
                    compare(refusalSpy.signalArguments[0][0], item.permission.noPermissionText);
                });
            TestConsole.runTicks();
            compare(mirror(data.param), before, "nothing changed");
        } finally {
            refusalSpy.target = null;
        }
    }
}
