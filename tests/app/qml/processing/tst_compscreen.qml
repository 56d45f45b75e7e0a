// The compressor screen in the real main window of an offline session: the panel, columns, side chain,
// history and parallel path of each compressor model in both bar states, the sizing of the model's panel,
// the graph panels' drivers and meters, the In switch and the parallel path written through to the mirror,
// the rights that guard them, the copy/paste/reset menu, the chain overview's compressor thumbnail, and a
// sweep over channels, types and states that logs nothing.
import QtQuick
import QtTest
import VODaz
import VODaz.KXApps
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

KXTestCase {
    id: testCase
    name: "CompScreen"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var normal: ConnectionInterface.connectionManager.normalConnection
    readonly property var menu: ConnectionInterface.menu
    readonly property var channels: ConnectionInterface.channelManager
    property var window: null
    property var page: null
    readonly property var mainPage: window ? window.mainPage : null
    readonly property int compDest: 19
    readonly property int paramIn: 12
    readonly property int paramType: 13
    readonly property int paramThreshold: 14
    readonly property int paramParallelIn: 47
    readonly property int paramParallelDry: 48
    readonly property var processingCompressorContent: page ? findChild(page.topPanel, "processingCompressorContent") : null
    // The scope names of the window and of the processing screens, for the tiles made here.
    readonly property var mainWindow: window
    readonly property Item theme: window ? window.theme : null
    readonly property real widthScalingFactor: 1.0
    readonly property real heightScalingFactor: 1.0
    readonly property real cornerRadius: 10
    readonly property int horizontalGap: 10
    readonly property bool isDesktopPlatform: true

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
        setBar("middle");
        channels.selected.channel = channels.inputChannels.get(0);
    }
    function cleanup() {
        closePopups();
        setCompType(0);
    }
    function setBar(state) {
        page.swipeButton.state = state;
        tryCompare(menu, "barPosition", state);
    }
    function holder() {
        return channels.selected.channelDrivers.compDriverHolder;
    }
    function setCompType(type) {
        const driver = holder().typeDriver;
        if (driver.value !== type) {
            driver.value = type;
            TestConsole.runTicks();
        }
        tryCompare(driver, "value", type, 5000);
    }
    function showComp() {
        page.west.setProcessingType(ProcessingType.COMPRESSOR);
        const screen = processingCompressorContent;
        tryVerify(() => screen.visible && screen.shown, 5000, "the compressor screen shows");
        return screen;
    }
    function panel(screen) {
        const loader = screen.componentFixedRegion;
        tryVerify(() => !!loader.item && loader.status === Loader.Ready, 5000, "the panel is loaded");
        return loader.item;
    }
    // A control is clicked only once it is laid out: shown, sized and no polish pending up the tree.
    function settled(item) {
        tryVerify(() => {
                for (let node = item; node; node = node.parent) {
                    if (!node.visible || (node === item && (node.width <= 0 || node.height <= 0)) || isPolishScheduled(node))
                        return false;
                }
                return true;
            }, 5000, "laid out");
        return item;
    }
    function click(item) {
        settled(item);
        mouseClick(item, item.width / 2, item.height / 2);
    }
    function popups() {
        return findChild(window.contentItem, "popupManager").popups();
    }
    function closePopups() {
        for (const popup of popups())
            popup.destroy();
        wait(0);
    }
    function mirror(param) {
        return TestConsole.mirrorValueOf(compDest, param, channels.selected.channel.channelIndex);
    }

    // What each model shows, by bar state: the panel, the columns, the side chain and the extended parts.
    function test_layout_data() {
        const rows = [];
        const models = {
            "0": "CompRMS",
            "1": "CompRMS",
            "2": "CompOpto",
            "5": "CompDucker",
            "6": "CompAmp76",
            "8": "CompVozOruvar"
        };
        for (const state of ["middle", "bottom"]) {
            for (const type of [0, 1, 2, 5, 6, 8])
                rows.push({
                        "tag": "type " + type + " at " + state,
                        "type": type,
                        "model": models[type],
                        "state": state
                    });
        }
        return rows;
    }
    function test_layout(data) {
        setBar(data.state);
        const screen = showComp();
        setCompType(data.type);
        const extended = data.state === "bottom";
        compare(screen.state, extended ? "extended" : "normal");
        if (data.model !== "") {
            const item = panel(screen);
            verify(String(screen.componentFixedRegion.source).endsWith(data.model + ".qml"), screen.componentFixedRegion.source);
            verify(item.width > 0 && item.height > 0);
        } else {
            compare(screen.componentFixedRegion.item, null, "no panel of that model here");
        }
        const columns = data.type === 0 || data.type === 1 || data.type === 5;
        const hideSideChain = data.type === 6 || data.type === 8;
        compare(screen.bShowControls, columns);
        compare(screen.leftColumn.visible, columns);
        compare(screen.sideChain.visible, !hideSideChain);
        const gap = screen.horizontalGap;
        const box = screen.compressorContainer;
        if (columns) {
            compare(box.x, screen.leftColumn.x + screen.leftColumn.width + gap, "the box starts at the left column");
            compare(box.x + box.width, screen.rightColumn.x - gap, "and ends at the right column");
            const names = data.type === 5 ? ["duckerLeftLoader", "duckerRightLoader"] : ["stdLeftLoader", "stdRightLoader"];
            for (const name of names)
                tryVerify(() => findChild(screen, name).status === Loader.Ready, 5000, name);
        } else {
            compare(box.x, hideSideChain ? gap : screen.sideChain.x + screen.sideChain.width + gap);
            for (const name of ["stdLeftLoader", "duckerLeftLoader", "stdRightLoader", "duckerRightLoader"])
                verify(!findChild(screen, name).active, name);
            compare(box.x + box.width, (extended ? screen.width : screen.rightColumn.x) - gap);
        }
        compare(screen.compHistogramRectangle.visible, extended);
        compare(screen.parallelPathRegion.visible, extended);
        compare(findChild(screen, "compSpacer").visible, extended);
        compare(screen.logoArea.visible, extended && data.type === 5);
        if (extended) {
            const history = screen.compHistogramRectangle;
            compare(history.y + history.height, screen.height - screen.verticalGap, "the history sits at the bottom");
            compare(history.x, data.type === 5 ? box.x : screen.parallelPathRegion.x + screen.parallelPathRegion.width + gap);
            verify(box.y + box.height <= history.y, "the box ends above the history");
            verify(!findChild(screen, "compHistoryGraph").visible, "offline the history draws no bars");
        } else {
            compare(box.y + box.height, screen.height - screen.verticalGap, "the box reaches the bottom");
        }
    }

    // The box fits the panel: a free model fills it less the margin; a fixed-ratio model locks to the tighter
    // side. The side chain's width narrows the box to reach both locks.
    function test_sizing_data() {
        return [{
                "tag": "free model",
                "type": 0,
                "sideChainWidth": 380
            }, {
                "tag": "fixed, box wide: lock to height",
                "type": 2,
                "sideChainWidth": 100,
                "lock": "height"
            }, {
                "tag": "fixed, box narrow: lock to width",
                "type": 2,
                "sideChainWidth": 1200,
                "lock": "width"
            }, {
                "tag": "fixed, wider ratio, narrow box",
                "type": 3,
                "sideChainWidth": 1300,
                "lock": "width"
            }];
    }
    function test_sizing(data) {
        const screen = showComp();
        const before = screen.sideChainWidth;
        try {
            screen.sideChainWidth = data.sideChainWidth;
            setCompType(data.type);
            const box = screen.compressorContainer;
            const region = screen.componentFixedRegion;
            const m = 2 * screen.verticalGap;
            const W = box.width;
            const H = box.height;
            if (data.lock === undefined) {
                tryCompare(region, "width", W - m);
                compare(region.height, H - m);
                return;
            }
            const ratio = screen.compressorModel.ratio;
            const invRatio = screen.compressorModel.invRatio;
            compare(H * ratio > W, data.lock === "width", "the box is of the intended shape (" + W + " x " + H + ")");
            if (data.lock === "width") {
                tryCompare(region, "width", W - m);
                fuzzyCompare(region.height, (W - m) * invRatio - m, 1e-6);
            } else {
                fuzzyCompare(region.width, H * ratio - m, 1e-6);
                compare(region.height, H - m);
            }
            verify(region.width <= W && region.height <= H, "the panel stays in its box");
        } finally {
            screen.sideChainWidth = before;
        }
    }

    // A type beyond the table (a bad record) loads no panel and logs nothing; a good type loads again.
    function test_typeOutsideTheTable() {
        const screen = showComp();
        panel(screen);
        const driver = holder().typeDriver;
        driver.value = 11;
        compare(screen.compressorModel, null);
        compare(screen.componentFixedRegion.item, null);
        verify(!screen.bShowControls);
        Frame.drawn(page);
        setCompType(1);
        verify(String(screen.componentFixedRegion.source).endsWith("CompRMS.qml"));
    }

    // The graph panels bind the holder's drivers and the channel's meters, with the ducker's floor.
    function test_graphPanels_data() {
        return [{
                "tag": "Peak",
                "type": 0,
                "graph": "compGraph"
            }, {
                "tag": "RMS",
                "type": 1,
                "graph": "compGraph"
            }, {
                "tag": "Ducker",
                "type": 5,
                "graph": "duckerGraph"
            }];
    }
    function test_graphPanels(data) {
        const screen = showComp();
        setCompType(data.type);
        const item = panel(screen);
        const graph = findChild(item, data.graph);
        verify(graph, data.graph);
        const h = holder();
        const channel = channels.selected.channel;
        if (data.type === 5) {
            compare(graph.thresholdDriver, h.duckerThresholdDriver);
            compare(graph.depthDriver, h.duckerDepthDriver);
            compare(graph.minThresholdDragValue, -46 * 256);
            verify(graph.duckerMode);
        } else {
            compare(graph.thresholdDriver, h.thresholdDriver);
            compare(graph.ratioDriver, h.ratioDriver);
            compare(graph.gainDriver, h.makeUpGainDriver);
            compare(graph.ratios.length, 41);
            compare(graph.ratios[24], 4.0);
            compare(graph.minThresholdDB, -46);
            compare(graph.maxThresholdDB, 18);
            compare(graph.maxMakeupGainDB, 18);
        }
        compare(findChild(item, "keyMeter").driver, h.compSCMeterDriver);
        compare(findChild(item, "leftMeter").driver, h.compLMeterDriver);
        const gr = findChild(item, "grMeter");
        compare(gr.driver, channel.compGRMeterDriver);
        channel.compInDriver.value = 1;
        compare(String(gr.color), String(Qt.color("red")));
        channel.compInDriver.value = 0;
        compare(String(gr.color), String(Qt.color("grey")));
        TestConsole.runTicks();
    }

    // The In switch writes the compressor's in to the mirror and names its state.
    function test_inSwitch() {
        const screen = showComp();
        const driver = channels.selected.channel.compInDriver;
        driver.value = 0;
        TestConsole.runTicks();
        compare(screen.inButton.text, "Out");
        click(screen.inButton);
        TestConsole.runTicks();
        tryVerify(() => mirror(paramIn) === 1, 5000, "in");
        compare(screen.inButton.text, "In");
        click(screen.inButton);
        TestConsole.runTicks();
        tryVerify(() => mirror(paramIn) === 0, 5000, "out");
        compare(screen.inButton.text, "Out");
    }

    // The parallel path: the switch lights its lamp and keeps its face; the levels run along the fader law.
    function test_parallelPathSwitch() {
        setBar("bottom");
        const screen = showComp();
        const path = screen.parallelPathRegion;
        const button = findChild(path, "parallelPathButton");
        const lamp = findChild(path, "parallelPathLamp");
        const text = findChild(path, "parallelPathText");
        const pkg = holder().compParallelPathDriverPackage;
        pkg.parallelPathDriver.value = 0;
        TestConsole.runTicks();
        compare(String(lamp.color), String(Qt.color("black")));
        compare(String(text.color), String(window.theme.colors.buttontext));
        compare(button.latchOnGradient, button.latchOffGradient, "the face is the same in both states");
        click(button);
        TestConsole.runTicks();
        tryVerify(() => mirror(paramParallelIn) === 1, 5000, "on");
        compare(String(text.color), String(Qt.color("white")));
        verify(String(lamp.color) !== String(Qt.color("black")));
        click(button);
        TestConsole.runTicks();
        tryVerify(() => mirror(paramParallelIn) === 0, 5000, "off");
    }
    function test_parallelPathLevels_data() {
        return [{
                "tag": "dry far left",
                "control": "dryControl",
                "param": 48,
                "dx": -1,
                "text": "-Inf dB"
            }, {
                "tag": "dry far right",
                "control": "dryControl",
                "param": 48,
                "dx": 1,
                "level": 0x8000
            }, {
                "tag": "wet far right",
                "control": "wetControl",
                "param": 49,
                "dx": 1,
                "level": 0x8000
            }];
    }
    SignalSpy {
        id: focusSpy
        signalName: "mouseFocus"
    }
    function test_parallelPathLevels(data) {
        setBar("bottom");
        const screen = showComp();
        const control = findChild(screen.parallelPathRegion, data.control).control;
        settled(control);
        control.ccDriver.floatValue = 0.5;
        TestConsole.runTicks();
        focusSpy.target = control;
        focusSpy.clear();
        const y = control.height / 2;
        let x = control.width / 2;
        mousePress(control, x, y, Qt.LeftButton);
        // The drag starts when the hold is recognised.
        focusSpy.wait(5000);
        // Four box widths move a position from one end to the other.
        for (let i = 0; i < 50; ++i) {
            x += data.dx * control.width / 10;
            mouseMove(control, x, y, -1, Qt.LeftButton);
        }
        mouseRelease(control, x, y, Qt.LeftButton);
        focusSpy.target = null;
        TestConsole.runTicks();
        compare(control.ccDriver.floatValue, data.dx < 0 ? 0 : 1);
        if (data.text !== undefined)
            tryCompare(control, "text", data.text);
        if (data.level !== undefined) {
            tryVerify(() => mirror(data.param) === data.level, 5000, "0 dB written, got " + mirror(data.param));
            compare(control.text, ConnectionInterface.unitsHelper.getStringForValue(data.level, UnitsHelper.GAIN_OFFSET_DB_KX_ROUNDING, 0));
        }
    }

    // The 16 VU front: its level table, the meter's source and scale by the strip's view, which stays usable
    // without the right, and knobs that write their parameter through the translator.
    // The rack front of a type, loaded.
    function showFront(type, name) {
        const screen = showComp();
        setCompType(type);
        const item = panel(screen);
        verify(String(screen.componentFixedRegion.source).endsWith(name + ".qml"));
        return item;
    }
    function show16VU() {
        return showFront(4, "Comp16VU");
    }
    function test_comp16VUTable() {
        const item = show16VU();
        const table = item.levelTable;
        compare(table.count, 76);
        const expected = [[0, 0x3800], [4, 0x4E27], [5, 0x8000 - 40 * 256], [16, 0x8000 - 30 * 256], [28, 0x8000 - 20 * 256], [50, 0x8000], [75, 0x96BA]];
        for (const [index, threshold] of expected)
            compare(table.get(index).threshold, threshold, "entry " + index);
        for (let i = 1; i < table.count; ++i)
            verify(table.get(i).threshold > table.get(i - 1).threshold, "ascending at " + i);
        compare(item.gainTable.count, 51);
        compare(item.gainTable.get(0).threshold, 0x8000, "the gain scale starts at 0 dB");
        compare(item.gainTable.get(50).threshold, 0x3800);
    }
    function test_comp16VUMeterView_data() {
        return [{
                "tag": "input",
                "button": 0,
                "driver": "compSCMeterDriver",
                "invert": false,
                "range": 68
            }, {
                "tag": "output",
                "button": 1,
                "driver": "compHighestMeterDriver",
                "invert": false,
                "range": 68
            }, {
                "tag": "gain reduction",
                "button": 2,
                "driver": "compGRVUMeterDriver",
                "invert": true,
                "range": 45.33
            }];
    }
    function test_comp16VUMeterView(data) {
        const item = show16VU();
        goOnline(true);
        try {
            UsersFeed.clearUsers();
            tryVerify(() => !item.permission.hasPermission, 5000, "no right");
            click(findChild(item, "stripButton" + data.button));
            compare(DataCache.comp16VU_InputOutputGain, data.button, "the view switch works without the right");
            compare(item.meter.driver, holder()[data.driver]);
            compare(item.meter.invert, data.invert);
            compare(item.meter.rotationRange, data.range);
            compare(item.meter.thresholdModel.count, data.invert ? 51 : 76);
            compare(String(findChild(item, "stripButton" + data.button).source), ["qrc:/COMP16VU_InputOn", "qrc:/COMP16VU_OutputOn", "qrc:/COMP16VU_GainOn"][data.button]);
        } finally {
            UsersFeed.grant(0, QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PROCESSING, true);
            goOnline(false);
            DataCache.comp16VU_InputOutputGain = 0;
        }
    }
    // Whether an image below the item shows that picture, loaded.
    function pictureReady(item, url) {
        if (item.status !== undefined && String(item.source) === String(url))
            return item.status === Image.Ready;
        for (let i = 0; i < item.children.length; ++i) {
            if (pictureReady(item.children[i], url))
                return true;
        }
        return false;
    }
    function test_frontKnobs_data() {
        return [{
                "tag": "16T threshold at its top",
                "type": 3,
                "front": "Comp16T",
                "knob": "thresholdKnob",
                "param": 14,
                "position": 1,
                "value": 0x8000 + 18 * 256
            }, {
                "tag": "16T compression at its bottom",
                "type": 3,
                "front": "Comp16T",
                "knob": "compressionKnob",
                "param": 15,
                "position": 0,
                "value": 0
            }, {
                "tag": "16T output at its top",
                "type": 3,
                "front": "Comp16T",
                "knob": "outputKnob",
                "param": 35,
                "position": 1,
                "value": 37376
            }, {
                "tag": "gain at its top",
                "knob": "gainKnob",
                "param": 35,
                "position": 1,
                "value": 37376
            }, {
                "tag": "gain at its bottom",
                "knob": "gainKnob",
                "param": 35,
                "position": 0,
                "value": 28160
            }, {
                "tag": "compression at its top",
                "knob": "compressionKnob",
                "param": 15,
                "position": 1,
                "value": 40
            }];
    }
    function test_frontKnobs(data) {
        const item = data.front ? showFront(data.type, data.front) : show16VU();
        const knob = findChild(item, data.knob);
        tryVerify(() => pictureReady(knob, knob.dialImageUrl), 5000, "the pointer picture loads");
        // The knob may still stand where the wanted position is: a turn from the other end writes for sure.
        for (const position of [1 - data.position, data.position]) {
            knob.translator.floatValue = position;
            TestConsole.runTicks();
            tryVerify(() => position !== data.position || mirror(data.param) === data.value, 5000, "written " + mirror(data.param));
        }
        // Without the right the knob's cover refuses the press.
        refusalSpy.target = mainPage;
        refusalSpy.clear();
        goOnline(true);
        try {
            UsersFeed.clearUsers();
            tryVerify(() => !item.permission.hasPermission, 5000, "no right");
            click(knob);
            compare(refusalSpy.count, 1);
        } finally {
            UsersFeed.grant(0, QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PROCESSING, true);
            goOnline(false);
            refusalSpy.target = null;
        }
    }

    // The 16T lamps place the side-chain level against the threshold; the soft knee adds a middle lamp
    // 6 dB either side of it.
    function test_comp16TLamps_data() {
        return [{
                "tag": "hard, below",
                "soft": false,
                "dB": -0.5,
                "lamps": [true, false, false]
            }, {
                "tag": "hard, at the threshold",
                "soft": false,
                "dB": 0,
                "lamps": [false, false, false]
            }, {
                "tag": "hard, 3 dB above",
                "soft": false,
                "dB": 3,
                "lamps": [false, false, true]
            }, {
                "tag": "soft, 7 dB below",
                "soft": true,
                "dB": -7,
                "lamps": [true, false, false]
            }, {
                "tag": "soft, 3 dB below",
                "soft": true,
                "dB": -3,
                "lamps": [false, true, false]
            }, {
                "tag": "soft, 5 dB above",
                "soft": true,
                "dB": 5,
                "lamps": [false, true, false]
            }, {
                "tag": "soft, 6 dB above",
                "soft": true,
                "dB": 6,
                "lamps": [false, false, false]
            }, {
                "tag": "soft, 8 dB above",
                "soft": true,
                "dB": 8,
                "lamps": [false, false, true]
            }];
    }
    function test_comp16TLamps(data) {
        const item = showFront(3, "Comp16T");
        const threshold = -20 * 256;
        compare(item.lampStates(threshold + data.dB * 256, threshold, data.soft), data.lamps);
    }
    // Without a reading the level is minus infinity, below any threshold, and no reduction lights nothing;
    // the knee switch writes the console and shows the knee.
    function test_comp16TKneeAndRest() {
        const item = showFront(3, "Comp16T");
        const threshold = holder().thresholdDriver;
        const before = threshold.value;
        threshold.value = 0x8000 - 20 * 256;
        const lamps = ["belowLamp", "middleLamp", "aboveLamp"].map(name => String(findChild(item, name).source));
        compare(lamps, ["qrc:/COMP16T_LedGreenOn", "qrc:/COMP16T_LedYellowOff", "qrc:/COMP16T_LedRedOff"]);
        const reduction = findChild(item, "reductionMeter");
        for (let i = 0; i < 12; ++i)
            compare(String(findChild(reduction, "led" + i).children[0].source), "qrc:/COMP16T_LedRedOff", "reduction LED " + i + " dark");
        threshold.value = before;
        const knee = findChild(item, "kneeSwitch");
        const soft = holder().softKneeDriver.value;
        try {
            for (const expected of [soft ? 0 : 1, soft]) {
                click(knee);
                TestConsole.runTicks();
                tryVerify(() => mirror(19) === expected, 5000, "knee written " + mirror(19));
                compare(String(findChild(knee, "picture").source), expected ? "qrc:/COMP16T_KneeOn" : "qrc:/COMP16T_KneeOff");
            }
        } finally {
            holder().softKneeDriver.value = soft;
            TestConsole.runTicks();
        }
    }
    // The input/output button is a view choice: it works without the right, swaps the lamps and the
    // row's source, and survives a reload of the panel.
    function test_comp16TInputOutput() {
        let item = showFront(3, "Comp16T");
        compare(DataCache.comp16T_InputOutput, 1, "input by default");
        const meter = findChild(item, "levelMeter");
        compare(meter.driver, holder().compSCMeterDriver);
        goOnline(true);
        try {
            UsersFeed.clearUsers();
            tryVerify(() => !item.permission.hasPermission, 5000, "no right");
            click(findChild(item, "inputOutputSwitch"));
            compare(DataCache.comp16T_InputOutput, 0);
            compare(meter.driver, holder().compHighestMeterDriver);
            compare(String(findChild(item, "inLamp").source), "qrc:/COMP16T_LedRedOff");
            compare(String(findChild(item, "outLamp").source), "qrc:/COMP16T_LedRedOn");
            compare(String(findChild(findChild(item, "inputOutputSwitch"), "picture").source), "qrc:/COMP16T_ButtonIn", "pushed in for the output");
        } finally {
            UsersFeed.grant(0, QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PROCESSING, true);
            goOnline(false);
        }
        try {
            setCompType(4);
            item = showFront(3, "Comp16T");
            compare(findChild(item, "levelMeter").driver, holder().compHighestMeterDriver, "kept over a reload");
        } finally {
            DataCache.comp16T_InputOutput = 1;
        }
    }

    // The radio strip lights the button of the driver's value; forceAllOn lights all, in their "all"
    // picture where they have one, until a press that clears it.
    Component {
        id: stripComponent
        RadioButtonStrip {
            width: 300
            height: 40
            driver: QtObject {
                property int value: 1
            }
            model: [{
                    "driverVal": 0,
                    "switchOn": "qrc:/COMP16VU_InputOn",
                    "switchOff": "qrc:/COMP16VU_InputOff",
                    "switchAll": "qrc:/COMP16VU_GainOn"
                }, {
                    "driverVal": 4,
                    "switchOn": "qrc:/COMP16VU_OutputOn",
                    "switchOff": "qrc:/COMP16VU_OutputOff"
                }]
        }
    }
    function test_radioStrip_data() {
        return [{
                "tag": "none lit",
                "value": 1,
                "pictures": ["qrc:/COMP16VU_InputOff", "qrc:/COMP16VU_OutputOff"]
            }, {
                "tag": "second lit",
                "value": 4,
                "pictures": ["qrc:/COMP16VU_InputOff", "qrc:/COMP16VU_OutputOn"]
            }, {
                "tag": "all on",
                "value": 1,
                "all": true,
                "pictures": ["qrc:/COMP16VU_GainOn", "qrc:/COMP16VU_OutputOn"]
            }, {
                "tag": "vertical",
                "value": 0,
                "vertical": true,
                "pictures": ["qrc:/COMP16VU_InputOn", "qrc:/COMP16VU_OutputOff"]
            }];
    }
    function test_radioStrip(data) {
        const strip = createTemporaryObject(stripComponent, window.contentItem, {
                "forceAllOn": !!data.all,
                "pressClearsForceAllOn": true,
                "vertical": !!data.vertical
            });
        strip.driver.value = data.value;
        const buttons = [findChild(strip, "stripButton0"), findChild(strip, "stripButton1")];
        compare(buttons.map(button => String(button.source)), data.pictures);
        if (data.vertical) {
            compare(buttons[1].y, 20);
            compare(buttons[1].height, 20);
        } else {
            compare(buttons[1].x, 150);
            compare(buttons[1].width, 150);
        }
        click(buttons[1]);
        compare(strip.driver.value, 4);
        verify(!strip.forceAllOn, "a press clears the all state");
    }

    SignalSpy {
        id: refusalSpy
        signalName: "userPermissionBlocked"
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
    // With no valid user every guarded control refuses the press, says why and changes nothing.
    function test_refusedWithoutUser_data() {
        return [{
                "tag": "In switch",
                "area": "compInButton",
                "param": 12
            }, {
                "tag": "Peak/RMS graph",
                "area": "componentFixedRegion",
                "param": 14
            }, {
                "tag": "ducker graph",
                "area": "componentFixedRegion",
                "param": 26,
                "type": 5
            }, {
                "tag": "standard column",
                "area": "stdLeftLoader",
                "param": 17
            }, {
                "tag": "parallel path switch",
                "area": "parallelPathButton",
                "param": 47,
                "extended": true
            }, {
                "tag": "dry level",
                "area": "dryControl",
                "param": 48,
                "extended": true
            }];
    }
    function test_refusedWithoutUser(data) {
        if (data.extended)
            setBar("bottom");
        const screen = showComp();
        if (data.type !== undefined)
            setCompType(data.type);
        panel(screen);
        const area = findChild(screen, data.area);
        verify(area, data.area);
        settled(area);
        const before = mirror(data.param);
        refusalSpy.target = mainPage;
        refusalSpy.clear();
        goOnline(true);
        try {
            UsersFeed.clearUsers();
            const permission = screen.compressorUserPermissionState;
            tryVerify(() => !permission.hasPermission, 5000, "no right");
            mouseClick(area, area.width / 2, area.height / 2);
            compare(refusalSpy.count, 1, "refused once");
            compare(refusalSpy.signalArguments[0][0], permission.noPermissionText);
            verify(permission.noPermissionText !== "");
            TestConsole.runTicks();
            compare(mirror(data.param), before, "nothing changed");
            screen.copyPasteResetCompressor();
            compare(refusalSpy.count, 2, "the menu is refused too");
        } finally {
            closePopups();
            UsersFeed.grant(0, QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PROCESSING, true);
            goOnline(false);
            refusalSpy.target = null;
        }
    }

    // The menu of the compressor: titled by the channel's name, or its designator when it has none.
    function test_copyPasteReset_data() {
        return [{
                "tag": "named",
                "name": "Kick"
            }, {
                "tag": "empty name",
                "name": ""
            }];
    }
    function test_copyPasteReset(data) {
        const screen = showComp();
        const channel = channels.selected.channel;
        const before = channel.channelName;
        try {
            channel.channelName = data.name;
            screen.copyPasteResetCompressor();
            const descriptor = mainPage.itemOptionsDialog.itemDescriptor;
            compare(descriptor.title, "Compressor " + (data.name !== "" ? data.name : channel.designator));
            compare(descriptor.channelIndex, channel.channelIndex);
            compare(descriptor.copyPasteReset.cprType, CopyPasteResetDriver.CPR_TYPE_COMP);
            verify(descriptor.copyPasteReset.canCopy && descriptor.copyPasteReset.canPaste && descriptor.copyPasteReset.canReset);
        } finally {
            closePopups();
            channel.channelName = before;
        }
    }

    // The chain overview's compressor tile by type: the curve, the ducker curve or the model's icon.
    function test_thumbnail_data() {
        const icons = ["", "", "Opto", "16T", "VU16", "", "AMP_76", "Mighty", "Vozoruvar", "BUS", "Compstortion"];
        const labels = ["Peak", "RMS", "", "", "", "Ducker", "", "", "", "", ""];
        const rows = [];
        for (let type = 0; type < 11; ++type)
            rows.push({
                    "tag": "type " + type,
                    "type": type,
                    "icon": icons[type],
                    "label": labels[type]
                });
        return rows;
    }
    function test_thumbnail(data) {
        setBar("bottom");
        // A model brings its defaults, the compressor out among them: it is switched in afterwards.
        setCompType(data.type);
        channels.selected.channel.compInDriver.value = 1;
        const thumbnail = findChild(page, "compThumbnail");
        verify(thumbnail, "the compressor tab carries the thumbnail");
        settled(thumbnail);
        compare(thumbnail.compType, data.type);
        const curve = findChild(thumbnail, "thumbnailCompLoader");
        const ducker = findChild(thumbnail, "thumbnailDuckerLoader");
        compare(!!curve.item && curve.visible, data.type === 0 || data.type === 1);
        compare(!!ducker.item, data.type === 5);
        const label = findChild(thumbnail, "thumbnailLabel");
        compare(label.visible, data.label !== "");
        compare(label.text, data.label);
        const image = findChild(thumbnail, "thumbnailModelImage");
        compare(image.visible, data.icon !== "");
        if (data.icon !== "") {
            compare(String(image.source), "qrc:/" + data.icon + "_Icon");
            compare(image.opacity, 1.0);
        }
        if (data.type === 5)
            compare(thumbnail.graphArea.width, thumbnail.graphArea.height, "the ducker's graph is square");
        channels.selected.channel.compInDriver.value = 0;
        if (data.icon !== "") {
            compare(String(image.source), "qrc:/" + data.icon + "_Bypassed_Icon");
            compare(image.opacity, 0.6);
        }
        if (data.label !== "")
            compare(String(label.color), String(thumbnail.bypassedColor));
        // A tap on it chooses the compressor's tab.
        page.west.setProcessingType(ProcessingType.PEQ);
        click(thumbnail);
        tryCompare(menu, "selectedProcessingIndex", menu.getProcessingTypeIndex(ProcessingType.COMPRESSOR));
        TestConsole.runTicks();
    }
    Component {
        id: thumbnailHost
        Item {
            property alias thumbnail: thumbnail
            width: 180
            height: 120
            CompGraphThumbnail {
                id: thumbnail
            }
        }
    }
    QtObject {
        id: stereoChannel
        readonly property bool isStereo: true
        readonly property bool hasComp: true
    }
    // Gain reduction and the highest level for a mono channel; gain reduction, left and right for a stereo one.
    function test_thumbnailMeters_data() {
        return [{
                "tag": "mono",
                "stereo": false,
                "meters": 2,
                "second": "compHighestMeterDriver"
            }, {
                "tag": "stereo",
                "stereo": true,
                "meters": 3,
                "second": "compLMeterDriver"
            }];
    }
    function test_thumbnailMeters(data) {
        const host = createTemporaryObject(thumbnailHost, window.contentItem);
        if (data.stereo)
            host.thumbnail.channel = stereoChannel;
        let shown = 0;
        for (let i = 0; i < host.thumbnail.meters.children.length; ++i)
            shown += host.thumbnail.meters.children[i].visible ? 1 : 0;
        compare(shown, data.meters);
        compare(findChild(host.thumbnail, "thumbnailLeftMeter").driver, holder()[data.second]);
    }

    // Every kind of channel, each compressor type and both states: nothing is logged.
    function test_sweep() {
        showComp();
        for (const state of ["middle", "bottom"]) {
            setBar(state);
            for (let type = 0; type < 11; ++type) {
                const lists = [channels.inputChannels, channels.mixChannels, channels.fxChannels, channels.matrixChannels, channels.mainLRChannels];
                for (const list of lists) {
                    channels.selected.channel = list.get(0);
                    if (!channels.selected.channel.hasComp)
                        continue;
                    setCompType(type);
                    const tab = menu.getProcessingTypeIndex(ProcessingType.COMPRESSOR);
                    if (tab >= 0)
                        menu.selectedProcessingIndex = tab;
                    Frame.drawn(page);
                }
            }
        }
    }
}
