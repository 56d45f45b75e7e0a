// The window's hit test on the screens the rights walks press most: a press, its release and every move
// visit each visible, enabled item of the window whose clipping ancestors hold the point, to find who
// takes it. Parts that only show (meters, scales, marks, the meters page's strips) are passed over: no
// subtree the hit test visits is a large one where nothing takes a press.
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
            }
        ];
    }
    function test_pressPath(data) {
        menu.selectedPage = data.page;
        let target = null;
        if (data.pageName) {
            tryVerify(() => {
                    target = findChild(window.contentItem, data.pageName);
                    return !!target && target.visible && target.width > 0;
                }, 10000, data.pageName + " shows");
            Frame.drawn(target);
        } else {
            target = showScreen(data);
        }
        const path = pressPathOf(target);
        verify(path.visited > 50, "the hit test reaches the screen: " + path.visited + " items");
        compare(path.idle.length, 0, "subtrees visited by every press that take none: " + path.idle.join(", "));
    }
}
