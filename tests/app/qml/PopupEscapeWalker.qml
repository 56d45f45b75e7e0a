// Walks the popups and questions a screen opens to show that Escape leaves each of them its own way back:
// the popup, opened through its own button in the real main window, takes the keys, and one Escape closes
// it and nothing more, with no choice applied. A list popup closes as its close tab (or a press beside it)
// does; a question answers as its way back does (No, Cancel, or OK alone, unless it names its right-hand
// button, or closes unanswered where both answers go on); any other popup closes as its close control or
// a press beside it does. The keys then go back to where they were before the popup opened: to the popup
// it was opened from, or to the session's page, whose Escape hides the session menu again. Used by the
// tests of each area through a table of rows, one per popup or question, each naming it and how a person
// opens it.
import QtQuick

Item {
    id: walker

    // The TestCase whose key events and waits the walk uses.
    property var test: null
    // The real main window, whose popup manager hosts the popups.
    property var window: null

    function popups() {
        return test.findChild(window.contentItem, "popupManager").popups();
    }

    // The open popup's item of that name, or null.
    function find(name) {
        for (const frame of walker.popups()) {
            const content = frame.object;
            if (!content)
                continue;
            const found = content.objectName === name ? content : test.findChild(content, name);
            if (found)
                return found;
        }
        return null;
    }
    function isWithin(item, ancestor) {
        for (let node = item; node; node = node.parent) {
            if (node === ancestor)
                return true;
        }
        return false;
    }
    // Opens a popup by calling open(), then leaves it by Escape. The popup is the item of that name in the
    // popup opened, or with no name the popup's content itself. unchanged(), when given, tells whether
    // what the popup would change is as it was.
    function check(name, open, unchanged) {
        window.requestActivate();
        test.tryVerify(() => window.active, 5000, "the main window takes the keys");
        const before = walker.popups().length;
        const keysBefore = window.activeFocusItem;
        open();
        test.tryVerify(() => walker.popups().length === before + 1, 5000, (name || "a popup") + " opens");
        const frame = walker.popups()[before];
        let popup = null;
        test.tryVerify(() => !!(popup = name === "" ? frame.object : find(name)), 5000, name + " is made");
        const label = name || String(popup);
        test.tryVerify(() => isWithin(window.activeFocusItem, frame), 5000, label + " takes the keys");
        const chosen = [];
        const closes = [];
        const reportsClose = popup.closed !== undefined;
        // A question answers through closed; every other report is a choice.
        const question = popup.escapeAnswer !== undefined;
        const answer = popup.escapeAnswer;
        for (const choice of ["apply", "accepted", "next", "prev"]) {
            // A function of that name that is not a signal (a popup's own apply()) cannot be followed.
            try {
                popup[choice].connect(() => chosen.push(choice));
            } catch (notASignal) {
            }
        }
        if (reportsClose)
            popup.closed.connect(right => closes.push(right));
        test.keyClick(Qt.Key_Escape);
        test.tryVerify(() => walker.popups().length === before, 5000, label + " closes on Escape, alone");
        test.compare(chosen, [], label + " applies nothing");
        if (question)
            test.compare(closes, answer === null ? [] : [answer], label + " answers as its way back does");
        else if (reportsClose)
            test.compare(closes.map(right => right !== false), [true], label + " reports its close once, as its close tab does");
        if (unchanged)
            test.verify(unchanged(), label + " changes nothing");
        keysComeBack(label, keysBefore);
    }
    // The item that held the keys before the popup opened holds them again once it is gone; on the
    // session's page, Escape hides the session menu dropped down afterwards.
    function keysComeBack(label, keysBefore) {
        if (keysBefore && keysBefore.visible)
            test.tryVerify(() => window.activeFocusItem === keysBefore, 5000, label + ": the keys go back to " + keysBefore);
        // Only where the session's page held them: a screen in front of it (a show's sync) keeps its own.
        const page = window.mainPage;
        if (!page || keysBefore !== page || !page.sessionMenu || walker.popups().length > 0)
            return;
        const menuButton = page.titleBar ? test.findChild(page.titleBar, "logoutButton") : null;
        test.verify(menuButton, "the session menu's button");
        test.mouseClick(menuButton);
        test.compare(page.sessionMenu.state, "visible", label + ": the session menu drops down");
        test.keyClick(Qt.Key_Escape);
        test.compare(page.sessionMenu.state, "hidden", label + ": Escape hides the session menu afterwards");
        // The menu fades out under the next row's first click otherwise, and takes it.
        const drop = page.sessionMenu.dropDown;
        if (drop)
            test.tryVerify(() => !drop.visible, 5000, label + ": the session menu has faded out");
    }
}
