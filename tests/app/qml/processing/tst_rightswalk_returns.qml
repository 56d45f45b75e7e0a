// The rights walk over the processing screens of the FX and DUV returns, in the middle bar state: with the
// FX unit's rights withdrawn while a screen is open, no press, right-click or double tap, wheel turn, key
// or drag writes anything; with them held, the walk changes a value.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

RightsWalkCase {
    name: "ProcessingRightsWalkReturns"

    function test_walk_data() {
        let rows = [];
        for (const kind of ["fxReturn", "duvReturn"]) {
            if (channelOfKind(kind))
                rows = rows.concat(offeredScreens(kind, "middle").map(row => Object.assign(row, {
                                "denied": returnRights()
                            })));
        }
        verify(rows.length > 0, "the returns offer screens");
        return rows;
    }
    function test_walk(data) {
        walk(data);
    }
}
