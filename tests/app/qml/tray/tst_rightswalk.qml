// The rights walk over the processing page's channel tray and its mix panel (in both bar states): with
// the rights of the strips' routing buttons, names, options and mixes withdrawn while they are open, no
// press, right-click or drag writes what they guard: a fader writes a send to the mix shown, under that
// mix's right, and a mix's mute is under that mix's right too (an input's mute, the listens and the
// selections are free to every user); with them held, the walk changes a value. Every right is also
// withdrawn alone.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"
import "../processing"

RightsWalkCase {
    name: "TrayRightsWalk"

    function mixRights() {
        const found = [];
        for (let right = rights.USER_PERMISSION_MIX_01; right <= rights.USER_PERMISSION_MIX_50; ++right)
            found.push(right);
        for (let right = rights.USER_PERMISSION_MIX_51; right <= rights.USER_PERMISSION_MIX_58; ++right)
            found.push(right);
        return found;
    }
    function test_walk_data() {
        const options = [rights.USER_PERMISSION_INPUT_GRP_PROCESSING, rights.USER_PERMISSION_INPUT_GRP_EQ, rights.USER_PERMISSION_INPUT_GRP_PREAMP];
        const strips = [rights.USER_PERMISSION_ROUTING_ASSIGN_PREPOST, rights.USER_PERMISSION_STRIP_NAME_COLOUR].concat(options, mixRights());
        // At the bottom the tray's strips are names alone: the processing page's middle state shows them.
        const rows = [{
                "tag": "channel tray at middle",
                "bar": "middle",
                "screen": () => page.channelBank.tray,
                "denied": strips
            }];
        for (const bar of ["middle", "bottom"]) {
            rows.push({
                    "tag": "mix panel at " + bar,
                    "bar": bar,
                    "screen": () => page.mixPanel,
                    "denied": [rights.USER_PERMISSION_ROUTING_ASSIGN_PREPOST].concat(options, mixRights())
                });
        }
        return rows;
    }
    function test_walk(data) {
        walker.setUsers([]);
        setBar(data.bar);
        channels.selected.channel = channelOfKind("input");
        // The frame is asked for: the one that drew the change may be past, and a wait for the next
        // would run its whole time on a window with nothing new to draw.
        window.update();
        waitForRendering(page);
        walker.check(data.screen, data.denied, {
                "openControls": /[Pp]afl|[Ss]elect|[Ss]olo/
            });
    }
}
