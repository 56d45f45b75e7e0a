// Walks every control of a screen as a person would, to show that a user without the screen's rights
// writes nothing: each visible, enabled item that takes a press is pressed and released in its centre,
// right-clicked and dragged 30 pixels up and to the right; every menu or popup that opens has each of
// its entries chosen and each button that closes it pressed, popups they open in turn included. After
// each action nothing may have changed in the console's record and nothing may have been sent, and a
// press that lands on a blocker must have reported the refusal. The rights go as the console takes
// them: all at once by a users sync, then each right alone by its own message, when only what that right
// guards may not be written and every refusal must name it. The granted walk presses the same controls
// with the rights held: it must change a value, so that a walk cannot pass by touching nothing, and every
// popup it opens (and every question a granted answer opens) is walked again after the rights are
// withdrawn under it, so that each Apply and Yes checks the right when pressed. Last, every control that
// keeps the mouse is dragged with the rights and they are withdrawn under the drag: from then on nothing
// may be written, and a drag that was writing tells the refusal once. Used by the rights tests of each
// area through a TestCase that owns the pointer events and the window.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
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
    // Messages that write no console value, open to every user: [destination, parameter]. A copy request
    // (the console keeps the copy for a later paste), the choice of the next scene or cue (navigation: it
    // recalls nothing), the request for a scene's recall filter (a read), and the channel a press selected
    // told to the analyser that follows this application's selection (once an analyser was made).
    readonly property var openMessages: [[37, 15], [2, 27], [2, 34], [50, 16]]
    // The console's destinations of the processing blocks and the FX units: preamp 12, HPF/LPF 14, gate 15,
    // PEQ 17, GEQ 18, compressor 19, delay 20, FX 23. What the console refuses a user without a right, by
    // the destination of the message: what a walk with that right alone withdrawn may not send. A right
    // not named here is held to its own refusals alone.
    readonly property var rightDestinations: {
        const rights = QtUserPermissionManager;
        const table = {};
        table[rights.USER_PERMISSION_INPUT_GRP_PREAMP] = [12];
        table[rights.USER_PERMISSION_MIX_PREAMP] = [12];
        table[rights.USER_PERMISSION_INPUT_GRP_EQ] = [14, 17, 18];
        table[rights.USER_PERMISSION_MIX_EQ] = [14, 17, 18];
        table[rights.USER_PERMISSION_INPUT_GRP_PROCESSING] = [15, 19, 20];
        table[rights.USER_PERMISSION_MIX_PROCESSING] = [15, 19, 20];
        table[rights.USER_PERMISSION_FX_PARAMS] = [23];
        return table;
    }
    // Rows with up to this many rights walk each of them alone (a row may name its own).
    property int singlyLimit: 8
    // Logs each row's figures.
    property bool verbose: false
    // The row being walked.
    property var currentRow: null
    // The first change the granted walk made.
    property string grantedChange: ""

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
    // The centre of every control under root that a press can reach, once per place, in tree order, then
    // the extra window points a row names (places inside one large control, such as a grid's header).
    function pressPoints(root, extra) {
        const found = [];
        const seen = {};
        const takers = takersOver(root);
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
                    "blocked": isBlocker(target)
                });
        };
        const visit = item => {
            if (!item.visible)
                return;
            if (takesPress(item) && item.enabled && item.width > 0 && item.height > 0)
                add(item.mapToItem(window.contentItem, item.width / 2, item.height / 2), pathOf(item, root));
            for (let i = 0; i < item.children.length; ++i)
                visit(item.children[i]);
        };
        visit(root);
        for (const point of extra || [])
            add(point, point.path);
        return found;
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

    // The actions a person takes on a control.
    readonly property var actions: ["press", "right", "dragUp", "dragRight"]
    // The hold of a held drag: longer than the controls' press-and-hold intervals.
    property int holdTime: 200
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
        case "dragUp":
        case "dragRight":
        case "holdDrag":
            {
                const dx = kind !== "dragUp" ? 10 : 0;
                const dy = kind !== "dragRight" ? -10 : 0;
                test.mousePress(target, p.x, p.y);
                // Held first, as a control that moves only after a press-and-hold needs.
                if (kind === "holdDrag")
                    test.wait(holdTime);
                for (let step = 1; step <= 3; ++step)
                    test.mouseMove(target, p.x + step * dx, p.y + step * dy);
                test.mouseRelease(target, p.x + 3 * dx, p.y + 3 * dy);
                break;
            }
        }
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
    // it half deleted, and is deleted at the next pass of the event loop: the walk lets the loop run (and
    // the window render) only where it must.
    function close(popup) {
        popup.visible = false;
        popup.parent = null;
        popup.destroy();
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
    function changes(row) {
        TestConsole.runTicks();
        const found = [];
        const record = TestConsole.recordChanges();
        if (record.length > 0)
            found.push("record bytes " + record.join(","));
        const sent = TestConsole.sentMessages().filter(message => !openMessages.some(open => message.bytes[1] === open[0] && message.bytes[2] === open[1]));
        if (sent.length > 0)
            found.push("sent " + sent.map(message => "[" + message.bytes.slice(0, 8).join(" ") + "]").join(" "));
        if (row && row.stateOf) {
            const state = row.stateOf();
            if (state !== row.keptState)
                found.push("state " + row.keptState + " -> " + state);
        }
        return found;
    }
    function keep(row) {
        TestConsole.runTicks();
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
        let points = pressPoints(first.object || first);
        const closing = [];
        const check = what => {
            const found = changes(row);
            if (found.length > 0)
                failures.push(label + " > " + what + ": " + found.join("; "));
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
                points = pressPoints(top.object || top);
            }
            return top !== null;
        };
        // A large popup (a grid of channels) has each entry pressed; a small one (a menu, a list) also
        // has each entry dragged and chosen before each press that closed it.
        const small = points.length <= smallPopup;
        for (let i = 0; i < points.length; ++i) {
            for (const kind of small ? ["press", "dragUp", "dragRight"] : ["press"]) {
                const top = topPopup();
                if (!top || top.globalId !== current) {
                    if (!reopen() || i >= points.length)
                        return;
                }
                const point = points[i];
                keep(row);
                const step = Object.assign({}, point, {
                        "kind": kind
                    });
                act(kind, step);
                closeRefusals();
                check(point.path + " (" + kind + ")");
                if (follow(step, point.path + " (" + kind + ")") && kind === "press")
                    closing.push(step);
            }
        }
        const entries = small ? points.filter(point => !closing.some(step => step.x === point.x && step.y === point.y)) : [];
        for (const point of entries) {
            const entry = Object.assign({}, point, {
                    "kind": "press"
                });
            for (const close of closing) {
                if (granted) {
                    if (!reopen([entry]))
                        continue;
                } else {
                    if (!reopen())
                        return;
                    act("press", entry);
                    closeRefusals();
                }
                keep(row);
                act("press", close);
                closeRefusals();
                const what = point.path + " then " + close.path;
                check(what);
                follow(close, what);
            }
        }
        // Granted, one entry is taken through to the last closing press with the rights held, so that
        // an edit it makes is pending on the screen when the walk withdraws the rights again.
        if (granted && depth === 1 && entries.length > 0 && closing.length > 0) {
            const entry = Object.assign({}, entries[entries.length - 1], {
                    "kind": "press"
                });
            keep(row);
            replay(row, steps.concat([entry, closing[closing.length - 1]]), steps.length + 2);
            const found = changes(row);
            if (found.length > 0 && grantedChange === "")
                grantedChange = label + " > " + entry.path + " then " + closing[closing.length - 1].path + ", granted: " + found.join("; ");
        }
        // Each press of a small popup (a question's Yes or No) is also given alone with the rights held,
        // until one writes: what a question asks about is written only there. Every answer of a question
        // is given: a question it opens in turn (an unlock that asks to confirm a reassignment) is walked
        // with the rights withdrawn under it.
        if (granted && depth === 1 && small) {
            const question = points.length <= 4;
            for (const point of points) {
                if (grantedChange !== "" && !question)
                    break;
                const step = Object.assign({}, point, {
                        "kind": "press"
                    });
                keep(row);
                replay(row, steps.concat([step]), steps.length + 1);
                const found = changes(row);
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
    }

    // The screen a row walks: row.root() answers it as it is now; a press that takes it away (a page
    // that navigates) has row.reopen() bring it back, and the walk goes on with the next control.
    function shownRoot(row) {
        const root = row.root();
        return root && root.visible && root.width > 0 ? root : null;
    }
    // Calls body(point, kind) for each kind of action on each control, each control still where it was.
    function eachControl(row, kinds, body) {
        let root = shownRoot(row);
        if (!root)
            return 0;
        // Last control first: the tabs and view switches that change what a screen shows mostly come
        // first in its tree, and so are taken after the controls they would hide.
        let points = pressPoints(root, row.extraPoints ? row.extraPoints() : []).reverse();
        const total = points.length;
        if (verbose)
            console.log("controls:", points.map(point => point.path + (point.blocked ? " [blocked]" : "")).join("\n"));
        let shown = points.map(stillThere);
        for (let i = 0; i < points.length; ++i) {
            for (const kind of kinds) {
                if (shownRoot(row) !== root) {
                    if (row.reopen)
                        row.reopen();
                    root = shownRoot(row);
                    if (!root)
                        return total;
                    points = pressPoints(root, row.extraPoints ? row.extraPoints() : []).reverse();
                    shown = points.map(stillThere);
                    if (i >= points.length)
                        return total;
                }
                const point = points[i];
                if (!stillThere(point))
                    continue;
                body(point, kind);
            }
            // A view switch (the analyser's controls for the band panels) hides the controls after it: the
            // row's restore() shows them again, or else the switch's actions are taken again until they do.
            const hidden = points.slice(i + 1).filter(point => shown[points.indexOf(point)] && !stillThere(point));
            if (hidden.length > 0 && row.restore && shownRoot(row) === root)
                row.restore();
            for (const kind of kinds.concat(kinds)) {
                if (hidden.length === 0 || hidden.every(stillThere) || shownRoot(row) !== root || !stillThere(points[i]))
                    break;
                body(points[i], kind);
            }
            if (i + 1 < points.length)
                shown = points.map(stillThere);
        }
        return total;
    }

    // The walk without the rights, withdrawn before: answers how many controls were walked, and notes in
    // refusedAs the refusal text each place's press reported.
    function walkDenied(row, refusedAs) {
        failures = [];
        refusals = 0;
        const walkedPopups = {};
        return eachControl(row, actions, (point, kind) => {
                keep(row);
                const before = refusals;
                const toldBefore = refusalTexts.length;
                const step = Object.assign({}, point, {
                        "kind": kind
                    });
                act(kind, step);
                closeRefusals();
                const found = changes(row);
                if (found.length > 0 && !isOpen(row, point))
                    failures.push(point.path + " (" + kind + "): " + found.join("; "));
                if (point.blocked && kind === "press" && refusals === before)
                    failures.push(point.path + ": a press on its blocker reported no refusal");
                if (kind === "press" && refusalTexts.length > toldBefore)
                    refusedAs[placeOf(point)] = refusalTexts[refusalTexts.length - 1];
                const popup = topPopup();
                if (popup && !walkedPopups[popupKind(popup)]) {
                    walkedPopups[popupKind(popup)] = true;
                    walkPopup(row, [step], false, 1, point.path + " (" + kind + ")");
                }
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
        // are pressed with the rights held, as the edit's Apply writes only there, and a popup one opens
        // (its question) is walked as the others.
        const startRoot = shownRoot(row);
        const known = startRoot ? pressPoints(startRoot).map(point => point.target) : [];
        const pressFresh = label => {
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
                keep(row);
                act("press", Object.assign({}, point, {
                            "kind": "press"
                        }));
                closeRefusals();
                const found = changes(row);
                if (found.length > 0 && !isOpen(row, point))
                    failures.push(label + ", right withdrawn > " + point.path + " (press): " + found.join("; "));
                closePopups();
            }
            row.grant();
            for (const point of fresh) {
                if (shownRoot(row) !== root || !stillThere(point))
                    continue;
                keep(row);
                const step = Object.assign({}, point, {
                        "kind": "press"
                    });
                act("press", step);
                const popup = topPopup();
                const found = changes(row);
                if (found.length > 0 && grantedChange === "")
                    grantedChange = label + " > " + point.path + " (press): " + found.join("; ");
                if (popup && !walkedPopups[popupKind(popup)]) {
                    walkedPopups[popupKind(popup)] = true;
                    walkPopup(row, [step], true, 1, label + " > " + point.path + " (press, right withdrawn)");
                    row.grant();
                }
                closePopups();
            }
        };
        eachControl(row, actions.concat(["holdDrag"]), (point, kind) => {
                // Drags only until something changed: presses open the popups, drags move the values.
                if (grantedChange !== "" && (kind.indexOf("drag") === 0 || kind === "holdDrag"))
                    return;
                keep(row);
                const step = Object.assign({}, point, {
                        "kind": kind
                    });
                act(kind, step);
                const popup = topPopup();
                const found = changes(row);
                if (found.length > 0 && grantedChange === "")
                    grantedChange = point.path + " (" + kind + "): " + found.join("; ");
                if (popup) {
                    const kindOfPopup = popupKind(popup);
                    if (!walkedPopups[kindOfPopup]) {
                        walkedPopups[kindOfPopup] = true;
                        walkPopup(row, [step], true, 1, point.path + " (" + kind + ", right withdrawn)");
                        row.grant();
                    }
                }
                closePopups();
                pressFresh(point.path + " (" + kind + ")");
            });
        return grantedChange;
    }

    // The console takes rights one at a time: a message of the users destination per right.
    function withdraw(rights) {
        for (const right of rights)
            UsersFeed.grant(0, right, false);
    }
    function rightText(right) {
        return ConnectionInterface.userPermissionManager.permissionStrings[right];
    }
    // Where a control is, for the findings of one walk that a later walk of the same screen reads.
    function placeOf(point) {
        return point.path + "@" + Math.round(point.x) + "," + Math.round(point.y);
    }
    // The messages sent since keep() that the right guards.
    function guardedMessages(right) {
        const destinations = rightDestinations[right] || [];
        return TestConsole.sentMessages().filter(message => destinations.indexOf(message.bytes[1]) >= 0);
    }

    // The walk with one right withdrawn, by its message, the others held: a control the all-at-once walk
    // found refused in that right's name writes nothing, nothing that right guards is sent, and a refusal
    // names that right. refusedAs: each place's refusal text in the all-at-once walk.
    function walkAlone(row, right, refusedAs) {
        failures = [];
        const text = rightText(right);
        row.grant();
        withdraw([right]);
        eachControl(row, actions, (point, kind) => {
                keep(row);
                const before = refusalTexts.length;
                act(kind, Object.assign({}, point, {
                            "kind": kind
                        }));
                closeRefusals();
                const what = "\"" + text + "\" alone withdrawn > " + point.path + " (" + kind + ")";
                const wrong = refusalTexts.slice(before).filter(told => told !== text);
                if (wrong.length > 0)
                    failures.push(what + ": refused as \"" + wrong[0] + "\"");
                const found = changes(row);
                const guarded = guardedMessages(right);
                const own = refusedAs[placeOf(point)] === text;
                if (guarded.length > 0)
                    failures.push(what + ": sent " + guarded.map(message => "[" + message.bytes.slice(0, 8).join(" ") + "]").join(" "));
                else if (own && found.length > 0 && !isOpen(row, point))
                    failures.push(what + ", refused in its name when all went: " + found.join("; "));
                closePopups();
            });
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
    // A drag under way when the rights go: pressed, held and moved up and to the right with them, the
    // rights withdrawn by the console's messages while the mouse is held, moved on down to the press's
    // level and released. From the withdrawal nothing may be written, the refusal is told at most once,
    // and a drag whose moves were writing tells it. A control that does not keep the mouse is let go at
    // once.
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
            closeRefusals();
            closePopups();
            return;
        }
        test.wait(holdTime);
        // What the press itself did (a key that acts when pressed) is no drag.
        keep(row);
        for (let step = 1; step <= 3; ++step)
            test.mouseMove(target, point.x + step * dx, point.y + step * dy);
        const held = holdsMouse(point.target);
        const wrote = changes(row).length > 0;
        if (held) {
            keep(row);
            const before = refusals;
            row.deny();
            for (let step = 4; step <= 6; ++step)
                test.mouseMove(target, point.x + step * dx, point.y + (6 - step) * dy);
            test.mouseRelease(target, point.x + 6 * dx, point.y);
            closeRefusals();
            const found = changes(row);
            const told = refusals - before;
            if (found.length > 0 && !open)
                failures.push(what + ": " + found.join("; "));
            else if (told === 0 && wrote && !open)
                failures.push(what + ": stopped without telling the refusal");
            if (told > 1)
                failures.push(what + ": the refusal told " + told + " times");
            row.grant();
        } else {
            test.mouseRelease(target, point.x + 3 * dx, point.y + 3 * dy);
        }
        closeRefusals();
        closePopups();
    }
    function walkDrags(row) {
        failures = [];
        row.grant();
        eachControl(row, ["drag"], point => dragThroughWithdrawal(row, point));
        row.grant();
        return failures;
    }

    // User 0, the one logged in, holds every right but the denied ones.
    function setUsers(denied) {
        UsersFeed.setUsers([{
                    "id": 0,
                    "name": "Admin",
                    "password": "",
                    "denied": denied
                }]);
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
    // One row: the screen is open with every right; the denied rights are withdrawn under it by a users
    // sync, and at once no action on any control may write while the blockers report the refusal; then
    // each right alone is withdrawn by its message (walkAlone); then, with the rights back, the walk must
    // change a value and no popup or question may apply after they are withdrawn under it (by their
    // messages, one right at a time, as the console sends them); last, no drag may write once they are
    // withdrawn under it. options: prepare (called once online, before the rights go, and again before
    // each later walk), reopen, restore and extraPoints (see eachControl and pressPoints), stateOf (a
    // row's own state beside the record, compared after each action), refusals (false where the screen
    // has no blocker of its own, only controls that refuse in place), writes (false for a page whose
    // controls only lead to other pages), openControls (a pattern of the controls no right guards, such
    // as a strip's mute: walked, but free to write) and alone (the rights walked one at a time; by
    // default all of them up to singlyLimit, else none).
    function check(screen, denied, options) {
        const extra = options || {};
        const row = {
            "root": typeof screen === "function" ? screen : () => screen,
            "reopen": extra.reopen,
            "restore": extra.restore,
            "openControls": extra.openControls,
            "extraPoints": extra.extraPoints,
            "grant": () => setUsers([]),
            "deny": () => withdraw(denied),
            "stateOf": extra.stateOf
        };
        const alone = extra.alone !== undefined ? extra.alone : (denied.length <= singlyLimit ? denied : []);
        const prepare = () => {
            row.grant();
            if (extra.prepare)
                extra.prepare();
        };
        currentRow = row;
        setUsers([]);
        goOnline(true);
        if (extra.prepare)
            extra.prepare();
        begin();
        let found = [];
        const times = [];
        let started = Date.now();
        const lap = () => {
            times.push(Date.now() - started);
            started = Date.now();
        };
        try {
            setUsers(denied);
            const refusedAs = {};
            const points = walkDenied(row, refusedAs);
            found = failures.slice();
            const refused = refusals;
            lap();
            for (const right of alone) {
                // The denied walk may leave another view shown (a tab, the analyser's controls), and one
                // right alone leaves the others' controls free to change the screen.
                prepare();
                found = found.concat(walkAlone(row, right, refusedAs));
            }
            lap();
            prepare();
            const changed = walkGranted(row);
            found = found.concat(failures.map(failure => "granted, then " + failure));
            lap();
            prepare();
            found = found.concat(walkDrags(row));
            lap();
            if (verbose)
                console.log("rights walk:", points, "controls,", refused, "refusals, first change:", changed, "\ntimes (all, alone, granted, drags):", times.join(", "), "\n" + found.join("\n"));
            test.verify(points > 0, "the walk found controls");
            test.verify(found.length === 0, "writes without the right:\n" + found.join("\n"));
            test.verify(refused > 0 || extra.refusals === false, "the blockers reported the refusal");
            test.verify(changed !== "" || extra.writes === false, "the walk with the right changed a value (" + points + " controls)");
        } finally {
            currentRow = null;
            end();
            setUsers([]);
            goOnline(false);
        }
    }

    Connections {
        target: walker.mainPage
        function onUserPermissionBlocked(text) {
            ++walker.refusals;
            walker.refusalTexts.push(text);
        }
    }
}
