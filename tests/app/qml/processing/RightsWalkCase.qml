// The fixture of the processing page's rights walks: the real main window of a session, the processing
// screens shown for a kind of channel in a bar state, and the walker. A walk file declares its rows in
// rows() and calls walk(row) from its test function.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import PersistentLocalSettingsSingleton
import KXTest
import "qrc:/"
import ".."

KXTestCase {
    id: testCase
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var normal: ConnectionInterface.connectionManager.normalConnection
    readonly property var menu: ConnectionInterface.menu
    readonly property var channels: ConnectionInterface.channelManager
    readonly property var rights: QtUserPermissionManager
    property var window: null
    property var page: null
    readonly property alias walker: walker

    function initTestCase() {
        PersistentLocalSettings.eulaAccepted.value = true;
        PersistentLocalSettings.doubleClickMenu.value = false;
        TestConsole.installResponders();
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
    }
    RightsWalker {
        id: walker
        test: testCase
        window: testCase.window
    }

    function setBar(state) {
        page.swipeButton.state = state;
        tryCompare(menu, "barPosition", state);
    }
    function channelOfKind(kind) {
        switch (kind) {
        case "input":
            return channels.inputChannels.get(0);
        case "aux":
            for (let i = 0; i < channels.mixChannels.count; ++i) {
                if (channels.mixChannels.get(i).uiChannelType === Channel.AUX)
                    return channels.mixChannels.get(i);
            }
            return null;
        case "matrix":
            return channels.matrixChannels.get(0);
        case "main":
            return channels.mainLRChannel;
        case "group":
            return channels.groupChannels.get(0);
        case "fxReturn":
            return channels.fxReturns.get(0);
        case "duvReturn":
            return channels.duvReturns.count > 0 ? channels.duvReturns.get(0) : null;
        }
        return null;
    }
    function setType(holderName, type) {
        const driver = channels.selected.channelDrivers[holderName].typeDriver;
        if (driver.value !== type) {
            driver.value = type;
            TestConsole.runTicks();
        }
        tryCompare(driver, "value", type, 5000);
    }
    // The screen of a processing tab, shown and laid out.
    function showScreen(data) {
        page.west.setProcessingType(data.type);
        let screen = null;
        if (data.type === ProcessingType.CHANNEL) {
            tryVerify(() => page.topPanel.channelContent.visible && !!page.topPanel.channelContent.preampPlace.screen, 5000, "the preamp screen is built");
            screen = page.topPanel.channelContent;
        } else {
            const place = findChild(page.topPanel, data.place);
            tryVerify(() => place.visible && (place.screen !== undefined ? !!place.screen : true), 5000, data.place + " shows");
            screen = place.screen !== undefined ? place.screen : place;
        }
        tryVerify(() => {
                for (let node = screen; node; node = node.parent) {
                    if (!node.visible || isPolishScheduled(node))
                        return false;
                }
                return screen.width > 0 && screen.height > 0;
            }, 5000, "the screen is laid out");
        Frame.drawn(screen);
        return screen;
    }

    // The rights a row's screen lies under: inputs and groups have rights of their own, the other mixes
    // share theirs; the equalisers' extended state shows the analyser's controls, under their own rights.
    function inputOrGroup(kind) {
        return kind === "input" || kind === "group";
    }
    function eqRights(kind) {
        const rta = [rights.USER_PERMISSION_RTA_SETTINGS, rights.USER_PERMISSION_RTA_FOLLOW];
        return [inputOrGroup(kind) ? rights.USER_PERMISSION_INPUT_GRP_EQ : rights.USER_PERMISSION_MIX_EQ].concat(rta);
    }
    function processingRights(kind) {
        return [inputOrGroup(kind) ? rights.USER_PERMISSION_INPUT_GRP_PROCESSING : rights.USER_PERMISSION_MIX_PROCESSING];
    }
    // An FX or DUV return's blocks are the FX unit's: its parameters and its patch.
    function returnRights() {
        return [rights.USER_PERMISSION_FX_PARAMS, rights.USER_PERMISSION_IOPATCH_INPUT, rights.USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX];
    }
    function channelRights(kind) {
        return [inputOrGroup(kind) ? rights.USER_PERMISSION_INPUT_GRP_PREAMP : rights.USER_PERMISSION_MIX_PREAMP, rights.USER_PERMISSION_IOPATCH_INPUT].concat(processingRights(kind));
    }
    // The screens a kind of channel offers, one row each (in one bar state): the tab's place and rights.
    function offeredScreens(kind, bar) {
        const screens = [[ProcessingType.CHANNEL, "channel", "", channelRights(kind)], [ProcessingType.HPF, "HPF", "processingHPFContent", eqRights(kind)], [ProcessingType.PEQ, "PEQ", "processingPEQContent", eqRights(kind)], [ProcessingType.GEQ, "GEQ", "processingGEQContent", eqRights(kind)], [ProcessingType.GATE, "gate", "processingGateContent", processingRights(kind)], [ProcessingType.COMPRESSOR, "compressor", "processingCompressorContent", processingRights(kind)]];
        channels.selected.channel = channelOfKind(kind);
        verify(channels.selected.channel, "a channel of kind " + kind);
        return screens.filter(screen => menu.getProcessingTypeIndex(screen[0]) >= 0).map(screen => ({
                        "tag": screen[1] + " on " + kind + " at " + bar,
                        "kind": kind,
                        "bar": bar,
                        "type": screen[0],
                        "place": screen[2],
                        "denied": screen[3]
                    }));
    }
    // One row per bar state.
    function bothStates(tag, kind, type, place, denied, extra) {
        return ["middle", "bottom"].map(bar => Object.assign({
                        "tag": tag + " on " + kind + " at " + bar,
                        "kind": kind,
                        "bar": bar,
                        "type": type,
                        "place": place,
                        "denied": denied
                    }, extra || {}));
    }
    function walk(data) {
        walker.setUsers([]);
        setBar(data.bar);
        channels.selected.channel = channelOfKind(data.kind);
        if (data.holder)
            setType(data.holder, data.model);
        const screen = showScreen(data);
        const options = data.options ? data.options(screen) : {};
        // The analyser's Opacity dial and Bar/Line switch are open to a user without the RTA settings
        // right: how the analyser is drawn, not what it measures.
        if (!options.openControls)
            options.openControls = /opacityDial|barLineSwitch/;
        // The equaliser's "PEQ"/"RTA" choice is a view switch: the band panels are shown again after it.
        const toggle = findChild(screen, "peqRtaToggle");
        if (toggle && !options.restore)
            options.restore = () => {
                toggle.isToggledUp = true;
            };
        walker.check(screen, data.denied, options);
    }
}
