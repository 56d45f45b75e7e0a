// The soft-key and soft-rotary strips over the real editors: an applied assignment reaches the console
// through the driver's tick and comes back as the strip's type, sub-type and value texts, in the strip
// and in the soft-key array, extended or not; pending edits show only as the strip's mark; the rotary
// editor's edits and Cancel from QML.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

KXTestCase {
    id: testCase
    name: "SoftKeyStrips"
    width: 1200
    height: 800
    visible: true
    when: windowShown

    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property bool isDesktopPlatform: false
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")
    readonly property var manager: ConnectionInterface.channelManager
    readonly property var keys: ConnectionInterface.softKeyManager
    readonly property var rotaries: ConnectionInterface.softRotaryManager
    // Types as the console numbers them.
    readonly property int dcaMute: 3
    readonly property int tapTempo: 4
    readonly property int talk: 18
    readonly property int mainLevelFader: 1

    Component {
        id: stripComponent
        ChannelItem {
            x: 10
            y: 10
            width: 120
            height: 760
        }
    }

    function initTestCase() {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        mainWindow = rootDocument.createObject(null, {
                "width": 2048,
                "height": 1426,
                "visible": false
            });
        verify(mainWindow);
        verify(keys);
        verify(rotaries);
    }
    function cleanupTestCase() {
        mainWindow.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
    }
    function cleanup() {
        keys.resetCache();
        rotaries.resetCache();
    }

    // The texts of every visible Text below the item, in tree order.
    function visibleTexts(item) {
        let texts = [];
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (!child.visible)
                continue;
            if (child.text !== undefined && child.font !== undefined && child.text !== "")
                texts.push(child.text);
            texts = texts.concat(visibleTexts(child));
        }
        return texts;
    }
    // Applies one key's assignment and lets the driver send it at the next tick.
    function assign(key, type, subtype, value) {
        keys.changeType(key, type);
        keys.changeSubtype(key, subtype);
        keys.changeValue(key, value);
        keys.applyCache();
        TestConsole.runTicks();
    }

    function test_editsMarkTheStripUntilTheConsoleReportsThem() {
        const strip = manager.softKeyChannels.get(3);
        keys.changeType(3, talk);
        verify(keys.cacheModified);
        verify(strip.isModified);
        compare(strip.typeString, "Unassigned");
        keys.applyCache();
        verify(!keys.cacheModified);
        verify(strip.isModified);
        TestConsole.runTicks();
        tryVerify(() => !strip.isModified);
        compare(strip.typeString, "Talk");
    }

    function test_stripShowsTypeAndValue() {
        assign(5, dcaMute, 0, 1);
        const strip = manager.softKeyChannels.get(5);
        tryCompare(strip, "typeString", "DCA Mute");
        compare(strip.subtypeString, "");
        const dca = manager.dcaChannels.get(1);
        compare(strip.valueString, dca.channelName !== "" ? dca.channelName : dca.designator);
        const item = createTemporaryObject(stripComponent, testCase, {
                "channel": strip
            });
        verify(item);
        const texts = visibleTexts(item);
        verify(texts.indexOf("DCA Mute<br>" + strip.valueString) >= 0, texts.join(" | "));
    }

    function test_arrayTexts_data() {
        return [{
                "tag": "extended",
                "state": "extended",
                "texts": ["Tap Tempo<br>Left & Right<br>FX 2", "Talk"]
            }, {
                "tag": "normal",
                "state": "",
                "texts": ["FX 2", "Talk"]
            }];
    }
    function test_arrayTexts(data) {
        const array = manager.softKeyArrayChannels.get(0);
        const first = array.channels.get(0).channelIndex;
        assign(first, tapTempo, 3, 1);
        assign(first + 1, talk, 0, 0);
        const item = createTemporaryObject(stripComponent, testCase, {
                "channel": array,
                "state": data.state
            });
        verify(item);
        const texts = visibleTexts(item);
        for (const text of data.texts)
            verify(texts.indexOf(text) >= 0, text + " in " + texts.join(" | "));
    }

    function test_rotaryEditsFromQml() {
        compare(rotaries.softRotaryTypeModel.items.count, 17);
        rotaries.selectSoftRotary(2);
        rotaries.changeTypeByMenuIndex(2, rotaries.softRotaryTypeModel.indexForValue(mainLevelFader));
        verify(rotaries.cacheModified);
        verify(rotaries.softRotarySubtypeModel !== null);
        compare(rotaries.softRotarySubtypeModel.modelName, "MainFaderChannelsModel");
        compare(rotaries.softRotarySubtypeModel.itemAtCurrentIndex.value, 104);
        compare(rotaries.softRotaryValueModel, null);
        rotaries.resetCache();
        verify(!rotaries.cacheModified);
    }
}
