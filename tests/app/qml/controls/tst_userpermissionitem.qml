// The permission item over the real permission manager and connection manager: offline, before and after
// the primary connection completes, with and without the right, the special numbers -1 and -2, numbers
// the manager cannot test, a change of the tested number, the selection triggers, and the rights of the
// drivers a control writes, asked of the write gate.
import QtQuick
import QtTest
import VODaz.KXApps
import ConnectionInterfaceSingleton
import KXTest

KXTestCase {
    id: testCase
    name: "UserPermissionItem"
    when: windowShown

    readonly property var connection: ConnectionInterface.connectionManager
    readonly property var manager: ConnectionInterface.userPermissionManager
    readonly property int sceneRecall: 18 // "Scene Recall"
    readonly property int sceneStore: 19 // "Scene Store"
    readonly property int fxSend1: 87 // "FX Send 1"

    Component {
        id: itemComponent
        UserPermissionItem {}
    }
    // Counts the checks, to see which triggers evaluate.
    Component {
        id: countingComponent
        UserPermissionItem {
            property int checks: 0
            function validatePermission() {
                ++checks;
                return true;
            }
        }
    }
    // Stands in for the selection manager.
    Component {
        id: selectionComponent
        QtObject {
            property var channel: null
            property var mix: null
        }
    }
    SignalSpy {
        id: changedSpy
        signalName: "permissionChanged"
    }

    function init() {
        WarningCheck.failOnWarnings();
        // The current user (the administrator) holds neither scene right.
        UsersFeed.grant(0, sceneRecall, false);
        UsersFeed.grant(0, sceneStore, false);
        setOnline(false, false);
    }
    function cleanup() {
        setOnline(false, false);
        UsersFeed.grant(0, fxSend1, true);
    }
    function setOnline(online, complete) {
        connection.primaryConnectionComplete = complete;
        connection.normalConnection.isOffline = !online;
        compare(connection.offlineMode, !online);
    }
    function makeItem(type, component) {
        const item = createTemporaryObject(component || itemComponent, testCase, {permissionType: type});
        verify(item);
        changedSpy.clear();
        changedSpy.target = item;
        return item;
    }

    // Each case: connection state, the number, whether the user holds it, then the answer and the text.
    function test_answers_data() {
        return [
            {tag: "offline", online: false, complete: false, type: sceneRecall, granted: false, permitted: true, text: ""},
            {tag: "online before completion", online: true, complete: false, type: sceneRecall, granted: false, permitted: true, text: ""},
            {tag: "complete, without the right", online: true, complete: true, type: sceneRecall, granted: false, permitted: false, text: "Scene Recall"},
            {tag: "complete, with the right", online: true, complete: true, type: sceneRecall, granted: true, permitted: true, text: "Scene Recall"},
            {tag: "-2 always permits", online: true, complete: true, type: -2, granted: false, permitted: true, text: ""},
            {tag: "132 refused", online: true, complete: true, type: 132, granted: false, permitted: false, text: ""},
            {tag: "200 refused", online: true, complete: true, type: 200, granted: false, permitted: false, text: ""}
        ];
    }
    function test_answers(data) {
        UsersFeed.grant(0, sceneRecall, data.granted);
        setOnline(data.online, data.complete);
        const item = makeItem(data.type);
        compare(item.hasPermission, data.permitted);
        compare(item.noPermissionText, data.text);
    }

    // Completion re-evaluates: one permissionChanged(false); a second evaluation emits nothing; a right
    // granted later is seen at once; losing the connection keeps the answer.
    function test_completionAndUserChange() {
        setOnline(true, false);
        const item = makeItem(sceneRecall);
        verify(item.hasPermission);
        connection.primaryConnectionComplete = true;
        verify(!item.hasPermission);
        compare(item.noPermissionText, "Scene Recall");
        compare(changedSpy.count, 1);
        compare(changedSpy.signalArguments[0][0], false);
        item.refreshUserPermissionBindings();
        compare(changedSpy.count, 1);
        connection.primaryConnectionComplete = false;
        verify(!item.hasPermission);
        connection.primaryConnectionComplete = true;
        UsersFeed.grant(0, sceneRecall, true);
        verify(item.hasPermission);
        compare(changedSpy.count, 2);
        UsersFeed.grant(0, sceneRecall, false);
        verify(!item.hasPermission);
        compare(changedSpy.count, 3);
        // Offline, a refused item is permitted again at once, without a signal.
        changedSpy.clear();
        connection.normalConnection.isOffline = true;
        verify(item.hasPermission, "going offline re-checks");
        compare(item.noPermissionText, "");
        item.refreshUserPermissionBindings();
        verify(item.hasPermission);
        compare(item.noPermissionText, "");
        compare(changedSpy.count, 0);
    }

    // A change of the number re-evaluates at once, and the text follows even when the answer stays.
    function test_typeChange() {
        setOnline(true, true);
        const item = makeItem(sceneRecall);
        compare(item.noPermissionText, "Scene Recall");
        item.permissionType = sceneStore;
        compare(item.noPermissionText, "Scene Store");
        verify(!item.hasPermission);
        compare(changedSpy.count, 0);
        item.permissionType = -2;
        verify(item.hasPermission);
        compare(item.noPermissionText, "");
        compare(changedSpy.count, 1);
    }

    // -1 ignores every trigger; its own functions log what the screen forgot.
    function test_unsetType() {
        setOnline(true, false);
        const item = makeItem(-1, countingComponent);
        connection.primaryConnectionComplete = true;
        UsersFeed.grant(0, sceneRecall, true);
        compare(item.checks, 0);
        verify(item.hasPermission);
        const plain = makeItem(-1);
        ignoreWarning("validateNoText() - either permissionType should be defined or call to function should be overridden");
        compare(plain.validateNoText(), "");
        ignoreWarning("validatePermission() - either permissionType should be defined or call to function should be overridden");
        compare(plain.validatePermission(), true);
    }

    // The selected mix re-evaluates only with ignoreSelectMixChannelUpdate false; the selected channel
    // unless ignoreSelectChannelUpdate.
    function test_selectionTriggers_data() {
        return [
            {tag: "mix, default: ignored", field: "mix", ignoreMix: true, ignoreChannel: false, checks: 0},
            {tag: "mix, watched", field: "mix", ignoreMix: false, ignoreChannel: false, checks: 1},
            {tag: "channel, default: watched", field: "channel", ignoreMix: true, ignoreChannel: false, checks: 1},
            {tag: "channel, ignored", field: "channel", ignoreMix: true, ignoreChannel: true, checks: 0}
        ];
    }
    function test_selectionTriggers(data) {
        setOnline(true, true);
        const selection = createTemporaryObject(selectionComponent, testCase);
        const item = createTemporaryObject(countingComponent, testCase, {
            permissionType: sceneRecall,
            selection: selection,
            ignoreSelectMixChannelUpdate: data.ignoreMix,
            ignoreSelectChannelUpdate: data.ignoreChannel
        });
        const before = item.checks;
        selection[data.field] = createTemporaryObject(selectionComponent, testCase);
        compare(item.checks - before, data.checks);
    }

    // Through the real selection manager: a new mix re-evaluates only an item that watches the mix.
    function test_realSelection() {
        setOnline(true, true);
        const selection = ConnectionInterface.channelManager.selected;
        verify(selection);
        const watching = createTemporaryObject(countingComponent, testCase, {
            permissionType: sceneRecall,
            ignoreSelectChannelUpdate: true,
            ignoreSelectMixChannelUpdate: false
        });
        const ignoring = createTemporaryObject(countingComponent, testCase, {
            permissionType: sceneRecall,
            ignoreSelectChannelUpdate: true
        });
        compare(watching.selection, selection);
        const watchingBefore = watching.checks;
        const ignoringBefore = ignoring.checks;
        const mixes = ConnectionInterface.channelManager.mixChannels;
        const other = mixes.get(0) === selection.mix ? mixes.get(1) : mixes.get(0);
        selection.mix = other;
        compare(selection.mix, other);
        verify(watching.checks > watchingBefore);
        compare(ignoring.checks, ignoringBefore);
        selection.mix = ConnectionInterface.channelManager.mainLRChannel;
        compare(selection.mix, ConnectionInterface.channelManager.mainLRChannel);
    }

    // Given the drivers a control writes, the item names the rights the write gate asks of their messages:
    // FX send 1's mute needs "FX Send 1", an input's mute nothing. Given when the item is made or later
    // in one change, the answer is there at once, and it follows the right.
    function test_writeDrivers_data() {
        return [
            {tag: "FX send 1's mute, given when made", late: false, list: "fxSends", permitted: false, text: "FX Send 1"},
            {tag: "FX send 1's mute, given later", late: true, list: "fxSends", permitted: false, text: "FX Send 1"},
            {tag: "an input's mute", late: true, list: "inputChannels", permitted: true, text: ""}
        ];
    }
    function test_writeDrivers(data) {
        UsersFeed.grant(0, fxSend1, false);
        setOnline(true, true);
        const driver = ConnectionInterface.channelManager[data.list].get(0).muteDriver;
        verify(driver, "the channel's mute");
        const item = createTemporaryObject(itemComponent, testCase, data.late ? {} : {writeDrivers: [driver]});
        if (data.late)
            item.writeDrivers = [driver];
        compare(item.hasPermission, data.permitted);
        compare(item.noPermissionText, data.text);
        UsersFeed.grant(0, fxSend1, true);
        tryCompare(item, "hasPermission", true);
        compare(item.noPermissionText, "");
    }
}
