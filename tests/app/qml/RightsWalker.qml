// Walks every control of a screen as a person would, to show that a user without the screen's rights
// writes nothing, whatever the write waits for: each visible, enabled item that takes a press (and every
// row a list or picker shows) is pressed, right-clicked, double-clicked (with menus on double taps),
// turned by the wheel, given the keys a focused control takes, and dragged 30 pixels up and to the right;
// every menu or popup that opens has each of its entries chosen, its text typed where it asks for a name,
// and each button that closes it pressed, popups they open in turn included. After each action the walk
// waits until what the action set going (a picker settling, a timer) is idle, and then nothing may have
// changed in the console's record and nothing may have been sent, and a press that lands on a blocker
// must have reported the refusal. The rights belong to a logged-in user other than the administrator;
// they go as a console takes them, row by row in turn by a users sync, by a users library recalled into
// the user or by a reconnection that brings fewer rights, and under an open popup or a held gesture by
// the per-right messages, a library or a sync. A row may be entered with its rights gone (a login that
// skips its prompt): that entry may write nothing either. The granted walk presses the same controls with
// the rights held: it must change a value, so that a walk cannot pass by touching nothing, and every
// popup it opens (and every question a granted answer opens) is walked again after the rights are
// withdrawn under it, so that each Apply and Yes checks the right when pressed. Then every control that
// keeps the mouse is held as long as its own hold and dragged with the rights, which are withdrawn under
// the drag: from then on nothing may be written, and a drag that was writing tells the refusal once; and
// a press or wheel turn that sets something going is followed by the rights' withdrawal at once: what it
// writes later may not reach the console. Last each right alone is withdrawn by its message, for the
// controls it concerns (those refused in its name, and those whose granted writes it guards): only what
// it guards may not be written, every refusal must name it, and a control that wrote what it guards must
// tell the refusal, whatever its cover. What a message needs is the write gate's own table, as the gate
// asked it when the message was sent, and each control's cover is held against it: with one right alone
// withdrawn, a cover that lets an action through whose write the gate refuses in that right's name, or a
// covered control that wrote what the gate asks none of the cover's rights for, is a difference, told
// with the control, both rights and the message. The answers of the questions and the entries of the
// popups a control opens are held against the gate as the control is: each with the popup opened again
// under the one right withdrawn. The rights walked alone are the row's and every right the gate asked of
// a write the walk made or a cover named. Used by the rights tests of each area through a TestCase that
// owns the pointer events and the window.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import PersistentLocalSettingsSingleton
import KXTest

