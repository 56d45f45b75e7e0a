// The routing page's navigation for one channel type: the overview bank, or one of the detail pages
// (settings, sends, matrix sources, the DCA and mute-group banks, or the assignment opened from a DCA or
// mute-group strip). Pressing the element of the page already shown returns to the overview.
import QtQuick
import QtQml.StateMachine as DSM

DSM.StateMachine {
    id: root

    readonly property bool showingRoutingOverview: overview.active
    readonly property bool showingSettings: settings.active
    readonly property bool showingSendDetails: sends.active
    readonly property bool showingMatrixSources: matrixSources.active
    readonly property bool showingDcaMuteDetails: dcaMuteBank.active
    readonly property bool showingDcaMuteGroupAssignFromStrip: assignFromStrip.active
    // The page shown, by name: "overview", "settings", "sends", "matrixSources", "dcaMuteBank" or
    // "assignFromStrip"; empty while the machine has not started.
    readonly property string page: {
        if (overview.active)
            return "overview";
        if (settings.active)
            return "settings";
        if (sends.active)
            return "sends";
        if (matrixSources.active)
            return "matrixSources";
        if (dcaMuteBank.active)
            return "dcaMuteBank";
        if (assignFromStrip.active)
            return "assignFromStrip";
        return "";
    }

    signal settingsClickedSignal
    signal sendsClickedSignal
    signal matrixSourcesClickedSignal
    signal dcaMuteGroupClickedSignal
    signal dcaMuteGroupStripRoutingClickedSignal
    signal backClicked
    // The connection's clean-up: every detail page returns to the overview.
    signal cleanupSignal

    initialState: overview
    running: true

    DSM.State {
        id: overview
        DSM.SignalTransition {
            signal: root.settingsClickedSignal
            targetState: settings
        }
        DSM.SignalTransition {
            signal: root.sendsClickedSignal
            targetState: sends
        }
        DSM.SignalTransition {
            signal: root.matrixSourcesClickedSignal
            targetState: matrixSources
        }
        DSM.SignalTransition {
            signal: root.dcaMuteGroupClickedSignal
            targetState: dcaMuteGroup
        }
        DSM.SignalTransition {
            signal: root.dcaMuteGroupStripRoutingClickedSignal
            targetState: assignFromStrip
        }
    }
    DSM.State {
        id: settings
        DSM.SignalTransition {
            signal: root.settingsClickedSignal
            targetState: overview
        }
        DSM.SignalTransition {
            signal: root.sendsClickedSignal
            targetState: sends
        }
        DSM.SignalTransition {
            signal: root.matrixSourcesClickedSignal
            targetState: matrixSources
        }
        DSM.SignalTransition {
            signal: root.dcaMuteGroupClickedSignal
            targetState: dcaMuteGroup
        }
        DSM.SignalTransition {
            signal: root.backClicked
            targetState: overview
        }
        DSM.SignalTransition {
            signal: root.cleanupSignal
            targetState: overview
        }
    }
    // Entered at its bank, the only child it has.
    DSM.State {
        id: dcaMuteGroup
        initialState: dcaMuteBank

        DSM.State {
            id: dcaMuteBank
        }
        DSM.SignalTransition {
            signal: root.settingsClickedSignal
            targetState: settings
        }
        DSM.SignalTransition {
            signal: root.sendsClickedSignal
            targetState: sends
        }
        DSM.SignalTransition {
            signal: root.matrixSourcesClickedSignal
            targetState: matrixSources
        }
        DSM.SignalTransition {
            signal: root.dcaMuteGroupClickedSignal
            targetState: overview
        }
        DSM.SignalTransition {
            signal: root.backClicked
            targetState: overview
        }
        DSM.SignalTransition {
            signal: root.cleanupSignal
            targetState: overview
        }
    }
    DSM.State {
        id: sends
        DSM.SignalTransition {
            signal: root.settingsClickedSignal
            targetState: settings
        }
        DSM.SignalTransition {
            signal: root.sendsClickedSignal
            targetState: overview
        }
        DSM.SignalTransition {
            signal: root.matrixSourcesClickedSignal
            targetState: matrixSources
        }
        DSM.SignalTransition {
            signal: root.dcaMuteGroupClickedSignal
            targetState: dcaMuteGroup
        }
        DSM.SignalTransition {
            signal: root.backClicked
            targetState: overview
        }
        DSM.SignalTransition {
            signal: root.cleanupSignal
            targetState: overview
        }
    }
    DSM.State {
        id: matrixSources
        DSM.SignalTransition {
            signal: root.settingsClickedSignal
            targetState: settings
        }
        DSM.SignalTransition {
            signal: root.sendsClickedSignal
            targetState: sends
        }
        DSM.SignalTransition {
            signal: root.matrixSourcesClickedSignal
            targetState: overview
        }
        DSM.SignalTransition {
            signal: root.dcaMuteGroupClickedSignal
            targetState: dcaMuteGroup
        }
        DSM.SignalTransition {
            signal: root.backClicked
            targetState: overview
        }
        DSM.SignalTransition {
            signal: root.cleanupSignal
            targetState: overview
        }
    }
    DSM.State {
        id: assignFromStrip
        DSM.SignalTransition {
            signal: root.dcaMuteGroupStripRoutingClickedSignal
            targetState: overview
        }
        DSM.SignalTransition {
            signal: root.backClicked
            targetState: overview
        }
        DSM.SignalTransition {
            signal: root.cleanupSignal
            targetState: overview
        }
    }
}
