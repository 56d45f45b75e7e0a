// The routing page's state machine, one transition per case from the table: a state is reached from the
// overview by its own event, then one event is raised and the state that follows is compared.
import QtQuick
import QtTest
import KXTest
import "qrc:/"

KXTestCase {
    id: testCase
    name: "RoutingStateMachine"
    when: windowShown

    readonly property var events: ["settings", "sends", "matrixSources", "dcaMute", "dcaMuteStrip", "back", "cleanup"]
    readonly property var signalOf: ({
            "settings": "settingsClickedSignal",
            "sends": "sendsClickedSignal",
            "matrixSources": "matrixSourcesClickedSignal",
            "dcaMute": "dcaMuteGroupClickedSignal",
            "dcaMuteStrip": "dcaMuteGroupStripRoutingClickedSignal",
            "back": "backClicked",
            "cleanup": "cleanupSignal"
        })
    // The event that leads from the overview to each state.
    readonly property var entryOf: ({
            "overview": "",
            "settings": "settings",
            "sends": "sends",
            "matrixSources": "matrixSources",
            "dcaMuteBank": "dcaMute",
            "assignFromStrip": "dcaMuteStrip"
        })
    // From state x event: the next state, in the table's column order; an event the table leaves empty
    // keeps the state.
    readonly property var table: ({
            "overview": ["settings", "sends", "matrixSources", "dcaMuteBank", "assignFromStrip", "overview", "overview"],
            "settings": ["overview", "sends", "matrixSources", "dcaMuteBank", "settings", "overview", "overview"],
            "dcaMuteBank": ["settings", "sends", "matrixSources", "overview", "dcaMuteBank", "overview", "overview"],
            "sends": ["settings", "overview", "matrixSources", "dcaMuteBank", "sends", "overview", "overview"],
            "matrixSources": ["settings", "sends", "overview", "dcaMuteBank", "matrixSources", "overview", "overview"],
            "assignFromStrip": ["assignFromStrip", "assignFromStrip", "assignFromStrip", "assignFromStrip", "overview", "overview", "overview"]
        })

    Component {
        id: machineComponent
        RoutingGuiStateMachine {
        }
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function raise(machine, event) {
        machine[signalOf[event]]();
    }

    function test_transition_data() {
        const rows = [];
        for (const from in table) {
            for (let e = 0; e < events.length; ++e)
                rows.push({
                        "tag": from + " x " + events[e],
                        "from": from,
                        "event": events[e],
                        "to": table[from][e]
                    });
        }
        return rows;
    }
    function test_transition(data) {
        const machine = createTemporaryObject(machineComponent, testCase);
        tryCompare(machine, "page", "overview", 2000, "the machine starts on the overview");
        if (entryOf[data.from] !== "")
            raise(machine, entryOf[data.from]);
        tryCompare(machine, "page", data.from);
        raise(machine, data.event);
        // Transitions are taken as the signal is raised; a turn of the event loop shows nothing later.
        compare(machine.page, data.to);
        wait(0);
        compare(machine.page, data.to);
        compare(machine.showingRoutingOverview, data.to === "overview");
        compare(machine.showingDcaMuteDetails, data.to === "dcaMuteBank");
    }
}
