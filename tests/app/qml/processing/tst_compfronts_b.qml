// The levelling amplifier, bus and distortion compressor fronts in the processing page of the real main
// window, offline: knobs written through to the mirror, the bus knobs' steps and bars, the mono and stereo
// bus fronts, the levelling amplifier's meter modes and tables, the distortion front's buttons, switches
// and reduction row, and the permission cover over every control.
import QtQuick
import QtTest
import VODaz
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

KXTestCase {
    id: testCase
    name: "CompFrontsB"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var normal: ConnectionInterface.connectionManager.normalConnection
    readonly property var channels: ConnectionInterface.channelManager
    readonly property int typeVozOruvar: 8
    readonly property int typeBus: 9
    readonly property int typeStortion: 10
    readonly property var frontNames: ({
            "8": "CompVozOruvar",
            "9": "CompBus",
            "10": "CompStortion"
        })
    property var window: null
    property var page: null

    function initTestCase() {
        PersistentLocalSettings.eulaAccepted.value = true;
        compare(windowComponent.status, Component.Ready, windowComponent.errorString());
        window = windowComponent.createObject(null, {
                "width": 1440,
                "height": 900
            });
        verify(window);
        Frame.drawn(window.contentItem);
        normal.isOffline = true;
        normal.startingEditorSignal();
        tryVerify(() => !!findChild(window.contentItem, "processingPage"), 10000, "the session opens on the processing page");
        page = findChild(window.contentItem, "processingPage");
    }
    function cleanupTestCase() {
        // The cases keep a front between them, which saves a reload each; the channels leave as they came.
        for (const index of [1, 0]) {
            channels.selected.channel = channels.inputChannels.get(index);
            writeType(0);
        }
        normal.logoutSignal();
        tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
        window.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
        ConnectionInterface.menu.selectedPage = MenuManager.Processing;
        channels.selected.channel = channels.inputChannels.get(0);
    }
    function cleanup() {
        for (const popup of findChild(window.contentItem, "popupManager").popups())
            popup.destroy();
        DataCache.compVozOruvar_GainReduction = 0;
        GuiSettings.metersEnabled = true;
    }
    function writeType(type) {
        const driver = channels.selected.channelDrivers.compDriverHolder.typeDriver;
        driver.value = type;
        TestConsole.runTicks();
        tryCompare(driver, "value", type, 5000);
    }
    // The front of a model on the compressor screen, loaded and sized.
    function front(type) {
        page.west.setProcessingType(ProcessingType.COMPRESSOR);
        const screen = findChild(page.topPanel, "processingCompressorContent");
        tryVerify(() => screen.visible && screen.shown, 5000, "the compressor screen shows");
        writeType(type);
        const loader = screen.componentFixedRegion;
        tryVerify(() => loader.status === Loader.Ready && String(loader.source).endsWith(frontNames[type] + ".qml"), 5000, "the front loads");
        tryVerify(() => loader.item.width > 0 && loader.item.height > 0, 5000, "the front is sized");
        return loader.item;
    }
    function mirror(param) {
        return TestConsole.mirrorValueOf(19, param, channels.selected.channel.channelIndex);
    }
    // Clicked once laid out: shown, sized and no polish pending up the tree.
    function clickOn(item) {
        tryVerify(() => {
                for (let node = item; node; node = node.parent) {
                    if (!node.visible || isPolishScheduled(node))
                        return false;
                }
                return item.width > 0 && item.height > 0;
            }, 5000, "laid out");
        mouseClick(item, item.width / 2, item.height / 2);
    }
    function withoutRights(body) {
        const connection = ConnectionInterface.connectionManager;
        normal.isOffline = false;
        connection.primaryConnectionComplete = true;
        try {
            UsersFeed.clearUsers();
            body();
        } finally {
            UsersFeed.grant(0, QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PROCESSING, true);
            connection.primaryConnectionComplete = false;
            normal.isOffline = true;
        }
    }

    SignalSpy {
        id: refusals
        signalName: "userPermissionBlocked"
    }

    // Each knob writes its parameter over its range; a non-linear knob through its law. (The cover over
    // the knobs is tested below, with the other controls.)
    function test_knobs_data() {
        return [{
                "tag": "bus attack, second step",
                "type": typeBus,
                "knob": "attackKnob",
                "param": 17,
                "position": 0.4,
                "value": 2
            }, {
                "tag": "bus release at its top",
                "type": typeBus,
                "knob": "releaseKnob",
                "param": 18,
                "position": 1,
                "value": 4
            }, {
                "tag": "bus ratio at its top",
                "type": typeBus,
                "knob": "ratioKnob",
                "param": 15,
                "position": 1,
                "value": 3
            }, {
                "tag": "bus threshold at its top",
                "type": typeBus,
                "knob": "thresholdKnob",
                "param": 14,
                "position": 1,
                "value": 120
            }, {
                "tag": "bus make-up at its bottom",
                "type": typeBus,
                "knob": "makeUpKnob",
                "param": 16,
                "position": 0,
                "value": 31488
            }, {
                "tag": "levelling gain at its top",
                "type": typeVozOruvar,
                "knob": "gainKnob",
                "param": 16,
                "position": 1,
                "value": 100
            }, {
                "tag": "levelling peak reduction halfway",
                "type": typeVozOruvar,
                "knob": "peakReductionKnob",
                "param": 41,
                "position": 0.5,
                "value": 50
            }, {
                "tag": "levelling emphasis at its top",
                "type": typeVozOruvar,
                "knob": "emphasisPot",
                "param": 39,
                "position": 1,
                "value": 31
            }, {
                "tag": "distortion attack at its top",
                "type": typeStortion,
                "knob": "attackKnob",
                "param": 17,
                "position": 1,
                "value": 100
            }, {
                "tag": "distortion release at its bottom",
                "type": typeStortion,
                "knob": "releaseKnob",
                "param": 18,
                "position": 0,
                "value": 0
            }, {
                "tag": "distortion input at its top, +15.5 dB",
                "type": typeStortion,
                "knob": "inputKnob",
                "param": 33,
                "position": 1,
                "value": 0x8000 + 15.5 * 256
            }, {
                "tag": "distortion output at its bottom, -76 dB",
                "type": typeStortion,
                "knob": "outputKnob",
                "param": 34,
                "position": 0,
                "value": 0x8000 - 76 * 256
            }];
    }
    function test_knobs(data) {
        const item = front(data.type);
        const knob = findChild(item, data.knob);
        verify(knob.driver, "the knob has its driver");
        // A turn from the other end first, so that the wanted position is a change.
        for (const position of [1 - data.position, data.position]) {
            knob.driver.floatValue = position;
            TestConsole.runTicks();
        }
        tryVerify(() => mirror(data.param) === data.value, 5000, "written " + mirror(data.param));
    }

    // Dragged over their whole turn, the stepped bus knobs write only their positions and reach each one.
    function test_busSteps_data() {
        return [{
                "tag": "attack",
                "knob": "attackKnob",
                "param": 17,
                "positions": 6
            }, {
                "tag": "release",
                "knob": "releaseKnob",
                "param": 18,
                "positions": 5
            }, {
                "tag": "ratio",
                "knob": "ratioKnob",
                "param": 15,
                "positions": 4
            }];
    }
    function test_busSteps(data) {
        const item = front(typeBus);
        const knob = findChild(item, data.knob);
        // After a model change the drivers may still hold the old model's values: a turn from the top
        // writes the bottom for sure.
        knob.driver.floatValue = 1;
        TestConsole.runTicks();
        knob.driver.floatValue = 0;
        TestConsole.runTicks();
        tryVerify(() => mirror(data.param) === 0, 5000, "starts at the bottom");
        const seen = [0];
        const x = knob.width / 2;
        let y = knob.height / 2;
        mousePress(knob, x, y);
        // Upwards in small moves: the whole turn is four knob widths.
        for (let i = 0; i < 80; ++i) {
            y -= knob.width / 20;
            mouseMove(knob, x, y);
            TestConsole.runTicks();
            const value = mirror(data.param);
            verify(Number.isInteger(value) && value >= 0 && value < data.positions, "a position: " + value);
            if (seen.indexOf(value) < 0)
                seen.push(value);
            const turn = knob.driver.floatValue * (data.positions - 1);
            fuzzyCompare(turn, Math.round(turn), 1e-4, "the knob stands on a step");
        }
        mouseRelease(knob, x, y);
        compare(seen.length, data.positions, "every position reached: " + seen);
        compare(mirror(data.param), data.positions - 1);
    }

    // The bus front by the channel's width: background, the output columns and their places.
    function test_busWidth_data() {
        return [{
                "tag": "mono",
                "stereo": false
            }, {
                "tag": "stereo",
                "stereo": true
            }];
    }
    function test_busWidth(data) {
        let channel = null;
        for (const list of [channels.inputChannels, channels.fxChannels, channels.mixChannels, channels.mainLRChannels]) {
            for (let i = 0; i < list.count && !channel; ++i) {
                const candidate = list.get(i);
                if (candidate.hasComp && candidate.isStereo === data.stereo)
                    channel = candidate;
            }
        }
        verify(channel, "a channel of that width with a compressor");
        channels.selected.channel = channel;
        const item = front(typeBus);
        compare(String(findChild(item, "background").source), data.stereo ? "qrc:/COMPBus_BG_Stereo" : "qrc:/COMPBus_BG_Mono");
        const left = findChild(item, "leftBars");
        fuzzyCompare(left.x, (data.stereo ? 0.8224 : 0.8310) * item.width, 0.01);
        compare(findChild(item, "rightBars").visible, data.stereo);
        verify(findChild(item, "sideChainBars").visible);
    }

    // A bar's share of its column over −30..+18 dB; none below the scale or while the meters are off.
    function test_busBars_data() {
        return [[-30 * 256 - 1, 0], [-30 * 256, 0], [-6 * 256, 0.5], [18 * 256, 1], [24 * 256, 1]].map(row => ({
                        "tag": String(row[0] / 256) + " dB",
                        "gain": row[0],
                        "share": row[1]
                    }));
    }
    function test_busBars(data) {
        const item = front(typeBus);
        fuzzyCompare(item.barShare(data.gain), data.share, 1e-6);
        const bars = findChild(item, "sideChainBars");
        GuiSettings.metersEnabled = false;
        for (let i = 0; i < bars.children.length; ++i)
            compare(bars.children[i].height, 0, "meters off: no bar");
    }

    // The needle tables: the bus reduction scale and the levelling amplifier's three.
    function test_tables_data() {
        const zero = 0x8000;
        return [{
                "tag": "bus reduction",
                "type": typeBus,
                "table": "reductionTable",
                "count": 75,
                "first": zero + 18 * 256,
                "last": zero - 30 * 256,
                "descending": true,
                "at": [[1, zero], [14, zero - 4 * 256], [56, zero - 16 * 256]]
            }, {
                "tag": "output +10",
                "type": typeVozOruvar,
                "table": "plus10Table",
                "count": 74,
                "first": zero - 62 * 256,
                "last": zero + 28 * 256,
                "descending": false,
                "at": [[4, zero - 20 * 256], [11, zero], [67, zero + 13 * 256]]
            }, {
                "tag": "output +4",
                "type": typeVozOruvar,
                "table": "plus4Table",
                "count": 74,
                "first": zero - 68 * 256,
                "last": zero + 22 * 256,
                "descending": false,
                "at": [[11, zero - 6 * 256]]
            }, {
                "tag": "levelling gain reduction",
                "type": typeVozOruvar,
                "table": "reductionTable",
                "count": 74,
                "first": zero + 18 * 256,
                "last": zero - 72 * 256,
                "descending": true,
                "at": [[62, zero - 10 * 256]]
            }];
    }
    function test_tables(data) {
        const table = front(data.type)[data.table];
        compare(table.count, data.count);
        compare(table.get(0).threshold, data.first);
        compare(table.get(data.count - 1).threshold, data.last);
        for (const [index, threshold] of data.at)
            compare(table.get(index).threshold, threshold, "entry " + index);
        for (let i = 1; i < table.count; ++i)
            verify(data.descending ? table.get(i).threshold < table.get(i - 1).threshold : table.get(i).threshold > table.get(i - 1).threshold, "in order at " + i);
    }

    // The levelling amplifier's meter mode from the knob: below a quarter output +10, above three quarters
    // output +4, gain reduction between; label, table, direction and source follow at once and the choice
    // is kept for every channel.
    function test_meterMode_data() {
        return [[0, 0], [0.2, 0], [0.25, 1], [0.5, 1], [0.75, 1], [0.8, 2], [1, 2]].map(row => ({
                        "tag": "at " + row[0],
                        "position": row[0],
                        "mode": row[1]
                    }));
    }
    function test_meterMode(data) {
        const item = front(typeVozOruvar);
        const knob = findChild(item, "meterModeKnob");
        const holder = channels.selected.channelDrivers.compDriverHolder;
        DataCache.compVozOruvar_GainReduction = data.mode === 1 ? 0 : 1;
        knob.driver.floatValue = data.position;
        compare(item.gainReductionMode, data.mode);
        compare(DataCache.compVozOruvar_GainReduction, data.mode);
        compare(knob.driver.floatValue, data.mode / 2, "the knob stands on the mode");
        const labels = ["qrc:/COMPVozOruvar_Output_Plus_10", "qrc:/COMPVozOruvar_Gain_Reduction", "qrc:/COMPVozOruvar_Output_Plus_4"];
        compare(String(findChild(item, "modeLabel").source), labels[data.mode]);
        const meter = item.meter;
        compare(meter.thresholdModel, [item.plus10Table, item.reductionTable, item.plus4Table][data.mode]);
        compare(meter.invert, data.mode === 1);
        compare(meter.clipToEnd, data.mode === 1);
        compare(meter.driver, data.mode === 1 ? holder.compGRVUMeterDriver : holder.compHighestMeterDriver);
        // Another channel's front shows the same mode.
        channels.selected.channel = channels.inputChannels.get(1);
        writeType(typeVozOruvar);
        tryCompare(item, "gainReductionMode", data.mode);
    }
    // A real drag on the mode knob: far down is output +10, far up output +4, and the cache set elsewhere
    // turns the knob.
    function test_meterModeDrag() {
        const item = front(typeVozOruvar);
        const knob = findChild(item, "meterModeKnob");
        DataCache.compVozOruvar_GainReduction = 1;
        mouseDrag(knob, knob.width / 2, knob.height / 2, 0, 4 * knob.width);
        compare(item.gainReductionMode, 0);
        mouseDrag(knob, knob.width / 2, knob.height / 2, 0, -4 * knob.width);
        compare(item.gainReductionMode, 2);
        DataCache.compVozOruvar_GainReduction = 1;
        compare(knob.driver.floatValue, 0.5);
    }

    // The unit switch writes the console's A/B state and the background shows it; the limit switch writes
    // its parameter.
    function test_vozSwitches() {
        const item = front(typeVozOruvar);
        const unit = findChild(item, "unitSwitch");
        const before = mirror(32);
        clickOn(unit);
        TestConsole.runTicks();
        tryVerify(() => mirror(32) !== before, 5000, "the unit state changed");
        compare(String(findChild(item, "background").source), mirror(32) === 1 ? "qrc:/COMPVozOruvar_BackgroundB" : "qrc:/COMPVozOruvar_BackgroundA");
        clickOn(unit);
        TestConsole.runTicks();
        tryVerify(() => mirror(32) === before, 5000, "and back");
        const limit = findChild(item, "limitSwitch");
        const limitBefore = mirror(40);
        clickOn(limit);
        TestConsole.runTicks();
        tryVerify(() => mirror(40) === 1 - limitBefore, 5000, "the limit switch flipped");
    }

    // The side-chain source button names the compressor's key source, empty for an index outside the
    // routing list, and opens the source popup on a transparent title.
    function test_vozSideChain() {
        const item = front(typeVozOruvar);
        const button = item.sideChainButton;
        tryCompare(button, "text", "Self Keyed");
        clickOn(button);
        let popup = null;
        tryVerify(() => !!(popup = findChild(window.contentItem, "sideChainPopup")), 5000, "the popup opens");
        compare(popup.leftTitleText, "");
        verify(Qt.colorEqual(popup.leftTitleColor, "transparent"));
        compare(popup.categoryCount, 4);
        button.sideChainPackage = badRouting;
        compare(button.text, "");
        // The next case gets a fresh front.
        writeType(0);
    }
    QtObject {
        id: badRouting
        readonly property QtObject scRoutingModel: QtObject {
            readonly property int currentIndex: 5
            readonly property ListModel items: ListModel {
                ListElement {
                    buttonText: "Self Keyed"
                }
            }
        }
    }

    // The distortion front: a ratio button writes its row; the detector and distortion switches step
    // through their rows and wrap.
    function test_stortionRatio_data() {
        return [0, 3, 6, 7].map(row => ({
                        "tag": "button " + row,
                        "row": row
                    }));
    }
    function test_stortionRatio(data) {
        const item = front(typeStortion);
        const strip = findChild(item, "ratioStrip");
        const button = findChild(strip, "stripButton" + data.row);
        clickOn(button);
        TestConsole.runTicks();
        tryVerify(() => mirror(15) === data.row, 5000, "ratio " + mirror(15));
        const names = ["2.1", "3.1", "4.1", "6.1", "10.1", "20.1", "SMASH", "BRIT"];
        compare(String(button.source), "qrc:/CompStortion_Btn_" + names[data.row] + "_ON");
        tryCompare(button, "status", Image.Ready, 5000, "the picture of a name with a point is packed");
    }
    function test_stortionSwitches_data() {
        return [{
                "tag": "detector",
                "switch": "detectorSwitch",
                "param": 39,
                "rows": 4
            }, {
                "tag": "distortion",
                "switch": "distortionSwitch",
                "param": 42,
                "rows": 5
            }];
    }
    function test_stortionSwitches(data) {
        const item = front(typeStortion);
        const control = findChild(item, data.switch);
        control.driver.value = 0;
        TestConsole.runTicks();
        for (let i = 1; i <= data.rows; ++i) {
            clickOn(control);
            TestConsole.runTicks();
            tryVerify(() => mirror(data.param) === i % data.rows, 5000, "row " + mirror(data.param));
        }
    }

    // The reduction row: dark at no reduction, lit from the −1 dB mark leftwards as it deepens, each LED in
    // its colour.
    function test_stortionReductionRow_data() {
        return [[0, 0, "none"], [-1.5, 1, "green"], [-6.5, 6, "green"], [-11, 10, "yellow"], [-15, 12, "orange"], [-24, 15, "red"], [-40, 16, "red"]].map(row => ({
                        "tag": row[0] + " dB",
                        "gain": row[0] * 256,
                        "lit": row[1],
                        "colour": row[2]
                    }));
    }
    function test_stortionReductionRow(data) {
        const item = front(typeStortion);
        const row = findChild(item, "reductionMeter");
        row.driver = fakeReduction;
        fakeReduction.gain = data.gain;
        let lit = 0;
        let firstLit = "";
        for (let i = 0; i < 16; ++i) {
            const source = String(findChild(row, "led" + i).children[0].source);
            if (source.endsWith("_On")) {
                ++lit;
                if (firstLit === "")
                    firstLit = source;
                verify(i >= 16 - data.lit, "lit from the right: " + i);
            }
        }
        compare(lit, data.lit);
        if (data.lit > 0)
            verify(firstLit.toLowerCase().indexOf(data.colour) >= 0, firstLit);
        writeType(0);
    }
    QtObject {
        id: fakeReduction
        property int gain: 0
    }

    // Without the right every control of the three fronts is covered; the cover reports each press.
    function test_covered_data() {
        const rows = [];
        const controls = {
            "8": ["meterModeKnob", "sideChainButton", "unitSwitch", "limitSwitch", "emphasisPot"],
            "9": ["attackKnob", "makeUpKnob"],
            "10": ["ratioStrip", "detectorSwitch", "distortionSwitch", "inputKnob"]
        };
        for (const type of [typeVozOruvar, typeBus, typeStortion]) {
            for (const control of controls[type])
                rows.push({
                        "tag": frontNames[type] + " " + control,
                        "type": type,
                        "control": control
                    });
        }
        return rows;
    }
    function test_covered(data) {
        const item = front(data.type);
        const control = findChild(item, data.control);
        const mode = DataCache.compVozOruvar_GainReduction;
        refusals.target = window.mainPage;
        refusals.clear();
        withoutRights(() => {
                tryVerify(() => item.blocked, 5000, "no right");
                clickOn(control);
                compare(refusals.count, 1);
                verify(item.blockedText !== "");
                compare(findChild(window.contentItem, "sideChainPopup"), null, "no popup");
                compare(DataCache.compVozOruvar_GainReduction, mode, "the mode stays");
            });
        refusals.target = null;
    }
}
