// Creates every transient window of the application over the main window, the last one on top, and
// destroys them by number, by name, or all but the persistent ones when the connection goes away. A popup
// made with "keep" is hidden when it closes and can be shown again on top, until it is destroyed. One made
// with "reuse" leaves its frame and content, closed, for the next popup of the same content and entries to
// show in: what it shows is given in full by its entries, and nothing is connected to its content. Each
// opener names the kind of what it opens ("kind" in the descriptor), which the registry below declares.
import QtQuick

Item {
    id: root

    property int gWindowID: 0
    // The frame of every popup, taken as the manager is made: asked for only when a popup opens, while the
    // engine's loader is busy with documents made ahead of need, it could come after the click (and after
    // an Escape meant for the popup).
    property Component frameComponent: null
    // The closed popups made with "reuse", out of the window, each with what it was opened with
    // ({"frame", "key"}): a refused press opens a notice, and making its frame and content anew, its rich
    // text laid out again, cost more than all else the press does. A few, for notices shown together.
    property var spares: []
    readonly property int spareLimit: 4
    // The component of each document a reusable popup's opener names by its address, made once: a popup
    // opened so finds a spare of the same content.
    property var documents: ({})
    // Every kind of popup, menu and question the application opens, and what its answer writes:
    // "targets": what the selection, a mixer configuration, an FX unit or its program aims (a channel's or
    //   a unit's parameters); the opener gives those as the descriptor's targets, and the popup closes
    //   unanswered when one of them is re-aimed, goes, or is made a stereo pair or split;
    // "named": what the popup names in its own text, and exactly that, while it is there as shown;
    // "console": what belongs to the console as a whole (a scene, a library, a show, a socket, a mixer-wide
    //   setting), which none of those aims;
    // "none": nothing of the console (a notice, the session, this computer's settings and folders).
    readonly property var kinds: ({
            "hpfSlope": "targets",
            "preampStereoMode": "targets",
            "sideChainSource": "targets",
            "insertUnassign": "targets",
            "blockOptions": "targets",
            "channelOptions": "targets",
            "libraryPopup": "targets",
            "libraryName": "targets",
            "libraryAction": "targets",
            "patchingLocked": "targets",
            "confirmReassignment": "targets",
            "spaceQuickSetup": "targets",
            "ampCabList": "targets",
            "routingType": "targets",
            "duvSideChainSource": "targets",
            "midiSetup": "targets",
            "preampSource": "named",
            "channelRename": "named",
            "dcaMuteAssign": "named",
            "socketPopup": "console",
            "globalKeyScale": "console",
            "sceneQuestion": "console",
            "sceneOptions": "console",
            "recallFilter": "console",
            "resetMix": "console",
            "rolesReset": "console",
            "cueListClear": "console",
            "cueRenumber": "console",
            "nameEdit": "console",
            "firmwareUpdate": "console",
            "otaConfirm": "console",
            "usbTrack": "console",
            "usbTrackSelect": "console",
            "usbPlaybackMode": "console",
            "usbPlaybackSelect": "console",
            "fileQuestion": "console",
            "showName": "console",
            "showFile": "console",
            "showTemplate": "console",
            "faderLaw": "console",
            "ammCount": "console",
            "ammClear": "console",
            "usbRate": "console",
            "paflSource": "console",
            "bankWidth": "console",
            "consoleModel": "console",
            "busConfig": "console",
            "gangUnsaved": "console",
            "stripClear": "console",
            "stripCopy": "console",
            "stripRename": "console",
            "notice": "none",
            "libraryLimit": "none",
            "previousSettings": "none",
            "logout": "none",
            "revealFile": "none",
            "syncPages": "none",
            "session": "none",
            "folderQuestion": "none",
            "showResult": "none",
            "busy": "none",
            "syncAbort": "none"
        })

    // The content: a component, or the address of a document, which the manager makes into a component
    // itself. What a component makes lives only as long as the place that made the component: one an
    // opener made for the occasion dies with the opener (a tile a configuration change builds anew), and
    // the popup's content would stop answering while it still shows.
    function createPopup(contentComponent, descriptor) {
        return createNamedPopup(contentComponent, (descriptor && descriptor.name) || "", descriptor);
    }

    function createNamedPopup(contentComponent, name, descriptor) {
        const entries = descriptor || {};
        if (typeof contentComponent !== "string")
            entries.contents = contentComponent;
        else
            entries.contents = entries.reuse === true ? documentComponent(contentComponent) : Qt.createComponent(contentComponent);
        ++gWindowID;
        entries.globalId = gWindowID;
        entries.name = name;
        if (entries.reuse === true && reuse(entries))
            return entries.globalId;
        const frame = frameComponent && frameComponent.status === Component.Ready ? frameComponent : Qt.createComponent("BasePopup.qml");
        if (frame.status === Component.Ready) {
            instantiate(frame, entries);
        } else if (frame.status === Component.Error) {
            console.warn("Error loading component:", frame.errorString());
        } else {
            frame.statusChanged.connect(() => {
                    console.log("Late Instantiation");
                    if (frame.status === Component.Ready)
                        instantiate(frame, entries);
                    else if (frame.status === Component.Error)
                        console.warn("Error loading component:", frame.errorString());
                });
        }
        return entries.globalId;
    }

    function documentComponent(address) {
        if (!documents[address])
            documents[address] = Qt.createComponent(address);
        return documents[address];
    }

    // What is wrong with a kind and its targets as an opener gives them: "" when nothing.
    function undeclared(entries) {
        if (entries.kind === undefined)
            return "";
        if (!(entries.kind in kinds))
            return "Popup of an undeclared kind: " + entries.kind;
        if (kinds[entries.kind] === "targets" && !entries.targets)
            return "Popup " + entries.kind + " opened without the targets its answer writes";
        return "";
    }

    function instantiate(frame, entries) {
        const fault = undeclared(entries);
        if (fault !== "")
            console.warn(fault);
        // Where the keys go back when it closes: taken before the content is made, since content that
        // takes the keys while it is made (a name field) would otherwise be remembered as their holder.
        const popup = frame.createObject(canvas, {
                "contents": entries.contents,
                "globalId": entries.globalId,
                "name": entries.name,
                "kind": entries.kind || "",
                "keep": entries.keep === true,
                "previouslyFocusedItem": root.Window.activeFocusItem
            });
        if (!popup) {
            console.warn("Error creating object");
            return;
        }
        // Assigned, so that a binding given (Qt.binding) follows what it answers.
        if (entries.targets)
            popup.targets = entries.targets;
        if (entries.reuse === true) {
            const key = spareKey(entries);
            popup.reusable = true;
            popup.spared.connect(() => spare(popup, key));
        }
        entries.object = popup;
        assign(popup.object, entries);
    }

    // What a spare must have been opened with to show a popup of these entries: the same content and the
    // same entries, each of which is given again.
    function spareKey(entries) {
        return Object.keys(entries).filter(key => key !== "contents" && key !== "object").sort().join(",");
    }

    // Shows the entries in a spare of the same content, on top as a new popup is: answers whether one was.
    function reuse(entries) {
        const key = spareKey(entries);
        const at = spares.findIndex(spare => spare.frame.contents === entries.contents && spare.key === key);
        if (at < 0)
            return false;
        const popup = spares[at].frame;
        spares.splice(at, 1);
        const fault = undeclared(entries);
        if (fault !== "")
            console.warn(fault);
        popup.globalId = entries.globalId;
        popup.name = entries.name;
        popup.kind = entries.kind || "";
        popup.targets = entries.targets || [];
        popup.parent = canvas;
        popup.showAgain();
        entries.object = popup;
        assign(popup.object, entries);
        return true;
    }

    // Keeps a closed reusable popup, out of the window, or destroys it when enough are kept.
    function spare(popup, key) {
        popup.parent = null;
        if (spares.length >= spareLimit) {
            popup.destroy();
            return;
        }
        spares.push({
                "frame": popup,
                "key": key
            });
    }

    function assign(content, entries) {
        if (!content)
            return;
        for (const key in entries) {
            if (!(key in content))
                continue;
            try {
                content[key] = entries[key];
            } catch (error) {
                console.warn("Error setting parameter " + key + " : " + error + "<Stack>\n" + error.stack + "</Stack>\n");
            }
        }
    }

    // Shows a kept popup again, over every other.
    function reopenPopup(popup) {
        const last = canvas.children[canvas.children.length - 1];
        if (last && last !== popup)
            popup.stackAfter(last);
        popup.showAgain();
    }

    // The open popups. A popup whose destruction is pending reads as null until it is gone, and a kept one
    // is hidden while closed: neither is open.
    function popups() {
        return frames().filter(popup => popup.visible);
    }

    // Every popup made and not destroyed, open or kept.
    function frames() {
        const list = [];
        for (let i = 0; i < canvas.children.length; ++i) {
            if (canvas.children[i])
                list.push(canvas.children[i]);
        }
        return list;
    }

    // Destroys a popup, its keys first given back to where they were before it opened, and an edit its
    // content keeps of its own dropped.
    function release(popup) {
        popup.dropEdit();
        popup.giveFocusBack();
        popup.destroy();
    }

    function destroyPopupById(number) {
        for (const popup of frames()) {
            if (popup.globalId === number)
                release(popup);
        }
    }

    function destroyPopupByName(name) {
        for (const popup of frames()) {
            if (popup.name === name)
                release(popup);
        }
    }

    function destroyAllNonPersistentWindows() {
        for (const popup of frames()) {
            if (!popup.object || !popup.object.persistent)
                release(popup);
        }
    }

    anchors.fill: parent
    Component.onCompleted: frameComponent = Qt.createComponent("BasePopup.qml")

    Item {
        id: canvas
        anchors.fill: parent
    }
}
