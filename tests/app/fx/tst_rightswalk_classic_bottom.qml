// The rights walk over the FX rack of an FX return with the bar at the bottom: each classic program's
// front panel and the back panel. With the FX, patch and processing rights withdrawn while the rack is
// open, no press, right-click or drag writes anything; with them held, the walk changes a value.
import QtQuick
import QtTest
import VODaz
import KXTest

FxRightsWalkCase {
    name: "FxRackRightsWalkClassicBottom"

    function test_walk_data() {
        return rowsFor(false, "bottom");
    }
    function test_walk(data) {
        walk(data);
    }
}
