// The rights walk over the processing page's compressor in each of its eleven models, in both bar states
// (the gate's are in tst_rightswalk_gates.qml): with the processing right withdrawn while the screen is
// open, no press, right-click or drag on any control writes anything; with it held, the walk changes a
// value.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

RightsWalkCase {
    name: "ProcessingRightsWalkCompressors"

    function cleanup() {
        setType("gateDriverHolder", 0);
        setType("compDriverHolder", 0);
    }

    function test_walk_data() {
        let rows = [];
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
