// The analyser controls and page over the real analyser managers and permission manager: what each host
// shows, where the dials write, the peak-mode switch's cycle, the source and stereo toggles, the
// permission gate online (with and without a valid user), the titles, labels and geometry of the graph.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

TestCase {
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
                anchors.top: peq.bottom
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
        failOnWarning(/.?/);
        mainPage.refusals = [];
    }
    function cleanup() {
        goOnline(false);
        UsersFeed.grant(0, QtUserPermissionManager.USER_PERMISSION_RTA_SETTINGS, true);
        rta.rtaStereoModeDriver.value = 0;
        rta.rtaPeakModeDriver.value = 0;
    }
    function goOnline(online) {
        connection.primaryConnectionComplete = online;
        connection.normalConnection.isOffline = !online;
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
            controls = createTemporaryObject(pageComponent, testCase).controls;
            compare(controls.rtaManager, rta);
        } else {
            controls = createTemporaryObject(hostComponent, testCase).controls;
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
        const host = createTemporaryObject(hostComponent, testCase);
        host.controls.rtaManager = rta;
        const dial = findChild(host.controls, data.dial).dial;
        dial.driver.setFloatValue(data.position);
        compare(rta[data.driver].value, data.value);
    }

    function test_peakModeCycle() {
        const page = createTemporaryObject(pageComponent, testCase);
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
        const page = createTemporaryObject(pageComponent, testCase);
        const controls = page.controls;
        const source = findChild(controls, "sourceToggle");
        const picker = findChild(controls, "channelPicker");
        rta.rtaModeModel.currentIndex = 0;
        verify(!shown(picker));
        mouseClick(source, source.width / 2, source.height * 3 / 4);
        compare(rta.rtaModeModel.currentIndex, 1, "Fixed Ch");
        verify(shown(picker));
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

    function test_graphHiddenWithThePage() {
        const page = createTemporaryObject(pageComponent, testCase);
        verify(page.graphItem.visible);
        page.visible = false;
        verify(!page.graphItem.visible, "a hidden graph computes nothing");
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
            controls = createTemporaryObject(hostComponent, testCase).controls;
            controls.rtaManager = rta;
        } else {
            controls = createTemporaryObject(pageComponent, testCase).controls;
        }
        goOnline(true);
        UsersFeed.grant(0, QtUserPermissionManager.USER_PERMISSION_RTA_SETTINGS, false);
        controls.settingsPermission.refreshUserPermissionBindings();
        const control = findChild(controls, data.control);
        const before = data.driver ? rta[data.driver].value : 0;
        mouseClick(control);
        if (data.gated) {
            compare(mainPage.refusals, ["RTA Settings"]);
            if (data.driver)
                compare(rta[data.driver].value, before, "nothing changes");
        } else {
            compare(mainPage.refusals, [], "no blocker over it");
        }
    }

    function test_followDeviceOffline() {
        const host = createTemporaryObject(hostComponent, testCase);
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
        const page = createTemporaryObject(pageComponent, testCase);
        compare(page.frequencyLabels.length, 31);
        compare(page.frequencyLabels[0], "20");
        compare(page.frequencyLabels[30], "20k");
        compare(page.monoLabels.length, 61);
        compare(page.monoLabels[1], "");
        compare(page.monoLabels[60], "20k");
        compare(page.graphItem.backgroundColor, Qt.color("#797A2C"));
    }
}
