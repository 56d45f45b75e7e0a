// The frame of one open popup: a blocking layer over the whole window while modal, and a loader that
// holds the content. The content closes itself through its parent, the loader. A kept popup is only hidden
// when it closes, and shown again with its content as it was made; a reusable one is hidden and handed back
// to the manager, which shows the next popup of the same content in it. Escape leaves every popup its own way:
// a content that takes the key itself (a list popup, a titled frame) does; one that offers cancel() (a
// question's No) is asked; any other closes as a press beside it does. A popup opened on targets closes
// unanswered when one of them is re-aimed, as a held press ends, and when the component that made its
// content goes (an opener's own, gone with the opener): the content would stop answering while it still
// shows. A content that keeps an edit of its own, which reaches the console only when applied, names what
// keeps it (editKeeper): its cancelChanges() drops the edit whenever the popup closes, by whatever way, so
// that no edit outlives the popup it was made in. It is read as a value, which stays readable when the
// place that made the content has gone.
import QtQuick
import VODaz

Item {
    id: root

    property int globalId: -1
    property string name: ""
    // The kind its opener declared (the popup manager's registry).
    property string kind: ""
    property bool modal: true
    property bool persistent: false
    // Hidden instead of destroyed when it closes, for the popup manager to show again.
    property bool keep: false
    property alias contents: loader.sourceComponent
    property alias object: loader.item
    property Item previouslyFocusedItem: null
    // What the popup's answer writes, as its opener gives them: drivers, or blocks that write through
    // them, that announce a re-aim with targetChanged(). One re-aimed at another channel, mix or FX
    // program, replaced or gone closes the popup without an answer, so that nothing reaches a parameter
    // it was not opened for. A popup that names the target it writes and follows it (re-titled before the
    // answer) gives none.
    property var targets: []
    // Set once the content's own edit is dropped, until the popup shows again.
    property bool editDropped: false
    // Set by the manager for a popup whose next opening of the same content may show in this frame:
    // closed, it is hidden and handed back (spared) instead of destroyed.
    property bool reusable: false

    signal modalBackgroundPressed
    signal modalBackgroundReleased
    // Closed, for the manager to take back out of the window and keep.
    signal spared

    function closePopup() {
        if (root.reusable) {
            // Once closed, it stays so until the manager shows it again.
            if (root.editDropped)
                return;
            dropEdit();
            giveFocusBack();
            root.visible = false;
            root.spared();
            return;
        }
        dropEdit();
        if (!root.keep) {
            // Now, while the popup still holds the keys: once its destruction has begun, it can no
            // longer tell whether it held them.
            giveFocusBack();
            root.destroy();
            return;
        }
        if (!root.visible)
            return;
        // Before it hides: hidden, it no longer holds the keys to give.
        giveFocusBack();
        root.visible = false;
    }
    // The content's own editKeeper, which the linter cannot know of.
    // qmllint disable
    function dropEdit() {
        if (root.editDropped)
            return;
        root.editDropped = true;
        const keeper = loader.item ? loader.item.editKeeper : null;
        if (keeper)
            keeper.cancelChanges();
    }
    // qmllint enable
    function holds(item) {
        for (let node = item; node; node = node.parent) {
            if (node === root)
                return true;
        }
        return false;
    }
    // Back to the item that had the keys before the popup opened, unless another popup opened meanwhile
    // (a question asked from a menu's entry) holds them now: that one gives them back, when it closes,
    // to where this one would have.
    function giveFocusBack() {
        const focused = root.Window.activeFocusItem;
        if (!focused || holds(focused)) {
            if (root.previouslyFocusedItem)
                root.previouslyFocusedItem.forceActiveFocus();
            return;
        }
        const frames = root.parent ? root.parent.children : [];
        for (let i = 0; i < frames.length; ++i) {
            const frame = frames[i];
            if (frame && frame !== root && frame.previouslyFocusedItem !== undefined && holds(frame.previouslyFocusedItem))
                frame.previouslyFocusedItem = root.previouslyFocusedItem;
        }
    }
    function showAgain() {
        root.editDropped = false;
        root.previouslyFocusedItem = root.Window.activeFocusItem;
        root.visible = true;
        loader.forceActiveFocus();
    }

    anchors.fill: parent

    // The gesture target is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    GestureTarget {
        targets: root.targets
        onTargetMoved: root.closePopup()
    }
    GestureTarget {
        targets: root.contents ? [root.contents] : []
        onTargetMoved: root.closePopup()
    }

    // qmllint enable
    Rectangle {
        id: blocker
        anchors.fill: parent
        visible: root.modal
        color: theme.colors.popup_blocker

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onPressed: mouse => {
                // A right press goes on, so the same click can open the next context menu.
                mouse.accepted = mouse.button !== Qt.RightButton;
                root.modalBackgroundPressed();
                root.closePopup();
            }
            onReleased: root.modalBackgroundReleased()
        }
    }

    Loader {
        id: loader

        readonly property Item popup: root

        function closePopup() {
            root.closePopup();
        }

        anchors.fill: parent
        focus: true
        onLoaded: loader.forceActiveFocus()
        // Content taken away closes the popup; the focus goes back as the popup goes.
        onSourceComponentChanged: {
            if (!sourceComponent && root.globalId !== -1)
                root.closePopup();
        }
        // Whatever destroyed it, the content's own edit goes with it.
        Component.onDestruction: {
            root.dropEdit();
            root.giveFocusBack();
        }
        // The content's own handlers come first: the loader is the parent of its focus.
        Keys.onEscapePressed: {
            const content = loader.item;
            if (content && typeof content.cancel === "function")
                content.cancel();
            else
                root.closePopup();
        }
    }
}