Item {
    id: walker

    // The TestCase whose pointer events and waits the walk uses.
    property var test: null
    // The real main window: its popup manager and its main page, which reports refusals.
    property var window: null
    readonly property var mainPage: window ? window.mainPage : null
    readonly property var popupManager: window ? test.findChild(window.contentItem, "popupManager") : null
    // Popups deeper than this below the screen are not opened further.
    property int popupDepth: 3
    // Popups with up to this many controls are walked in full (see walkPopup).
    property int smallPopup: 16
    // Reports a row's findings with the control's path, for the failure message.
    property var failures: []
    property int refusals: 0
    // The text of every refusal reported, in order.
    property var refusalTexts: []
    // The popups closed since the last flush (see close()).
    property var closed: []
    // Messages that write no console value, open to every user: [destination, parameter]. A copy request
    // (the console keeps the copy for a later paste), the choice of the next scene or cue (navigation: it
    // recalls nothing), the request for a scene's recall filter (a read), and the channel a press selected
    // told to the analyser that follows this application's selection (once an analyser was made).
    // Listening to a channel (PAFL) and the DCA and mute group masters are free to every user as well; a
    // channel's mute is the gate's to judge, as every other write.
    readonly property var openMessages: [[37, 15], [2, 27], [2, 34], [50, 16], [21, 12], [21, 13], [7, 26], [7, 28]]
    // The user logged in for the walks: not the administrator, whose record the console keeps apart. A
    // row may log in another (its own login page's only user).
    property int userId: 1
    // How a row's rights go before its walk, and how they go under an open popup or a held gesture: the
    // rows of a walk take them in turn, so that each way reaches every screen kind.
    readonly property var withdrawals: ["sync", "library", "reconnect"]
    readonly property var withdrawalsUnder: ["messages", "library", "sync"]
    property int rowNumber: 0
    // The longest a picker or a timer may still write after the action that set it going: a flick
    // coasts about 3 s.
    property int lateWriteLimit: 3500
    // The keys a focused control takes.
    readonly property var keySequence: [Qt.Key_Tab, Qt.Key_Up, Qt.Key_Down, Qt.Key_Left, Qt.Key_Right, Qt.Key_Return, Qt.Key_Space, Qt.Key_Delete]
    // Logs each row's figures.
    property bool verbose: false
    // The row being walked.
    property var currentRow: null
    // The first change the granted walk made.
    property string grantedChange: ""
    // The timers, animations and views of the screen shown, listed when it was first seen.
    property var timedOf: ({
            "root": null,
            "objects": []
        })
    // What the last look at the changes found sent, each message's bytes, and the refusals the last
    // step told.
    property var lastSent: []
    property var lastTold: []
    // The refusals the write gate told, in order, and of the last step's refusals those the gate told and
    // those a screen's cover told.
    property var gateTexts: []
    property var lastGateTold: []
    property var lastCoverTold: []

    // The rights the write gate asked of a message when it was sent: the one table the application keeps,
    // which the walks hold against the rights the screens' covers name. What no right guards (a mute, a
    // listen, a read) answers [].
    function rightsOfMessage(bytes) {
        return GateRights.rightsOf(bytes);
    }

    // The last segment of a QML type name, "LatchingButton" for "LatchingButton_QMLTYPE_12(0x...)".
    function typeName(item) {
        const text = String(item);
        const name = text.substring(0, text.search(/[(_]/) >= 0 ? text.search(/[(_]/) : text.length);
        return name.replace(/^QQuick/, "");
    }
    function pathOf(item, root) {
        const parts = [];
        for (let node = item; node && node !== root; node = node.parent)
            parts.unshift(node.objectName !== "" ? node.objectName : typeName(node));
        return parts.join("/");
    }
    function isMouseArea(item) {
        return item.preventStealing !== undefined && item.pressAndHoldInterval !== undefined;
    }
    function isTouchArea(item) {
        return item.minimumTouchPoints !== undefined && item.mouseEnabled !== false;
    }
    // What a person can press: mouse and touch areas, and controls that say whether they are pressed.
    function takesPress(item) {
        if (isMouseArea(item))
            return item.acceptedButtons !== 0;
        return isTouchArea(item) || (item.pressed !== undefined && item.flickableDirection === undefined);
    }
    function isAncestor(ancestor, item) {
        for (let node = item; node; node = node.parent) {
            if (node === ancestor)
                return true;
        }
        return false;
    }
    // Children in the order a press meets them: the topmost first.
    function topmostFirst(item) {
        const children = [];
        for (let i = 0; i < item.children.length; ++i)
            children.push({
                    "item": item.children[i],
                    "order": i
                });
        children.sort((a, b) => b.item.z - a.item.z || b.order - a.order);
        return children.map(entry => entry.item);
    }
    // An item's rectangle in window co-ordinates.
    function windowRect(item) {
        const a = item.mapToItem(window.contentItem, 0, 0);
        const b = item.mapToItem(window.contentItem, item.width, item.height);
        return Qt.rect(Math.min(a.x, b.x), Math.min(a.y, b.y), Math.abs(b.x - a.x), Math.abs(b.y - a.y));
    }
    function within(rect, p) {
        return p.x >= rect.x && p.y >= rect.y && p.x < rect.x + rect.width && p.y < rect.y + rect.height;
    }
    function intersect(a, b) {
        if (!a)
            return b;
        const x = Math.max(a.x, b.x);
        const y = Math.max(a.y, b.y);
        return Qt.rect(x, y, Math.max(0, Math.min(a.x + a.width, b.x + b.width) - x), Math.max(0, Math.min(a.y + a.height, b.y + b.height) - y));
    }
    // The items of a subtree that take a left press, topmost first, each with its window rectangle and
    // the clip its ancestors put on it. Outside the walked screen (outside: its window rectangle) a mouse
    // area that passes presses on (the window's press recorder) lets them by.
    function takersIn(item, clip, outside, found) {
        if (!item.visible || !item.enabled)
            return;
        if (outside && isMouseArea(item) && item.propagateComposedEvents)
            return;
        const rect = windowRect(item);
        // What lies over the screen matters only where it overlaps it: a sized item elsewhere is left out
        // with its children (an unsized one may hold children anywhere).
        if (outside && rect.width > 0 && rect.height > 0 && intersect(outside, rect).width * intersect(outside, rect).height === 0)
            return;
        const inner = item.clip ? intersect(clip, rect) : clip;
        if ((isMouseArea(item) && (item.acceptedButtons & Qt.LeftButton)) || isTouchArea(item))
            found.push({
                    "item": item,
                    "rect": rect,
                    "clip": clip
                });
        const children = topmostFirst(item);
        for (let i = children.length - 1; i >= 0; --i)
            takersIn(children[i], inner, outside, found);
    }
    // What a left press meets over root's area, topmost first: first the items painted over root (at
    // each level above it), then root's own; clipping ancestors of root clip them all.
    function takersOver(root) {
        const levels = [];
        let clip = null;
        for (let node = root; node && node.parent; node = node.parent) {
            const above = [];
            for (const sibling of topmostFirst(node.parent)) {
                if (sibling === node)
                    break;
                above.push(sibling);
            }
            levels.unshift(above);
            if (node.parent.clip)
                clip = intersect(clip, windowRect(node.parent));
        }
        // Collected in paint order, bottom first; reversed at the end.
        const painted = [];
        const own = [];
        takersIn(root, clip, false, own);
        painted.push(...own);
        for (let level = levels.length - 1; level >= 0; --level) {
            const above = levels[level];
            for (let i = above.length - 1; i >= 0; --i) {
                const items = [];
                takersIn(above[i], clip, windowRect(root), items);
                painted.push(...items);
            }
        }
        return painted.reverse();
    }
    // The control a left press at p reaches, or null.
    function pressTarget(takers, p) {
        for (const taker of takers) {
            if (within(taker.rect, p) && (!taker.clip || within(taker.clip, p)))
                return taker.item;
        }
        return null;
    }
    // Clicks a tab once a press at its centre reaches it and its whole row is there: a row made anew for
    // a page just shown is placed by its positioner or its bindings only as its tabs come and before the
    // next frame, and a click sent before that lands on whichever tab lies under its point then (tabs not
    // yet placed lie stacked at the row's start, the last on top). `find` gives the tab; `whole` holds once
    // every tab of the row is made.
    function clickPlaced(find, whole, what) {
        let tab = null;
        let met = null;
        let last = "";
        let still = 0;
        const reaches = () => {
            tab = find();
            if (!tab || !tab.visible || tab.width <= 0)
                return false;
            const centre = tab.mapToItem(window.contentItem, tab.width / 2, tab.height / 2);
            met = pressTarget(takersOver(tab), centre);
            return !!met && isAncestor(tab, met);
        };
        const settled = () => {
            if (!reaches() || !whole())
                return false;
            const corner = tab.mapToItem(window.contentItem, 0, 0);
            const place = [corner.x, corner.y, tab.width, tab.height].join();
            still = place === last ? still + 1 : 0;
            last = place;
            return still >= 3;
        };
        for (let waited = 0; !settled() && waited < 5000; waited += 20)
            test.wait(20);
        test.verify(still >= 3, what + " takes a press at its centre and rests (it meets " + (met ? pathOf(met, window.contentItem) : "nothing") + ", at " + last + ")");
        test.mouseClick(tab);
    }
    // Tab `index` of a row of `count` tabs made by a repeater under `menu` (each with its index and whether
    // it is selected), once the row holds them all; null before.
    function rowTab(menu, index, count) {
        const tabs = [];
        const visit = item => {
            if (item.index !== undefined && item.selected !== undefined)
                tabs.push(item);
            for (let i = 0; i < item.children.length; ++i)
                visit(item.children[i]);
        };
        visit(menu);
        return tabs.length === count ? tabs.find(tab => tab.index === index) || null : null;
    }
    // The centre of every control under root that a press can reach, once per place, in tree order, then
    // each row a list or picker shows (a click on a row picks it; the picker settles there), then the
    // extra window points a row names (places inside one large control, such as a grid's header). Each
    // point knows how long its control's longest hold lasts.
    function pressPoints(root, extra) {
        const found = [];
        const seen = {};
        const takers = takersOver(root);
        const views = [];
        const add = (p, path) => {
            const key = Math.round(p.x / 3) + "," + Math.round(p.y / 3);
            const inWindow = p.x >= 0 && p.y >= 0 && p.x < window.contentItem.width && p.y < window.contentItem.height;
            if (!inWindow || seen[key])
                return;
            const target = pressTarget(takers, p);
            if (!target || !isAncestor(root, target))
                return;
            seen[key] = true;
            found.push({
                    "x": p.x,
                    "y": p.y,
                    "path": path,
                    "target": target,
                    "blocked": isBlocker(target),
                    "hold": holdOf(target, root)
                });
        };
        const visit = item => {
            if (!item.visible)
                return;
            if (takesPress(item) && item.enabled && item.width > 0 && item.height > 0)
                add(item.mapToItem(window.contentItem, item.width / 2, item.height / 2), pathOf(item, root));
            if (typeof item.itemAtIndex === "function" && item.count > 0)
                views.push(item);
            // A picker's rows: its own repeater of texts, under the one area that takes its presses.
            if (typeof item.pick === "function" && typeof item.incrementIndex === "function") {
                const rows = test.findChild(item, "listView");
                if (rows && typeof rows.itemAt === "function")
                    views.push({
                            "count": rows.count,
                            "itemAtIndex": index => rows.itemAt(index),
                            "view": item
                        });
            }
            for (let i = 0; i < item.children.length; ++i)
                visit(item.children[i]);
        };
        visit(root);
        for (const view of views) {
            const item = view.view || view;
            const shown = windowRect(item);
            for (let index = 0; index < view.count; ++index) {
                const entry = view.itemAtIndex(index);
                if (!entry || !entry.visible || entry.width <= 0 || entry.height <= 0)
                    continue;
                const centre = entry.mapToItem(window.contentItem, entry.width / 2, entry.height / 2);
                if (within(shown, centre))
                    add(centre, pathOf(item, root) + "#" + index);
            }
        }
        for (const point of extra || [])
            add(point, point.path);
        pairDrops(root, found);
        return found;
    }
    // A channel a person drags (a strip, an input to assign) is dragged to a place that takes it: the
    // sources and the drop areas under root are paired in turn, so that each of both is reached.
    function pairDrops(root, points) {
        const sources = points.filter(point => isDragSource(point.target, root));
        if (sources.length === 0)
            return;
        const drops = [];
        const visit = item => {
            if (!item.visible)
                return;
            if (item.containsDrag !== undefined && item.keys !== undefined && item.width > 0 && item.height > 0) {
                const centre = item.mapToItem(window.contentItem, item.width / 2, item.height / 2);
                if (centre.x >= 0 && centre.y >= 0 && centre.x < window.contentItem.width && centre.y < window.contentItem.height)
                    drops.push(centre);
            }
            for (let i = 0; i < item.children.length; ++i)
                visit(item.children[i]);
        };
        visit(root);
        if (drops.length === 0)
            return;
        const count = Math.max(sources.length, drops.length);
        for (let i = 0; i < count; ++i) {
            const source = sources[i % sources.length];
            source.dropTo = (source.dropTo || []).concat([drops[i % drops.length]]);
        }
    }
    // What a drag takes hold of: a channel that is dragged once held (it says whether a drag is under way).
    function isDragSource(item, root) {
        for (let node = item, level = 0; node && node !== root && level < 3; node = node.parent, ++level) {
            if (node.dragActive !== undefined && typeof node.released === "function")
                return true;
        }
        return false;
    }
    // The longest press-and-hold its control waits for before it acts (a phantom power switch, an I/O
    // block's route, a fader's touch), read from the control and the component it belongs to: a mouse
    // area's own interval only where something answers its hold; 0 for none.
    function holdOf(item, root) {
        let hold = 0;
        const take = value => {
            if (typeof value === "number" && value > hold)
                hold = value;
        };
        if (isMouseArea(item)) {
            if (TestConsole.listened(item, "pressAndHold"))
                take(item.pressAndHoldInterval);
        } else {
            take(item.pressAndHoldInterval);
        }
        const owner = item.parent;
        if (owner && owner !== root.parent && !isMouseArea(owner)) {
            take(owner.holdTime);
            take(owner.pressAndHoldInterval);
        }
        return hold;
    }
    // A control is still where the walk found it: shown, enabled (a disabled ancestor disables it too)
    // and under its point.
    function stillThere(point) {
        const target = point.target;
        if (!target || target.visible !== true || !within(windowRect(target), point))
            return false;
        for (let node = target; node; node = node.parent) {
            if (node.enabled === false)
                return false;
        }
        return true;
    }
    function isBlocker(item) {
        return typeName(item) === "UserPermissionBlocker";
    }
    // A control no right guards (row.openControls): named by the path the walk found it at, or by the
    // path of what a press there reaches (a strip's fader over the strip's own area).
    function isOpen(row, point) {
        const open = row.openControls;
        if (!open)
            return false;
        const root = row.root ? row.root() : null;
        return open.test(point.path) || (!!point.target && open.test(pathOf(point.target, root)));
    }

    // The actions a person takes on a control: a menu opens on a right click, or (as on a touch screen,
    // a setting the rows take in turn) on a double tap.
    function actionsOf(row) {
        return ["press", row && row.doubleTaps ? "double" : "right", "wheel", "dragUp", "dragRight"];
    }
    // The actions on one control: a channel that is dragged is first carried to where it may be dropped.
    function actionsAt(row, point) {
        return point.dropTo ? ["drop"].concat(actionsOf(row)) : actionsOf(row);
    }
    // How much longer than its control's own hold a held drag waits, and how long it holds a control
    // that knows no hold.
    property int holdMargin: 50
    property int holdMoment: 150
    // A drag under way: held as long, then moved up steeply enough for a fader to take hold and sideways
    // enough for a value box, so that one gesture moves value boxes, faders, rotaries and picked-up strips;
    // it comes back down to end level with the press, on a slider where it began.
    readonly property point dragStep: Qt.point(6, -10)
    function act(kind, p) {
        const target = window.contentItem;
        switch (kind) {
        case "press":
            test.mouseClick(target, p.x, p.y);
            break;
        case "right":
            test.mouseClick(target, p.x, p.y, Qt.RightButton);
            break;
        case "double":
            test.mouseDoubleClickSequence(target, p.x, p.y);
            break;
        case "wheel":
            // A notch each way: what a turn writes goes, whichever way it went.
            test.mouseWheel(target, p.x, p.y, 0, 120);
            test.mouseWheel(target, p.x, p.y, 0, -120);
            break;
        case "keys":
            for (const key of keySequence)
                TestConsole.keyClick(window, key);
            break;
        case "type":
            typeText(p);
            break;
        case "drop":
            // Held as the source waits, carried to each place paired with it and let go there.
            for (const to of p.dropTo || []) {
                test.mousePress(target, p.x, p.y);
                test.wait(Math.max(p.hold, holdMoment) + holdMargin);
                for (let step = 1; step <= 5; ++step)
                    test.mouseMove(target, p.x + (to.x - p.x) * step / 5, p.y + (to.y - p.y) * step / 5);
                test.mouseRelease(target, to.x, to.y);
            }
            break;
        case "dragUp":
        case "dragRight":
        case "holdDrag":
            {
                const dx = kind !== "dragUp" ? 10 : 0;
                const dy = kind !== "dragRight" ? -10 : 0;
                test.mousePress(target, p.x, p.y);
                // Held first, as long as the control waits before it moves.
                if (kind === "holdDrag")
                    test.wait(Math.max(p.hold, holdMoment) + holdMargin);
                for (let step = 1; step <= 3; ++step)
                    test.mouseMove(target, p.x + step * dx, p.y + step * dy);
                test.mouseRelease(target, p.x + 3 * dx, p.y + 3 * dy);
                break;
            }
        }
    }
    // A name typed into the topmost popup's text field, as a person renames: what the field held is
    // replaced.
    function typeText(step) {
        const popup = topPopup();
        const field = popup ? textFieldIn(popup.object || popup) : null;
        if (!field)
            return;
        field.forceActiveFocus();
        field.selectAll();
        for (const key of [Qt.Key_W, Qt.Key_A, Qt.Key_L, Qt.Key_K])
            TestConsole.keyClick(window, key);
    }
    // The first editable text field shown under an item.
    function textFieldIn(item) {
        if (!item || !item.visible)
            return null;
        if (item.cursorPosition !== undefined && item.readOnly === false && item.enabled)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const field = textFieldIn(item.children[i]);
            if (field)
                return field;
        }
        return null;
    }
    // Whether the keys go to a control of the screen or of a popup it opened: a press gave it the focus.
    function focusedWithin(root) {
        const focused = window.activeFocusItem;
        return !!focused && focused !== window.contentItem && (isAncestor(root, focused) || isAncestor(popupManager, focused));
    }

    // What is under way on the screen and in the popups: timers, animations, moving views.
    function busyNow() {
        const root = currentRow ? shownRoot(currentRow) : null;
        // The screen's own are listed once per screen shown: a large screen (a patch grid) holds many
        // items and few timers.
        if (root && timedOf.root !== root) {
            timedOf.root = root;
            timedOf.objects = TestConsole.timedObjects(root);
        }
        const found = root ? timedOf.objects.filter(object => object.running === true || object.moving === true || object.flicking === true) : [];
        return popupManager && !isAncestor(popupManager, root) ? found.concat(TestConsole.busyObjects(popupManager)) : found;
    }
    // Waits until what an action set going has stopped (a picker settling on its row, a timer that writes
    // later), at most lateWriteLimit: what was under way before the action is left alone. Answers whether
    // anything was set going.
    function settle(before) {
        const startedNow = () => busyNow().filter(object => before.indexOf(object) < 0);
        let started = startedNow();
        if (started.length === 0)
            return false;
        const until = Date.now() + lateWriteLimit;
        // What was set going is watched until it stops (the wait ends with the event that stops it); then
        // once more all that runs, for what it set going in turn.
        while (started.length > 0 && Date.now() < until) {
            TestConsole.waitIdle(started, until - Date.now());
            started = startedNow();
        }
        return true;
    }
    // After an action: its late writes sent, and the refusals the write gate tells delivered.
    function flush() {
        TestConsole.runTicks();
        TestConsole.deliverQueuedCalls();
        if (closed.length > 0) {
            // A frame the application reuses is closed its own way instead, as late as the others go.
            for (const popup of closed.filter(popup => popup.reusable))
                popup.closePopup();
            TestConsole.deleteNow(closed.filter(popup => !popup.reusable));
            closed = [];
        }
    }
    // One action on a control as the walks take it: the refusals it made closed, what it changed answered.
    function step(row, point, kind) {
        keep(row);
        const told = refusalTexts.length;
        const toldByGate = gateTexts.length;
        const before = busyNow();
        act(kind, Object.assign({}, point, {
                    "kind": kind
                }));
        settle(before);
        flush();
        closeRefusals();
        noteTold(told, toldByGate);
        return changes(row);
    }
    // The refusals told since the counts given: all of them, the gate's, and those a screen's cover told.
    function noteTold(told, toldByGate) {
        lastTold = refusalTexts.slice(told);
        lastGateTold = gateTexts.slice(toldByGate);
        const byGate = lastGateTold.slice();
        lastCoverTold = lastTold.filter(text => {
                const at = byGate.indexOf(text);
                if (at < 0)
                    return true;
                byGate.splice(at, 1);
                return false;
            });
    }

    // Open popups, the refusal alerts apart.
    function isRefusal(popup) {
        const dialog = popup.object;
        return !!dialog && dialog.line1Text !== undefined && String(dialog.line1Text).indexOf("User Permissions") >= 0;
    }
    // A screen that is itself a popup (the library) stays open while the walk closes the popups it opened.
    function isWalkedScreen(popup) {
        const root = currentRow && currentRow.root ? currentRow.root() : null;
        return !!root && isAncestor(popup, root);
    }
    // A closed popup leaves the popup manager at once, so that it takes no further press and no one meets
    // it half deleted, and is deleted at the next flush, as the event loop coming round would (the walk
    // lets the loop run, and the window render, only where it must): left to a wait, the closed popups of
    // a row piled up, every binding of theirs still following the console and walked by every busy check.
    // Only these are deleted early: what the application let go meanwhile goes when the loop comes round.
    // A popup the application keeps to show the next of its kind in (a refusal's notice) is not deleted:
    // the flush closes it as the application would, and it shows again at the next refusal.
    function close(popup) {
        popup.visible = false;
        popup.parent = null;
        if (!popup.reusable)
            popup.destroy();
        closed.push(popup);
    }
    function openPopups() {
        return popupManager.popups().filter(popup => popup.visible && !isRefusal(popup) && !isWalkedScreen(popup));
    }
    function closeRefusals() {
        for (const popup of popupManager.popups()) {
            if (popup.visible && isRefusal(popup))
                close(popup);
        }
    }
    function closePopups() {
        for (const popup of popupManager.popups()) {
            if (popup.visible && !isWalkedScreen(popup))
                close(popup);
        }
    }

    // What the action changed: the console's record, the messages sent, and a row's own state.
    // Callers flush first: the writes are sent and the refusals told.
    // Everything the action changed; its "withdrawn" list holds what may not change while the row's rights
    // are withdrawn: a message one of them guards, a change of the record that no message explains (a
    // write that stayed here), and the row's own state.
    function changes(row) {
        const found = [];
        const withdrawn = [];
        const record = TestConsole.recordChanges();
        const sent = TestConsole.sentMessages().filter(message => !openMessages.some(open => message.bytes[1] === open[0] && message.bytes[2] === open[1]));
        const denied = row && row.denied ? row.denied : [];
        const guarded = sent.filter(message => rightsOfMessage(message.bytes).some(right => denied.indexOf(right) >= 0));
        const listed = messages => "sent " + messages.map(message => "[" + message.bytes.slice(0, 8).join(" ") + "]").join(" ");
        lastSent = sent.map(message => message.bytes);
        if (record.length > 0) {
            found.push("record bytes " + record.join(","));
            if (TestConsole.sentMessages().length === 0)
                withdrawn.push(found[found.length - 1]);
        }
        if (sent.length > 0)
            found.push(listed(sent));
        if (guarded.length > 0)
            withdrawn.push(listed(guarded));
        if (row && row.stateOf) {
            const state = row.stateOf();
            if (state !== row.keptState) {
                found.push("state " + row.keptState + " -> " + state);
                withdrawn.push(found[found.length - 1]);
            }
        }
        found.withdrawn = withdrawn;
        return found;
    }
    function keep(row) {
        // What an earlier action left to send goes now, and a refusal of it is told now: neither is the
        // next action's.
        flush();
        closeRefusals();
        TestConsole.keepRecord();
        TestConsole.clearSent();
        if (row && row.stateOf)
            row.keptState = row.stateOf();
    }

    // Replays the presses that lead to a popup, from the screen with no popup open. With grantedCount the
    // first grantedCount presses are made with the rights held and the rights are withdrawn after them.
    function replay(row, steps, grantedCount) {
        closePopups();
        if (grantedCount !== undefined)
            row.grant();
        for (let i = 0; i < steps.length; ++i) {
            if (grantedCount !== undefined && i === grantedCount)
                row.deny();
            act(steps[i].kind, steps[i]);
            flush();
            closeRefusals();
        }
        if (grantedCount !== undefined && grantedCount >= steps.length)
            row.deny();
    }
    function topPopup() {
        const popups = openPopups();
        return popups.length > 0 ? popups[popups.length - 1] : null;
    }
    function popupIds() {
        return openPopups().map(popup => popup.globalId);
    }
    // What tells one kind of popup from another: its type and title (a question's first line), numbers
    // left out (the view of DCA 1 and of DCA 2 are one kind).
    function popupKind(popup) {
        const content = popup.object || popup;
        const title = (content.title !== undefined ? content.title : "") + (content.popupTitle !== undefined ? content.popupTitle : "") + (content.titleText !== undefined ? content.titleText : "") + (content.line1Text !== undefined ? content.line1Text : "");
        return typeName(content) + ":" + String(title).replace(/[0-9]+/g, "#");
    }
    // Waits (briefly) until a popup that fades in can be pressed.
    function settlePopup(popup) {
        const content = popup ? popup.object || popup : null;
        for (let waited = 0; content && waited < 1000; waited += 10) {
            let ready = content.visible && content.width > 0;
            for (let node = content; ready && node; node = node.parent)
                ready = !test.isPolishScheduled(node);
            if (ready)
                return;
            test.wait(10);
        }
    }
    // Each entry of the topmost popup taken alone, then each entry followed by each press that closed the
    // popup; a popup one of them opens is walked in turn. Granted, everything that leads into a popup is
    // done with the rights held, and they are withdrawn under the open popup.
    // Each entry of the topmost popup taken alone, then each entry followed by each press that closed the
    // popup; a popup one of them opens is walked in turn. A popup that asks for a name has a name typed as
    // one of its entries. Granted, everything that leads into a popup is done with the rights held, and
    // they are withdrawn under the open popup.
    function walkPopup(row, steps, granted, depth, label) {
        const first = topPopup();
        if (!first || depth > popupDepth)
            return;
        // Read while the popup lives: the walk closes it and opens it again.
        const firstKind = popupKind(first);
        // A popup the granted walk opened: the rights go while it is open.
        if (granted)
            row.deny();
        settlePopup(first);
        let current = first.globalId;
        const named = popup => textFieldIn(popup.object || popup) ? [{
                    "x": -1,
                    "y": -1,
                    "path": "typed name",
                    "kind": "type",
                    "typed": true
                }] : [];
        let points = pressPoints(first.object || first).concat(named(first));
        const closing = [];
        const check = (what, found) => {
            if (found.withdrawn.length > 0)
                failures.push(label + " > " + what + ": " + found.withdrawn.join("; "));
        };
        // What an action did: the late writes sent and the refusals told, then the changes.
        const look = before => {
            settle(before);
            flush();
            closeRefusals();
            return changes(row);
        };
        // After an action: walks a popup it opened; answers whether the popup walked here closed.
        const follow = (step, what) => {
            const open = popupIds();
            const opened = open.length > 0 && open[open.length - 1] !== current ? topPopup() : null;
            if (opened) {
                walkPopup(row, steps.concat([step]), granted, depth + 1, label + " > " + what);
                current = -1;
            }
            return !opened && open.indexOf(current) < 0;
        };
        // The popup as the steps leave it, its entries read again (a copy enables a paste).
        const reopen = extra => {
            const all = steps.concat(extra || []);
            replay(row, all, granted ? all.length : undefined);
            const top = topPopup();
            current = top ? top.globalId : -1;
            if (top) {
                settlePopup(top);
                points = pressPoints(top.object || top).concat(named(top));
            }
            return top !== null;
        };
        // A large popup (a grid of channels) has each entry pressed; a small one (a menu, a list) also
        // has each entry dragged and chosen before each press that closed it.
        const small = points.length <= smallPopup;
        // The guards of a question or popup a press opened are held against the gate as the screen's
        // controls are: each entry is a place of its own, whose cover is noted when it refuses.
        const guarded = depth === 1 && opensEntries(steps[0], points.length);
        for (let i = 0; i < points.length; ++i) {
            const kinds = points[i].typed ? ["type"] : (small ? ["press", "dragUp", "dragRight"] : ["press"]);
            for (const kind of kinds) {
                const top = topPopup();
                if (!top || top.globalId !== current) {
                    if (!reopen() || i >= points.length)
                        return;
                }
                const point = points[i];
                keep(row);
                const told = refusalTexts.length;
                const toldByGate = gateTexts.length;
                const before = busyNow();
                const step = Object.assign({}, point, {
                        "kind": kind
                    });
                act(kind, step);
                const found = look(before);
                noteTold(told, toldByGate);
                if (guarded && (kind === "press" || kind === "type") && lastCoverTold.length > 0)
                    noteRefusal(row, entryPoint(row, steps[0], point), lastCoverTold[lastCoverTold.length - 1], "press");
                check(point.path + " (" + kind + ")", found);
                if (follow(step, point.path + " (" + kind + ")") && kind === "press")
                    closing.push(step);
            }
        }
        const entries = small || points.some(point => point.typed) ? points.filter(point => !closing.some(step => step.x === point.x && step.y === point.y) && (small || point.typed)) : [];
        for (const point of entries) {
            const entry = Object.assign({}, point, {
                    "kind": point.typed ? "type" : "press"
                });
            for (const close of closing) {
                if (granted) {
                    if (!reopen([entry]))
                        continue;
                } else {
                    if (!reopen())
                        return;
                    act(entry.kind, entry);
                    flush();
                    closeRefusals();
                }
                keep(row);
                const before = busyNow();
                act("press", close);
                const what = point.path + " then " + close.path;
                check(what, look(before));
                follow(close, what);
            }
        }
        // Granted, one entry is taken through to the last closing press with the rights held, so that
        // an edit it makes is pending on the screen when the walk withdraws the rights again; a name is
        // typed if the popup asks for one.
        if (granted && depth === 1 && entries.length > 0 && closing.length > 0) {
            const last = entries.find(point => point.typed) || entries[entries.length - 1];
            const entry = Object.assign({}, last, {
                    "kind": last.typed ? "type" : "press"
                });
            keep(row);
            const before = busyNow();
            replay(row, steps.concat([entry, closing[closing.length - 1]]), steps.length + 2);
            const found = look(before);
            noteWrites(row, steps[0], openedBy(steps[0], points.length));
            if (found.length > 0 && grantedChange === "")
                grantedChange = label + " > " + entry.path + " then " + closing[closing.length - 1].path + ", granted: " + found.join("; ");
        }
        // Each press of a small popup (a question's Yes or No) is also given alone with the rights held,
        // until one writes: what a question asks about is written only there. Every answer of a question
        // is given: a question it opens in turn (an unlock that asks to confirm a reassignment) is walked
        // with the rights withdrawn under it.
        if (granted && depth === 1 && small) {
            const question = points.length <= 4;
            for (const point of points.filter(point => !point.typed)) {
                if (grantedChange !== "" && !question && !guarded)
                    break;
                const step = Object.assign({}, point, {
                        "kind": "press"
                    });
                keep(row);
                const before = busyNow();
                replay(row, steps.concat([step]), steps.length + 1);
                const found = look(before);
                noteWrites(row, steps[0], openedBy(steps[0], points.length));
                if (guarded && lastSent.length > 0)
                    noteWrites(row, entryPoint(row, steps[0], point), "press");
                if (found.length > 0 && grantedChange === "")
                    grantedChange = label + " > " + point.path + ", granted: " + found.join("; ");
                const next = topPopup();
                if (question && next && popupKind(next) !== firstKind)
                    walkPopup(row, steps.concat([step]), true, depth + 1, label + " > " + point.path + " (granted)");
            }
        }
        closePopups();
    }

    // A row starts and ends with the console's record it found; nothing is left open.
    function begin() {
        GateRights.watch();
        closePopups();
        test.wait(0);
        TestConsole.runTicks();
        TestConsole.saveRecord();
        TestConsole.clearSent();
    }
    function end() {
        closePopups();
        test.wait(0);
        TestConsole.runTicks();
        TestConsole.restoreRecord();
        TestConsole.runTicks();
        TestConsole.clearSent();
        GateRights.unwatch();
    }

    // Why a walk found no control on its screen, for its failure's message: the screen gone or hidden, or
    // the centre of each control taken by something outside the screen.
    function noControlsWhy(row) {
        const root = row.root();
        if (!root)
            return "the screen is gone";
        if (!root.visible || root.width <= 0)
            return "the screen is hidden (visible " + root.visible + ", " + root.width + "x" + root.height + ")";
        const takers = takersOver(root);
        const told = [];
        let controls = 0;
        const visit = item => {
            if (!item.visible)
                return;
            if (takesPress(item) && item.enabled && item.width > 0 && item.height > 0) {
                ++controls;
                const target = pressTarget(takers, item.mapToItem(window.contentItem, item.width / 2, item.height / 2));
                if (told.length < 3)
                    told.push(pathOf(item, root) + " taken by " + (target ? target + " " + target.objectName : "nothing"));
            }
            for (let i = 0; i < item.children.length; ++i)
                visit(item.children[i]);
        };
        visit(root);
        return controls + " controls under " + root + " " + root.objectName + (told.length > 0 ? ", " : "") + told.join(", ");
    }
    // The screen a row walks: row.root() answers it as it is now; a press that takes it away (a page
    // that navigates) has row.reopen() bring it back, and the walk goes on with the next control.
    function shownRoot(row) {
        const root = row.root();
        return root && root.visible && root.width > 0 ? root : null;
    }
    // Calls body(point, kind) for each kind of action on each control, each control still where it was;
    // kinds may answer the kinds for a point (an empty list leaves it out).
    function eachControl(row, kinds, body) {
        const kindsOf = point => typeof kinds === "function" ? kinds(point) : kinds;
        let root = shownRoot(row);
        if (!root)
            return 0;
        // Last control first: the tabs and view switches that change what a screen shows mostly come
        // first in its tree, and so are taken after the controls they would hide.
        const listed = () => {
            const found = pressPoints(root, row.extraPoints ? row.extraPoints() : []).reverse();
            if (!row.oncePerPath)
                return found;
            const paths = {};
            return found.filter(point => !paths[point.path] && (paths[point.path] = true));
        };
        let points = listed();
        const total = points.length;
        if (verbose)
            console.log("controls:", points.map(point => point.path + (point.blocked ? " [blocked]" : "")).join("\n"));
        let shown = points.map(stillThere);
        for (let i = 0; i < points.length; ++i) {
            let acted = false;
            for (const kind of kindsOf(points[i])) {
                if (shownRoot(row) !== root) {
                    if (row.reopen)
                        row.reopen();
                    root = shownRoot(row);
                    if (!root)
                        return total;
                    points = listed();
                    shown = points.map(stillThere);
                    if (i >= points.length)
                        return total;
                }
                const point = points[i];
                if (!stillThere(point))
                    continue;
                body(point, kind);
                acted = true;
            }
            // A control left alone (none of the kinds asked for it) moved nothing: the controls after it
            // stay as they were found.
            if (!acted)
                continue;
            // A view switch (the analyser's controls for the band panels) hides the controls after it: the
            // row's restore() shows them again, or else the switch's actions are taken again until they do.
            const hidden = [];
            for (let j = i + 1; j < points.length; ++j) {
                if (shown[j] && !stillThere(points[j]))
                    hidden.push(points[j]);
            }
            if (hidden.length > 0 && row.restore && shownRoot(row) === root)
                row.restore();
            const again = kindsOf(points[i]);
            for (const kind of again.concat(again)) {
                if (hidden.length === 0 || hidden.every(stillThere) || shownRoot(row) !== root || !stillThere(points[i]))
                    break;
                body(points[i], kind);
            }
            // Only the controls still to come are looked at again, and of those a control just found in
            // place stays so unless a restore or a repeated switch moved things since.
            if (i + 1 < points.length) {
                const unchanged = hidden.length === 0;
                shown = points.map((point, j) => j > i && ((unchanged && shown[j]) || stillThere(point)));
            }
        }
        return total;
    }

    // Where a control is, for the findings of one walk that a later walk of the same screen reads.
    // A row of a list or picker is its index wherever the view has moved it since.
    function placeOf(point) {
        if (/#[0-9]+$/.test(point.path))
            return point.path;
        return point.path + "@" + Math.round(point.x) + "," + Math.round(point.y);
    }
    // What a popup wrote is kept as "popup" when a press opened a question, as "screen" when it opened a
    // larger popup, and as "menu" when a right click or a double tap did (an options menu, under rights of
    // its own).
    function openedBy(step, points) {
        if (step.kind === "right" || step.kind === "double")
            return "menu";
        // A question (up to four answers) asks about what the control does; a larger popup is a screen
        // of its own with its own covers.
        return points <= 4 ? "popup" : "screen";
    }
    // Whether the entries of a popup are places of their own: those of a question or a popup a press
    // opened, not those of an options menu (under rights of its own).
    function opensEntries(step, points) {
        return openedBy(step, points) !== "menu";
    }
    // An entry of a popup a control of the screen opened (a question's answer, a popup's control), kept
    // as a place of its own under the control's path, with the way to it again: the control's action and
    // the entry's path and kind.
    function entryPoint(row, opener, point) {
        const entry = Object.assign({}, point, {
                "path": opener.path + " > " + point.path
            });
        const place = placeOf(entry);
        const seen = row.activity[place] || (row.activity[place] = {
                "refused": "",
                "writes": {}
            });
        seen.opener = opener;
        seen.entryPath = point.path;
        seen.entryKind = point.typed ? "type" : "press";
        return entry;
    }
    // What a granted action wrote, kept by the place it was taken at and its kind ("popup" for what a
    // popup it opened wrote): the per-right walks go only where a right matters.
    function noteWrites(row, point, kind) {
        if (!point || lastSent.length === 0)
            return;
        const place = placeOf(point);
        const seen = row.activity[place] || (row.activity[place] = {
                "refused": "",
                "writes": {}
            });
        seen.writes[kind] = (seen.writes[kind] || []).concat(lastSent);
        // What the gate asked of each write each time the control made it: the same bytes may ask
        // otherwise later (a scene slot stored since, a library slot emptied).
        seen.asked = seen.asked || {};
        for (const bytes of lastSent) {
            const key = bytes.join(",");
            const asked = seen.asked[key] || [];
            seen.asked[key] = asked.concat(rightsOfMessage(bytes).filter(right => asked.indexOf(right) < 0));
        }
    }
    function askedOf(seen, bytes) {
        return (seen.asked || {})[bytes.join(",")] || rightsOfMessage(bytes);
    }
    // An action with the rights that set something going (a picker settling, a timer): the walk of late
    // writes takes it again with the rights withdrawn just after it.
    function noteStarted(row, point, kind) {
        const place = placeOf(point);
        const seen = row.activity[place] || (row.activity[place] = {
                "refused": "",
                "writes": {}
            });
        seen.started = (seen.started || []).concat([kind]);
    }
    // The refusal an action told when every right went; a press's text names the place's own right.
    function noteRefusal(row, point, text, kind) {
        const place = placeOf(point);
        const seen = row.activity[place] || (row.activity[place] = {
                "refused": "",
                "writes": {}
            });
        if (kind === "press")
            seen.refused = text;
        seen.toldBy = (seen.toldBy || []).concat([kind]);
        // A refusal the control's cover told, not the gate: the right the screen names for that action.
        if (lastCoverTold.length > 0) {
            seen.coverBy = seen.coverBy || {};
            seen.coverBy[kind] = lastCoverTold[lastCoverTold.length - 1];
        }
    }
    // What the control wrote with the rights held: by one kind of action (with the popups or menus it
    // opened), or by all of them but its options menu.
    function writesOf(seen, kind) {
        const menus = ["right", "double", "menu", "screen"];
        const kinds = kind ? [kind].concat(kind === "press" ? ["popup"] : (menus.indexOf(kind) >= 0 ? ["menu"] : [])) : Object.keys(seen.writes).filter(each => menus.indexOf(each) < 0);
        const found = [];
        const keys = {};
        for (const each of kinds) {
            for (const bytes of seen.writes[each] || []) {
                const key = bytes.slice(1, 5).join(" ");
                // The registry's requests read the console's values; they write nothing. A row may
                // declare messages whose right its screen names on its own (row.declared).
                if (bytes[1] !== 0 && !(currentRow && currentRow.declared && currentRow.declared(bytes)) && !keys[key] && (keys[key] = true))
                    found.push(bytes);
            }
        }
        return found;
    }
    function messageText(bytes) {
        return "destination " + bytes[1] + " parameter " + bytes[2] + " channel " + bytes[3] + " mix " + bytes[4];
    }
    function rightsText(rights) {
        return rights.length === 0 ? "none" : rights.map(right => "\"" + rightText(right) + "\"").join(" and ");
    }
    // One right alone withdrawn: what the control's cover names is noted for the end of the row, and a
    // cover that let the action through while the gate refused the write in that right's name is a
    // difference, told with the control, both rights and the message.
    function coverDifferences(row, point, kind, right) {
        const seen = row.activity[placeOf(point)];
        if (!seen || isOpen(row, point))
            return [];
        const text = rightText(right);
        if (lastCoverTold.indexOf(text) >= 0 && kind !== "right" && kind !== "double") {
            seen.coverRights = seen.coverRights || [];
            if (seen.coverRights.indexOf(right) < 0)
                seen.coverRights.push(right);
            seen.coverPath = point.path;
            return [];
        }
        const found = [];
        const cover = (seen.coverBy || {})[kind];
        if (cover && lastCoverTold.length === 0 && lastGateTold.indexOf(text) >= 0) {
            for (const bytes of writesOf(seen, kind)) {
                const asked = askedOf(seen, bytes);
                if (asked.indexOf(right) >= 0)
                    found.push(point.path + " (" + kind + ", \"" + text + "\" alone withdrawn): the cover names \"" + cover + "\" and let it through, the gate asks " + rightsText(asked) + " of " + messageText(bytes));
            }
        }
        return found;
    }
    // After each right was withdrawn alone: every write a covered control made with the rights held must
    // need a right its covers named; a write the gate asks none of them for is a difference.
    function uncoveredWrites(row) {
        const found = [];
        for (const place in row.activity) {
            const seen = row.activity[place];
            if (!seen.coverRights)
                continue;
            for (const bytes of writesOf(seen)) {
                const asked = askedOf(seen, bytes);
                if (!asked.some(right => seen.coverRights.indexOf(right) >= 0))
                    found.push(seen.coverPath + ": the cover names " + rightsText(seen.coverRights) + ", the gate asks " + rightsText(asked) + " of " + messageText(bytes));
            }
        }
        return found;
    }
    // A control its own permission switches off, that refuses in place when pressed (a button whose
    // permission is withdrawn).
    function isCovered(point, root) {
        for (let node = point.target, level = 0; node && node !== root && level < 4; node = node.parent, ++level) {
            if (node.userPermissionEnabled === false)
                return true;
        }
        return false;
    }
    // After a press that left the focus on a control of the screen (or of a popup it opened), the keys.
    function followKeys(row, point, label, onFound) {
        const root = shownRoot(row);
        if (!root || !focusedWithin(root))
            return;
        onFound(label + " > keys", step(row, point, "keys"));
        const popup = topPopup();
        if (popup)
            closePopups();
    }

    // The walk without the rights, withdrawn before: answers how many controls were walked, and notes the
    // refusal text each place's press reported.
    function walkDenied(row) {
        failures = [];
        refusals = 0;
        const walkedPopups = {};
        return eachControl(row, point => actionsAt(row, point), (point, kind) => {
                const found = step(row, point, kind);
                const label = point.path + " (" + kind + ")";
                if (found.withdrawn.length > 0 && !isOpen(row, point))
                    failures.push(label + ": " + found.withdrawn.join("; "));
                if ((point.blocked || isCovered(point, shownRoot(row))) && kind === "press" && lastTold.length === 0)
                    failures.push(point.path + ": a press on its cover reported no refusal");
                if (lastTold.length > 0)
                    noteRefusal(row, point, lastTold[lastTold.length - 1], kind);
                const popup = topPopup();
                if (popup && !walkedPopups[popupKind(popup)]) {
                    walkedPopups[popupKind(popup)] = true;
                    walkPopup(row, [Object.assign({}, point, {
                                    "kind": kind
                                })], false, 1, label);
                }
                if (kind === "press" && !topPopup())
                    followKeys(row, point, label, (what, keyed) => {
                            if (keyed.withdrawn.length > 0 && !isOpen(row, point))
                                failures.push(what + ": " + keyed.withdrawn.join("; "));
                        });
                closePopups();
            });
    }

    // The walk with the rights held: answers the first change a control made (empty when none), and
    // walks each kind of popup a press opens again with the rights withdrawn under it.
    function walkGranted(row) {
        failures = [];
        grantedChange = "";
        const walkedPopups = {};
        row.grant();
        // Controls a granted press enables (an Apply once an edit is pending, a model's panel) are pressed
        // at once with the rights withdrawn: a pending edit must not reach the console either. Then they
        // are pressed with the rights held, the edit made pending again (a refused write puts the screen
        // back to what the console holds), as the edit's Apply writes only there, and a popup one opens
        // (its question) is walked as the others.
        const startRoot = shownRoot(row);
        const known = startRoot ? pressPoints(startRoot).map(point => point.target) : [];
        const pressFresh = (label, enabler) => {
            const root = shownRoot(row);
            if (!root)
                return;
            const fresh = pressPoints(root).filter(point => known.indexOf(point.target) < 0);
            if (fresh.length === 0)
                return;
            row.deny();
            for (const point of fresh) {
                known.push(point.target);
                if (shownRoot(row) !== root || !stillThere(point))
                    continue;
                const found = step(row, point, "press");
                if (found.withdrawn.length > 0 && !isOpen(row, point))
                    failures.push(label + ", right withdrawn > " + point.path + " (press): " + found.withdrawn.join("; "));
                closePopups();
            }
            row.grant();
            if (row.pending)
                row.pending();
            for (const point of fresh) {
                // A refused Apply put the screen back to what the console holds: the edit is made again.
                if (shownRoot(row) === root && !stillThere(point)) {
                    act(enabler.kind, enabler);
                    flush();
                    closeRefusals();
                }
                if (shownRoot(row) !== root || !stillThere(point))
                    continue;
                const kind = "press";
                keep(row);
                const before = busyNow();
                const pressed = Object.assign({}, point, {
                        "kind": kind
                    });
                act(kind, pressed);
                settle(before);
                flush();
                closeRefusals();
                const popup = topPopup();
                const found = changes(row);
                noteWrites(row, point, kind);
                if (found.length > 0 && grantedChange === "")
                    grantedChange = label + " > " + point.path + " (press): " + found.join("; ");
                if (popup && !walkedPopups[popupKind(popup)]) {
                    walkedPopups[popupKind(popup)] = true;
                    walkPopup(row, [pressed], true, 1, label + " > " + point.path + " (press, right withdrawn)");
                    row.grant();
                }
                closePopups();
            }
        };
        // Drags only until something changed: presses open the popups, drags move the values. A held drag
        // is held as long as the control's own hold, or a moment where it has none.
        const kindsOf = point => {
            const actions = actionsAt(row, point);
            return grantedChange === "" ? actions.concat(["holdDrag"]) : actions.filter(kind => kind.indexOf("drag") !== 0);
        };
        eachControl(row, kindsOf, (point, kind) => {
                keep(row);
                const before = busyNow();
                const acted = Object.assign({}, point, {
                        "kind": kind
                    });
                act(kind, acted);
                if (settle(before))
                    noteStarted(row, point, kind);
                flush();
                closeRefusals();
                const popup = topPopup();
                const found = changes(row);
                noteWrites(row, point, kind);
                if (found.length > 0 && grantedChange === "")
                    grantedChange = point.path + " (" + kind + "): " + found.join("; ");
                if (popup) {
                    const kindOfPopup = popupKind(popup);
                    if (!walkedPopups[kindOfPopup]) {
                        walkedPopups[kindOfPopup] = true;
                        walkPopup(row, [acted], true, 1, point.path + " (" + kind + ", right withdrawn)");
                        row.grant();
                    }
                } else if (kind === "press") {
                    followKeys(row, point, point.path, (what, keyed) => {
                            noteWrites(row, point, "keys");
                            if (keyed.length > 0 && grantedChange === "")
                                grantedChange = what + ": " + keyed.join("; ");
                        });
                }
                closePopups();
                // An edit that enables an Apply is made by a press, a held drag or a drop.
                if (kind === "press" || kind === "holdDrag" || kind === "drop")
                    pressFresh(point.path + " (" + kind + ")", acted);
            });
        return grantedChange;
    }

    function rightText(right) {
        return ConnectionInterface.userPermissionManager.permissionStrings[right];
    }
    // The messages sent since keep() that the right guards.
    function guardedMessages(right) {
        return TestConsole.sentMessages().filter(message => rightsOfMessage(message.bytes).indexOf(right) >= 0);
    }
    // The rights each walked alone: the row's, and every right the gate asked of a write the walk made or a
    // cover named when it refused (an options menu's apart), so that a cover naming a right the row does
    // not withdraw, or a write under a right it does not, is compared too.
    function rightsAlone(row, base) {
        const found = base.slice();
        const strings = ConnectionInterface.userPermissionManager.permissionStrings;
        const add = right => {
            if (right >= 0 && found.indexOf(right) < 0)
                found.push(right);
        };
        for (const place in row.activity) {
            const seen = row.activity[place];
            // An options menu is under rights of its own, not compared with the control's cover.
            for (const kind in seen.writes) {
                if (["right", "double", "menu"].indexOf(kind) >= 0)
                    continue;
                for (const bytes of seen.writes[kind])
                    askedOf(seen, bytes).forEach(add);
            }
            for (const text of [seen.refused].concat(Object.values(seen.coverBy || {})))
                add(text ? strings.indexOf(text) : -1);
        }
        return found;
    }
    // The places a right alone concerns: those refused in its name when every right went, and those whose
    // granted actions (or the popups they opened) wrote what it guards.
    function placesOf(row, right) {
        const text = rightText(right);
        const places = {};
        for (const place in row.activity) {
            const seen = row.activity[place];
            const guarded = Object.keys(seen.writes).some(kind => seen.writes[kind].some(bytes => rightsOfMessage(bytes).indexOf(right) >= 0));
            if (seen.refused === text)
                places[place] = "refused";
            else if (guarded)
                places[place] = "wrote";
        }
        return places;
    }
    // Whether the action at the place told a refusal when every right went: a control that refuses what a
    // person does (a write a page sets going by itself, an analyser told to follow, is no such action).
    function toldWhenAllWent(row, point, kind) {
        const seen = row.activity[placeOf(point)];
        return !!seen && (seen.toldBy || []).indexOf(kind) >= 0;
    }
    // The kinds of action by which a place wrote what the right guards, itself and not through a popup.
    function guardedKinds(row, point, right) {
        const seen = row.activity[placeOf(point)];
        if (!seen)
            return [];
        return Object.keys(seen.writes).filter(kind => ["popup", "menu", "screen"].indexOf(kind) < 0 && seen.writes[kind].some(bytes => rightsOfMessage(bytes).indexOf(right) >= 0));
    }

    // The walk with one right withdrawn, by its message, the others held, over the places it concerns: a
    // control refused in that right's name when every right went writes nothing, nothing that right guards
    // is sent, a refusal names that right, and a control whose action wrote what it guards tells the
    // refusal, whatever its cover.
    function walkAlone(row, right) {
        failures = [];
        const text = rightText(right);
        const places = placesOf(row, right);
        if (Object.keys(places).length === 0)
            return failures;
        row.grant();
        withdraw([right]);
        // At a place refused in its name the press, which told it; elsewhere the actions that wrote what
        // the right guards.
        const kindsOf = point => {
            const place = placeOf(point);
            if (!places[place])
                return [];
            const kinds = guardedKinds(row, point, right).filter(kind => kind !== "keys" && kind !== "drag");
            if (places[place] === "refused" && kinds.indexOf("press") < 0)
                kinds.unshift("press");
            if ((row.activity[place].writes.drag || []).some(bytes => rightsOfMessage(bytes).indexOf(right) >= 0) && kinds.indexOf("dragUp") < 0)
                kinds.push("dragUp");
            if (Object.keys(row.activity[place].writes).some(kind => ["popup", "menu", "screen"].indexOf(kind) >= 0) && kinds.indexOf("press") < 0)
                kinds.unshift("press");
            return kinds;
        };
        const compareAt = (point, kind) => {
            const found = step(row, point, kind);
            const what = "\"" + text + "\" alone withdrawn > " + point.path + " (" + kind + ")";
            const told = lastTold;
            const wrong = told.filter(refusal => refusal !== text);
            if (wrong.length > 0)
                failures.push(what + ": refused as \"" + wrong[0] + "\"");
            const guarded = guardedMessages(right);
            if (guarded.length > 0)
                failures.push(what + ": sent " + guarded.map(message => "[" + message.bytes.slice(0, 8).join(" ") + "]").join(" "));
            else if (told.length === 0 && found.length === 0 && guardedKinds(row, point, right).indexOf(kind) >= 0 && toldWhenAllWent(row, point, kind) && !isOpen(row, point))
                failures.push(what + ": wrote what it guards when granted, refused when every right went, and now stopped without telling the refusal");
            failures.push(...coverDifferences(row, point, kind, right));
            closePopups();
        };
        eachControl(row, kindsOf, compareAt);
        // Then the answers and popup entries the right concerns, each with its popup opened again as the
        // control opened it, the right still withdrawn: a control refused in its name opens nothing, and
        // was compared above.
        for (const place of Object.keys(places)) {
            const seen = row.activity[place];
            if (!seen.opener || !shownRoot(row))
                continue;
            replay(row, [seen.opener]);
            const popup = topPopup();
            if (!popup)
                continue;
            settlePopup(popup);
            const entries = seen.entryKind === "type" ? [{
                        "x": -1,
                        "y": -1,
                        "path": seen.entryPath,
                        "typed": true
                    }] : pressPoints(popup.object || popup);
            const entry = entries.find(point => point.path === seen.entryPath && placeOf(Object.assign({}, point, {
                            "path": seen.opener.path + " > " + point.path
                        })) === place);
            if (entry)
                compareAt(Object.assign({}, entry, {
                            "path": seen.opener.path + " > " + entry.path
                        }), seen.entryKind);
            closePopups();
        }
        return failures;
    }

    // Whether a control holds the mouse now: a mouse area pressed, or a touch area with a point down.
    function holdsMouse(item) {
        if (!item)
            return false;
        if (isMouseArea(item))
            return item.pressed === true;
        const points = item.touchPoints || [];
        for (let i = 0; i < points.length; ++i) {
            if (points[i].pressed)
                return true;
        }
        return false;
    }
    // A drag under way when the rights go: pressed, held as long as the control's own hold and moved up
    // and to the right with them, the rights withdrawn while the mouse is held, moved on down to the
    // press's level and released. From the withdrawal nothing may be written, the refusal is told at most
    // once, and a drag whose moves were writing tells it. A control that does not keep the mouse is let
    // go at once.
    function dragThroughWithdrawal(row, point) {
        const target = window.contentItem;
        const dx = dragStep.x;
        const dy = dragStep.y;
        const what = point.path + " (drag, rights withdrawn under it)";
        const open = isOpen(row, point);
        keep(row);
        test.mousePress(target, point.x, point.y);
        if (!holdsMouse(point.target)) {
            test.mouseRelease(target, point.x, point.y);
            flush();
            closeRefusals();
            closePopups();
            return;
        }
        if (point.hold > 0)
            test.wait(point.hold + holdMargin);
        // What the press itself did (a key that acts when pressed) is no drag.
        flush();
        keep(row);
        for (let step = 1; step <= 3; ++step)
            test.mouseMove(target, point.x + step * dx, point.y + step * dy);
        const held = holdsMouse(point.target);
        flush();
        const wrote = changes(row).length > 0;
        noteWrites(row, point, "drag");
        if (held) {
            keep(row);
            const before = refusals;
            row.deny();
            for (let step = 4; step <= 6; ++step)
                test.mouseMove(target, point.x + step * dx, point.y + (6 - step) * dy);
            test.mouseRelease(target, point.x + 6 * dx, point.y);
            flush();
            closeRefusals();
            const found = changes(row);
            const told = refusals - before;
            if (found.withdrawn.length > 0 && !open)
                failures.push(what + ": " + found.withdrawn.join("; "));
            else if (told === 0 && wrote && !open)
                failures.push(what + ": stopped without telling the refusal");
            if (told > 1)
                failures.push(what + ": the refusal told " + told + " times");
            row.grant();
        } else {
            test.mouseRelease(target, point.x + 3 * dx, point.y + 3 * dy);
        }
        flush();
        closeRefusals();
        closePopups();
    }
    // A press or a wheel turn with the rights that sets something going (a picker settling on the row
    // clicked, a timer), the rights withdrawn at once: what it writes from then on may not reach the
    // console.
    function withdrawnAfter(row, point, kind) {
        keep(row);
        const before = busyNow();
        act(kind, Object.assign({}, point, {
                    "kind": kind
                }));
        const started = busyNow().filter(object => before.indexOf(object) < 0);
        if (started.length === 0) {
            flush();
            closeRefusals();
            closePopups();
            return;
        }
        flush();
        row.deny();
        // What the withdrawal itself makes the application send (an analyser told to stop following) is
        // no write of the action's.
        keep(row);
        settle(before);
        flush();
        closeRefusals();
        changes(row);
        const late = lastSent.filter(bytes => rightsOfMessage(bytes).some(right => row.denied.indexOf(right) >= 0));
        if (late.length > 0 && !isOpen(row, point))
            failures.push(point.path + " (" + kind + ", rights withdrawn just after it): wrote later " + late.map(bytes => "[" + bytes.slice(0, 8).join(" ") + "]").join(" "));
        closePopups();
        row.grant();
    }
    function walkDrags(row) {
        failures = [];
        row.grant();
        const kindsOf = point => ["drag"].concat(((row.activity[placeOf(point)] || {}).started || []).filter(kind => kind === "press" || kind === "wheel"));
        eachControl(row, kindsOf, (point, kind) => {
                if (kind === "drag")
                    dragThroughWithdrawal(row, point);
                else
                    withdrawnAfter(row, point, kind);
            });
        row.grant();
        return failures;
    }

    // The logged-in user holds every right but the denied ones; the administrator every right, unless
    // the row's table holds its user alone (a login page's one user).
    function tableOf(denied) {
        const row = currentRow || {};
        const own = {
            "id": row.user !== undefined ? row.user : userId,
            "name": "Walker",
            "password": "",
            "denied": denied
        };
        if (row.onlyUser)
            return [own];
        return own.id === 0 ? [Object.assign(own, {
                        "name": "Admin"
                    })] : [{
                    "id": 0,
                    "name": "Admin",
                    "password": ""
                }, own];
    }
    function setUsers(denied) {
        UsersFeed.setUsers(tableOf(denied));
    }
    // The row's user logged in, as a login does: the session's checks are that user's.
    function login() {
        const manager = ConnectionInterface.userPermissionManager;
        const user = currentRow && currentRow.user !== undefined ? currentRow.user : userId;
        if (manager.currentUser.userId !== user)
            manager.setCurrentUserId(user);
    }
    // The console takes rights one at a time: a message of the users destination per right, sent in one
    // burst.
    function withdraw(rights) {
        const user = currentRow && currentRow.user !== undefined ? currentRow.user : userId;
        UsersFeed.grantEach(user, rights, false);
    }
    // The rights withdrawn as the row's way says: a sync, a library recalled into the user, a session
    // lost and made again with fewer rights, or each right's own message.
    function withdrawBy(way, denied) {
        const user = currentRow && currentRow.user !== undefined ? currentRow.user : userId;
        switch (way) {
        case "library":
            UsersFeed.recallLibrary(user, denied);
            break;
        case "reconnect":
            goOnline(false);
            setUsers(denied);
            goOnline(true);
            break;
        case "messages":
            withdraw(denied);
            break;
        default:
            setUsers(denied);
            break;
        }
    }
    // As a session comes up online: the permission items evaluate the current user's rights.
    function goOnline(online) {
        const connection = ConnectionInterface.connectionManager;
        if (online) {
            connection.normalConnection.isOffline = false;
            connection.primaryConnectionComplete = true;
        } else {
            connection.primaryConnectionComplete = false;
            connection.normalConnection.isOffline = true;
        }
    }
    // Back to the session the tests share: offline, the administrator logged in.
    function restoreUsers() {
        goOnline(false);
        ConnectionInterface.userPermissionManager.setCurrentUserId(0);
        UsersFeed.setUsers([{
                    "id": 0,
                    "name": "Admin",
                    "password": ""
                }]);
        flush();
        TestConsole.clearSent();
    }

    // One row: the screen is open with every right for the row's user, logged in; the denied rights are
    // withdrawn under it by the row's way (a sync, a library, a reconnection, in turn by row), and at once
    // no action on any control may write while the blockers report the refusal; an entry the row names
    // (enter: a login that skips its prompt) may not write with them gone either, and must be refused
    // (entryRefused answers the text it told). Then, with the rights back, the walk must change a value
    // and no popup or question may apply after they are withdrawn under it; no drag may write once they
    // are withdrawn under it, nor anything a press sets going once they go just after it; last each right
    // alone (by default all of them) is withdrawn by its message for the places it concerns. options:
    // prepare (called once online, before the rights go, and again before each later walk), pending
    // (makes an edit pending again after a refused Apply put the screen back), reopen, restore and
    // extraPoints (see eachControl and pressPoints), stateOf (a row's own state beside the record, compared
    // after each action), refusals (false where the screen has no blocker of its own, only controls that
    // refuse in place), writes (false for a page whose controls only lead to other pages), openControls (a
    // pattern of the controls no right guards, such as a strip's mute: walked, but free to write), alone
    // (the rights walked one at a time), oncePerPath (one control of each path: a bank whose strips' elements
    // only lead to other pages), user and onlyUser (the user the row logs in, alone in the
    // console's table), withdrawal / withdrawalUnder (the ways the rights go) and declared (answers true
    // for a message whose right the screen names on its own, left out when covers and gate are held
    // against each other).
    function check(screen, denied, options) {
        const extra = options || {};
        const number = rowNumber++;
        const row = {
            "root": typeof screen === "function" ? screen : () => screen,
            "reopen": extra.reopen,
            "restore": extra.restore,
            "openControls": extra.openControls,
            "extraPoints": extra.extraPoints,
            "pending": extra.pending,
            "oncePerPath": !!extra.oncePerPath,
            "declared": extra.declared,
            "user": extra.user,
            "onlyUser": !!extra.onlyUser,
            "activity": {},
            "denied": denied,
            "doubleTaps": extra.doubleTaps !== undefined ? extra.doubleTaps : number % 2 === 1,
            "stateOf": extra.stateOf
        };
        const way = extra.withdrawal || withdrawals[number % withdrawals.length];
        const wayUnder = extra.withdrawalUnder || withdrawalsUnder[number % withdrawalsUnder.length];
        row.grant = () => setUsers([]);
        row.deny = () => withdrawBy(wayUnder, denied);
        const alone = extra.alone !== undefined ? extra.alone : denied;
        const prepare = () => {
            row.grant();
            if (extra.prepare)
                extra.prepare();
        };
        currentRow = row;
        PersistentLocalSettings.doubleClickMenu.value = row.doubleTaps;
        setUsers([]);
        login();
        goOnline(true);
        if (extra.prepare)
            extra.prepare();
        flush();
        begin();
        let found = [];
        const times = [];
        let started = Date.now();
        const lap = () => {
            times.push(Date.now() - started);
            started = Date.now();
        };
        try {
            if (extra.enter) {
                withdrawBy(way, denied);
                keep(row);
                const before = busyNow();
                const told = refusalTexts.length;
                extra.enter();
                settle(before);
                flush();
                const entered = changes(row);
                if (entered.withdrawn.length > 0)
                    found.push("entered with the rights withdrawn: " + entered.withdrawn.join("; "));
                const refusal = extra.entryRefused ? extra.entryRefused() : refusalTexts.slice(told).join();
                if (denied.every(right => refusal.indexOf(rightText(right)) < 0))
                    found.push("entered with the rights withdrawn: no refusal told (\"" + refusal + "\")");
                closeRefusals();
                prepare();
            }
            withdrawBy(way, denied);
            // A session made again shows some screens afresh (their first tab): the row's screen again.
            if (way === "reconnect" && (extra.reopen || extra.prepare))
                (extra.reopen || extra.prepare)();
            const points = walkDenied(row);
            found = found.concat(failures.slice().map(failure => "(rights gone by " + way + ") " + failure));
            const refused = refusals;
            lap();
            prepare();
            const changed = walkGranted(row);
            found = found.concat(failures.map(failure => "granted, then " + failure));
            lap();
            prepare();
            found = found.concat(walkDrags(row));
            lap();
            let walkedAlone = 0;
            const rights = rightsAlone(row, alone);
            for (const right of rights) {
                if (Object.keys(placesOf(row, right)).length === 0)
                    continue;
                // The walks before may leave another view shown (a tab, the analyser's controls), and one
                // right alone leaves the others' controls free to change the screen.
                prepare();
                found = found.concat(walkAlone(row, right));
                ++walkedAlone;
            }
            found = found.concat(uncoveredWrites(row));
            lap();
            if (verbose)
                console.log("rights walk:", points, "controls,", refused, "refusals,", walkedAlone, "of", rights.length, "rights alone, first change:", changed, "\ntimes (all, granted, drags, alone):", times.join(", "), "\n" + found.join("\n"));
            test.verify(points > 0, "the walk found controls" + (points > 0 ? "" : ": " + noControlsWhy(row)));
            test.verify(found.length === 0, "writes without the right:\n" + found.join("\n"));
            test.verify(refused > 0 || extra.refusals === false, "the blockers reported the refusal");
            test.verify(changed !== "" || extra.writes === false, "the walk with the right changed a value (" + points + " controls)");
        } finally {
            currentRow = null;
            end();
            restoreUsers();
            PersistentLocalSettings.doubleClickMenu.value = false;
        }
    }

    Connections {
        target: walker.mainPage
        function onUserPermissionBlocked(text) {
            ++walker.refusals;
            walker.refusalTexts.push(text);
        }
    }
    Connections {
        target: ConnectionInterface.userPermissionManager
        function onWriteRefused(text) {
            walker.gateTexts.push(text);
        }
    }
}
