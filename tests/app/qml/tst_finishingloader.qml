// A finishing loader inside content made in turns (out of any window) makes what it is given in a step of
// its own, after the content that holds it: it is not made whole within the step that made its holder,
// however large, as it was when its completion took what it had just started loading for a change to
// finish. A change asked for while it loads still waits for what is under way, then is followed.
import QtQuick
import QtTest
import KXTest
import VODaz
import IdleIncubationSingleton

KXTestCase {
    id: testCase
    name: "FinishingLoader"
    width: 400
    height: 300
    visible: true
    when: windowShown

    // What happened, in order: "holder" once the holder is made, "content" once the loader's content is.
    property var events: []

    Component {
        id: contentComponent
        Item {
            Component.onCompleted: testCase.events.push("content")
        }
    }
    Component {
        id: otherComponent
        Item {
            objectName: "other"
        }
    }
    // Holders of a loader given what to load by component, and of one with a fixed component.
    Component {
        id: byComponent
        Item {
            property alias loader: loader
            FinishingLoader {
                id: loader
                wantedComponent: contentComponent
            }
        }
    }
    Component {
        id: fixedComponent
        Item {
            property alias loader: loader
            FinishingLoader {
                id: loader
                wantedActive: true
                sourceComponent: contentComponent
            }
        }
    }

    function init() {
        WarningCheck.failOnWarnings();
        events = [];
        // The application's incubation controller makes what is made in turns.
        verify(!IdleIncubation.aheadPending());
    }

    // Made in turns, out of any window; `ready` runs as soon as the holder is made.
    function madeInTurns(holderComponent, ready) {
        const incubator = holderComponent.incubateObject(null, {}, Qt.Asynchronous);
        verify(incubator);
        incubator.onStatusChanged = status => {
            if (status !== Component.Ready)
                return;
            testCase.events.push("holder");
            if (ready)
                ready(incubator.object);
        };
        tryCompare(incubator, "status", Component.Ready);
        return incubator.object;
    }

    function test_contentIsMadeInAStepOfItsOwn_data() {
        return [{
                "tag": "by component",
                "holder": byComponent
            }, {
                "tag": "a fixed component, allowed",
                "holder": fixedComponent
            }];
    }
    function test_contentIsMadeInAStepOfItsOwn(data) {
        const holder = madeInTurns(data.holder);
        tryCompare(holder.loader, "status", Loader.Ready);
        verify(holder.loader.item);
        compare(events, ["holder", "content"], "the content was made within the step that made its holder");
        holder.destroy();
    }

    // Asked for other content as soon as its holder is made, while its first content is under way.
    function test_aChangeWhileLoadingIsFollowed() {
        const holder = madeInTurns(byComponent, made => made.loader.wantedComponent = otherComponent);
        tryVerify(() => holder.loader.current && !!holder.loader.item && holder.loader.item.objectName === "other");
        compare(holder.loader.status, Loader.Ready);
        holder.destroy();
    }
}
