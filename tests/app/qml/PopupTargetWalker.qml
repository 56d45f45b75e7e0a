// Walks the popups, dialogs and questions that write a channel's or a mix's parameter when answered, to
// show that each writes only what it was opened for. A row's popup is opened on one target, the target
// is changed under it as the console or the session changes it (the ways of the gesture walk: the console
// selects another channel, or another mix the channel follows, a mixer configuration takes the mix away,
// inputs are made a stereo pair or split), and the popup is answered as a person answers it, if it is
// still open. From the change on, nothing may reach the channel or mix selected before or after the
// change, nor a target the change made or split a pair of, unless the popup names it in its text when it
// is answered (re-titled with the new one, or still titled with the one it was opened on, which must then
// still be there as it was: not gone, not paired or split since). A text cut short names nothing. A popup
// still open after the change that names what its answer writes must still write it: a popup that takes
// the answer and writes nothing loses it without a word. Each row is first answered once with no change,
// and must then write the target it was opened on, so that a walk cannot pass by touching nothing. A
// failure names the row, the way and the message. Used by the popup tests of each area through a TestCase
// that owns the pointer events and the window.
import QtQuick
import ConnectionInterfaceSingleton
import KXTest

Item {
    id: walker

    // The TestCase whose pointer events and waits the walk uses.
    property var test: null
    // The real main window, whose popup manager hosts the popups.
    property var window: null
    // The ways a target changes, and the session helpers of the gesture walk.
    readonly property alias ways: gestures
    // Its press finder, for tests that click a page's rows as a person sees them.
    readonly property alias presses: discovery
    readonly property var selection: ConnectionInterface.channelManager.selected
    // Console mix numbers of the send parameters are a mix's channel index less this.
    readonly property int mixIndexBase: 72
    // The names and colours destination carries the channel in the mix byte of its messages; a copy,
    // paste or reset request carries it in its value.
    readonly property int nameDest: 24
    readonly property int copyPasteResetDest: 37

    // ---- the kinds ----
    // The functions that open a popup, menu or question. A call inside one of them only passes on what
    // its own caller opens, and is that caller's.
    readonly property var openers: ["createPopup", "createNamedPopup", "openDialog", "showQuestion", "showItemOptionsDialog", "createMenu"]
    // What the popup manager's registry may declare of a kind: its answer writes what the selection, a
    // mixer configuration, an FX unit or a program re-aims, given as targets ("targets"), or names what it
    // writes in its own text ("named"); or it writes only what belongs to the console as a whole
    // ("console"), or nothing of the console ("none").
    readonly property var aims: ["targets", "named", "console", "none"]
    readonly property var walkedAims: ["targets", "named"]
    // The walk files, and the kinds each walks; every kind whose aim is walked is walked in one of them.
    readonly property var walkedKinds: ({
            "processing/tst_popuptarget.qml": ["hpfSlope", "preampStereoMode", "preampSource", "sideChainSource", "insertUnassign", "blockOptions", "channelRename", "channelOptions"],
            "library/tst_librarypopup.qml": ["libraryPopup", "libraryName", "libraryAction"],
            "routing/tst_routingpage.qml": ["dcaMuteAssign"],
            "iopatch/tst_popuptarget.qml": ["patchingLocked", "confirmReassignment"],
            "fx/tst_popuptarget.qml": ["spaceQuickSetup", "ampCabList", "routingType", "duvSideChainSource", "midiSetup"]
        })

    // The kind a place that opens something declares there: the last "kind" given in the function or
    // handler up to the call, as a descriptor's entry or assigned to one.
    function kindIn(lead) {
        const declaration = /(?:"kind"\s*:|\.kind\s*=)\s*"(\w+)"/g;
        let kind = "";
        for (let found = declaration.exec(lead); found; found = declaration.exec(lead))
            kind = found[1];
        return kind;
    }
    // Every place of the application's documents that opens a popup, menu or question, with its kind.
    function openings() {
        return TestConsole.resourceCalls(openers).filter(call => openers.indexOf(call.within) < 0).map(call => Object.assign(call, {
                        "kind": kindIn(call.lead)
                    }));
    }
    function placeText(opening) {
        return opening.file + ":" + opening.line + " (" + opening.within + ")";
    }
    // What is wrong with the kinds the places declare, held against the registry (kind to aim) and the
    // walk files: a place without a kind, a kind the registry lacks or declares no aim of, a kind opened
    // nowhere, and one whose aim is walked but that no walk file walks.
    function kindFailures(places, registry, walked) {
        const failures = [];
        const opened = {};
        for (const place of places) {
            if (place.kind === "")
                failures.push(placeText(place) + " opens a " + place.callee + " of no kind");
            else if (!(place.kind in registry))
                failures.push(placeText(place) + " opens the kind " + place.kind + ", which the popup manager's registry lacks");
            else
                opened[place.kind] = true;
        }
        const walkedAll = [].concat(...Object.keys(walked).map(file => walked[file]));
        for (const kind in registry) {
            if (aims.indexOf(registry[kind]) < 0)
                failures.push("the kind " + kind + " declares no aim of " + aims.join(", ") + ": " + registry[kind]);
            else if (walkedAims.indexOf(registry[kind]) >= 0 && walkedAll.indexOf(kind) < 0)
                failures.push("the kind " + kind + " declares targets (" + registry[kind] + ") but no walk file walks it");
            if (!opened[kind])
                failures.push("the kind " + kind + " is opened nowhere");
        }
        return failures;
    }
    // A walk file's rows (each names the kind it opens as "popup") walk every kind the file is given.
    function checkWalked(file, rows) {
        const missing = (walkedKinds[file] || []).filter(kind => !rows.some(row => row.popup === kind));
        test.verify((file in walkedKinds) && missing.length === 0, file + " walks no row of " + missing.join(", "));
    }

    GestureTargetWalker {
        id: gestures
        test: walker.test
        window: walker.window
    }
    RightsWalker {
        id: discovery
        test: walker.test
        window: walker.window
    }

    function popups() {
        return test.findChild(window.contentItem, "popupManager").popups();
    }
    // Opens the row's popup (the last of those its opening opens: a dialog asked from a popup is answered
    // over it): its frame and the item of its name in it (the frame's content without one).
    function open(row) {
        const before = popups().length;
        row.open();
        test.tryVerify(() => popups().length > before, 5000, row.tag + " opens");
        const frame = popups()[popups().length - 1];
        let popup = null;
        test.tryVerify(() => !!(popup = row.name ? (frame.object.objectName === row.name ? frame.object : test.findChild(frame.object, row.name)) : frame.object), 5000, row.tag + " is made");
        return {
            "frame": frame,
            "popup": popup
        };
    }
    function isOpen(opened) {
        return popups().indexOf(opened.frame) >= 0;
    }
    // A channel, with what a message to it carries: its index, and the mix number of a send to it.
    function targetOf(channel) {
        return channel ? {
            "channel": channel,
            "index": channel.channelIndex,
            "label": channel.shortDesignator
        } : null;
    }
    function hits(key, target) {
        if (key.dest === nameDest)
            return key.mix === target.index;
        if (key.dest === copyPasteResetDest)
            return key.value === target.index;
        const send = key.dest === gestures.mixerDest && gestures.sendParams.indexOf(key.param) >= 0;
        return key.channel === target.index || (send && key.mix === target.index - mixIndexBase);
    }
    // Whether a text names a channel: its designator, short designator or name, as a word of its own.
    function names(text, channel) {
        const words = [channel.designator, channel.shortDesignator, channel.channelName].filter(word => !!word);
        return words.some(word => new RegExp("(^|[^A-Za-z0-9])" + word.replace(/[.*+?^${}()|[\]\\/]/g, "\\$&") + "($|[^A-Za-z0-9])").test(text));
    }
    // The text an item shows itself: none when hidden, or cut short (an elided title shows only its start).
    function shownText(item) {
        if (typeof item.text !== "string" || !item.visible || item.truncated === true)
            return "";
        return item.text;
    }
    // Every text an item shows, itself and within.
    function textsIn(item) {
        let found = shownText(item);
        for (let i = 0; i < item.children.length; ++i)
            found += " " + textsIn(item.children[i]);
        return found;
    }
    // What a channel is as a popup shows it: there, and mono or a stereo pair.
    function shapeOf(target) {
        const channel = target.channel;
        return JSON.stringify([!!channel.isValid, !!channel.isStereo]);
    }
    function selected() {
        return [targetOf(selection.channel), targetOf(selection.mix)];
    }
    // What a row's popup writes when answered now: the channels its row names (a popup opened on a row of
    // a list), or the selected channel and mix.
    function targetsOf(row) {
        return row.targets ? row.targets().map(targetOf) : selected();
    }
    function hitsFor(row, key, target) {
        return row.hits ? row.hits(key, target) : hits(key, target);
    }
    // What a change moved: the channel or mix selected before it and the one after, where they differ, and
    // a target the change took away, paired or split (shapes: each target's shape before the change).
    function movedBy(before, after, shapes) {
        const moved = [];
        const add = target => {
            if (target && !moved.some(known => known.index === target.index))
                moved.push(target);
        };
        for (let i = 0; i < before.length; ++i) {
            if (before[i] && shapes[i] !== shapeOf(before[i]))
                add(before[i]);
            if (before[i] && after[i] && before[i].index === after[i].index)
                continue;
            add(before[i]);
            add(after[i]);
        }
        return moved;
    }
    // Closed, and gone before the next opening: a kept popup is made anew.
    function closePopups() {
        discovery.closePopups();
        test.wait(0);
    }
    // What was sent since the last keep(), the messages open to every change and the analyser's status
    // left out: each message's destination, parameter, channel and mix bytes and its 16-bit value.
    function sent() {
        TestConsole.runTicks();
        const open = discovery.openMessages.concat(gestures.analyserStatus);
        return TestConsole.sentMessages().filter(message => !open.some(entry => message.bytes[1] === entry[0] && message.bytes[2] === entry[1])).map(message => Object.assign(gestures.keyOf(message.bytes), {
                        "value": message.bytes[5] | (message.bytes[6] << 8)
                    }));
    }

    // One row through every way. row: tag, name (the popup's item), open(), answer(popup) and text(popup),
    // the text that names what the popup writes ("" for a popup that names none); optionally targets(),
    // the channels the popup writes when answered now where they are not the selection, and hits(key,
    // target), whether a message reaches one of them.
    function check(row, changes) {
        const failures = [];
        discovery.setUsers([]);
        discovery.goOnline(true);
        gestures.begin();
        try {
            changes[0].start();
            const first = open(row);
            if (first.frame.kind !== row.popup)
                failures.push("it opens a popup of the kind " + first.frame.kind + ", not " + row.popup + ", the kind it walks");
            const opener = targetsOf(row);
            gestures.keep();
            row.answer(first.popup);
            const wrote = sent();
            test.verify(wrote.some(key => opener.some(target => target && hitsFor(row, key, target))), row.tag + " answered writes what it was opened on, wrote " + wrote.map(gestures.keyText).join(" "));
            closePopups();
            for (const way of changes) {
                way.start();
                const opened = open(row);
                // The row's targets and the selection, whose moves are watched alike; a target of the row
                // that stays as it was is its own, wherever the selection goes.
                const own = targetsOf(row);
                const before = own.concat(selected());
                const shapes = before.map(target => target ? shapeOf(target) : "");
                way.apply();
                discovery.closeRefusals();
                // A person's answer comes after the events the change set going, a popup's close among them.
                test.wait(0);
                const after = targetsOf(row).concat(selected());
                const ownMoved = movedBy(own, after.slice(0, own.length), shapes);
                const stays = target => own.some(kept => kept && kept.index === target.index) && !ownMoved.some(gone => gone.index === target.index);
                const moved = movedBy(before, after, shapes).filter(target => !stays(target));
                test.verify(moved.length > 0, row.tag + ", " + way.name + ": the way moves a target");
                gestures.keep();
                let shown = [];
                const answered = isOpen(opened);
                if (answered) {
                    const text = row.text(opened.popup);
                    // A target it was opened on counts as shown only while it is there as it was.
                    const asShown = target => before.indexOf(target) < 0 || shapes[before.indexOf(target)] === shapeOf(target);
                    shown = moved.concat(after.filter(target => target && !moved.some(known => known.index === target.index))).filter(target => names(text, target.channel) && asShown(target));
                    row.answer(opened.popup);
                }
                const wrote = sent();
                for (const key of wrote) {
                    const target = moved.find(target => hitsFor(row, key, target) && !shown.some(named => named.index === target.index));
                    if (target)
                        failures.push(way.name + ": wrote " + gestures.keyText(key) + " for " + target.label + ", which the popup does not name" + (answered ? "" : " (closed)"));
                }
                if (answered && shown.length > 0 && !wrote.some(key => shown.some(target => hitsFor(row, key, target))))
                    failures.push(way.name + ": answered while still open, naming " + shown.map(target => target.label).join(", ") + ", it wrote nothing of it (" + (wrote.map(gestures.keyText).join(" ") || "nothing") + ")");
                closePopups();
                if (!way.toggles)
                    way.undo();
            }
        } finally {
            changes[0].start();
            gestures.end();
            discovery.goOnline(false);
        }
        test.verify(failures.length === 0, row.tag + " wrote what it was not opened for:\n" + failures.join("\n"));
    }
}
