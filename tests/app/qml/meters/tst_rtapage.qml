// The analyser controls and page over the real analyser managers and permission manager: what each host
// shows, where the dials write, the peak-mode switch's cycle, the source and stereo toggles, the
// permission gate online (with and without a valid user, and a right withdrawn mid-session), the titles,
// labels and geometry of the graph.
import QtQuick
import QtTest
import VODaz
import VODaz.KXApps.Externals.HostGUI
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

KXTestCase {
    id: testCase
    name: "RTAPage"
    width: 2048
    height: 1416
    visible: true
    when: windowShown

    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property bool isDesktopPlatform: false
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")
    readonly property var rta: ConnectionInterface.rtaManager
    readonly property var connection: ConnectionInterface.connectionManager
    readonly property real widthScalingFactor: 1
    readonly property real heightScalingFactor: 1
    readonly property int horizontalGap: 10
    readonly property int verticalGap: 10
    readonly property real cornerRadius: 10
    readonly property int buttonWidth: 200
    readonly property int buttonHeight: 70
    property QtObject mainPage: QtObject {
        property var refusals: []
        function userPermissionBlocked(text) {
            refusals.push(text);
        }
    }

    AppColours {
        id: colours
    }
    SignalSpy {
        id: sourceSpy
        target: ConnectionInterface.rtaManager
        signalName: "rtaSourceChannelChanged"
    }
    SignalSpy {
        id: pointSpy
        signalName: "pointListChanged"
    }
    Component {
        id: pageComponent
        RTAPage {
            width: 1800
            height: 1300
        }
    }
    Component {
        id: hostComponent
        Item {
            id: host
            property alias controls: panel
            width: 1800
            height: 600
            Item {
                id: peq
                objectName: "peq"
                width: host.width
                height: 100
            }
            RTAControls {
                id: panel
            }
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
        verify(rta);
        verify(ConnectionInterface.rtaPEQManager);
    }
    function cleanupTestCase() {
        mainWindow.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
        mainPage.refusals = [];
    }
    function cleanup() {
        goOnline(false);
        // The administrator with every right, as the console's default table has it.
        UsersFeed.setUsers([{
                    "id": 0,
                    "name": "Admin",
                    "password": ""
                }]);
        rta.rtaStereoModeDriver.value = 0;
        rta.rtaPeakModeDriver.value = 0;
        rta.rtaBarLineDriver.value = 0;
        rta.rtaModeModel.currentIndex = 0;
    }
    // As a session comes up: the console is reached, then the primary connection completes, which
    // makes every permission item evaluate itself.
    function goOnline(online) {
        if (online) {
            connection.normalConnection.isOffline = false;
            connection.primaryConnectionComplete = true;
        } else {
            connection.primaryConnectionComplete = false;
            connection.normalConnection.isOffline = true;
        }
    }
    // The panel's columns sit side by side once the window has laid them out, as it has before a
    // person can touch them.
    function laidOut(controls) {
        tryVerify(() => findChild(controls, "maxDial").parent.x > findChild(controls, "averageDial").parent.x, 5000, "columns laid out");
    }
    function makePage() {
        const page = createTemporaryObject(pageComponent, testCase);
        laidOut(page.controls);
        return page;
    }
    function makeHost() {
        const host = createTemporaryObject(hostComponent, testCase);
        laidOut(host.controls);
        return host;
    }
    function findChild(item, name) {
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const inner = findChild(item.children[i], name);
            if (inner)
                return inner;
        }
        return null;
    }
    function shown(item) {
        for (let i = item; i; i = i.parent) {
            if (!i.visible)
                return false;
        }
        return true;
    }

    function test_hosts_data() {
        return [{
                "tag": "analyser page",
                "page": true,
                "opacity": false,
                "barLine": false,
                "follow": false,
                "stereo": true
            }, {
                "tag": "parametric equaliser",
                "manager": "peq",
                "props": {},
                "opacity": true,
                "barLine": true,
                "follow": true,
                "stereo": false
            }, {
                "tag": "graphic equaliser",
                "manager": "peq",
                "props": {
                    "showOpacity": false,
                    "showBarHistSwitch": false
                },
                "opacity": false,
                "barLine": false,
                "follow": true,
                "stereo": false
            }];
    }
    function test_hosts(data) {
        let controls;
        if (data.page) {
            controls = makePage().controls;
            compare(controls.rtaManager, rta);
        } else {
            controls = makeHost().controls;
            controls.rtaManager = ConnectionInterface.rtaPEQManager;
            for (const key in data.props)
                controls[key] = data.props[key];
        }
        rta.rtaModeModel.currentIndex = 0;
        ConnectionInterface.rtaPEQManager.rtaModeModel.currentIndex = 0;
        compare(shown(findChild(controls, "opacityDial")), data.opacity);
        compare(shown(findChild(controls, "barLineSwitch")), data.barLine);
        compare(shown(findChild(controls, "followButton")), data.follow);
        compare(shown(findChild(controls, "stereoToggle")), data.stereo);
        const trim = findChild(controls, "trimDial");
        fuzzyCompare(trim.y, (data.opacity ? 0.1612 : 0.3714) * trim.parent.height, 0.01);
        const source = findChild(controls, "sourceToggle");
        compare(source.upperOptionText, data.page ? "PAFL" : "Selected Ch");
        compare(source.lowerOptionText, "Fixed Ch");
    }

    function test_defaultPlacementBelowTheHostsGraph() {
        const host = makeHost();
        const panel = host.controls;
        compare(panel.y, 100 + verticalGap, "one gap below the graph named peq");
        compare(panel.x, horizontalGap);
        compare(panel.y + panel.height, host.height - verticalGap);
        compare(panel.width, 0.9 * host.width);
    }

    function test_dialsWriteTheirRanges_data() {
        return [{
                "tag": "Average left",
                "dial": "averageDial",
                "driver": "rtaAvgDriver",
                "position": 0,
                "value": 144
            }, {
                "tag": "Average right",
                "dial": "averageDial",
                "driver": "rtaAvgDriver",
                "position": 1,
                "value": 32768
            }, {
                "tag": "Max / Peak right",
                "dial": "maxDial",
                "driver": "rtaMaxDriver",
                "position": 1,
                "value": 13107
            }, {
                "tag": "Trim centre is 0 dB",
                "dial": "trimDial",
                "driver": "rtaBiasDriver",
                "position": 0.5,
                "value": 32768
            }, {
                "tag": "Opacity left",
                "dial": "opacityDial",
                "driver": "rtaOpacityDriver",
                "position": 0,
                "value": 78
            }];
    }
    function test_dialsWriteTheirRanges(data) {
        const host = makeHost();
        host.controls.rtaManager = rta;
        const dial = findChild(host.controls, data.dial).dial;
        dial.driver.setFloatValue(data.position);
        compare(rta[data.driver].value, data.value);
    }

    function test_peakModeCycle() {
        const page = makePage();
        const controls = page.controls;
        const sw = findChild(controls, "peakModeSwitch");
        rta.rtaPeakModeDriver.value = 0;
        const seen = [];
        for (let i = 0; i < 3; ++i) {
            mouseClick(sw);
            seen.push([rta.rtaPeakModeDriver.value, controls.maxIndicator, page.graphItem.maxIndicator]);
        }
        compare(seen, [[1, false, false], [2, true, true], [0, true, true]]);
    }

    function test_sourceAndStereo() {
        const page = makePage();
        const controls = page.controls;
        const source = findChild(controls, "sourceToggle");
        const picker = findChild(controls, "channelPicker");
        rta.rtaModeModel.currentIndex = 0;
        verify(!shown(picker));
        mouseClick(source, source.width / 2, source.height * 3 / 4);
        compare(rta.rtaModeModel.currentIndex, 1, "Fixed Ch");
        verify(shown(picker));
        // Picking the row under the centre one makes its channel the analyser's source.
        const channels = rta.rtaChannelModel;
        verify(channels.items.count > 2);
        channels.currentIndex = 0;
        rta.setFixedChannel(0);
        compare(rta.rtaSourceChannel, null, "no source on the first row");
        sourceSpy.clear();
        mouseClick(picker, picker.width / 2, picker.height / 2 + picker.itemHeight);
        // The picker settles on the row before it picks.
        tryCompare(channels, "currentIndex", 1);
        compare(sourceSpy.count, 1, "setFixedChannel took the picked channel");
        compare(rta.rtaSourceChannel.channelIndex, channels.items.get(1).value);
        rta.rtaModeModel.currentIndex = 0;
        verify(source.isToggledUp, "the console's mode flips the toggle");
        verify(!shown(picker));
        rta.rtaStereoModeDriver.value = 0;
        compare(page.titleText, "31 BAND ⅓ OCATAVE ANALYSER");
        verify(page.graphItem.stereoMode);
        const stereo = findChild(controls, "stereoToggle");
        mouseClick(stereo);
        compare(rta.rtaStereoModeDriver.value, 1, "a tap writes Mono");
        compare(page.titleText, "61 BAND ⅙ OCATAVE ANALYSER");
        verify(!page.graphItem.stereoMode);
        fuzzyCompare(page.graphItem.bandHeight, 0.4 * page.graphItem.height, 0.01);
        fuzzyCompare(page.graphItem.leftBase, 0.66 * page.graphItem.height, 0.01);
        rta.rtaStereoModeDriver.value = 0;
        verify(!stereo.isToggledUp, "the driver sets the toggle");
    }

    // What the analyser was told since the last clearSent(): its messages' parameters, in order.
    function analyserWrites() {
        TestConsole.runTicks();
        return TestConsole.sentMessages().filter(message => message.bytes[1] === 50).map(message => message.bytes[2]);
    }

    // Only a person's tap tells the console the analyser's source: not the controls' making (a page made
    // ahead in idle time among them), not the console's own change of mode coming back, for either host.
    function test_sourceWrittenOnlyByATap_data() {
        return [{
                "tag": "page"
            }, {
                "tag": "PEQ host"
            }];
    }
    function test_sourceWrittenOnlyByATap(data) {
        const manager = data.tag === "page" ? rta : ConnectionInterface.rtaPEQManager;
        goOnline(true);
        manager.rtaModeModel.currentIndex = 0;
        const following = manager.rtaCoreDriver.rtaFollowingMe;
        // What earlier steps left queued leaves first.
        TestConsole.runTicks();
        TestConsole.clearSent();
        let controls;
        if (data.tag === "page") {
            controls = makePage().controls;
        } else {
            controls = makeHost().controls;
            controls.rtaManager = manager;
        }
        const source = findChild(controls, "sourceToggle");
        verify(source.isToggledUp);
        compare(analyserWrites(), [], "made with the console's mode");
        // The console moves to a fixed channel and back, as its status messages set the mode.
        manager.rtaModeModel.currentIndex = 1;
        verify(!source.isToggledUp);
        manager.rtaModeModel.currentIndex = 0;
        verify(source.isToggledUp);
        compare(analyserWrites(), [], "the console's own changes");
        compare(manager.rtaCoreDriver.rtaFollowingMe, following, "the follow setting untouched");
        mouseClick(source, source.width / 2, source.height * 3 / 4);
        compare(manager.rtaModeModel.currentIndex, 1);
        compare(analyserWrites(), [18], "a tap on Fixed Ch tells the mode once");
    }

    function test_graphComputesNothingWhileHidden() {
        const page = makePage();
        const graph = page.graphItem;
        pointSpy.target = graph;
        pointSpy.clear();
        rta.rtaStereoModeDriver.value = 1;
        graph.UpdateTimer();
        compare(pointSpy.count, 1, "a shown graph computes its new geometry");
        compare(graph.pointList.x.length, 61);
        page.visible = false;
        verify(!graph.visible);
        rta.rtaStereoModeDriver.value = 0;
        verify(graph.stereoMode);
        graph.UpdateTimer();
        compare(pointSpy.count, 1, "no point list while hidden");
        compare(graph.pointList.x.length, 61);
        page.visible = true;
        graph.UpdateTimer();
        compare(pointSpy.count, 2, "the change is computed once shown");
        compare(graph.pointList.x.length, 31);
    }

    function test_canvasAndLabelsOverTheGraph_data() {
        return [{
                "tag": "stereo",
                "mono": 0,
                "bandHeight": 0.2601,
                "leftBase": 0.3946,
                "rows": 2,
                "labels": 31
            }, {
                "tag": "mono",
                "mono": 1,
                "bandHeight": 0.4,
                "leftBase": 0.66,
                "rows": 1,
                "labels": 61
            }];
    }
    function test_canvasAndLabelsOverTheGraph(data) {
        rta.rtaStereoModeDriver.value = data.mono;
        const page = makePage();
        const graph = page.graphItem;
        const canvas = findChild(page, "rtaCanvas");
        verify(canvas);
        compare(canvas.dataItem, graph, "the canvas reads the page's graph item");
        compare(Qt.rect(canvas.x, canvas.y, canvas.width, canvas.height), Qt.rect(0, 0, graph.width, graph.height));
        const regionWidth = graph.width;
        compare(canvas.bandWidth, Math.round(0.0054 * regionWidth) - 1);
        fuzzyCompare(graph.bandWidth, 0.0054 * regionWidth, 0.001);
        fuzzyCompare(canvas.bandHeight, data.bandHeight * canvas.height, 0.01);
        fuzzyCompare(canvas.leftBase, data.leftBase * canvas.height, 0.01);
        fuzzyCompare(canvas.rightBase, 0.7489 * canvas.height, 0.01);
        compare(canvas.stereoMode, !data.mono);
        compare(canvas.maxIndicator, true);
        verify(canvas.drawBackground);
        verify(!canvas.drawTrack);
        compare(canvas.backgroundColor, Qt.color("#797A2C"));
        compare(canvas.meterColor, colours.kxYellow);
        compare(canvas.dominantPeakIndicatorColor, colours.kxRed);
        compare(graph.bandColor, colours.kxYellow);
        compare(graph.dominantBandColor, colours.kxRed);

        // One row of labels per analyser row, each box on its row's base at the band's position.
        const labels = [];
        const collect = item => {
            if (item.objectName === "bandLabel")
                labels.push(item);
            for (let i = 0; i < item.children.length; ++i)
                collect(item.children[i]);
        };
        collect(graph);
        compare(labels.length, data.rows * data.labels);
        const bases = data.rows === 2 ? [graph.leftBase, graph.rightBase] : [graph.leftBase];
        for (let row = 0; row < data.rows; ++row) {
            const inRow = labels.filter(l => Math.abs(l.parent.y + l.parent.height - bases[row]) < 0.5);
            compare(inRow.length, data.labels, "row " + row);
            inRow.sort((a, b) => a.parent.x - b.parent.x);
            for (let i = 0; i < data.labels; ++i)
                fuzzyCompare(inRow[i].parent.x, graph.getBandXPosition(i) * graph.width, 0.01);
            compare(inRow[0].text, "20");
            compare(inRow[data.labels - 1].text, "20k");
            compare(inRow[1].text, data.mono ? "" : "25");
        }
    }

    function test_permissionGate_data() {
        // Each control, whether it is gated and how its driver shows a touch.
        return [{
                "tag": "Average dial",
                "control": "averageDial",
                "gated": true
            }, {
                "tag": "Max / Peak dial",
                "control": "maxDial",
                "gated": true
            }, {
                "tag": "Max/Off/Peak switch",
                "control": "peakModeSwitch",
                "gated": true,
                "driver": "rtaPeakModeDriver"
            }, {
                "tag": "Trim dial",
                "control": "trimDial",
                "gated": true
            }, {
                "tag": "LF Damping",
                "control": "lfDampingButton",
                "gated": true,
                "driver": "rtaFreqWeightDriver"
            }, {
                "tag": "Mono/Stereo",
                "control": "stereoToggle",
                "gated": true,
                "driver": "rtaStereoModeDriver"
            }, {
                "tag": "source toggle",
                "control": "sourceToggle",
                "gated": true
            }, {
                "tag": "channel picker",
                "control": "channelPicker",
                "gated": true,
                "fixedChannel": true
            }, {
                "tag": "no valid user: Average dial",
                "control": "averageDial",
                "gated": true,
                "noUser": true
            }, {
                "tag": "no valid user: LF Damping",
                "control": "lfDampingButton",
                "gated": true,
                "noUser": true,
                "driver": "rtaFreqWeightDriver"
            }, {
                "tag": "no valid user: Mono/Stereo",
                "control": "stereoToggle",
                "gated": true,
                "noUser": true,
                "driver": "rtaStereoModeDriver"
            }, {
                "tag": "no valid user: Bar/Line switch still works",
                "control": "barLineSwitch",
                "gated": false,
                "noUser": true,
                "host": true,
                "driver": "rtaBarLineDriver"
            }, {
                "tag": "Opacity dial",
                "control": "opacityDial",
                "gated": false,
                "host": true
            }, {
                "tag": "Bar/Line switch",
                "control": "barLineSwitch",
                "gated": false,
                "host": true,
                "driver": "rtaBarLineDriver"
            }];
    }
    function test_permissionGate(data) {
        let controls;
        if (data.host) {
            controls = makeHost().controls;
            controls.rtaManager = rta;
        } else {
            controls = makePage().controls;
        }
        rta.rtaModeModel.currentIndex = data.fixedChannel ? 1 : 0;
        // The console's users as the session comes up: the current user without the right, or with no
        // valid record at all (the checks refuse both).
        if (data.noUser)
            UsersFeed.clearUsers();
        else
            UsersFeed.grant(0, QtUserPermissionManager.USER_PERMISSION_RTA_SETTINGS, false);
        goOnline(true);
        const control = findChild(controls, data.control);
        verify(shown(control));
        const before = data.driver ? rta[data.driver].value : 0;
        mouseClick(control);
        if (data.gated) {
            compare(mainPage.refusals, ["RTA Settings"]);
            if (data.driver)
                compare(rta[data.driver].value, before, "nothing changes");
        } else {
            compare(mainPage.refusals, [], "no blocker over it");
            if (data.driver)
                verify(rta[data.driver].value !== before, "the switch moved");
        }
    }

    // Online with the right, then a whole users reply without it for the current user: the blockers show
    // at once, with no new login or connection.
    function test_rightWithdrawnByAUsersReply() {
        const controls = makePage().controls;
        rta.rtaModeModel.currentIndex = 0;
        goOnline(true);
        const toggle = findChild(controls, "stereoToggle");
        const driver = rta.rtaStereoModeDriver;
        const before = driver.value;
        mouseClick(toggle);
        compare(mainPage.refusals, [], "permitted before the reply");
        verify(driver.value !== before, "the toggle moved");
        UsersFeed.setUsers([{
                    "id": 0,
                    "name": "Admin",
                    "password": "",
                    "denied": [QtUserPermissionManager.USER_PERMISSION_RTA_SETTINGS]
                }]);
        const moved = driver.value;
        for (const name of ["stereoToggle", "averageDial"])
            mouseClick(findChild(controls, name));
        compare(mainPage.refusals, ["RTA Settings", "RTA Settings"]);
        compare(driver.value, moved, "nothing changes");
    }

    function test_followDeviceOffline() {
        const host = makeHost();
        host.controls.rtaManager = rta;
        rta.rtaModeModel.currentIndex = 0;
        const follow = findChild(host.controls, "followButton");
        verify(shown(follow));
        verify(!follow.enabled);
        compare(follow.opacity, 0.5);
        goOnline(true);
        verify(follow.enabled);
        compare(follow.opacity, 1);
    }

    function test_frequencyLabels() {
        const page = makePage();
        compare(page.frequencyLabels.length, 31);
        compare(page.frequencyLabels[0], "20");
        compare(page.frequencyLabels[30], "20k");
        compare(page.monoLabels.length, 61);
        compare(page.monoLabels[1], "");
        compare(page.monoLabels[60], "20k");
        compare(page.graphItem.backgroundColor, Qt.color("#797A2C"));
    }
}
