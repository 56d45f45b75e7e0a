// The draggable channel strip with real pointer events: its texts (a spacer's "Blank", the designator of an
// unnamed channel), the header's band, the pick-up at once or after the hold, the look while held, and the
// return to its place with the release reported.
import QtQuick
import QtTest
import KXTest
import VODaz
import ConnectionInterfaceSingleton
import "qrc:/"

KXTestCase {
    id: testCase
    name: "DragChannel"
    width: 800
    height: 600
    visible: true
    when: windowShown

    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property var appColours: mainWindow ? mainWindow.appColours : null
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")
    readonly property var channels: ConnectionInterface.channelManager

    Component {
        id: stripComponent
        DragChannel {
            x: 100
            y: 100
        }
    }
    // A named channel as the strip reads it.
    Component {
        id: namedChannel
        QtObject {
            property string channelName: "Vox"
            property string shortDesignator: "In3"
            property string designatorTwoLine: "In\n3"
            property int uiChannelType: Channel.INPUT
            property int channelColorId: 2
        }
    }
    SignalSpy {
        id: releasedSpy
        signalName: "released"
    }

    function initTestCase() {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        mainWindow = rootDocument.createObject(null, {
                "visible": false
            });
        verify(mainWindow);
        verify(channels);
    }
    function cleanupTestCase() {
        mainWindow.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
    }

    function makeStrip(properties) {
        const strip = createTemporaryObject(stripComponent, testCase, properties);
        verify(strip);
        releasedSpy.target = strip;
        releasedSpy.clear();
        return strip;
    }

    function test_texts_data() {
        return [{
                "tag": "a spacer",
                "channel": () => channels.spacerChannel,
                "text": "Blank"
            }, {
                "tag": "a spacer without its text",
                "channel": () => channels.spacerChannel,
                "disableSpacerText": true,
                "text": ""
            }, {
                "tag": "an unnamed input shows its short designator",
                "channel": () => channels.inputChannels.get(2),
                "designator": true
            }, {
                "tag": "a named channel",
                "channel": () => createTemporaryObject(namedChannel, testCase),
                "text": "Vox"
            }];
    }
    function test_texts(data) {
        const channel = data.channel();
        if (data.designator) {
            compare(channel.channelName, "");
            verify(channel.shortDesignator !== "");
            data.text = channel.shortDesignator;
        }
        const strip = makeStrip({
                "channel": channel,
                "disableSpacerText": !!data.disableSpacerText
            });
        compare(strip.defaultText, data.text);
        compare(strip.mainText, data.text);
        const header = findChild(strip, "mainText");
        compare(header.text, data.text);
        compare(header.visible, data.text !== "");
        compare(findChild(strip, "designatorText").text, channel.shortDesignator);
    }

    function test_theHeaderBandIsBlackUnderAChannelColour() {
        const strip = makeStrip({
                "channel": createTemporaryObject(namedChannel, testCase)
            });
        verify(Qt.colorEqual(findChild(strip, "designatorBand").color, "black"));
        verify(Qt.colorEqual(findChild(strip, "body").color, appColours.kxColor(2)));
        strip.showDesignatorAtTop = false;
        verify(!findChild(strip, "designatorText").visible);
    }

    function test_pickedUpAtOnceHeldLooksLiftedAndReturnsOnRelease() {
        const strip = makeStrip({
                "channel": channels.inputChannels.get(0)
            });
        compare([strip.scale, strip.opacity, strip.z], [1.0, 1.0, 50]);
        mousePress(strip, 50, 50);
        verify(strip.pressActive);
        compare([strip.scale, strip.opacity, strip.z], [1.1, 0.8, 1000]);
        for (let step = 1; step <= 5; ++step)
            mouseMove(strip, 50 + 30 * step, 50 + 10 * step);
        verify(strip.dragActive);
        verify(strip.x > 100);
        mouseRelease(strip, 50, 50);
        compare([strip.x, strip.y], [100, 100]);
        compare([strip.scale, strip.opacity, strip.z], [1.0, 1.0, 50]);
        verify(!strip.dragActive);
        compare(releasedSpy.count, 1, "released inside the strip, over no drop area");
        compare(releasedSpy.signalArguments[0][0], null);
    }

    function test_aStripThatNeedsTheHoldIsPickedUpOnlyAfterIt() {
        const strip = makeStrip({
                "channel": channels.inputChannels.get(0),
                "requiresPressAndHold": true
            });
        mousePress(strip, 50, 50);
        verify(!strip.pressActive);
        tryVerify(() => strip.pressActive, 2000);
        compare(strip.scale, 1.1);
        mouseRelease(strip, 50, 50);
        verify(!strip.pressActive);
        // A quick tap picks nothing up and moves nothing.
        mouseClick(strip, 50, 50);
        verify(!strip.pressActive);
        compare([strip.x, strip.y], [100, 100]);
    }

    function test_aDisabledStripIsDrawnFaint() {
        const strip = makeStrip({
                "channel": channels.inputChannels.get(0),
                "enabled": false,
                "disabledOpacity": 0.3
            });
        compare(strip.opacity, 0.3);
        mousePress(strip, 50, 50);
        verify(!strip.pressActive);
        mouseRelease(strip, 50, 50);
    }
}
