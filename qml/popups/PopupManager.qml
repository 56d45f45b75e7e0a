// Creates every transient window of the application over the main window, the last one on top, and
// destroys them by number, by name, or all but the persistent ones when the connection goes away. A popup
// made with "keep" is hidden when it closes and can be shown again on top, until it is destroyed.
import QtQuick

Item {
    id: root

    property int gWindowID: 0
    // The frame of every popup, taken as the manager is made: asked for only when a popup opens, while the
    // engine's loader is busy with documents made ahead of need, it could come after the click (and after
    // an Escape meant for the popup).
    property Component frameComponent: null

    function createPopup(contentComponent, descriptor) {
        return createNamedPopup(contentComponent, (descriptor && descriptor.name) || "", descriptor);
    }

    function createNamedPopup(contentComponent, name, descriptor) {
        const entries = descriptor || {};
        entries.contents = contentComponent;
        ++gWindowID;
        entries.globalId = gWindowID;
        entries.name = name;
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

    function instantiate(frame, entries) {
        // Where the keys go back when it closes: taken before the content is made, since content that
        // takes the keys while it is made (a name field) would otherwise be remembered as their holder.
        const popup = frame.createObject(canvas, {
                "contents": entries.contents,
                "globalId": entries.globalId,
                "name": entries.name,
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
        entries.object = popup;
        const content = popup.object;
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

    // Destroys a popup, its keys first given back to where they were before it opened.
    function release(popup) {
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
