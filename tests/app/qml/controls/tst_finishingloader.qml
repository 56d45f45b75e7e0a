// The finishing loader told what to load while it is still being made, between its own bindings and its
// completion, as a loader made in turns hears of a change between two turns: it loads what it was told
// last, and a document taken back leaves it empty, without a warning. Out of any window, told something
// else while it makes its content, it makes nothing at once: nobody waits for it there.
import QtQuick
import QtTest
import VODaz
import KXTest

KXTestCase {
    id: testCase
    name: "FinishingLoader"

    readonly property url made: Qt.resolvedUrl("data/Made.qml")

    Component {
        id: madeComponent
        Item {
            objectName: "made"
        }
    }

    Component {
        id: holderComponent
        Item {
            id: holder

            property url document: ""
            property bool active: true
            // A component given straight to the loader, as its users with a fixed component do.
            property Component component: null
            // The documents and activity the holder is told while it is being made. Qt evaluates a
            // document's bindings last made first, so this one, ahead of the loader, runs after the
            // loader's own bindings and before anything in the holder completes.
            property var told: []
            readonly property bool heard: {
                for (const change of told) {
                    if (typeof change === "boolean")
                        holder.active = change;
                    else if (change.component)
                        holder.component = change.component;
                    else
                        holder.document = change;
                }
                return true;
            }
            readonly property alias loader: loader

            FinishingLoader {
                id: loader
                wantedSource: holder.document
                wantedActive: holder.active
                sourceComponent: holder.component
            }
        }
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function test_toldWhileMade_data() {
        return [{
                "tag": "a document, then none",
                "told": [made, ""],
                "loaded": false
            }, {
                "tag": "a document, then none, then inactive and active again",
                "told": [made, "", false, true],
                "loaded": false
            }, {
                "tag": "a document",
                "told": [made],
                "loaded": true
            }, {
                "tag": "a document, then none, then the document again",
                "told": [made, "", made],
                "loaded": true
            }, {
                "tag": "a document while inactive, then active",
                "told": [false, made, true],
                "loaded": true
            }, {
                "tag": "inactive and active again, then its component",
                "told": [false, true, {
                        "component": madeComponent
                    }],
                "loaded": true,
                "byComponent": true
            }];
    }
    function test_toldWhileMakingOutOfWindow_data() {
        return [{
                "tag": "none",
                "told": [""],
                "loaded": false
            }, {
                "tag": "none, then the document again",
                "told": ["", made],
                "loaded": true
            }];
    }
    function test_toldWhileMakingOutOfWindow(data) {
        const holder = createTemporaryObject(holderComponent, null);
        const loader = holder.loader;
        verify(loader.asynchronous, "out of any window it makes its content in turns");
        holder.document = made;
        compare(loader.status, Loader.Loading, "told a document out of any window, it makes it in turns");
        let madeAtOnce = 0;
        const count = () => ++madeAtOnce;
        loader.loaded.connect(count);
        for (const change of data.told)
            holder.document = change;
        loader.loaded.disconnect(count);
        compare(madeAtOnce, 0, "a change made nothing at once");
        tryVerify(() => loader.current && (loader.status === Loader.Ready) === data.loaded, 5000, "the loader follows once its content is made");
        compare(String(loader.source), data.loaded ? String(made) : "");
        compare(!!loader.item && loader.item.objectName === "made", data.loaded);
    }

    function test_toldWhileMade(data) {
        const holder = createTemporaryObject(holderComponent, testCase, {
                "told": data.told
            });
        verify(holder.heard);
        const loader = holder.loader;
        tryVerify(() => loader.current, 5000, "the loader holds what it was told");
        compare(String(loader.source), data.loaded && !data.byComponent ? String(made) : "");
        compare(loader.status, data.loaded ? Loader.Ready : Loader.Null);
        compare(!!loader.item && loader.item.objectName === "made", data.loaded);
        // Told afterwards, it follows as well.
        if (data.byComponent)
            holder.active = false;
        else
            holder.document = data.loaded ? "" : made;
        tryVerify(() => loader.current && (loader.status === Loader.Ready) === !data.loaded, 5000, "the loader follows a change once made");
    }
}
