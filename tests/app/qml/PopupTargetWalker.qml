// Walks the popups, dialogs and questions that write a channel's or a mix's parameter when answered, to
// show that each writes only what it was opened for. A row's popup is opened on one target, the target
// is changed under it as the console or the session changes it (the ways of the gesture walk: the console
// selects another channel, or another mix the channel follows, a mixer configuration takes the mix away),
// and the popup is answered as a person answers it, if it is still open. From the change on, nothing may
// reach the channel or mix selected before or after the change, unless the popup names it in its text
// when it is answered (re-titled with the new one, or still titled with the one it was opened on). Each
// row is first answered once with no change, and must then write the target it was opened on, so that a
// walk cannot pass by touching nothing. Used by the popup tests of each area through a TestCase that owns
// the pointer events and the window.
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
    readonly property var selection: ConnectionInterface.channelManager.selected
    // Console mix numbers of the send parameters are a mix's channel index less this.
    readonly property int mixIndexBase: 72
    // The names and colours destination carries the channel in the mix byte of its messages; a copy,
    // paste or reset request carries it in its value.
    readonly property int nameDest: 24
    readonly property int copyPasteResetDest: 37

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
    // Every text an item shows, itself and within.
    function textsIn(item) {
        let found = typeof item.text === "string" && item.visible ? item.text : "";
        for (let i = 0; i < item.children.length; ++i)
            found += " " + textsIn(item.children[i]);
        return found;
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
    // What a change moved: the channel or mix selected before it and the one after, where they differ.
    function movedBy(before, after) {
        const moved = [];
        for (let i = 0; i < before.length; ++i) {
            if (before[i] && after[i] && before[i].index === after[i].index)
                continue;
            for (const target of [before[i], after[i]]) {
                if (target && !moved.some(known => known.index === target.index))
                    moved.push(target);
            }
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
            const opener = targetsOf(row);
            gestures.keep();
            row.answer(first.popup);
            const wrote = sent();
            test.verify(wrote.some(key => opener.some(target => target && hitsFor(row, key, target))), row.tag + " answered writes what it was opened on, wrote " + wrote.map(gestures.keyText).join(" "));
            closePopups();
            for (const way of changes) {
                way.start();
                const opened = open(row);
                const before = targetsOf(row);
                way.apply();
                discovery.closeRefusals();
                // A person's answer comes after the events the change set going, a popup's close among them.
                test.wait(0);
                const moved = movedBy(before, targetsOf(row));
                test.verify(moved.length > 0, way.name + " moves the selection");
                gestures.keep();
                let shown = [];
                const answered = isOpen(opened);
                if (answered) {
                    const text = row.text(opened.popup);
                    shown = moved.filter(target => names(text, target.channel));
                    row.answer(opened.popup);
                }
                for (const key of sent()) {
                    const target = moved.find(target => hitsFor(row, key, target) && shown.indexOf(target) < 0);
                    if (target)
                        failures.push(way.name + ": wrote " + gestures.keyText(key) + " for " + target.label + ", which the popup does not name" + (answered ? "" : " (closed)"));
                }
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
