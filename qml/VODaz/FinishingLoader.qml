// A loader that finishes the content it is making before it makes other content or lets it go. Content
// made asynchronously (asked for so, or loaded while what holds the loader is itself being made so) and
// cleared halfway by a change of the loader's source, component or active is left by Qt under the loader,
// its context naming a creation record Qt frees; the next object made in it writes to freed memory. So
// what to load, and whether, are asked for here and followed as soon as nothing is under way, and the
// loader shows nothing while it finishes content no longer wanted.
//
// Out of any window (content made ahead lies there) it makes its content in turns, as an asynchronous
// loader does: Qt makes what a loader loads at once unless the loader is itself inside content still being
// made asynchronously, and a view's row made after its content is done (the rows its cache buffer adds) is
// not taken for such content: its loaders made their whole content, with every loader and repeater's row
// inside it, in the one step of the engine that made the row, which no turn can cut short. What it is
// told as it completes is finished there, with what holds it; what it is told later is made in turns.
// Taking its place in a window, it completes at once what it was still making (a loader turning
// synchronous does).
import QtQuick
import IdleIncubationSingleton

Loader {
    id: root

    // What to load, and whether: a document, or a component (a loader of a fixed sourceComponent only
    // sets wantedActive).
    property url wantedSource: ""
    property Component wantedComponent: null
    property bool wantedActive: true
    // Whether it shows once it holds what is asked for. Set this, not visible: the loader hides what it is
    // still making, and the incubation controller takes a loader hidden only so for one that shows (content
    // wanted now has it completed at once).
    property bool wantedVisible: true
    // Set while a change asked for waits for the content under way.
    property bool behind: false
    // Set by remake() until the content is made anew.
    property bool renew: false
    // Set once a component is asked for: from then on wantedComponent, null included, is what is loaded.
    property bool byComponent: false
    // Set when the loader has completed, before it first follows what is asked for from its completion.
    property bool completed: false
    // The loader holds what is asked for.
    readonly property bool current: status !== Loader.Loading && !behind

    // Makes the content anew once nothing is under way, also when what is asked for is unchanged.
    function remake() {
        renew = true;
        follow();
    }
    function follow(atCompletion) {
        // Qt's own way to finish an incubation at once, the loader turning synchronous, done from outside
        // so that what asynchronous is bound to stays bound. Where it shows, or as it completes (its content
        // is then made with what holds it). Out of any window a later change waits for what is under way
        // to be made in turns: nobody waits for it there, and finishing it at once held the window for
        // the whole content in one go.
        if (status === Loader.Loading && (Window.window !== null || atCompletion === true))
            IdleIncubation.finish(root);
        if (status === Loader.Loading) {
            behind = true;
            return;
        }
        behind = false;
        if (!wantedActive || renew)
            active = false;
        renew = false;
        byComponent = byComponent || wantedComponent !== null;
        if (byComponent) {
            if (sourceComponent !== wantedComponent)
                sourceComponent = wantedComponent;
        } else if (String(source) !== String(wantedSource)) {
            source = wantedSource;
        }
        // Told a document and then none before it completes (content made in turns hears of a change
        // between two turns), Qt's loader completes active by making a component of the empty address,
        // which is in error and warns "Invalid empty URL". Until its completion it therefore waits
        // inactive while it has nothing to load; its completion follows what is asked for by then.
        active = wantedActive && (completed || sourceComponent !== null || String(source) !== "");
    }

    visible: wantedVisible && current
    asynchronous: Window.window === null

    onWantedSourceChanged: follow()
    onWantedComponentChanged: follow()
    onWantedActiveChanged: follow()
    // After the loader's own signals of the content just made, never inside them: a change there would
    // announce "loaded" with the next content already under way.
    onStatusChanged: {
        if (status !== Loader.Loading && behind)
            Qt.callLater(follow);
    }
    Component.onCompleted: {
        completed = true;
        follow(true);
    }
}
