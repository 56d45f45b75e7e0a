// The soft-key editor on the processing page's channel tab, in the real main window of an offline session:
// reached by selecting a soft key or the soft-key array, it edits the chosen key through the soft-key
// manager's cache; a picked type enables Apply, which reaches the console through the driver's tick, and
// Cancel brings back the console's settings.
import QtQuick
import QtTest
import VODaz
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

KXTestCase {
    id: testCase
    name: "SoftKeyEditor"
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var normal: ConnectionInterface.connectionManager.normalConnection
    readonly property var menu: ConnectionInterface.menu
    readonly property var channels: ConnectionInterface.channelManager
    readonly property var keys: ConnectionInterface.softKeyManager
    // Types as the console numbers them.
    readonly property int talk: 18
    property var window: null
    property var page: null

    // A soft-key array without members, as no console lists it.
    QtObject {
        id: emptyArray
        readonly property int uiChannelType: Channel.SOFTKEY_ARRAY
        readonly property QtObject channels: QtObject {
            readonly property int count: 0
        }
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
        normal.isOffline = true;
        normal.startingEditorSignal();
        tryVerify(() => window.mainPage.visible, 10000, "the offline session is up");
        tryVerify(() => !!findChild(window.contentItem, "processingPage"), 10000, "the session opens on the processing page");
        page = findChild(window.contentItem, "processingPage");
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
    function cleanup() {
        keys.resetCache();
        channels.selected.channel = channels.inputChannels.get(0);
    }

    // The editor of the channel tab once the selected channel is a soft key or the array.
    function editorFor(channel) {
        channels.selected.channel = channel;
        menu.selectedProcessingIndex = menu.getProcessingTypeIndex(ProcessingType.CHANNEL);
        const content = page.topPanel.channelContent;
        tryCompare(content.softKeyLoader, "status", Loader.Ready, 5000);
        const editor = content.softKeyLoader.item;
        verify(editor.visible);
        verify(!content.preampPlace.visible, "the preamp screen gives way");
        return editor;
    }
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
            }, 5000, "the control is laid out");
        mouseClick(item);
    }
    SignalSpy {
        id: refusalSpy
        signalName: "userPermissionBlocked"
    }

    function apply(key, type) {
        keys.changeType(key, type);
        keys.applyCache();
        TestConsole.runTicks();
    }

    // Each case: the channel selected and the key it edits.
    function test_selection_data() {
        return [{
                "tag": "soft key 5",
                "channel": () => channels.softKeyChannels.get(4),
                "key": 4
            }, {
                "tag": "the soft-key array edits its first member",
                "channel": () => channels.softKeyArrayChannels.get(0),
                "key": () => channels.softKeyArrayChannels.get(0).channels.get(0).channelIndex
            }];
    }
    function test_selection(data) {
        const key = typeof data.key === "function" ? data.key() : data.key;
        apply(key, talk);
        tryCompare(channels.softKeyChannels.get(key), "typeString", "Talk");
        const editor = editorFor(data.channel());
        compare(editor.selectedIndex, key);
        const button = findChild(editor, "softKeyButton" + key);
        compare(button.text, "Soft " + channels.softKeyChannels.get(key).channelNumberString);
        verify(button.on);
        compare(keys.softKeyTypeModel.itemAtCurrentIndex.buttonText, "Talk", "the pickers show the key's settings");
        // A click on another key edits that one.
        const other = key === 0 ? 1 : 0;
        click(findChild(editor, "softKeyButton" + other));
        compare(editor.selectedIndex, other);
        verify(!button.on);
    }

    function test_anEmptyArrayKeepsTheKey() {
        const editor = editorFor(channels.softKeyChannels.get(2));
        compare(editor.selectedIndex, 2);
        editor.selectFromChannel(emptyArray);
        compare(editor.selectedIndex, 2);
        editor.selectFromChannel(channels.inputChannels.get(0));
        compare(editor.selectedIndex, 2, "another kind of channel changes nothing");
    }

    // Four rows filled top to bottom: one column per four configured keys.
    function test_grid() {
        const editor = editorFor(channels.softKeyChannels.get(0));
        const grid = findChild(editor, "softKeyGrid");
        const configured = channels.configuredSoftKeyChannels;
        verify(configured.count > 0);
        waitForItemPolished(grid);
        const columns = new Set();
        const rows = new Set();
        for (let i = 0; i < configured.count; ++i) {
            const button = findChild(editor, "softKeyButton" + configured.get(i).channelIndex);
            verify(button, "key " + i);
            columns.add(Math.round(button.parent.x));
            rows.add(Math.round(button.parent.y));
        }
        compare(columns.size, Math.ceil(configured.count / 4));
        compare(rows.size, Math.min(4, configured.count));
        const second = findChild(editor, "softKeyButton" + configured.get(1).channelIndex);
        compare(second.parent.x, findChild(editor, "softKeyButton" + configured.get(0).channelIndex).parent.x, "the second key below the first");
    }

    function test_applySendsAndCancelRestores() {
        const key = 6;
        apply(key, 0);
        const strip = channels.softKeyChannels.get(key);
        tryVerify(() => !strip.isModified);
        const editor = editorFor(strip);
        const applyButton = findChild(editor, "softKeyApply");
        const cancelButton = findChild(editor, "softKeyCancel");
        verify(!applyButton.enabled);
        verify(!cancelButton.enabled);
        compare(applyButton.opacity, 0.5);
        const types = keys.softKeyTypeModel;
        const row = types.indexForValue(talk);
        verify(row >= 0);
        findChild(editor, "softKeyTypePicker").pick(row);
        verify(keys.cacheModified);
        verify(applyButton.enabled);
        // Cancel: the pickers show the console's settings again.
        click(cancelButton);
        verify(!keys.cacheModified);
        verify(types.currentIndex !== row);
        findChild(editor, "softKeyTypePicker").pick(row);
        click(applyButton);
        verify(!keys.cacheModified);
        TestConsole.runTicks();
        tryVerify(() => !strip.isModified, 5000, "the console reports the key back");
        compare(strip.typeString, "Talk");
    }

    // Online, a user without the soft-control right is refused on a press anywhere on the editor, of a key
    // and of the soft-key array alike: the array's editor writes its member keys.
    function test_userRight() {
        const connection = ConnectionInterface.connectionManager;
        const right = QtUserPermissionManager.USER_PERMISSION_SOFT_CONTROLS;
        const editor = editorFor(channels.softKeyChannels.get(1));
        refusalSpy.target = window.mainPage;
        refusalSpy.clear();
        normal.isOffline = false;
        connection.primaryConnectionComplete = true;
        try {
            UsersFeed.setUsers([{
                        "id": 0,
                        "name": "Admin",
                        "password": ""
                    }]);
            UsersFeed.grant(0, right, false);
            const blocker = findChild(editor, "softKeyBlocker");
            tryVerify(() => blocker.visible, 5000, "the cover is up");
            click(findChild(editor, "softKeyButton0"));
            compare(refusalSpy.count, 1);
            compare(refusalSpy.signalArguments[0][0], ConnectionInterface.userPermissionManager.permissionStrings[right]);
            compare(editor.selectedIndex, 1, "nothing below the cover reacts");
            channels.selected.channel = channels.softKeyArrayChannels.get(0);
            const member = channels.softKeyArrayChannels.get(0).channels.get(0).channelIndex;
            tryCompare(editor, "selectedIndex", member);
            verify(blocker.visible, "the array's editor is covered too");
            for (const popup of findChild(window.contentItem, "popupManager").popups())
                popup.destroy();
            wait(0);
            click(findChild(editor, "softKeyButton" + (member === 0 ? 1 : 0)));
            compare(refusalSpy.count, 2);
            compare(refusalSpy.signalArguments[1][0], ConnectionInterface.userPermissionManager.permissionStrings[right]);
            compare(editor.selectedIndex, member, "nothing below the cover reacts");
        } finally {
            UsersFeed.grant(0, right, true);
            for (const popup of findChild(window.contentItem, "popupManager").popups())
                popup.destroy();
            connection.primaryConnectionComplete = false;
            normal.isOffline = true;
            refusalSpy.target = null;
        }
    }
}
