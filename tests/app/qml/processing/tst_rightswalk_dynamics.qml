// The rights walk over the processing page's gate in each of its five models and the compressor in each
// of its eleven, in both bar states: with the processing right withdrawn by a users sync while the screen
// is open, no press, right-click or drag on any control writes anything; with it held, the walk changes a
// value.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

RightsWalkCase {
    name: "ProcessingRightsWalkDynamics"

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
        const compModels = ["CompRMS", "CompRMS peak", "CompOpto", "Comp16T", "Comp16VU", "CompDucker", "CompAmp76", "CompDyna", "CompVozOruvar", "CompBus", "CompStortion"];
        for (let model = 0; model < compModels.length; ++model)
            rows = rows.concat(bothStates("compressor " + compModels[model], "input", ProcessingType.COMPRESSOR, "processingCompressorContent", processingRights("input"), {
                        "holder": "compDriverHolder",
                        "model": model
                    }));
        return rows;
    }
    function test_walk(data) {
        walk(data);
    }
}
