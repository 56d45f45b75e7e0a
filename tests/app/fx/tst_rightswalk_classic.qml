// The rights walk over the FX rack of an FX return: each classic program's front panel and the back
// panel, in both bar states, and the strips below the rack while the unit is an insert or a mix return.
// With the FX, patch and processing rights withdrawn by a users sync while the rack is open, no press,
// right-click or drag writes anything; with them held, the walk changes a value.
import QtQuick
import QtTest
import VODaz
import KXTest

FxRightsWalkCase {
    name: "FxRackRightsWalkClassic"

    function test_walk_data() {
        const rows = rowsFor(false);
        const denied = rows[0].denied;
        for (const routing of [1, 2])
            rows.push({
                    "tag": routing === 1 ? "insert strip" : "mix return strip",
                    "program": 2,
                    "routing": routing,
                    "bar": "bottom",
                    "denied": denied
                });
        return rows;
    }
    function test_walk(data) {
        walk(data);
    }
}
