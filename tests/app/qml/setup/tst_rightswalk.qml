// The rights walk over the setup page in the real main window of an online session: the strip
// assignment of the custom strips, the audio tabs (PAFL, signal generator, digital I/O), the three mixer
// configuration tabs and the ganging. With the screen's right withdrawn by a users sync while it is open,
// no press, right-click or drag on any control writes anything, its popups and questions included; with
// the right held, the walk changes a value.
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
    name: "SetupRightsWalk"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var normal: ConnectionInterface.connectionManager.normalConnection
    readonly property var menu: ConnectionInterface.menu
    readonly property var layers: ConnectionInterface.layerManager
    readonly property var channels: ConnectionInterface.channelManager
    readonly property var rights: QtUserPermissionManager
    property var window: null
    property var page: null
    // The custom strips as the row found them: names and channels, kept in this computer's settings.
    property var customStrips: []

    function initTestCase() {
        PersistentLocalSettings.eulaAccepted.value = true;
        PersistentLocalSettings.otaHideMessage.value = true;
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
        tryVerify(() => window.mainPage.visible, 10000, "the main page of the offline session");
        mouseClick(findChild(window.mainPage.titleBar, "pageButton_Setup"));
        tryVerify(() => {
                page = findChild(window.contentItem, "setupPage");
                return !!page && page.visible;
            }, 5000, "the setup page");
    }
    function cleanupTestCase() {
        normal.logoutSignal();
        tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
        window.destroy();
        window = null;
    }
    function init() {
        WarningCheck.failOnWarnings();
        menu.selectedPage = MenuManager.Setup;
    }
    function cleanup() {
        customStrips.forEach((strip, index) => {
                layers.clearLayer(index, true);
                strip.channels.forEach((channel, position) => layers.insertChannelIntoLayer(index, position, channel, true));
                layers.renameCustomStrip(index, strip.name);
            });
        customStrips = [];
        ConnectionInterface.gangManager.cancel();
        ConnectionInterface.usbConfigManager.resetCache();
        ConnectionInterface.mixerConfigManager.refreshInputStereoStatus();
        ConnectionInterface.mixerConfigManager.refreshMixStereoStatus();
    }

    RightsWalker {
        id: walker
        test: testCase
        window: testCase.window
    }

    // The screen laid out, with every ancestor shown.
    function settled(screen) {
        tryVerify(() => {
                for (let node = screen; node; node = node.parent) {
                    if (!node.visible || isPolishScheduled(node))
                        return false;
                }
                return screen.width > 0;
            }, 5000, "the screen is laid out");
        Frame.drawn(screen);
        return screen;
    }
    // The custom strip being edited holds a few channels, so that its strips can be dragged and removed.
    function fillLayout() {
        const strip = findChild(page, "setupStripAssign");
        const layout = layers.getLayerChannels(strip.currentLayerIndex, true);
        for (let i = layout.count; i < 3; ++i)
            layers.insertChannelIntoLayer(strip.currentLayerIndex, i, channels.configuredInputChannels.get(i), true);
        tryVerify(() => {
                TestConsole.runTicks();
                return layout.count >= 3;
            }, 5000, "the custom strip holds channels");
    }
    // The sub-page (and its tab) shown, and the screen a row walks.
    function show(data) {
        menu.selectedPage = MenuManager.Setup;
        page.selectSubPage(data.subPage);
        const holder = findChild(page, data.holder);
        if (data.tab !== undefined)
            holder.selectTab(data.tab);
        let screen = holder;
        if (data.subPage === SetupPage.Audio) {
            tryVerify(() => !!holder.currentScreen, 5000, "the audio tab's screen");
            screen = holder.currentScreen;
        } else if (data.screen) {
            screen = findChild(holder, data.screen);
        }
        if (data.subPage === SetupPage.CustomStrip)
            fillLayout();
        if (data.pending)
            data.pending(screen);
        return settled(screen);
    }

    function test_walk_data() {
        return [{
                "tag": "strip assignment, custom strips",
                "subPage": SetupPage.CustomStrip,
                "holder": "setupStripAssign",
                "denied": [rights.USER_PERMISSION_STRIP_ASSIGN],
                // The custom strips are this computer's own lists: connected to a console the screen
                // writes nothing there, and offline, where it edits the desk layers, every right is held.
                "local": true
            }, {
                "tag": "audio, PAFL",
                "subPage": SetupPage.Audio,
                "holder": "setupAudio",
                "tab": 0,
                "denied": [rights.USER_PERMISSION_AUDIO_PAFL_TB],
                // The talkback's external input: the socket it takes feeds no channel and its route has
                // no channel either, so the gate cannot tell them from any other socket and route; the
                // screen's cover names the PAFL right for them.
                "declared": bytes => bytes[1] === 12 || (bytes[1] === 11 && bytes[2] === 13)
            }, {
                "tag": "audio, signal generator",
                "subPage": SetupPage.Audio,
                "holder": "setupAudio",
                "tab": 1,
                "denied": [rights.USER_PERMISSION_AUDIO_SIGGEN]
            }, {
                "tag": "audio, digital I/O",
                "subPage": SetupPage.Audio,
                "holder": "setupAudio",
                "tab": 2,
                "denied": [rights.USER_PERMISSION_USB_SETUP]
            }, {
                "tag": "mixer config, input stereo",
                "subPage": SetupPage.MixerConfig,
                "holder": "setupMixerConfig",
                "tab": 0,
                "screen": "inputStereoConfig",
                "denied": [rights.USER_PERMISSION_MIXER_CONFIG_INPUT_STEREOS]
            }, {
                "tag": "mixer config, mix stereo",
                "subPage": SetupPage.MixerConfig,
                "holder": "setupMixerConfig",
                "tab": 1,
                "screen": "mixStereoConfig",
                "denied": [rights.USER_PERMISSION_MIXER_CONFIG_MIX_STEREOS]
            }, {
                "tag": "mixer config, bus config",
                "subPage": SetupPage.MixerConfig,
                "holder": "setupMixerConfig",
                "tab": 2,
                "screen": "busConfig",
                "denied": [rights.USER_PERMISSION_MIXER_CONFIG_BUS_CONFIG],
                // A split other than the console's, pending before the right goes: the controls move
                // the counts too little to pass a whole bus, and a drag may take one bus off.
                "pending": screen => screen.setGroupCount((screen.driverGroups + 4) % 13),
                // The strips laid out again for the new buses go with the bus configuration.
                "declared": bytes => bytes[1] === 9 && bytes[2] === 47
            }, {
                "tag": "ganging",
                "subPage": SetupPage.Ganging,
                "holder": "setupGanging",
                "denied": [rights.USER_PERMISSION_GANGING]
            }];
    }
    function test_walk(data) {
        walker.setUsers([]);
        if (data.local) {
            const found = [];
            for (let index = 0; index < layers.customStripTypeList.count; ++index) {
                const list = layers.getLayerChannels(index, true);
                const channels = [];
                for (let position = 0; position < list.count; ++position)
                    channels.push(list.get(position));
                found.push({
                        "name": layers.customStripTypeList.get(index).buttonText,
                        "channels": channels
                    });
            }
            customStrips = found;
        }
        let screen = null;
        // A completed connection may show the first tab again: the screen is chosen once online.
        walker.check(() => screen, data.denied, {
                "refusals": !data.local,
                "writes": !data.local,
                "prepare": () => {
                    screen = show(data);
                },
                "reopen": () => {
                    screen = show(data);
                },
                // Cancel drops the pending edit, and with it Apply: it is made again.
                "restore": data.pending ? () => data.pending(screen) : undefined,
                "declared": data.declared
            });
    }
}
