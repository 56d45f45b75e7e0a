// Walks every control of a screen that keeps the mouse, to show that a held control writes only what it
// was pressed on. For each way the row names, each control is pressed, held and dragged out: what it
// writes so far are its targets (destination, parameter, channel and mix of each message; a control that
// writes only when released is released once to learn them, then pressed again). Then what it writes is
// changed under the held mouse as the console or the session changes it (the console selects another mix
// or channel, a mixer configuration or a stereo change takes the selected mix away or its pans, its right
// is withdrawn), and the drag goes on back to the press and is released there. From the change on no
// message may reach a target the change moved (the same parameter on the new channel or mix, or anywhere
// else the control did not write) and the new target's value must stay as it was; a control whose targets
// the change left alone is not walked through it. A row must find a control that writes and a way that
// moves one's target, so that a walk cannot pass by touching nothing. Used by the gesture tests of each
// area through a TestCase that owns the pointer events and the window.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import PersistentLocalSettingsSingleton
import KXTest

Item {
    id: walker

    // The TestCase whose pointer events and waits the walk uses.
    property var test: null
    // The real main window.
    property var window: null
    // The mixes the session is set up with (the console's mix numbering follows them).
    property int auxes: 8
    property int groups: 4
    // The mixes the session keeps stereo (see stereoBit).
    property int stereoMixes: 0
    // The console's last mix announcement.
    property int lastConsoleMix: -1
    // The controls found last (see found).
    property var foundPoints: []
    // The row's named places inside a control (see check), and how their names begin.
    property var extraPoints: null
    readonly property string extraPrefix: "place: "
    // Milliseconds spent per part of the row being walked, for the verbose figures.
    property var spent: ({})

    function timed(label, body) {
        const started = Date.now();
        try {
            return body();
        } finally {
            spent[label] = (spent[label] || 0) + Date.now() - started;
        }
    }
    // Logs each row's controls, targets and figures.
    property bool verbose: false
    // A drag step: steep enough for a fader to take hold and sideways enough for a value box; three up,
    // then three back down to the level of the press.
    readonly property point dragStep: Qt.point(6, -10)
    readonly property var selection: ConnectionInterface.channelManager.selected
    readonly property var channels: ConnectionInterface.channelManager
    // Console mix numbers are a mix's channel index less this; the send parameters (assign, level, pre,
    // pan) of the mixer destination carry them in their mix byte.
    readonly property int mixIndexBase: 72
    readonly property int mixerDest: 7
    readonly property var sendParams: [13, 14, 15, 16]
    readonly property int panParam: 16
    // The layer destination's selection announcements: a strip (channel) and a mix.
    readonly property int layerDest: 9
    readonly property int stripSelectParam: 12
    readonly property int mixSelectParam: 15
    // The analyser's status, which carries the channel it analyses: in its follow mode that is the
    // selected channel whenever it is told, so it is no target a control was pressed on.
    readonly property var analyserStatus: [[50, 12], [50, 17], [50, 18]]
    // The mixer configuration's stereo pairs of inputs and of mixes, one bit per pair.
    readonly property int mixerConfigDest: 1
    readonly property int inputStereoParam: 13
    readonly property int mixStereoParam: 14

    // The discovery of the controls and the session helpers of the rights walk.
    RightsWalker {
        id: discovery
        test: walker.test
        window: walker.window
    }

    // ---- the ways a target changes under a held control ----

    // The console's number of a mix: auxes first, then groups, then the main mix.
    function consoleMixOf(channel) {
        switch (channel.uiChannelType) {
        case Channel.AUX:
            return channel.channelIndex - 88;
        case Channel.GROUP:
            return auxes + channel.channelIndex - 72;
        case Channel.MAIN_LR:
            return auxes + groups;
        }
        test.fail("no console mix number for " + channel.shortDesignator);
        return -1;
    }
    // The console selects a mix, as its layer destination announces it. The console never repeats an
    // announcement, and the application drops a repeated one: the mix selected now is announced first
    // when the last announcement was this mix already.
    function announceMix(index) {
        ConsoleFeed.param(layerDest, mixSelectParam, index, 0);
        lastConsoleMix = index;
    }
    function consoleSelectsMix(channel) {
        const index = consoleMixOf(channel);
        if (index === lastConsoleMix)
            announceMix(selection.mix !== channel ? consoleMixOf(selection.mix) : (index + 1) % (auxes + groups + 1));
        announceMix(index);
        test.compare(selection.mix, channel, "the console's selection of " + channel.shortDesignator + " followed");
    }
    function consoleSelectsChannel(channel) {
        ConsoleFeed.param(layerDest, stripSelectParam, 0, 1 | (channel.channelIndex << 8));
        test.compare(selection.channel, channel, "the console's selection of " + channel.shortDesignator + " followed");
    }
    function follow() {
        PersistentLocalSettings.followSelectMix.value = true;
        PersistentLocalSettings.followSelectChannel.value = true;
    }
    function startFromMix(channel) {
        follow();
        if (selection.mix !== channel)
            consoleSelectsMix(channel);
    }
    function startFromChannel(channel, onMasterStrip) {
        follow();
        if (selection.channel !== channel)
            consoleSelectsChannel(channel);
        selection.setChannelWithStrip(channel, !!onMasterStrip);
    }
    // The console selects another mix; from: the mix selected before.
    // The console's selections go back and forth between two mixes or channels: each change starts where
    // the last one left the selection, so none has to be undone.
    function consoleMixWay(one, other) {
        return {
            "name": "console selects another mix (" + one.shortDesignator + ", " + other.shortDesignator + ")",
            "toggles": true,
            "start": () => {
                if (selection.mix !== other)
                    startFromMix(one);
            },
            "apply": () => consoleSelectsMix(selection.mix === one ? other : one)
        };
    }
    function consoleChannelWay(one, other) {
        return {
            "name": "console selects another channel (" + one.shortDesignator + ", " + other.shortDesignator + ")",
            "toggles": true,
            "start": () => {
                if (selection.channel !== other)
                    startFromChannel(one);
            },
            "apply": () => consoleSelectsChannel(selection.channel === one ? other : one)
        };
    }
    // The selected mix is also the selected channel, chosen on its master strip: the channel follows the
    // console's next mix.
    function consoleMixWithChannelWay(one, other) {
        return {
            "name": "console selects another mix, the channel following (" + one.shortDesignator + ", " + other.shortDesignator + ")",
            "toggles": true,
            "start": () => {
                const at = selection.mix === other ? other : one;
                startFromMix(at);
                startFromChannel(at, true);
            },
            "apply": () => {
                const to = selection.mix === one ? other : one;
                consoleSelectsMix(to);
                test.compare(selection.channel, to, "the channel followed the mix");
            }
        };
    }
    // A mixer configuration with fewer auxes (or groups) takes this one and those after it away; the
    // selection falls back to the main mix. asChannel: it is the selected channel too.
    function mixRemovedWay(removed, asChannel) {
        const group = removed.uiChannelType === Channel.GROUP;
        return {
            "name": "mixer configuration removes " + removed.shortDesignator + (asChannel ? " (the channel)" : ""),
            "start": () => {
                startFromMix(removed);
                if (asChannel)
                    startFromChannel(removed);
            },
            "apply": () => {
                MixerFeed.setMixCounts(group ? auxes : removed.channelNumber - 1, group ? removed.channelNumber - 1 : groups, true);
                test.verify(!removed.isValid, removed.shortDesignator + " went");
                test.compare(selection.mix, channels.mainLRChannel, "the mix fell back to the main mix");
            },
            "undo": () => {
                MixerFeed.setMixCounts(auxes, groups, true);
                test.verify(removed.isValid, removed.shortDesignator + " came back");
            }
        };
    }
    // The stereo flag of the mixes, one bit per group, then per aux.
    function stereoBit(aux) {
        return 1 << (groups + aux.channelNumber - 1);
    }
    // As the console changes them: the flags, then the configuration's repair, which lays the channels
    // out again.
    function setStereoMixes(bits) {
        ConsoleFeed.param32(mixerConfigDest, mixStereoParam, bits);
        MixerFeed.setMixCounts(auxes, groups, true);
    }
    // The selected aux made stereo, or mono. Its sends stay where they are; made mono, the pans to it go.
    function mixStereoWay(aux, stereo) {
        return {
            "name": aux.shortDesignator + " made " + (stereo ? "stereo" : "mono"),
            "start": () => startFromMix(aux),
            "apply": () => {
                setStereoMixes(stereo ? stereoMixes | stereoBit(aux) : stereoMixes & ~stereoBit(aux));
                test.compare(aux.isStereo, stereo, aux.shortDesignator + " changed");
            },
            "undo": () => setStereoMixes(stereoMixes),
            "gone": key => !stereo && key.dest === mixerDest && key.param === panParam && key.mix === aux.channelIndex - mixIndexBase
        };
    }
    // Inputs made a stereo pair (pair 0: inputs 1 and 2): the second goes, and with it a selection of it.
    function inputPairWay(second, pair) {
        return {
            "name": "inputs made a stereo pair, " + second.shortDesignator + " its second half",
            "start": () => startFromChannel(second),
            "apply": () => {
                ConsoleFeed.param32(mixerConfigDest, inputStereoParam, 1 << pair);
                ConsoleFeed.sceneRecall();
                test.verify(!second.isValid, second.shortDesignator + " went into the pair");
            },
            "undo": () => {
                ConsoleFeed.param32(mixerConfigDest, inputStereoParam, 0);
                ConsoleFeed.sceneRecall();
                test.verify(second.isValid, second.shortDesignator + " came back");
            }
        };
    }
    // Inputs split from the stereo pair they made (pair 0: inputs 1 and 2), the first selected: it stays,
    // mono from then on. others: the pairs that stay, one bit each.
    function inputSplitWay(first, pair, others) {
        const kept = others || 0;
        const bits = kept | (1 << pair);
        const setPairs = value => {
            ConsoleFeed.param32(mixerConfigDest, inputStereoParam, value);
            ConsoleFeed.sceneRecall();
        };
        return {
            "name": "the stereo pair of " + first.shortDesignator + " split",
            "start": () => {
                if (!first.isStereo)
                    setPairs(bits);
                test.verify(first.isStereo, first.shortDesignator + " is a stereo pair");
                startFromChannel(first);
            },
            "apply": () => {
                setPairs(kept);
                test.verify(first.isValid && !first.isStereo, first.shortDesignator + " is mono");
            },
            "undo": () => setPairs(bits)
        };
    }
    // The console withdraws the right of the selected aux; the mix falls back to the main mix.
    function rightWithdrawnWay(aux) {
        const right = QtUserPermissionManager.USER_PERMISSION_MIX_17 + aux.channelNumber - 1;
        return {
            "name": "the right of " + aux.shortDesignator + " withdrawn",
            "start": () => startFromMix(aux),
            "apply": () => {
                UsersFeed.grant(0, right, false);
                discovery.closeRefusals();
                test.compare(selection.mix, channels.mainLRChannel, "the mix fell back to the main mix");
            },
            "undo": () => discovery.setUsers([])
        };
    }

    // ---- targets ----
    function keyOf(bytes) {
        return {
            "dest": bytes[1],
            "param": bytes[2],
            "channel": bytes[3],
            "mix": bytes[4]
        };
    }
    function keyText(key) {
        return "[" + key.dest + " " + key.param + " ch " + key.channel + " mix " + key.mix + "]";
    }
    function sameKey(a, b) {
        return a.dest === b.dest && a.param === b.param && a.channel === b.channel && a.mix === b.mix;
    }
    // What was sent since the last keep(), the messages open to every change and the analyser's status
    // left out.
    function sentKeys() {
        const open = discovery.openMessages.concat(analyserStatus);
        return TestConsole.sentMessages().filter(message => !open.some(entry => message.bytes[1] === entry[0] && message.bytes[2] === entry[1])).map(message => keyOf(message.bytes));
    }
    function keep() {
        TestConsole.runTicks();
        TestConsole.keepRecord();
        TestConsole.clearSent();
    }
    function addKeys(into, keys) {
        for (const key of keys) {
            if (!into.some(known => sameKey(known, key)))
                into.push(key);
        }
    }
    // How a change moves targets: old to new channel indexes, and old to new mix numbers of the sends.
    function selectionNow() {
        return {
            "channel": selection.channel ? selection.channel.channelIndex : -1,
            "mix": selection.mix ? selection.mix.channelIndex : -1
        };
    }
    function moveOf(before, after) {
        const channelsMoved = {};
        const mixesMoved = {};
        if (before.channel !== after.channel && before.channel >= 0)
            channelsMoved[before.channel] = after.channel;
        if (before.mix !== after.mix && before.mix >= 0) {
            // A mix's own master moves with it, and the sends to it.
            channelsMoved[before.mix] = after.mix;
            mixesMoved[before.mix - mixIndexBase] = after.mix - mixIndexBase;
        }
        return {
            "channels": channelsMoved,
            "mixes": mixesMoved
        };
    }
    // Both ways between two selections, for a change that goes back and forth.
    function bothWays(move) {
        const channelsMoved = Object.assign({}, move.channels);
        const mixesMoved = Object.assign({}, move.mixes);
        for (const from in move.channels)
            channelsMoved[move.channels[from]] = Number(from);
        for (const from in move.mixes)
            mixesMoved[move.mixes[from]] = Number(from);
        return {
            "channels": channelsMoved,
            "mixes": mixesMoved
        };
    }
    function moved(key, move) {
        const channel = move.channels[key.channel] !== undefined ? move.channels[key.channel] : key.channel;
        const send = key.dest === mixerDest && sendParams.indexOf(key.param) >= 0;
        const mix = send && move.mixes[key.mix] !== undefined ? move.mixes[key.mix] : key.mix;
        return {
            "dest": key.dest,
            "param": key.param,
            "channel": channel,
            "mix": mix
        };
    }
    // Where a way takes a target: moved with the selection, or gone (answered as itself, marked).
    function movedBy(way, key, move) {
        if (way.gone && way.gone(key)) {
            const same = Object.assign({}, key);
            same.gone = true;
            return same;
        }
        return moved(key, move);
    }
    function valueAt(key) {
        return TestConsole.mirrorMixValueOf(key.dest, key.param, key.channel, key.mix);
    }

    // ---- the gesture ----

    // A control that acts after a press held still (a value box) has it held until it does.
    function hold(item) {
        if (!discovery.isMouseArea(item) || item.pressAndHoldInterval >= 800)
            return;
        spent.holds = (spent.holds || 0) + 1;
        let held = false;
        const heard = () => {
            held = true;
        };
        item.pressAndHold.connect(heard);
        test.tryVerify(() => held || !item.pressed, item.pressAndHoldInterval + 2000, "the press is held");
        item.pressAndHold.disconnect(heard);
    }
    // The drag from step `from` to step `to` out from the press (0 is the press), each step followed by a
    // tick, as the console's ticks take every step. A drag goes out and comes back to the press, so that
    // it leaves what it moved (a graph's handle) where it found it and a button is released where it was
    // pressed; through a change it goes further out first, so that it cannot come back only to what the
    // new target holds already (a fader at either end).
    function drag(point, from, to) {
        const direction = to >= from ? 1 : -1;
        for (let out = from; out !== to + direction; out += direction) {
            test.mouseMove(window.contentItem, point.x + out * dragStep.x, point.y + out * dragStep.y);
            TestConsole.runTicks();
        }
    }
    function release(point) {
        test.mouseRelease(window.contentItem, point.x, point.y);
        TestConsole.runTicks();
        discovery.closeRefusals();
        discovery.closePopups();
    }
    // What holds the press at a point: the control a press there reaches first, or one beneath it that the
    // press was passed on to (a graph's handle under an area that declines presses on handles).
    function holderAt(root, point) {
        if (discovery.holdsMouse(point.target))
            return point.target;
        if (!root)
            return null;
        for (const taker of discovery.takersOver(root)) {
            if (discovery.within(taker.rect, point) && (!taker.clip || discovery.within(taker.clip, point)) && discovery.holdsMouse(taker.item))
                return taker.item;
        }
        return null;
    }
    // Whether a way takes one of the targets elsewhere (or away).
    function moves(way, targets, move) {
        return targets.some(target => {
                const to = movedBy(way, target, move);
                return to.gone || !sameKey(to, target);
            });
    }
    // One control through one way: pressed, held and dragged up; what it wrote so far is what it was
    // pressed on (with what it wrote before from the same selection). A control that wrote nothing is
    // released to learn what its release writes, then pressed again. A way that moves none of its
    // targets lets the drag end untouched; otherwise the change comes, the drag goes on down to the level
    // of the press and is released, and nothing may reach the new targets. learnt: what the control
    // writes from each selection (null: it does not keep the mouse).
    function walkControl(screen, place, way, learnt, seen) {
        const result = {
            "keeps": false,
            "targets": [],
            "found": [],
            "moved": false,
            "holder": null
        };
        timed("start", () => way.start());
        const state = JSON.stringify(selectionNow());
        const known = learnt[state];
        if (known === null || (known !== undefined && known.length === 0))
            return Object.assign(result, {
                    "keeps": known !== null
                });
        let point = timed("find", () => found(screen, place));
        if (!point)
            return result;
        const targets = known ? known.slice() : [];
        // Answers whether the press was held by a control no other place has walked.
        const pressAndDrag = () => {
            keep();
            test.mousePress(window.contentItem, point.x, point.y);
            const holder = holderAt(screen(), point);
            if (!holder || seen(holder)) {
                test.mouseRelease(window.contentItem, point.x, point.y);
                discovery.closeRefusals();
                discovery.closePopups();
                return false;
            }
            result.holder = holder;
            hold(holder);
            drag(point, 1, 3);
            addKeys(targets, sentKeys());
            return true;
        };
        if (!timed("drag", pressAndDrag)) {
            learnt[state] = null;
            return result;
        }
        result.keeps = true;
        if (targets.length === 0) {
            timed("drag", () => {
                    drag(point, 2, 0);
                    release(point);
                });
            addKeys(targets, sentKeys());
            learnt[state] = targets;
            if (targets.length === 0)
                return result;
            point = found(screen, place);
            if (!point || !timed("drag", pressAndDrag))
                return result;
        }
        learnt[state] = targets;
        result.targets = targets;
        if (!moves(way, targets, way.move)) {
            timed("drag", () => {
                    drag(point, 2, 0);
                    release(point);
                });
            return result;
        }
        const before = selectionNow();
        timed("change", () => way.apply());
        discovery.closeRefusals();
        const move = moveOf(before, selectionNow());
        // What the change itself sends (the console's answers, a layer request) is not the control's.
        keep();
        const movedTargets = [];
        for (const key of targets) {
            const to = movedBy(way, key, move);
            if (!sameKey(to, key) || to.gone)
                movedTargets.push({
                        "gone": !!to.gone,
                        "from": key,
                        "to": to,
                        "value": valueAt(to)
                    });
        }
        timed("drag", () => {
                drag(point, 4, 6);
                drag(point, 5, 0);
                release(point);
            });
        const note = text => {
            if (result.found.indexOf(text) < 0)
                result.found.push(text);
        };
        const gone = movedTargets.filter(target => target.gone).map(target => target.from);
        for (const key of sentKeys()) {
            if (gone.some(target => sameKey(target, key))) {
                note("wrote " + keyText(key) + ", gone with the change");
                continue;
            }
            const own = targets.some(target => sameKey(target, key));
            const sameParameter = targets.some(target => target.dest === key.dest && target.param === key.param);
            if (!own && sameParameter)
                note("wrote " + keyText(key) + ", not what it was pressed on");
            else if (!own && movedTargets.length > 0)
                note("wrote " + keyText(key) + " after its target moved");
        }
        for (const target of movedTargets) {
            const value = valueAt(target.to);
            if (value !== target.value)
                note((target.gone ? "the target it lost " : "the new target ") + keyText(target.to) + " went from " + target.value + " to " + value);
        }
        if (!way.toggles)
            timed("undo", () => way.undo());
        discovery.closeRefusals();
        discovery.closePopups();
        result.moved = movedTargets.length > 0;
        return result;
    }

    // The control at a place as the screen is now (a change may have built it anew), or null. The
    // controls found last are looked through first.
    function found(screen, place) {
        const known = foundPoints.find(point => placeOf(point) === place);
        if (known && discovery.stillThere(known))
            return known;
        const root = screen();
        if (!root || !root.visible)
            return null;
        foundPoints = pointsOf(root);
        return foundPoints.find(point => placeOf(point) === place) || null;
    }
    // The controls of a screen, with the places inside one control the row names (a graph's handles).
    function pointsOf(root) {
        return discovery.pressPoints(root, extraPoints ? extraPoints() : []);
    }
    // Where a control is: a named place keeps its name wherever the drag took it.
    function placeOf(point) {
        return point.path.indexOf(extraPrefix) === 0 ? point.path : discovery.placeOf(point);
    }

    // A row starts and ends with the console's record it found; nothing is left open.
    function begin() {
        discovery.closePopups();
        TestConsole.runTicks();
        TestConsole.saveRecord();
        TestConsole.clearSent();
    }
    function end() {
        discovery.closePopups();
        TestConsole.runTicks();
        TestConsole.restoreRecord();
        TestConsole.runTicks();
        TestConsole.clearSent();
    }

    // One row: screen() answers the walked item as the ways' start leaves it; ways: the changes (above),
    // each with its start, apply and (unless it goes back and forth) undo; extra (optional) answers the
    // places inside a control that a press means something different at, as window points with a path
    // (a graph's handles, which a drag moves); writes (false for a screen whose controls only edit what
    // an Apply writes later) waives the need of a control that writes. Every control is walked with each
    // way that moves one of its targets.
    function check(screen, ways, extra, writes) {
        extraPoints = extra ? () => extra().map(point => Object.assign({}, point, {
                            "path": extraPrefix + point.path
                        })) : null;
        discovery.setUsers([]);
        discovery.goOnline(true);
        begin();
        const failures = [];
        let writers = 0;
        let movedAny = false;
        let held = 0;
        let controls = 0;
        spent = {};
        foundPoints = [];
        const started = Date.now();
        try {
            // How each way moves the targets, found once.
            for (const way of ways) {
                way.start();
                const before = selectionNow();
                way.apply();
                discovery.closeRefusals();
                way.move = moveOf(before, selectionNow());
                if (way.toggles)
                    way.move = bothWays(way.move);
                else
                    way.undo();
                discovery.closeRefusals();
            }
            // A change may build the screen's items anew (a configuration rebuilds the strips): the
            // controls are found again when one is gone, and each place is walked once. A control is
            // walked from the first place whose press it holds: another place of the same control (the
            // strip around a fader), or the place a drag moved it to, is passed over, unless the row
            // named the place.
            const walked = {};
            const walkedItems = [];
            const walkedKeys = {};
            // A holder a change took out of the window (a strip built anew) has no place.
            const keyOf = item => {
                if (!item || !item.parent || !discovery.isAncestor(window.contentItem, item))
                    return "";
                const rect = discovery.windowRect(item);
                return discovery.pathOf(item, screen()) + "@" + Math.round(rect.x) + "," + Math.round(rect.y);
            };
            ways[0].start();
            let root = screen();
            let points = pointsOf(root);
            for (let i = 0; i < points.length; ++i) {
                const place = placeOf(points[i]);
                if (walked[place])
                    continue;
                walked[place] = true;
                const holders = [];
                const named = place.indexOf(extraPrefix) === 0;
                const seen = holder => !named && holders.indexOf(holder) < 0 && (walkedItems.indexOf(holder) >= 0 || !!walkedKeys[keyOf(holder)]);
                ++controls;
                const learnt = {};
                let keeps = false;
                let writes = false;
                for (const way of ways) {
                    const result = walkControl(screen, place, way, learnt, seen);
                    if (result.holder && holders.indexOf(result.holder) < 0)
                        holders.push(result.holder);
                    keeps = keeps || result.keeps;
                    writes = writes || result.targets.length > 0;
                    movedAny = movedAny || result.moved;
                    for (const finding of result.found)
                        failures.push(points[i].path + ", " + way.name + ": " + finding);
                    if (verbose && result.targets.length > 0)
                        console.log(place, "writes", result.targets.map(keyText).join(" "), result.moved ? "moved by:" : "left alone by:", way.name);
                }
                for (const holder of holders.filter(item => keyOf(item) !== "")) {
                    walkedItems.push(holder);
                    walkedKeys[keyOf(holder)] = true;
                }
                if (holders.length === 0)
                    --controls;
                held += keeps ? 1 : 0;
                writers += writes ? 1 : 0;
                if (i + 1 < points.length && !discovery.stillThere(points[i + 1])) {
                    ways[0].start();
                    root = screen();
                    points = pointsOf(root);
                    i = -1;
                }
            }
            if (verbose)
                console.log("gesture walk:", controls, "controls,", held, "keep the mouse,", writers, "write,", Date.now() - started, "ms", JSON.stringify(spent), "\n" + failures.join("\n"));
            test.verify(held > 0, "the walk found a control that keeps the mouse");
            if (writes !== false) {
                test.verify(writers > 0, "the walk found a control that writes (" + held + " keep the mouse)");
                test.verify(movedAny, "a way moved a control's target");
            }
            test.verify(failures.length === 0, "writes after the target changed under the held control:\n" + failures.join("\n"));
        } finally {
            ways[0].start();
            end();
            extraPoints = null;
        }
    }
}
