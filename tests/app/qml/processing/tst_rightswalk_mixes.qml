// The rights walk over the processing screens of the groups, the auxes, the matrices and the main mix
// (once more with its external input fed by a socket): every screen each of them offers, with its rights
// withdrawn while it is open, writes nothing; with them held, the walk changes a value.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

RightsWalkCase {
    name: "ProcessingRightsWalkMixes"

    function cleanup() {
        setType("gateDriverHolder", 0);
        setType("compDriverHolder", 0);
    }

    function test_walk_data() {
        let rows = [];
        for (const kind of ["group", "matrix", "main"])
            rows = rows.concat(offeredScreens(kind, "middle"));
        // The main mix's external input fed by a socket no input takes: its gain, pad and phantom power
        // are the mix's preamp.
        const main = offeredScreens("main", "middle").find(row => row.type === ProcessingType.CHANNEL);
        rows.push(Object.assign({}, main, {
                    "tag": main.tag + ", fed by Zline socket 1",
                    "source": [2, 0]
                }));
        // The auxes' channel, equaliser screens are walked beside the inputs'.
        return rows.concat(offeredScreens("aux", "middle").filter(row => row.type === ProcessingType.GATE || row.type === ProcessingType.COMPRESSOR));
    }
    function test_walk(data) {
        const patch = ConnectionInterface.ioPatchManager;
        const channel = channelOfKind(data.kind);
        if (data.source) {
            patch.setInputRoute(channel.channelIndex, data.source[0], data.source[1]);
            TestConsole.runTicks();
        }
        try {
            walk(data);
        } finally {
            if (data.source) {
                patch.setInputRoute(channel.channelIndex, 0, 0);
                TestConsole.runTicks();
            }
        }
    }
}
