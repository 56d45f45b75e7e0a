// The routing page in the real main window of an offline session: reached from the title bar, its
// overview bank and the detail page a touch opens, one remembered page per channel type and the
// clean-up back to the overview, the send-details strips and their kept offset, the DCA and mute-group
// bank and "View" popup writing the membership bits through to the mirror, the assignment page's tabs
// and dots, the settings page by channel type, and a sweep over every channel type on both pages.
import QtQuick
import QtTest
import VODaz
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"
import ".."

KXTestCase {
    id: testCase
    name: "RoutingPage"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var manager: ConnectionInterface.connectionManager
    readonly property var normal: manager.normalConnection
    readonly property var menu: ConnectionInterface.menu
    readonly property var channels: ConnectionInterface.channelManager
    readonly property var layers: ConnectionInterface.layerManager
    property var window: null
    property var page: null
    readonly property var panel: page ? page.routingPanel : null
    readonly property int mixerDest: 7
    readonly property int dcaAssignParam: 29
    readonly property int muteAssignParam: 27
    // How long a wait for a page, a list or a layout may take: on a loaded machine (several copies of the
    // suite on two cores) a page is made in idle time and can take far longer than a few seconds. Every wait
    // ends as soon as what it waits for is there; only a failing wait lasts it.
    readonly property int patience: 60000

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
        tryVerify(() => window.mainPage.visible, 10000, "the offline session is up");
        tryVerify(() => !!findChild(window.contentItem, "processingPage"), 10000);
        page = findChild(window.contentItem, "processingPage");
        verify(!page.routingPanel, "the routing page is made when it first shows");
        click(findChild(window.mainPage.titleBar, "pageButton_Routing"));
        tryVerify(() => !!page.routingPanel && page.routingPanel.visible, 10000, "the routing page shows");
    }
    function cleanupTestCase() {
        normal.logoutSignal();
        tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
        window.destroy();
        window = null;
        GuiSettings.metersEnabled = true;
    }
    function init() {
        WarningCheck.failOnWarnings();
        tryVerify(() => panel.machines.every(machine => machine.running), patience, "the routing machines run");
        menu.selectedPage = MenuManager.Routing;
        page.channelBankSelectionIndex = 0;
        page.customSelectionIndex = -1;
        manager.cleanupSignal();
        menu.selectedPage = MenuManager.Routing;
        select(channels.inputChannels.get(0));
    }
    function cleanup() {
        for (const popup of findChild(window.contentItem, "popupManager").popups())
            popup.destroy();
    }

    function select(channel) {
        channels.selected.channel = channel;
    }
    function shownPage() {
        tryCompare(panel.shownLoader, "status", Loader.Ready, patience);
        return panel.shownLoader.item;
    }
    // Under a loaded machine a just-made page may still have a layout pass pending: a click then lands
    // where the control will be, not where it is. Wait for the control and its ancestors to settle.
    function click(item) {
        verify(item, "the control to click exists");
        tryVerify(() => {
                if (!item.visible || item.width <= 0 || item.height <= 0)
                    return false;
                for (let it = item; it; it = it.parent) {
                    if (isPolishScheduled(it))
                        return false;
                }
                return true;
            }, patience, "the control is laid out");
        mouseClick(item);
    }
    function waitForPage(source) {
        tryCompare(panel.shownLoader, "source", source, patience);
        return shownPage();
    }
    // The overview strip of a channel, once the bank's list has made it.
    function overviewStrip(channel) {
        const overview = waitForPage("qrc:/RoutingOverviewPage.qml");
        let found = null;
        tryVerify(() => {
                found = null;
                const walk = item => {
                    if (found)
                        return;
                    if (item.isStripVisible !== undefined && item.channel === channel && !item.isSidePanel && item.visible)
                        found = item;
                    for (const child of Array.from(item.children))
                        walk(child);
                };
                walk(overview.list.contentItem);
                return !!found;
            }, patience, "the strip of " + channel.shortDesignator);
        tryCompare(found.content, "status", Loader.Ready, patience);
        return found;
    }
    function sidePanelStrip() {
        const loader = page.west.middleContent;
        tryCompare(loader, "status", Loader.Ready, patience);
        tryCompare(loader.item.content, "status", Loader.Ready, patience);
        return loader.item;
    }

    function test_overviewBank() {
        const overview = waitForPage("qrc:/RoutingOverviewPage.qml");
        compare(overview.stripWidth, overview.width / 8);
        compare(overview.list.cacheBuffer, Math.round(49 * overview.stripWidth));
        compare(page.west.middleContent.source, "", "no side panel beside the overview");
        compare(menu.barPosition, "bottom");
        const strip = overviewStrip(channels.inputChannels.get(0));
        verify(strip.isSelectedChannel);
        compare(strip.width, overview.stripWidth);
        // The strips the cache buffer keeps beyond the view are made but hidden, and show once scrolled into
        // sight: showing the page walks only what is in sight.
        const list = overview.list;
        const cells = () => Array.from(list.contentItem.children).filter(cell => cell.modelData !== undefined);
        const inSight = cell => cell.x + cell.width > list.contentX && cell.x < list.contentX + list.width;
        tryVerify(() => cells().filter(cell => !!cell.modelData).length > 16, 5000, "the buffer's strips are made");
        const shownAsInSight = () => cells().every(cell => cell.visible === (!!cell.modelData && inSight(cell)));
        verify(shownAsInSight(), "only the strips in sight show");
        const hidden = cells().filter(cell => !cell.visible && !!cell.modelData && cell.x >= list.contentX + list.width);
        verify(hidden.length > 0, "a strip beyond the view is kept");
        list.contentX += 8 * overview.stripWidth;
        verify(shownAsInSight(), "the strips scrolled into sight show");
        verify(hidden[0].visible || !inSight(hidden[0]));
        list.contentX -= 8 * overview.stripWidth;
    }

    // A touch on an element selects the strip's channel and opens its page; the same element on the side
    // panel returns to the overview.
    function test_elementOpensItsPage() {
        const input = channels.inputChannels.get(3);
        const strip = overviewStrip(input);
        click(findChild(strip, "settingsArea"));
        compare(channels.selected.channel, input);
        verify(panel.showingSettings);
        const settings = waitForPage("qrc:/RoutingSettings.qml");
        verify(settings.visible);
        const side = sidePanelStrip();
        verify(side.isSidePanel);
        compare(side.channel, input);
        verify(findChild(side, "settingsElement").elementSelected);
        click(findChild(side, "settingsArea"));
        verify(panel.showingRoutingOverview);
        waitForPage("qrc:/RoutingOverviewPage.qml");
    }

    // Touching an aux strip's "Matrix Sends" opens the aux's send details.
    function test_matrixSendsOfAnAux() {
        MixerFeed.setMixCounts(4, 0, true);
        page.channelBankSelectionIndex = 1;
        const aux = channels.mixChannels.get(0);
        verify(aux.isValid);
        const strip = overviewStrip(aux);
        click(findChild(findChild(strip, "matrixSendsOverview"), "elementArea"));
        compare(channels.selected.channel, aux);
        verify(panel.showingSendDetails);
        const details = waitForPage("qrc:/SendsDetail.qml");
        compare(details.model, aux.sends.allSendList);
        MixerFeed.setMixCounts(0, 0);
    }

    // Each type keeps its own page: a DCA starts on the overview while an input stays on its settings.
    function test_eachTypeKeepsItsPage() {
        select(channels.inputChannels.get(0));
        panel.selectSettings();
        verify(panel.showingSettings);
        select(channels.dcaChannels.get(0));
        verify(panel.showingRoutingOverview);
        waitForPage("qrc:/RoutingOverviewPage.qml");
        select(channels.inputChannels.get(5));
        verify(panel.showingSettings);
        waitForPage("qrc:/RoutingSettings.qml");
        // The title bar's second press on Routing goes back.
        click(findChild(window.mainPage.titleBar, "pageButton_Routing"));
        verify(panel.showingRoutingOverview);
    }

    // Going between the routing and processing pages shows the side panels made before instead of making
    // them again; a panel hidden while another channel was chosen shows that channel when it shows again,
    // on either page.
    function test_sidePanelsKeptAndCaughtUp() {
        const west = page.west;
        const inputs = channels.inputChannels;
        panel.selectSettings();
        const strip = sidePanelStrip();
        compare(strip.channel, inputs.get(0));
        menu.selectedPage = MenuManager.Processing;
        page.swipeButton.state = "bottom";
        tryVerify(() => String(west.middleContent.source) === "qrc:/ExtendedLeftPanelContent.qml" && west.middleContent.status === Loader.Ready, patience, "the processing side panel");
        const extended = west.middleContent.item;
        compare(extended.channel, inputs.get(0));
        verify(!strip.visible, "the strip waits hidden");
        select(inputs.get(3));
        compare(extended.channel, inputs.get(3));
        menu.selectedPage = MenuManager.Routing;
        verify(panel.showingSettings);
        compare(sidePanelStrip(), strip, "the strip made before");
        compare(strip.channel, inputs.get(3), "the strip caught up");
        verify(strip.visible && !extended.visible);
        select(inputs.get(5));
        menu.selectedPage = MenuManager.Processing;
        compare(west.middleContent.item, extended, "the processing side panel made before");
        compare(extended.channel, inputs.get(5), "the processing side panel caught up");
        verify(extended.visible);
        page.swipeButton.state = "middle";
        compare(west.middleContent.source, "", "no side panel beside the middle bar");
        verify(!extended.visible && !strip.visible);
    }

    // The overview is made once: a return to it, from a detail page or from another page, shows the strips
    // it showed, with what changed while it was away: a membership the console set, the selection, the bank.
    function test_overviewKeptAcrossVisits_data() {
        return [{
                "tag": "from a detail page",
                "leave": () => {
                    panel.selectSettings();
                    waitForPage("qrc:/RoutingSettings.qml");
                },
                "back": () => panel.deselect()
            }, {
                "tag": "from the processing page",
                "leave": () => {
                    menu.selectedPage = MenuManager.Processing;
                },
                "back": () => {
                    menu.selectedPage = MenuManager.Routing;
                }
            }];
    }
    function test_overviewKeptAcrossVisits(data) {
        const input = channels.inputChannels.get(2);
        ConsoleFeed.param(mixerDest, dcaAssignParam, input.channelIndex, 0);
        const overview = waitForPage("qrc:/RoutingOverviewPage.qml");
        const strip = overviewStrip(input);
        // The console reports each membership on its own: DCA 1's is the first.
        const cell = () => findChild(findChild(strip, "dcaAssignOverview"), "dcaMuteCell0");
        const lit = theme().velloq.routingStripItemSkin.dcaMuteCellColor(true);
        verify(cell() && !Qt.colorEqual(cell().color, lit));
        verify(!strip.isSelectedChannel);
        data.leave();
        verify(!overview.visible, "the overview hides while away");
        ConsoleFeed.param(mixerDest, dcaAssignParam, input.channelIndex, 1);
        compare(input.dcaBfAssignDriver.value, 1);
        select(input);
        data.back();
        compare(waitForPage("qrc:/RoutingOverviewPage.qml"), overview, "the overview made before");
        compare(overviewStrip(input), strip, "the strip made before");
        verify(Qt.colorEqual(cell().color, lit), "the console's membership shows");
        verify(strip.isSelectedChannel, "the selection shows");

        // A bank chosen while away shows on the return.
        MixerFeed.setMixCounts(4, 0, true);
        data.leave();
        page.channelBankSelectionIndex = 1;
        data.back();
        compare(waitForPage("qrc:/RoutingOverviewPage.qml"), overview);
        verify(overviewStrip(channels.mixChannels.get(0)));
        page.channelBankSelectionIndex = 0;
        MixerFeed.setMixCounts(0, 0);
        ConsoleFeed.param(mixerDest, dcaAssignParam, input.channelIndex, 0);
    }

    // The send cells of the overview while it is away: a mix count changed then makes none of them (the
    // console's recall rebuilds every strip's send lists), a list that shrinks takes its cells at once, and
    // on the return each strip shows a cell for each send it has, as if it had followed all along.
    function test_overviewAwayMakesNoSendCells_data() {
        return test_overviewKeptAcrossVisits_data();
    }
    function test_overviewAwayMakesNoSendCells(data) {
        // From the counts the rows start with, whatever a failed row left.
        MixerFeed.setMixCounts(0, 0);
        const input = channels.inputChannels.get(0);
        const overview = waitForPage("qrc:/RoutingOverviewPage.qml");
        const strip = overviewStrip(input);
        const sendCells = () => {
            const found = [];
            const walk = item => {
                if (item.objectName.startsWith("sendCell") && item.parent)
                    found.push(item);
                for (const child of Array.from(item.children))
                    walk(child);
            };
            walk(overview.list.contentItem);
            return found;
        };
        const mixGrid = () => findChild(strip, "mixSendsOverview").grid;
        const mixCells = () => Array.from(mixGrid().children).filter(cell => cell.objectName.startsWith("sendCell") && cell.index >= 0);
        // Each send of the list in its cell, in order, and no cell beyond them.
        const followsItsSends = () => {
            const sends = input.sends.mixSendList;
            const cells = mixCells();
            return cells.length === Math.min(sends.count, 12) && cells.every(cell => cell.pkg === sends.get(cell.index));
        };
        verify(followsItsSends());
        const before = sendCells();
        data.leave();
        verify(!overview.visible);
        MixerFeed.setMixCounts(4, 4, true);
        verify(input.sends.mixSendList.count > 0);
        const made = sendCells().filter(cell => before.indexOf(cell) < 0);
        compare(made.length, 0, "no send cell made while the overview is away");
        data.back();
        compare(waitForPage("qrc:/RoutingOverviewPage.qml"), overview);
        tryVerify(followsItsSends, patience, "the strip shows its sends on the return");
        data.leave();
        MixerFeed.setMixCounts(0, 0);
        compare(mixCells().filter(cell => !input.sends.mixSendList.contains(cell.pkg)).length, 0, "no cell outlives its send");
        data.back();
        compare(waitForPage("qrc:/RoutingOverviewPage.qml"), overview);
        verify(followsItsSends(), "the strip shows its sends on the return");
    }

    function test_cleanupReturnsEveryMachine() {
        panel.machineFor(Channel.INPUT).settingsClickedSignal();
        panel.machineFor(Channel.GROUP).sendsClickedSignal();
        panel.machineFor(Channel.DCA).dcaMuteGroupStripRoutingClickedSignal();
        panel.machineFor(Channel.MATRIX).matrixSourcesClickedSignal();
        panel.machineFor(Channel.AUX).dcaMuteGroupClickedSignal();
        manager.cleanupSignal();
        for (const machine of panel.machines)
            compare(machine.page, "overview", machine.objectName);
    }

    // The send-details strips: a send to the main mix has its level (and pan when stereo), a send to a
    // group only its on/off switch; the list's offset lasts while another page shows.
    function test_sendDetails() {
        MixerFeed.setMixCounts(12, 4, true);
        const input = channels.inputChannels.get(0);
        panel.selectSends();
        const details = waitForPage("qrc:/SendsDetail.qml");
        tryVerify(() => details.list.count > 8, patience);
        // The cells are made while the view is idle, and a cell still being made sits unplaced at the start
        // of the list, under the pointer where another cell is: only the view's own cells count, each where
        // the view put it (itemAtIndex has a cell once the view has placed it).
        const isMain = send => send.mix === channels.mainLRChannel;
        const isGroup = send => !!send.mix && send.mix.isValid && send.mix.uiChannelType === Channel.GROUP;
        const stripOf = test => {
            const sends = details.list.model;
            for (let index = 0; sends && index < sends.length; ++index) {
                if (!test(sends[index]))
                    continue;
                const cell = details.list.itemAtIndex(index);
                return cell && cell.visible ? cell.children[0] : null;
            }
            return null;
        };
        tryVerify(() => !!stripOf(isMain) && !!stripOf(isGroup), patience, "the view's cells of the main mix and a group");
        const main = stripOf(isMain);
        verify(main.onOffButton.visible);
        verify(!main.prePostButton.visible);
        verify(main.levelControl.visible);
        compare(main.panControl.visible, channels.mainLRChannel.isStereo);
        const group = stripOf(isGroup);
        verify(group.onOffButton.visible);
        verify(!group.prePostButton.visible);
        verify(!group.panControl.visible);
        verify(!group.levelControl.visible);
        // On a slow machine the mix counts may arrive after the first cells were made: the list then gets
        // a new copy (new cells) and puts back its stored offset. So the group's switch is waited for, in view
        // and laid out, then looked up again and clicked in one step, with no turn of the event loop between
        // that could put another strip under the pointer (tryVerify calls its function once more when done,
        // so the click stays out of it); its driver is then watched, whatever becomes of the cell.
        const groupSwitchInView = () => {
            const strip = stripOf(isGroup);
            if (!strip || !details.restored)
                return null;
            const button = strip.onOffButton;
            const at = button.mapToItem(details, button.width / 2, button.height / 2);
            if (at.x <= 0 || at.x >= details.width) {
                details.list.contentX = strip.parent.x;
                return null;
            }
            for (let it = button; it; it = it.parent) {
                if (isPolishScheduled(it))
                    return null;
            }
            return strip;
        };
        const clickGroupSwitch = () => {
            tryVerify(() => !!groupSwitchInView(), patience, "the group's switch in view");
            const strip = groupSwitchInView();
            mouseClick(strip.onOffButton);
            return strip.sendPackage.assignDriver;
        };
        tryCompare(clickGroupSwitch(), "value", 1, patience, "the group's send on");
        tryCompare(clickGroupSwitch(), "value", 0, patience, "and off again");
        details.list.contentX = details.list.originX + 3 * details.cellWidth;
        compare(panel.sendsDetailContentX, 3 * details.cellWidth);
        panel.selectSends();
        waitForPage("qrc:/RoutingOverviewPage.qml");
        panel.selectSends();
        const again = waitForPage("qrc:/SendsDetail.qml");
        tryVerify(() => Math.abs(again.list.contentX - again.list.originX - 3 * again.cellWidth) < 1, patience, "the offset comes back");
        MixerFeed.setMixCounts(0, 0);
    }

    // The DCA bank's "Assign" on tile 3 sets bit 2 of the input's DCA field; its overview cell lights.
    function test_dcaBankAssign_data() {
        return [{
                "tag": "DCA 3",
                "bank": "dcaBank",
                "tile": "dcaTile2",
                "param": dcaAssignParam,
                "driver": "dcaBfAssignDriver",
                "bit": 2
            }, {
                "tag": "mute group 5",
                "bank": "muteBank",
                "tile": "muteTile4",
                "param": muteAssignParam,
                "driver": "muteGroupBfAssignDriver",
                "bit": 4
            }];
    }
    function test_dcaBankAssign(data) {
        const input = channels.inputChannels.get(6);
        select(input);
        panel.selectDcaMuteGroup();
        const bankPage = waitForPage("qrc:/RoutingDcaMuteBankGroup.qml");
        const tile = findChild(findChild(bankPage, data.bank), data.tile);
        verify(tile);
        const driver = input[data.driver];
        const mask = 1 << data.bit;
        verify((driver.value & mask) === 0);
        click(tile.assignButton);
        verify((driver.value & mask) !== 0);
        verify(tile.assignButton.on);
        TestConsole.runTicks();
        tryVerify(() => TestConsole.mirrorMixValueOf(mixerDest, data.param, input.channelIndex, data.bit) === 1, patience, "in the mirror");
        const side = sidePanelStrip();
        const cell = findChild(findChild(side, data.bank === "dcaBank" ? "dcaAssignOverview" : "muteAssignOverview"), "dcaMuteCell" + data.bit);
        compare(cell.color, theme().velloq.routingStripItemSkin.dcaMuteCellColor(true));
        click(tile.assignButton);
        verify((driver.value & mask) === 0);
        TestConsole.runTicks();
        tryVerify(() => TestConsole.mirrorMixValueOf(mixerDest, data.param, input.channelIndex, data.bit) === 0, patience);
    }
    function theme() {
        return window.theme;
    }

    // "View" on DCA tile 8 opens the popup of DCA 8, whatever channel is selected; its buttons write bit 7.
    function test_viewPopup() {
        select(channels.inputChannels.get(1));
        panel.selectDcaMuteGroup();
        const bankPage = waitForPage("qrc:/RoutingDcaMuteBankGroup.qml");
        click(findChild(findChild(bankPage, "dcaBank"), "dcaTile7").viewButton);
        const popups = findChild(window.contentItem, "popupManager").popups();
        compare(popups.length, 1);
        const popup = popups[0].object;
        compare(popup.channel, channels.dcaChannels.get(7));
        compare(popup.assign.isPopup, true);
        compare(findChild(popup, "popupTitle").text, channels.dcaChannels.get(7).shortDesignator + " Assign");
        compare(popup.leftMargin, panel.globalCoordinatesX);
        compare(popup.popupWidth, panel.width);
        const loader = popup.assign.gridLoader;
        tryCompare(loader, "status", Loader.Ready);
        compare(loader.gridBackgroundSource, "", "no folder picture in the popup");
        const input = channels.inputChannels.get(9);
        const grid = findChild(loader.item, "inputGrid");
        // Laid out for the popup's size before a person's press reaches it.
        Frame.drawn(popup);
        grid.forceLayout();
        let button = null;
        for (const child of Array.from(grid.children)) {
            if (child.channel === input)
                button = child;
        }
        verify(button);
        verify(!button.isOn);
        click(button);
        verify((input.dcaBfAssignDriver.value & 0x80) !== 0);
        verify(button.isOn);
        TestConsole.runTicks();
        tryVerify(() => TestConsole.mirrorMixValueOf(mixerDest, dcaAssignParam, input.channelIndex, 7) === 1, patience);
        click(button);
        TestConsole.runTicks();
        tryVerify(() => TestConsole.mirrorMixValueOf(mixerDest, dcaAssignParam, input.channelIndex, 7) === 0, patience);
    }

    // "View" opened again shows in the frame and page the last one closed left, as a new popup would: the
    // group of the tile pressed, its title and its first tab, and its buttons write that group's bit.
    function test_viewPopupShownAgain() {
        select(channels.inputChannels.get(1));
        panel.selectDcaMuteGroup();
        const bankPage = waitForPage("qrc:/RoutingDcaMuteBankGroup.qml");
        const manager = findChild(window.contentItem, "popupManager");
        const open = (bank, tile) => {
            click(findChild(findChild(bankPage, bank), tile).viewButton);
            const popups = manager.popups();
            compare(popups.length, 1);
            return popups[0];
        };
        const first = open("dcaBank", "dcaTile7");
        const firstId = first.globalId;
        const content = first.object;
        content.assign.selectTab(DcaMuteGroupAssign.SubPage.Mixes);
        tryCompare(content.assign.gridLoader, "source", "qrc:/DcaMuteGroupMixesView.qml", patience);
        click(findChild(content, "closeButton"));
        tryVerify(() => manager.popups().length === 0, patience, "closed");
        const again = open("muteBank", "muteTile2");
        verify(again === first, "shown in the frame the first left");
        verify(again.object === content, "and in its page");
        verify(again.globalId > firstId, "numbered as a new popup");
        const group = channels.muteGroupChannels.get(2);
        compare(content.channel, group);
        compare(findChild(content, "popupTitle").text, group.shortDesignator + " Assign");
        compare(content.assign.currentSubPage, DcaMuteGroupAssign.SubPage.Input, "on the first tab");
        const loader = content.assign.gridLoader;
        tryCompare(loader, "source", "qrc:/InputChannelsButtonsView.qml", patience);
        tryCompare(loader, "status", Loader.Ready, patience);
        const input = channels.inputChannels.get(9);
        const grid = findChild(loader.item, "inputGrid");
        Frame.drawn(content);
        grid.forceLayout();
        const button = Array.from(grid.children).find(child => child.channel === input);
        verify(button && !button.isOn);
        const dcaBits = input.dcaBfAssignDriver.value;
        click(button);
        compare(input.muteGroupBfAssignDriver.value & 0x04, 0x04, "the mute group's bit");
        compare(input.dcaBfAssignDriver.value, dcaBits, "no DCA's bit");
        click(button);
        compare(input.muteGroupBfAssignDriver.value & 0x04, 0);
        click(findChild(content, "closeButton"));
        tryVerify(() => manager.popups().length === 0, patience, "closed again");
    }

    PopupEscapeWalker {
        id: escapeWalker
        test: testCase
        window: testCase.window
    }
    // Escape leaves a DCA's assignment popup as its close control does, and a DCA's and a mute group's name
    // editors as a press beside them does: the names and the assignments kept.
    function test_escapeLeavesTheAssignPopupAndTheNameEditors_data() {
        const tile = (bank, bankName, name) => findChild(findChild(bank, bankName), name);
        return [{
                "tag": "DCA 8 Assign",
                "open": bank => click(tile(bank, "dcaBank", "dcaTile7").viewButton)
            }, {
                "tag": "Enter DCA name for:",
                "open": bank => click(Array.from(tile(bank, "dcaBank", "dcaTile7").children).find(child => String(child.source).endsWith("ChannelInfoRect.qml")).item)
            }, {
                "tag": "a mute group's name",
                "open": bank => click(Array.from(tile(bank, "muteBank", "muteTile4").children).find(child => child.openEditor !== undefined && child.visible))
            }];
    }
    function test_escapeLeavesTheAssignPopupAndTheNameEditors(data) {
        const input = channels.inputChannels.get(1);
        select(input);
        panel.selectDcaMuteGroup();
        const bankPage = waitForPage("qrc:/RoutingDcaMuteBankGroup.qml");
        const names = () => [channels.dcaChannels.get(7).channelName, channels.allMuteGroupChannels.get(4).channelName].join("|");
        const kept = names();
        const assigned = input.dcaBfAssignDriver.value;
        escapeWalker.check("", () => data.open(bankPage), () => names() === kept && input.dcaBfAssignDriver.value === assigned);
    }

    // From a DCA strip: the assignment page with its four tabs; a tab's dot turns red with a member.
    function test_assignFromStrip() {
        const dca = channels.dcaChannels.get(1);
        select(dca);
        panel.selectDcaMuteGroupStripRouting();
        const assign = waitForPage("qrc:/DcaMuteGroupAssign.qml");
        compare(assign.isPopup, false);
        compare(assign.channel, dca);
        const tabs = findChild(assign, "subPageTabs");
        const labels = [];
        for (let i = 0; i < 4; ++i)
            labels.push(assign.labelForIndex(i));
        compare(labels, ["Inputs", "Mixes", "FX", "Matrices"]);
        compare(assign.subPageHasMember, [false, false, false, false]);
        const input = channels.inputChannels.get(0);
        input.dcaBfAssignDriver.setAssignState(true, 1);
        compare(assign.subPageHasMember, [true, false, false, false]);
        const ret = channels.fxReturns.get(0);
        ret.dcaBfAssignDriver.setAssignState(true, 1);
        compare(assign.subPageHasMember, [true, false, true, false]);
        for (let i = 0; i < 4; ++i) {
            assign.selectTab(i);
            tryCompare(assign.gridLoader, "status", Loader.Ready);
            compare(assign.gridLoader.gridBackgroundSource, "qrc:/FolderBackground");
        }
        input.dcaBfAssignDriver.setAssignState(false, 1);
        ret.dcaBfAssignDriver.setAssignState(false, 1);
        compare(assign.subPageHasMember, [false, false, false, false]);
        verify(tabs);
    }

    // A DCA or a mute group chosen from its bank of the tray: the routing page shows the bank's overview,
    // the group's strip lists exactly its members' name plates, and a touch on it opens the group's
    // assignment page.
    function test_groupStripOverview_data() {
        return [{
                "tag": "DCA 8",
                "bank": 3,
                "group": () => channels.dcaChannels.get(7),
                "driver": "dcaBfAssignDriver"
            }, {
                "tag": "mute group 1",
                "bank": 4,
                "group": () => channels.muteGroupChannels.get(0),
                "driver": "muteGroupBfAssignDriver"
            }];
    }
    function test_groupStripOverview(data) {
        const group = data.group();
        verify(group, "the group exists");
        const bit = group.channelNumber - 1;
        const members = [channels.inputChannels.get(2), channels.inputChannels.get(11), channels.inputChannels.get(29)];
        const outsider = channels.inputChannels.get(4);
        for (const member of members)
            member[data.driver].setAssignState(true, bit);
        page.channelBankSelectionIndex = data.bank;
        select(group);
        verify(panel.showingRoutingOverview);
        const strip = overviewStrip(group);
        const overview = strip.content.item;
        compare(overview.channel, group);
        Frame.drawn(overview);
        const plates = () => Array.from(overview.list.contentItem.children).filter(item => item.qtObject !== undefined && item.visible && item.height > 0).sort((a, b) => a.y - b.y);
        tryVerify(() => plates().length === members.length, patience, "a plate per member");
        compare(plates().map(item => item.qtObject), members);
        verify(plates().every(item => item.height === overview.plateHeight && item.y + item.height <= overview.list.contentHeight));
        verify(overview.visible && overview.width > 0 && overview.height > 0, "the overview shows");
        verify(!plates().some(item => item.qtObject === outsider));
        // Only a member has its name plate made: the rows of the other channels are empty.
        const platesUnder = item => Array.from(item.children).reduce((count, child) => count + (child.channel !== undefined && child.colourId !== undefined ? 1 : 0) + platesUnder(child), 0);
        const rows = Array.from(overview.list.contentItem.children).filter(item => item.qtObject !== undefined);
        verify(rows.length > members.length, "a row for every channel that can be a member");
        compare(rows.filter(item => !members.includes(item.qtObject)).reduce((count, item) => count + platesUnder(item), 0), 0, "plates of channels that are no members");
        compare(rows.filter(item => members.includes(item.qtObject)).map(platesUnder), members.map(() => 1));
        click(findChild(overview, "stripOverviewArea"));
        compare(channels.selected.channel, group);
        verify(panel.showingDcaMuteGroupAssignFromStrip);
        const assign = waitForPage("qrc:/DcaMuteGroupAssign.qml");
        compare(assign.channel, group);
        verify(assign.visible);
        panel.deselect();
        for (const member of members)
            member[data.driver].setAssignState(false, bit);
        page.channelBankSelectionIndex = 0;
    }

    function test_settingsByType_data() {
        return [{
                "tag": "input",
                "channel": () => channels.inputChannels.get(0),
                "left": "Direct Out",
                "right": "Global Direct Out Settings",
                "picker": 7,
                "label": "Source",
                "buttons": ["Follow Fader", "Follow Mute", "Follow DCA Fader", "Follow DCA Mute", "Follow Mute Group"]
            }, {
                "tag": "group",
                "channel": () => channels.groupChannels.get(0),
                "left": "Output Bal",
                "right": "Group Settings",
                "picker": 0,
                "buttons": ["All On", "All Off"]
            }, {
                "tag": "aux",
                "channel": () => channels.mixChannels.get(0),
                "left": "Output Bal",
                "right": "Aux Send Settings",
                "picker": 4,
                "label": "",
                "buttons": ["All On", "All Off", "All Pre", "All Post"]
            }];
    }
    function test_settingsByType(data) {
        MixerFeed.setMixCounts(4, 4, true);
        select(data.channel());
        panel.selectSettings();
        const settings = waitForPage("qrc:/RoutingSettings.qml");
        compare(settings.leftTitle, data.left);
        compare(settings.rightPanel.title, data.right);
        compare(settings.sourcePicker.parent.visible, data.picker > 0);
        if (data.picker > 0) {
            compare(settings.sourceModel.items.count, data.picker);
            compare(settings.sourceModel.modelName, data.label);
        }
        const shown = [];
        const walk = item => {
            if (item.objectName.startsWith("rowButton_") && item.visible)
                shown.push(item.objectName.substring(10));
            for (const child of Array.from(item.children))
                walk(child);
        };
        walk(settings.buttonRows);
        compare(shown.sort(), data.buttons.slice().sort());
        MixerFeed.setMixCounts(0, 0);
    }

    // The direct out: its level on the input's source trim, and "Post Gate" writes 2 to the tap point.
    function test_directOut() {
        const input = channels.inputChannels.get(0);
        panel.selectSettings();
        const settings = waitForPage("qrc:/RoutingSettings.qml");
        compare(settings.trimControl.driver, input.sourceTrimDriver);
        compare(settings.trimControl.ccDriver, input.sourceTrimCCDriver);
        compare(settings.trimControl.text, ConnectionInterface.unitsHelper.getStringForValue(input.sourceTrimDriver.value, UnitsHelper.GAIN_OFFSET_DB_KX_ROUNDING, 0));
        const picker = settings.sourcePicker;
        const model = settings.sourceModel;
        let gate = -1;
        for (let i = 0; i < model.items.count; ++i) {
            if (model.items.get(i).buttonText === "Post Gate")
                gate = i;
        }
        verify(gate >= 0);
        picker.pick(gate);
        compare(settings.sourceDriver.value, 2);
        compare(model.currentIndex, gate);
        settings.sourceDriver.value = 0;
        compare(model.currentIndex, model.indexForValue(0), "the picker follows the driver");
        const follow = findChild(settings.buttonRows, "rowButton_Follow Fader");
        const driver = settings.holder.directOutFollowFaderDriver;
        const before = driver.value;
        click(findChild(follow, "switch"));
        compare(!!driver.value, !before);
        click(findChild(follow, "switch"));
        compare(!!driver.value, !!before);
    }

    // A channel of every type selected on both pages shows its page or nothing, and logs nothing.
    function test_sweepEveryType_data() {
        return [{
                "tag": "processing",
                "page": MenuManager.Processing
            }, {
                "tag": "routing",
                "page": MenuManager.Routing
            }];
    }
    function test_sweepEveryType(data) {
        menu.selectedPage = data.page;
        const hidden = channels.fxReturns.get(1);
        hidden.stripIsVisible = false;
        const everyType = [channels.inputChannels.get(0), channels.mixChannels.get(0), channels.groupChannels.get(0), channels.fxReturns.get(0), hidden, channels.fxSends.get(0), channels.duvReturns.get(0), channels.duvSends.get(0), channels.matrixChannels.get(0), channels.mainLRChannel, channels.dcaChannels.get(0), channels.muteGroupChannels.get(0), channels.muteGroupArrayChannels.get(0), channels.softKeyChannels.get(0), channels.softKeyArrayChannels.get(0), channels.midiChannels.get(0), channels.spacerChannel, channels.unusedChannel];
        // The routing page keeps the bar at the bottom; the processing page shows another left column there.
        for (const swipe of (data.page === MenuManager.Processing ? ["middle", "bottom"] : ["bottom"])) {
            if (data.page === MenuManager.Processing)
                page.swipeButton.state = swipe;
            for (const channel of everyType) {
                verify(channel, "a channel of each type");
                select(channel);
                for (const element of ["selectSettings", "selectSends", "selectMatrixSources", "selectDcaMuteGroup", "selectDcaMuteGroupStripRouting", "deselect"]) {
                    panel[element]();
                    wait(0);
                    if (panel.shownLoader.status === Loader.Loading)
                        tryVerify(() => panel.shownLoader.status !== Loader.Loading, patience);
                }
                if (page.west.middleContent.status === Loader.Loading)
                    tryVerify(() => page.west.middleContent.status !== Loader.Loading, patience);
            }
        }
        hidden.stripIsVisible = true;
        select(channels.inputChannels.get(0));
    }

    PopupTargetWalker {
        id: targetWalker
        test: testCase
        window: testCase.window
    }
    // A DCA's or a mute group's assignment popup writes the channel of the button pressed, which names it:
    // the console selecting another channel under the popup changes nothing of that, and inputs made a
    // stereo pair lay the buttons out again, each still writing its own channel. Input 7's button is
    // pressed.
    function test_assignPopupWritesWhatItNames_data() {
        return [{
                "tag": "DCA 8",
                "bank": "dcaBank",
                "tile": "dcaTile7"
            }, {
                "tag": "mute group 5",
                "bank": "muteBank",
                "tile": "muteTile4"
            }];
    }
    readonly property string assignKind: "dcaMuteAssign"
    // The file walks every kind the walker gives it.
    function test_kindsWalked() {
        targetWalker.checkWalked("routing/tst_routingpage.qml", [{
                    "popup": assignKind
                }]);
    }
    function test_assignPopupWritesWhatItNames(data) {
        const inputs = channels.inputChannels;
        const ways = [targetWalker.ways.consoleChannelWay(inputs.get(0), inputs.get(1)), targetWalker.ways.inputPairWay(inputs.get(5), 2)];
        const pressed = inputs.get(6);
        const buttonOf = popup => {
            const grid = findChild(popup.assign.gridLoader.item, "inputGrid");
            grid.forceLayout();
            return Array.from(grid.children).find(child => child.channel === pressed) || null;
        };
        targetWalker.check({
                "tag": data.tag,
                "popup": assignKind,
                "name": "",
                "targets": () => [pressed],
                "open": () => {
                    if (String(panel.pageLoader.source) !== "qrc:/RoutingDcaMuteBankGroup.qml")
                        panel.selectDcaMuteGroup();
                    const bankPage = waitForPage("qrc:/RoutingDcaMuteBankGroup.qml");
                    click(findChild(findChild(bankPage, data.bank), data.tile).viewButton);
                },
                "answer": popup => {
                    tryCompare(popup.assign.gridLoader, "status", Loader.Ready);
                    Frame.drawn(popup);
                    click(buttonOf(popup));
                },
                "text": popup => targetWalker.textsIn(buttonOf(popup))
            }, ways);
    }
}
