// The gate screen in the real main window of an offline session: the panel and control columns of each gate
// model in both bar states, the columns' limits and texts, the side chain's filter switch and source popup
// written through to the mirror, the DTE thresholds as the destination keeps them, the In switch, the rights
// that guard them, the chain overview's gate thumbnail, and a sweep that logs nothing.
import QtQuick
import QtTest
import VODaz
import VODaz.KXApps
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"
import "qrc:/MVTimes.js" as MVTimes
import "qrc:/SideChainRoutingHelper.js" as SideChainRoutingHelper

KXTestCase {
    id: testCase
    name: "GateScreen"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var normal: ConnectionInterface.connectionManager.normalConnection
    readonly property var menu: ConnectionInterface.menu
    readonly property var channels: ConnectionInterface.channelManager
    property var window: null
    property var page: null
    readonly property var mainPage: window ? window.mainPage : null
    readonly property Item theme: window ? window.theme : null
    readonly property int gateDest: 15
    readonly property int paramIn: 12
    readonly property int paramType: 13
    readonly property int paramThreshold: 14
    readonly property int paramLowerThreshold: 15
    readonly property int paramFilterFreq: 23
    readonly property int paramFilterType: 24
    readonly property int paramFilterIn: 25
    // The scope names of the window and of the processing screens, for the columns made here.
    readonly property var mainWindow: window
    readonly property real widthScalingFactor: 1.0
    readonly property real heightScalingFactor: 1.0
    readonly property real cornerRadius: 10
    readonly property bool isDesktopPlatform: true
    readonly property int buttonHeight: 70
    readonly property int buttonWidth: 200
    readonly property var processingGateContent: page ? findChild(page.topPanel, "processingGateContent") : null
    readonly property var processingCompressorContent: page ? findChild(page.topPanel, "processingCompressorContent") : null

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
        setGateType(0);
    }
    function setBar(state) {
        page.swipeButton.state = state;
        tryCompare(menu, "barPosition", state);
    }
    function holder() {
        return channels.selected.channelDrivers.gateDriverHolder;
    }
    function setGateType(type) {
        const driver = holder().typeDriver;
        if (driver.value !== type) {
            driver.value = type;
            TestConsole.runTicks();
        }
        tryCompare(driver, "value", type, 5000);
    }
    function showGate() {
        page.west.setProcessingType(ProcessingType.GATE);
        const screen = processingGateContent;
        tryVerify(() => screen.visible && screen.shown, 5000, "the gate screen shows");
        return screen;
    }
    function panel(screen) {
        tryVerify(() => !!screen.panelLoader.item && screen.panelLoader.status === Loader.Ready, 5000, "the panel is loaded");
        return screen.panelLoader.item;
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
        return TestConsole.mirrorValueOf(gateDest, param, channels.selected.channel.channelIndex);
    }

    function test_times_data() {
        return [{
                "tag": "50 us",
                "name": "FIFTY_MICRO_SECONDS",
                "code": 10123
            }, {
                "tag": "1 s",
                "name": "ONE_SECOND",
                "code": 35747
            }, {
                "tag": "5 s",
                "name": "FIVE_SECONDS",
                "code": 39912
            }, {
                "tag": "656 us keeps the code of 650 us",
                "name": "SIX_HUNDRED_AND_FIFTY_SIX_MICRO_SECONDS",
                "code": 16759
            }, {
                "tag": "one hour",
                "name": "ONE_HOUR",
                "code": 56935
            }];
    }
    function test_times(data) {
        compare(MVTimes[data.name], data.code);
    }

    // What each model shows, by bar state: the panel, the columns and where they end, the logo and the strip.
    function test_layout_data() {
        const rows = [];
        const models = ["GateStandard", "GateDucker", "GateDTE", "GateSourceExpander", "GateExpander"];
        for (const state of ["middle", "bottom"]) {
            for (let type = 0; type < 5; ++type)
                rows.push({
                        "tag": models[type] + " at " + state,
                        "type": type,
                        "model": models[type],
                        "state": state
                    });
        }
        return rows;
    }
    function test_layout(data) {
        setBar(data.state);
        const screen = showGate();
        setGateType(data.type);
        const item = panel(screen);
        verify(String(screen.panelLoader.source).endsWith(data.model + ".qml"), screen.panelLoader.source);
        const columns = data.type === 0 || data.type === 1 || data.type === 4;
        const extended = data.state === "bottom";
        compare(screen.state, extended ? "extended" : "normal");
        compare(screen.leftColumn.visible, columns);
        const gap = screen.horizontalGap;
        const sideChainRight = screen.sideChain.x + screen.sideChain.width;
        if (!columns) {
            compare(screen.panelRegion.x, sideChainRight + gap, "the panel starts at the side chain");
            compare(screen.panelRegion.x + screen.panelRegion.width, screen.width - gap, "and reaches the right edge");
            for (const name of ["stdLeftLoader", "duckerLeftLoader", "expanderLeftLoader", "stdRightLoader", "duckerRightLoader", "expanderRightLoader"])
                verify(!findChild(screen, name).active, name);
        } else {
            const loaders = {
                "0": ["stdLeftLoader", "stdRightLoader"],
                "1": ["duckerLeftLoader", "duckerRightLoader"],
                "4": ["expanderLeftLoader", "expanderRightLoader"]
            }[data.type];
            for (const name of loaders)
                tryVerify(() => findChild(screen, name).status === Loader.Ready, 5000, name);
        }
        compare(screen.historyStrip.visible, extended);
        compare(screen.logoArea.visible, extended && (data.type === 1 || data.type === 4));
        const panelBottom = screen.panelRegion.y + screen.panelRegion.height;
        if (extended) {
            if (data.type === 0)
                compare(screen.leftColumn.y + screen.leftColumn.height, panelBottom - screen.verticalGap, "the standard column ends at the panel");
            if (columns && data.type !== 0)
                compare(screen.leftColumn.y + screen.leftColumn.height, screen.height - screen.verticalGap, "the column reaches the screen's foot");
            compare(screen.historyStrip.x, data.type === 1 || data.type === 4 ? screen.panelRegion.x : sideChainRight + gap);
            verify(screen.historyStrip.y > panelBottom, "the strip lies under the panel");
            verify(!screen.historyGraph.visible, "offline the history shows no bars");
        } else {
            compare(panelBottom, screen.height - screen.verticalGap);
        }
        // The column's own logo shows only in the normal state.
        if (data.type === 1 || data.type === 4) {
            const logo = findChild(screen.leftColumn, data.type === 1 ? "duckerLogo" : "expanderLogo");
            verify(logo);
            compare(logo.visible, !extended);
        }
    }

    // The columns' limits by block: the gate's and the compressor's times differ.
    Component {
        id: columnHost
        Item {
            width: 250
            height: 700
        }
    }
    function makeColumn(source, props) {
        const host = createTemporaryObject(columnHost, window.contentItem);
        const component = Qt.createComponent("qrc:/" + source + ".qml");
        compare(component.status, Component.Ready, component.errorString());
        const column = component.createObject(host, props);
        verify(column);
        column.width = host.width;
        column.height = host.height;
        return column;
    }
    function test_columnLimits_data() {
        const T = MVTimes;
        return [{
                "tag": "gate attack",
                "source": "DynamicsStdControlsLeft",
                "type": 0,
                "cell": "attackCell",
                "min": T.FIFTY_MICRO_SECONDS,
                "max": T.THREE_HUNDRED_MILLISECONDS
            }, {
                "tag": "compressor attack",
                "source": "DynamicsStdControlsLeft",
                "type": 1,
                "cell": "attackCell",
                "min": T.THIRTY_MICRO_SECONDS,
                "max": T.THREE_HUNDRED_MILLISECONDS
            }, {
                "tag": "gate release",
                "source": "DynamicsStdControlsLeft",
                "type": 0,
                "cell": "releaseCell",
                "min": T.TEN_MILLI_SECONDS,
                "max": T.ONE_SECOND
            }, {
                "tag": "compressor release",
                "source": "DynamicsStdControlsLeft",
                "type": 1,
                "cell": "releaseCell",
                "min": T.FIFTY_MILLI_SECONDS,
                "max": T.TWO_SECONDS
            }, {
                "tag": "ducker hold",
                "source": "DynamicsDuckerControlsRight",
                "type": 0,
                "cell": "holdCell",
                "min": T.TEN_MILLI_SECONDS,
                "max": T.FIVE_SECONDS
            }, {
                "tag": "compressor ducker attack",
                "source": "DynamicsDuckerControlsRight",
                "type": 1,
                "cell": "attackCell",
                "min": T.THIRTY_MICRO_SECONDS,
                "max": T.THREE_HUNDRED_MILLISECONDS
            }];
    }
    function test_columnLimits(data) {
        const column = makeColumn(data.source, {
                "dynamicsType": data.type
            });
        const control = findChild(column, data.cell).control;
        compare(control.valueMin, data.min);
        compare(control.valueMax, data.max);
    }
    // The cells each block shows in the standard columns.
    function test_columnCells_data() {
        return [{
                "tag": "gate left",
                "source": "DynamicsStdControlsLeft",
                "type": 0,
                "shown": ["attackCell", "holdCell", "releaseCell"],
                "hidden": ["detectionCell", "kneeCell"]
            }, {
                "tag": "compressor left",
                "source": "DynamicsStdControlsLeft",
                "type": 1,
                "shown": ["detectionCell", "kneeCell", "attackCell", "releaseCell"],
                "hidden": ["holdCell"]
            }, {
                "tag": "gate right",
                "source": "DynamicsStdControlsRight",
                "type": 0,
                "shown": ["thresholdCell", "depthCell"],
                "hidden": ["ratioCell", "gainCell"]
            }, {
                "tag": "compressor right",
                "source": "DynamicsStdControlsRight",
                "type": 1,
                "shown": ["ratioCell", "thresholdCell", "gainCell"],
                "hidden": ["depthCell"]
            }];
    }
    function test_columnCells(data) {
        const column = makeColumn(data.source, {
                "dynamicsType": data.type
            });
        compare(column.numberOfItems, data.shown.length);
        for (const name of data.shown)
            verify(findChild(column, name).visible, name);
        for (const name of data.hidden)
            verify(!findChild(column, name).visible, name);
    }

    // One threshold reads truncated in the standard column and rounded down in the others; a ratio past
    // the table reads empty. Written through the gate's real drivers.
    function test_columnTexts_data() {
        return [{
                "tag": "standard threshold",
                "type": 0,
                "side": "stdRightLoader",
                "cell": "thresholdCell",
                "param": "thresholdDriver",
                "value": 30192,
                "text": "-10.0dB"
            }, {
                "tag": "ducker threshold",
                "type": 1,
                "side": "duckerLeftLoader",
                "cell": "thresholdCell",
                "param": "duckerThresholdDriver",
                "value": 30192,
                "text": "-10.1dB"
            }, {
                "tag": "expander threshold",
                "type": 4,
                "side": "expanderRightLoader",
                "cell": "thresholdCell",
                "param": "thresholdDriver",
                "value": 30192,
                "text": "-10.1dB"
            }, {
                "tag": "expander ratio past the table",
                "type": 4,
                "side": "expanderRightLoader",
                "cell": "ratioCell",
                "param": "ratioDriver",
                "value": 39,
                "text": ""
            }];
    }
    function test_columnTexts(data) {
        const screen = showGate();
        setGateType(data.type);
        const loader = findChild(screen, data.side);
        tryVerify(() => loader.status === Loader.Ready, 5000);
        holder()[data.param].value = data.value;
        const control = findChild(loader.item, data.cell).control;
        compare(control.text.replace(/ /g, ""), data.text);
    }

    // The key filter's switch: each click steps the type and writes filter-in and type; off keeps the type.
    function test_filterSwitch() {
        const screen = showGate();
        const sideChain = screen.sideChain;
        const pack = holder().gateSideChainDriverPackage;
        pack.scFilterIn.value = 0;
        TestConsole.runTicks();
        tryCompare(sideChain.filterSwitch, "selectedIndex", 0);
        verify(!sideChain.graph.enabled && !sideChain.graph.showDragHandles && !sideChain.graph.fillCurves, "off: no graph");
        verify(!sideChain.frequencyControl.enabled);
        const steps = [[11, 11, 11, 1], [8, 8, 8, 2], [10, 10, 10, 3], [0, 0, 10, 0], [11, 11, 11, 1]];
        for (const [shown, filterIn, type, index] of steps) {
            click(sideChain.filterSwitch);
            TestConsole.runTicks();
            tryVerify(() => mirror(paramFilterIn) === filterIn, 5000, "filter-in " + filterIn);
            tryVerify(() => mirror(paramFilterType) === type, 5000, "type " + type);
            compare(sideChain.filterSwitch.selectedIndex, index, "shows " + shown);
        }
        verify(sideChain.graph.enabled && sideChain.frequencyControl.enabled, "a filter: graph and frequency");
        compare(sideChain.frequencyControl.valueMin, SideChainDriverPackage.HPF_MIN);
        compare(sideChain.frequencyControl.valueMax, SideChainDriverPackage.HPF_MAX);
        // The console's type while the filter is in: the switch follows without a click.
        pack.scFilterType.value = 8;
        compare(sideChain.filterSwitch.selectedIndex, 2, "BPF");
        compare(sideChain.frequencyControl.valueMax, SideChainDriverPackage.BPF_MAX);
        pack.scFilterIn.value = 0;
        compare(sideChain.filterSwitch.selectedIndex, 0, "off");
        TestConsole.runTicks();
    }

    // The source popup: opened self keyed on a transparent title, applied through the package's kind and
    // position; the button names the new source.
    function test_sourcePopup() {
        const screen = showGate();
        const sideChain = screen.sideChain;
        const pack = holder().gateSideChainDriverPackage;
        compare(sideChain.title, "Side Chain");
        tryCompare(sideChain.sourceButton, "text", "Self Keyed");
        click(sideChain.sourceButton);
        let popup = null;
        tryVerify(() => !!(popup = findChild(window.contentItem, "sideChainPopup")), 5000, "the popup opens");
        compare(popup.titleText, "Self Keyed");
        verify(Qt.colorEqual(popup.titleColor, "transparent"));
        compare(popup.selectedMajorIndex, 0);
        compare(popup.categoryCount, 4);
        click(findChild(popup, "category1"));
        compare(popup.selectedMajorIndex, 1, "the inputs chosen");
        tryVerify(() => popup.countOf(popup.selectedItems) > 3, 5000, "the inputs are listed");
        popup.selectedMinorIndex = 2;
        const source = pack.scInputModel.items.get(2);
        click(popup.actionButton);
        TestConsole.runTicks();
        compare(pack.scInputModel.currentIndex, 2, "the package took the position in the input list");
        tryCompare(sideChain.sourceButton, "text", source.buttonText, 5000);
        tryVerify(() => !findChild(window.contentItem, "sideChainPopup"), 5000, "the popup closes");
    }
    // The popup's title by the source's kind: self keyed, or the source's name on its colour.
    QtObject {
        id: sourceItem
        readonly property string buttonText: "Vox"
        readonly property QtObject channel: QtObject {
            readonly property int channelColorId: 3
        }
    }
    function test_sourceDescriptor() {
        const appColours = window.appColours;
        const keyed = SideChainRoutingHelper.buildSideChainPopupDescriptor(1, 4, sourceItem, "Self Keyed", "Ip1", "red", "white", appColours, "#123456");
        compare(keyed.titleText, "Side Chain: Vox");
        verify(Qt.colorEqual(keyed.titleColor, appColours.kxColor(3)));
        verify(Qt.colorEqual(keyed.titleTextColor, appColours.kxTextColor(3)));
        compare(keyed.initialMajorIndex, 1);
        compare(keyed.initialMinorIndex, 4);
        compare(keyed.leftTitleText, "Ip1");
        const self = SideChainRoutingHelper.buildSideChainPopupDescriptor(0, 0, null, "Self Keyed", "Ip1", "red", "white", appColours, "#123456");
        compare(self.titleText, "Self Keyed");
        compare(self.titleColor, "transparent");
        compare(self.titleTextColor, "#123456");
        const pack = holder().gateSideChainDriverPackage;
        compare(SideChainRoutingHelper.resolveMinorIndex(pack, 0), 0);
        compare(SideChainRoutingHelper.resolveSourceItem(pack, 0, 0), null);
        compare(SideChainRoutingHelper.resolveSourceItem(pack, 1, -1), null, "no item before the list");
        compare(SideChainRoutingHelper.resolveMinorIndex(pack, 2), pack.scMixModel.currentIndex);
    }

    // The destination keeps the DTE thresholds 563 apart: the knobs follow what it reports.
    function test_dteThresholds() {
        setBar("bottom");
        const screen = showGate();
        setGateType(2);
        const dte = panel(screen);
        const h = holder();
        h.thresholdDriver.value = 0x8000;
        h.lowerThresholdDriver.value = 0x8000 - 2000;
        TestConsole.runTicks();
        tryVerify(() => mirror(paramLowerThreshold) === 0x8000 - 2000, 5000);
        // The upper knob turned to just above the lower one.
        dte.thresholdKnob.translator.setFloatValue((0x8000 - 2000 + 100 - 14336) / (37376 - 14336));
        TestConsole.runTicks();
        const upper = h.thresholdDriver.value;
        tryVerify(() => mirror(paramLowerThreshold) === upper - 563, 5000, "the lower threshold moves down with it");
        tryCompare(h.lowerThresholdDriver, "value", upper - 563, 5000);
        fuzzyCompare(dte.lowerThresholdKnob.translator.floatValue, (upper - 563 - 14336) / (37376 - 14336), 0.001);
        compare(dte.lowerThresholdKnob.valueText.text, ConnectionInterface.unitsHelper.getStringForValue(upper - 563, UnitsHelper.GAIN_OFFSET_DB, 1));
        // EXP/LIN: anything but 1 reads LIN, and a click then writes 1.
        h.expLinDriver.value = 0;
        compare(dte.expLinButton.text, "LIN");
        click(dte.expLinButton);
        compare(h.expLinDriver.value, 1);
        compare(dte.expLinButton.text, "EXP");
        TestConsole.runTicks();
    }

    // The In switch writes the gate's in to the mirror and names its state.
    function test_inSwitch() {
        const screen = showGate();
        const driver = channels.selected.channel.gateInDriver;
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
    function gateRight() {
        return QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PROCESSING;
    }
    // Without the right every guarded control refuses the press, says why and changes nothing.
    function test_refusedWithoutUser_data() {
        return [{
                "tag": "In switch",
                "area": "gateInButton",
                "param": 12
            }, {
                "tag": "filter switch",
                "area": "filterSwitch",
                "param": 25
            }, {
                "tag": "standard column",
                "area": "stdLeftLoader",
                "param": 17
            }, {
                "tag": "graph panel",
                "area": "gatePanelLoader",
                "param": 14
            }, {
                "tag": "DTE plate",
                "area": "gatePanelLoader",
                "param": 14,
                "type": 2
            }, {
                "tag": "Source Expander plate",
                "area": "gatePanelLoader",
                "param": 21,
                "type": 3
            }];
    }
    function test_refusedWithoutUser(data) {
        const screen = showGate();
        if (data.type !== undefined) {
            setGateType(data.type);
            panel(screen);
        }
        const area = findChild(screen, data.area);
        verify(area, data.area);
        settled(area);
        const before = mirror(data.param);
        refusalSpy.target = mainPage;
        refusalSpy.clear();
        goOnline(true);
        try {
            UsersFeed.grant(0, gateRight(), false);
            tryVerify(() => !screen.gateUserPermissionState.hasPermission, 5000, "no right");
            mouseClick(area, area.width / 2, area.height / 2);
            compare(refusalSpy.count, 1, "refused once");
            compare(refusalSpy.signalArguments[0][0], screen.gateUserPermissionState.noPermissionText);
            verify(screen.gateUserPermissionState.noPermissionText !== "");
            TestConsole.runTicks();
            compare(mirror(data.param), before, "nothing changed");
            screen.copyPasteResetGate();
            compare(refusalSpy.count, 2, "the menu is refused too");
        } finally {
            closePopups();
            UsersFeed.grant(0, gateRight(), true);
            goOnline(false);
            refusalSpy.target = null;
        }
    }

    // The menu of the gate: titled by the channel's name, of the gate's copy/paste/reset kind.
    function test_copyPasteReset() {
        const screen = showGate();
        const channel = channels.selected.channel;
        screen.copyPasteResetGate();
        const descriptor = mainPage.itemOptionsDialog.itemDescriptor;
        compare(descriptor.title, "Gate " + (channel.channelName !== "" ? channel.channelName : channel.designator));
        compare(descriptor.channelIndex, channel.channelIndex);
        compare(descriptor.copyPasteReset.cprType, CopyPasteResetDriver.CPR_TYPE_GATE);
    }

    // The chain overview's gate thumbnail: the miniature, the name picture and the meters by type and width.
    function test_thumbnail_data() {
        return [{
                "tag": "standard",
                "type": 0,
                "graph": true,
                "text": ""
            }, {
                "tag": "ducker",
                "type": 1,
                "graph": true,
                "text": ""
            }, {
                "tag": "DTE",
                "type": 2,
                "graph": true,
                "text": "qrc:/DTE_Text"
            }, {
                "tag": "source expander",
                "type": 3,
                "graph": false,
                "text": "qrc:/SRCEXP_Text"
            }, {
                "tag": "expander",
                "type": 4,
                "graph": true,
                "text": "qrc:/EXP_Text"
            }];
    }
    function test_thumbnail(data) {
        setBar("bottom");
        channels.selected.channel.gateInDriver.value = 1;
        setGateType(data.type);
        const thumbnail = findChild(page, "gateThumbnail");
        verify(thumbnail, "the gate tab carries the thumbnail");
        settled(thumbnail);
        compare(thumbnail.gateType, data.type);
        compare(thumbnail.gateTextImageSrc, data.text);
        compare(!!findChild(thumbnail, "thumbnailGraphLoader").item, data.graph);
        compare(findChild(thumbnail, "duckerText").visible, data.type === 1);
        if (data.type === 1)
            compare(thumbnail.graphArea.width, thumbnail.graphArea.height, "the ducker's graph is square");
        // A tap on it, graph or not, chooses the gate's tab.
        page.west.setProcessingType(ProcessingType.PEQ);
        click(thumbnail);
        tryCompare(menu, "selectedProcessingIndex", menu.getProcessingTypeIndex(ProcessingType.GATE));
        channels.selected.channel.gateInDriver.value = 0;
        if (data.text !== "")
            compare(thumbnail.gateTextImageSrc, data.text.replace("_Text", "_Bypassed_Text"));
        TestConsole.runTicks();
    }
    Component {
        id: thumbnailHost
        Item {
            property alias thumbnail: thumbnail
            width: 180
            height: 120
            GateGraphThumbnail {
                id: thumbnail
            }
        }
    }
    QtObject {
        id: stereoChannel
        readonly property bool isStereo: true
        readonly property bool hasGate: true
    }
    // Gain reduction and the highest level for a mono channel; gain reduction, left and right for a stereo one.
    function test_thumbnailMeters_data() {
        return [{
                "tag": "mono",
                "stereo": false,
                "meters": 2
            }, {
                "tag": "stereo",
                "stereo": true,
                "meters": 3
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
    }

    // Every kind of channel, each gate type and both states: nothing is logged. Each is shown in a frame drawn
    // after it was set: the frame is asked for, since a state that draws as the one before asks for none.
    function test_sweep() {
        showGate();
        for (const state of ["middle", "bottom"]) {
            setBar(state);
            for (let type = 0; type < 5; ++type) {
                const lists = [channels.inputChannels, channels.mixChannels, channels.fxChannels, channels.matrixChannels, channels.mainLRChannels];
                for (const list of lists) {
                    channels.selected.channel = list.get(0);
                    if (!channels.selected.channel.hasGate)
                        continue;
                    setGateType(type);
                    const tab = menu.getProcessingTypeIndex(ProcessingType.GATE);
                    if (tab >= 0)
                        menu.selectedProcessingIndex = tab;
                    Frame.drawn(page);
                }
            }
        }
    }
}
