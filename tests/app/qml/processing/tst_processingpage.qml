// The processing page in the real main window of an offline session: the swipe handle's drags, snaps
// and desktop clicks, the bar's trip to the routing page and back, the clean-up, a bad state, the
// screen of the selected tab (and a tab list that lags), the left column's bank and layer choices with
// the rename dialog's default list, the tray's whole-pixel strips and per-bank scroll memory, the spring
// menu, and the DCA assignment of the channel tab written through to the mirror.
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
    name: "ProcessingPage"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var manager: ConnectionInterface.connectionManager
    readonly property var normal: manager.normalConnection
    readonly property var menu: ConnectionInterface.menu
    readonly property var channels: ConnectionInterface.channelManager
    readonly property var layers: ConnectionInterface.layerManager
    property var window: null
    property var page: null
    // The rename dialog finds the main page by this name, as in the window.
    readonly property var mainPage: window ? window.mainPage : null
    readonly property Item theme: window ? window.theme : null
    readonly property int mixerDest: 7
    readonly property int dcaAssignParam: 29

    SignalSpy {
        id: barSpy
        target: testCase.menu
        signalName: "barPositionChanged"
    }

    function initTestCase() {
        PersistentLocalSettings.eulaAccepted.value = true;
        compare(windowComponent.status, Component.Ready, windowComponent.errorString());
        window = windowComponent.createObject(null, {
                "width": 2048,
                "height": 1426
            });
        verify(window);
        Frame.drawn(window.contentItem);
        verify(!findChild(window.contentItem, "processingPage"), "the start-up makes no processing page");
        normal.isOffline = true;
        normal.startingEditorSignal();
        tryVerify(() => window.mainPage.visible, 10000, "the offline session is up");
        tryVerify(() => !!findChild(window.contentItem, "processingPage"), 10000, "the session opens on the processing page");
        page = findChild(window.contentItem, "processingPage");
        verify(page.visible);
        Frame.drawn(page);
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
        menu.selectedPage = MenuManager.Processing;
        page.swipeButton.state = "middle";
        page.channelBankSelectionIndex = 0;
        page.customSelectionIndex = -1;
        page.west.layersToggleState = "std";
        page.west.closeSpringBankMenu();
        channels.selected.channel = channels.inputChannels.get(0);
        barSpy.clear();
    }

    function handleCentre() {
        const handle = page.swipeButton;
        return handle.mapToItem(page, handle.width / 2, handle.height / 2);
    }
    // A drag of the handle by dy page pixels in steps, released where it ends.
    function dragHandle(dy) {
        const start = handleCentre();
        mousePress(page, start.x, start.y);
        const steps = 10;
        for (let i = 1; i <= steps; ++i)
            mouseMove(page, start.x, start.y + dy * i / steps, -1, Qt.LeftButton);
        mouseRelease(page, start.x, start.y + dy, Qt.LeftButton);
    }

    function test_swipe_data() {
        return [{
                "tag": "up past the threshold",
                "to": () => page.topSwipePosition,
                "state": "top"
            }, {
                "tag": "up by more than the handle but short of the threshold",
                "to": () => page.middleSwipePosition - 1.5 * page.swipeButton.height,
                "state": "middle"
            }, {
                "tag": "down past the threshold",
                "to": () => page.bottomSwipePosition,
                "state": "bottom"
            }, {
                "tag": "down by more than the handle but short of the threshold",
                "to": () => page.middleSwipePosition + 1.5 * page.swipeButton.height,
                "state": "middle"
            }, {
                "tag": "a short drag snaps back",
                "to": () => page.middleSwipePosition + 0.5 * page.swipeButton.height,
                "state": "middle"
            }];
    }
    function test_swipe(data) {
        const handle = page.swipeButton;
        compare(handle.y, page.middleSwipePosition);
        dragHandle(data.to() - handle.y);
        compare(handle.state, data.state);
        compare(menu.barPosition, data.state, "written to the menu manager");
        verify(!handle.dragging);
        verify(!ConnectionInterface.guiResizing, "the resize flag follows the drag");
        tryCompare(handle, "y", handle.positionOf(data.state), 2000, "the handle sits at its state's place");
        if (data.state === "middle")
            compare(barSpy.count, 0, "no change announced");
        compare(page.bar.y + page.bar.height / 2, handle.y + handle.height / 2, "the bar follows the handle");
        compare(page.topPanel.visible, data.state !== "top");
    }

    // Desktop mode: a click on a third of the handle moves the bar there without a drag.
    function test_desktopClick_data() {
        return [{
                "tag": "lower third",
                "fraction": 0.9,
                "state": "bottom"
            }, {
                "tag": "upper third",
                "fraction": 0.1,
                "state": "top"
            }, {
                "tag": "middle third",
                "fraction": 0.5,
                "state": "middle"
            }];
    }
    function test_desktopClick(data) {
        const handle = page.swipeButton;
        verify(handle.seperateClickRegions, "desktop mode");
        if (data.state === "middle")
            handle.state = "top";
        mouseClick(handle, handle.width / 2, handle.height * data.fraction);
        compare(handle.state, data.state);
        compare(menu.barPosition, data.state);
    }

    function test_badStateMovesNothing() {
        const handle = page.swipeButton;
        const y = handle.y;
        ignoreWarning(/Bad State/);
        handle.state = "sideways";
        compare(handle.y, y);
        compare(menu.barPosition, "middle");
        handle.state = "middle";
    }

    // The routing page forces the bar to the bottom; back on processing it returns, even to the top. Leaving
    // the routing page for another page returns it there, out of sight; the mix panel's name box bounces
    // when the bar moves to or from the bottom, and only where it is seen.
    function test_routingPageForcesTheBottom_data() {
        return [{
                "tag": "from the middle",
                "state": "middle"
            }, {
                "tag": "from the top",
                "state": "top"
            }, {
                "tag": "through the meters page",
                "state": "top",
                "through": "Meters"
            }];
    }
    function test_routingPageForcesTheBottom(data) {
        const titleBar = window.mainPage.titleBar;
        const bounce = findChild(page.mixPanel, "nameBounce");
        verify(bounce);
        page.swipeButton.state = data.state;
        mouseClick(findChild(titleBar, "pageButton_Routing"));
        compare(menu.selectedPage, MenuManager.Routing);
        compare(menu.barPosition, "bottom");
        verify(!page.swipeButton.visible, "no handle on the routing page");
        verify(!page.topPanel.visible);
        tryVerify(() => page.routingPanel && page.routingPanel.visible, 5000, "the routing page shows");
        // The bar's move to the bottom bounced the name box, in sight.
        bounce.complete();
        if (data.through) {
            mouseClick(findChild(titleBar, "pageButton_" + data.through));
            verify(!page.visible);
            verify(page.isProcessing, "the page holds the routing layout after the routing page was left");
            compare(menu.barPosition, data.state);
            // (The bounce is decided once the page change is taken up: after the events it queued.)
            wait(0);
            verify(!bounce.running, "the name box bounced out of sight");
        }
        mouseClick(findChild(titleBar, "pageButton_Processing"));
        compare(menu.barPosition, data.state);
        verify(page.swipeButton.visible);
        if (data.through) {
            wait(0);
            verify(!bounce.running, "the name box bounced with no move of the bar");
        } else {
            tryVerify(() => bounce.running, 5000, "the bar's move did not bounce the name box");
        }
        bounce.complete();
    }

    function test_cleanupResetsBarAndBank() {
        page.swipeButton.state = "top";
        page.channelBankSelectionIndex = 2;
        page.lastProcessingBarState = "top";
        manager.cleanupSignal();
        compare(page.swipeButton.state, "middle");
        compare(page.lastProcessingBarState, "middle");
        compare(page.channelBankSelectionIndex, 0);
        compare(page.customSelectionIndex, -1);
        compare(page.west.layersToggleState, "std");
    }

    // Exactly the place of the selected tab shows; an index the tab list has not reached changes nothing.
    function test_screenOfTheSelectedTab() {
        const list = menu.processingTypeList;
        verify(list.count > 1);
        const places = ["processingPEQContent", "processingHPFContent", "processingInsertContent", "processingChannelContent", "processingGateContent", "processingCompressorContent", "processingGEQContent"].map(name => findChild(page.topPanel, name));
        for (let i = 0; i < list.count; ++i) {
            menu.selectedProcessingIndex = i;
            const shown = places.filter(place => place.visible);
            compare(shown.length, 1, "tab " + i);
            compare(shown[0].typeId, list.get(i).typeId);
            compare(shown[0].state, "normal");
        }
        const before = page.topPanel.shownType;
        menu.selectedProcessingIndex = list.count;
        menu.forceRefreshSelectedProcessingIndexSignal();
        compare(page.topPanel.shownType, before, "the lagging list changes no screen");
        // The bar at the bottom extends the screen that shows; a hidden one keeps its state until it shows.
        menu.selectedProcessingIndex = 0;
        const shownPlace = places.filter(place => place.visible)[0];
        const hidden = places.filter(place => !place.visible && menu.getProcessingTypeIndex(place.typeId) >= 0);
        verify(hidden.length > 3);
        page.swipeButton.state = "bottom";
        compare(shownPlace.state, "extended");
        for (const place of hidden)
            compare(place.state, "normal", place.objectName + " followed the bar while hidden");
        for (const place of hidden) {
            menu.selectedProcessingIndex = menu.getProcessingTypeIndex(place.typeId);
            compare(place.state, "extended", place.objectName + " shown");
        }
        menu.selectedProcessingIndex = 0;
        page.swipeButton.state = "middle";
    }

    // The loaders under a place that are active, with what they made, walked through every level.
    function activeLoaders(item, found) {
        for (let c = 0; c < item.children.length; ++c) {
            const child = item.children[c];
            if (child.sourceComponent !== undefined && child.asynchronous !== undefined && child.item)
                found.push({
                        "loader": child,
                        "item": child.item
                    });
            activeLoaders(child, found);
        }
        return found;
    }

    // A screen once built keeps what it made while another tab shows: going back rebuilds nothing.
    function test_screensKeptAcrossTabs() {
        const list = menu.processingTypeList;
        const kept = [];
        for (let i = 0; i < list.count; ++i) {
            menu.selectedProcessingIndex = i;
            Frame.drawn(page);
        }
        for (let i = 0; i < list.count; ++i) {
            menu.selectedProcessingIndex = i;
            let place = null;
            for (let c = 0; c < page.topPanel.children.length; ++c) {
                if (page.topPanel.children[c].visible)
                    place = page.topPanel.children[c];
            }
            verify(place, "tab " + i);
            for (const entry of activeLoaders(place, []))
                kept.push({
                        "tab": i,
                        "name": entry.loader.objectName,
                        "loader": entry.loader,
                        "item": entry.item
                    });
        }
        verify(kept.length > 4, "the walk found the screens' loaders");
        for (let i = 0; i < list.count; ++i)
            menu.selectedProcessingIndex = i;
        for (const entry of kept) {
            menu.selectedProcessingIndex = entry.tab;
            verify(entry.loader.item === entry.item, "tab " + entry.tab + " rebuilt " + entry.name);
        }
        menu.selectedProcessingIndex = 0;
    }

    // The tab list writes the menu's index; the menu's restore moves the list without a write back.
    function test_tabList() {
        const tabs = page.west.tabList;
        verify(tabs.visible);
        const row = tabs.itemHeight;
        mouseClick(tabs, tabs.width / 2, row * 1.5);
        compare(menu.selectedProcessingIndex, 1);
        menu.selectedProcessingIndex = 0;
        menu.forceRefreshSelectedProcessingIndexSignal();
        compare(tabs.currentIndex, 0);
        compare(menu.selectedProcessingIndex, 0);
    }

    // With no channel selected (the no-selection channel, as a clean-up or a gone channel leaves it) the
    // name plate holds no list and nothing is reported.
    function test_noSelectionReportsNothing() {
        ErrorCapture.start(true);
        channels.selected.channel = channels.unusedChannel;
        compare(findChild(page.west, "westNamePlate").parentContainerChannels, null);
        channels.selected.channel = channels.inputChannels.get(1);
        compare(findChild(page.west, "westNamePlate").parentContainerChannelIndex, 1);
        compare(ErrorCapture.stop().filter(line => line.indexOf("ERROR: ") >= 0), []);
    }

    function test_offlineOffersTheLayers() {
        const west = page.west;
        verify(!west.isCustomStrip);
        compare(west.layersToggle.text, "Layers");
        mouseClick(west.layersToggle);
        compare(west.layersToggle.text, "Standard");
        verify(west.customList.visible);
        verify(!west.standardList.visible);
        const texts = [];
        for (let i = 0; i < west.customList.model.count; ++i)
            texts.push(west.customList.model.get(i).buttonText);
        compare(texts, ["Layer A", "Layer B", "Layer C", "Layer D", "Layer E", "Layer F"]);
    }

    // The left column's choices, and the rename dialog's default list that follows them.
    function test_bankChoices() {
        const west = page.west;
        const dialogComponent = Qt.createComponent("qrc:/ChannelRenameDialog.qml");
        compare(dialogComponent.status, Component.Ready, dialogComponent.errorString());
        const dialog = createTemporaryObject(dialogComponent, testCase);
        mouseClick(west.layersToggle);
        const row = west.customList.itemHeight;
        mouseClick(west.customList, west.customList.width / 2, row * 1.5);
        compare(page.customSelectionIndex, 1);
        compare(page.channelBankSelectionIndex, -1);
        compare(west.layersToggleState, "custom");
        compare(page.channelBank.channels, layers.getLayerChannels(1, false));
        compare(dialog.channels, layers.getLayerChannels(1, false), "the dialog's default list follows");
        mouseClick(west.layersToggle);
        verify(west.standardList.visible);
        mouseClick(west.standardList, west.standardList.width / 2, row * 1.5);
        compare(page.channelBankSelectionIndex, 1);
        compare(page.customSelectionIndex, -1);
        compare(west.layersToggleState, "std");
        compare(west.standardList.currentIndex, 1);
        compare(west.customList.currentIndex, -1);
        compare(page.channelBank.channels, layers.stdBankTypeList.get(1).channelList);
        compare(dialog.channels, layers.stdBankTypeList.get(1).channelList);
    }

    // Strips are whole pixels wide and the tray is centred in its host.
    function test_wholePixelStrips_data() {
        return [{
                "tag": "8 strips",
                "count": 8
            }, {
                "tag": "7 strips",
                "count": 7
            }, {
                "tag": "12 strips",
                "count": 12
            }];
    }
    function test_wholePixelStrips(data) {
        const stored = PersistentLocalSettings.numberOfChannelsInTray.value;
        PersistentLocalSettings.numberOfChannelsInTray.value = data.count;
        const bank = page.channelBank;
        const gap = bank.gap;
        compare(bank.stripWidth, Math.round((bank.width - (data.count + 1) * gap) / data.count));
        compare(bank.tray.channelWidth, bank.stripWidth);
        compare(bank.tray.width, gap * (data.count - 1) + bank.stripWidth * data.count);
        verify(Math.abs(bank.tray.x - (bank.width - bank.tray.width) / 2) <= 0.5);
        PersistentLocalSettings.numberOfChannelsInTray.value = stored;
    }

    // Each bank keeps where it was scrolled to, at once: its tray is put back as it was left.
    function test_scrollMemoryPerBank() {
        const bank = page.channelBank;
        const inputs = bank.tray;
        inputs.setLeftmostVisibleItemIndex(9);
        compare(inputs.leftmostVisibleItemIndex, 9);
        page.channelBankSelectionIndex = 1;
        compare(bank.tray.channels, layers.stdBankTypeList.get(1).channelList);
        compare(inputs.parent, null, "the tray of the inputs waits off the window");
        compare(bank.tray.leftmostVisibleItemIndex, 0, "another bank starts where it was left");
        page.channelBankSelectionIndex = 0;
        compare(bank.tray, inputs);
        compare(bank.tray.leftmostVisibleItemIndex, 9, "the inputs come back at strip 9");
        bank.tray.setLeftmostVisibleItemIndex(0);
    }

    // A tray parked and put back, with or without a frame drawn while it was away, draws every shape it
    // holds with one made in the window again, never with one drawn before it left: Qt may give a shape
    // that comes back a node at the address of the one it lost, and fill it as if it were the old one.
    function test_shapesOfATrayPutBack() {
        const bank = page.channelBank;
        const shapesOf = item => {
            let found = [];
            if (item.rendererType !== undefined && item.containsMode !== undefined)
                found.push(item);
            for (const child of Array.from(item.children))
                found = found.concat(shapesOf(child));
            return found;
        };
        const inputs = bank.tray;
        Frame.drawn(page);
        let drawn = shapesOf(inputs);
        verify(drawn.length > 0, "the strips draw shapes");
        for (let round = 0; round < 12; ++round) {
            page.channelBankSelectionIndex = 1;
            if (round % 2)
                Frame.drawn(page);
            page.channelBankSelectionIndex = 0;
            compare(bank.tray, inputs);
            const shown = shapesOf(inputs);
            verify(shown.length > 0, "the strips draw their shapes again");
            verify(!shown.some(shape => drawn.includes(shape)), "no shape drawn before the tray left");
            Frame.drawn(page);
            drawn = shown;
        }
    }

    // The mini meters underline exactly the strips the tray shows.
    function test_goldUnderlineFollowsTheTray() {
        const tray = page.channelBank.tray;
        tray.setLeftmostVisibleItemIndex(8);
        tryCompare(page.middleContent, "leftmostVisibleIndex", 8);
        const group = findChild(page.middleContent, "miniMeterGroup1");
        verify(group);
        const underlines = [];
        for (const column of Array.from(group.children)) {
            const line = findChild(column, "goldUnderline");
            if (line)
                underlines.push(line.visible);
        }
        compare(underlines.filter(shown => shown).length, Math.min(8, page.channelBank.stripCount));
        tray.setLeftmostVisibleItemIndex(0);
    }

    // At the bottom the spring menu opens from the bank button and closes when the bar moves.
    function test_springMenu() {
        const west = page.west;
        page.swipeButton.state = "bottom";
        const button = west.bankButton;
        verify(button.visible);
        compare(button.text, "Inputs");
        mouseClick(button);
        verify(west.springMenuOpen);
        verify(!west.middleContent.visible, "the menu lies over the side panel");
        tryVerify(() => Math.abs(findChild(west, "springContent").y) < 0.5, 5000, "the menu has sprung open");
        const list = west.springCustomList;
        mouseClick(list, list.width / 2, list.itemHeight * 2.5);
        compare(page.customSelectionIndex, 2);
        compare(button.text, "Layer C");
        page.swipeButton.state = "middle";
        verify(!west.springMenuOpen, "moving the bar closes the menu");
    }

    // A DCA's channel tab is its assignment page: DCA 3 reads and writes bit 2 of each input's field.
    function test_dcaChannelTab() {
        const dca = channels.dcaChannels.get(2);
        const input = channels.inputChannels.get(4);
        channels.selected.channel = dca;
        menu.selectedProcessingIndex = menu.getProcessingTypeIndex(ProcessingType.CHANNEL);
        const content = page.topPanel.channelContent;
        verify(content.visible);
        verify(!content.preampPlace.visible);
        tryCompare(content.assignLoader, "status", Loader.Ready, 5000);
        verify(content.assignLoader.visible);
        compare(content.assignLoader.parentContainerChannelIndex, 2);
        const driver = input.dcaBfAssignDriver;
        const before = driver.value;
        verify(!content.getChannelState(input));
        content.setChannelToggleState(input, true, null);
        compare(driver.value, before | 4);
        verify(content.getChannelState(input));
        TestConsole.runTicks();
        tryVerify(() => TestConsole.mirrorMixValueOf(mixerDest, dcaAssignParam, input.channelIndex, 2) === 1, 5000, "bit 2 in the mirror");
        content.setChannelToggleState(input, false, null);
        TestConsole.runTicks();
        tryVerify(() => TestConsole.mirrorMixValueOf(mixerDest, dcaAssignParam, input.channelIndex, 2) === 0, 5000);
    }
}
