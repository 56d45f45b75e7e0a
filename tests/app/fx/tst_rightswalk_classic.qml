// The rights walk over the FX rack of an FX return: each classic program's front panel and the back
// panel with the bar in the middle (tst_rightswalk_classic_bottom.qml has them with the bar at the
// bottom), and the strips below the rack while the unit is an insert or a mix return.
// With the FX, patch and processing rights (and the mix return's send rights) withdrawn while the rack is
// open, no press, right-click or drag writes anything; with them held, the walk changes a value.
import QtQuick
import QtTest
import VODaz
import KXTest

FxRightsWalkCase {
    name: "FxRackRightsWalkClassic"

    function test_walk_data() {
        const rows = rowsFor(false, "middle");
        const denied = rows[0].denied;
        // The mix return strip's level is a send of its source mix, under that mix's right.
        const rights = QtUserPermissionManager;
        const sends = [rights.USER_PERMISSION_ROUTING_CH_MIX_SETTINGS];
        for (let right = rights.USER_PERMISSION_MIX_01; right <= rights.USER_PERMISSION_MIX_50; ++right)
            sends.push(right);
        for (let right = rights.USER_PERMISSION_MIX_51; right <= rights.USER_PERMISSION_MIX_58; ++right)
            sends.push(right);
        for (const routing of [1, 2])
            rows.push({
                    "tag": routing === 1 ? "insert strip" : "mix return strip",
                    "program": 2,
                    "routing": routing,
                    "bar": "bottom",
                    "denied": routing === 1 ? denied : denied.concat(sends),
                    "alone": denied
                });
        return rows;
    }
    function test_walk(data) {
        walk(data);
    }
}
