// The rights walk over the FX rack of a DUV return: each DUV program's front panel and the DUV back panel,
// in both bar states. With the FX, patch, MIDI and processing rights withdrawn by a users sync while the
// rack is open, no press, right-click or drag writes anything; with them held, the walk changes a value.
import QtQuick
import QtTest
import VODaz
import KXTest

FxRightsWalkCase {
    name: "FxRackRightsWalkDuv"

    function test_walk_data() {
        return rowsFor(true);
    }
    function test_walk(data) {
        walk(data);
    }
}
