// The rights walk over the FX rack of a DUV return: each DUV program's front panel and the DUV back panel,
// with the bar in the middle (tst_rightswalk_duv_bottom.qml has them with the bar at the bottom). With the
// FX, patch, MIDI and processing rights withdrawn while the rack is open, no press, right-click or drag
// writes anything; with them held, the walk changes a value.
import QtQuick
import QtTest
import VODaz
import KXTest

FxRightsWalkCase {
    name: "FxRackRightsWalkDuv"

    function test_walk_data() {
        return rowsFor(true, "middle");
    }
    function test_walk(data) {
        walk(data);
    }
}
