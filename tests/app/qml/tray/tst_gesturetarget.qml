// A held control of the channel tray and of the mix panel's strip (the selected mix's master, or at the
// bottom the selected channel's) writes only what it was pressed on: the console's selection of another
// mix or channel, a mixer configuration or a stereo pair that takes the selected mix away and the
// withdrawal of its right end the gesture, and nothing reaches the new target.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import PersistentLocalSettingsSingleton
import KXTest
import "qrc:/"
import "../processing"
import ".."

RightsWalkCase {
    name: "TrayGestureTarget"

    readonly property var mixes: channels.mixChannels

    function aux(number) {
        return mixes.get(number - 1);
    }
    function input(number) {
        return channels.inputChannels.get(number - 1);
    }
    function init() {
        WarningCheck.failOnWarnings();
        menu.selectedPage = MenuManager.Processing;
        if (!aux(1).isValid) {
            MixerFeed.setMixCounts(gestures.auxes, gestures.groups, true);
            gestures.setStereoMixes(gestures.stereoMixes);
        }
        verify(aux(8).isValid && aux(7).isStereo && !aux(2).isStereo, "auxes 1 to 8, aux 7 stereo");
    }
    GestureTargetWalker {
        id: gestures
        test: walker.test
        window: walker.window
        // Aux 7 is stereo, so that the strips have pans on it.
        stereoMixes: 1 << (groups + 6)
    }

    function test_walk_data() {
        const main = channels.mainLRChannel;
        const mixWays = [gestures.consoleMixWay(aux(1), aux(2)), gestures.rightWithdrawnWay(aux(1)), gestures.mixRemovedWay(aux(6)), gestures.mixStereoWay(aux(2), true)];
        return [{
                "tag": "tray, the sends of a mix on the faders",
                "bar": "middle",
                "screen": () => page.channelBank.tray,
                "ways": mixWays
            }, {
                "tag": "tray on the main mix",
                "bar": "middle",
                "screen": () => page.channelBank.tray,
                "ways": [gestures.consoleMixWay(main, aux(1))]
            }, {
                "tag": "extended tray, pans",
                "bar": "top",
                "screen": () => page.channelBank.tray,
                "ways": [gestures.consoleMixWay(main, aux(7)), gestures.consoleMixWay(aux(1), aux(2)), gestures.mixStereoWay(aux(7), false)]
            }, {
                "tag": "mix panel, the selected mix's master",
                "bar": "middle",
                "screen": () => page.mixPanel,
                "ways": [gestures.consoleMixWay(aux(3), aux(4)), gestures.rightWithdrawnWay(aux(3)), gestures.mixRemovedWay(aux(6)), gestures.mixStereoWay(aux(3), true)]
            }, {
                "tag": "master strip at the bottom, the selected channel",
                "bar": "bottom",
                "screen": () => page.mixPanel,
                "ways": [gestures.consoleChannelWay(input(1), input(2)), gestures.inputPairWay(input(2), 0), gestures.mixRemovedWay(aux(6), true)]
            }];
    }
    function test_walk(data) {
        setBar(data.bar);
        Frame.drawn(page);
        gestures.check(data.screen, data.ways);
    }
}
