// The routing strips and their elements over the real channel manager: which strips show by type and
// validity, the send cells (level bar, pre/post colour, fill, dots), the elements' highlight flags in the
// side panel, the highlight shapes, the overview bank's group scroll, the level control's fine factor,
// and the bump of the titled frame.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

KXTestCase {
    id: testCase
    name: "RoutingStrips"
    width: 1600
    height: 900
    visible: true
    when: windowShown

    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property bool isDesktopPlatform: false
    readonly property real widthScalingFactor: 1
    readonly property real heightScalingFactor: 1
    readonly property real cornerRadius: 10
    readonly property int horizontalGap: 10
    readonly property int verticalGap: 10
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")
    readonly property var manager: ConnectionInterface.channelManager
    readonly property var layers: ConnectionInterface.layerManager
    property QtObject mainPage: QtObject {
        property var refusals: []
        function userPermissionBlocked(text) {
            refusals.push(text);
        }
    }

    Component {
        id: stripComponent
        RoutingStripItem {
            width: 190
            height: 880
        }
    }
    // The overview bank as the routing page loads it: the panel and the strip memory are found by name.
    Component {
        id: overviewHost
        Item {
            id: host
            property alias overview: overviewLoader.item
            property var channels: null
            signal scrollToGroupSignal(int scrollIndex, int scrollGroupSize)
            signal routingOverviewStripClicked
            width: 1520
            height: 880
            Loader {
                id: overviewLoader
                readonly property Item routingTopPanel: host
                property int selectedChannelIndex: -1
                anchors.fill: parent
                source: "qrc:/RoutingOverviewPage.qml"
            }
        }
    }
    Component {
        id: placeComponent
        Item {
            width: 1520
            height: 880
        }
    }
    Component {
        id: meterComponent
        StrippedMeter {
            width: 120
            height: 400
            driver: QtObject {
                property real floatValue: 0.5
            }
        }
    }
    Component {
        id: highlightHost
        Item {
            width: 100
            height: 80
            property alias highlight: highlight
            LeftPanelRectHighlight {
                id: highlight
                borderWidth: 4
                radius: 10
            }
        }
    }
    Component {
        id: frameComponent
        SymmetricFrame {
            width: 400
            height: 200
            radius: 10
            borderWidth: 2
            titleText: "Matrix"
        }
    }

    function initTestCase() {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        mainWindow = rootDocument.createObject(null, {
                "visible": false
            });
        verify(mainWindow);
        // Sends exist once the console's configuration has laid the channels out.
        MixerFeed.setMixCounts(4, 4, true);
    }
    function cleanupTestCase() {
        MixerFeed.setMixCounts(0, 0);
        mainWindow.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
    }
    function cleanup() {
        layers.clearLayer(0, true);
        for (let i = 0; i < manager.fxReturns.count; ++i)
            manager.fxReturns.get(i).stripIsVisible = true;
    }

    function test_stripVisibility_data() {
        return [{
                "tag": "input",
                "channel": () => manager.inputChannels.get(0),
                "shown": true,
                "content": "qrc:/AudioRoutingOverview.qml"
            }, {
                "tag": "FX return shown",
                "channel": () => manager.fxReturns.get(0),
                "shown": true,
                "content": "qrc:/AudioRoutingOverview.qml"
            }, {
                "tag": "FX return hidden",
                "channel": () => manager.fxReturns.get(0),
                "hideFx": true,
                "shown": false
            }, {
                "tag": "DCA",
                "channel": () => manager.dcaChannels.get(0),
                "shown": true,
                "content": "qrc:/DcaMuteGroupStripOverview.qml"
            }, {
                "tag": "mute group",
                "channel": () => manager.muteGroupChannels.get(0),
                "shown": true,
                "content": "qrc:/DcaMuteGroupStripOverview.qml"
            }, {
                "tag": "soft key",
                "channel": () => manager.softKeyChannels.get(0),
                "shown": false
            }, {
                "tag": "spacer",
                "channel": () => manager.spacerChannel,
                "shown": false
            }, {
                "tag": "unused: a strip without content",
                "channel": () => manager.unusedChannel,
                "shown": true,
                "content": ""
            }, {
                "tag": "none",
                "channel": () => null,
                "shown": false
            }];
    }
    function test_stripVisibility(data) {
        const channel = data.channel();
        if (data.hideFx)
            channel.stripIsVisible = false;
        const strip = createTemporaryObject(stripComponent, testCase, {
                "channel": channel
            });
        compare(strip.isStripVisible, data.shown);
        compare(strip.visible, data.shown);
        compare(String(strip.content.source), data.shown ? data.content : "");
        if (data.hideFx) {
            channel.stripIsVisible = true;
            verify(strip.visible, "shows again with its strip");
        }
    }

    // The content of an FX return has no settings element; an input's has the direct out's.
    function test_settingsElementByType() {
        const input = createTemporaryObject(stripComponent, testCase, {
                "channel": manager.inputChannels.get(0)
            });
        tryCompare(input.content, "status", Loader.Ready);
        verify(input.content.item.settingsElement.visible);
        const ret = createTemporaryObject(stripComponent, testCase, {
                "channel": manager.fxReturns.get(0)
            });
        tryCompare(ret.content, "status", Loader.Ready);
        verify(!ret.content.item.settingsElement.visible);
        verify(ret.content.item.commonSendsElement.visible);
        verify(!ret.content.item.matrixElement.visible);
    }

    function cellOf(item, objectName, index) {
        return findChild(findChild(item, objectName), "sendCell" + index);
    }

    // The main send draws a level bar in the pre or post colour, filled while assigned.
    function test_mainSendCell() {
        const input = manager.inputChannels.get(1);
        const strip = createTemporaryObject(stripComponent, testCase, {
                "channel": input
            });
        tryCompare(strip.content, "status", Loader.Ready);
        const cell = cellOf(strip, "mainSendsOverview", 0);
        verify(cell);
        const pkg = input.sends.lrSendList.get(0);
        verify(pkg.hasLevel);
        const bar = findChild(cell, "levelBar");
        verify(bar.visible);
        verify(!findChild(cell, "assignDot").visible);
        compare(findChild(cell, "sendLabel").text, "LR");
        const overview = findChild(strip, "mainSendsOverview");
        pkg.preDriver.value = 1;
        pkg.assignDriver.value = 1;
        compare(bar.border.color, overview.preColor);
        compare(bar.color, overview.preColor, "filled while assigned");
        pkg.preDriver.value = 0;
        pkg.assignDriver.value = 0;
        compare(bar.border.color, overview.postColor);
        compare(bar.color, Qt.rgba(0, 0, 0, 0), "hollow while not assigned");
        pkg.levelCCDriver.floatValue = 1;
        tryVerify(() => Math.abs(bar.height - findChild(cell, "levelBar").parent.height) < 1, 2000, "full height at the top of the law");
        pkg.levelCCDriver.floatValue = 0;
        tryVerify(() => bar.height <= 1.01, 2000, "one unit at the bottom");
    }

    // A send that is only assigned (to a group) shows a dot in the post colour while assigned.
    function test_groupSendCellIsADot() {
        const input = manager.inputChannels.get(2);
        const sends = input.sends.mixSendList;
        let index = -1;
        for (let i = 0; i < sends.count; ++i) {
            if (sends.get(i).mix.uiChannelType === Channel.GROUP && sends.get(i).mix.isValid) {
                index = i;
                break;
            }
        }
        verify(index >= 0, "a group send");
        const pkg = sends.get(index);
        verify(!pkg.hasLevel);
        verify(pkg.hasAssign);
        const strip = createTemporaryObject(stripComponent, testCase, {
                "channel": input
            });
        tryCompare(strip.content, "status", Loader.Ready);
        const cell = cellOf(strip, "mixSendsOverview", index);
        verify(!findChild(cell, "levelBar").visible);
        pkg.assignDriver.value = 1;
        verify(findChild(cell, "assignDot").visible);
        compare(findChild(cell, "assignDot").color, findChild(strip, "mixSendsOverview").postColor);
        pkg.assignDriver.value = 0;
        verify(!findChild(cell, "assignDot").visible);
    }

    // The FX-send overview labels its two halves instead of its cells.
    function test_fxSendGroupLabels() {
        const strip = createTemporaryObject(stripComponent, testCase, {
                "channel": manager.inputChannels.get(0)
            });
        tryCompare(strip.content, "status", Loader.Ready);
        const overview = findChild(strip, "fxSendsOverview");
        const labels = [];
        const walk = item => {
            if (item.objectName === "groupLabel")
                labels.push(item.text);
            if (item.objectName === "sendLabel" && item.visible)
                labels.push("cell");
            for (const child of Array.from(item.children))
                walk(child);
        };
        walk(overview);
        compare(labels.sort(), ["1 - 4", "DUV"]);
    }

    // In the side panel the element of the open page is highlighted and its neighbours draw the arcs.
    function test_sidePanelHighlights_data() {
        return [{
                "tag": "settings open",
                "open": "settings",
                "flags": {
                    "settingsElement": "selected",
                    "dcaMuteElement": "belowSelected",
                    "commonSendsElement": "distant"
                }
            }, {
                "tag": "DCA and mute open",
                "open": "dca",
                "flags": {
                    "settingsElement": "aboveSelected",
                    "dcaMuteElement": "selected",
                    "commonSendsElement": "belowSelected"
                }
            }, {
                "tag": "sends open",
                "open": "sends",
                "flags": {
                    "settingsElement": "distant",
                    "dcaMuteElement": "aboveSelected",
                    "commonSendsElement": "selected"
                }
            }, {
                "tag": "overview strip",
                "open": "",
                "flags": {
                    "settingsElement": "none",
                    "dcaMuteElement": "none",
                    "commonSendsElement": "none"
                }
            }];
    }
    // The highlight shapes below `item` that are made, and of those, the ones that show.
    function highlightShapes(item) {
        const names = ["highlightMain", "highlightArcDown", "highlightArcUp", "highlightStraight"];
        const found = {
            "made": 0,
            "shown": []
        };
        const walk = node => {
            if (names.includes(node.objectName)) {
                ++found.made;
                if (node.visible)
                    found.shown.push(node.objectName);
            }
            for (const child of Array.from(node.children))
                walk(child);
        };
        walk(item);
        return found;
    }
    // The side panel's strip is told it is one once its content is loaded, as the processing page's west
    // panel tells it. An overview strip makes none of the shapes: they never show there, and they were
    // most of what a strip made ahead held the window for in one step.
    function test_sidePanelHighlights(data) {
        const panel = {
            "showingSettings": data.open === "settings",
            "showingSendDetails": data.open === "sends",
            "showingMatrixSouces": false,
            "showingDcaMuteDetails": data.open === "dca"
        };
        const strip = createTemporaryObject(stripComponent, testCase, {
                "channel": manager.inputChannels.get(0),
                "routingPanel": panel
            });
        tryCompare(strip.content, "status", Loader.Ready);
        strip.isSidePanel = data.open !== "";
        const shapeOf = {
            "selected": "highlightMain",
            "belowSelected": "highlightArcDown",
            "aboveSelected": "highlightArcUp",
            "distant": "highlightStraight"
        };
        for (const name in data.flags) {
            const toggle = findChild(strip, name);
            const flag = data.flags[name];
            compare(toggle.elementSelected, flag === "selected", name + " selected");
            compare(toggle.upperElementSelected, flag === "belowSelected", name + " below the selected one");
            compare(toggle.lowerElementSelected, flag === "aboveSelected", name + " above the selected one");
            compare(toggle.distantElementSelected, flag === "distant", name + " away from it");
            if (flag !== "none")
                compare(highlightShapes(toggle).shown, [shapeOf[flag]], name + ": the shape drawn");
        }
        if (data.open === "")
            compare(highlightShapes(strip).made, 0, "an overview strip made highlight shapes");
    }

    function test_highlightShapes_data() {
        return [{
                "tag": "selected",
                "flags": {
                    "elementSelected": true
                },
                "shown": ["highlightMain"]
            }, {
                "tag": "below the selected one",
                "flags": {
                    "upperElementSelected": true
                },
                "shown": ["highlightArcDown"]
            }, {
                "tag": "above the selected one",
                "flags": {
                    "lowerElementSelected": true
                },
                "shown": ["highlightArcUp"]
            }, {
                "tag": "away from it",
                "flags": {
                    "distantElementSelected": true
                },
                "shown": ["highlightStraight"]
            }, {
                "tag": "nothing selected",
                "flags": {},
                "shown": []
            }];
    }
    function test_highlightShapes(data) {
        const host = createTemporaryObject(highlightHost, testCase);
        for (const flag in data.flags)
            host.highlight[flag] = data.flags[flag];
        const names = ["highlightMain", "highlightArcDown", "highlightArcUp", "highlightStraight"];
        compare(names.filter(name => findChild(host.highlight, name).visible), data.shown);
        // Half a border beyond the element at the top, bottom and right, half inside it at the left.
        compare(host.highlight.x, 2);
        compare(host.highlight.y, -2);
        compare(host.highlight.width, 100);
        compare(host.highlight.height, 84);
    }

    // Twelve channels scrolled to the second group of eight stop at strip 4, the last eight in view.
    function test_overviewGroupScroll() {
        for (let i = 0; i < 12; ++i)
            layers.insertChannelIntoLayer(0, i, manager.inputChannels.get(i), true);
        const host = createTemporaryObject(overviewHost, testCase, {
                "channels": layers.getLayerChannels(0, true)
            });
        const overview = host.overview;
        compare(overview.stripWidth, 1520 / 8);
        tryCompare(overview.list, "count", 12);
        compare(overview.leftmostVisibleIndex, 0);
        host.scrollToGroupSignal(1, 8);
        tryCompare(overview, "leftmostVisibleIndex", 4);
        host.scrollToGroupSignal(5, 8);
        wait(100);
        compare(overview.leftmostVisibleIndex, 4, "past the end: pulled back");
        host.scrollToGroupSignal(0, 8);
        tryCompare(overview, "leftmostVisibleIndex", 0);
    }

    // The routing panel made ahead lies out of any window, made in turns: its overview, with every strip the
    // view makes at once, is made in turns of its own after the panel, not in the step that completes the
    // panel (that one step held the GUI thread for over a tenth of a second). In a window it comes.
    function test_overviewMadeAfterThePanelOutOfAWindow() {
        const component = Qt.createComponent("qrc:/RoutingTopPanel.qml");
        compare(component.status, Component.Ready, component.errorString());
        const place = createTemporaryObject(placeComponent, null);
        const incubator = component.incubateObject(place, {
                "width": 1520,
                "height": 880
            }, Qt.Asynchronous);
        incubator.forceCompletion();
        const panel = incubator.object;
        verify(panel, "the panel is made out of any window");
        compare(panel.overviewLoader.status, Loader.Loading, "the overview is still being made after the panel");
        verify(!findChild(panel, "routingOverviewList"), "the overview's strips were made with the panel");
        place.parent = testCase;
        tryCompare(panel.overviewLoader, "status", Loader.Ready, 10000);
        verify(!!findChild(panel, "routingOverviewList"), "the overview shows its strips once made");
    }

    // A sideways stray of a tenth of the window's height halves the level's travel.
    function test_levelFineFactor_data() {
        return [{
                "tag": "straight",
                "stray": 0,
                "factor": 1
            }, {
                "tag": "a tenth of the window",
                "stray": 0.1,
                "factor": 0.5
            }, {
                "tag": "two tenths",
                "stray": 0.2,
                "factor": 0.25
            }];
    }
    function test_levelFineFactor(data) {
        const meter = createTemporaryObject(meterComponent, testCase);
        const slotHeight = meter.slot.height;
        const x = meter.width / 2;
        const y = meter.height / 2;
        mousePress(meter, x, y);
        mouseMove(meter, x, y - 20, -1, Qt.LeftButton);
        verify(meter.editing, "a vertical move takes hold");
        compare(meter.driver.floatValue, 0.5, "taking hold changes nothing");
        const dx = data.stray * mainWindow.height;
        mouseMove(meter, x + dx, y - 20, -1, Qt.LeftButton);
        mouseMove(meter, x + dx, y - 20 - 40, -1, Qt.LeftButton);
        mouseRelease(meter, x + dx, y - 60, Qt.LeftButton);
        verify(!meter.editing);
        fuzzyCompare(meter.driver.floatValue, 0.5 + 40 / slotHeight * data.factor, 0.001);
    }

    // A sideways move first belongs to the list: the level is left alone.
    function test_levelIgnoresASidewaysStart() {
        const meter = createTemporaryObject(meterComponent, testCase);
        mousePress(meter, 60, 200);
        mouseMove(meter, 100, 205, -1, Qt.LeftButton);
        mouseMove(meter, 100, 150, -1, Qt.LeftButton);
        mouseRelease(meter, 100, 150, Qt.LeftButton);
        verify(!meter.editing);
        compare(meter.driver.floatValue, 0.5);
    }

    function test_frameBump_data() {
        return [{
                "tag": "bump up",
                "direction": SymmetricFrame.UpOrDown.Up,
                "bump": 40,
                "frameY": 40,
                "title": true
            }, {
                "tag": "bump down",
                "direction": SymmetricFrame.UpOrDown.Down,
                "bump": 40,
                "frameY": 0,
                "title": true
            }, {
                "tag": "too low for the title",
                "direction": SymmetricFrame.UpOrDown.Up,
                "bump": 1.2,
                "frameY": 1.2,
                "title": false
            }];
    }
    function test_frameBump(data) {
        const frame = createTemporaryObject(frameComponent, testCase, {
                "bumpDirection": data.direction,
                "fontPixelSize": 20
            });
        frame.bumpHeight = data.bump * (data.bump < 2 ? frame.fontPixelSize : 1);
        compare(frame.frame.y, data.frameY * (data.bump < 2 ? frame.fontPixelSize : 1));
        compare(findChild(frame, "title").visible, data.title);
        compare(frame.curvature, Math.min(frame.bumpHeight, 10));
        compare(frame.renderedBorderWidth, 2);
        const titleWidth = findChild(frame, "title").implicitWidth;
        compare(frame.renderedBumpWidth, titleWidth + 2 * (frame.textMargins + frame.bumpHeight * 1.083 + frame.curvature));
    }
}
