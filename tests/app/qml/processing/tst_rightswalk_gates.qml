// The rights walk over the processing page's gate in each of its five models, in both bar states (the
// compressor's models are in tst_rightswalk_compressors.qml): with the processing right withdrawn while
// the screen is open, no press, right-click or drag on any control writes anything; with it held, the walk
// changes a value.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

RightsWalkCase {
    name: "ProcessingRightsWalkGates"

    function cleanup() {
        setType("gateDriverHolder", 0);
        setType("compDriverHolder", 0);
    }

    function test_walk_data() {
        let rows = [];
        const gateModels = ["GateStandard", "GateDucker", "GateDTE", "GateSourceExpander", "GateExpander"];
        for (let model = 0; model < gateModels.length; ++model)
            rows = rows.concat(bothStates("gate " + gateModels[model], "input", ProcessingType.GATE, "processingGateContent", processingRights("input"), {
                        "holder": "gateDriverHolder",
                        "model": model
                    }));
        return rows;
    }
    function test_walk(data) {
        walk(data);
    }
}
