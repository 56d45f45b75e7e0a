// The rights walk over the FX rack of a DUV return with the bar at the bottom: each DUV program's front
// panel and the DUV back panel. With the FX, patch, MIDI and processing rights withdrawn while the rack is
// open, no press, right-click or drag writes anything; with them held, the walk changes a value.
import QtQuick
import QtTest
import VODaz
import KXTest

FxRightsWalkCase {
    name: "FxRackRightsWalkDuvBottom"

    function test_walk_data() {
        return rowsFor(true, "bottom");
    }
    function test_walk(data) {
        walk(data);
    }
}
