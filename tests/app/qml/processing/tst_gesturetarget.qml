// A held control of every processing screen writes only the channel it was pressed on: the console's
// selection of another channel, or of another mix that the channel follows, and a mixer configuration or
// a stereo pair that takes the selected channel away end the gesture, and nothing reaches the new channel.
// The insert's controls only edit what its Apply writes: held through the same changes, they write nothing.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"
import ".."

RightsWalkCase {
    name: "ProcessingGestureTarget"

    // The parametric equaliser's bands 1 to 4: gain, frequency and width parameters of band b at
    // firstBandParam + 3 * b, + 1 and + 2.
    readonly property int peqDest: 17
    readonly property int firstBandParam: 10

    function aux(number) {
        return channels.mixChannels.get(number - 1);
    }
    function input(number) {
        return channels.inputChannels.get(number - 1);
    }
    function init() {
        WarningCheck.failOnWarnings();
        menu.selectedPage = MenuManager.Processing;
        if (!aux(1).isValid)
            MixerFeed.setMixCounts(gestures.auxes, gestures.groups, true);
        verify(aux(6).isValid, "auxes 1 to 8");
    }
    function cleanup() {
        setType("gateDriverHolder", 0);
        setType("compDriverHolder", 0);
    }
    GestureTargetWalker {
        id: gestures
        test: walker.test
        window: walker.window
    }

    // Every change re-binds the selected channel's holders alike: the selected channel's removal (by a
    // stereo pair of inputs, or by a configuration without its aux), which costs a configuration, is
    // walked on the channel screen alone.
    function waysFor(kind, type) {
        const removal = type === ProcessingType.CHANNEL;
        if (kind === "input")
            return [gestures.consoleChannelWay(input(1), input(2))].concat(removal ? [gestures.inputPairWay(input(2), 0)] : []);
        return [gestures.consoleChannelWay(aux(1), aux(2)), gestures.consoleMixWithChannelWay(aux(1), aux(2))].concat(removal ? [gestures.mixRemovedWay(aux(6), true)] : []);
    }
    // The equaliser's bands on the graph, at the same places for every channel walked, and one of them
    // selected: the console's default puts them all beyond its edges, where no handle can be pressed, and
    // a drag from anywhere on the graph moves only a selected band.
    function placeBands(screen) {
        for (const channel of [input(1), input(2), aux(1), aux(2)]) {
            for (let band = 1; band <= 4; ++band) {
                const param = firstBandParam + 3 * band;
                ConsoleFeed.param(peqDest, param, channel.channelIndex, 0x8000 + (band - 2) * 0x500);
                ConsoleFeed.param(peqDest, param + 1, channel.channelIndex, 20000 + 8000 * band);
            }
        }
        const graph = findChild(screen, "peqGraph");
        graph.selectBand(1, true);
        tryVerify(() => {
                const handle = findChild(graph, "bandHandle1");
                return handle.dragPoint.x > 0 && handle.dragPoint.x < graph.width && handle.dragPoint.y > 0 && handle.dragPoint.y < graph.height;
            }, 5000, "the bands are on the graph");
    }
    // The compressor graph's handles, which a press must meet to drag them.
    function compressorHandles(screen) {
        return () => ["thresholdHandle", "ratioHandle", "makeupGainHandle"].map(name => findChild(screen, name)).filter(handle => !!handle && handle.visible).map(handle => {
                    const centre = handle.mapToItem(window.contentItem, 0, 0);
                    return {
                        "x": centre.x,
                        "y": centre.y,
                        "path": "compressor graph " + handle.objectName
                    };
                });
    }
    function test_walk_data() {
        let rows = [];
        for (const bar of ["middle", "bottom"]) {
            for (const kind of ["input", "aux"])
                rows = rows.concat(offeredScreens(kind, bar), [{
                            "tag": "insert on " + kind + " at " + bar,
                            "kind": kind,
                            "bar": bar,
                            "type": ProcessingType.INSERT,
                            "place": "processingInsertContent",
                            "writes": false
                        }]);
        }
        // The other models of the dynamics, each a screen of its own.
        for (let model = 1; model < 11; ++model)
            rows.push({
                    "tag": "compressor model " + model + " on input at middle",
                    "kind": "input",
                    "bar": "middle",
                    "type": ProcessingType.COMPRESSOR,
                    "place": "processingCompressorContent",
                    "holder": "compDriverHolder",
                    "model": model,
                    "oneWay": true
                });
        for (let model = 1; model < 5; ++model)
            rows.push({
                    "tag": "gate model " + model + " on input at middle",
                    "kind": "input",
                    "bar": "middle",
                    "type": ProcessingType.GATE,
                    "place": "processingGateContent",
                    "holder": "gateDriverHolder",
                    "model": model,
                    "oneWay": true
                });
        return rows;
    }
    function test_walk(data) {
        setBar(data.bar);
        const ways = waysFor(data.kind, data.type);
        ways[0].start();
        if (data.holder)
            setType(data.holder, data.model);
        const shownFirst = showScreen(data);
        if (data.type === ProcessingType.PEQ)
            placeBands(shownFirst);
        // A change may leave another tab shown (a channel without the block): it is shown again.
        const screen = () => {
            const place = data.place ? findChild(page.topPanel, data.place) : null;
            const shown = data.type === ProcessingType.CHANNEL ? page.topPanel.channelContent : (place && place.screen !== undefined ? place.screen : place);
            return shown && shown.visible ? shown : showScreen(data);
        };
        // The insert's pickers edit what its Apply writes: nothing of theirs reaches the console.
        gestures.check(screen, data.oneWay ? ways.slice(0, 1) : ways, data.type === ProcessingType.COMPRESSOR ? compressorHandles(shownFirst) : null, data.writes);
    }
}
