// The rights walk over the processing screens of the groups, the auxes, the matrices and the main mix:
// every screen each of them offers, with its rights withdrawn while it is open, writes nothing; with them
// held, the walk changes a value.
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
        // The auxes' channel, equaliser screens are walked beside the inputs'.
        return rows.concat(offeredScreens("aux", "middle").filter(row => row.type === ProcessingType.GATE || row.type === ProcessingType.COMPRESSOR));
    }
    function test_walk(data) {
        walk(data);
    }
}
