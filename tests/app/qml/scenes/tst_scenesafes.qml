// The scene safes in the real main window, reached from the scenes page: a channel button turns its
// channel's safe flag, which the mirror holds after a tick and the buttons show again after a tab switch
// and a reload; the mix tab's buttons; and the rights, refused without touching a flag.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

ScenesTestCase {
    name: "SceneSafes"

    readonly property var channels: ConnectionInterface.channelManager
    readonly property int destSceneFilter: 3
    readonly property int paramChannelSafe: 12
    property var touched: []

    function cleanupTestCase() {
        for (const channel of touched)
            channel.safeDriver.value = 0;
        TestConsole.runTicks();
    }
    function openSafes(offline) {
        startSession(offline);
        const page = openPage();
        mouseClick(child(page, "subPage3"));
        tryVerify(() => page.sceneSafeSetup !== null && page.sceneSafeSetup.pageLoader.status === Loader.Ready, 5000, "the safes page");
        Frame.drawn(page.sceneSafeSetup);
        return page;
    }
    // The button of a channel on the page shown.
    function buttonOf(item, channel) {
        for (let i = 0; i < item.children.length; ++i) {
            const childItem = item.children[i];
            if (childItem.channel === channel && childItem.visible)
                return childItem;
            const found = buttonOf(childItem, channel);
            if (found)
                return found;
        }
        return null;
    }
    function selectTab(safes, index) {
        const tabs = child(safes, "safeTypeMenu");
        mouseClick(tabs, tabs.width * (index + 0.5) / 3, tabs.height / 2);
        compare(safes.currentSubPage, index);
        tryVerify(() => safes.pageLoader.status === Loader.Ready);
        Frame.drawn(safes);
    }
    function mirrorSafe(channel) {
        TestConsole.runTicks();
        return TestConsole.mirrorValueOf(destSceneFilter, paramChannelSafe, channel.channelIndex);
    }

    function test_aSafeInputStaysSafeAcrossTabsAndReloads() {
        const page = openSafes(true);
        const safes = page.sceneSafeSetup;
        const channel = channels.inputChannels.get(2);
        touched.push(channel);
        compare(mirrorSafe(channel), 0);
        mouseClick(buttonOf(safes, channel));
        compare(channel.safeDriver.value, 1);
        compare(mirrorSafe(channel), 1);
        verify(buttonOf(safes, channel).isOn);
        selectTab(safes, SceneSafeSetup.SubPage.FX);
        verify(buttonOf(safes, channel) === null);
        selectTab(safes, SceneSafeSetup.SubPage.Inputs);
        verify(buttonOf(safes, channel).isOn, "after a tab switch");
        // The page made again.
        const loader = child(page, "safesLoader");
        mouseClick(child(page, "subPage0"));
        loader.active = false;
        loader.active = true;
        mouseClick(child(page, "subPage3"));
        tryVerify(() => page.sceneSafeSetup !== null && page.sceneSafeSetup.pageLoader.status === Loader.Ready);
        verify(page.sceneSafeSetup !== safes);
        verify(buttonOf(page.sceneSafeSetup, channel).isOn, "after a reload");
        mouseClick(buttonOf(page.sceneSafeSetup, channel));
        compare(mirrorSafe(channel), 0);
    }

    function test_mixTab_data() {
        return [{
                "tag": "main LR",
                "channel": () => channels.mainLRChannels.get(0)
            }, {
                "tag": "first matrix",
                "channel": () => channels.matrixChannels.get(0)
            }];
    }
    function test_mixTab(data) {
        const safes = openSafes(true).sceneSafeSetup;
        selectTab(safes, SceneSafeSetup.SubPage.Mix);
        const channel = data.channel();
        verify(channel, "a channel of the model");
        touched.push(channel);
        const button = buttonOf(safes.pageLoader.item, channel);
        verify(button, "the channel's button");
        mouseClick(button);
        compare(mirrorSafe(channel), 1);
        mouseClick(button);
        compare(mirrorSafe(channel), 0);
    }

    function test_rights_data() {
        return [{
                "tag": "without Scene Safes",
                "denied": [QtUserPermissionManager.USER_PERMISSION_SCENE_SAFES]
            }, {
                "tag": "with no valid current user",
                "noUser": true
            }];
    }
    function test_rights(data) {
        if (data.noUser)
            UsersFeed.clearUsers();
        else
            UsersFeed.setUsers([{
                        "id": 0,
                        "name": "Admin",
                        "password": "",
                        "denied": data.denied
                    }]);
        const safes = openSafes(false).sceneSafeSetup;
        const channel = channels.inputChannels.get(0);
        mouseClick(buttonOf(safes, channel));
        expectRefusal(ConnectionInterface.userPermissionManager.permissionStrings[QtUserPermissionManager.USER_PERMISSION_SCENE_SAFES]);
        compare(channel.safeDriver.value, 0);
        selectTab(safes, SceneSafeSetup.SubPage.Mix);
    }
}
