// Content made the first time it is wanted and kept from then on: hidden, not destroyed, while not
// wanted, so a later show makes nothing and finds the state it left. With a rank it is also made ahead of
// need whenever the window is not answering the person, in the window's idle time and out of the window
// until it is first wanted.
import QtQuick
import IdleIncubationSingleton

Loader {
    id: root

    property bool wanted: false
    // Above 0: made ahead of need (lower ranks first) while aheadAllowed holds.
    property int aheadRank: 0
    property bool aheadAllowed: true
    // Set by make(): needed at once though not shown.
    property bool needed: false
    // The place it was declared in; until first wanted or needed, content made ahead lies in a place of
    // the same size outside the window: every change in a window draws a whole frame, shown or not.
    property Item home: null
    property bool placed: false
    readonly property Item outside: Item {
        width: root.home ? root.home.width : 0
        height: root.home ? root.home.height : 0
    }

    function offerAhead() {
        if (aheadRank > 0 && aheadAllowed && !active)
            IdleIncubation.makeAhead(root, aheadRank);
    }
    // Makes the content at once, shown or not.
    function make() {
        needed = true;
    }

    active: false
    // Out of the window it draws nothing, so content made ahead there counts as shown: what it makes only
    // once shown (a sub-page, a scale's marks) is made ahead with it.
    visible: wanted || (aheadRank > 0 && !placed)
    // Made ahead in turns; once wanted, what is still being made is completed at once, its hidden parts
    // excepted.
    asynchronous: aheadRank > 0 && !wanted && !needed

    onAheadAllowedChanged: offerAhead()
    // What is still being made for its parts that show, nothing held any more, is made now.
    onPlacedChanged: {
        if (placed)
            IdleIncubation.wantedNow(root);
    }
    Component.onCompleted: {
        home = parent;
        offerAhead();
    }

    // Moved home once what it is making is made: wanted, it is made at once (asynchronous turns false),
    // and a loader is never moved between places while its content is still being made.
    Binding {
        target: root
        property: "placed"
        when: (root.wanted || root.needed) && root.status !== Loader.Loading
        value: true
        restoreMode: Binding.RestoreNone
    }
    Binding on parent {
        when: root.aheadRank > 0 && root.home !== null && !root.placed
        value: root.outside
        restoreMode: Binding.RestoreValue
    }
    Binding {
        target: root
        property: "active"
        when: root.wanted || root.needed
        value: true
        restoreMode: Binding.RestoreNone
    }
}
