// The window's hit test on the screens the rights walks press most: a press, its release and every move
// visit each visible, enabled item of the window whose clipping ancestors hold the point, to find who
// takes it. Parts that only show (meters, scales, marks, the meters page's strips, the routing strips'
// overviews and name plates) are passed over: no subtree the hit test visits is a large one where
// nothing takes a press.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

RightsWalkCase {
    name: "ProcessingPressPath"

    // A subtree this large that takes no press is visited for nothing.
    readonly property int largestIdle: 8
    // A routing row gave the session mixes to send to; the next row starts without them.
    property bool mixesSet: false
    // The routing page is made when it first shows, in idle time: on a loaded machine that takes long.
    readonly property int patience: 60000

    function takesPress(item) {
        if (item.pressAndHoldInterval !== undefined || item.flickableDirection !== undefined || item.cursorVisible !== undefined || item.pinch !== undefined || item.minimumTouchPoints !== undefined)
            return true;
        const data = item.data;
        for (let i = 0; i < data.length; ++i) {
            if (data[i] && data[i].grabPermissions !== undefined)
                return true;
        }
        return false;
    }
    // Visits the items Qt Quick's hit test visits for a press at the scene point, and lists the largest
    // subtrees among them where nothing takes a press: [visited, takes a press].
    function visit(item, point, idle) {
        const local = item.mapFromItem(null, point.x, point.y);
        if (item.clip && !item.contains(local))
            return [1, false];
        let count = 1;
        let input = takesPress(item);
        const idleChildren = [];
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (!child.visible || !child.enabled)
                continue;
            const found = visit(child, point, idle);
            count += found[0];
            input = input || found[1];
            if (!found[1])
                idleChildren.push([child, found[0]]);
        }
        if (input) {
            for (const [child, size] of idleChildren) {
                if (size >= largestIdle)
                    idle.push(walker.pathOf(child, item.parent) + " (" + size + ")");
            }
        }
        return [count, input];
    }
    function pressPathOf(target) {
        const centre = target.mapToItem(null, target.width / 2, target.height / 2);
        const idle = [];
        const visited = visit(window.contentItem, centre, idle)[0];
        return {
            "visited": visited,
            "idle": idle
        };
    }

    // The routing page's overview bank or a detail page of the selected channel, made and laid out, with
    // auxes and groups to send to.
    function showRouting(data) {
        MixerFeed.setMixCounts(4, 4, true);
        mixesSet = true;
        menu.selectedPage = MenuManager.Routing;
        tryVerify(() => !!page.routingPanel && page.routingPanel.visible, patience, "the routing page shows");
        const panel = page.routingPanel;
        tryVerify(() => panel.machines.every(machine => machine.running), patience, "the routing machines run");
        channels.selected.channel = channels.inputChannels.get(0);
        if (data.routing === "sends")
            panel.selectSends();
        tryCompare(panel.shownLoader, "source", data.source, patience);
        tryCompare(panel.shownLoader, "status", Loader.Ready, patience);
        const shown = panel.shownLoader.item;
        tryVerify(() => {
                if (TestConsole.incubating(shown) > 0)
                    return false;
                for (let node = shown; node; node = node.parent) {
                    if (!node.visible || isPolishScheduled(node))
                        return false;
                }
                return shown.width > 0;
            }, patience, "the routing page is made and laid out");
        Frame.drawn(shown);
        return shown;
    }
    function cleanup() {
        if (mixesSet) {
            MixerFeed.setMixCounts(0, 0);
            mixesSet = false;
        }
    }

    function test_pressPath_data() {
        return [
            {
                "tag": "compressor screen",
                "page": MenuManager.Processing,
                "type": ProcessingType.COMPRESSOR,
                "place": "processingCompressorContent"
            },
            {
                "tag": "channel screen",
                "page": MenuManager.Processing,
                "type": ProcessingType.CHANNEL
            },
            {
                "tag": "meters page",
                "page": MenuManager.Meters,
                "pageName": "meterPage"
            },
            {
                "tag": "routing overview",
                "routing": "overview",
                "source": "qrc:/RoutingOverviewPage.qml"
            },
            {
                "tag": "routing sends page",
                "routing": "sends",
                "source": "qrc:/SendsDetail.qml"
            }
        ];
    }
    function test_pressPath(data) {
        let target = null;
        if (data.routing) {
            target = showRouting(data);
        } else if (data.pageName) {
            menu.selectedPage = data.page;
            tryVerify(() => {
                    target = findChild(window.contentItem, data.pageName);
                    return !!target && target.visible && target.width > 0;
                }, 10000, data.pageName + " shows");
            Frame.drawn(target);
        } else {
            menu.selectedPage = data.page;
            target = showScreen(data);
        }
        const path = pressPathOf(target);
        verify(path.visited > 50, "the hit test reaches the screen: " + path.visited + " items");
        // A bank repeats each subtree once per strip: each is named once with its count, and the message
        // stays within what the test log takes (a longer one crashed it).
        const counts = {};
        for (const entry of path.idle)
            counts[entry] = (counts[entry] || 0) + 1;
        const named = Object.keys(counts).map(entry => entry + " x" + counts[entry]);
        compare(path.idle.length, 0, "subtrees visited by every press that take none: " + named.join(", ").slice(0, 900));
    }
}
